// The 1099-CAP control report (see RCap.h).
#include "forms/1099cap/RCap.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rcap_detail {

// A date column in `format`; empty for no date.
QString CAPDateText(const fvdb::Table& t, const char* field, const char* format) {
  // A zero date-time counts as no date, like a null; otherwise it would print as a day in 1899.
  const fvdb::Field& f = t.fieldByName(QString::fromLatin1(field));
  return f.isNull() || f.asDateTime() == 0 ? QString()
                                           : f.asDate().toString(QString::fromLatin1(format));
}

}  // namespace rcap_detail

TrptCAP::TrptCAP(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-CAP Control Report");
  SetTitle(QStringLiteral("1099-CAP Control Report"));
  // Columns and the closing rule of each return are given in inches, so the report is set to that
  // layout here.
  UseInchLayout(*Report());
}

// DetailLines and SummaryLines address these columns by position, 0 to 7, so inserting or
// reordering one means renumbering their set calls. The last column lies over the right part of
// the name column; that works because the detail lines leave column 7 empty.
QVector<fvreport::ReportColumn> TrptCAP::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.60, the TIN at 3.16, the
  // date under its heading at 4.06, the receipts and shares right-aligned to 5.61 and
  // 6.30 under their headings at 4.74 and 5.78, the class of stock at 6.46; last, the summary's
  // count and hash at 2.30.
  return {ReportColumnAt("Name", 0, 0.58),
          ReportColumnAt("Name and Address", 0.60, 2.54),
          ReportColumnAt("Taxpayer ID", 3.16, 0.88),
          ReportColumnAt("Date", 4.06, 0.66),
          ReportColumnAt("Receipts", 4.74, 0.87, Qt::AlignRight, Qt::AlignLeft),
          ReportColumnAt("Shares", 5.78, 0.52, Qt::AlignRight, Qt::AlignLeft),
          ReportColumnAt("Class of Stock", 6.46, 1.04),
          ReportColumnAt("", 2.30, 0.84)};
}

void TrptCAP::DetailLines(fvreport::DetailContext& d) {
  using namespace rcap_detail;
  // Entries 0 to 4 are read below without a check, so the list must hold at least five.
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  // A void return is still printed with its amount but stays out of the total and the hash. Of
  // three returns of 100.00 with one void, the receipts total 200.00.
  if (!isVoid) {
    d.add("Receipts", ReturnAmount(table_, "Receipts"));
    // The hash takes the stored TIN, not the printed one, so truncating TINs leaves it unchanged.
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const QString w9 = CAPDateText(table_, "W9Date", "MM/dd/yy");
  // When both correction flags are set, CORR-C wins.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  // Drops the prefix along with a blank value, so no bare "ACCT: " is printed.
  auto nonBlank = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  // A missing count prints as blank, while a stored zero prints as 0.
  const fvdb::Field& shares = table_.fieldByName(QStringLiteral("Shares"));
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(0, Text("NameControl"))
      .set(1, a[0])
      .set(2, tin)
      .set(3, CAPDateText(table_, "TransactionDate", "MM/dd/yy"))  // as the box shows it
      .set(4, ReportMoneyText(ReturnAmount(table_, "Receipts")))
      .set(5, shares.isNull() ? QString() : QString::number(shares.asInteger()))
      .set(6, Text("Classes"));
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9.isEmpty() ? "" : "W-9 " + w9);
  r3.set(0, corr).set(1, a[2]);
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]);
  r5.set(0, nonBlank("DP ", Text("DeliveryPoint"))).set(1, a[4]);
  r6.set(1, nonBlank("ACCT: ", Text("Account"))).set(2, nonBlank("EMAIL: ", Text("Email")), {}, 4);
  d.lines = {r1, r2, r3, r4, r5, r6, SilverRuleInches(0.12)};
}

// The subtitle follows the table's current index; an index that yields no text falls back to a
// general one.
QString TrptCAP::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Shareholder Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

// The receipts total and the hash are built up by DetailLines, so they are complete only after the
// last return; the "Receipts" key must match the one used there. The count comes from the table
// itself and does not leave out void returns.
void TrptCAP::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count, hash;
  count.set(1, QStringLiteral("Total shareholders recorded:"))
      .set(7, QString::number(table_.recordCount()))
      .set(4, ReportMoneyText(s.totals.value("Receipts")));
  hash.set(1, QStringLiteral("Hash of Taxpayer ID:")).set(7, QString::number(hash_));
  s.lines = {L::spacer(), count, hash};
}
