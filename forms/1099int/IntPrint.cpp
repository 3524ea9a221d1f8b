// The print layout of Form 1099-INT (see IntPrint.h).
#include "forms/1099int/IntPrint.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Text.h"
#include "forms/1099int/RInt.h"
#include "forms/1099int/RIntReg.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace int_print_detail {

using fvform::AmountItem;
using fvform::FieldItem;
using fvform::MarkItem;
using fvform::PayerItem;
using fvform::TCondition;
using fvform::TextItem;
using fvform::TPrintContext;
using fvform::TPrintItem;
using fvform::TTextOf;

// Hands back a function instead of a text because the layout is built once and kept: the number is
// read from the client's RTN each time an item prints, so one item list serves every client.
TTextOf ClientRtn() {
  return [](const TPrintContext& c) { return c.ClientText(QStringLiteral("RTN")); };
}

// The foreign country right-justified in 12 characters (a longer one keeps its last 12).
TTextOf CountryRight12() {
  // "CANADA" comes out as six blanks and the name; a name of 15 characters loses its first three.
  // An empty country still gives 12 blanks, not an empty text.
  return [](const TPrintContext& c) {
    const QString t = c.Text(QStringLiteral("ForeignCountry"));
    return t.size() > 12 ? t.right(12) : t.rightJustified(12, QLatin1Char(' '));
  };
}

// Made to be used in pairs: with the same field and n, the true and the false form are exact
// opposites, so one of the two items prints and never both. A text of exactly n characters counts
// as not longer. The length is that of the text as it stands, blanks included.
TCondition LongerThan(const QString& field, int n, bool longer) {
  return
      [field, n, longer](const TPrintContext& c) { return (c.Text(field).size() > n) == longer; };
}

// The item is taken by value, so the caller's own item stays unchanged and the call can wrap an
// item inside a list.
TPrintItem WithPoints(TPrintItem i, int points) {
  i.Points = points;
  return i;
}

TPrintItem Compressed(TPrintItem i, int above) {
  i.CompressAbove = above;
  return i;
}

// The items run down the form by line and, within a line, from left to right; keep a new item in
// that order. Boxes use the M11 picture, but the state taxes at column 69 use the narrower M10,
// and the payer's state number is held to 10 characters from column 58 so that it ends before the
// tax.
QVector<TPrintItem> DotForm() {
  using fvform::M10;
  using fvform::M11;
  // The text comes from a function, which does not show the column it reads, so Fields names that
  // column by hand. The RTN item has no such entry because its value belongs to the client and not
  // to the return.
  TPrintItem country = TextItem(16, 55, CountryRight12());
  country.Fields = {QStringLiteral("ForeignCountry")};
  return {
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      TextItem(3, 43, ClientRtn()),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      PayerItem(6, 7, 4, 32),
      AmountItem(6, 41, "InterestIncome", M11),
      PayerItem(7, 7, 5, 32),
      fvform::PhoneItem(8, 7),
      AmountItem(9, 41, "Early", M11),
      fvform::PayerTINItem(12, 9),
      fvform::RecipientTINItem(12, 26, false),
      AmountItem(12, 41, "InterestOnBonds", M11),
      FieldItem(14, 7, "Name1", 32),
      AmountItem(14, 41, "Federal", M11),
      AmountItem(14, 55, "Investment", M11),
      FieldItem(15, 7, "Name2", 32),
      AmountItem(16, 41, "ForeignTax", M11),
      country,
      fvform::StreetItem(17, 7, 32),
      FieldItem(18, 7, "Street2", 32),
      AmountItem(19, 41, "TaxExempt", M11),
      AmountItem(19, 55, "PrivateActivity", M11),
      fvform::CityItem(21, 7, 32),
      AmountItem(22, 41, "MarketDiscount", M11),
      AmountItem(22, 55, "BondPremium", M11),
      MarkItem(24, 36, "FATCA", "XX"),
      AmountItem(24, 55, "BondPremiumOnExemptBond", M11),
      MarkItem(26, 36, "SecondTINNotice", "XX"),
      FieldItem(26, 55, "State1"),
      FieldItem(26, 58, "PayerState1Number", 10),
      AmountItem(26, 69, "State1Tax", M10),
      FieldItem(27, 7, "Account"),
      FieldItem(27, 41, "CUSIP"),
      FieldItem(27, 55, "State2"),
      FieldItem(27, 58, "PayerState2Number", 10),
      AmountItem(27, 69, "State2Tax", M10),
  };
}

