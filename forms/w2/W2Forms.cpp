// Where the W-2 values go on paper (see W2Forms.h).
#include "forms/w2/W2Forms.h"

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Dataset.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RecipientAddress.h"

namespace w2forms_detail {

using namespace fvform;

// Masks by their number of characters.
const QString kMask9 = QStringLiteral("000000.00;(00000.00)");
// The part after the semicolon is for negative amounts. It gives one digit up to the opening
// parenthesis, so the decimal point stays in place: here it is the eighth character in both parts.
// The closing parenthesis then takes one column more than the mask's number says.
const QString kMask10 = QStringLiteral("0000000.00;(000000.00)");
const QString kMask11 = QStringLiteral("00000000.00;(0000000.00)");
const QString kMask12 = QStringLiteral("000000000.00;(00000000.00)");
const QString kMask13 = QStringLiteral("0000000000.00;(000000000.00)");
const QString kMask14 = QStringLiteral("00000000000.00;(0000000000.00)");
const QString kMask15 = QStringLiteral("000000000000.00;(00000000000.00)");
const QString kMask16 = QStringLiteral("0000000000000.00;(000000000000.00)");

// QStringLiteral takes only a literal. This takes any Latin-1 pointer, so field names can also
// come from arrays and loop variables.
QString F(const char* s) { return QString::fromLatin1(s); }

// Passing false means that TruncateTIN does not blank the number on the forms laid out by items.
// The tokens pass true.
TTextOf Ssn() {
  return [](const TPrintContext& c) { return W2EmployeeSsn(c, false); };
}
TTextOf Ein() { return [](const TPrintContext& c) { return W2EmployerEin(c); }; }
// A cut of 0 means the line is not shortened. Both numbers are captured by value because the
// returned function runs long after this call has ended, once for each return printed.
TTextOf Payer(int n, int cut = 0) {
  return [n, cut](const TPrintContext& c) {
    const QString line = c.PayerLine(n);
    return cut > 0 ? line.left(cut) : line;
  };
}
// The employee's street block (TPrintContext::Extra).
TTextOf Street(int n, int cut = 0) {
  return [n, cut](const TPrintContext& c) {
    const QString line = c.ExtraLine(n);
    return cut > 0 ? line.left(cut) : line;
  };
}
// Only the pointer is captured, so the field name has to be a string literal or something else
// that outlives the item. The value is trimmed before it is cut, so leading blanks do not use up
// the allowed characters.
TTextOf Cut(const char* field, int cut) {
  return [field, cut](const TPrintContext& c) {
    const QString v = c.Trimmed(F(field));
    return cut > 0 ? v.left(cut) : v;
  };
}
QString FirstMiddle(const TPrintContext& c) {
  // The outer trim removes the joining blank when either half is missing: "ANN" without an initial
  // gives "ANN", and an initial alone gives just the initial.
  return (c.Trimmed(F("FirstName")) + QLatin1Char(' ') + c.Text(F("MiddleInitial"))).trimmed();
}
// Box 11 has no stored field of its own. The sum is formed here for the items and the tokens
// alike, so that both show the same figure.
double Box11(const TPrintContext& c) {
  return c.Amount(F("Nonqual")) + c.Amount(F("NonqualNot457"));
}
// AmountItem takes one field name, so an item that prints a sum is put together by hand. Fields
// names both sources, so the item still tells which stored columns it depends on.
TPrintItem Box11Item(float line, float column, const QString& mask, TCondition when = {}) {
  TPrintItem i;
  i.Line = line;
  i.Column = column;
  i.Amount = Box11;
  i.Mask = mask;
  i.When = std::move(when);
  i.Fields = {F("Nonqual"), F("NonqualNot457")};
  return i;
}
// A box 12 amount: printed only when it is not zero.
TPrintItem Box12Amount(float line, float column, int n, const QString& mask, TCondition when = {}) {
  const QString field = QStringLiteral("B12Amt%1").arg(n);
  // The zero test and the caller's condition are joined here. An empty condition has to be tested
  // before the call, since calling an empty std::function throws. Negative amounts pass the test
  // and print.
  return AmountItem(line, column, field, mask, [field, when](const TPrintContext& c) {
    return c.Amount(field) != 0 && (!when || when(c));
  });
}
TCondition And(TCondition a, TCondition b) {
  // An empty condition means no restriction, so the other one is returned as it is, and two empty
  // ones give an empty one. Wrapping an empty condition in the lambda below would throw when the
  // item is printed.
  if (!a) return b;
  if (!b) return a;
  return [a, b](const TPrintContext& c) { return a(c) && b(c); };
}
// The client's city line of the left-hand dot-matrix copy.
QString ClientCityLine40(const TPrintContext& c) {
  // A foreign client's city is read from Street3, and its region and postal code from the two
  // MMREF columns. There is no ZIP extension, so an empty text is passed. In both cases the city
  // is cut to 20 characters before the line is composed.
  if (c.ClientFlag(F("Foreign")))
    return Vexmo::FormatCityLine40(c.ClientText(F("Street3")).left(20),
                                   c.ClientText(F("MMREFForeignState")),
                                   c.ClientText(F("MMREFPostalCode")), QString());
  return Vexmo::FormatCityLine40(c.ClientText(F("City")).left(20), c.ClientText(F("State")),
                                 c.ClientText(F("Zip")), c.ClientText(F("ZipExt")));
}
// A box 14 line as the left-hand copy places it: a full line one column further left.
QString Box14Text(const TPrintContext& c, int n) {
  // Only blanks at the end are removed. Leading blanks count towards the length by which the
  // left-hand copy chooses the column, so trimmed() would change the placement.
  QString v = c.Text(QStringLiteral("B14Line%1").arg(n));
  while (v.endsWith(QLatin1Char(' '))) v.chop(1);
  return v;
}

// --- dot matrix ------------------------------------------------------------------------------

// The masks and locality width of the right-hand (or only) copy.
struct DotVariant {
  // With a width of 1 the offset is ignored and the widest settings of the locality and box 12
  // apply. With a width of 2 a larger offset means wider masks: offset 0 gives kMask14 and kMask9,
  // offset 1 kMask15 and kMask10, offsets 2 and 3 kMask16 and kMask11.
  int Width = 1;
  int Offset = 0;  // two-wide forms only
  QString AmountMask() const {
    if (Width == 1) return kMask15;
    return Offset == 0 ? kMask14 : Offset == 1 ? kMask15 : kMask16;
  }
  QString Box12Mask() const {
    if (Width == 1) return kMask11;
    return Offset == 0 ? kMask9 : Offset == 1 ? kMask10 : kMask11;
  }
  // A two-wide form gives the locality 4 characters at offset 0 and one more for each step, so
  // offset 3 reaches the 7 of the single form.
  int LocalityWidth() const { return Width == 1 ? 7 : 4 + Offset; }
};

// The right-hand (or only) copy of a variant; lines from 1 as the form numbers them.
QVector<TPrintItem> DotRightCopy(const DotVariant v) {
  // On two-wide forms everything moves 54 columns to the right, past the left-hand copy. Wages, at
  // column 47 of the single form, lands on column 101.
  const float s = v.Width == 1 ? 0 : 54;
  // The settings are read when the item is printed, not when the list is built. This lets the
  // items of all variants stand in one list, and a changed setting takes effect without building
  // it again.
  const TCondition on = [v](const TPrintContext&) {
    if (W2DotWidth() != v.Width) return false;
    return v.Width == 1 || W2DotOffset() == v.Offset;
  };
  const QString am = v.AmountMask(), bm = v.Box12Mask();
  const int loc = v.LocalityWidth();
  // The form counts its lines from 1 and the items count from 0, so L(3) is row 2. Giving an item
  // the form's own number without L would print it one line too low.
  auto L = [](int line) { return static_cast<float>(line - 1); };
  // Each item carries the same condition as its last argument. One added without it would print
  // for every width and offset, on top of the other variants.
  QVector<TPrintItem> items = {
      TextItem(L(1), s + 26, Ssn(), on),
      TextItem(L(3), s + 20, Ein(), on),
      AmountItem(L(3), s + 47, F("Wages"), am, on),
      AmountItem(L(3), s + 64, F("Federal"), am, on),
      TextItem(L(5), s + 7, Payer(1), on),
      AmountItem(L(5), s + 47, F("SSWages"), am, on),
      AmountItem(L(5), s + 64, F("SSTax"), am, on),
      TextItem(L(6), s + 7, Payer(2), on),
      TextItem(L(7), s + 7, Payer(3), on),
      AmountItem(L(7), s + 47, F("MDWages"), am, on),
      AmountItem(L(7), s + 64, F("MDTax"), am, on),
      TextItem(L(8), s + 7, Payer(4), on),
      TextItem(L(9), s + 7, Payer(5), on),
      AmountItem(L(9), s + 47, F("SSTips"), am, on),
      AmountItem(L(9), s + 64, F("AllTips"), am, on),
      FieldItem(L(11), s + 20, F("Control"), 0, on),
      AmountItem(L(11), s + 64, F("DepCare"), am, on),
      TextItem(L(13), s + 7, [](const TPrintContext& c) { return FirstMiddle(c).left(17); }, on),
      TextItem(L(13), s + 26, Cut("LastName", 17), on),
      FieldItem(L(13), s + 44, F("Suffix"), 0, on),
      Box11Item(L(13), s + 47, am, on),
      FieldItem(L(13), s + 66, F("B12Code1"), 0, on),
      Box12Amount(L(13), s + 69, 1, bm, on),
      TextItem(L(15), s + 7, Street(1), on),
      MarkItem(L(15), s + 49, F("StatutoryEmployee"), F("X"), on),
      MarkItem(L(15), s + 54, F("RetirementPlan"), F("X"), on),
      MarkItem(L(15), s + 59, F("ThirdPartySickPay"), F("X"), on),
      FieldItem(L(15), s + 66, F("B12Code2"), 0, on),
      Box12Amount(L(15), s + 69, 2, bm, on),
      TextItem(L(16), s + 7, Street(2), on),
      TextItem(L(17), s + 7, Street(3), on),
      FieldItem(L(17), s + 48, F("B14Line1"), 0, on),
      FieldItem(L(17), s + 66, F("B12Code3"), 0, on),
      Box12Amount(L(17), s + 69, 3, bm, on),
      TextItem(L(18), s + 7, Street(4), on),
      FieldItem(L(18), s + 48, F("B14Line2"), 0, on),
      FieldItem(L(19), s + 48, F("B14Line3"), 0, on),
      FieldItem(L(19), s + 66, F("B12Code4"), 0, on),
      Box12Amount(L(19), s + 69, 4, bm, on),
      TextItem(L(20), s + 49,
               [](const TPrintContext& c) { return W2CorrectionMark(c, F("** REISSUED **")); }, on),
  };
  for (int n = 1; n <= 2; ++n) {
    const float line = L(n == 1 ? 22 : 24);
    auto f = [n](const char* pattern) { return QString::fromLatin1(pattern).arg(n); };
    items << FieldItem(line, s + 7, f("State%1ToPrint"), 0, on)
          << FieldItem(line, s + 12, f("PayerState%1Number"), 0, on)
          << AmountItem(line, s + 28, f("State%1Wages"), kMask11, on)
          << AmountItem(line, s + 40, f("State%1Tax"), kMask10, on)
          << AmountItem(line, s + 51, f("Local%1Wages"), kMask11, on)
          << AmountItem(line, s + 63, f("Local%1Tax"), kMask10, on)
          << FieldItem(line, s + 74, f("Local%1"), loc, on);
  }
  return items;
}

// The left-hand copy of two-wide forms.
QVector<TPrintItem> DotLeftCopy() {
  // The offset plays no part here. The left-hand copy has one layout, which goes with whichever
  // right-hand variant is in force.
  const TCondition on = [](const TPrintContext&) { return W2DotWidth() == 2; };
  auto L = [](int line) { return static_cast<float>(line - 1); };
  auto code = [](int n) {
    return [n](const TPrintContext& c) {
      // A one-letter code is pushed right, so that it ends at column 41, directly before its
      // amount at column 42: "D" prints as a blank and "D", while "DD" fills both places.
      return c.Trimmed(QStringLiteral("B12Code%1").arg(n)).rightJustified(2, QLatin1Char(' '));
    };
  };
  // A text of 14 characters gets a leading blank and covers columns 40 to 53, and one of 15 starts
  // at 39 and also ends at 53. The right-hand copy begins at column 54, so a longer text would run
  // towards it.
  auto box14 = [on](float line, int n) {
    return TextItem(line, 39, [n](const TPrintContext& c) {
      const QString v = Box14Text(c, n);
      // The added blank would turn an empty line into a text of one blank, so the condition drops
      // empty lines before this function's result is used.
      return v.size() >= 15 ? v : QLatin1Char(' ') + v;
    }, And(on, [n](const TPrintContext& c) { return !Box14Text(c, n).isEmpty(); }));
  };
  QVector<TPrintItem> items = {
      TextItem(L(1), 12, Ssn(), on),
      AmountItem(L(1), 24, F("Wages"), kMask14, on),
      AmountItem(L(1), 39, F("Federal"), kMask14, on),
      TextItem(L(3), 7, Ein(), on),
      AmountItem(L(3), 24, F("SSWages"), kMask14, on),
      AmountItem(L(3), 39, F("SSTax"), kMask14, on),
      MarkItem(L(5), 5, F("StatutoryEmployee"), F("X"), on),
      AmountItem(L(5), 24, F("MDWages"), kMask14, on),
      AmountItem(L(5), 39, F("MDTax"), kMask14, on),
      MarkItem(L(7), 4, F("RetirementPlan"), F("X"), on),
      MarkItem(L(7), 7, F("ThirdPartySickPay"), F("X"), on),
      Box11Item(L(7), 9, kMask14, on),
      AmountItem(L(7), 24, F("SSTips"), kMask14, on),
      AmountItem(L(7), 39, F("AllTips"), kMask14, on),
      TextItem(L(9), 4, [](const TPrintContext& c) { return c.ClientText(F("Name1")).left(35); },
               on),
      AmountItem(L(9), 39, F("DepCare"), kMask14, on),
      TextItem(L(10), 4,
               [](const TPrintContext& c) { return c.ClientText(F("Street1")).left(35); }, on),
      TextItem(L(11), 4, ClientCityLine40, on),
      TextItem(L(11), 40, code(1), on),
      Box12Amount(L(11), 42, 1, kMask11, on),
      FieldItem(L(13), 15, F("Control"), 0, on),
      TextItem(L(13), 40, code(2), on),
      Box12Amount(L(13), 42, 2, kMask11, on),
      TextItem(L(15), 4, Cut("EmployeeFullName", 34), on),
      TextItem(L(15), 40, code(3), on),
      Box12Amount(L(15), 42, 3, kMask11, on),
      TextItem(L(16), 4, Street(1, 34), on),
      TextItem(L(17), 4, Street(2, 34), on),
      TextItem(L(17), 40, code(4), on),
      Box12Amount(L(17), 42, 4, kMask11, on),
      TextItem(L(18), 4, Street(3), on),
      box14(L(19), 1),
      FieldItem(L(20), 4, F("State1ToPrint"), 0, on),
      FieldItem(L(20), 9, F("PayerState1Number"), 0, on),
      AmountItem(L(20), 25, F("State1Wages"), kMask13, on),
      box14(L(20), 2),
      box14(L(21), 3),
      FieldItem(L(22), 4, F("State2ToPrint"), 0, on),
      FieldItem(L(22), 9, F("PayerState2Number"), 0, on),
      AmountItem(L(22), 25, F("State2Wages"), kMask13, on),
      TextItem(L(22), 40,
               [](const TPrintContext& c) { return W2CorrectionMark(c, F("** REISSUED **")); }, on),
      AmountItem(L(24), 4, F("State1Tax"), kMask10, on),
      AmountItem(L(24), 15, F("Local1Wages"), kMask14, on),
      AmountItem(L(24), 30, F("Local1Tax"), kMask12, on),
      FieldItem(L(24), 45, F("Local1"), 0, on),
      AmountItem(L(26), 4, F("State2Tax"), kMask10, on),
      AmountItem(L(26), 15, F("Local2Wages"), kMask14, on),
      AmountItem(L(26), 30, F("Local2Tax"), kMask12, on),
      FieldItem(L(26), 45, F("Local2"), 0, on),
  };
  return items;
}

// --- laser -----------------------------------------------------------------------------------

QVector<TPrintItem> LaserQuarter() {
  // The payer block of a quarter: the client's lines compacted upward, from row 10.9 when the
  // client has both a second name and a second street line, else from 11.9.
  auto clientLine = [](int n) {
    // Each of the five items builds the whole block again and takes its own line from it. That is
    // how a missing second name or street moves the later lines up without the items knowing of
    // each other.
    return [n](const TPrintContext& c) {
      QStringList lines{c.ClientText(F("Name1"))};
      // Only the second name and the second street are dropped when blank. The first name, the
      // first street and the city line keep their places even when they are empty, so the block
      // has three to five lines.
      if (!c.ClientText(F("Name2")).trimmed().isEmpty()) lines << c.ClientText(F("Name2"));
      lines << c.ClientText(F("Street1"));
      if (!c.ClientText(F("Street2")).trimmed().isEmpty()) lines << c.ClientText(F("Street2"));
      // Here the city is passed on at full length, unlike in ClientCityLine40, and the foreign
      // line goes through FitCityLine40 instead of FormatCityLine40.
      lines << (c.ClientFlag(F("Foreign"))
                    ? Vexmo::FitCityLine40(c.ClientText(F("Street3")),
                                           c.ClientText(F("MMREFForeignState")),
                                           c.ClientText(F("MMREFPostalCode")), QString())
                    : Vexmo::FormatCityLine40(c.ClientText(F("City")), c.ClientText(F("State")),
                                              c.ClientText(F("Zip")), c.ClientText(F("ZipExt"))));
      // value() gives an empty text for an index past the end, where at() or [] would be out of
      // bounds. A client with a three-line block needs this for n = 3 and n = 4.
      return lines.value(n);
    };
  };
  // Both optional lines present means five lines, at rows 10.9 to 14.9. In every other case there
  // are at most four, at 11.9 to 14.9, so neither form of the block goes below row 14.9.
  auto fullBlock = [](const TPrintContext& c) {
    return !c.ClientText(F("Name2")).trimmed().isEmpty() &&
           !c.ClientText(F("Street2")).trimmed().isEmpty();
  };
  QVector<TPrintItem> items = {
      TextItem(5.25f, 3, Ssn()),
      AmountItem(4.9f, 15, F("Wages"), kMask12),
      AmountItem(4.9f, 28, F("Federal"), kMask12),
      AmountItem(6.9f, 15, F("SSWages"), kMask12),
      AmountItem(6.9f, 28, F("SSTax"), kMask12),
      TextItem(8.25f, 3, Ein()),
      AmountItem(8.9f, 15, F("MDWages"), kMask12),
      AmountItem(8.9f, 28, F("MDTax"), kMask12),
  };
  for (int n = 0; n < 5; ++n) {
    // Every line is laid out twice with opposite conditions, so exactly one of the two applies to
    // a given client. Both have to test fullBlock, or the block would print twice or not at all.
    items << TextItem(10.9f + n, 3, clientLine(n), fullBlock);
    items << TextItem(11.9f + n, 3, clientLine(n),
                      [fullBlock](const TPrintContext& c) { return !fullBlock(c); });
  }
  items << FieldItem(16.5f, 17, F("Control"))
        << TextItem(18, 25,
                    [](const TPrintContext& c) {
                      return W2CorrectionMark(c, F("REISSUED STATEMENT"));
                    })
        << FieldItem(19, 3, F("EmployeeFullName"));
  // The street lines take rows 20 to 23, directly below the full name at row 19.
  for (int n = 1; n <= 4; ++n) items << TextItem(19.0f + n, 3, Street(n));
  items << AmountItem(24.9f, 2, F("SSTips"), kMask14) << AmountItem(24.9f, 14, F("AllTips"), kMask14)
        << AmountItem(26.9f, 2, F("DepCare"), kMask14) << Box11Item(26.9f, 14, kMask14);
  for (int n = 1; n <= 4; ++n) {
    // The pairs stand two rows apart: 26.9, 28.9, 30.9 and 32.9. The first shares its row with box
    // 10 and box 11.
    const float row = 26.9f + 2 * (n - 1);
    items << FieldItem(row, 28, QStringLiteral("B12Code%1").arg(n))
          << Box12Amount(row, 29, n, kMask14);
  }
  items << MarkItem(28.9f, 5, F("StatutoryEmployee")) << MarkItem(30.9f, 5, F("RetirementPlan"))
        << MarkItem(32.9f, 5, F("ThirdPartySickPay"));
  for (int n = 1; n <= 3; ++n)
    items << FieldItem(27.9f + n, 14, QStringLiteral("B14Line%1").arg(n));
  for (int n = 1; n <= 2; ++n) {
    // On the quarter page a state and its locality do not share a row. The states are at 34.2 and
    // 35.2 and the localities in a block of their own at 37.9 and 38.9, hence the two row values.
    const float row = n == 1 ? 34.2f : 35.2f;
    const float local = n == 1 ? 37.9f : 38.9f;
    auto f = [n](const char* pattern) { return QString::fromLatin1(pattern).arg(n); };
    items << FieldItem(row, 1.4f, f("State%1ToPrint")) << FieldItem(row, 4, f("PayerState%1Number"))
          << AmountItem(row, 17, f("State%1Wages"), kMask14)
          << AmountItem(row, 29, f("State%1Tax"), kMask14)
          << AmountItem(local, 2, f("Local%1Wages"), kMask14)
          << AmountItem(local, 15, f("Local%1Tax"), kMask14) << FieldItem(local, 30, f("Local%1"));
  }
  return items;
}

// --- form images -----------------------------------------------------------------------------

TPrintItem Pt12(TPrintItem i) {
  // The item comes in by value, so the caller's own is untouched and the result has to be assigned
  // back.
  i.Points = 12;
  return i;
}

}  // namespace w2forms_detail

