// The print layout of Form 1099-MISC (see MiscPrint.h).
#include "forms/1099misc/MiscPrint.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Text.h"
#include "forms/1099misc/Rmisc.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

using namespace fvform;

namespace {

// State + "/" + payer state number when the state is given, cut to `cut` (0: not cut).
TTextOf StateText(const QString& state, const QString& number, int cut) {
  // The names and the cut are captured by value, because the returned function runs later, once
  // for each return printed.
  return [state, number, cut](const TPrintContext& c) {
    // A blank state suppresses the whole text, so a payer number without a state never prints
    // behind a lone slash. With a cut of 13, "NY" and "12345678901" make "NY/12345678901", which
    // is shortened to "NY/1234567890".
    if (c.Trimmed(state).isEmpty()) return QString();
    const QString text = c.Text(state) + "/" + c.Text(number);
    return cut > 0 ? Vexmo::LeftChars(text, cut) : text;
  };
}

// Used in pairs with true and false on the same column, so exactly one of the two items applies to
// a return. The form-image text uses this to start a 15-character number half a column further
// left.
TCondition NumberIs15(const QString& number, bool is15) {
  return [number, is15](const TPrintContext& c) { return (c.Text(number).size() == 15) == is15; };
}

// Takes the item by value and returns the changed copy, so it can wrap an item inside a list.
TPrintItem Points(TPrintItem i, int points) {
  i.Points = points;
  return i;
}

// Positions are whole lines and columns, listed from top to bottom and left to right. The last
// line used is 27, which leaves the rest of the 33-line form blank. The state text is cut to 13 so
// that, starting at column 55, it ends at 67, clear of the income at 69.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      AmountItem(3, 41, "Rents", M11),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      PayerItem(6, 7, 4, 32),
      AmountItem(6, 41, "Royalties", M11),
      PayerItem(7, 7, 5, 32),
      PhoneItem(8, 7),
      AmountItem(8, 41, "Other", M11),
      AmountItem(8, 55, "Federal", M11),
      PayerTINItem(12, 9),
      RecipientTINItem(12, 26, false),
      AmountItem(12, 41, "Fishing", M11),
      AmountItem(12, 55, "Medical", M11),
      FieldItem(14, 7, "Name1", 32),
      FieldItem(15, 7, "Name2", 32),
      AmountItem(16, 41, "Nonemployee", M11),
      AmountItem(16, 55, "Substitute", M11),
      StreetItem(17, 7, 32),
      FieldItem(18, 7, "Street2", 32),
      MarkItem(19, 52, "DirectSalesIndicator"),
      AmountItem(19, 55, "CropInsurance", M11),
      CityItem(21, 7, 32),
      MarkItem(23, 36, "SecondTINNotice"),
      FieldItem(24, 7, "Account"),
      MarkItem(24, 30, "FATCA", "XX"),
      AmountItem(24, 41, "ExcessGoldenParachute", M11),
      AmountItem(24, 55, "AttorneyFees", M11),
      AmountItem(26, 41, "State1IncomeTax", M11),
      TextItem(26, 55, StateText("State1", "PayerState1Number", 13)),
      AmountItem(26, 69, "State1Income", M10),
      AmountItem(27, 7, "Box15a", M13),
      AmountItem(27, 24, "Box15b", M13),
      AmountItem(27, 41, "State2IncomeTax", M11),
      TextItem(27, 55, StateText("State2", "PayerState2Number", 13)),
      AmountItem(27, 69, "State2Income", M10),
  };
}

