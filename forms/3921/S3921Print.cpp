// The print layout of Form 3921 (see S3921Print.h).
#include "forms/3921/S3921Print.h"

#include <cmath>

#include "core/FormCatalog.h"
#include "core/vexmo/Text.h"
#include "forms/3921/R3921.h"
#include "forms/3921/StockForms.h"
#include "forms/3921/fm3921.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace stockforms {

using fvform::TPrintContext;
using fvform::TPrintItem;

// Rounding down changes a value only when it has a fraction: 12.5 becomes 12 and differs, 12 stays
// 12, and -2.5 becomes -3 and differs too.
bool HasFraction(double v) { return std::floor(v) != v; }

QVector<TPrintItem> SharesItems(float line, float column, const QString& fractionMask,
                                const QString& wholeMask) {
  // Both items sit at the same position, and their conditions are exact opposites, so they cannot
  // overprint each other. A count of 12.5 passes the first and takes fractionMask; 12 passes the
  // second and takes wholeMask. The lambdas hold their own copy of the name because they run after
  // this function has returned.
  const QString field = QStringLiteral("SharesTransferred");
  TPrintItem fraction =
      fvform::AmountItem(line, column, field, fractionMask,
                         [field](const TPrintContext& c) { return HasFraction(c.Amount(field)); });
  TPrintItem whole =
      fvform::AmountItem(line, column, field, wholeMask,
                         [field](const TPrintContext& c) { return !HasFraction(c.Amount(field)); });
  return {fraction, whole};
}

TPrintItem DateItem(float line, float column, const char* field) {
  // The column name is copied into a QString inside the lambda, which is called later, at print
  // time. Fields then names the same column for the item, since it cannot be read out of a
  // function; the two must agree.
  TPrintItem i =
      fvform::TextItem(line, column, [f = QString::fromLatin1(field)](const TPrintContext& c) {
        return c.DateText(f, QStringLiteral("MM/dd/yyyy"));
      });
  i.Fields = {QString::fromLatin1(field)};
  return i;
}

fvform::TCondition PrintsTelephone() {
  return [](const TPrintContext& c) { return c.ClientFlag(QStringLiteral("PrintTelephone")); };
}

// This tests the same client flag as PrintsTelephone, so templates and positioned items agree on
// whether the number appears. A template token needs a value in either case, hence the blank
// string.
QString TelephoneLine(const TPrintContext& c) {
  return c.ClientFlag(QStringLiteral("PrintTelephone")) ? c.PhoneLine : QString();
}

QVector<TPrintItem> LaserPartyItems(float markColumn) {
  using namespace fvform;
  const TCondition fedA = PrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(1.9f, markColumn, "CorrectedG"),
      PayerItem(4.4f, 3, 1),
      PayerItem(5.2f, 3, 2),
      PayerItem(6.0f, 3, 3),
      PayerItem(6.8f, 3, 4),
      PhoneItem(7.8f, 3, PrintsTelephone()),
      PayerTINItem(9.8f, 7),
      RecipientTINItem(9.8f, 23),
  };
  // The six lines land on rows 11.8 to 16.8, the same rows the name, street and city items below
  // use. The opposite conditions decide which set prints; dropping one would print the employee
  // twice on top of itself.
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(10.8f + n, 3, n, NotPrePrintedFedCopyA());
  items << FieldItem(11.8f, 3, "Name1", 0, fedA) << FieldItem(12.8f, 3, "Name2", 0, fedA)
        << StreetItem(14.8f, 3, 40, fedA) << CityItem(16.8f, 3, 40, fedA)
        << FieldItem(18.8f, 4, "Account") << DateItem(4.5f, 39, "OptionGranted")
        << DateItem(7.5f, 39, "OptionExercised");
  return items;
}