// The recipient's block exists in two versions chosen by opposite conditions. Pre-printed Federal
// copy A gets each field at its own place; other copies get six running recipient lines, with the
// TINs half a line higher (13.4 against 13.9). A change to the recipient's data has to be made in
// both versions.
QVector<TPrintItem> LaserForm() {
  using fvform::M11;
  using fvform::M12;
  using fvform::NotPrePrintedFedCopyA;
  using fvform::PrePrintedFedCopyA;
  QVector<TPrintItem> items = {
      MarkItem(1.85f, 29.25f, "CorrectedG"),
  };
  // Puts the payer's lines at 4.3 to 8.3, which leaves 9.6 free for the phone.
  for (int n = 1; n <= 5; ++n) items << PayerItem(3.3f + n, 3, n);
  items += QVector<TPrintItem>{
      fvform::PhoneItem(9.6f, 3),
      TextItem(4.3f, 39, ClientRtn()),
      fvform::PayerTINItem(13.9f, 7, PrePrintedFedCopyA()),
      fvform::PayerTINItem(13.4f, 7, NotPrePrintedFedCopyA()),
      fvform::RecipientTINItem(13.9f, 23, true, PrePrintedFedCopyA()),
      fvform::RecipientTINItem(13.4f, 23, true, NotPrePrintedFedCopyA()),
  };
  for (int n = 1; n <= 6; ++n)
    items << fvform::RecipientLineItem(14.8f + n, 3, n, NotPrePrintedFedCopyA());
  items += QVector<TPrintItem>{
      FieldItem(15.8f, 3, "Name1", 0, PrePrintedFedCopyA()),
      FieldItem(16.8f, 3, "Name2", 0, PrePrintedFedCopyA()),
      fvform::StreetItem(18.8f, 3, 40, PrePrintedFedCopyA()),
      FieldItem(19.8f, 3, "Street2", 0, PrePrintedFedCopyA()),
      fvform::CityItem(22.5f, 3, 40, PrePrintedFedCopyA()),
      FieldItem(28.5f, 4, "Account"),
      MarkItem(25.9f, 32.6f, "FATCA"),
      MarkItem(27.9f, 32.6f, "SecondTINNotice"),
      AmountItem(7.8f, 38, "InterestIncome", M12),
      AmountItem(10.8f, 38, "Early", M12),
      AmountItem(13.8f, 38, "InterestOnBonds", M12),
      AmountItem(15.9f, 38, "Federal", M12),
      AmountItem(15.9f, 52, "Investment", M12),
      AmountItem(17.9f, 38, "ForeignTax", M12),
      FieldItem(17.9f, 53, "ForeignCountry"),
      AmountItem(20.8f, 38, "TaxExempt", M12),
      AmountItem(20.8f, 52, "PrivateActivity", M12),
      AmountItem(23.8f, 38, "MarketDiscount", M12),
      AmountItem(23.8f, 52, "BondPremium", M12),
      AmountItem(25.9f, 52, "BondPremiumOnExemptBond", M12),
      FieldItem(28.6f, 38, "CUSIP"),
      FieldItem(27.9f, 51.5f, "State1"),
      Compressed(FieldItem(27.9f, 54.5f, "PayerState1Number"), 11),
      AmountItem(27.9f, 66, "State1Tax", M11),
      FieldItem(28.9f, 51.5f, "State2"),
      Compressed(FieldItem(28.9f, 54.5f, "PayerState2Number"), 11),
      AmountItem(28.9f, 66, "State2Tax", M11),
  };
  return items;
}

