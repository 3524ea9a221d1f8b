// The print layout of Form 1099-LTC (see LTCPrint.h).
#include "forms/1099ltc/LTCPrint.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Text.h"
#include "forms/1099ltc/RLtcReg.h"
#include "forms/1099ltc/Rltc.h"
#include "forms/1099ltc/fmLTC.h"
#include "printing/GDIDlg.h"
#include "printing/LTCOption.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

using namespace fvform;

namespace {

// The insured's city line of the dot-matrix and laser bodies: InsStreet3 when the return is
// foreign, else the trimmed city, ", ", the state, " " and the ZIP code.
QString InsuredCityShort(const TPrintContext& c) {
  // The foreign line is returned as stored. In a domestic one only the city is trimmed:
  // "Springfield  ", "IL" and "62704" give "Springfield, IL 62704".
  if (c.Flag("Foreign")) return c.Text("InsStreet3");
  return c.Trimmed("InsCity") + ", " + c.Text("InsState") + " " + c.Text("InsZip");
}

// Places line n of the insured's address block, which the layout supplies through
// ExtraAddressLines. The number is captured by value because the item is evaluated long after the
// loop that made it has ended.
TPrintItem Insured(float line, float column, int n, TCondition when) {
  return TextItem(
      line, column, [n](const TPrintContext& c) { return c.ExtraLine(n); }, std::move(when));
}

// Rows and columns are whole character positions counted from the top of one form. The rows used
// run from 0 to 17 and must stay below DotLinesPerForm, or a value would fall into the next form
// on the page.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      PayerItem(4, 7, 2, 32),
      AmountItem(4, 41, "Box1", M11),
      PayerItem(5, 7, 3, 32),
      PhoneItem(6, 7),
      AmountItem(7, 41, "Box2", M11),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      MarkItem(9, 41, "PerDiem"),
      MarkItem(9, 46, "Reimbursed"),
      TextItem(9, 56, [](const TPrintContext& c) { return c.SsnTIN("InsTIN", false); }),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      FieldItem(11, 41, "InsName1"),
      StreetItem(13, 7, 32),
      FieldItem(13, 41, "InsStreet"),
      CityItem(15, 7, 32),
      TextItem(15, 41, InsuredCityShort),
      MarkItem(16, 52, "Chronic"),
      FieldItem(17, 7, "Account"),
      MarkItem(17, 30, "Qualified"),
      MarkItem(17, 52, "Terminal"),
      TextItem(17, 60, [](const TPrintContext& c) { return c.DateText("Certified", "MMddyyyy"); }),
  };
}

