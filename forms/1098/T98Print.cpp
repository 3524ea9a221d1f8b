// The print layout of Form 1098 (see T98Print.h).
#include "forms/1098/T98Print.h"

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "forms/1098/RT98.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace t98print_detail {

using namespace fvform;

bool SuppressApartment(const TPrintContext& c) { return c.ClientFlag("T98SuppressApartment"); }

// The street line of the form: the street alone when the client suppresses apartments.
TTextOf Street(int cut) {
  return [cut](const TPrintContext& c) {
    if (!SuppressApartment(c)) return c.StreetLine(cut);
    const QString s = c.Trimmed("Street");
    return cut > 0 ? s.left(cut) : s;
  };
}

// Line n (1-based) of the payer's block as this form builds it: the apartment on its own line,
// or none when the client suppresses apartments (the layout's extra address block).
TPrintItem Borrower(float line, float column, int n, TCondition when) {
  return TextItem(
      line, column, [n](const TPrintContext& c) { return c.ExtraLine(n); }, std::move(when));
}

// Box 5 line n (1-based) of the composed lines.
TTextOf Box5(int n) {
  return [n](const TPrintContext& c) { return c.Text(QStringLiteral("Description%1").arg(n)); };
}

// The two box 5 lines of the text bodies: the mortgage insurance line first when there is one.
TTextOf Other(int n) {
  return [n](const TPrintContext& c) {
    const QString mip = c.Text("MIP");
    if (!mip.isEmpty()) return n == 1 ? mip : Box5(1)(c);
    return Box5(n)(c);
  };
}

QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(2, 7, 1, 32),
      PayerItem(3, 7, 2, 32),
      PayerItem(4, 7, 3, 32),
      PayerItem(5, 7, 4, 32),
      PhoneItem(6, 7),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      AmountItem(8, 41, "Interest", M13),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      AmountItem(11, 41, "PointsPaid", M13),
      TextItem(13, 7, Street(32)),
      AmountItem(13, 41, "Refund", M13),
      TextItem(14, 41, Other(1)),
      CityItem(15, 7, 32),
      TextItem(15, 41, Other(2)),
      FieldItem(17, 7, "Account"),
  };
}

QVector<TPrintItem> LaserForm() {
  auto preFed = PrePrintedFedCopyA();
  auto preNotFed = [](const TPrintContext& c) { return !c.Overlay && !c.FedCopyA; };
  auto pre = PrePrinted();
  auto ov = WithOverlay();
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.7f, 7),
      RecipientTINItem(9.7f, 22),
      FieldItem(11.7f, 3, "Name1", 0, preFed),
      FieldItem(12.7f, 3, "Name2", 0, preFed),
      TextItem(14.7f, 3, Street(0), preFed),
      CityItem(16.7f, 3, 40, preFed),
      FieldItem(18.7f, 4, "Account"),
      AmountItem(9.7f, 38, "Interest", M13),
      AmountItem(12.7f, 38, "PointsPaid", M13, pre),
      AmountItem(14.7f, 38, "Refund", M13, pre),
      TextItem(15.9f, 38, Other(1), pre),
      TextItem(16.8f, 38, Other(2), pre),
      AmountItem(11.7f, 38, "PointsPaid", M13, ov),
      AmountItem(13.7f, 38, "Refund", M13, ov),
      AmountItem(13.7f, 52, "Insurance", M13, ov),
  };
  const float prePayer[] = {4.1f, 5.0f, 5.9f, 6.8f};
  const float ovPayer[] = {3.8f, 4.8f, 5.8f, 6.8f};
  for (int n = 1; n <= 4; ++n) {
    TPrintItem p = PayerItem(prePayer[n - 1], 3, n);
    p.When = pre;
    items << p;
    TPrintItem o = PayerItem(ovPayer[n - 1], 3, n);
    o.When = ov;
    items << o;
    items << TextItem(14.8f + n, 38, Box5(n), ov);
  }
  for (int n = 1; n <= 6; ++n) items << Borrower(10.8f + n, 3, n, NotPrePrintedFedCopyA());
  (void)preNotFed;
  return items;
}

QVector<TPrintItem> GdiText() {
  auto fed = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 32.5f, "CorrectedG"),
      PayerItem(5.2f, 6.45f, 1),
      PayerItem(6.1f, 6.45f, 2),
      PayerItem(7.0f, 6.45f, 3),
      PayerItem(7.9f, 6.45f, 4),
      PhoneItem(8.8f, 6.45f),
      PayerTINItem(10.8f, 10),
      RecipientTINItem(10.8f, 26),
      FieldItem(12.8f, 6.45f, "Name1", 0, fed),
      FieldItem(13.8f, 6.45f, "Name2", 0, fed),
      TextItem(15.8f, 6.45f, Street(0), fed),
      CityItem(17.8f, 6.45f, 40, fed),
      FieldItem(19.8f, 7.5f, "Account"),
      AmountItem(10.8f, 42, "Interest", M13),
      AmountItem(13.8f, 42, "PointsPaid", M13),
      AmountItem(15.8f, 42, "Refund", M13),
      TextItem(17.1f, 41.7f, Other(1)),
      TextItem(17.9f, 41.7f, Other(2)),
  };
  for (int n = 1; n <= 6; ++n) items << Borrower(11.8f + n, 6.45f, n, NotFedCopyA());
  return items;
}

void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~1"] = AmountToken(c.Amount("Interest"), M13);
  m["~2"] = AmountToken(c.Amount("PointsPaid"), M13);
  m["~3"] = AmountToken(c.Amount("Refund"), M13);
  m["~4"] = AmountToken(c.Amount("Insurance"), M13);
  for (int n = 1; n <= 4; ++n) m[QStringLiteral("~5.%1").arg(n)] = Box5(n)(c);
  // The payer's block without the apartment when the client suppresses apartments.
  for (int n = 1; n <= 6; ++n) m[QStringLiteral("~R.%1").arg(n)] = c.ExtraLine(n);
}

TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi1098));
  l.OffsetRow = fi1098;
  l.DotPayerLines = 5;  // narrow, without the second name line
  l.LaserPayerLines = 3;
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  // The alignment form also fills the four box 5 lines.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    for (const char* d : {"Desc1", "Desc2", "Desc3", "Desc4"})
      t.fieldByName(QString::fromLatin1(d)).setAsString(QString(26, QLatin1Char('X')));
  };
  l.Dot1096TypeColumn = 18;
  l.Dot1096ZipExt = true;  // the 1096 city line keeps the payer's ZIP+4
  l.Dot1096TypeLine = 17;
  l.Dot1096FinalColumn = 76;
  l.Dot1096TaxWithheld = false;
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 14;
  l.Laser1096TypeRow = 24.25f;
  l.Laser1096TaxWithheld = false;
  l.Slots = 3;
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.GdiTextPayerLines = 3;  // the typed copy A: four lines, without the second name line
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.3, 3.0484));
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.375, 7.3, 3.0484), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = Tokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.Gdi1096TypeColumn = 17.2f;
  l.ControlReport = ControlReportOf<TrptT98>();
  l.RegisterListing = RegisterListingOf<TrptT98Register>();
  l.ExtraAddressLines = [](const fvdb::Dataset& t) {
    const fvdb::Field* f =
        FVDM ? FVDM->Client.findField(QStringLiteral("T98SuppressApartment")) : nullptr;
    return RecipientLines(t, f && f->asBoolean());
  };
  return l;
}

}  // namespace t98print_detail

const fvform::TFormPrintLayout& T98PrintLayout() {
  static const fvform::TFormPrintLayout layout = t98print_detail::BuildPrintLayout();
  return layout;
}