QVector<TPrintItem> GdiPartyItems(float markColumn) {
  using namespace fvform;
  // Name and address here are for copy A alone. GdiText adds the employee's lines for the other
  // copies on the same rows, under the opposite condition.
  const TCondition fedA = FedCopyA();
  return {
      MarkItem(3, markColumn, "CorrectedG"),
      PayerItem(5.3f, 6.45f, 1),
      PayerItem(6.1f, 6.45f, 2),
      PayerItem(6.9f, 6.45f, 3),
      PayerItem(7.7f, 6.45f, 4),
      PhoneItem(8.8f, 6.45f, PrintsTelephone()),
      PayerTINItem(10.8f, 10),
      RecipientTINItem(10.8f, 27),
      FieldItem(12.8f, 6.45f, "Name1", 0, fedA),
      FieldItem(13.8f, 6.45f, "Name2", 0, fedA),
      StreetItem(15.8f, 6.45f, 40, fedA),
      CityItem(17.8f, 6.45f, 40, fedA),
      FieldItem(19.8f, 7.5f, "Account"),
      DateItem(5.5f, 43, "OptionGranted"),
      DateItem(8.5f, 43, "OptionExercised"),
  };
}

// Fills in what both forms share and leaves the item lists, tokens, 1096 type column and reports
// to the caller, who sets them after this call.
void SetStockSheet(fvform::TFormPrintLayout& l, int formRow) {
  fvform::SetIdentity(l, fvform::FormIdentity(formRow));
  l.OffsetRow = formRow;
  // Payer lines: three narrow on the dot-matrix path, four (the second name line given up when
  // all five are used) on the laser path and the values-only form image, all five on the
  // form-image copies (their templates have a line for each).
  l.DotPayerLines = 2;
  // These limits go with the payer items: DotForm places three, LaserPartyItems and GdiPartyItems
  // four each. A change here needs the matching PayerItem rows.
  l.LaserPayerLines = 3;
  l.GdiPayerLines = 0;
  l.GdiTextPayerLines = 3;
  // Three forms of 22 lines fill 66 lines, a whole page; the 11.0 / 3 below divides the same page
  // for the form image.
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.Dot1096TaxWithheld = false;
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.Laser1096TaxWithheld = false;
  l.Laser1096TypeRow = 28.25f;
  l.Slots = 3;
  l.TextFormHeight = 11.0 / 3;
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.3, 3.2));
  // Entry 3 is replaced after the full set has been assigned; the other order would overwrite it.
  // Its three pieces are not evenly spaced: the tops lie at 0.35, 3.8 and 7.375, and the last one
  // also starts further left.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.35, 7.3, 3.2), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  // A return's own CORR (G) mark prints its zero amounts.
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");
}

QString SharesToken(double shares) {
  return fvform::AmountToken(shares,
                             Vexmo::ChooseNumberMask(QStringLiteral("000000000.000;(00000000.000)"),
                                                     QStringLiteral("000000000"), shares));
}

}  // namespace stockforms

namespace s3921_print_detail {

using fvform::TCondition;
using fvform::TPrintContext;
using fvform::TPrintItem;

// Line n (0-based) of box 6, its blank lines closed up.
TPrintItem Box6Item(float line, float column, int n) {
  // value(n) gives an empty string when there are fewer than n + 1 lines, and a context without a
  // return prints blank.
  TPrintItem i = fvform::TextItem(line, column, [n](const TPrintContext& c) {
    return c.Return ? Box6Lines(*c.Return).value(n) : QString();
  });
  // All four columns are listed for every line, because closing up blanks can bring the text of a
  // later column onto line n.
  i.Fields = {QStringLiteral("Other1"), QStringLiteral("Other2"), QStringLiteral("Other3"),
              QStringLiteral("Other4")};
  return i;
}

// Dot matrix: 22 lines a form, three forms a page; lines are 0-based (the form's line less
// one), columns 1-based; payer lines narrow (three).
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
      AmountItem(9, 41, "SharePrice", M11),
      AmountItem(9, 55, "FMV", M11),
      FieldItem(10, 7, "Name1", 32),
      FieldItem(11, 7, "Name2", 32),
      StreetItem(13, 7, 32),
      Box6Item(14, 42, 0),
      CityItem(15, 7, 32),
      Box6Item(15, 42, 1),
      Box6Item(16, 42, 2),
      FieldItem(17, 7, "Account"),
      Box6Item(17, 42, 3),
  };
  // The shares belong on row 11 but are appended after row 17, so the list is not in row order.
  items += stockforms::SharesItems(11, 41, QStringLiteral("0000000.000;(000000.000)"),
                                   QStringLiteral("0000000"));
  return items;
}