using namespace fvform;
using namespace w2forms_detail;

// Without a main window there are no settings to read, and the single form is assumed.
int W2DotWidth() { return fvMain ? fvMain->Settings().W2Width : 1; }

int W2DotOffset() {
  const int o = fvMain ? fvMain->Settings().W2Offset : 3;
  // The result has to be 0 to 3, because W2DotFormItems builds a right-hand copy for just these
  // four. A stored 5 would match none of them and leave that half of the paper blank, so it falls
  // back to 0.
  return o < 0 || o > 3 ? 0 : o;
}

QString W2CorrectionMark(const TPrintContext& c, const QString& reissued) {
  // A return marked both corrected and reissued prints as corrected. That wording is the same
  // everywhere, while the caller supplies the reissue text because it differs between the forms.
  if (c.Flag(F("Corrected"))) return QStringLiteral("- CORRECTED -");
  if (c.Flag(F("Reissue"))) return reissued;
  return QString();
}

QString W2EmployeeSsn(const TPrintContext& c, bool concealable) {
  // Both have to hold: the caller allows concealment and the print run asks for it. The result is
  // then empty rather than a partly masked number, and the placeholder is left out as well.
  if (concealable && c.TruncateTIN) return QString();
  // The two flags go along with the number because the formatter may have to put a placeholder in
  // its place. TINType is passed trimmed, like the number itself.
  return Vexmo::FormatTINOrPlaceholder(c.Trimmed(F("TINType")), c.Trimmed(F("TIN")),
                                       c.Flag(F("ThirdPartySickPay")), c.Flag(F("AppliedFor")),
                                       c.SuppressDashes);
}

