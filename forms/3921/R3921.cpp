// The control reports and registers of the stock forms (see R3921.h).
#include "forms/3921/R3921.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"
#include "taxchild/FormReports.h"

namespace r3921_detail {

// The program's currency display: "$", thousands and two decimals, a negative amount in
// parentheses ("($25.50)").
QString Dollars(qint64 stored) {
  // The stored integer has to pass through Currency::fromStored before it is formatted; handing
  // the raw number to the mask would print the stored units instead of dollars.
  return Vexmo::Format(QStringLiteral("%m"), {fvdb::Currency::fromStored(stored).toDouble()});
}

// "MM/DD/YY" of a date column; blank for no date (null or the zero date).
QString ShortDate(const fvdb::Table& t, const char* column) {
  const fvdb::Field* f = t.findField(QLatin1String(column));
  // A column the table lacks, a null and a zero day number all end here as blank. The null test
  // stands before the value is read, and the zero test keeps day 0 from being printed as a real
  // date.
  if (!f || f->isNull() || f->asDateTime() == 0) return QString();
  const QDate d = f->asDate();
  return d.isValid() ? d.toString(QStringLiteral("MM/dd/yy")) : QString();
}

// A missing column or a null counts as 0, so such a return adds nothing to the shares total but
// still gets its line in the report.
double SharesOf(const fvdb::Table& t) {
  const fvdb::Field* f = t.findField(QStringLiteral("SharesTransferred"));
  return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Positions of the layout in 1/96 inch as points.
constexpr qreal Pt(int px) { return px * 0.75; }

}  // namespace r3921_detail

TrptStockControl::TrptStockControl(bool esppForm, fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent), espp_(esppForm) {
  const QString title =
      esppForm ? QStringLiteral("3922 Control Report") : QStringLiteral("3921 Control Report");
  Caption = title;
  SetTitle(title);
  ClientTINCaption = QStringLiteral("TIN ");
  // Arial 9 in the body, the column captions in Arial 10.
  Report()->setHeadingFont(fvreport::reportFont(10));
}

// The order of these columns is a contract: DetailLines and SummaryLines address cells by index.
// Shares stand at index 7 of the eight 3921 columns but at index 6 of the nine 3922 columns, so
// moving or adding a column means changing the set() calls of both methods.
QVector<fvreport::ReportColumn> TrptStockControl::Columns() const {
  using r3921_detail::Pt;
  // Two caption rows (3921) or three (3922); a caption's last line stands on the last row and
  // every caption line is underlined. Each column stands at its place of the layout (1/96 inch
  // from the band's left edge); an amount column runs from its caption to the amounts' right
  // edge, its caption left-aligned over amounts aligned right.
  const auto column = [](const QString& caption, int left, int width,
                         Qt::Alignment align = Qt::AlignLeft) {
    // The pixel positions are divided by 96 to give inches, so a left edge of 264 becomes 2.75.
    // The first alignment is the amounts' own, the last one keeps the caption on the left.
    return ReportColumnAt(caption, left / 96.0, width / 96.0, align, Qt::AlignLeft);
  };
  if (!espp_)
    return {column("Name\nCTRL", 0, 45),
            column("         Name and Address         ", 45, 147),
            column("Taxpayer ID", 198, 66),
            column("Option\nGranted", 264, 51),
            column("Option\nExercised", 319, 56),
            column("Price / Share", 375, 57, Qt::AlignRight),
            column("FMV / Share", 448, 57, Qt::AlignRight),
            column("Shares\nTransferred", 520, 51, Qt::AlignRight)};
  return {column("Name\nCTRL", 0, 45),
          column("         Name and Address         ", 45, 147),
          column("Taxpayer ID", 198, 64),
          column("Option\nGranted\nExercise", 264, 48),
          column("FMV/Sh\non Grant\nExercise", 312, 39, Qt::AlignRight),
          column("Exercise\nPrice/Sh", 363, 39, Qt::AlignRight),
          column("Shares\nTransferred", 411, 49, Qt::AlignRight),
          column("Legal\nTitle\nTransfer", 473, 48),
          column("Exercise\nPrice/Sh\nDetermined", 521, 49, Qt::AlignRight)};
}

void TrptStockControl::DetailLines(fvreport::DetailContext& d) {
  namespace x = r3921_detail;
  // The rows below read a[0] to a[4] by index, so this call has to give at least five entries,
  // blank ones included.
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  const double shares = x::SharesOf(table_);
  // Totals are gathered while the lines are built. The name "Shares" must match the one
  // SummaryLines reads back, and the hash takes the TIN as stored, so masking the printed TIN does
  // not change it.
  if (!isVoid) {
    d.addReal(QStringLiteral("Shares"), shares);
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  // Only one correction mark fits the cell: a return flagged both ways shows CORR-C, because
  // CorrectedC is tested first.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  auto nonBlank = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  // With blankZero a zero amount leaves the cell empty; without it the zero is printed as money.
  // On the 3922 lines a zero SharePrice is therefore blank, while a zero FMVG still shows.
  auto money = [this](const char* column, bool blankZero) {
    const qint64 v = ReturnAmount(table_, column);
    return blankZero && v == 0 ? QString() : r3921_detail::Dollars(v);
  };
  const QString sharesText = Vexmo::FormatFloat(QStringLiteral("###,###,###.000"), shares);
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(0, Text("NameControl"))
      .set(1, a[0])
      .set(2, tin)
      .set(3, x::ShortDate(table_, "OptionGranted"));
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]);
  r3.set(0, corr).set(1, a[2]);
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]);
  r5.set(0, nonBlank("DP ", Text("DeliveryPoint"))).set(1, a[4]);
  r6.set(1, nonBlank("ACCT: ", Text("Account"))).set(2, nonBlank("EMAIL: ", Text("Email")), {}, 0);
  if (!espp_) {
    r1.set(4, x::ShortDate(table_, "OptionExercised"))
        .set(5, money("SharePrice", false))
        .set(6, money("FMV", false))
        .set(7, sharesText);
    // The four text lines run down rows two to five under the grant date. They keep their stored
    // places, so an empty Other2 leaves a gap on the third row.
    r2.set(3, Text("Other1"), {}, 0);
    r3.set(3, Text("Other2"), {}, 0);
    r4.set(3, Text("Other3"), {}, 0);
    r5.set(3, Text("Other4"), {}, 0);
  } else {
    r1.set(4, money("FMVG", false))
        .set(5, money("SharePrice", true))
        .set(6, sharesText)
        .set(7, x::ShortDate(table_, "TransferDate"))
        .set(8, money("SharePriceDetermined", true));
    // The second row follows the stacked captions of the 3922 columns: the exercise date goes
    // under the grant date, and FMVE under FMVG.
    r2.set(3, x::ShortDate(table_, "OptionExercised")).set(4, money("FMVE", false));
  }
  d.lines = {r1, r2, r3, r4, r5, r6, L::spacer(0.2)};
}