// Laser: rows within the form (22 a form, three a page), columns in tenths of an inch.
QVector<TPrintItem> LaserForm() {
  using namespace fvform;
  QVector<TPrintItem> items = stockforms::LaserPartyItems(29.5f);
  items << AmountItem(10.75f, 38, "SharePrice", M11) << AmountItem(10.75f, 52, "FMV", M11);
  items += stockforms::SharesItems(12.9f, 38, QStringLiteral("0000000.000;(000000.000)"),
                                   QStringLiteral("0000000"));
  for (int n = 0; n < 4; ++n) items << Box6Item(15.6f + n, 40, n);
  return items;
}

// Form image, values only on pre-printed copy A: (line, column) of PrintAt.
QVector<TPrintItem> GdiText() {
  using namespace fvform;
  QVector<TPrintItem> items = stockforms::GdiPartyItems(32.5f);
  items << AmountItem(11.8f, 42, "SharePrice", M12) << AmountItem(11.8f, 56, "FMV", M12);
  // Rows 12.8 to 17.8, shared with the copy A name and address from GdiPartyItems.
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.8f + n, 6.45f, n, NotFedCopyA());
  items += stockforms::SharesItems(13.8f, 42, QStringLiteral("00000000.000;(0000000.000)"),
                                   QStringLiteral("00000000"));
  for (int n = 0; n < 4; ++n) items << Box6Item(16.8f + n, 43, n);
  return items;
}

void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~F.6"] = stockforms::TelephoneLine(c);
  m["~1"] = c.DateText(QStringLiteral("OptionGranted"), QStringLiteral("MM/dd/yyyy"));
  m["~2"] = c.DateText(QStringLiteral("OptionExercised"), QStringLiteral("MM/dd/yyyy"));
  m["~3"] = fvform::AmountToken(c.Amount("SharePrice"), fvform::M13);
  m["~4"] = fvform::AmountToken(c.Amount("FMV"), fvform::M13);
  m["~5"] = stockforms::SharesToken(c.Amount("SharesTransferred"));
  // Without a return four empty strings stand in, so the tokens ~6.1 to ~6.4 are set either way
  // and no earlier value stays in the map.
  const QStringList box6 = c.Return ? Box6Lines(*c.Return) : QStringList(4, QString());
  for (int n = 0; n < 4; ++n) m[QStringLiteral("~6.%1").arg(n + 1)] = box6.value(n);
}

fvform::TFormPrintLayout Build3921PrintLayout() {
  fvform::TFormPrintLayout l;
  // Runs first, so that the values set below for this form are the ones that last.
  stockforms::SetStockSheet(l, fi3921);
  l.DotForm = DotForm();
  l.Dot1096TypeLine = 21;
  l.Dot1096TypeColumn = 53;
  // Fills each box 6 column with 25 X's, so none of the four rows is blank on the alignment print.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    for (const char* f : {"Other1", "Other2", "Other3", "Other4"})
      t.fieldByName(QString::fromLatin1(f)).setAsString(QString(25, QLatin1Char('X')));
  };
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 50.25f;
  l.GdiText = GdiText();
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 53;
  l.ControlReport = fvform::ControlReportOf<Trpt3921>();
  l.RegisterListing = fvform::RegisterListingOf<Trpt3921Register>();
  return l;
}

}  // namespace s3921_print_detail

// Built once, on the first call, and shared by all callers afterwards. The reference stays valid
// until the program ends, and the layout is const, so anything that varies by return must come
// through the print context.
const fvform::TFormPrintLayout& S3921PrintLayout() {
  static const fvform::TFormPrintLayout layout = s3921_print_detail::Build3921PrintLayout();
  return layout;
}
