// The print layout of Form 1099-SA (see MSAPrint.h).
#include "forms/1099sa/MSAPrint.h"

#include "core/FormCatalog.h"
#include "forms/1099sa/MSAReports.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace msa_print_detail {

using fvform::AmountItem;
using fvform::FieldItem;
using fvform::MarkItem;
using fvform::PayerItem;
using fvform::TCondition;
using fvform::TextItem;
using fvform::TPrintContext;
using fvform::TPrintItem;

// The amount masks of the layouts by their printed width.
const QString A8 = QStringLiteral("00000000.00;(0000000.00)");
const QString A9 = QStringLiteral("000000000.00;(00000000.00)");
const QString M8 = A8;

// The payer's telephone line goes on the forms only when the client asks for it.
TCondition PrintsTelephone() {
  return [](const TPrintContext& c) { return c.ClientFlag("PrintTelephone"); };
}

QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      fvform::PhoneItem(6, 7, PrintsTelephone()),
      fvform::PayerTINItem(8, 9),
      fvform::RecipientTINItem(8, 26, false),
      AmountItem(8, 41, "Box1", A8),
      AmountItem(8, 55, "Box2", A8),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      FieldItem(11, 46, "DistributionCode"),
      AmountItem(11, 55, "Box4", A8),
      MarkItem(12, 46, "Box5HSA"),
      fvform::StreetItem(13, 7, 32),
      MarkItem(13, 46, "Box5Archer"),
      fvform::CityItem(15, 7, 32),
      MarkItem(15, 46, "Box5MSA"),
      FieldItem(17, 7, "Account"),
  };
}

QVector<TPrintItem> LaserForm() {
  using fvform::NotPrePrintedFedCopyA;
  using fvform::PrePrintedFedCopyA;
  const float payer[] = {4.3f, 5.1f, 5.9f, 6.7f};
  QVector<TPrintItem> items = {MarkItem(1.8f, 29, "CorrectedG")};
  for (int n = 1; n <= 4; ++n) items << PayerItem(payer[n - 1], 3, n);
  items << fvform::PhoneItem(7.8f, 3, PrintsTelephone()) << fvform::PayerTINItem(9.8f, 7)
        << fvform::RecipientTINItem(9.8f, 23);
  for (int n = 1; n <= 6; ++n)
    items << fvform::RecipientLineItem(10.75f + n, 3, n, NotPrePrintedFedCopyA());
  items << FieldItem(11.8f, 3, "Name1", 0, PrePrintedFedCopyA())
        << FieldItem(12.8f, 3, "Name2", 0, PrePrintedFedCopyA())
        << fvform::StreetItem(14.8f, 3, 40, PrePrintedFedCopyA())
        << fvform::CityItem(16.8f, 3, 40, PrePrintedFedCopyA()) << FieldItem(18.8f, 4, "Account")
        << AmountItem(9.8f, 38, "Box1", A9) << AmountItem(9.8f, 52, "Box2", A9)
        << FieldItem(12.3f, 43, "DistributionCode") << AmountItem(12.8f, 52, "Box4", A9)
        << MarkItem(14, 43, "Box5HSA") << MarkItem(15.2f, 43, "Box5Archer")
        << MarkItem(16.7f, 43, "Box5MSA");
  return items;
}

// Form-image text mode (copy A on the pre-printed form): the payer in three lines (name,
// street and city line) whatever the run's payer block holds.
QVector<TPrintItem> GdiText() {
  using fvform::FedCopyA;
  using fvform::NotFedCopyA;
  QVector<TPrintItem> items = {MarkItem(3, 33, "CorrectedG")};
  const float payer[] = {5.5f, 6.5f, 7.5f};
  for (int n = 1; n <= 3; ++n)
    items << TextItem(payer[n - 1], 6.5f,
                      [n](const TPrintContext&) { return fvform::PayerLinesFor(4).value(n - 1); });
  items << fvform::PhoneItem(8.8f, 6.5f, PrintsTelephone()) << fvform::PayerTINItem(10.9f, 10)
        << fvform::RecipientTINItem(10.9f, 27);
  for (int n = 1; n <= 6; ++n)
    items << fvform::RecipientLineItem(11.8f + n, 6.5f, n, NotFedCopyA());
  items << FieldItem(12.9f, 6.5f, "Name1", 0, FedCopyA())
        << FieldItem(13.9f, 6.5f, "Name2", 0, FedCopyA())
        << fvform::StreetItem(15.9f, 6.5f, 40, FedCopyA())
        << fvform::CityItem(17.9f, 6.5f, 40, FedCopyA()) << FieldItem(19.9f, 7, "Account")
        << AmountItem(10.9f, 42, "Box1", M8) << AmountItem(10.9f, 56, "Box2", M8)
        << FieldItem(13.9f, 47, "DistributionCode") << AmountItem(13.9f, 56, "Box4", M8)
        << MarkItem(15.1f, 46, "Box5HSA") << MarkItem(16.25f, 46, "Box5Archer")
        << MarkItem(17.75f, 46, "Box5MSA");
  return items;
}

void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  using fvform::AmountToken;
  using fvform::BoxToken;
  // The telephone line only when the client asks for it on this form.
  m["~F.6"] = c.ClientFlag("PrintTelephone") ? c.PhoneLine : QString();
  m["~1"] = AmountToken(c.Amount("Box1"), M8);
  m["~2"] = AmountToken(c.Amount("Box2"), M8);
  m["~3"] = c.Text("DistributionCode");
  m["~4"] = AmountToken(c.Amount("Box4"), M8);
  m["~5A"] = BoxToken(c.Flag("Box5HSA"));
  m["~5B"] = BoxToken(c.Flag("Box5Archer"));
  m["~5C"] = BoxToken(c.Flag("Box5MSA"));
}

fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099SA));
  l.OffsetRow = 15;
  l.DotPayerLines = 2;    // three narrow lines: name, street, city line
  l.LaserPayerLines = 3;  // the second name line dropped when five lines would be needed
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 48;
  l.Dot1096ZipExt = true;  // the 1096 city line keeps the payer's ZIP+4
  l.Dot1096TaxWithheld = false;
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 45.75f;
  l.Laser1096TaxWithheld = false;
  l.Slots = 3;
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  using fvprint::Piece;
  // One template a slot; with the instructions page the second goes below a cut line.
  l.Compositions =
      fvprint::FormAndInstructions(Piece(0.5, 0.35, 7.3, 3.2), Piece(0.5, 0.35, 7.5, 3.2));
  // The pressure-seal mailer on letter paper: instructions, copy B and the address face.
  l.Compositions[3] = fvprint::WholeSheet(
      {Piece(0.6, 0.35, 7.5, 3.2), Piece(0.6, 3.8, 7.3, 3.2), Piece(0.5, 7.375, 7.3, 3.2)}, false);
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 48.25f;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.ControlReport = fvform::ControlReportOf<TrptMSA>();
  l.RegisterListing = fvform::RegisterListingOf<TrptMSARegister>();
  return l;
}

}  // namespace msa_print_detail

const fvform::TFormPrintLayout& MSAPrintLayout() {
  static const fvform::TFormPrintLayout layout = msa_print_detail::BuildPrintLayout();
  return layout;
}
