// The print layout of Form 1099-PATR (see PatrPrint.h).
#include "forms/1099patr/PatrPrint.h"

#include "core/FormCatalog.h"
#include "forms/1099patr/RPatr.h"
#include "forms/1099patr/RPatrReg.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace patr_print_detail {

using fvform::AmountItem;
using fvform::CityItem;
using fvform::FieldItem;
using fvform::M11;
using fvform::M12;
using fvform::MarkItem;
using fvform::PayerItem;
using fvform::PayerTINItem;
using fvform::PhoneItem;
using fvform::RecipientLineItem;
using fvform::RecipientTINItem;
using fvform::StreetItem;
using fvform::TextItem;
using fvform::TPrintContext;
using fvform::TPrintItem;

// Describes where the values of a 1099-PATR return go on each print path and gathers this into one
// layout for the shared print code. Three item lists serve the dot-matrix, pre-printed laser and
// drawn forms; each item carries its line, its column and usually the table column it prints. A
// token filler serves the templates, and BuildPrintLayout joins these with page measures,
// compositions and the two reports. PatrPrintLayout builds the result once and hands out the same
// object afterwards. A change to a box must be repeated in all three lists and in the tokens.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      AmountItem(2, 41, "Patronage", M11),
      PayerItem(3, 7, 1, 32),
      PayerItem(4, 7, 2, 32),
      AmountItem(4, 41, "NonPatronage", M11),
      PayerItem(5, 7, 3, 32),
      PhoneItem(6, 7),
      AmountItem(6, 41, "PerUnitRetain", M11),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      AmountItem(8, 41, "Federal", M11),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      AmountItem(11, 41, "Redemption", M11),
      AmountItem(11, 55, "DomesticDeduction", M11),
      StreetItem(13, 7, 32),
      AmountItem(13, 55, "InvestmentCredit", M11),
      CityItem(15, 7, 32),
      AmountItem(15, 41, "WorkOpportunityCredit", M11),
      AmountItem(15, 55, "PatronAMTAdjustment", M11),
      FieldItem(17, 7, "Account"),
      MarkItem(17, 36, "SecondTINNotice"),
      AmountItem(17, 41, "Box10", M11),
      FieldItem(17, 53, "Box10Type"),
  };
}

// Line numbers count from the top of one form and may be fractional, to meet the pre-printed
// boxes. Unlike the dot-matrix list, this one has no Void mark.
QVector<TPrintItem> LaserForm() {
  const auto single = fvform::PrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PayerItem(4.5f, 3, 1),
      PayerItem(5.5f, 3, 2),
      PayerItem(6.5f, 3, 3),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.7f, 7),
      RecipientTINItem(9.7f, 23),
      FieldItem(11.8f, 3, "Name1", 0, single),
      FieldItem(12.8f, 3, "Name2", 0, single),
      StreetItem(14.8f, 3, 40, single),
      CityItem(16.8f, 3, 40, single),
      FieldItem(18.8f, 4, "Account"),
      MarkItem(18.8f, 32.5f, "SecondTINNotice"),
      AmountItem(3.8f, 38, "Patronage", M12),
      AmountItem(5.8f, 38, "NonPatronage", M12),
      AmountItem(7.8f, 38, "PerUnitRetain", M12),
      AmountItem(9.8f, 38, "Federal", M12),
      AmountItem(12.8f, 38, "Redemption", M12),
      AmountItem(12.8f, 52, "DomesticDeduction", M12),
      AmountItem(14.8f, 52, "InvestmentCredit", M12),
      AmountItem(16.8f, 38, "WorkOpportunityCredit", M12),
      AmountItem(16.8f, 52, "PatronAMTAdjustment", M12),
      AmountItem(18.8f, 38, "Box10", M12),
      FieldItem(18.8f, 51, "Box10Type"),
  };
  // The six recipient lines land on 11.8, 12.8 and so on to 16.8, one line apart.
  for (int n = 1; n <= 6; ++n)
    items << RecipientLineItem(10.8f + n, 3, n, fvform::NotPrePrintedFedCopyA());
  return items;
}

// Gives line n, counted from 1, of the shortened payer block. The lambda runs when a return is
// printed, so it captures n by value; a number past the end yields an empty string.
TPrintItem FourLinePayer(float line, int n) {
  return TextItem(line, 6.5f,
                  [n](const TPrintContext& c) { return PatrFourPayerLines(c.Payer).value(n - 1); });
}