QString TrptStockControl::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Employee Name"));
  // An empty answer for the current index is replaced here, so the subtitle is not left blank.
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptStockControl::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count, hash;
  // SharesTotal() returns this value, so it stays 0 until the summary has been built.
  shares_ = s.totals.real(QStringLiteral("Shares"));
  const QString shares = Vexmo::FormatFloat(QStringLiteral("###,###,###,###.000"), shares_);
  // The count is the table's record count and does not leave out void returns, unlike the shares
  // beside it. With three returns, one of them void, it shows 3 next to the shares of two.
  count.set(0, QStringLiteral("Total employees recorded:"), {true}, 2)
      .set(2, QString::number(table_.recordCount()))
      .set(espp_ ? 6 : 7, shares);
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
  s.lines = {L::spacer(), count, hash};
}

// --- registers -------------------------------------------------------------------------------

TrptStockRegister::TrptStockRegister(const QString& formName, fvdb::Table& table,
                                     const TRegisterClient& client, bool suppressDashes,
                                     QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = formName + QStringLiteral(" Register Listing");
  SetTitle(Caption);
  Report()->setBodyFont(fvreport::reportFont(8));
}

// The base class supplies the columns and this override only moves and renames them, so the base
// must give at least six. Columns 0 and 2 keep their inherited captions. Positions are set
// directly in points here: a left edge of 35 becomes 26.25.
QVector<fvreport::ReportColumn> TrptStockRegister::Columns() const {
  using r3921_detail::Pt;
  // The columns at their places of the layout (1/96 inch from the band's left edge): name
  // control, name, TIN, street, apartment, account.
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("              Employee's Name                    ");
  c[3].caption = QStringLiteral("                   Street Address                   ");
  c[4].caption = QStringLiteral("Apt.");
  c[5].caption = QStringLiteral("     Account Number     ");
  const int left[] = {0, 35, 210, 269, 446, 473};
  const int width[] = {29, 173, 59, 174, 27, 0};
  for (int i = 0; i < 6; ++i) {
    c[i].left = Pt(left[i]);
    c[i].width = width[i] > 0 ? Pt(width[i]) : 0;
  }
  return c;
}

void TrptStockRegister::DetailLines(fvreport::DetailContext& d) {
  Trpt1099Register::DetailLines(d);
  // The delivery point of the continuation line stands under the account.
  if (d.lines.size() < 2) return;
  // The text is copied before the cell is cleared; in the other order the delivery point would be
  // lost. When it is empty, cell 5 is left as the base class made it.
  const QString dp = d.lines[1].text(4);
  if (fvreport::Cell* c = d.lines[1].cell(4)) c->text.clear();
  if (!dp.isEmpty()) d.lines[1].set(5, dp);
}

QString TrptStockRegister::SortSubtitle() const {
  // Upper-casing makes the comparison ignore the case of the index name. Any index other than
  // these two gets the base class's subtitle.
  const QString ix = table_.indexName().toUpper();
  if (ix == QLatin1String("IX_DEFAULT")) return QStringLiteral("Sorted by Natural Order");
  if (ix == QLatin1String("IX_NAME1")) return QStringLiteral("Sorted by Employee Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptStockRegister::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  // The base summary is relabelled by exact text. If the base class words its caption differently,
  // nothing matches and its own wording is printed.
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total payers recorded:");
}
