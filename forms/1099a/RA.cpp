// The 1099-A control report (see RA.h).
#include "forms/1099a/RA.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace ra_report_detail {

// Lays out the control report one return at a time and closes it with a summary. For each return,
// DetailLines builds six printed lines and, unless the return is void, feeds its amounts to the
// report totals and its TIN to the running hash. SummaryLines then prints those totals and hash_,
// so it depends on the detail pass having run. The cell numbers passed to set() are positions in
// the list that Columns returns, so the three methods must change together.
QString Dollars(qint64 stored) { return QStringLiteral("$") + fvreport::formatMoney(stored); }

// "MM/DD/YY" of a date column; blank when the return has no date (no column, null or the zero
// date).
QString ShortDate(const fvdb::Table& t, const char* column) {
  const fvdb::Field* f = t.findField(QLatin1String(column));
  // The zero date has to be caught here, because QDate::isValid below tests only whether a
  // calendar day exists, not whether a date was entered.
  if (!f || f->isNull() || f->asDateTime() == 0) return QString();
  const QDate d = f->asDate();
  // In a Qt format capital MM is the month, while small mm would mean minutes. March 5, 2015
  // prints as 03/05/15.
  return d.isValid() ? d.toString(QStringLiteral("MM/dd/yy")) : QString();
}

}  // namespace ra_report_detail

TrptA::TrptA(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
             QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-A Control Report");
  SetTitle(QStringLiteral("1099-A Control Report"));
  UseInchLayout(*Report());
}

QVector<fvreport::ReportColumn> TrptA::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.60, the TIN at 3.16, the
  // date at 3.98, the balance and the fair market value right-aligned to 5.70 and 6.89, the
  // liability at 7.04; the description lines (no heading) from 4.69.
  return {ReportColumnAt("Name", 0, 0.58),
          ReportColumnAt("Name and Address", 0.60, 2.50),
          ReportColumnAt("Taxpayer ID", 3.16, 0.78),
          ReportColumnAt("Date", 3.98, 0.60),
          ReportColumnAt("Balance Outstanding", 4.31, 1.39, Qt::AlignRight),
          ReportColumnAt("Fair Market", 5.80, 1.09, Qt::AlignRight),
          ReportColumnAt("Liable", 7.04, 0.46),
          ReportColumnAt("", 4.69, 2.81)};
}

void TrptA::DetailLines(fvreport::DetailContext& d) {
  namespace x = ra_report_detail;
  // Entries 0 to 4 are read below without a size test, so the list must hold at least five lines.
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  // A void return skips the totals and the hash only. Its amounts and TIN still print on the first
  // line below.
  if (!isVoid) {
    d.add(QStringLiteral("Balance"), ReturnAmount(table_, "Balance"));
    d.add(QStringLiteral("FairMarket"), ReturnAmount(table_, "FairMarket"));
    AddToHash(Text("TIN"));
  }
  // Masking affects the printed text alone. The hash above takes the stored TIN, so it comes out
  // the same whether or not TINs are truncated.
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  // CorrectedC is tested first, so a return with both flags prints CORR-C.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  // Drops the label together with an empty value: "12" gives "DP 12", while blanks alone give
  // nothing.
  auto nonBlank = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(0, Text("NameControl")).set(1, a[0]).set(2, tin).set(3, x::ShortDate(table_, "Acquired"));
  r1.set(4, x::Dollars(ReturnAmount(table_, "Balance")))
      .set(5, x::Dollars(ReturnAmount(table_, "FairMarket")))
      .set(6, Flag("Responsible") ? QStringLiteral("  YES  ") : QStringLiteral("  NO   "));
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9);
  // Cell 7 starts at 4.69 inches and runs across the space of cells 4 to 6, so the description
  // goes on lines that leave those cells empty.
  r3.set(0, corr).set(1, a[2]).set(7, Text("Description1"));
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]).set(7, Text("Description2"));
  r5.set(0, nonBlank("DP ", Text("DeliveryPoint"))).set(1, a[4]);
  r6.set(1, nonBlank("ACCT: ", Text("Account"))).set(2, nonBlank("EMAIL: ", Text("Email")), {}, 0);
  // All six lines are kept even when their cells are blank, so each return has the same number of
  // lines.
  d.lines = {r1, r2, r3, r4, r5, r6, SpacerInches(0.12)};
}

QString TrptA::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Borrower Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptA::SummaryLines(fvreport::SummaryContext& s) {
  namespace x = ra_report_detail;
  using L = fvreport::ReportLine;
  L count, hash;
  // The count is the table's record count, void returns included, while the two totals beside it
  // leave them out.
  count.set(0, QStringLiteral("Total borrowers recorded:"), {true}, 2)
      .set(2, QString::number(table_.recordCount()))
      .set(4, x::Dollars(s.totals.value("Balance")))
      .set(5, x::Dollars(s.totals.value("FairMarket")));
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
  s.lines = {L::spacer(), count, hash};
}