QString W2EmployerEin(const TPrintContext& c) {
  // The employer's number comes from the client's record. There is no applied-for mark for it, so
  // false is passed, and TruncateTIN is not looked at.
  return Vexmo::FormatTINOrPlaceholder(c.ClientText(F("TINType")).trimmed(),
                                       c.ClientText(F("TIN")).trimmed(),
                                       c.ClientFlag(F("W3ThirdPartySickPayPayer")), false,
                                       c.SuppressDashes);
}

QStringList W2StreetAddress(const fvdb::Dataset& ret) {
  // findField is used so that a dataset without one of these columns gives an empty text instead
  // of a failure.
  auto text = [&ret](const char* f) {
    const fvdb::Field* field = ret.findField(F(f));
    return field ? field->asString() : QString();
  };
  TRecipientAddressRecord r;
  BuildStreetAddress(ReturnColumnsOf(ret), text("ForeignStatePostalCC"), text("ForeignCountry"), r);
  // The list has six entries whatever the address, blank ones included, so a line can be reached
  // by its position without checking the length first.
  return {r.Line1, r.Line2, r.Line3, r.Line4, r.Line5, r.Line6};
}

QVector<TPrintItem> W2DotFormItems() {
  // The list holds six layouts: the single form, four right-hand copies and one left-hand copy.
  // Their conditions sort them out at print time. With width 1 only the first prints, and with
  // width 2 the left-hand copy prints together with the one right-hand copy whose offset matches.
  QVector<TPrintItem> items = DotRightCopy({1, 0});
  for (int offset = 0; offset <= 3; ++offset) items += DotRightCopy({2, offset});
  items += DotLeftCopy();
  return items;
}

