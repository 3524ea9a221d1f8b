// The print layout of Form 1099-DIV (see DIVIPrint.h).
#include "forms/1099div/DIVIPrint.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Text.h"
#include "forms/1099div/RDivi.h"
#include "forms/1099div/RDiviReg.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace divi_print_detail {

using fvform::AmountItem;
using fvform::FieldItem;
using fvform::MarkItem;
using fvform::PayerItem;
using fvform::TCondition;
using fvform::TextItem;
using fvform::TPrintContext;
using fvform::TPrintItem;

// Tests the length of the stored text against n and compares the answer with longer, so two
// conditions on the same field and n, one with false and one with true, never both hold and never
// both fail. With n = 10, a text of 10 characters meets the false one and a text of 11 the true
// one.
TCondition DiviLongerThan(const QString& field, int n, bool longer) {
  return
      [field, n, longer](const TPrintContext& c) { return (c.Text(field).size() > n) == longer; };
}

// Works on its own copy of the item and hands it back, so it can wrap an item builder inside a
// list without touching the other settings.
TPrintItem DiviPoints(TPrintItem i, int points) {
  i.Points = points;
  return i;
}

TPrintItem DiviCompressed(TPrintItem i, int above) {
  i.CompressAbove = above;
  return i;
}

// Positions are whole lines and columns, and amounts use the M11 picture. No item here carries a
// condition, unlike the laser and form-image lists.
QVector<TPrintItem> DiviDotForm() {
  using fvform::M11;
  // The text limits keep neighbours apart: 32 characters from column 7 end at column 38, before
  // the amounts at 41, and 8 characters of a state number from column 45 end at 52, before the
  // state tax at 55.
  return {
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      AmountItem(3, 41, "Ordinary", M11),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      PayerItem(6, 7, 4, 32),
      AmountItem(6, 41, "QualifiedDividends", M11),
      PayerItem(7, 7, 5, 32),
      fvform::PhoneItem(8, 7),
      AmountItem(8, 41, "Capital", M11),
      AmountItem(8, 55, "S1250", M11),
      fvform::PayerTINItem(12, 9),
      fvform::RecipientTINItem(12, 26, false),
      AmountItem(12, 41, "S1202", M11),
      AmountItem(12, 55, "Collectibles", M11),
      FieldItem(14, 7, "Name1", 32),
      AmountItem(14, 41, "Nondividend", M11),
      AmountItem(14, 55, "Federal", M11),
      FieldItem(15, 7, "Name2", 32),
      AmountItem(16, 55, "Investment", M11),
      fvform::StreetItem(17, 7, 32),
      FieldItem(18, 7, "Street2", 32),
      AmountItem(19, 41, "ForeignTax", M11),
      FieldItem(19, 57, "ForeignCountry"),
      fvform::CityItem(21, 7, 32),
      AmountItem(21, 41, "Cash", M11),
      AmountItem(21, 55, "NonCash", M11),
      MarkItem(24, 36, "FATCA"),
      AmountItem(24, 41, "Exempt", M11),
      AmountItem(24, 55, "Private", M11),
      FieldItem(26, 7, "Account"),
      MarkItem(26, 36, "SecondTINNotice"),
      FieldItem(26, 41, "State1"),
      FieldItem(26, 45, "PayerState1Number", 8),
      AmountItem(26, 55, "State1Tax", M11),
      FieldItem(27, 41, "State2"),
      FieldItem(27, 45, "PayerState2Number", 8),
      AmountItem(27, 55, "State2Tax", M11),
  };
}