// One list serves pre-printed Copy A, the other pre-printed copies and the overlay; the condition
// on each item picks the case. Values that sit one row higher on the overlay are listed twice,
// such as Box1 at 5.8 and 4.8. The two conditions of such a pair must exclude each other,
// otherwise the value prints twice.
QVector<TPrintItem> LaserForm() {
  auto preFed = PrePrintedFedCopyA();
  // The insured's block needs this narrower test because its overlay rows differ from its
  // pre-printed ones; the overlay gets its own items in the loop below.
  auto preNotFed = [](const TPrintContext& c) { return !c.Overlay && !c.FedCopyA; };
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PayerItem(4.1f, 3, 1),
      PayerItem(5.0f, 3, 2),
      PayerItem(5.9f, 3, 3),
      PayerItem(6.8f, 3, 4),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.7f, 7),
      RecipientTINItem(9.7f, 23),
      FieldItem(18.8f, 4, "Account"),
      MarkItem(18.7f, 26.25f, "Qualified"),
      MarkItem(18.0f, 48.4f, "Chronic"),
      MarkItem(18.9f, 48.4f, "Terminal"),
      TextItem(18.8f, 56.6f,
               [](const TPrintContext& c) { return c.DateText("Certified", "MMddyyyy"); }),
      FieldItem(11.7f, 3, "Name1", 0, preFed),
      FieldItem(12.7f, 3, "Name2", 0, preFed),
      StreetItem(14.7f, 3, 40, preFed),
      CityItem(16.7f, 3, 40, preFed),
      FieldItem(12.7f, 37.5f, "InsName1", 0, preFed),
      FieldItem(14.7f, 37.5f, "InsStreet", 0, preFed),
      TextItem(16.7f, 37.5f, InsuredCityShort, preFed),
      AmountItem(5.8f, 38, "Box1", M11, PrePrinted()),
      AmountItem(4.8f, 38, "Box1", M11, WithOverlay()),
      AmountItem(8.8f, 38, "Box2", M11, PrePrinted()),
      AmountItem(7.8f, 38, "Box2", M11, WithOverlay()),
      MarkItem(10.75f, 37.4f, "PerDiem", "X", PrePrinted()),
      MarkItem(9.75f, 37.4f, "PerDiem", "X", WithOverlay()),
      MarkItem(10.75f, 42.4f, "Reimbursed", "X", PrePrinted()),
      MarkItem(9.75f, 42.4f, "Reimbursed", "X", WithOverlay()),
      TextItem(
          10.8f, 53, [](const TPrintContext& c) { return c.SsnTIN("InsTIN"); }, PrePrinted()),
      TextItem(
          9.8f, 53, [](const TPrintContext& c) { return c.SsnTIN("InsTIN"); }, WithOverlay()),
  };
  // Copy A has separate name, street and city items, so these block lines are for the other cases.
  // For n = 1 the recipient's line is at row 11.8, the insured's at 12.8 on pre-printed forms and
  // at 11.8 on the overlay.
  for (int n = 1; n <= 6; ++n) {
    items << RecipientLineItem(10.8f + n, 3, n, NotPrePrintedFedCopyA());
    items << Insured(11.8f + n, 37.5f, n, preNotFed);
    items << Insured(10.8f + n, 37.5f, n, WithOverlay());
  }
  return items;
}

// The form-image body has no overlay variants: an item is unconditional, for Copy A, or for the
// other copies. Its rows are independent of the laser body's, so a moved box has to be changed in
// both lists.
QVector<TPrintItem> GdiText() {
  auto fed = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 32.5f, "CorrectedG"),
      PayerItem(5.1f, 6.5f, 1),
      PayerItem(6.0f, 6.5f, 2),
      PayerItem(6.9f, 6.5f, 3),
      PayerItem(7.8f, 6.5f, 4),
      PhoneItem(8.8f, 6.5f),
      PayerTINItem(10.8f, 10),
      RecipientTINItem(10.8f, 26),
      FieldItem(12.8f, 6.5f, "Name1", 0, fed),
      FieldItem(13.8f, 6.5f, "Name2", 0, fed),
      StreetItem(15.8f, 6.5f, 40, fed),
      CityItem(17.8f, 6.5f, 40, fed),
      FieldItem(13.8f, 41, "InsName1", 0, fed),
      FieldItem(15.8f, 41, "InsStreet", 0, fed),
      TextItem(
          17.8f, 41,
          [](const TPrintContext& c) {
            // The domestic line comes from FormatCityLine40 here, not from InsuredCityShort as in
            // the other two bodies, so a change to one does not reach the other.
            return c.Flag("Foreign")
                       ? c.Text("InsStreet3")
                       : Vexmo::FormatCityLine40(c.Text("InsCity"), c.Text("InsState"),
                                                 c.Text("InsZip"), QString());
          },
          fed),
      FieldItem(19.8f, 7.5f, "Account"),
      MarkItem(19.7f, 29.6f, "Qualified"),
      AmountItem(6.8f, 42, "Box1", M12),
      AmountItem(9.8f, 42, "Box2", M12),
      MarkItem(11.8f, 40.5f, "PerDiem"),
      MarkItem(11.8f, 45.5f, "Reimbursed"),
      TextItem(11.8f, 57, [](const TPrintContext& c) { return c.SsnTIN("InsTIN"); }),
      MarkItem(19, 51.4f, "Chronic"),
      MarkItem(19.9f, 51.4f, "Terminal"),
      TextItem(19.8f, 60,
               [](const TPrintContext& c) { return c.DateText("Certified", "MMddyyyy"); }),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.8f + n, 6.5f, n, NotFedCopyA());
  // Five lines, not six: the fifth is at row 17.8, level with the recipient's sixth, and another
  // would come down to 18.8, close to the illness mark at row 19.
  for (int n = 1; n <= 5; ++n) items << Insured(12.8f + n, 41, n, NotFedCopyA());
  return items;
}

