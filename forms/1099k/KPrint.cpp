// The print layout of Form 1099-K (see KPrint.h).
#include "forms/1099k/KPrint.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Text.h"
#include "forms/1099k/KMonths.h"
#include "forms/1099k/RK.h"
#include "forms/1099k/RKReg.h"
#include "forms/1099k/fmK.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

using namespace fvform;

namespace {

// Builds a text source that yields "X" when at least one of the named client columns is set, and
// an empty string otherwise, so one box can stand for several flags, as T99KEPF and T99KTPP do
// below. The names are copied into a QStringList because the returned lambda runs later, when the
// array behind the initializer_list no longer exists.
TTextOf ClientMark(std::initializer_list<const char*> columns) {
  QStringList cols;
  for (const char* c : columns) cols << c;
  return [cols](const TPrintContext& c) {
    for (const QString& col : cols)
      if (c.ClientFlag(col)) return QStringLiteral("X");
    return QString();
  };
}

// Wraps the context's phone line as a text source, since LaserForm gives it two positions of its
// own instead of using PhoneItem.
TTextOf Phone() {
  return [](const TPrintContext& c) { return c.PhoneLine; };
}

// Each item gives its row, then its column, then the value. The rows run from 0 to 27 and have to
// fit in the 33 lines that BuildPrintLayout sets for one form.
QVector<TPrintItem> DotForm() {
  QVector<TPrintItem> items = {
      MarkItem(0, 33, "CorrectedG"),
      PayerTINItem(2, 42),
      PayerItem(3, 7, 1, 32),
      PayerItem(4, 7, 2, 32),
      RecipientTINItem(4, 42, false),
      PayerItem(5, 7, 3),
      PayerItem(6, 7, 4, 32),
      PayerItem(7, 7, 5, 32),
      AmountItem(7, 41, "Gross", M12),
      PhoneItem(8, 7),
      AmountItem(9, 41, "CardNotPresent", M12),
      FieldItem(9, 59, "MCC"),
      TextItem(10, 21, ClientMark({"T99KPSE"})),
      MarkItem(10, 38, "TypePC"),
      TextItem(12, 21, ClientMark({"T99KEPF", "T99KTPP"})),
      MarkItem(12, 38, "TypeTP"),
      AmountItem(12, 41, "NumTrx", N9),
      AmountItem(12, 55, "Federal", M12),
      FieldItem(14, 7, "Name1", 32),
      FieldItem(15, 7, "Name2", 32),
      StreetItem(17, 7, 32),
      FieldItem(18, 7, "Street2", 32),
      CityItem(21, 7, 32),
      FieldItem(23, 7, "PSENameToUse", 32),
      FieldItem(24, 7, "PSEPhoneToUse"),
      MarkItem(26, 36, "SecondTINNotice", "XX"),
      FieldItem(26, 45, "State1"),
      FieldItem(26, 55, "PayerState1Number", 12),
      AmountItem(26, 69, "State1Tax", M10),
      FieldItem(27, 7, "Account"),
      FieldItem(27, 45, "State2"),
      FieldItem(27, 55, "PayerState2Number", 12),
      AmountItem(27, 69, "State2Tax", M10),
  };
  // Two months share a row: m / 2 picks the row and m % 2 the column. January (0) lands on row 14,
  // column 41, February (1) on row 14, column 55, and December (11) on row 24, column 55.
  for (int m = 0; m < 12; ++m)
    items << AmountItem(14 + 2 * (m / 2), m % 2 ? 55 : 41, kMonths[m], M12);
  return items;
}

// The payee's name and address are listed twice under opposite conditions: as separate fields for
// PrePrintedFedCopyA and as six recipient lines for NotPrePrintedFedCopyA. The two conditions must
// stay opposites, or the address could print twice or not at all.
QVector<TPrintItem> LaserForm() {
  // Pairs the coordinate for a pre-printed form with the one for an overlay, in that order; the
  // loop over the moved values relies on it.
  auto ov = [](float pre, float overlay) { return std::make_pair(pre, overlay); };
  QVector<TPrintItem> items = {
      MarkItem(1.7f, 29.1f, "CorrectedG"),
      PayerTINItem(3.5f, 39),
      RecipientTINItem(5.5f, 39),
      FieldItem(24.5f, 4, "PSENameToUse"),
      FieldItem(25.5f, 4, "PSEPhoneToUse"),
      FieldItem(28.25f, 4, "Account"),
      AmountItem(8.6f, 38, "Gross", M13),
      AmountItem(10.9f, 38, "CardNotPresent", M13),
      FieldItem(10.75f, 56, "MCC"),
      AmountItem(13.75f, 38, "NumTrx", N10),
      AmountItem(13.75f, 52, "Federal", M13),
      FieldItem(27.8f, 42.5f, "State1"),
      FieldItem(27.8f, 51, "PayerState1Number"),
      AmountItem(27.85f, 66, "State1Tax", M11),
      FieldItem(28.8f, 42.5f, "State2"),
      FieldItem(28.8f, 51, "PayerState2Number"),
      AmountItem(28.85f, 66, "State2Tax", M11),
      FieldItem(15.6f, 3, "Name1", 0, PrePrintedFedCopyA()),
      FieldItem(16.6f, 3, "Name2", 0, PrePrintedFedCopyA()),
      StreetItem(18.9f, 3, 40, PrePrintedFedCopyA()),
      FieldItem(19.9f, 3, "Street2", 0, PrePrintedFedCopyA()),
      CityItem(22.5f, 3, 40, PrePrintedFedCopyA()),
  };
  // The indexes count from the top of the list: 12 is PayerState1Number and 15 is
  // PayerState2Number. Adding or removing an item above them means changing both numbers, or the
  // setting lands on another value.
  items[12].CompressAbove = 15;
  items[15].CompressAbove = 15;
  for (int n = 1; n <= 5; ++n) items << PayerItem(3.5f + n, 3, n);
  for (int m = 0; m < 12; ++m)
    items << AmountItem(15.75f + 2 * (m / 2), m % 2 ? 52 : 38, kMonths[m], M13);
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(14.6f + n, 3, n, NotPrePrintedFedCopyA());
  // Values placed differently over an overlay.
  const struct {
    std::pair<float, float> row, col;
    TTextOf text;
  } moved[] = {
      {ov(9.75f, 10.75f), ov(3, 3), Phone()},
      {ov(12.05f, 12.5f), ov(17, 18), ClientMark({"T99KPSE"})},
      {ov(12.05f, 12.5f), ov(34, 35),
       [](const TPrintContext& c) { return c.Flag("TypePC") ? QStringLiteral("X") : QString(); }},
      {ov(13.7f, 13.7f), ov(17, 18), ClientMark({"T99KEPF", "T99KTPP"})},
      {ov(13.7f, 13.7f), ov(34, 35),
       [](const TPrintContext& c) { return c.Flag("TypeTP") ? QStringLiteral("X") : QString(); }},
      {ov(27.8f, 28), ov(32.5f, 33),
       [](const TPrintContext& c) {
         return c.Flag("SecondTINNotice") ? QStringLiteral("X") : QString();
       }},
  };
  // Each entry becomes two items with the same text, one per condition. The phone line, for
  // example, goes to row 9.75 on a pre-printed form and to row 10.75 over an overlay, in column 3
  // both times.
  for (const auto& m : moved) {
    items << TextItem(m.row.first, m.col.first, m.text, PrePrinted());
    items << TextItem(m.row.second, m.col.second, m.text, WithOverlay());
  }
  return items;
}

// These positions are a set of their own, so a value moved here does not move on the laser or
// dot-matrix form. The payee's block is again split by two opposite conditions, FedCopyA and
// NotFedCopyA.
QVector<TPrintItem> GdiText() {
  QVector<TPrintItem> items = {
      MarkItem(2.85f, 32.9f, "CorrectedG"),
      PhoneItem(11.15f, 6.5f),
      PayerTINItem(4.75f, 43),
      RecipientTINItem(6.75f, 43),
      TextItem(13.25f, 20.8f, ClientMark({"T99KPSE"})),
      TextItem(14.75f, 20.8f, ClientMark({"T99KEPF", "T99KTPP"})),
      MarkItem(13.25f, 37.8f, "TypePC"),
      MarkItem(14.75f, 37.8f, "TypeTP"),
      FieldItem(16.5f, 6.5f, "Name1", 0, FedCopyA()),
      FieldItem(17.5f, 6.5f, "Name2", 0, FedCopyA()),
      StreetItem(20, 6.5f, 40, FedCopyA()),
      FieldItem(21, 6.5f, "Street2", 0, FedCopyA()),
      CityItem(23.75f, 6.5f, 40, FedCopyA()),
      FieldItem(25.6f, 6.5f, "PSENameToUse"),
      FieldItem(26.6f, 6.5f, "PSEPhoneToUse"),
      FieldItem(29, 7.5f, "Account"),
      MarkItem(29, 36, "SecondTINNotice"),
      AmountItem(9.75f, 42, "Gross", M12),
      AmountItem(12.25f, 42, "CardNotPresent", M12),
      FieldItem(12.25f, 59, "MCC"),
      AmountItem(14.75f, 42, "NumTrx", N9),
      AmountItem(14.75f, 56, "Federal", M12),
      FieldItem(28.8f, 45.5f, "State1"),
      FieldItem(28.8f, 54, "PayerState1Number"),
      AmountItem(28.8f, 69, "State1Tax", M11),
      FieldItem(29.8f, 45.5f, "State2"),
      FieldItem(29.8f, 54, "PayerState2Number"),
      AmountItem(29.8f, 69, "State2Tax", M11),
  };
  for (int n = 1; n <= 5; ++n) items << PayerItem(4.5f + n, 6.5f, n);
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(15.5f + n, 6.5f, n, NotFedCopyA());
  // The rows go from 16.75 for January and February to 26.75 for November and December.
  for (int m = 0; m < 12; ++m)
    items << AmountItem(16.75f + 2 * (m / 2), m % 2 ? 56 : 42, kMonths[m], M12);
  return items;
}

// Some keys begin with another key, such as ~P and ~PC, or ~2 and ~2TIN, so a replacement in a
// template has to match whole tokens or take the longer ones first.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~P"] = BoxToken(c.ClientFlag("T99KPSE"));
  m["~E"] = BoxToken(c.ClientFlag("T99KEPF") || c.ClientFlag("T99KTPP"));
  m["~PC"] = BoxToken(c.Flag("TypePC"));
  m["~TP"] = BoxToken(c.Flag("TypeTP"));
  m["~PSENAME"] = c.Text("PSENameToUse");
  m["~PSEPHONE"] = c.Text("PSEPhoneToUse");
  m["~2TIN"] = BoxToken(c.Flag("SecondTINNotice"));
  m["~1A"] = AmountToken(c.Amount("Gross"), M12);
  m["~1B"] = AmountToken(c.Amount("CardNotPresent"), M12);
  m["~2"] = c.Text("MCC");
  // A count of zero leaves the box empty instead of printing "0".
  m["~3"] = c.Integer("NumTrx") == 0 ? QString() : QString::number(c.Integer("NumTrx"));
  m["~4"] = AmountToken(c.Amount("Federal"), M11);
  // The letter follows the month's index, 0 giving ~5A for January and 11 giving ~5L for December,
  // so kMonths has to stay in box order.
  for (int i = 0; i < 12; ++i)
    m[QStringLiteral("~5") + QChar('A' + i)] = AmountToken(c.Amount(kMonths[i]), M11);
  m["~6A"] = c.Text("State1");
  m["~7A"] = c.Text("PayerState1Number");
  m["~8A"] = AmountToken(c.Amount("State1Tax"), M11);
  m["~6B"] = c.Text("State2");
  m["~7B"] = c.Text("PayerState2Number");
  m["~8B"] = AmountToken(c.Amount("State2Tax"), M11);
}

TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi1099K));
  l.OffsetRow = 3;
  l.DotPayerLines = 0;
  l.LaserPayerLines = 0;
  // Two forms of 33 lines make 66 lines to a page; the laser settings below use the same figures.
  l.DotLinesPerForm = 33;
  l.DotFormsPerPage = 2;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 6;
  l.LaserFormHeight = 33;
  l.LaserFormsPerPage = 2;
  l.LaserForm = LaserForm();
  l.Laser1096TaxColumn = 45;
  l.Laser1096TypeColumn = 3.75f;
  l.Slots = 2;
  l.TextFormHeight = 5.5;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.3, 7.3, 4.8333),
                                                fvprint::Piece(0.5, 0.25, 7.3, 4.0583));
  // Replaces the fourth composition that FormAndInstructions returned, so this must come after
  // that call, and the result must hold at least four entries.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.75, 7.3, 4.0583), fvprint::Piece(0.625, 5.25, 7.3, 4.75),
       fvprint::Piece(0.5, 11, 7.3, 2.75)},
      true);
  l.Tokens = Tokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.Gdi1096TypeColumn = 7;
  // For a window of another class qobject_cast gives null and the filer check is passed over.
  l.BeforePrint = [](TFormWindow& w) {
    auto* k = qobject_cast<TfvK*>(&w);
    return !k || k->CheckFilerType();
  };
  l.RegisterListing = RegisterListingOf<TrptKRegister>();
  l.ControlReport = ControlReportOf<TrptK>();
  return l;
}

}  // namespace

// The layout is built on the first call and then shared for the rest of the run. Client and return
// values are not frozen with it, because the items and tokens read them from the context at print
// time.
const TFormPrintLayout& KPrintLayout() {
  static const TFormPrintLayout layout = BuildPrintLayout();
  return layout;
}

void RegisterKPrint() { RegisterFormPrintLayout(FormIdentity(fi1099K).ClassName, KPrintLayout()); }
