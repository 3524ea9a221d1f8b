// The print layout of Form 1099-R (see RPrint.h).
#include "forms/1099r/RPrint.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Text.h"
#include "forms/1099r/RReports.h"
#include "forms/1099r/fmR.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace r_print_detail {

using fvform::AmountItem;
using fvform::AmountItemIf;
using fvform::FieldItem;
using fvform::MarkItem;
using fvform::PayerItem;
using fvform::TCondition;
using fvform::TextItem;
using fvform::TPrintContext;
using fvform::TPrintItem;
using fvform::TTextOf;

// The amount masks of the layouts by their printed width.
const QString A6 = QStringLiteral("000000.00;(00000.00)");
// The part in parentheses after the semicolon has one whole-number place fewer than the part
// before it, here six against seven. The number in a mask's name counts the places of the first
// part.
const QString A7 = QStringLiteral("0000000.00;(000000.00)");
const QString A9 = QStringLiteral("000000000.00;(00000000.00)");
const QString A10 = QStringLiteral("0000000000.00;(000000000.00)");
// Eight places, between A7 and A9. GdiText uses it for box 8 and the distribution columns, where
// LaserForm uses A7 and A9.
const QString M8 = QStringLiteral("00000000.00;(0000000.00)");
// Copies A9, so it has to stay below it: objects at namespace scope in one file are built in the
// order they are written.
const QString M9 = A9;
const QString P3 = QStringLiteral("000");

// A zero taxable amount prints when the distribution code asks for it.
bool ZeroTaxableShows(const TPrintContext& c) { return RPrintZeroTaxable(c.Text("DistCode")); }

// Box 2a for the item layouts. The rule goes in as a function, not as a result, because the layout
// is built once and the distribution code is known only when a return is printed. With code "G" a
// zero shows, with code "7" it does not.
TPrintItem Taxable(float line, float column, const QString& mask) {
  return AmountItemIf(line, column, "Taxable", mask, ZeroTaxableShows);
}

// A whole percentage in three places with its leading zeros blank (" 45"); nothing for none.
QString PercentText(const TPrintContext& c, const char* field) {
  // Zero gives an empty text, so a percentage that was entered as 0 prints like one left out. 45
  // gives " 45" and 100 fills the three places; a longer number would not be cut.
  const qint64 n = c.Integer(QString::fromLatin1(field));
  return n == 0 ? QString() : QString::number(n).rightJustified(3, QLatin1Char(' '));
}
// The text function keeps the bare `field` pointer and runs long after this call, so pass a string
// literal, not the buffer of a temporary.
TPrintItem Percent(float line, float column, const char* field) {
  TPrintItem i =
      TextItem(line, column, [field](const TPrintContext& c) { return PercentText(c, field); });
  // The text function hides which column it reads, so the column is named here by hand; keep the
  // two in step.
  i.Fields = {QString::fromLatin1(field)};
  return i;
}

// State + "/" + payer state number when the state is given, cut to `cut` (0: whole).
TTextOf StateText(const QString& state, const QString& number, int cut) {
  // The names and the cut are captured by value because the returned function outlives the
  // arguments. With a cut of 13, a two-letter state and its slash leave ten characters for the
  // number.
  return [state, number, cut](const TPrintContext& c) {
    // Only the state decides: a state without a payer number still prints, as "CA/", while a
    // number without a state prints nothing.
    if (c.Trimmed(state).isEmpty()) return QString();
    const QString text = c.Text(state) + "/" + c.Text(number);
    return cut > 0 ? Vexmo::LeftChars(text, cut) : text;
  };
}
// Builds both column names from `n`: 1 gives "State1" and "PayerState1Number". Tokens reads the
// same columns, but with a cut of 0.
TPrintItem StateItem(float line, float column, int n, int cut) {
  const QString s = QString::number(n);
  TPrintItem i = TextItem(line, column, StateText("State" + s, "PayerState" + s + "Number", cut));
  i.Fields = {"State" + s, "PayerState" + s + "Number"};
  return i;
}

// Returns a condition to be asked at print time, so a change of the client's flag takes effect
// without rebuilding the layout.
TCondition PrintsTelephone() {
  return [](const TPrintContext& c) { return c.ClientFlag("PrintTelephone"); };
}

