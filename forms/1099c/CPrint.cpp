// The print layout of Form 1099-C (see CPrint.h).
#include "forms/1099c/CPrint.h"

#include <QDate>

#include "core/FormCatalog.h"
#include "forms/1099c/RC.h"
#include "forms/1099c/RCReg.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace cprint_detail {

using namespace fvform;

// The date of the identifiable event as "mm/dd/yyyy"; empty when the return has none.
TTextOf EventDate() {
  // The date is read from the context when an item is printed, not when the layout is built, so
  // one item list can serve every return. The month must stay "MM", as "mm" means minutes in Qt
  // date formats.
  return
      [](const TPrintContext& c) { return c.DateText(QStringLiteral("Canceled"), "MM/dd/yyyy"); };
}

// Rows count from 0 and must stay below the 22 lines of a form, or an item would land on the next
// one. Left-hand texts start at column 7 and are held to 32 characters, so they end at column 38,
// short of the boxes that start at 41. Unlike the two lists below, this one also marks "Void" and
// puts no condition on the debtor's lines.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(2, 7, 1, 32),
      TextItem(2, 42, EventDate()),
      PayerItem(3, 7, 2, 32),
      PayerItem(4, 7, 3, 32),
      AmountItem(4, 41, "Amount", M11),
      PayerItem(5, 7, 4, 32),
      PhoneItem(6, 7),
      AmountItem(6, 41, "Interest", M11),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      FieldItem(9, 41, "Description1"),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(10, 41, "Description2"),
      FieldItem(11, 7, "Name2", 32),
      FieldItem(11, 41, "Description3"),
      StreetItem(13, 7, 32),
      MarkItem(13, 66, "Liable"),
      CityItem(15, 7, 32),
      FieldItem(17, 7, "Account"),
      FieldItem(17, 46, "ECode"),
      AmountItem(17, 55, "FairMarket", M11),
  };
}

QVector<TPrintItem> LaserForm() {
  // Picks between two ways of printing the debtor in the same space: separate name, street and
  // city items under this condition, or the six lines added at the end under its opposite.
  const TCondition single = PrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PayerItem(4.1f, 3, 1),
      PayerItem(5.0f, 3, 2),
      PayerItem(5.9f, 3, 3),
      PayerItem(6.8f, 3, 4),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.7f, 7),
      RecipientTINItem(9.7f, 23),
      FieldItem(11.8f, 3, "Name1", 0, single),
      FieldItem(12.8f, 3, "Name2", 0, single),
      StreetItem(14.8f, 3, 40, single),
      CityItem(16.8f, 3, 40, single),
      FieldItem(18.8f, 4, "Account"),
      TextItem(3.8f, 39, EventDate()),
      AmountItem(5.8f, 38, "Amount", M12),
      AmountItem(7.8f, 38, "Interest", M12),
      FieldItem(10.3f, 40, "Description1"),
      FieldItem(11.3f, 40, "Description2"),
      FieldItem(12.3f, 40, "Description3"),
      MarkItem(14.5f, 62.5f, "Liable"),
      FieldItem(18.9f, 43, "ECode"),
      AmountItem(18.9f, 52, "FairMarket", M12),
  };
  // Rows run from 11.8 (n = 1), where "Name1" stands, to 16.8 (n = 6), the city's row. Without the
  // opposite conditions the two sets would print over each other.
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(10.8f + n, 3, n, NotPrePrintedFedCopyA());
  return items;
}