QVector<TPrintItem> W2LaserFormItems() {
  QVector<TPrintItem> items = {
      TextItem(3.65f, 22, Ssn()),
      TextItem(5.65f, 18, Ein()),
  };
  // Unlike the quarter page, this form takes the payer lines ready-made from the context, at rows
  // 7.65 to 11.65.
  for (int n = 1; n <= 5; ++n) items << TextItem(6.65f + n, 5, Payer(n));
  items << FieldItem(13.5f, 18, F("Control"));
  // Each pair is one row of two amounts, left at column 45 and right at column 62, so the order of
  // the pairs is the order of the rows on paper.
  const char* pairs[][2] = {{"Wages", "Federal"}, {"SSWages", "SSTax"}, {"MDWages", "MDTax"},
                            {"SSTips", "AllTips"}};
  for (int i = 0; i < 4; ++i) {
    // The rows come to 5.75, 7.75, 9.75 and 11.75. DepCare continues the same spacing at 13.75.
    const float row = 5.75f + 2 * i;
    items << AmountItem(row, 45, F(pairs[i][0]), kMask14)
          << AmountItem(row, 62, F(pairs[i][1]), kMask14);
  }
  items << AmountItem(13.75f, 62, F("DepCare"), kMask14)
        << TextItem(15.65f, 5,
                    [](const TPrintContext& c) {
                      // The first name is cut before the initial is added, so a long name cannot
                      // push the initial out. With 14 letters, a blank and the initial the text
                      // takes 16 columns from column 5 and ends before the last name at column 22.
                      return c.Text(F("FirstName")).left(14) + QLatin1Char(' ') +
                             c.Text(F("MiddleInitial"));
                    })
        << TextItem(15.65f, 22, Cut("LastName", 18)) << FieldItem(15.65f, 40.5f, F("Suffix"))
        << Box11Item(15.75f, 45, kMask14);
  // One loop serves two blocks because both have four lines. The box 12 rows go down by two from
  // 15.75 to 21.75, the street lines by one from 17.9 to 20.9.
  for (int n = 1; n <= 4; ++n) {
    const float row = 15.75f + 2 * (n - 1);
    items << FieldItem(row, 63, QStringLiteral("B12Code%1").arg(n))
          << Box12Amount(row, 66, n, kMask11);
    items << TextItem(16.9f + n, 5, Street(n));
  }
  items << MarkItem(17.75f, 46, F("StatutoryEmployee")) << MarkItem(17.75f, 51, F("RetirementPlan"))
        << MarkItem(17.75f, 56, F("ThirdPartySickPay"));
  for (int n = 1; n <= 3; ++n)
    items << FieldItem(18.75f + n, 45, QStringLiteral("B14Line%1").arg(n));
  items << TextItem(22.75f, 45, [](const TPrintContext& c) {
    return W2CorrectionMark(c, F("** REISSUED **"));
  });
  for (int n = 1; n <= 2; ++n) {
    // The two state rows are 1.9 apart, not the even 2 of the boxes above, so they are given as
    // values rather than computed.
    const float row = n == 1 ? 24.65f : 26.55f;
    auto f = [n](const char* pattern) { return QString::fromLatin1(pattern).arg(n); };
    items << FieldItem(row, 3.5f, f("State%1ToPrint")) << FieldItem(row, 8, f("PayerState%1Number"))
          << AmountItem(row, 25, f("State%1Wages"), kMask11)
          << AmountItem(row, 37, f("State%1Tax"), kMask10)
          << AmountItem(row, 48, f("Local%1Wages"), kMask11)
          << AmountItem(row, 60, f("Local%1Tax"), kMask10) << FieldItem(row, 71, f("Local%1"));
  }
  return items;
}

