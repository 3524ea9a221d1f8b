// The print layout of Form 1099-S (see SPrint.h).
#include "forms/1099s/SPrint.h"

#include <QDate>

#include "core/FormCatalog.h"
#include "forms/1099s/SReports.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace s_print_detail {

using fvform::AmountItem;
using fvform::FieldItem;
using fvform::MarkItem;
using fvform::PayerItem;
using fvform::TextItem;
using fvform::TPrintContext;
using fvform::TPrintItem;

// Amount masks of the bodies.
const QString A9 = QStringLiteral("000000000.00;(00000000.00)");
const QString A10 = QStringLiteral("0000000000.00;(000000000.00)");
const QString M8 = QStringLiteral("00000000.00;(0000000.00)");

QString ClosingText(const TPrintContext& c) { return c.DateText("Closing", "MM/dd/yyyy"); }

TPrintItem Closing(float line, float column) { return TextItem(line, column, ClosingText); }

QVector<TPrintItem> DotForm() {
  return {MarkItem(0, 25, "Void"),
          MarkItem(0, 33, "CorrectedG"),
          PayerItem(3, 7, 1, 32),
          Closing(3, 42),
          PayerItem(4, 7, 2, 32),
          PayerItem(5, 7, 3, 32),
          fvform::PhoneItem(6, 7),
          AmountItem(6, 41, "Gross", A9),
          fvform::PayerTINItem(8, 9),
          fvform::RecipientTINItem(8, 26, false),
          FieldItem(9, 41, "Description1"),
          FieldItem(10, 7, "Name1", 32),
          FieldItem(10, 41, "Description2"),
          FieldItem(11, 7, "Name2", 32),
          FieldItem(11, 41, "Description3"),
          FieldItem(12, 41, "Description4"),
          fvform::StreetItem(13, 7, 32),
          fvform::CityItem(15, 7, 32),
          MarkItem(15, 66, "Receive"),
          FieldItem(17, 7, "Account"),
          AmountItem(17, 41, "Tax", A9)};
}

QVector<TPrintItem> LaserForm() {
  using fvform::NotPrePrintedFedCopyA;
  using fvform::PrePrintedFedCopyA;
  QVector<TPrintItem> items = {MarkItem(1.75f, 29.5f, "CorrectedG")};
  for (int n = 1; n <= 3; ++n) items << PayerItem(3.7f + n, 3, n);
  items << fvform::PhoneItem(7.8f, 3) << fvform::PayerTINItem(9.8f, 7)
        << fvform::RecipientTINItem(9.8f, 23);
  for (int n = 1; n <= 6; ++n)
    items << fvform::RecipientLineItem(10.8f + n, 3, n, NotPrePrintedFedCopyA());
  items << FieldItem(11.8f, 3, "Name1", 0, PrePrintedFedCopyA())
        << FieldItem(12.8f, 3, "Name2", 0, PrePrintedFedCopyA())
        << fvform::StreetItem(14.8f, 3, 40, PrePrintedFedCopyA())
        << fvform::CityItem(16.8f, 3, 40, PrePrintedFedCopyA()) << FieldItem(18.8f, 4, "Account")
        << Closing(4.5f, 40) << AmountItem(7.8f, 38, "Gross", A10);
  for (int n = 1; n <= 4; ++n)
    items << FieldItem(10.0f + n, 39, QStringLiteral("Description%1").arg(n));
  items << MarkItem(16.4f, 62.5f, "Receive") << AmountItem(18.8f, 38, "Tax", A10);
  return items;
}

// Form-image text mode (copy A on the pre-printed form).
QVector<TPrintItem> GdiText() {
  using fvform::FedCopyA;
  using fvform::NotFedCopyA;
  const QString m = QStringLiteral("0000000000.00;(000000000.00)");
  const float payer[] = {5.4f, 6.2f, 7.0f, 7.8f};
  QVector<TPrintItem> items = {MarkItem(3, 33, "CorrectedG")};
  for (int n = 1; n <= 4; ++n) items << PayerItem(payer[n - 1], 6.5f, n);
  items << fvform::PhoneItem(8.8f, 6.5f) << fvform::PayerTINItem(10.8f, 10)
        << fvform::RecipientTINItem(10.8f, 27);
  for (int n = 1; n <= 6; ++n)
    items << fvform::RecipientLineItem(11.8f + n, 6.5f, n, NotFedCopyA());
  items << FieldItem(12.8f, 6.5f, "Name1", 0, FedCopyA())
        << FieldItem(13.8f, 6.5f, "Name2", 0, FedCopyA())
        << fvform::StreetItem(15.8f, 6.5f, 40, FedCopyA())
        << fvform::CityItem(17.8f, 6.5f, 40, FedCopyA()) << FieldItem(19.8f, 7, "Account")
        << Closing(5.8f, 43) << AmountItem(8.8f, 42, "Gross", m);
  for (int n = 1; n <= 4; ++n)
    items << FieldItem(11.0f + n, 43, QStringLiteral("Description%1").arg(n));
  items << MarkItem(17.5f, 66, "Receive") << AmountItem(19.8f, 42, "Tax", m);
  return items;
}

void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  // The telephone line always shows on this form.
  m["~F.6"] = c.PhoneLine;
  m["~1"] = ClosingText(c);
  m["~2"] = fvform::AmountToken(c.Amount("Gross"), M8);
  for (int n = 1; n <= 4; ++n)
    m[QStringLiteral("~3.%1").arg(n)] = c.Text(QStringLiteral("Description%1").arg(n));
  m["~3.5"] = QString();
  m["~4"] = fvform::BoxToken(c.Flag("Receive"));
  m["~5"] = fvform::AmountToken(c.Amount("Tax"), M8);
}

fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099S));
  l.OffsetRow = 13;
  // Three payer lines (name, street, city line) on the dot-matrix and laser bodies.
  l.DotPayerLines = 2;  // three narrow lines: name, street, city line
  l.LaserPayerLines = 4;
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  // The alignment form also shows the closing date (today) and the box 4 mark.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("Closing")).setAsDate(QDate::currentDate());
    t.fieldByName(QStringLiteral("Receive")).setAsBoolean(true);
  };
  // The 1096 has no tax withheld for this form.
  l.Dot1096TypeColumn = 43;
  l.Dot1096ZipExt = true;  // the 1096 city line keeps the payer's ZIP+4
  l.Dot1096TaxWithheld = false;
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 39.75f;
  l.Laser1096TaxWithheld = false;
  l.Slots = 3;
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.GdiTextPayerLines = 3;  // the typed copy A: four lines, without the second name line
  using fvprint::Piece;
  // One template a slot; with the instructions page the second goes below a cut line; the
  // pressure-seal mailer fills a letter sheet.
  l.Compositions =
      fvprint::FormAndInstructions(Piece(0.5, 0.35, 7.3, 3.2), Piece(0.5, 0.35, 7.5, 2.9229));
  l.Compositions[3] = fvprint::WholeSheet(
      {Piece(0.625, 0.5, 7.5, 2.9339), Piece(0.625, 3.8, 7.3, 3.2), Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 43;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.ControlReport = fvform::ControlReportOf<TrptS>();
  l.RegisterListing = fvform::RegisterListingOf<TrptSRegister>();
  return l;
}

}  // namespace s_print_detail

const fvform::TFormPrintLayout& SPrintLayout() {
  static const fvform::TFormPrintLayout layout = s_print_detail::BuildPrintLayout();
  return layout;
}