QVector<TPrintItem> DiviLaserForm() {
  using fvform::M12;
  using fvform::NotPrePrintedFedCopyA;
  using fvform::PrePrinted;
  using fvform::PrePrintedFedCopyA;
  using fvform::WithOverlay;
  // The header block sits differently over an overlay and on pre-printed paper.
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG", "X", WithOverlay()),
      fvform::PhoneItem(10.8f, 3, WithOverlay()),
      AmountItem(10.5f, 38, "Capital", M12, WithOverlay()),
      AmountItem(10.5f, 52, "S1250", M12, WithOverlay()),
      MarkItem(1.9f, 29, "CorrectedG", "X", PrePrinted()),
      fvform::PhoneItem(9.75f, 3, PrePrinted()),
      AmountItem(9.8f, 38, "Capital", M12, PrePrinted()),
      AmountItem(9.8f, 52, "S1250", M12, PrePrinted()),
  };
  for (int n = 1; n <= 5; ++n) {
    TPrintItem over = PayerItem(3.8f + n, 3, n);
    over.When = WithOverlay();
    TPrintItem pre = PayerItem(3.5f + n, 3, n);
    pre.When = PrePrinted();
    items << over << pre;
  }
  items += QVector<TPrintItem>{
      fvform::PayerTINItem(13.75f, 7),
      fvform::RecipientTINItem(13.75f, 23),
  };
  // These six lines, 16.5 to 21.5, form the recipient's block everywhere except on pre-printed
  // Copy A. The conditions here and on the separate name and address items below must stay
  // opposite, or the block would print twice or not at all.
  for (int n = 1; n <= 6; ++n)
    items << fvform::RecipientLineItem(15.5f + n, 3, n, NotPrePrintedFedCopyA());
  // Pre-printed Copy A has a fixed place for each part of the address, so the street stays on 18.5
  // and the city on 22 even when a second name or street line is empty. The items without a
  // condition serve both kinds of paper.
  items += QVector<TPrintItem>{
      FieldItem(15.5f, 3, "Name1", 0, PrePrintedFedCopyA()),
      FieldItem(16.5f, 3, "Name2", 0, PrePrintedFedCopyA()),
      fvform::StreetItem(18.5f, 3, 40, PrePrintedFedCopyA()),
      FieldItem(19.5f, 3, "Street2", 0, PrePrintedFedCopyA()),
      fvform::CityItem(22, 3, 40, PrePrintedFedCopyA()),
      FieldItem(28.3f, 4, "Account"),
      MarkItem(25.8f, 32.5f, "FATCA"),
      MarkItem(27.8f, 32.5f, "SecondTINNotice"),
      AmountItem(4.5f, 38, "Ordinary", M12),
      AmountItem(7.5f, 38, "QualifiedDividends", M12),
      AmountItem(13.5f, 38, "S1202", M12),
      AmountItem(13.5f, 52, "Collectibles", M12),
      AmountItem(15.8f, 38, "Nondividend", M12),
      AmountItem(15.8f, 52, "Federal", M12),
      AmountItem(17.8f, 52, "Investment", M12),
      AmountItem(20.5f, 38, "ForeignTax", M12),
      FieldItem(20.5f, 53, "ForeignCountry"),
      AmountItem(22.8f, 38, "Cash", M12),
      AmountItem(22.8f, 52, "NonCash", M12),
      AmountItem(25.8f, 38, "Exempt", M12),
      AmountItem(25.8f, 52, "Private", M12),
      FieldItem(27.8f, 38, "State1"),
      DiviCompressed(FieldItem(27.8f, 42, "PayerState1Number"), 10),
      AmountItem(27.8f, 52, "State1Tax", M12),
      FieldItem(28.8f, 38, "State2"),
      DiviCompressed(FieldItem(28.8f, 42, "PayerState2Number"), 10),
      AmountItem(28.8f, 52, "State2Tax", M12),
  };
  return items;
}

// Form-image text mode (copy A and the other pre-printed copies): (line, column) of PrintAt.
QVector<TPrintItem> DiviGdiText() {
  using fvform::FedCopyA;
  using fvform::M12;
  using fvform::NotFedCopyA;
  // Returns two items at the same spot, of which one prints: a number of up to 10 characters in
  // the normal size, a longer one in 8 points. Both must keep the same limit of 10.
  auto stateNumber = [](float line, const char* field) {
    const QString f = QString::fromLatin1(field);
    return QVector<TPrintItem>{
        FieldItem(line, 45, f, 0, DiviLongerThan(f, 10, false)),
        DiviPoints(FieldItem(line, 45, f, 0, DiviLongerThan(f, 10, true)), 8)};
  };
  // This list has its own grid, so positions can't be copied from the laser list: Ordinary is at
  // 5.5, 42 here and at 4.5, 38 there.
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 32.5f, "CorrectedG"),
      fvform::PhoneItem(10.5f, 6.5f),
      fvform::PayerTINItem(14.85f, 10),
      fvform::RecipientTINItem(14.85f, 27),
      FieldItem(16.8f, 6.5f, "Name1", 0, FedCopyA()),
      FieldItem(17.8f, 6.5f, "Name2", 0, FedCopyA()),
      fvform::StreetItem(19.8f, 6.5f, 40, FedCopyA()),
      FieldItem(20.8f, 6.5f, "Street2", 0, FedCopyA()),
      fvform::CityItem(23.5f, 6.5f, 40, FedCopyA()),
      FieldItem(29.5f, 7.5f, "Account"),
      MarkItem(26.8f, 36, "FATCA"),
      MarkItem(28.95f, 36, "SecondTINNotice"),
      AmountItem(5.5f, 42, "Ordinary", M12),
      AmountItem(8.5f, 42, "QualifiedDividends", M12),
      AmountItem(10.85f, 42, "Capital", M12),
      AmountItem(10.85f, 56, "S1250", M12),
      AmountItem(14.5f, 42, "S1202", M12),
      AmountItem(14.5f, 56, "Collectibles", M12),
      AmountItem(16.8f, 42, "Nondividend", M12),
      AmountItem(16.8f, 56, "Federal", M12),
      AmountItem(18.8f, 56, "Investment", M12),
      AmountItem(21.5f, 42, "ForeignTax", M12),
      FieldItem(21.5f, 57, "ForeignCountry"),
      AmountItem(23.8f, 42, "Cash", M12),
      AmountItem(23.8f, 56, "NonCash", M12),
      AmountItem(26.8f, 42, "Exempt", M12),
      AmountItem(26.8f, 56, "Private", M12),
      FieldItem(29, 41, "State1"),
      AmountItem(29, 56, "State1Tax", M12),
      FieldItem(30, 41, "State2"),
      AmountItem(30, 56, "State2Tax", M12),
  };
  items += stateNumber(29, "PayerState1Number");
  items += stateNumber(30, "PayerState2Number");
  for (int n = 1; n <= 5; ++n) items << PayerItem(4.5f + n, 6.5f, n);
  // Counterpart of the Copy A name and address items above: the other copies get the block as six
  // consecutive lines, 18 to 23.
  for (int n = 1; n <= 6; ++n) items << fvform::RecipientLineItem(17 + n, 6.5f, n, NotFedCopyA());
  return items;
}

