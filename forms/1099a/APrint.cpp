// The print layout of Form 1099-A (see APrint.h).
#include "forms/1099a/APrint.h"

#include <QDate>

#include "core/FormCatalog.h"
#include "forms/1099a/RA.h"
#include "forms/1099a/RAReg.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace a_print_detail {

using fvform::TCondition;
using fvform::TPrintContext;
using fvform::TPrintItem;

// The lender's acquisition date as "mm/dd/yyyy"; nothing for a return without one.
TPrintItem AcquiredItem(float line, float column) {
  // The lambda captures nothing and reads the date from the context it is given, so a layout built
  // once can serve any return.
  return fvform::TextItem(line, column, [](const TPrintContext& c) {
    return c.DateText(QStringLiteral("Acquired"), QStringLiteral("MM/dd/yyyy"));
  });
}

// Widths keep the left block clear of the right-hand fields. A 32-character city line from column
// 7 ends at column 38, short of the description at column 41, and a ten-character date from column
// 42 ends at column 51, short of the amount at 55.
QVector<TPrintItem> DotForm() {
  using namespace fvform;
  // Lines are 0-based (the form's line less one); columns 1-based.
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(2, 7, 1, 32),
      PayerItem(3, 7, 2, 32),
      PayerItem(4, 7, 3, 32),
      PayerItem(5, 7, 4, 32),
      PhoneItem(6, 7),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      AcquiredItem(8, 42),
      AmountItem(8, 55, "Balance", M11),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      AmountItem(11, 55, "FairMarket", M11),
      StreetItem(13, 7, 32),
      MarkItem(13, 66, "Responsible"),
      CityItem(15, 7, 32),
      FieldItem(15, 41, "Description1"),
      FieldItem(16, 41, "Description2"),
      FieldItem(17, 7, "Account"),
  };
}

// The borrower prints in one of two ways over the same area: as a six-line address block, or field
// by field on pre-printed copy A. The two conditions must stay opposites, or both would print on
// top of each other.
QVector<TPrintItem> LaserForm() {
  using namespace fvform;
  const TCondition fedA = PrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.0f, 29, "CorrectedG"),
      PayerItem(4.2f, 3, 1),
      PayerItem(5.1f, 3, 2),
      PayerItem(6.0f, 3, 3),
      PayerItem(6.9f, 3, 4),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.7f, 7),
      RecipientTINItem(9.7f, 23),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(10.8f + n, 3, n, NotPrePrintedFedCopyA());
  items << FieldItem(11.7f, 3, "Name1", 0, fedA) << FieldItem(12.7f, 3, "Name2", 0, fedA)
        << StreetAndSecondLineItem(14.7f, 3, 40, fedA) << CityItem(16.7f, 3, 40, fedA)
        << FieldItem(18.7f, 4, "Account") << AcquiredItem(9.7f, 39.5f)
        << AmountItem(9.7f, 52, "Balance", M13) << AmountItem(12.7f, 52, "FairMarket", M13)
        << MarkItem(14.5f, 62, "Responsible") << FieldItem(16.9f, 40, "Description1")
        << FieldItem(17.9f, 40, "Description2");
  return items;
}

// These positions are separate from those of LaserForm: the first payer line is at 5.2 and column
// 6.5 here, at 4.2 and column 3 there. A field that moves or is added has to be changed in each
// list.
QVector<TPrintItem> GdiText() {
  using namespace fvform;
  const TCondition fedA = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 32.25f, "CorrectedG"),
      PayerItem(5.2f, 6.5f, 1),
      PayerItem(6.1f, 6.5f, 2),
      PayerItem(7.0f, 6.5f, 3),
      PayerItem(7.9f, 6.5f, 4),
      PhoneItem(8.9f, 6.5f),
      PayerTINItem(10.8f, 10),
      RecipientTINItem(10.8f, 26),
      FieldItem(12.8f, 6.5f, "Name1", 0, fedA),
      FieldItem(13.8f, 6.5f, "Name2", 0, fedA),
      StreetAndSecondLineItem(15.8f, 6.5f, 40, fedA),
      CityItem(17.8f, 6.5f, 40, fedA),
      FieldItem(19.8f, 7.5f, "Account"),
      AcquiredItem(10.8f, 43),
      AmountItem(10.8f, 55, "Balance", M13),
      AmountItem(13.8f, 55, "FairMarket", M13),
      MarkItem(16, 65, "Responsible"),
      FieldItem(18.5f, 43, "Description1"),
      FieldItem(19.5f, 43, "Description2"),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.8f + n, 6.5f, n, NotFedCopyA());
  return items;
}

// Each key must match a token in the templates exactly. The two description lines have their own
// keys, so a template can place them separately.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~1"] = c.DateText(QStringLiteral("Acquired"), QStringLiteral("MM/dd/yyyy"));
  m["~2"] = fvform::AmountToken(c.Amount("Balance"), fvform::M13);
  m["~4"] = fvform::AmountToken(c.Amount("FairMarket"), fvform::M13);
  m["~5"] = fvform::BoxToken(c.Flag("Responsible"));
  m["~6.1"] = c.Text("Description1");
  m["~6.2"] = c.Text("Description2");
}

fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099A));
  l.OffsetRow = fi1099A;
  // A four-line payer block on every path (the second name line given up for the city line).
  l.DotPayerLines = 5;
  l.LaserPayerLines = 3;
  l.GdiPayerLines = 3;
  // Three forms of 22 lines make 66 lines, an 11-inch page at six lines to the inch.
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeLine = 17;
  l.Dot1096TypeColumn = 44;
  l.Dot1096FinalColumn = 76;
  l.Dot1096TaxWithheld = false;
  // The sample needs a date because AcquiredItem prints nothing without one. The current date is
  // read when the sample is filled, not when the layout is built.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("Responsible")).setAsBoolean(true);
    t.fieldByName(QStringLiteral("Acquired")).setAsDate(QDate::currentDate());
  };
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TaxWithheld = false;
  l.Laser1096TotalAmount = false;
  l.Laser1096TypeRow = 24.25f;
  l.Laser1096TypeColumn = 40;
  l.Slots = 3;
  // The 11.0 keeps the division in floating point, giving about 3.67; 11 / 3 would give 3.
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.5, 2.9791));
  // This must follow the assignment above, which replaces the whole set. The pieces do not
  // overlap: the first ends at 0.35 + 2.9791 = 3.3291, before 3.8, and the second at 7.0, before
  // 7.375.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.35, 7.5, 2.9791), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = Tokens;
  // A return's own corrected mark prints its zero amounts.
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");
  l.Gdi1096TypeColumn = 43;
  l.ControlReport = fvform::ControlReportOf<TrptA>();
  l.RegisterListing = fvform::RegisterListingOf<TrptARegister>();
  return l;
}

}  // namespace a_print_detail

// The layout is built on the first call and kept until the program ends, so callers may hold the
// reference.
const fvform::TFormPrintLayout& APrintLayout() {
  static const fvform::TFormPrintLayout layout = a_print_detail::BuildPrintLayout();
  return layout;
}