// Same boxes as the laser list, shifted to suit the drawn form. The payer block has four lines
// here, set 0.8 of a line apart (5.2, 6.0, 6.8, 7.6) so that it ends above the phone at 8.8.
QVector<TPrintItem> GdiText() {
  const auto fed = fvform::FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 33, "CorrectedG"),
      FourLinePayer(5.2f, 1),
      FourLinePayer(6.0f, 2),
      FourLinePayer(6.8f, 3),
      FourLinePayer(7.6f, 4),
      PhoneItem(8.8f, 6.5f),
      PayerTINItem(10.75f, 10),
      RecipientTINItem(10.75f, 26),
      FieldItem(12.75f, 6.5f, "Name1", 0, fed),
      FieldItem(13.75f, 6.5f, "Name2", 0, fed),
      StreetItem(15.75f, 6.5f, 40, fed),
      CityItem(17.75f, 6.5f, 40, fed),
      FieldItem(19.75f, 7, "Account"),
      MarkItem(19.8f, 36, "SecondTINNotice"),
      AmountItem(4.8f, 42, "Patronage", M12),
      AmountItem(6.8f, 42, "NonPatronage", M12),
      AmountItem(8.8f, 42, "PerUnitRetain", M12),
      AmountItem(10.8f, 42, "Federal", M12),
      AmountItem(13.8f, 42, "Redemption", M12),
      AmountItem(13.8f, 56, "DomesticDeduction", M12),
      AmountItem(15.8f, 56, "InvestmentCredit", M12),
      AmountItem(17.8f, 42, "WorkOpportunityCredit", M12),
      AmountItem(17.8f, 56, "PatronAMTAdjustment", M12),
      AmountItem(19.8f, 42, "Box10", M12),
      FieldItem(19.8f, 54, "Box10Type"),
  };
  for (int n = 1; n <= 6; ++n)
    items << RecipientLineItem(11.8f + n, 6.5f, n, fvform::NotFedCopyA());
  return items;
}

// Adds this form's own tokens to the map.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~2TIN"] = fvform::BoxToken(c.Flag("SecondTINNotice"));
  const char* const amounts[] = {
      "Patronage",          "NonPatronage",      "PerUnitRetain",    "Federal",
      "Redemption",         "DomesticDeduction", "InvestmentCredit", "WorkOpportunityCredit",
      "PatronAMTAdjustment"};
  // The token number is the array position plus one: Patronage becomes ~1 and PatronAMTAdjustment
  // ~9. The array order is therefore the box order, and the bound 9 must match its length.
  for (int i = 0; i < 9; ++i)
    m[QStringLiteral("~%1").arg(i + 1)] =
        fvform::AmountToken(c.Amount(QString::fromLatin1(amounts[i])), M11);
  // Box 10 has an amount and a type text, so it takes two tokens and stays out of the loop.
  m["~10A"] = fvform::AmountToken(c.Amount("Box10"), M11);
  m["~10B"] = c.Text("Box10Type");
}

fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099PATR));
  l.OffsetRow = fi1099PATR;
  l.DotPayerLines = 2;    // three narrow lines
  l.LaserPayerLines = 4;  // three lines, the city line of at most 40
  // Three forms of 22 lines make a page of 66; a wrong count would make each following form drift.
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 27;
  l.Dot1096EmailColumn = 7;
  // Fills the sample return's mark and type text, so that an alignment print shows these positions
  // too; the 15 X's show how far the type text runs.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("SecondTINNotice")).setAsBoolean(true);
    t.fieldByName(QStringLiteral("Box10Type")).setAsString(QString(15, QLatin1Char('X')));
  };
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 24.25f;
  l.Slots = 3;
  // The 11.0 matters: with whole numbers the division would give 3 instead of about 3.67 inches.
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.5, 3.2));
  // Replaces one entry of the set assigned just above, so it must follow that assignment. The
  // three pieces start at 0.35, 3.8 and 7.375 down the sheet.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.35, 7.5, 3.2), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 27;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.ControlReport = fvform::ControlReportOf<TrptPATR>();
  l.RegisterListing = fvform::RegisterListingOf<TrptPATRRegister>();
  return l;
}

}  // namespace patr_print_detail

// Reduces the payer block to exactly four lines. Short input is padded to five first, so the later
// steps can rely on that many. Only when all five hold text is the second dropped: A, B, C, D, E
// gives A, C, D, E, which keeps the last line. Otherwise the first four are returned as they
// stand, so A, B, C, D and a blank gives A, B, C, D.
QStringList PatrFourPayerLines(const QStringList& five) {
  QStringList lines = five;
  while (lines.size() < 5) lines << QString();
  bool full = true;
  for (const QString& l : lines) full = full && !l.trimmed().isEmpty();
  if (full) lines.removeAt(1);
  return lines.mid(0, 4);
}

// The layout is built on the first call and lives until the program ends, so callers may keep the
// reference.
const fvform::TFormPrintLayout& PatrPrintLayout() {
  static const fvform::TFormPrintLayout layout = patr_print_detail::BuildPrintLayout();
  return layout;
}
