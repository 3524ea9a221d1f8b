// The print layout of Form 3922 (see S3922Print.h).
#include "forms/3922/S3922Print.h"

#include "core/FormCatalog.h"
#include "forms/3921/S3921Print.h"
#include "forms/3922/R3922.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace s3922_print_detail {

using fvform::TCondition;
using fvform::TPrintContext;
using fvform::TPrintItem;

// Box 8 prints only when it is not zero, whatever the zero rule says.
TCondition Box8NotZero() {
  // The amount is read when the condition is evaluated, not when the layout is built, so one
  // stored layout serves every return. A negative amount counts as not zero and prints.
  return
      [](const TPrintContext& c) { return c.Amount(QStringLiteral("SharePriceDetermined")) != 0; };
}

QVector<TPrintItem> DotForm() {
  using namespace fvform;
  QVector<TPrintItem> items = {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      stockforms::DateItem(3, 42, "OptionGranted"),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      PhoneItem(6, 7, stockforms::PrintsTelephone()),
      stockforms::DateItem(6, 42, "OptionExercised"),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 27, false),
      AmountItem(9, 41, "FMVG", M11),
      AmountItem(9, 55, "FMVE", M11),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      AmountItem(11, 41, "SharePrice", M11),
      StreetItem(13, 7, 32),
      stockforms::DateItem(14, 49, "TransferDate"),
      CityItem(15, 7, 32),
      FieldItem(17, 7, "Account"),
      AmountItem(17, 41, "SharePriceDetermined", M11, Box8NotZero()),
  };
  // The first mask is for a count with a fraction, the second for a whole one: 12.5 is written
  // 0000012.500 and 12 is written 0000012.
  items += stockforms::SharesItems(11, 55, QStringLiteral("0000000.000;(000000.000)"),
                                   QStringLiteral("0000000"));
  return items;
}

// Starts from the laser items shared by the stock forms and adds the boxes particular to this
// form. Lines and columns may be fractions here, unlike those of the dot-matrix form.
QVector<TPrintItem> LaserForm() {
  using namespace fvform;
  QVector<TPrintItem> items = stockforms::LaserPartyItems(30);
  items << AmountItem(11, 38, "FMVG", M11)
        << AmountItem(11, 52, "FMVE", M11) << AmountItem(12.85f, 38, "SharePrice", M11)
        << stockforms::DateItem(15.5f, 46, "TransferDate")
        << AmountItem(18.8f, 38, "SharePriceDetermined", M11, Box8NotZero());
  // The whole mask has eight digits where the dot-matrix one has seven, so 12 is written 00000012.
  items += stockforms::SharesItems(12.85f, 52, QStringLiteral("0000000.000;(000000.000)"),
                                   QStringLiteral("00000000"));
  return items;
}

// Uses the M12 mask for amounts and share masks one digit longer than the laser ones, so masks
// cannot be swapped between the two lists.
QVector<TPrintItem> GdiText() {
  using namespace fvform;
  QVector<TPrintItem> items = stockforms::GdiPartyItems(33.5f);
  items << AmountItem(11.8f, 42, "FMVG", M12) << AmountItem(11.8f, 56, "FMVE", M12)
        << AmountItem(13.9f, 42, "SharePrice", M12)
        << stockforms::DateItem(16.3f, 50, "TransferDate")
        << AmountItem(19.8f, 42, "SharePriceDetermined", M12, Box8NotZero());
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.8f + n, 6.45f, n, NotFedCopyA());
  items += stockforms::SharesItems(13.9f, 56, QStringLiteral("00000000.000;(0000000.000)"),
                                   QStringLiteral("000000000"));
  return items;
}

// Fills the caller's map with the text for each template token; the tokens ~1 to ~8 follow the box
// numbers of the form. Values come from the return in the print context, so the map has to be
// filled again for each return.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~F.6"] = stockforms::TelephoneLine(c);
  m["~1"] = c.DateText(QStringLiteral("OptionGranted"), QStringLiteral("MM/dd/yyyy"));
  m["~2"] = c.DateText(QStringLiteral("OptionExercised"), QStringLiteral("MM/dd/yyyy"));
  m["~3"] = fvform::AmountToken(c.Amount("FMVG"), fvform::M13);
  m["~4"] = fvform::AmountToken(c.Amount("FMVE"), fvform::M13);
  m["~5"] = fvform::AmountToken(c.Amount("SharePrice"), fvform::M13);
  m["~6"] = stockforms::SharesToken(c.Amount("SharesTransferred"));
  m["~7"] = c.DateText(QStringLiteral("TransferDate"), QStringLiteral("MM/dd/yyyy"));
  const double box8 = c.Amount("SharePriceDetermined");
  // The key is set even for a zero box 8, so the token maps to empty text instead of being absent
  // from the map.
  m["~8"] = box8 != 0 ? fvform::AmountToken(box8, fvform::M13) : QString();
}

// SetStockSheet goes first, so the 3922 values assigned after it stand whatever it has put in the
// layout.
fvform::TFormPrintLayout Build3922PrintLayout() {
  fvform::TFormPrintLayout l;
  stockforms::SetStockSheet(l, fi3922);
  l.DotForm = DotForm();
  l.Dot1096TypeLine = 21;
  l.Dot1096TypeColumn = 58;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 55.25f;
  l.GdiText = GdiText();
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 58.25f;
  l.ControlReport = fvform::ControlReportOf<Trpt3922>();
  l.RegisterListing = fvform::RegisterListingOf<Trpt3922Register>();
  return l;
}

}  // namespace s3922_print_detail

// The layout is built on first use and then shared. It holds positions, conditions and functions
// but no data of a return, which is why it can be reused.
const fvform::TFormPrintLayout& S3922PrintLayout() {
  static const fvform::TFormPrintLayout layout = s3922_print_detail::Build3922PrintLayout();
  return layout;
}
