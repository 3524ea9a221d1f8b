// The print layout of Form 1099-G (see GPrint.h).
#include "forms/1099g/GPrint.h"

#include "core/FormCatalog.h"
#include "forms/1099g/RG.h"
#include "forms/1099g/RGReg.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace g_print_detail {

using fvform::TCondition;
using fvform::TPrintContext;
using fvform::TPrintItem;

// A text of `size` points, or 8 points when it is longer than `longer` characters.
QVector<TPrintItem> SmallWhenLong(float line, float column, const QString& field, int longer) {
  // Two items share one position under opposite conditions, so exactly one of them prints. With a
  // limit of 11, a text of 11 characters takes the normal item and one of 12 the small item. The
  // lambdas copy field and limit because the items outlive this call.
  TPrintItem normal = fvform::FieldItem(line, column, field, 0, [field, longer](const auto& c) {
    return c.Text(field).size() <= longer;
  });
  TPrintItem small = fvform::FieldItem(line, column, field, 0, [field, longer](const auto& c) {
    return c.Text(field).size() > longer;
  });
  // Set on the second item alone; the first keeps its default size.
  small.Points = 8;
  return {normal, small};
}

QVector<TPrintItem> DotForm() {
  using namespace fvform;
  // Lines are 0-based (the form's line less one); columns 1-based.
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(2, 7, 1, 32),
      PayerItem(3, 7, 2, 32),
      AmountItem(3, 41, "Box1", M11),
      PayerItem(4, 7, 3, 32),
      PayerItem(5, 7, 4, 32),
      PhoneItem(6, 7),
      AmountItem(6, 41, "Box2", M11),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      FieldItem(8, 45, "Box3"),
      AmountItem(8, 55, "Box4", M11),
      FieldItem(10, 7, "Name1", 32),
      AmountItem(10, 41, "Box5", M11),
      AmountItem(10, 55, "Box6", M11),
      FieldItem(11, 7, "Name2", 32),
      AmountItem(12, 41, "Box7", M11),
      MarkItem(12, 66, "Box8"),
      StreetItem(13, 7, 32),
      AmountItem(14, 41, "Box9", M11),
      CityItem(15, 7, 32),
      FieldItem(16, 42, "State1"),
      FieldItem(16, 47, "PayerState1Number", 10),
      AmountItem(16, 57, "State1Tax", M10),
      FieldItem(17, 7, "Account"),
      FieldItem(17, 42, "State2"),
      FieldItem(17, 47, "PayerState2Number", 10),
      AmountItem(17, 57, "State2Tax", M10),
  };
}

QVector<TPrintItem> LaserForm() {
  using namespace fvform;
  // Splits the recipient block in two. On the pre-printed Copy A each name and address part goes
  // to its own row; elsewhere the six recipient lines print as one block. The two conditions must
  // stay opposites, or both versions would print over each other.
  const TCondition fedA = PrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PayerItem(4.1f, 3, 1),
      PayerItem(5.0f, 3, 2),
      PayerItem(5.9f, 3, 3),
      PayerItem(6.8f, 3, 4),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.7f, 7),
      RecipientTINItem(9.7f, 23),
  };
  // Line n sits at 10.8 + n, so the block runs from 11.8 to 16.8.
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(10.8f + n, 3, n, NotPrePrintedFedCopyA());
  items << FieldItem(11.7f, 3, "Name1", 0, fedA) << FieldItem(12.7f, 3, "Name2", 0, fedA)
        << StreetAndSecondLineItem(14.7f, 3, 40, fedA) << CityItem(16.7f, 3, 40, fedA)
        << FieldItem(18.7f, 4, "Account");
  TPrintItem number1 = FieldItem(17.7f, 43.25f, "PayerState1Number");
  TPrintItem number2 = FieldItem(18.9f, 43.25f, "PayerState2Number");
  // The limit of 11 characters matches the one GdiText() passes to SmallWhenLong for the same two
  // numbers.
  number1.CompressAbove = number2.CompressAbove = 11;
  items << FieldItem(17.7f, 38.5f, "State1") << number1 << AmountItem(17.7f, 55, "State1Tax", M10)
        << FieldItem(18.9f, 38.5f, "State2") << number2 << AmountItem(18.9f, 55, "State2Tax", M10)
        << AmountItem(4.7f, 38, "Box1", M12) << AmountItem(7.7f, 38, "Box2", M12)
        << FieldItem(9.7f, 42, "Box3") << AmountItem(9.7f, 52, "Box4", M12)
        << AmountItem(11.7f, 38, "Box5", M12) << AmountItem(11.7f, 52, "Box6", M12)
        << AmountItem(13.7f, 38, "Box7", M12) << MarkItem(13.85f, 62.25f, "Box8")
        << AmountItem(15.7f, 38, "Box9", M12)
        << FieldItem(15.7f, 51.25f, "PMailBlankBox", 0, NotPrePrintedFedCopyA());
  return items;
}