// Form-image text mode (copy A and the other pre-printed copies): (line, column) of PrintAt.
QVector<TPrintItem> GdiText() {
  using fvform::FedCopyA;
  using fvform::M11;
  using fvform::M12;
  using fvform::NotFedCopyA;
  // These places are close to those of LaserForm, about one line lower and three to four columns
  // further right (box 1 moves from 7.8, 38 to 8.8, 42), but the shift is not uniform. Nothing
  // ties the two lists together, so a box moved in one must be moved by hand in the other. Here a
  // payer's state number of up to 11 characters prints as usual and a longer one in 8 points.
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 32.5f, "CorrectedG"),
      fvform::PhoneItem(10.8f, 6.5f),
      fvform::PayerTINItem(14.85f, 10, FedCopyA()),
      fvform::PayerTINItem(14.35f, 10, NotFedCopyA()),
      fvform::RecipientTINItem(14.85f, 27, true, FedCopyA()),
      fvform::RecipientTINItem(14.35f, 27, true, NotFedCopyA()),
      FieldItem(16.8f, 6.5f, "Name1", 0, FedCopyA()),
      FieldItem(17.8f, 6.5f, "Name2", 0, FedCopyA()),
      fvform::StreetItem(19.8f, 6.5f, 40, FedCopyA()),
      FieldItem(20.8f, 6.5f, "Street2", 0, FedCopyA()),
      fvform::CityItem(23.5f, 6.5f, 40, FedCopyA()),
      FieldItem(29.5f, 7.5f, "Account"),
      MarkItem(26.85f, 36, "FATCA"),
      MarkItem(28.85f, 36, "SecondTINNotice"),
      TextItem(5.3f, 43, ClientRtn()),
      AmountItem(8.8f, 42, "InterestIncome", M12),
      AmountItem(11.8f, 42, "Early", M12),
      AmountItem(14.8f, 42, "InterestOnBonds", M12),
      AmountItem(16.8f, 42, "Federal", M12),
      AmountItem(16.8f, 56, "Investment", M12),
      AmountItem(18.8f, 42, "ForeignTax", M12),
      FieldItem(18.8f, 55.5f, "ForeignCountry"),
      AmountItem(21.8f, 42, "TaxExempt", M12),
      AmountItem(21.8f, 56, "PrivateActivity", M12),
      AmountItem(24.8f, 42, "MarketDiscount", M12),
      AmountItem(24.8f, 56, "BondPremium", M12),
      AmountItem(26.8f, 56, "BondPremiumOnExemptBond", M12),
      FieldItem(29.4f, 41, "CUSIP"),
      FieldItem(28.8f, 55, "State1"),
      FieldItem(28.8f, 58, "PayerState1Number", 0,
                LongerThan(QStringLiteral("PayerState1Number"), 11, false)),
      WithPoints(FieldItem(28.8f, 58, "PayerState1Number", 0,
                           LongerThan(QStringLiteral("PayerState1Number"), 11, true)),
                 8),
      AmountItem(28.8f, 69, "State1Tax", M11),
      FieldItem(29.8f, 55, "State2"),
      FieldItem(29.8f, 58, "PayerState2Number", 0,
                LongerThan(QStringLiteral("PayerState2Number"), 11, false)),
      WithPoints(FieldItem(29.8f, 58, "PayerState2Number", 0,
                           LongerThan(QStringLiteral("PayerState2Number"), 11, true)),
                 8),
      AmountItem(29.8f, 69, "State2Tax", M11),
  };
  for (int n = 1; n <= 5; ++n) items << PayerItem(4.3f + n, 6.5f, n);
  for (int n = 1; n <= 6; ++n)
    items << fvform::RecipientLineItem(15.8f + n, 6.5f, n, NotFedCopyA());
  return items;
}