TLaserBody W2LaserFourUpBody() {
  // The body describes one quarter and has it repeated, so that a change to LaserQuarter reaches
  // all four copies at once.
  TLaserBody b;
  b.Items = LaserQuarter();
  b.FormHeight = 66;
  b.FormsPerPage = 1;
  b.FourUpPage = true;
  b.Compressed = true;
  // The shifts are 44 columns across and 41.9 rows down. The quarter has to stay inside them: its
  // lowest row is 38.9, and a 14-character amount starting at column 29 ends at column 42.
  // Anything placed further out would print into the neighbouring copy.
  b.Repeats = {QPointF(0, 0), QPointF(0, 41.9), QPointF(44, 0), QPointF(44, 41.9)};
  return b;
}

QVector<TPrintItem> W2PreprintedItems() {
  // W is for the main money boxes, S for the box 12 amounts and the state and local wages, and T
  // for the state and local taxes, where the columns stand closest together.
  const QString W = kMask13, S = kMask10, T = kMask9;
  QVector<TPrintItem> items = {
      TextItem(2.5f, 61,
               [](const TPrintContext& c) { return W2CorrectionMark(c, F("REISSUED STATEMENT")); }),
      TextItem(4.85f, 26, Ssn()),
      TextItem(6.9f, 20, Ein()),
      AmountItem(6.9f, 49, F("Wages"), W),
      AmountItem(6.9f, 66, F("Federal"), W),
      TextItem(8.9f, 7, Payer(1)),
      AmountItem(8.9f, 49, F("SSWages"), W),
      AmountItem(8.9f, 66, F("SSTax"), W),
      TextItem(9.9f, 7, Payer(2)),
      TextItem(10.9f, 7, Payer(3)),
      TextItem(11.9f, 7, Payer(4)),
      TextItem(12.9f, 7, Payer(5)),
      AmountItem(10.9f, 49, F("MDWages"), W),
      AmountItem(10.9f, 66, F("MDTax"), W),
      AmountItem(12.9f, 49, F("SSTips"), W),
      AmountItem(12.9f, 66, F("AllTips"), W),
      FieldItem(14.8f, 20, F("Control")),
      AmountItem(14.9f, 66, F("DepCare"), W),
      TextItem(16.85f, 7, [](const TPrintContext& c) { return FirstMiddle(c).left(16); }),
      FieldItem(16.85f, 26, F("LastName")),
      FieldItem(16.85f, 44, F("Suffix")),
      Box11Item(16.9f, 49, W),
      MarkItem(18.95f, 49.3f, F("StatutoryEmployee")),
      MarkItem(18.95f, 54.3f, F("RetirementPlan")),
      MarkItem(18.95f, 59.3f, F("ThirdPartySickPay")),
      TextItem(19, 7, [](const TPrintContext& c) {
        // The switch blanks only this full name above the street lines. The first and last names
        // at row 16.85 still print.
        return c.ClientFlag(F("W2SuppressFullName")) ? QString() : c.Text(F("EmployeeFullName"));
      }),
  };
  for (int n = 1; n <= 4; ++n) {
    // The box 12 rows are 16.9, 18.9, 20.9 and 22.9. The street lines from the same loop are one
    // row apart, at 20 to 23.
    const float row = 16.9f + 2 * (n - 1);
    items << FieldItem(row, 66, QStringLiteral("B12Code%1").arg(n)) << Box12Amount(row, 70, n, S);
    items << TextItem(19.0f + n, 7, Street(n));
  }
  for (int n = 1; n <= 3; ++n)
    items << FieldItem(20.0f + n, 48.5f, QStringLiteral("B14Line%1").arg(n));
  for (int n = 1; n <= 2; ++n) {
    const float row = n == 1 ? 25.8f : 27.7f;
    auto f = [n](const char* pattern) { return QString::fromLatin1(pattern).arg(n); };
    items << FieldItem(row, 7, f("State%1ToPrint")) << FieldItem(row, 11, f("PayerState%1Number"))
          << AmountItem(row, 29.5f, f("State%1Wages"), S) << AmountItem(row, 41.5f, f("State%1Tax"), T)
          << AmountItem(row, 52.5f, f("Local%1Wages"), S) << AmountItem(row, 64.5f, f("Local%1Tax"), T)
          << FieldItem(row, 74.08f, f("Local%1"));
  }
  // The point size is set in one pass at the end, so it covers everything added above. An item
  // appended after this loop would keep its default size.
  for (TPrintItem& i : items) i = Pt12(i);
  return items;
}

