// The print layout of Form 1099-OID (see OIDPrint.h).
#include "forms/1099oid/OIDPrint.h"

#include "core/FormCatalog.h"
#include "forms/1099oid/ROID.h"
#include "forms/1099oid/ROIDReg.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace oid_print_detail {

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
using fvform::TPrintContext;
using fvform::TPrintItem;

// Lines below are counted from 0 (the form's first line is 0); columns as the printer counts
// them.
QVector<TPrintItem> OidDotForm() {
  // The last line used is 27, which fits the 33 lines of a form set in BuildPrintLayout. The
  // widths keep neighbours apart: a name of 32 characters from column 7 ends in column 38, before
  // the amounts at 41, and a payer state number of 11 from column 44 ends in 54, before the tax at
  // 56.
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      AmountItem(3, 41, "Original", M11),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      PayerItem(6, 7, 4, 32),
      PayerItem(7, 7, 5, 32),
      AmountItem(7, 41, "Other", M11),
      PhoneItem(8, 7),
      AmountItem(10, 41, "Early", M11),
      AmountItem(10, 55, "Federal", M11),
      PayerTINItem(12, 9),
      RecipientTINItem(12, 26, false),
      AmountItem(13, 41, "MarketDiscount", M11),
      AmountItem(13, 55, "AcquisitionPremium", M11),
      FieldItem(14, 7, "Name1", 32),
      FieldItem(15, 7, "Name2", 32),
      FieldItem(15, 41, "Description1"),
      FieldItem(16, 41, "Description2"),
      StreetItem(17, 7, 32),
      FieldItem(17, 41, "Description3"),
      FieldItem(18, 7, "Street2", 32),
      CityItem(21, 7, 32),
      AmountItem(21, 41, "OriginalUS", M11),
      MarkItem(24, 37, "FATCA"),
      AmountItem(24, 41, "Investment", M11),
      MarkItem(26, 37, "SecondTINNotice"),
      FieldItem(26, 41, "State1"),
      FieldItem(26, 44, "PayerState1Number", 11),
      AmountItem(26, 56, "State1Tax", M11),
      FieldItem(27, 7, "Account"),
      FieldItem(27, 41, "State2"),
      FieldItem(27, 44, "PayerState2Number", 11),
      AmountItem(27, 56, "State2Tax", M11),
  };
}

// The recipient block or the single fields follow the Fed Copy A choice alone, also over an
// overlay. The void box is not printed on this path.
QVector<TPrintItem> OidLaserForm() {
  // These two conditions are exact opposites, so each return prints either the single recipient
  // fields or the recipient block. Both occupy the same area of the form and would overprint each
  // other if one condition were dropped.
  auto fed = [](const TPrintContext& c) { return c.FedCopyA; };
  auto notFed = [](const TPrintContext& c) { return !c.FedCopyA; };
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PhoneItem(9.7f, 3),
      PayerTINItem(13.8f, 7),
      RecipientTINItem(13.8f, 23),
      FieldItem(15.8f, 3, "Name1", 0, fed),
      FieldItem(16.8f, 3, "Name2", 0, fed),
      StreetItem(18.8f, 3, 40, fed),
      FieldItem(19.8f, 3, "Street2", 0, fed),
      CityItem(22, 3, 40, fed),
      MarkItem(25.8f, 33, "FATCA"),
      FieldItem(28, 4, "Account"),
      MarkItem(27.8f, 33, "SecondTINNotice"),
      AmountItem(4.75f, 38, "Original", M12),
      AmountItem(8.75f, 38, "Other", M12),
      AmountItem(11.8f, 38, "Early", M12),
      AmountItem(11.8f, 52, "Federal", M12),
      AmountItem(14.8f, 38, "MarketDiscount", M12),
      AmountItem(14.8f, 52, "AcquisitionPremium", M12),
      FieldItem(16.8f, 40, "Description1"),
      FieldItem(17.8f, 40, "Description2"),
      FieldItem(18.8f, 40, "Description3"),
      AmountItem(22.8f, 38, "OriginalUS", M12),
      AmountItem(25.8f, 38, "Investment", M12),
      FieldItem(27.8f, 37.5f, "State1"),
      FieldItem(27.8f, 41, "PayerState1Number"),
      AmountItem(27.8f, 54, "State1Tax", M11),
      FieldItem(28.8f, 37.5f, "State2"),
      FieldItem(28.8f, 41, "PayerState2Number"),
      AmountItem(28.8f, 54, "State2Tax", M11),
  };
  // A payer state number longer than 13 characters goes in the compressed font.
  for (TPrintItem& i : items)
    if (i.Fields.contains(QStringLiteral("PayerState1Number")) ||
        i.Fields.contains(QStringLiteral("PayerState2Number")))
      i.CompressAbove = 13;
  // The counter starts at 1, so the payer's lines stand at 4.5 to 8.5, above the phone number at
  // 9.7. They are added after the loop that sets CompressAbove, which looks only for the payer
  // state numbers.
  for (int n = 1; n <= 5; ++n) items << PayerItem(3.5f + n, 3, n);
  // The six lines run from 15.8 to 20.8 and begin exactly where Name1 stands on Fed Copy A.
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(14.8f + n, 3, n, notFed);
  return items;
}

