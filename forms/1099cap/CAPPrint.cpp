// The print layout of Form 1099-CAP (see CAPPrint.h).
#include "forms/1099cap/CAPPrint.h"

#include <QDate>

#include "core/FormCatalog.h"
#include "forms/1099cap/RCap.h"
#include "forms/1099cap/RCapReg.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace capprint_detail {

using namespace fvform;

// The share count of the form images: eight digits, leading zeros blank.
const QString kSharesMask = QStringLiteral("00000000");

// Returns a function instead of text: the layout is built once, and the date is read from
// whichever return the print context holds when the item is printed. The dot-matrix, laser and
// pre-printed pictures all use it, so they show the date alike, with a four-digit year.
TTextOf SaleDate() {
  return [](const TPrintContext& c) {
    return c.DateText(QStringLiteral("TransactionDate"), "MM/dd/yyyy");
  };
}

QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(2, 7, 1, 32),
      TextItem(2, 42, SaleDate()),
      PayerItem(3, 7, 2, 32),
      PayerItem(4, 7, 3, 32),
      AmountItem(4, 41, "Receipts", M11),
      PayerItem(5, 7, 4, 32),
      PhoneItem(6, 7),
      AmountItem(6, 41, "Shares", N9),
      FieldItem(6, 55, "Classes"),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      StreetItem(13, 7, 32),
      CityItem(15, 7, 32),
      FieldItem(17, 7, "Account"),
  };
}

// The shareholder's name and address are placed in two ways under opposite conditions: as separate
// fields on the pre-printed Copy A, and as a six-line block on the other copies. An item added to
// one branch needs its counterpart in the other, or it is missing from some copies.
QVector<TPrintItem> LaserForm() {
  const TCondition single = PrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(1.85f, 30, "CorrectedG"),
      PayerItem(4.1f, 3, 1),
      PayerItem(5.0f, 3, 2),
      PayerItem(5.9f, 3, 3),
      PayerItem(6.8f, 3, 4),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.8f, 5),
      RecipientTINItem(9.8f, 22),
      FieldItem(11.75f, 3, "Name1", 0, single),
      FieldItem(12.75f, 3, "Name2", 0, single),
      StreetItem(14.75f, 3, 40, single),
      CityItem(16.75f, 3, 40, single),
      FieldItem(18.75f, 4, "Account"),
      TextItem(3.8f, 39, SaleDate()),
      AmountItem(5.8f, 38, "Receipts", M12),
      AmountItem(7.8f, 38, "Shares", N10),
      FieldItem(7.8f, 53, "Classes"),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(10.8f + n, 3, n, NotPrePrintedFedCopyA());
  return items;
}

// Uses the same split as LaserForm, but on Copy A against the other copies, and with positions of
// its own; moving an item in one picture does not move it in the other.
QVector<TPrintItem> GdiText() {
  const TCondition fed = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 33, "CorrectedG"),
      PayerItem(5.2f, 6.5f, 1),
      PayerItem(6.1f, 6.5f, 2),
      PayerItem(7.0f, 6.5f, 3),
      PayerItem(7.9f, 6.5f, 4),
      PhoneItem(8.8f, 6.5f),
      PayerTINItem(10.9f, 10),
      RecipientTINItem(10.9f, 26),
      FieldItem(12.9f, 6.5f, "Name1", 0, fed),
      FieldItem(13.9f, 6.5f, "Name2", 0, fed),
      StreetItem(15.9f, 6.5f, 40, fed),
      CityItem(17.9f, 6.5f, 40, fed),
      FieldItem(19.9f, 7, "Account"),
      TextItem(4.9f, 42.5f, SaleDate()),
      AmountItem(6.9f, 41, "Receipts", M12),
      AmountItem(8.9f, 42, "Shares", N9),
      FieldItem(8.9f, 56, "Classes"),
  };
  // The first line of the block is empty unless the address fills all six; it is not printed.
  for (int n = 2; n <= 6; ++n) items << RecipientLineItem(11.5f + n, 6.5f, n, NotFedCopyA());
  return items;
}

// Fills the template's tokens for one return. The share count goes through the same formatter as
// the money, so it is widened to a double, which holds an eight-digit count exactly; the mask
// without a decimal point keeps it a whole number.
void CAPTokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~1"] = c.DateText(QStringLiteral("TransactionDate"), "MM/dd/yyyy");
  m["~2"] = AmountToken(c.Amount("Receipts"), M11);
  m["~3"] = AmountToken(static_cast<double>(c.Integer("Shares")), kSharesMask);
  m["~4"] = c.Text("Classes");
}

// Gathers the three pictures, the tokens and the two reports into one layout.
TFormPrintLayout BuildCAPPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi1099CAP));
  l.OffsetRow = fi1099CAP;
  // The corporation's lines compacted, name 2 dropped when all five are used: at most four.
  l.DotPayerLines = 5;  // narrow, without the second name line
  l.LaserPayerLines = 3;
  // 22 lines times three forms make 66 lines, an 11-inch page at six lines to the inch. The two
  // values have to change together.
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  // The 1096: no tax withheld; the form's box in the upper row of types.
  l.Dot1096TypeLine = 17;
  l.Dot1096TypeColumn = 59;
  l.Dot1096TaxWithheld = false;
  l.Dot1096FinalColumn = 76;
  // The sample return gets today's date, so the date of sale has something to print while the
  // paper is being aligned.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("TransactionDate")).setAsDate(QDate::currentDate());
  };
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TaxWithheld = false;
  l.Laser1096TypeRow = 24.25f;
  l.Laser1096TypeColumn = 55.75f;
  l.Slots = 3;
  // The 11-inch page is shared by the three slots, about 3.67 inches each. The decimal point in
  // 11.0 matters: 11 / 3 in integers would give 3.
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.3, 3.2));
  // Replaces one entry of the set assigned just above, so it has to come after that assignment.
  // The pieces start at 0.3, 3.8 and 7.375 and are 3.2 high, so they end at 3.5, 7.0 and 10.575
  // without overlapping.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.3, 7.3, 3.2), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = CAPTokens;
  l.Gdi1096TypeColumn = 58;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.ControlReport = ControlReportOf<TrptCAP>();
  l.RegisterListing = RegisterListingOf<TrptCAPRegister>();
  return l;
}

}  // namespace capprint_detail

// Built on the first call and kept until the program ends, so callers may hold the reference.
const fvform::TFormPrintLayout& CAPPrintLayout() {
  static const fvform::TFormPrintLayout layout = capprint_detail::BuildCAPPrintLayout();
  return layout;
}