void W2Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  // Texts from the records go through this, so the filled form shows capitals however they were
  // typed. The two numbers, the correction mark and the barcode are stored as they come.
  auto up = [](const QString& v) { return v.toUpper(); };
  m["~A"] = W2EmployeeSsn(c, true);
  m["~B"] = W2EmployerEin(c);
  for (int n = 1; n <= 5; ++n) m[QStringLiteral("~C.%1").arg(n)] = up(c.PayerLine(n));
  m["~D"] = up(c.Text(F("Control")));
  // Unlike ~D, this copy of the control number respects the SuppressControlNumber setting. It is
  // also empty when there is no main window to ask.
  m["~PSD"] = fvMain && !fvMain->Settings().SuppressControlNumber ? up(c.Text(F("Control")))
                                                                    : QString();
  m["~E"] = up(c.Text(F("EmployeeFullName")));
  m["~E.1"] = up(FirstMiddle(c));
  m["~E.2"] = up(c.Text(F("LastName")));
  m["~SU"] = up(c.Text(F("Suffix")));
  // This reads ~E back from the map, so it has to come after the line that sets it. Moved above
  // that line, it would find an empty text.
  m["~F.0"] = c.ClientFlag(F("W2SuppressFullName")) ? QString() : m["~E"];
  for (int n = 1; n <= 4; ++n) m[QStringLiteral("~F.%1").arg(n)] = up(c.ExtraLine(n));
  m["~RE"] = W2CorrectionMark(c, F("REISSUED STATEMENT"));
  m["~ADFT"] = c.RecipientBarcode();
  const char* boxes[] = {"Wages", "Federal", "SSWages", "SSTax", "MDWages",
                         "MDTax", "SSTips",  "AllTips"};
  // The token's number is the place in the array plus one: Wages becomes ~1 and AllTips ~8.
  // Reordering the array would therefore put amounts into the wrong boxes.
  for (int i = 0; i < 8; ++i) m[QStringLiteral("~%1").arg(i + 1)] = AmountToken(c.Amount(F(boxes[i])), kMask14);
  m["~10"] = AmountToken(c.Amount(F("DepCare")), kMask14);
  m["~11"] = AmountToken(Box11(c), kMask14);
  const char* letters = "ABCD";
  for (int n = 1; n <= 4; ++n) {
    // The letter follows n, so the second pair fills ~12B with the code and ~12B.1 with the
    // amount, and the second box 14 line goes to ~14B.
    const QString key = QStringLiteral("~12") + QLatin1Char(letters[n - 1]);
    m[key] = up(c.Text(QStringLiteral("B12Code%1").arg(n)));
    m[key + ".1"] = AmountToken(c.Amount(QStringLiteral("B12Amt%1").arg(n)), kMask12);
    m[QStringLiteral("~14") + QLatin1Char(letters[n - 1])] =
        up(c.Text(QStringLiteral("B14Line%1").arg(n)));
  }
  // An unmarked box gets an empty text instead of no entry, so its token is still found in the
  // map.
  m["~13A"] = c.Flag(F("StatutoryEmployee")) ? F("X") : QString();
  m["~13B"] = c.Flag(F("RetirementPlan")) ? F("X") : QString();
  m["~13C"] = c.Flag(F("ThirdPartySickPay")) ? F("X") : QString();
  for (int n = 1; n <= 2; ++n) {
    // The helper numbers both the tokens and the fields: with n = 2, "~S%1ID" becomes ~S2ID and
    // "PayerState%1Number" becomes PayerState2Number.
    auto f = [n](const char* pattern) { return QString::fromLatin1(pattern).arg(n); };
    m[f("~S%1")] = up(c.Text(f("State%1ToPrint")));
    m[f("~S%1ID")] = up(c.Text(f("PayerState%1Number")));
    m[f("~S%1WG")] = AmountToken(c.Amount(f("State%1Wages")), kMask12);
    m[f("~L%1WG")] = AmountToken(c.Amount(f("Local%1Wages")), kMask12);
    m[f("~S%1WH")] = AmountToken(c.Amount(f("State%1Tax")), kMask11);
    m[f("~L%1WH")] = AmountToken(c.Amount(f("Local%1Tax")), kMask11);
    m[f("~L%1")] = up(c.Text(f("Local%1")));
  }
  // The entry exists with an empty value, so a lookup of this token yields nothing to print.
  m["~PDFGLIMMER"] = QString();
}

