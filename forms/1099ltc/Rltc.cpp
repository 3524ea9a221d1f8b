// The 1099-LTC control report (see Rltc.h).
#include "forms/1099ltc/Rltc.h"

#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace {

QString DollarText(qint64 stored) { return "$" + fvreport::formatMoney(stored); }

}  // namespace

TrptLTC::TrptLTC(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-LTC Control Report");
  SetTitle(QStringLiteral("1099-LTC Control Report"));
}

QVector<fvreport::ReportColumn> TrptLTC::Columns() const {
  // The order fixes the cell numbers used in DetailLines and SummaryLines: 0 is the name control,
  // 5 is Box1 and 6 is Box2. Moving a column means renumbering both.
  return {ReportColumnOf("Name", 34),
          ReportColumnOf("Policyholder", 130),
          ReportColumnOf("Taxpayer ID", 62),
          ReportColumnOf("Insured", 130),
          ReportColumnOf("SS Number", 62),
          ReportColumnOf("Gross LTC", 56, Qt::AlignRight),
          ReportColumnOf("Acc Death", 56, Qt::AlignRight)};
}

void TrptLTC::DetailLines(fvreport::DetailContext& d) {
  const QStringList a = ControlReportAddressLines(table_, true);
  // Five entries, and the rows below read ins[0] to ins[4], so the list must still have five after
  // compacting. The domestic ZIP is cut to five digits: "627041234" prints as "62704".
  QStringList ins = {Text("InsName1").trimmed(), Text("InsName2").trimmed(),
                     Text("InsStreet").trimmed(), Text("InsStreet2").trimmed(),
                     Flag("Foreign") ? Text("InsStreet3")
                                     : Vexmo::FormatCityLine40(Text("InsCity"), Text("InsState"),
                                                               Text("InsZip").left(5), QString())};
  CompactAddressLines(ins);
  const bool isVoid = Flag("Void");
  // A void return still prints its amounts, marked VOID, but stays out of the box totals and the
  // TIN hash. The keys "Box1" and "Box2" are the ones SummaryLines reads back.
  if (!isVoid) {
    d.add("Box1", ReturnAmount(table_, "Box1"));
    d.add("Box2", ReturnAmount(table_, "Box2"));
    AddToHash(Text("TIN"));
  }
  // Masking affects only the printed text; the hash above takes the stored TIN. The insured's
  // number has no type column here, so "SSN" is passed as its type.
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const QString ssn =
      truncate_ ? Vexmo::MaskTIN("SSN", Text("InsTIN")) : FormattedTIN("SSN", Text("InsTIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  // A date-time of 0 means that no date was entered, and the text stays empty.
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const fvdb::Field& cert = table_.fieldByName("Certified");
  const QString certified =
      cert.asDateTime() != 0 ? "Certified " + cert.asDate().toString("MM/dd/yyyy") : "";
  // Terminal wins when both flags are set. The trailing blank separates the text from the
  // certification date joined to it below.
  const QString ill = Flag("Terminal")  ? QStringLiteral("Terminally ill ")
                      : Flag("Chronic") ? QStringLiteral("Chronically ill ")
                                        : QString();
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("COR-C")
                       : Flag("CorrectedG") ? QStringLiteral("COR-G")
                                            : QString();
  const QString dp = Text("DeliveryPoint").trimmed();
  const QString email = Text("Email").trimmed();
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(0, Text("NameControl")).set(1, a[0]).set(2, tin).set(3, ins[0]).set(4, ssn);
  r1.set(5, fvreport::formatMoney(ReturnAmount(table_, "Box1")))
      .set(6, fvreport::formatMoney(ReturnAmount(table_, "Box2")));
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9).set(3, ins[1]);
  r2.set(4, Flag("Reimbursed") ? "Reimbursed" : Flag("PerDiem") ? "Per Diem" : "");
  r3.set(0, corr).set(1, a[2]).set(3, ins[2]).set(4, Flag("Qualified") ? "Qual. contract" : "");
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]).set(3, ins[3]);
  // Spans columns 4 to 6, so cells 5 and 6 of this row must stay unused.
  r4.set(4, ill + certified, {}, 3);
  r5.set(0, dp.isEmpty() ? "" : "DP " + dp).set(1, a[4]).set(3, ins[4]);
  r6.set(1, "ACCT: " + Text("Account")).set(3, email.isEmpty() ? "" : "EMAIL: " + email);
  // All six rows are added even when some are blank, which gives each return the same number of
  // lines.
  d.lines = {r1, r2, r3, r4, r5, r6, L::spacer(0.5)};
}

QString TrptLTC::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Policyholder Name"));
  // An empty subtitle means the index was not recognized, and a general text takes its place.
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptLTC::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count, hash, totals;
  // The count comes from the table and so includes void returns, unlike the hash and the totals.
  count.set(0, QStringLiteral("Total policyholders recorded:"), {true}, 2)
      .set(2, QString::number(table_.recordCount()));
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
  // Cells 5 and 6 put each total under its own amount column.
  totals.set(5, DollarText(s.totals.value("Box1"))).set(6, DollarText(s.totals.value("Box2")));
  s.lines = {L::spacer(), count, hash, totals};
}