// Fills the template placeholders for one return. The keys must match the text in the templates
// exactly. Each check box pair gets two tokens, one per flag, so neither depends on the other.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~1"] = AmountToken(c.Amount("Box1"), M11);
  m["~2"] = AmountToken(c.Amount("Box2"), M11);
  m["~3A"] = BoxToken(c.Flag("PerDiem"));
  m["~3B"] = BoxToken(c.Flag("Reimbursed"));
  m["~4"] = BoxToken(c.Flag("Qualified"));
  m["~ITIN"] = c.SsnTIN("InsTIN");
  // Gives "~I.1" to "~I.6", the same address lines that Insured() places in the item lists.
  for (int n = 1; n <= 6; ++n) m[QStringLiteral("~I.%1").arg(n)] = c.ExtraLine(n);
  m["~5A"] = BoxToken(c.Flag("Chronic"));
  m["~5B"] = BoxToken(c.Flag("Terminal"));
  // The date has slashes here, while the item lists print digits only: March 5, 2024 is
  // "03/05/2024" as a token and "03052024" as an item.
  m["~DATE"] = c.DateText("Certified", "MM/dd/yyyy");
}

TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi1099LTC));
  l.OffsetRow = 14;
  // This value and the laser and form-image ones are each one less than the number of payer rows
  // in the matching item list: 2 for three rows, 3 for four. Check them together when payer rows
  // are added or removed.
  l.DotPayerLines = 2;
  l.LaserPayerLines = 3;
  // 22 lines times 3 forms make the 66 lines of an 11-inch page at six lines to the inch.
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 12;
  l.Dot1096TaxWithheld = false;
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TaxColumn = 43;
  l.Laser1096TypeColumn = 9.25f;
  l.Slots = 3;
  // The 11.0 keeps this a floating-point division, about 3.667; 11 / 3 in integers would give 3
  // and shift the second and third forms.
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.GdiTextPayerLines = 3;  // four payer lines: the second name line dropped from a fifth
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.4, 2.872));
  // Must follow the assignment above, which would otherwise replace this entry again. The three
  // pieces are stacked down the sheet from 0.5, 3.8 and 7.375, and the last ends at 7.375 + 3.2 =
  // 10.575.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.5, 7.4, 2.872), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = Tokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.Gdi1096TypeColumn = 12;
  // GDIDlg is read when the question is asked, not when the layout is built, so the layout may be
  // built before that dialog exists.
  l.PressureSealTemplates = [] { return TfmLTCOption::AskPressureSealTemplates(GDIDlg); };
  // Copies the lines of the insured's address record, in order, into the list behind ExtraLine(n).
  l.ExtraAddressLines = [](const fvdb::Dataset& t) {
    const TInsuredAddressRecord r = LTCInsuredAddress(t);
    QStringList lines;
    for (const QString& s : r.Lines) lines << s;
    return lines;
  };
  l.RegisterListing = RegisterListingOf<TrptLTCRegister>();
  l.ControlReport = ControlReportOf<TrptLTC>();
  return l;
}

}  // namespace

const TFormPrintLayout& LTCPrintLayout() {
  // Built once, on first use; the registration below hands out this same object.
  static const TFormPrintLayout layout = BuildPrintLayout();
  return layout;
}

void RegisterLTCPrint() {
  RegisterFormPrintLayout(FormIdentity(fi1099LTC).ClassName, LTCPrintLayout());
}