// Holds the same boxes as LaserForm at its own positions. The shift between the two lists is not
// uniform (the payer's lines move by 1.1 rows, the debtor's name by 1.0), so a moved box has to be
// placed by hand in each.
QVector<TPrintItem> GdiText() {
  const TCondition fed = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 33, "CorrectedG"),
      PayerItem(5.2f, 6.5f, 1),
      PayerItem(6.1f, 6.5f, 2),
      PayerItem(7.0f, 6.5f, 3),
      PayerItem(7.9f, 6.5f, 4),
      PhoneItem(8.8f, 6.5f),
      PayerTINItem(10.8f, 10),
      RecipientTINItem(10.8f, 27),
      FieldItem(12.8f, 6.5f, "Name1", 0, fed),
      FieldItem(13.8f, 6.5f, "Name2", 0, fed),
      StreetItem(15.8f, 6.5f, 40, fed),
      CityItem(17.8f, 6.5f, 40, fed),
      FieldItem(19.9f, 7, "Account"),
      TextItem(4.9f, 43, EventDate()),
      AmountItem(6.9f, 42, "Amount", M12),
      AmountItem(8.9f, 42, "Interest", M12),
      FieldItem(11.3f, 43, "Description1"),
      FieldItem(12.3f, 43, "Description2"),
      FieldItem(13.3f, 43, "Description3"),
      MarkItem(15.5f, 66, "Liable"),
      FieldItem(19.9f, 46.5f, "ECode"),
      AmountItem(19.9f, 56, "FairMarket", M12),
  };
  // Again the alternative to the conditional items above: rows 12.8 to 17.8, from the first name
  // to the city.
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.8f + n, 6.5f, n, NotFedCopyA());
  return items;
}

// Fills the values by token for one return. The keys have to match the marks in the templates
// letter for letter, and each description line has its own key.
void CTokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~1"] = c.DateText(QStringLiteral("Canceled"), "MM/dd/yyyy");
  m["~2"] = AmountToken(c.Amount("Amount"), M11);
  m["~3"] = AmountToken(c.Amount("Interest"), M11);
  m["~4.1"] = c.Text("Description1");
  m["~4.2"] = c.Text("Description2");
  m["~4.3"] = c.Text("Description3");
  m["~5"] = BoxToken(c.Flag("Liable"));
  m["~6"] = c.Text("ECode");
  m["~7"] = AmountToken(c.Amount("FairMarket"), M11);
}

TFormPrintLayout BuildCPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi1099C));
  l.OffsetRow = fi1099C;
  // The creditor's lines compacted, name 2 dropped when all five are used: at most four.
  l.DotPayerLines = 5;  // narrow, without the second name line
  l.LaserPayerLines = 3;
  l.DotLinesPerForm = 22;
  // Three forms of 22 lines make 66, a full 11-inch page at six lines to the inch.
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  // The 1096: no tax withheld; the form's box in the upper row of types.
  l.Dot1096TypeLine = 17;
  l.Dot1096TypeColumn = 54;
  l.Dot1096TaxWithheld = false;
  l.Dot1096FinalColumn = 76;
  // Gives the sample a date and a liability mark, since EventDate prints nothing without a date
  // and that place could not be checked.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("Canceled")).setAsDate(QDate::currentDate());
    t.fieldByName(QStringLiteral("Liable")).setAsBoolean(true);
  };
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TaxWithheld = false;
  l.Laser1096TypeRow = 24.25f;
  l.Laser1096TypeColumn = 50.75f;
  l.Slots = 3;
  // The 11.0 keeps the division in floating point, about 3.67 inches a form; 11 / 3 would give 3.
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  // One or two templates a slot (the form, then its instructions below the cut line); three
  // (the pressure-seal mailer: instructions, form, mailer face) fill the sheet.
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.25, 7.5, 3.3));
  // Must follow the assignment above, which replaces the whole set. Each piece starts within its
  // own third of the sheet: 0.3, 3.8 and 7.375 against thirds that begin at 0, 3.67 and 7.33.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.3, 7.5, 3.3), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = CTokens;
  l.Gdi1096TypeColumn = 53.75f;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.ControlReport = ControlReportOf<TrptC>();
  l.RegisterListing = RegisterListingOf<TrptCRegister>();
  return l;
}

}  // namespace cprint_detail

const fvform::TFormPrintLayout& CPrintLayout() {
  // Built on the first call and then shared, so the returned reference stays valid until the
  // program ends. Nothing in it may depend on a particular return.
  static const fvform::TFormPrintLayout layout = cprint_detail::BuildCPrintLayout();
  return layout;
}
