// The 1099-C control report (see RC.h).
#include "forms/1099c/RC.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rc_detail {

// A date column as "mm/dd/yyyy"; empty for no date.
QString CDateText(const fvdb::Table& t, const char* field) {
  const fvdb::Field& f = t.fieldByName(QString::fromLatin1(field));
  return f.isNull() || f.asDateTime() == 0 ? QString() : f.asDate().toString("MM/dd/yyyy");
}

}  // namespace rc_detail

TrptC::TrptC(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
             QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-C Control Report");
  SetTitle(QStringLiteral("1099-C Control Report"));
  UseInchLayout(*Report());
}

QVector<fvreport::ReportColumn> TrptC::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.60, the TIN at 2.98, the
  // date (and the description lines under it) at 3.92, the amount, interest and fair market
  // value right-aligned to 5.37, 6.17 and 6.99 under their headings at 4.75, 5.51 and 6.30, the
  // code centred under its heading at 7.08; last, the summary's count and hash at 2.06.
  return {ReportColumnAt("Name", 0, 0.58),
          ReportColumnAt("Name and Address", 0.60, 2.36),
          ReportColumnAt("Taxpayer ID", 2.98, 0.92),
          ReportColumnAt("Date", 3.92, 0.80),
          ReportColumnAt("Amount", 4.75, 0.62, Qt::AlignRight, Qt::AlignLeft),
          ReportColumnAt("Interest", 5.51, 0.66, Qt::AlignRight, Qt::AlignLeft),
          ReportColumnAt("Fair Market", 6.30, 0.69, Qt::AlignRight, Qt::AlignLeft),
          ReportColumnAt("ECode", 7.08, 0.18, Qt::AlignCenter, Qt::AlignLeft),
          ReportColumnAt("", 2.06, 0.90)};
}

void TrptC::DetailLines(fvreport::DetailContext& d) {
  using namespace rc_detail;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const char* f : {"Amount", "Interest", "FairMarket"})
      d.add(QString::fromLatin1(f), ReturnAmount(table_, f));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const QString w9 = CDateText(table_, "W9Date");
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  auto nonBlank = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(0, Text("NameControl")).set(1, a[0]).set(2, tin).set(3, CDateText(table_, "Canceled"));
  r1.set(4, ReportMoneyTextNoDollar(ReturnAmount(table_, "Amount")))
      .set(5, ReportMoneyTextNoDollar(ReturnAmount(table_, "Interest")))
      .set(6, ReportMoneyTextNoDollar(ReturnAmount(table_, "FairMarket")))
      .setAligned(7, Text("ECode"), Qt::AlignCenter);
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9.isEmpty() ? "" : "W-9 " + w9);
  r2.set(3, Text("Description1"), {}, 4);
  r3.set(0, corr).set(1, a[2]).set(3, Text("Description2"), {}, 4);
  r4.set(0, Flag("Foreign") ? "(Foreign)" : "").set(1, a[3]).set(3, Text("Description3"), {}, 4);
  r5.set(0, nonBlank("DP ", Text("DeliveryPoint"))).set(1, a[4]);
  r5.set(3,
         Flag("Liable")
             ? QStringLiteral("The debtor was personally liable for repayment of the debt")
             : QString(),
         {}, 5);
  r6.set(1, nonBlank("ACCT: ", Text("Account"))).set(3, nonBlank("EMAIL: ", Text("Email")), {}, 4);
  d.lines = {r1, r2, r3, r4, r5, r6, SilverRuleInches(0.12)};
}

QString TrptC::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Debtor Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptC::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count, hash;
  count.set(1, QStringLiteral("Total debtors recorded:"))
      .set(8, QString::number(table_.recordCount()))
      .set(4, ReportMoneyText(s.totals.value("Amount")))
      .set(6, ReportMoneyText(s.totals.value("FairMarket")));
  hash.set(1, QStringLiteral("Hash of Taxpayer ID:")).set(8, QString::number(hash_));
  // A zero interest total is left out; the other two print even when zero.
  if (s.totals.value("Interest") != 0) hash.set(5, ReportMoneyText(s.totals.value("Interest")));
  s.lines = {L::spacer(), count, hash};
}