void W2AlignmentSample(fvdb::Dataset& t) {
  // A field the dataset lacks is passed over. The setter follows from the type of the value given:
  // a double, a bool, and everything else as text. Amounts therefore have to be written as 0.0 or
  // 9999.99, since an integer 0 would go in as text.
  auto set = [&t](const char* f, const QVariant& v) {
    fvdb::Field* field = t.findField(F(f));
    if (!field) return;
    if (v.typeId() == QMetaType::Double)
      field->setAsFloat(v.toDouble());
    else if (v.typeId() == QMetaType::Bool)
      field->setAsBoolean(v.toBool());
    else
      field->setAsString(v.toString());
  };
  // The texts are runs of X of a chosen length, so that the test print shows how far a filled
  // field reaches.
  auto x = [](int n) { return Vexmo::RepeatChar('X', n); };
  set("Foreign", false);
  set("LastName", x(20));
  set("MiddleInitial", F("X"));
  set("FirstName", x(15));
  set("Street", x(30));
  set("Street2", x(30));
  set("City", x(19));
  set("State", F("XX"));
  set("Zip", F("XXXXX"));
  set("ZipExt", F("XXXX"));
  set("Void", true);
  set("Control", x(10));
  set("TINType", F("SSN"));
  set("TIN", F("000000000"));
  // Nonqual gets the sample amount and NonqualNot457 is set to zero after the loop, because box 11
  // prints their sum. With 9999.99 in both it would show 19999.98, unlike the other boxes.
  for (const char* f : {"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips",
                        "AllTips", "DepCare", "Nonqual"})
    set(f, 9999.99);
  set("NonqualNot457", 0.0);
  // The byte array made by toLatin1() lives until the end of the statement. That is long enough,
  // because set turns the name into a QString before it returns.
  for (int n = 1; n <= 4; ++n) {
    set(QStringLiteral("B12Code%1").arg(n).toLatin1().constData(), F("X"));
    set(QStringLiteral("B12Amt%1").arg(n).toLatin1().constData(), 9999.99);
  }
  // Fifteen characters is the length from which the left-hand dot-matrix copy starts box 14 one
  // column further left, so the sample shows that placement.
  for (int n = 1; n <= 3; ++n) set(QStringLiteral("B14Line%1").arg(n).toLatin1().constData(), x(15));
  set("StatutoryEmployee", true);
  set("RetirementPlan", true);
  set("ThirdPartySickPay", true);
  // The client's row is asked for only when the data module exists. Without it both states stay
  // empty and the rest of the sample is still filled.
  const QString state = FVDM ? ActiveClientRow().fieldByName(F("State")).asString() : QString();
  set("State1", state);
  set("State2", state);
  for (int n = 1; n <= 2; ++n) {
    // This variant of the helper returns bytes, since set takes a char pointer. The locality gets
    // seven characters, the most that LocalityWidth allows.
    auto f = [n](const char* pattern) { return QString::fromLatin1(pattern).arg(n).toLatin1(); };
    set(f("Local%1").constData(), F("XXXXXXX"));
    // The four amounts of a state row are filled alike for both rows, so each column can be
    // checked against the paper twice.
    for (const char* p : {"State%1Wages", "State%1Tax", "Local%1Wages", "Local%1Tax"})
      set(f(p).constData(), 9999.99);
  }
}
