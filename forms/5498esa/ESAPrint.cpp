// The print layout of Form 5498-ESA (see ESAPrint.h).
#include "forms/5498esa/ESAPrint.h"

#include "core/FormCatalog.h"
#include "forms/5498esa/RESA.h"
#include "forms/5498esa/RESAReg.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace esaprint_detail {

using namespace fvform;

// The telephone line, empty unless the client prints it on the forms.
QString Phone(const TPrintContext& c) {
  // The client flag is read on each call, not when the layout is built, so one shared layout
  // serves clients with and without the choice. Both the placed telephone items and the ~F.6 token
  // get their text here, which keeps the paths in agreement.
  return c.ClientFlag(QStringLiteral("PrintTelephone")) ? c.PhoneLine : QString();
}

TPrintItem PhoneAt(float line, float column, TCondition when = {}) {
  return TextItem(line, column, Phone, std::move(when));
}

// The condition is set on the finished item. The line number n counts from 1, as in PayerItem.
TPrintItem PayerAt(float line, float column, int n, TCondition when) {
  TPrintItem p = PayerItem(line, column, n);
  p.When = std::move(when);
  return p;
}

// Text blocks start at column 7 and are cut at 32 characters, so they end at column 38 and stay
// clear of the amounts at column 41. Widening one means checking that gap.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),  // the alignment sample only: void returns never print
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      AmountItem(3, 41, "Box1", M11),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      PhoneAt(6, 7),
      AmountItem(6, 41, "Box2", M11),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      StreetItem(13, 7, 32),
      CityItem(15, 7, 32),
      FieldItem(17, 7, "Account"),
  };
}

// Most values appear twice, once placed for pre-printed paper and once for the overlay, with
// conditions that keep the two apart. A new value needs an item for each case, or it is absent
// from one of them.
QVector<TPrintItem> LaserForm() {
  const TCondition fed = PrePrintedFedCopyA();
  const TCondition preNotFed = [](const TPrintContext& c) { return !c.Overlay && !c.FedCopyA; };
  const TCondition pre = PrePrinted();
  const TCondition ov = WithOverlay();
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.25f, "CorrectedG", "X", pre),
      MarkItem(1.75f, 29.5f, "CorrectedG", "X", ov),
      PhoneAt(7.65f, 3, preNotFed),  // the federal copy A has no telephone line
      PhoneAt(7.85f, 3, ov),
      PayerTINItem(9.9f, 7, pre),
      PayerTINItem(9.75f, 7, ov),
      // On pre-printed paper the recipient's TIN is never masked.
      RecipientTINItem(9.9f, 23, false, pre),
      RecipientTINItem(9.75f, 23, true, ov),
      FieldItem(11.8f, 3, "Name1", 0, fed),
      FieldItem(12.8f, 3, "Name2", 0, fed),
      StreetItem(14.8f, 3, 40, fed),
      CityItem(16.8f, 3, 40, fed),
      FieldItem(18.8f, 4, "Account", 0, pre),
      FieldItem(18.75f, 4, "Account", 0, ov),
      AmountItem(4.6f, 38, "Box1", M13, pre),
      AmountItem(4.5f, 38, "Box1", M13, ov),
      AmountItem(7.8f, 38, "Box2", M13, pre),
      AmountItem(7.3f, 38, "Box2", M13, ov),
  };
  const float prePayer[] = {4.45f, 5.25f, 6.05f, 6.85f};
  const float ovPayer[] = {3.85f, 4.85f, 5.85f, 6.85f};
  for (int n = 1; n <= 4; ++n) {
    items << PayerAt(prePayer[n - 1], 3, n, pre);
    items << PayerAt(ovPayer[n - 1], 3, n, ov);
  }
  // The six lines run from 11.9 to 16.9 on pre-printed paper and from 11.75 to 16.75 on the
  // overlay, ending before the account number.
  for (int n = 1; n <= 6; ++n) {
    items << RecipientLineItem(10.9f + n, 3, n, preNotFed);
    items << RecipientLineItem(10.75f + n, 3, n, ov);
  }
  return items;
}

// The typed form-image body takes the payer's block without the second name line (the
// templates show all five lines).
TPrintItem TypedPayer(float line, float column, int n) {
  // n is captured by value because the lambda runs long after this call has returned. value()
  // gives an empty string when the block has fewer than n lines.
  return TextItem(line, column,
                  [n](const TPrintContext&) { return PayerLinesFor(3).value(n - 1); });
}

QVector<TPrintItem> GdiText() {
  const TCondition fed = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(3, 33, "CorrectedG"),
      TypedPayer(5.4f, 6.5f, 1),
      TypedPayer(6.2f, 6.5f, 2),
      TypedPayer(7.0f, 6.5f, 3),
      TypedPayer(7.8f, 6.5f, 4),
      PhoneAt(8.8f, 6.5f),
      PayerTINItem(11, 10),
      RecipientTINItem(11, 26),
      FieldItem(13, 6.5f, "Name1", 0, fed),
      FieldItem(14, 6.5f, "Name2", 0, fed),
      StreetItem(16, 6.5f, 40, fed),
      CityItem(18, 6.5f, 40, fed),
      FieldItem(20, 7, "Account"),
      AmountItem(6, 42, "Box1", M12),
      AmountItem(8.8f, 42, "Box2", M12),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.5f + n, 6.5f, n, NotFedCopyA());
  return items;
}

// The telephone token is set even when the line is left off, with an empty value.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~1"] = AmountToken(c.Amount("Box1"), M11);
  m["~2"] = AmountToken(c.Amount("Box2"), M11);
  m["~F.6"] = Phone(c);
}

TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi5498ESA));
  l.OffsetRow = fi5498ESA;
  l.DotPayerLines = 2;    // name, street and a city line of at most 32 characters
  l.LaserPayerLines = 3;  // without the second name line
  l.GdiPayerLines = 0;    // the templates keep the second name line
  // Three forms of 22 lines fill 66 lines, which is an 11 inch page at six lines to the inch.
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 39;
  l.Dot1096TaxWithheld = false;
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 35.75f;
  l.Laser1096TaxWithheld = false;
  l.Slots = 3;
  // The decimal point matters: 11.0 / 3 is about 3.67, where integer division would give 3.
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.5, 3.2));
  // This replaces one entry of the set assigned just above, so it has to come after that
  // assignment.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.35, 7.5, 3.2), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = Tokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.Gdi1096TypeColumn = 39;
  l.ControlReport = ControlReportOf<TrptESA>();
  l.RegisterListing = RegisterListingOf<TrptESARegister>();
  return l;
}

}  // namespace esaprint_detail

// The layout is built on the first call and kept until the program ends, so callers may hold the
// reference. Anything that depends on the client must therefore be decided inside the items'
// functions.
const fvform::TFormPrintLayout& ESAPrintLayout() {
  static const fvform::TFormPrintLayout layout = esaprint_detail::BuildPrintLayout();
  return layout;
}