// Adds this form's entries to the caller's map, replacing a value already stored under the same
// token and leaving other entries alone.
void DiviTokens(const TPrintContext& c, QHash<QString, QString>& m) {
  using fvform::AmountToken;
  using fvform::BoxToken;
  using fvform::M11;
  auto amount = [&](const char* token, const char* field) {
    m[QLatin1String(token)] = AmountToken(c.Amount(QLatin1String(field)), M11);
  };
  m["~2TIN"] = BoxToken(c.Flag("SecondTINNotice"));
  m["~FFI"] = BoxToken(c.Flag("FATCA"));
  amount("~1A", "Ordinary");
  amount("~1B", "QualifiedDividends");
  amount("~2A", "Capital");
  amount("~2B", "S1250");
  amount("~2C", "S1202");
  amount("~2D", "Collectibles");
  amount("~3", "Nondividend");
  amount("~4", "Federal");
  amount("~5", "Investment");
  amount("~6", "ForeignTax");
  m["~7"] = c.Text("ForeignCountry");
  amount("~8", "Cash");
  amount("~9", "NonCash");
  amount("~10", "Exempt");
  amount("~11", "Private");
  m["~12.A"] = c.Text("State1");
  m["~12.B"] = c.Text("State2");
  // State numbers are cut to 13 characters here, so one of 15 loses its last two, whereas the
  // form-image list shrinks long numbers instead.
  m["~13.A"] = Vexmo::LeftChars(c.Text("PayerState1Number"), 13);
  m["~13.B"] = Vexmo::LeftChars(c.Text("PayerState2Number"), 13);
  amount("~14.A", "State1Tax");
  amount("~14.B", "State2Tax");
}

fvform::TFormPrintLayout BuildDiviPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099DIV));
  l.OffsetRow = fi1099DIV;
  l.DotPayerLines = 1;  // narrow lines, the second name line kept
  l.LaserPayerLines = 0;
  l.DotLinesPerForm = 33;
  l.DotFormsPerPage = 2;
  l.DotForm = DiviDotForm();
  l.Dot1096TypeColumn = 64;
  l.Dot1096TypeLine = 17;
  l.Dot1096EinColumn = 7;
  l.Dot1096OtherTinColumn = 20;
  l.Dot1096TaxColumn = 47;
  l.Dot1096FinalColumn = 76;
  // Writes to the dataset it is given, so that the second TIN notice mark appears on the sample.
  l.AlignmentSample = [](fvdb::Dataset& t) { t.fieldByName("SecondTINNotice").setAsBoolean(true); };
  l.LaserFormHeight = 33;
  l.LaserFormsPerPage = 2;
  l.LaserForm = DiviLaserForm();
  l.Laser1096TaxColumn = 43;
  l.Laser1096TypeColumn = 60.5f;
  l.Laser1096TypeRow = 24.25f;
  l.Slots = 2;
  l.TextFormHeight = 5.5;
  l.GdiText = DiviGdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.3, 7.3, 4.7),
                                                fvprint::Piece(0.5, 0.25, 7.5, 4.4272));
  // Must come after the assignment above, which would otherwise overwrite this entry. The pieces
  // run down the sheet without overlapping: the first ends at about 5.08, the second runs from
  // 5.28 to 9.98, and the third from 11 to 13.75.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.65625, 7.5, 4.4272), fvprint::Piece(0.59375, 5.28125, 7.3, 4.7),
       fvprint::Piece(0.5, 11, 7.3, 2.75)},
      true);
  l.Tokens = DiviTokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.Gdi1096TypeColumn = 63.25f;
  l.ControlReport = fvform::ControlReportOf<TrptDIVI>();
  l.RegisterListing = fvform::RegisterListingOf<TrptDiviRegister>();
  return l;
}

}  // namespace divi_print_detail

// The layout is built on the first call and then shared for the rest of the run, so callers may
// keep the reference.
const fvform::TFormPrintLayout& DIVIPrintLayout() {
  static const fvform::TFormPrintLayout layout = divi_print_detail::BuildDiviPrintLayout();
  return layout;
}