// The laser form allows fractions of a line. Where a field appears twice, the two entries carry
// different conditions: "Other" prints at 10.5 with the overlay and at 9.8 on the pre-printed
// form. A new position for such a field has to be considered for both entries.
QVector<TPrintItem> LaserForm() {
  auto recipient = [](int n) { return RecipientLineItem(15 + n, 3, n, NotPrePrintedFedCopyA()); };
  return {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PayerItem(4.5f, 3, 1),
      AmountItem(4.5f, 38, "Rents", M12),
      PayerItem(5.5f, 3, 2),
      PayerItem(6.5f, 3, 3),
      PayerItem(7.5f, 3, 4),
      AmountItem(7.5f, 38, "Royalties", M12),
      PayerItem(8.5f, 3, 5),
      PhoneItem(10.5f, 3, WithOverlay()),
      PhoneItem(9.8f, 3, PrePrinted()),
      AmountItem(10.5f, 38, "Other", M12, WithOverlay()),
      AmountItem(9.8f, 38, "Other", M12, PrePrinted()),
      AmountItem(10.5f, 52, "Federal", M12, WithOverlay()),
      AmountItem(9.8f, 52, "Federal", M12, PrePrinted()),
      PayerTINItem(13.65f, 7),
      RecipientTINItem(13.65f, 23),
      AmountItem(13.65f, 38, "Fishing", M12),
      AmountItem(13.65f, 52, "Medical", M12),
      recipient(1),
      recipient(2),
      recipient(3),
      recipient(4),
      recipient(5),
      recipient(6),
      FieldItem(15.6f, 3, "Name1", 0, PrePrintedFedCopyA()),
      FieldItem(16.6f, 3, "Name2", 0, PrePrintedFedCopyA()),
      StreetItem(18.6f, 3, 40, PrePrintedFedCopyA()),
      FieldItem(19.6f, 3, "Street2", 0, PrePrintedFedCopyA()),
      CityItem(22, 3, 40, PrePrintedFedCopyA()),
      AmountItem(17.65f, 38, "Nonemployee", M12),
      AmountItem(17.65f, 52, "Substitute", M12),
      MarkItem(20.8f, 48.8f, "DirectSalesIndicator"),
      AmountItem(20.5f, 52, "CropInsurance", M12),
      MarkItem(25, 33, "SecondTINNotice"),
      FieldItem(25.5f, 4, "Account"),
      MarkItem(25.7f, 27, "FATCA"),
      AmountItem(25.5f, 38, "ExcessGoldenParachute", M12),
      AmountItem(25.5f, 52, "AttorneyFees", M12),
      AmountItem(27.8f, 38, "State1IncomeTax", M12),
      TextItem(27.8f, 51, StateText("State1", "PayerState1Number", 16)),
      AmountItem(27.8f, 66, "State1Income", M11),
      AmountItem(28.5f, 4, "Box15a", M13),
      AmountItem(28.5f, 21, "Box15b", M13),
      AmountItem(28.95f, 38, "State2IncomeTax", M12),
      TextItem(28.95f, 51, StateText("State2", "PayerState2Number", 16)),
      AmountItem(28.95f, 66, "State2Income", M11),
  };
}

// Form-image text mode (Copy A on the pre-printed form): (line, column) of PrintAt.
QVector<TPrintItem> GdiText() {
  // Carries the laser form's fields at positions of its own, so a box moved in LaserForm has to be
  // moved here separately. The state texts are not cut; they print in 9 points instead, each as a
  // pair chosen by NumberIs15.
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 32.6f, "CorrectedG"),
      PhoneItem(10.8f, 6.5f),
      PayerTINItem(14.8f, 10),
      RecipientTINItem(14.8f, 27),
      FieldItem(16.5f, 6.5f, "Name1", 0, FedCopyA()),
      FieldItem(17.5f, 6.5f, "Name2", 0, FedCopyA()),
      StreetItem(19.8f, 6.5f, 40, FedCopyA()),
      FieldItem(20.8f, 6.5f, "Street2", 0, FedCopyA()),
      CityItem(23, 6.5f, 40, FedCopyA()),
      MarkItem(26.1f, 35.8f, "SecondTINNotice"),
      FieldItem(26.7f, 7, "Account"),
      MarkItem(26.7f, 29.5f, "FATCA"),
      AmountItem(5.5f, 42, "Rents", M12),
      AmountItem(8.5f, 42, "Royalties", M12),
      AmountItem(10.8f, 42, "Other", M12),
      AmountItem(10.8f, 56, "Federal", M12),
      AmountItem(14.8f, 42, "Fishing", M12),
      AmountItem(14.8f, 56, "Medical", M12),
      AmountItem(18.8f, 42, "Nonemployee", M12),
      AmountItem(18.8f, 56, "Substitute", M12),
      MarkItem(21.9f, 52, "DirectSalesIndicator"),
      AmountItem(21.8f, 56, "CropInsurance", M12),
      AmountItem(26.8f, 42, "ExcessGoldenParachute", M12),
      AmountItem(26.8f, 56, "AttorneyFees", M12),
      AmountItem(28.9f, 42, "State1IncomeTax", M12),
      Points(TextItem(28.9f, 55, StateText("State1", "PayerState1Number", 0),
                      NumberIs15("PayerState1Number", false)),
             9),
      Points(TextItem(28.9f, 54.5f, StateText("State1", "PayerState1Number", 0),
                      NumberIs15("PayerState1Number", true)),
             9),
      AmountItem(28.9f, 69, "State1Income", M11),
      AmountItem(29.5f, 8, "Box15a", M13),
      AmountItem(29.5f, 25, "Box15b", M13),
      AmountItem(30, 42, "State2IncomeTax", M12),
      Points(TextItem(30, 55, StateText("State2", "PayerState2Number", 0),
                      NumberIs15("PayerState2Number", false)),
             9),
      Points(TextItem(30, 54.5f, StateText("State2", "PayerState2Number", 0),
                      NumberIs15("PayerState2Number", true)),
             9),
      AmountItem(30, 69, "State2Income", M11),
  };
  for (int n = 1; n <= 5; ++n) items << PayerItem(4.5f + n, 6.5f, n);
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(16.5f + n, 6.5f, n, NotFedCopyA());
  return items;
}