// Places are whole lines and columns, and the widths keep neighbours apart. A positive A6 amount
// at column 55 takes nine characters and ends at 63, just before the percentage at 64; a state
// text cut to 13 ends at 67, before the amount at 69. Widening a mask or a cut means checking the
// next column. Of the item layouts, this one alone carries the Void mark.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 34, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      AmountItem(3, 41, "Gross", A9),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      PayerItem(6, 7, 4, 32),
      Taxable(6, 41, A9),
      PayerItem(7, 7, 5, 32),
      fvform::PhoneItem(8, 7, PrintsTelephone()),
      MarkItem(8, 52, "TaxableNotDetermined"),
      MarkItem(8, 66, "TotalDist"),
      fvform::PayerTINItem(12, 9),
      fvform::RecipientTINItem(12, 26, false),
      AmountItem(12, 41, "Capital", A9),
      AmountItem(12, 55, "Federal", A9),
      FieldItem(15, 7, "Name1", 32),
      FieldItem(16, 7, "Name2", 32),
      AmountItem(16, 41, "Employee", A9),
      AmountItem(16, 55, "NetUnreal", A9),
      fvform::StreetItem(18, 7, 32),
      FieldItem(19, 7, "Street2", 32),
      FieldItem(19, 45, "DistCode"),
      MarkItem(19, 52, "IRASEP"),
      AmountItem(19, 55, "Other", A6),
      Percent(19, 64, "OtherPct"),
      fvform::CityItem(21, 7, 32),
      Percent(21, 49, "YourPct"),
      AmountItem(21, 55, "TotalEmployee", A9),
      AmountItem(23, 41, "State1Tax", A9),
      StateItem(23, 55, 1, 13),
      AmountItem(23, 69, "State1Dist", A7),
      AmountItem(24, 7, "InRothRollover", A10),
      FieldItem(24, 29, "RothDate"),
      AmountItem(24, 41, "State2Tax", A9),
      StateItem(24, 55, 2, 13),
      AmountItem(24, 69, "State2Dist", A7),
      AmountItem(26, 41, "Local1Tax", A9),
      FieldItem(26, 55, "Local1"),
      AmountItem(26, 69, "Local1Dist", A7),
      FieldItem(27, 8, "Account"),
      AmountItem(27, 41, "Local2Tax", A9),
      FieldItem(27, 55, "Local2"),
      AmountItem(27, 69, "Local2Dist", A7),
  };
}

// The same boxes as DotForm without the Void mark, at fractional rows and columns. The recipient
// block is present in two forms under opposite conditions, so that one of them prints on a given
// copy.
QVector<TPrintItem> LaserForm() {
  using fvform::NotPrePrintedFedCopyA;
  using fvform::PrePrintedFedCopyA;
  QVector<TPrintItem> items = {MarkItem(1.75f, 29.5f, "CorrectedG")};
  // Payer lines count from 1, which puts them on rows 4.3 to 8.3, above the telephone at 9.6.
  for (int n = 1; n <= 5; ++n) items << PayerItem(3.3f + n, 3, n);
  items << fvform::PhoneItem(9.6f, 3, PrintsTelephone()) << fvform::PayerTINItem(13.7f, 7)
        << fvform::RecipientTINItem(13.7f, 23);
  // The recipient as six running lines on rows 17 to 22, for copies other than the pre-printed
  // federal copy A.
  for (int n = 1; n <= 6; ++n)
    items << fvform::RecipientLineItem(16.0f + n, 3, n, NotPrePrintedFedCopyA());
  // The recipient again, for the pre-printed copy A, with each part at a fixed row of its own: a
  // blank Name2 leaves row 17 empty and moves nothing up. These rows overlap those of the running
  // lines above, so the two conditions must stay opposites or both blocks would print over each
  // other.
  items << FieldItem(16, 3, "Name1", 0, PrePrintedFedCopyA())
        << FieldItem(17, 3, "Name2", 0, PrePrintedFedCopyA())
        << fvform::StreetItem(19.7f, 3, 40, PrePrintedFedCopyA())
        << FieldItem(20.7f, 3, "Street2", 0, PrePrintedFedCopyA())
        << fvform::CityItem(22.7f, 3, 40, PrePrintedFedCopyA())
        << AmountItem(25.7f, 3, "InRothRollover", A10) << FieldItem(25.7f, 25, "RothDate")
        << FieldItem(28.9f, 4, "Account") << AmountItem(4.7f, 38, "Gross", A10)
        << Taxable(7.7f, 38, A10) << MarkItem(9.85f, 48, "TaxableNotDetermined")
        << MarkItem(9.85f, 62, "TotalDist") << AmountItem(13.7f, 38, "Capital", A10)
        << AmountItem(13.7f, 52, "Federal", A10) << AmountItem(17.7f, 38, "Employee", A10)
        << AmountItem(17.7f, 52, "NetUnreal", A10) << FieldItem(20.8f, 41, "DistCode")
        << MarkItem(20.9f, 48, "IRASEP") << AmountItem(20.7f, 51.1f, "Other", A7)
        << Percent(20.7f, 60.5f, "OtherPct") << Percent(22.8f, 45.5f, "YourPct")
        << AmountItem(22.8f, 52, "TotalEmployee", A10) << AmountItem(24.8f, 38, "State1Tax", A10)
        << StateItem(24.8f, 51, 1, 15) << AmountItem(24.8f, 64.5f, "State1Dist", A9)
        << AmountItem(25.9f, 38, "State2Tax", A10) << StateItem(25.9f, 51, 2, 15)
        << AmountItem(25.9f, 64.5f, "State2Dist", A9) << AmountItem(27.8f, 38, "Local1Tax", A10)
        << FieldItem(27.8f, 52, "Local1") << AmountItem(27.8f, 64.5f, "Local1Dist", A9)
        << AmountItem(28.9f, 38, "Local2Tax", A10) << FieldItem(28.9f, 52, "Local2")
        << AmountItem(28.9f, 64.5f, "Local2Dist", A9);
  return items;
}