// The text placed on the pre-printed Copy A (and the recipient block on other copies).
QVector<TPrintItem> OidGdiText() {
  // The same choice as on the laser path, here through the shared conditions FedCopyA and
  // NotFedCopyA.
  auto fed = fvform::FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(3.15f, 32.85f, "CorrectedG"),
      PhoneItem(10.8f, 6.5f),
      PayerTINItem(15.1f, 10),
      RecipientTINItem(15.1f, 27),
      FieldItem(16.975f, 6.5f, "Name1", 0, fed),
      FieldItem(17.975f, 6.5f, "Name2", 0, fed),
      StreetItem(19.975f, 6.5f, 40, fed),
      FieldItem(20.975f, 6.5f, "Street2", 0, fed),
      CityItem(23.8f, 6.5f, 40, fed),
      FieldItem(29.6f, 7, "Account"),
      MarkItem(27.1f, 36.5f, "FATCA"),
      MarkItem(29.3f, 36.5f, "SecondTINNotice"),
      AmountItem(6.1f, 42, "Original", M12),
      AmountItem(10.1f, 42, "Other", M12),
      AmountItem(13.1f, 42, "Early", M12),
      AmountItem(13.1f, 56, "Federal", M12),
      AmountItem(16.1f, 42, "MarketDiscount", M12),
      AmountItem(16.1f, 56, "AcquisitionPremium", M12),
      FieldItem(18.5f, 43, "Description1"),
      FieldItem(19.5f, 43, "Description2"),
      FieldItem(20.5f, 43, "Description3"),
      AmountItem(24.1f, 42, "OriginalUS", M12),
      AmountItem(27.1f, 42, "Investment", M12),
      FieldItem(29.1f, 41, "State1"),
      AmountItem(29.1f, 56, "State1Tax", M12),
      FieldItem(30.1f, 41, "State2"),
      AmountItem(30.1f, 56, "State2Tax", M12),
  };
  // A payer state number longer than 13 characters is printed in size 8, a shorter one in the
  // text's size.
  const struct {
    // The lines repeat those of State1 and State2 above, 29.1 and 30.1, and have to move together
    // with them.
    float line;
    const char* field;
  } numbers[] = {{29.1f, "PayerState1Number"}, {30.1f, "PayerState2Number"}};
  // Each number is added twice at the same spot with opposite conditions, and exactly one of the
  // two prints. A number of 13 characters still satisfies the first; one of 14 goes to the small
  // item.
  for (const auto& n : numbers) {
    // The conditions capture this string by value. They are stored in the layout and run long
    // after the loop has ended, so a reference to the loop's variable would dangle.
    const QString field = QString::fromLatin1(n.field);
    items << FieldItem(n.line, 44.45f, field, 0,
                       [field](const TPrintContext& c) { return c.Text(field).size() <= 13; });
    TPrintItem small = FieldItem(n.line, 44.45f, field, 0, [field](const TPrintContext& c) {
      return c.Text(field).size() > 13;
    });
    // The size is set on the item before it is appended, because the list keeps a copy and a later
    // change to this variable would not reach it.
    small.Points = 8;
    items << small;
  }
  // The lines are 0.9 apart instead of a full line, which brings the fifth to 9.5 and leaves room
  // above the phone number at 10.8.
  const float payerLines[] = {5.9f, 6.8f, 7.7f, 8.6f, 9.5f};
  // Payer lines count from 1 and the array from 0, hence the n - 1.
  for (int n = 1; n <= 5; ++n) items << PayerItem(payerLines[n - 1], 6.5f, n);
  // The block covers 16.9 to 21.9, the area of the single fields above, and so takes the opposite
  // condition.
  for (int n = 1; n <= 6; ++n)
    items << RecipientLineItem(15.9f + n, 6.5f, n, fvform::NotFedCopyA());
  return items;
}