// Puts the value for each token of this form into the map, for one return. The token numbers are
// the box numbers, not the e-file codes: CropInsurance is ~10 although its code is A. A token
// already present in the map is overwritten.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  auto amount = [&](const char* token, const char* field, const QString& mask) {
    m[token] = AmountToken(c.Amount(field), mask);
  };
  m["~2TIN"] = BoxToken(c.Flag("SecondTINNotice"));
  m["~FFI"] = BoxToken(c.Flag("FATCA"));
  amount("~1", "Rents", M11);
  amount("~2", "Royalties", M11);
  amount("~3", "Other", M11);
  amount("~4", "Federal", M11);
  amount("~5", "Fishing", M11);
  amount("~6", "Medical", M11);
  amount("~7", "Nonemployee", M11);
  amount("~8", "Substitute", M11);
  // Box 9 is a check box, so its token is built from a flag and not from an amount and mask.
  m["~9"] = BoxToken(c.Flag("DirectSalesIndicator"));
  amount("~10", "CropInsurance", M11);
  amount("~13", "ExcessGoldenParachute", M11);
  amount("~14", "AttorneyFees", M11);
  // The two box 15 amounts use the M12 mask; the other amounts here use M11.
  amount("~15A", "Box15a", M12);
  amount("~15B", "Box15b", M12);
  amount("~16A", "State1IncomeTax", M11);
  // StateText returns a function, which is called at once with this return. The cut of 15 leaves
  // 12 characters of the payer's number after a two-letter state and the slash.
  m["~17A"] = StateText("State1", "PayerState1Number", 15)(c);
  amount("~18A", "State1Income", M11);
  amount("~16B", "State2IncomeTax", M11);
  m["~17B"] = StateText("State2", "PayerState2Number", 15)(c);
  amount("~18B", "State2Income", M11);
}

// Gathers the dot-matrix, laser and form-image layouts with the tokens and reports of the form.
// The item lists are built once, here; values are read from the return only when an item is
// printed.
TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi1099MISC));
  l.OffsetRow = 0;
  l.DotPayerLines = 1;
  l.LaserPayerLines = 0;
  // Two forms of 33 lines fill a page of 66. The laser settings below use the same height and
  // count, so a change to one form's height shifts the second form on the page.
  l.DotLinesPerForm = 33;
  l.DotFormsPerPage = 2;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 17;
  // Fills in what a sample return may lack: 32 X's show the full width that DotForm gives Street2,
  // and the two flags make their marks print. It only sets values on the dataset it is given and
  // does not save them.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName("Street2").setAsString(Vexmo::RepeatChar('X', 32));
    t.fieldByName("DirectSalesIndicator").setAsBoolean(true);
    t.fieldByName("SecondTINNotice").setAsBoolean(true);
  };
  l.LaserFormHeight = 33;
  l.LaserFormsPerPage = 2;
  l.LaserForm = LaserForm();
  l.Laser1096TaxColumn = 43;
  l.Laser1096TypeColumn = 14.25f;
  // Two slots of height 5.5 share the sheet, 11 in all.
  l.Slots = 2;
  l.TextFormHeight = 5.5;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.3, 7.3, 4.7),
                                                fvprint::Piece(0.5, 0.25, 7.3, 4.5));
  // Replaces one entry of the common set, so it must come after the assignment above, which would
  // otherwise overwrite it. This sheet is made up of three pieces.
  l.Compositions[3] =
      fvprint::WholeSheet({fvprint::Piece(0.625, 0.55, 7.3, 4.5),
                           fvprint::Piece(0.6, 5.25, 7.3, 4.7), fvprint::Piece(0.5, 11, 7.3, 2.75)},
                          true);
  l.Tokens = Tokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.TagOnCopy2Column = QStringLiteral("SuppressInstructionsA");
  l.Gdi1096TypeColumn = 17;
  // The templates tie the layout to this form's own report classes: TrptMISC for the control
  // report and TrptMiscRegister for the register listing.
  l.ControlReport = ControlReportOf<TrptMISC>();
  l.RegisterListing = RegisterListingOf<TrptMiscRegister>();
  return l;
}

}  // namespace

// One layout, built on the first call and shared by every caller afterwards. It is const, so
// settings for a single print run cannot be kept in it.
const TFormPrintLayout& MiscPrintLayout() {
  static const TFormPrintLayout layout = BuildPrintLayout();
  return layout;
}

// The layout is filed under the class name from the form catalog, the same identity
// BuildPrintLayout uses, so the two cannot drift apart.
void RegisterMiscPrint() {
  RegisterFormPrintLayout(FormIdentity(fi1099MISC).ClassName, MiscPrintLayout());
}
