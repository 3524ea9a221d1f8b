// The 1099-CAP control report (see RCap.h).
#include "forms/1099cap/RCap.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rcap_detail {

// The amount received as the window shows it, currency sign included.
QString CAPDollarText(qint64 stored) { return "$" + fvreport::formatMoney(stored); }

// A date column in `format`; empty for no date.
QString CAPDateText(const fvdb::Table& t, const char* field, const char* format) {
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
}

QVector<fvreport::ReportColumn> TrptCAP::Columns() const {
  return {ReportColumnOf("Name", 42),
          ReportColumnOf("Name and Address", 184),
          ReportColumnOf("Taxpayer ID", 65),
          ReportColumnOf("Date", 49),
          ReportColumnOf("Receipts", 69, Qt::AlignRight),
          ReportColumnOf("Shares", 50, Qt::AlignRight),
          ReportColumnOf("Class of Stock", 79)};
}

void TrptCAP::DetailLines(fvreport::DetailContext& d) {
  using namespace rcap_detail;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    d.add("Receipts", ReturnAmount(table_, "Receipts"));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const QString w9 = CAPDateText(table_, "W9Date", "MM/dd/yy");
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("COR-C")
                       : Flag("CorrectedG") ? QStringLiteral("COR-G")
                                            : QString();
  const QString dp = Text("DeliveryPoint").trimmed();
  const QString email = Text("Email").trimmed();
  const fvdb::Field& shares = table_.fieldByName(QStringLiteral("Shares"));
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(0, Text("NameControl"))
      .set(1, a[0])
      .set(2, tin)
      .set(3, CAPDateText(table_, "TransactionDate", "MM/dd/yyyy"))
      .set(4, CAPDollarText(ReturnAmount(table_, "Receipts")))
      .set(5, shares.isNull() ? QString() : QString::number(shares.asInteger()))
      .set(6, Text("Classes"));
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9.isEmpty() ? "" : "W-9 " + w9);
  r3.set(0, corr).set(1, a[2]);
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]);
  r5.set(0, dp.isEmpty() ? "" : "DP " + dp).set(1, a[4]);
  r6.set(1, "ACCT: " + Text("Account")).set(2, email.isEmpty() ? "" : "EMAIL: " + email, {}, 4);
  d.lines = {r1, r2, r3, r4, r5, r6, L::spacer(0.5)};
}

QString TrptCAP::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Shareholder Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptCAP::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count, hash;
  count.set(0, QStringLiteral("Total shareholders recorded:"), {true}, 2)
      .set(2, QString::number(table_.recordCount()))
      .set(4, rcap_detail::CAPDollarText(s.totals.value("Receipts")));
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
  s.lines = {L::spacer(), count, hash};
}