// One quarter of the 4-up page; the body repeats it at the four places.
QVector<TPrintItem> FourUpQuarter() {
  // Rows and columns count from the corner of the quarter, not of the page; FourUpBody adds the
  // offset of each place. The marks and amounts therefore have to fit in one quarter, 44 rows by
  // 41.9 columns.
  QVector<TPrintItem> items = {MarkItem(2.5f, 11.3f, "CorrectedG"),
                               AmountItem(5, 4, "Gross", A9),
                               Taxable(5, 17, A9),
                               MarkItem(6.6f, 10.2f, "TaxableNotDetermined"),
                               MarkItem(6.6f, 20.2f, "TotalDist"),
                               fvform::PayerTINItem(9, 3),
                               fvform::RecipientTINItem(9, 16)};
  // Rows 11 to 15. The fifth line falls on the row that the telephone also uses.
  for (int n = 1; n <= 5; ++n) items << PayerItem(10.0f + n, 5, n);
  // The telephone shares row 15 with the fifth payer line, so besides the client's flag it needs
  // that line to be blank; otherwise the two would overprint.
  items << fvform::PhoneItem(15, 5, [](const TPrintContext& c) {
    return c.ClientFlag("PrintTelephone") && c.PayerLine(5).trimmed().isEmpty();
  });
  items << FieldItem(17, 5, "Account") << FieldItem(17, 27, "RothDate");
  // Rows 19 to 23. The block is worked out anew for each line, and value() gives an empty text
  // past the end of the list: a recipient with three lines fills rows 19 to 21 and leaves the
  // other two blank. Five rows are enough because RFourUpRecipient returns five lines at most.
  for (int n = 1; n <= 5; ++n)
    items << TextItem(18.0f + n, 5,
                      [n](const TPrintContext& c) { return RFourUpRecipient(c).value(n - 1); });
  // Box 10 uses the nine-place mask here, against ten places in DotForm and LaserForm, and the
  // state texts go uncut.
  items << AmountItem(26, 4, "Capital", A9) << AmountItem(26, 16, "Federal", A9)
        << AmountItem(26, 29, "Employee", A9) << AmountItem(30, 4, "NetUnreal", A9)
        << FieldItem(30, 16, "DistCode") << MarkItem(29.8f, 22.5f, "IRASEP")
        << AmountItem(30, 28, "Other", A7) << Percent(30, 36, "OtherPct")
        << Percent(33, 4.5f, "YourPct") << AmountItem(33, 15, "TotalEmployee", A9)
        << AmountItem(33, 29, "InRothRollover", A9) << AmountItem(35, 2.5f, "State1Tax", A9)
        << StateItem(35, 15, 1, 0) << AmountItem(35, 29, "State1Dist", A9)
        << AmountItem(36, 2.5f, "State2Tax", A9) << StateItem(36, 15, 2, 0)
        << AmountItem(36, 29, "State2Dist", A9) << AmountItem(38, 2.5f, "Local1Tax", A9)
        << FieldItem(38, 15, "Local1") << AmountItem(38, 29, "Local1Dist", A9)
        << AmountItem(39, 2.5f, "Local2Tax", A9) << FieldItem(39, 15, "Local2")
        << AmountItem(39, 29, "Local2Dist", A9);
  return items;
}

