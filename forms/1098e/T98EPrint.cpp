// The print layout of Form 1098-E (see T98EPrint.h).
#include "forms/1098e/T98EPrint.h"

#include "core/FormCatalog.h"
#include "forms/1098e/RT98E.h"
#include "forms/1098e/RT98EReg.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace t98e_print_detail {

using namespace fvform;

// The dot-matrix body: 22 lines (0-based here), never a masked TIN, 32-character lines.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(2, 7, 1, 32),
      PayerItem(3, 7, 2, 32),
      PayerItem(4, 7, 3, 32),
      PayerItem(5, 7, 4, 32),
      PhoneItem(6, 7),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 25, false),
      AmountItem(8, 41, "Box1", M13),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      StreetItem(13, 7, 32),
      CityItem(15, 7, 32),
      FieldItem(17, 7, "Account"),
      MarkItem(17, 66, "Box2"),
  };
}

// The laser body: the six-line address block over an overlay or on plain stock, the name and
// address field by field on the pre-printed federal copy A.
QVector<TPrintItem> LaserForm() {
  auto fed = PrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PayerItem(4.1f, 3, 1),
      PayerItem(5.0f, 3, 2),
      PayerItem(5.9f, 3, 3),
      PayerItem(6.8f, 3, 4),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.7f, 7),
      RecipientTINItem(9.7f, 22),
      AmountItem(9.8f, 38, "Box1", M13),
      FieldItem(11.7f, 3, "Name1", 0, fed),
      FieldItem(12.7f, 3, "Name2", 0, fed),
      StreetItem(14.7f, 3, 40, fed),
      CityItem(16.7f, 3, 40, fed),
      FieldItem(18.7f, 4, "Account"),
      MarkItem(19, 63, "Box2"),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(10.8f + n, 3, n, NotPrePrintedFedCopyA());
  return items;
}

// The values typed on pre-printed copy A by the form-image path.
QVector<TPrintItem> GdiText() {
  auto fed = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 33, "CorrectedG"),
      PayerItem(5.25f, 6.5f, 1),
      PayerItem(6.1f, 6.5f, 2),
      PayerItem(6.95f, 6.5f, 3),
      PayerItem(7.8f, 6.5f, 4),
      PhoneItem(8.8f, 6.5f),
      PayerTINItem(10.8f, 10),
      RecipientTINItem(10.8f, 26),
      FieldItem(12.8f, 6.5f, "Name1", 0, fed),
      FieldItem(13.8f, 6.5f, "Name2", 0, fed),
      StreetItem(15.8f, 6.5f, 40, fed),
      CityItem(17.8f, 6.5f, 40, fed),
      FieldItem(19.8f, 7.5f, "Account"),
      AmountItem(10.8f, 42, "Box1", M13),
      MarkItem(20, 66, "Box2"),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.8f + n, 6.5f, n, NotFedCopyA());
  return items;
}

void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~1"] = AmountToken(c.Amount("Box1"), M13);
  m["~2"] = BoxToken(c.Flag("Box2"));
}

TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi1098E));
  l.OffsetRow = fi1098E;
  l.DotPayerLines = 5;    // narrow lines, the second name dropped when all five are in use
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a corrected return prints its zeros
  l.LaserPayerLines = 3;  // the second name dropped when all five are in use
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeLine = 17;
  l.Dot1096TypeColumn = 28;
  l.Dot1096FinalColumn = 76;
  l.Dot1096TaxWithheld = false;
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("Box2")).setAsBoolean(true);
  };
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TaxWithheld = false;
  l.Laser1096TypeRow = 24.25f;
  l.Laser1096TypeColumn = 24.25f;
  l.Slots = 3;
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.GdiTextPayerLines = 3;  // the typed copy A: four lines, without the second name line
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.5, 3.2));
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.25, 7.5, 3.2), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 27.5f;
  l.RegisterListing = RegisterListingOf<TrptT98ERegister>();
  l.ControlReport = ControlReportOf<TrptT98E>();
  return l;
}

}  // namespace t98e_print_detail

fvform::TFormPrintLayout T98EPrintLayout() { return t98e_print_detail::BuildPrintLayout(); }