QVector<TPrintItem> GdiText() {
  using namespace fvform;
  // The test here is Copy A as such, not just the pre-printed one as in LaserForm(), so the
  // separate name and address rows serve Copy A in general on this path.
  const TCondition fedA = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 32.75f, "CorrectedG"),
      PayerItem(5.1f, 6.5f, 1),
      PayerItem(6.0f, 6.5f, 2),
      PayerItem(6.9f, 6.5f, 3),
      PayerItem(7.8f, 6.5f, 4),
      PhoneItem(8.8f, 6.5f),
      PayerTINItem(10.8f, 10),
      RecipientTINItem(10.8f, 27),
      FieldItem(12.8f, 6.5f, "Name1", 0, fedA),
      FieldItem(13.8f, 6.5f, "Name2", 0, fedA),
      StreetAndSecondLineItem(15.8f, 6.5f, 40, fedA),
      CityItem(17.8f, 6.5f, 40, fedA),
      FieldItem(19.8f, 7, "Account"),
      AmountItem(5.8f, 42, "Box1", M12),
      AmountItem(8.8f, 42, "Box2", M12),
      FieldItem(10.8f, 45.5f, "Box3"),
      AmountItem(10.8f, 56, "Box4", M12),
      AmountItem(12.8f, 42, "Box5", M12),
      AmountItem(12.8f, 56, "Box6", M12),
      AmountItem(14.8f, 42, "Box7", M12),
      MarkItem(14.95f, 65.5f, "Box8"),
      AmountItem(16.8f, 42, "Box9", M12),
      FieldItem(16.8f, 54.5f, "PMailBlankBox", 0, NotFedCopyA()),
      FieldItem(18.8f, 42.5f, "State1"),
      AmountItem(18.8f, 57, "State1Tax", M12),
      FieldItem(19.9f, 42.5f, "State2"),
      AmountItem(19.9f, 57, "State2Tax", M12),
  };
  // Each call returns two items, so the state numbers are appended here instead of standing in the
  // list above.
  items << SmallWhenLong(18.8f, 46.5f, "PayerState1Number", 11)
        << SmallWhenLong(19.9f, 46.5f, "PayerState2Number", 11);
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.8f + n, 6.5f, n, NotFedCopyA());
  return items;
}

// Fills the replacement texts for one return, keyed by token. Amounts share one mask, while the
// year, the state codes and the state numbers go in as text.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  using fvform::AmountToken;
  const QString& mask = fvform::M11;
  // Box 4 yields the token "~4" from column Box4. Boxes 3 and 8 are left out because they hold a
  // year and a flag, and are set separately below.
  for (const char* box : {"1", "2", "4", "5", "6", "7", "9"})
    m[QStringLiteral("~") + box] = AmountToken(c.Amount(QStringLiteral("Box") + box), mask);
  m["~3"] = c.Text("Box3");
  m["~8"] = fvform::BoxToken(c.Flag("Box8"));
  m["~10A1"] = c.Text("State1");
  m["~10B1"] = c.Text("PayerState1Number");
  m["~11.1"] = AmountToken(c.Amount("State1Tax"), mask);
  m["~10A2"] = c.Text("State2");
  m["~10B2"] = c.Text("PayerState2Number");
  m["~11.2"] = AmountToken(c.Amount("State2Tax"), mask);
  // A zero amount empties the title as well as the figure, so no heading stands over an empty box.
  const double blank = c.Amount("BlankBox");
  m["~BLANKTITLE"] = blank != 0 ? QStringLiteral("INTEREST INCOME") : QString();
  m["~BLANK"] = blank != 0 ? AmountToken(blank, mask) : QString();
}

// Gathers the three item lists, the page measures, the tokens and the two reports into one layout.
// A change to a form's height or count per page has to agree with the positions in the matching
// item list.
fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099G));
  l.OffsetRow = fi1099G;
  // A four-line payer block on every path (the second name line given up for the city line).
  l.DotPayerLines = 5;
  l.LaserPayerLines = 3;
  l.GdiPayerLines = 3;
  // Three forms of 22 lines make a page of 66 lines; the laser form below uses the same figures.
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeLine = 17;
  l.Dot1096TypeColumn = 70;
  l.Dot1096FinalColumn = 76;
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TaxColumn = 44;
  l.Laser1096TotalAmount = false;
  l.Laser1096TypeRow = 24.5f;
  l.Laser1096TypeColumn = 66.25f;
  l.Slots = 3;
  // The 11.0 keeps this a floating-point division, giving about 3.67; with whole numbers it would
  // be 3.
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.5, 3.25));
  // Replaces one entry of the set assigned just above, so it has to come after that assignment.
  // This sheet holds three pieces of its own.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.3, 7.5, 3.25), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  // Stores the function itself; it is run later with the context of the return being printed.
  l.Tokens = Tokens;
  // A return's own corrected mark prints its zero amounts.
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");
  l.Gdi1096TypeColumn = 69;
  // The report classes are named here as template arguments, which ties TrptG and TrptGRegister to
  // this form.
  l.ControlReport = fvform::ControlReportOf<TrptG>();
  l.RegisterListing = fvform::RegisterListingOf<TrptGRegister>();
  return l;
}

}  // namespace g_print_detail

// The layout is built on the first call and kept until the program ends, so callers share one
// object and may hold on to the reference.
const fvform::TFormPrintLayout& GPrintLayout() {
  static const fvform::TFormPrintLayout layout = g_print_detail::BuildPrintLayout();
  return layout;
}
