// The 1098-E control report (see RT98E.h).
#include "forms/1098e/RT98E.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rt98e_detail {

// An amount in the money text, "$" kept, a negative one in parentheses.
QString DollarText(qint64 stored) { return ReportMoneyText(stored); }

}  // namespace rt98e_detail

TrptT98E::TrptT98E(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1098-E Control Report");
  SetTitle(QStringLiteral("1098-E Control Report"));
  UseInchLayout(*Report());
}

// Columns in inches from the left margin: the headings "Name" at 0.01, "Name and Address" at
// 0.60, "Taxpayer ID" at 3.16, "Student Loan Interest" at 4.24 and "Does NOT Include Fees" at
// 5.94; a return's marks at 0.00, its address lines at 0.60 (2.43 wide), its TIN, W-9 date and
// e-mail at 3.16, box 1 ending at 5.32 and the box 2 mark at 6.61; the summary's count and hash
// at 2.12.
enum T98EColumn {
  kHeadName,
  kHeadAddress,
  kHeadTin,
  kHeadInterest,
  kHeadFees,
  kMarks,
  kAddress,
  kTin,
  kInterest,
  kFees,
  kCount
};

QVector<fvreport::ReportColumn> TrptT98E::Columns() const {
  return {ReportColumnAt("Name", 0.01, 0.55),
          ReportColumnAt("Name and Address", 0.60, 2.43),
          ReportColumnAt("Taxpayer ID", 3.16, 0.9),
          ReportColumnAt("Student Loan Interest", 4.24, 1.6),
          ReportColumnAt("Does NOT Include Fees", 5.94, 1.5),
          ReportColumnAt("", 0, 0.58),
          ReportColumnAt("", 0.60, 2.43),
          ReportColumnAt("", 3.16, 1.0),
          ReportColumnEndingAt("", 5.32, 1.05),
          ReportColumnAt("", 6.61, 0.8),
          ReportColumnAt("", 2.12, 1.0)};
}

void TrptT98E::DetailLines(fvreport::DetailContext& d) {
  using rt98e_detail::DollarText;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    d.add("Box1", ReturnAmount(table_, "Box1"));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9S " + w9f.asDate().toString("MM/dd/yy") : "";
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  auto tagged = [this](const char* prefix, const char* field) {
    const QString v = Text(field).trimmed();
    return v.isEmpty() ? QString() : QString::fromLatin1(prefix) + v;
  };
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(kMarks, Text("NameControl")).set(kAddress, a[0]).set(kTin, tin);
  r1.set(kInterest, DollarText(ReturnAmount(table_, "Box1")))
      .set(kFees, Flag("Box2") ? "[ X ]" : "");
  r2.set(kMarks, isVoid ? "VOID" : "").set(kAddress, a[1]).set(kTin, w9);
  r3.set(kMarks, corr).set(kAddress, a[2]);
  r4.set(kMarks, Flag("Foreign") ? "Foreign" : "").set(kAddress, a[3]);
  r5.set(kMarks, tagged("DP ", "DeliveryPoint")).set(kAddress, a[4]);
  r6.set(kAddress, tagged("ACCT: ", "Account")).set(kTin, tagged("EMAIL: ", "Email"));
  d.lines = {r1, r2, r3, r4, r5, r6, SpacerInches(0.12)};
}

QString TrptT98E::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Borrower Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptT98E::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count, hash;
  count.set(kAddress, QStringLiteral("Total borrowers recorded:"))
      .set(kCount, QString::number(table_.recordCount()))
      .set(kInterest, rt98e_detail::DollarText(s.totals.value("Box1")));
  hash.set(kAddress, QStringLiteral("Hash of Taxpayer ID:")).set(kCount, QString::number(hash_));
  s.lines = {count, hash};
}
