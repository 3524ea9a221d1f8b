// The print layout of Form 5498-SA (see T5498SAPrint.h).
#include "forms/5498sa/T5498SAPrint.h"

#include "core/FormCatalog.h"
#include "forms/5498sa/RMsa.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace t5498sa_print_detail {

using namespace fvform;

// The telephone line under the trustee's block: only when the client asks for it.
QString Telephone(const TPrintContext& c) {
  // The flag is tested here for both users of the telephone line, the Phone items and the "~F.6"
  // token; when it is off the text is empty.
  return c.ClientFlag(QStringLiteral("PrintTelephone")) ? c.PhoneLine : QString();
}

// Passes the function itself, not its result, so the client's flag is read from the print context
// and not when the layout is built.
TPrintItem Phone(float line, float column, TCondition when = {}) {
  return TextItem(line, column, Telephone, std::move(when));
}

// Places are whole lines and columns within the 22 lines of a form. A 32-character text from
// column 7 ends at column 38, clear of the amounts that start at 41.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      PayerItem(4, 7, 2, 32),
      AmountItem(4, 41, "Box1", M11),
      PayerItem(5, 7, 3, 32),
      Phone(6, 7),
      AmountItem(6, 41, "Box2", M11),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      AmountItem(8, 41, "Box3", M11),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      AmountItem(11, 41, "Box4", M11),
      AmountItem(11, 55, "Box5", M11),
      MarkItem(12, 48, "Box6HSA", "XX"),
      StreetItem(13, 7, 32),
      MarkItem(13, 48, "Box6Archer", "XX"),
      CityItem(15, 7, 32),
      MarkItem(15, 48, "Box6MSA", "XX"),
      FieldItem(17, 7, "Account"),
  };
}

QVector<TPrintItem> LaserForm() {
  auto preFed = PrePrintedFedCopyA();
  auto pre = PrePrinted();
  auto ov = WithOverlay();
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PayerItem(4.3f, 3, 1),
      PayerItem(5.1f, 3, 2),
      PayerItem(5.9f, 3, 3),
      PayerItem(6.7f, 3, 4),
      Phone(7.8f, 3),
      PayerTINItem(9.8f, 7),
      RecipientTINItem(9.8f, 23),
      FieldItem(11.7f, 3, "Name1", 0, preFed),
      FieldItem(12.7f, 3, "Name2", 0, preFed),
      StreetItem(14.7f, 3, 40, preFed),
      CityItem(16.7f, 3, 40, preFed),
      AmountItem(5.8f, 38, "Box1", M12, pre),
      MarkItem(13.8f, 45, "Box6HSA", "X", pre),
      MarkItem(14.8f, 45, "Box6Archer", "X", pre),
      MarkItem(16.5f, 45, "Box6MSA", "X", pre),
      AmountItem(5, 38, "Box1", M12, ov),
      MarkItem(14, 43, "Box6HSA", "X", ov),
      MarkItem(15.4f, 43, "Box6Archer", "X", ov),
      MarkItem(16.8f, 43, "Box6MSA", "X", ov),
      FieldItem(18.8f, 4, "Account"),
      AmountItem(7.8f, 38, "Box2", M12),
      AmountItem(9.8f, 38, "Box3", M12),
      AmountItem(12.5f, 38, "Box4", M12),
      AmountItem(12.5f, 52, "Box5", M12),
  };
  // The counterpart of the name, street and city items under preFed: six recipient lines at 11.8
  // to 16.8 fill the same area when that condition does not hold.
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(10.8f + n, 3, n, NotPrePrintedFedCopyA());
  return items;
}

QVector<TPrintItem> GdiText() {
  auto fed = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 33, "CorrectedG"),
      PayerItem(5.2f, 6.5f, 1),
      PayerItem(6.0f, 6.5f, 2),
      PayerItem(6.8f, 6.5f, 3),
      PayerItem(7.6f, 6.5f, 4),
      Phone(8.7f, 6.5f),
      PayerTINItem(10.7f, 10),
      RecipientTINItem(10.7f, 26),
      FieldItem(12.7f, 6.5f, "Name1", 0, fed),
      FieldItem(13.7f, 6.5f, "Name2", 0, fed),
      StreetItem(15.7f, 6.5f, 40, fed),
      CityItem(17.7f, 6.5f, 40, fed),
      FieldItem(19.7f, 7, "Account"),
      AmountItem(6.7f, 42, "Box1", M12),
      AmountItem(8.7f, 42, "Box2", M12),
      AmountItem(10.7f, 42, "Box3", M12),
      AmountItem(13.7f, 42, "Box4", M12),
      AmountItem(13.7f, 56, "Box5", M12),
      MarkItem(14.9f, 48, "Box6HSA"),
      MarkItem(15.9f, 48, "Box6Archer"),
      MarkItem(17.4f, 48, "Box6MSA"),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.7f + n, 6.5f, n, NotFedCopyA());
  return items;
}

// Fills the template tokens from the return: "~1" to "~5" take Box1 to Box5. Flags that are off
// and a telephone that is not wanted still get an entry.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  for (int n = 1; n <= 5; ++n)
    m[QStringLiteral("~%1").arg(n)] = AmountToken(c.Amount(QStringLiteral("Box%1").arg(n)), M11);
  m["~6A"] = BoxToken(c.Flag("Box6HSA"));
  m["~6B"] = BoxToken(c.Flag("Box6Archer"));
  m["~6C"] = BoxToken(c.Flag("Box6MSA"));
  m["~F.6"] = Telephone(c);
}

// Gathers the three bodies, the tokens and the page measures into one layout. It takes no client
// or return, so whatever depends on them must sit in a condition or a function that gets the print
// context.
TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi5498SA));
  l.OffsetRow = fi5498SA;
  l.DotPayerLines = 2;    // name, street and a city line of at most 32 characters
  l.LaserPayerLines = 3;  // without the second name line
  l.DotLinesPerForm = 22;
  // Three forms of 22 lines make a page of 66 lines; the laser height and count below give the
  // same product.
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 75;
  l.Dot1096TaxWithheld = false;
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 72.25f;
  l.Laser1096TaxWithheld = false;
  l.Slots = 3;
  // The 11.0 keeps the division in floating point, about 3.667; with 11 / 3 it would be 3.
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.GdiTextPayerLines = 3;  // the typed copy A: four lines, without the second name line
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.5, 3.2));
  // Must follow the assignment above, which would overwrite it, and needs that list to have at
  // least four entries. The three pieces start at 0.35, 3.8 and 7.375, each step being more than
  // their height of 3.2.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.35, 7.5, 3.2), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = Tokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.Gdi1096TypeColumn = 75.5f;
  // The report classes are bound here by type, so a change to the constructor of TrptMsa or
  // TrptMsaRegister must still suit these templates.
  l.ControlReport = ControlReportOf<TrptMsa>();
  l.RegisterListing = RegisterListingOf<TrptMsaRegister>();
  return l;
}

}  // namespace t5498sa_print_detail

const fvform::TFormPrintLayout& T5498SAPrintLayout() {
  // Built at the first call and kept until the program ends, so callers may hold the reference;
  // every client shares this one layout.
  static const fvform::TFormPrintLayout layout = t5498sa_print_detail::BuildPrintLayout();
  return layout;
}