// Fills the template tokens for one return. Some names begin with another one: "~1" also starts
// "~10.A", "~11.A" and "~12.A", and "~2" starts "~2TIN". A QHash keeps no order, so a plain text
// substitution has to take the longer names first.
void OidTokens(const TPrintContext& c, QHash<QString, QString>& m) {
  using fvform::AmountToken;
  using fvform::BoxToken;
  m["~2TIN"] = BoxToken(c.Flag("SecondTINNotice"));
  m["~FFI"] = BoxToken(c.Flag("FATCA"));
  // The amounts use M11 here, as on the dot-matrix form, while the laser and image paths use M12
  // for these boxes.
  m["~1"] = AmountToken(c.Amount("Original"), M11);
  m["~2"] = AmountToken(c.Amount("Other"), M11);
  m["~3"] = AmountToken(c.Amount("Early"), M11);
  m["~4"] = AmountToken(c.Amount("Federal"), M11);
  m["~5"] = AmountToken(c.Amount("MarketDiscount"), M11);
  m["~6"] = AmountToken(c.Amount("AcquisitionPremium"), M11);
  // The three description lines share the number of box 7 and are told apart by the digit after
  // the point.
  m["~7.1"] = c.Text("Description1");
  m["~7.2"] = c.Text("Description2");
  m["~7.3"] = c.Text("Description3");
  m["~8"] = AmountToken(c.Amount("OriginalUS"), M11);
  m["~9"] = AmountToken(c.Amount("Investment"), M11);
  // The suffix A stands for the first state and B for the second; the state, the payer's number
  // and the tax of one state carry the same letter.
  m["~10.A"] = c.Text("State1");
  m["~11.A"] = c.Text("PayerState1Number");
  m["~12.A"] = AmountToken(c.Amount("State1Tax"), M11);
  m["~10.B"] = c.Text("State2");
  m["~11.B"] = c.Text("PayerState2Number");
  m["~12.B"] = AmountToken(c.Amount("State2Tax"), M11);
}

// Gathers the item lists and page measures of all print paths into one object. OidPrintLayout
// calls it once, so nothing that depends on a single return may be decided here; such choices
// belong in the items' conditions or in OidTokens.
fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099OID));
  l.OffsetRow = fi1099OID;
  l.DotPayerLines = 1;    // five narrow lines, the city line at most 32 characters
  l.LaserPayerLines = 0;  // five lines, the city line at most 40
  // Two forms of 33 lines make a page of 66. Changing one of the two figures alone would shift the
  // following forms against the paper.
  l.DotLinesPerForm = 33;
  l.DotFormsPerPage = 2;
  l.DotForm = OidDotForm();
  l.Dot1096TypeColumn = 23;
  l.Dot1096FinalColumn = 76;
  // Sets the flag in the sample return so that the second notice mark prints too and its position
  // can be checked.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("SecondTINNotice")).setAsBoolean(true);
  };
  l.LaserFormHeight = 33;
  l.LaserFormsPerPage = 2;
  l.LaserForm = OidLaserForm();
  l.Laser1096TaxColumn = 43;
  l.Laser1096TypeColumn = 19.25f;
  l.Slots = 2;
  // Two slots of 5.5 add up to 11, the height of a letter sheet in inches.
  l.TextFormHeight = 5.5;
  l.GdiText = OidGdiText();
  // This assignment replaces the whole list, so it has to come before the change to entry 3 below.
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 4.7),
                                                fvprint::Piece(0.5, 0.35, 7.5, 4.5));
  // Overwrites the fourth composition with a sheet of three pieces. The index is not tested, so
  // the call above must have supplied at least four entries.
  l.Compositions[3] =
      fvprint::WholeSheet({fvprint::Piece(0.625, 0.6, 7.5, 4.5),
                           fvprint::Piece(0.6, 5.25, 7.3, 4.7), fvprint::Piece(0.5, 11, 7.3, 3.2)},
                          true);
  // Stores the function itself; it runs later with the context of the return being printed.
  l.Tokens = OidTokens;
  l.Gdi1096TypeColumn = 22;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  // The layout gets the two reports through templates that take only the class, so a change of
  // report class is made here.
  l.ControlReport = fvform::ControlReportOf<TrptOID>();
  l.RegisterListing = fvform::RegisterListingOf<TrptOIDRegister>();
  return l;
}

}  // namespace oid_print_detail

// Built on the first call and kept until the program ends, along with the conditions stored in its
// items. The returned reference therefore stays valid for every caller.
const fvform::TFormPrintLayout& OidPrintLayout() {
  static const fvform::TFormPrintLayout layout = oid_print_detail::BuildPrintLayout();
  return layout;
}