// Fills the map with the values of one return for the template path. Amounts go through one
// picture, flags through BoxToken and the rest as plain text; the country is given whole here,
// without the 12-character cut of the dot-matrix form. Some tokens begin with another one, as
// "~10" does with "~1", and a QHash keeps no order between them.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  using fvform::AmountToken;
  using fvform::BoxToken;
  using fvform::M11;
  // Captures c and m by reference, so it is good only during this call.
  auto amount = [&](const char* token, const char* field) {
    m[QLatin1String(token)] = AmountToken(c.Amount(QLatin1String(field)), M11);
  };
  m["~2TIN"] = BoxToken(c.Flag("SecondTINNotice"));
  m["~FFI"] = BoxToken(c.Flag("FATCA"));
  m["~RTN"] = c.ClientText("RTN");
  amount("~1", "InterestIncome");
  amount("~2", "Early");
  amount("~3", "InterestOnBonds");
  amount("~4", "Federal");
  amount("~5", "Investment");
  amount("~6", "ForeignTax");
  m["~7"] = c.Text("ForeignCountry");
  amount("~8", "TaxExempt");
  amount("~9", "PrivateActivity");
  amount("~10", "MarketDiscount");
  amount("~11", "BondPremium");
  amount("~13", "BondPremiumOnExemptBond");
  m["~14"] = c.Text("CUSIP");
  m["~15A"] = c.Text("State1");
  m["~16A"] = c.Text("PayerState1Number");
  amount("~17A", "State1Tax");
  m["~15B"] = c.Text("State2");
  m["~16B"] = c.Text("PayerState2Number");
  amount("~17B", "State2Tax");
}

fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099INT));
  l.OffsetRow = fi1099INT;
  l.DotPayerLines = 1;  // narrow lines, the second name line kept
  l.LaserPayerLines = 0;
  l.DotLinesPerForm = 33;
  l.DotFormsPerPage = 2;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 75;
  l.Dot1096TypeLine = 17;
  l.Dot1096EinColumn = 8;
  l.Dot1096OtherTinColumn = 22;
  l.Dot1096TaxColumn = 46;
  l.Dot1096FinalColumn = 75;
  // Sets the notice flag on the sample return, so its mark can be checked for position along with
  // the rest.
  l.AlignmentSample = [](fvdb::Dataset& t) { t.fieldByName("SecondTINNotice").setAsBoolean(true); };
  l.LaserFormHeight = 33;
  l.LaserFormsPerPage = 2;
  l.LaserForm = LaserForm();
  l.Laser1096TaxColumn = 45;
  l.Laser1096TypeColumn = 72.25f;
  l.Laser1096TypeRow = 24.25f;
  l.Slots = 2;
  // Half of an 11-inch page, the same share as 33 lines at six to the inch.
  l.TextFormHeight = 5.5;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.3, 7.3, 4.7),
                                                fvprint::Piece(0.5, 0.25, 7.5, 4.7));
  // Replaces one entry of the set assigned just above, so it has to stay after that assignment,
  // which would otherwise overwrite it.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.525, 7.5, 4.7), fvprint::Piece(0.625, 5.28125, 7.3, 4.7),
       fvprint::Piece(0.5, 11, 7.3, 2.75)},
      true);
  // Stored as a function and not called here, since its values differ for each return.
  l.Tokens = Tokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.Gdi1096TypeColumn = 75.5f;
  l.ControlReport = fvform::ControlReportOf<TrptINT>();
  l.RegisterListing = fvform::RegisterListingOf<TrptIntRegister>();
  return l;
}

}  // namespace int_print_detail

const fvform::TFormPrintLayout& IntPrintLayout() {
  // Built on the first call and then shared for the life of the program, so the reference stays
  // valid. Whatever depends on a client, a return or a copy must therefore sit in a function or
  // condition within the layout, not be worked out while it is built.
  static const fvform::TFormPrintLayout layout = int_print_detail::BuildPrintLayout();
  return layout;
}