// One return fills the page, so the form height is that of the whole page, 88 rows, which is twice
// the 44-row step of the repeats. Change the two together.
fvform::TLaserBody FourUpBody() {
  fvform::TLaserBody b;
  // The items are given once and the offsets below multiply them. An offset holds the row first
  // and the column second, so box 1 at (5, 4) also lands at (5, 45.9), (49, 4) and (49, 45.9).
  b.Items = FourUpQuarter();
  b.FormHeight = 88;
  b.FormsPerPage = 1;
  b.FourUpPage = true;
  b.Compressed = true;
  // Top left, top right, bottom left, bottom right: 44 rows down, 41.9 tenths across.
  b.Repeats = {QPointF(0, 0), QPointF(0, 41.9), QPointF(44, 0), QPointF(44, 41.9)};
  return b;
}

// Form-image text mode (copy A on the pre-printed form).
QVector<TPrintItem> GdiText() {
  using fvform::FedCopyA;
  using fvform::NotFedCopyA;
  // The payer lines stand 0.9 of a row apart instead of a full one, so they need a table of rows;
  // five lines end at 9.4, above the telephone at 10.6.
  const float payer[] = {5.8f, 6.7f, 7.6f, 8.5f, 9.4f};
  QVector<TPrintItem> items = {MarkItem(3, 33, "CorrectedG")};
  // PayerItem counts lines from 1 and the array from 0, hence n - 1.
  for (int n = 1; n <= 5; ++n) items << PayerItem(payer[n - 1], 6.5f, n);
  items << fvform::PhoneItem(10.6f, 6.5f, PrintsTelephone()) << fvform::PayerTINItem(14.9f, 10)
        << fvform::RecipientTINItem(14.9f, 27);
  // Running lines on rows 17.5 to 22.5 for the copies that are not federal copy A; the block after
  // it takes over for copy A. As in LaserForm, the conditions must exclude each other.
  for (int n = 1; n <= 6; ++n)
    items << fvform::RecipientLineItem(16.5f + n, 6.5f, n, NotFedCopyA());
  items << FieldItem(17.1f, 6.5f, "Name1", 0, FedCopyA())
        << FieldItem(18.1f, 6.5f, "Name2", 0, FedCopyA())
        << fvform::StreetItem(20.9f, 6.5f, 40, FedCopyA())
        << FieldItem(21.9f, 6.5f, "Street2", 0, FedCopyA())
        << fvform::CityItem(23.9f, 6.5f, 40, FedCopyA())
        << AmountItem(26.75f, 7, "InRothRollover", M9) << FieldItem(26.5f, 29, "RothDate")
        << FieldItem(29.9f, 7, "Account") << AmountItem(5.5f, 42, "Gross", M9)
        << Taxable(8.5f, 42, M9) << MarkItem(11, 51.25f, "TaxableNotDetermined")
        << MarkItem(11, 65.25f, "TotalDist") << AmountItem(14.9f, 42, "Capital", M9)
        << AmountItem(14.9f, 56, "Federal", M9) << AmountItem(18.9f, 42, "Employee", M9)
        << AmountItem(18.9f, 56, "NetUnreal", M9) << FieldItem(22, 44, "DistCode")
        << MarkItem(22, 51, "IRASEP") << AmountItem(21.9f, 53.5f, "Other", M8)
        << Percent(21.9f, 63.6f, "OtherPct") << Percent(23.9f, 48.5f, "YourPct")
        << AmountItem(23.9f, 56, "TotalEmployee", M9) << AmountItem(25.9f, 42, "State1Tax", M9)
        << StateItem(25.9f, 55, 1, 15) << AmountItem(25.9f, 69, "State1Dist", M8)
        << AmountItem(26.95f, 42, "State2Tax", M9) << StateItem(26.95f, 55, 2, 15)
        << AmountItem(26.95f, 69, "State2Dist", M8) << AmountItem(28.9f, 42, "Local1Tax", M9)
        << FieldItem(28.9f, 55, "Local1") << AmountItem(28.9f, 69, "Local1Dist", M8)
        << AmountItem(29.95f, 42, "Local2Tax", M9) << FieldItem(29.95f, 55, "Local2")
        << AmountItem(29.95f, 69, "Local2Dist", M8);
  return items;
}

// Fills the template placeholders for one return; the number in a key is the box number, and in
// boxes 12 to 17 A and B stand for the first and second state or locality. A new box has to be
// added here as well as in DotForm, LaserForm, FourUpQuarter and GdiText, since none of them is
// derived from another.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  using fvform::AmountToken;
  using fvform::BoxToken;
  // Captures by reference, which is sound because the helper is used only inside this call. The
  // amounts it fills share the nine-place mask.
  auto amount = [&](const char* token, const char* field) {
    m[token] = AmountToken(c.Amount(QString::fromLatin1(field)), M9);
  };
  // The telephone line only when the client asks for it on these forms.
  m["~F.6"] = c.ClientFlag("PrintTelephone") ? c.PhoneLine : QString();
  // "~1" is also the beginning of "~10" to "~17B", so a key has meaning only when it is matched
  // whole.
  amount("~1", "Gross");
  // Same rule as Taxable(), but a return is at hand here, so the answer is passed instead of the
  // function.
  m["~2A"] = fvform::AmountTokenIf(c.Amount("Taxable"), M9, ZeroTaxableShows(c));
  m["~2B.1"] = BoxToken(c.Flag("TaxableNotDetermined"));
  m["~2B.2"] = BoxToken(c.Flag("TotalDist"));
  amount("~3", "Capital");
  amount("~4", "Federal");
  amount("~5", "Employee");
  amount("~6", "NetUnreal");
  m["~7.1"] = c.Text("DistCode");
  m["~7.2"] = BoxToken(c.Flag("IRASEP"));
  amount("~8.1", "Other");
  // A percentage of 0 stores an empty text under the key instead of leaving the key out.
  m["~8.2"] = PercentText(c, "OtherPct");
  m["~9A"] = PercentText(c, "YourPct");
  amount("~9B", "TotalEmployee");
  amount("~10", "InRothRollover");
  m["~11"] = c.Text("RothDate");
  amount("~12A", "State1Tax");
  amount("~12B", "State2Tax");
  // StateText returns a function; the trailing (c) runs it at once for this return. The cut of 0
  // keeps the whole state number.
  m["~13A"] = StateText("State1", "PayerState1Number", 0)(c);
  m["~13B"] = StateText("State2", "PayerState2Number", 0)(c);
  amount("~14A", "State1Dist");
  amount("~14B", "State2Dist");
  amount("~15A", "Local1Tax");
  amount("~15B", "Local2Tax");
  m["~16A"] = c.Text("Local1");
  m["~16B"] = c.Text("Local2");
  amount("~17A", "Local1Dist");
  amount("~17B", "Local2Dist");
}

// Works on its own copy of the piece and returns it. The flags run left, top, right, bottom, and
// the callers set them for the sides of a quarter that face the edge of the sheet: left and top
// for the first, right and bottom for the last.
fvprint::TemplatePiece Clamped(fvprint::TemplatePiece p, bool left, bool top, bool right,
                               bool bottom) {
  p.ClampLeft = left;
  p.ClampTop = top;
  p.ClipRight = right;
  p.ClipBottom = bottom;
  return p;
}

// Runs once, from RPrintLayout, before a return is known. Whatever depends on a return or a client
// must therefore go in as a function, as the items' conditions, AlignmentSample and Tokens do.
fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099R));
  l.OffsetRow = 12;
  l.DotPayerLines = 1;  // narrow, all five lines kept
  l.LaserPayerLines = 0;
  // 33 lines twice make 66, an eleven-inch page at six lines to the inch.
  l.DotLinesPerForm = 33;
  l.DotFormsPerPage = 2;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 37;
  l.Dot1096ZipExt = true;  // the 1096 city line keeps the payer's ZIP+4
  // The alignment form also fills the second street line, the marks and the percentages.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    // 32 characters, the width DotForm gives the second street line, so the sample shows the full
    // extent of the field.
    t.fieldByName("Street2").setAsString(Vexmo::RepeatChar('X', 32));
    for (const char* mark : {"TotalDist", "TaxableNotDetermined", "IRASEP"})
      t.fieldByName(QString::fromLatin1(mark)).setAsBoolean(true);
    t.fieldByName("OtherPct").setAsInteger(99);
    t.fieldByName("YourPct").setAsInteger(99);
  };
  l.LaserFormHeight = 33;
  l.LaserFormsPerPage = 2;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 34.25f;
  l.LaserFourUp = FourUpBody();
  l.Slots = 2;
  // Two slots of 5.5 inches make up an eleven-inch page.
  l.TextFormHeight = 5.5;
  l.GdiText = GdiText();
  using fvprint::Piece;
  // One template a slot; with the instructions page the second goes below a cut line.
  l.Compositions =
      fvprint::FormAndInstructions(Piece(0.5, 0.375, 7.3, 4.7), Piece(0.5, 0.125, 7.3, 5.0));
  // The 4-up sheet: four quarters of one return.
  fvprint::TemplateComposition fourUp =
      fvprint::WholeSheet({Clamped(Piece(0.25, 0.244583, 3.9, 4.875), true, true, false, false),
                           Clamped(Piece(4.325, 0.244583, 3.9, 4.875), false, true, true, false),
                           Clamped(Piece(0.25, 5.694583, 3.9, 4.875), true, false, false, true),
                           Clamped(Piece(4.325, 5.694583, 3.9, 4.875), false, false, true, true)},
                          false);
  fourUp.OmitApartment = true;
  // Keyed by the number of templates in the copy. This entry and the next must come after the
  // assignment of FormAndInstructions above, which replaces the whole of Compositions.
  l.Compositions[4] = fourUp;
  // The pressure-seal mailer on legal paper: the four quarters and the address face.
  fvprint::TemplateComposition seal =
      fvprint::WholeSheet({Clamped(Piece(0.59375, 0.5, 3.5625, 4.53125), true, true, false, false),
                           Clamped(Piece(4.28125, 0.5, 3.59375, 4.53125), false, true, true, false),
                           Clamped(Piece(0.59375, 5.4, 3.5625, 4.53125), true, false, false, true),
                           Clamped(Piece(4.28125, 5.4, 3.59375, 4.53125), false, false, true, true),
                           Piece(0.5, 10.75, 7.3, 3.0)},
                          true);
  // The pieces stay within the 14 inches of legal paper: the lower quarters end at 9.93 and the
  // address face runs from 10.75 to 13.75.
  seal.OmitApartment = true;
  l.Compositions[5] = seal;
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 37;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.ControlReport = fvform::ControlReportOf<TrptR>();
  l.RegisterListing = fvform::RegisterListingOf<TrptRRegister>();
  return l;
}

}  // namespace r_print_detail

// The street is trimmed before the apartment is added, so no gap opens before " APT ". The other
// lines keep their own blanks, which are ignored only when testing whether a line is empty.
QStringList RFourUpRecipient(const fvform::TPrintContext& c) {
  QString street = c.Trimmed("Street");
  if (!c.Trimmed("Apartment").isEmpty()) street += " APT " + c.Trimmed("Apartment");
  QStringList lines;
  // The order of this list is the order of printing. A line left out moves the later ones up, so
  // callers must not tie an index to a column.
  for (const QString& line :
       {c.Text("Name1"), c.Text("Name2"), street, c.Text("Street2"), c.CityLine(40)})
    if (!line.trimmed().isEmpty()) lines << line;
  return lines;
}

// The layout is built at the first call and kept until the program ends, so the reference stays
// valid; later changes to what BuildPrintLayout read are not picked up.
const fvform::TFormPrintLayout& RPrintLayout() {
  static const fvform::TFormPrintLayout layout = r_print_detail::BuildPrintLayout();
  return layout;
}
