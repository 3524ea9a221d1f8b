// The 1098-T control report (see RT98T.h).
#include "forms/1098t/RT98T.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rt98t_detail {

// A detail amount: the money text with its dollar sign blanked (" 1,234.56", "( 25.50)").
QString BlankDollar(qint64 stored) { return ReportMoneyTextNoDollar(stored); }
// A total: the money text with its dollar sign ("$1,234.56", "($25.50)").
QString DollarText(qint64 stored) { return ReportMoneyText(stored); }

}  // namespace rt98t_detail

TrptT98T::TrptT98T(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1098-T Control Report");
  SetTitle(QStringLiteral("1098-T Control Report"));
  UseInchLayout(*Report());
}

// Columns in inches from the left margin. The headings: "Box 1", "Box 4" and "Box 6" over
// "Box 2", "Box 5" and "Box 10" at 5.17, 5.95 and 6.73 (the lower line underlined), "Name" at
// 0.01, "Name and Address" at 0.60, "Taxpayer ID" at 3.01, "Half-Time" at 3.82 and "Graduate" at
// 4.49. A return's marks at 0.00, its address lines at 0.60 (2.37 wide), its TIN, W-9 date and
// e-mail at 3.01, the half-time and graduate marks centred in 3.85-4.34 and 4.51-5.06, the box 7
// and box 3 texts at 3.85, the amounts ending at 5.86, 6.64 and 7.46; the summary's count and
// hash at 2.03.
enum T98TColumn {
  kHeadName,
  kHeadAddress,
  kHeadTin,
  kHeadHalftime,
  kHeadGraduate,
  kHeadBox1,
  kHeadBox4,
  kHeadBox6,
  kMarks,
  kAddress,
  kTin,
  kHalftime,
  kGraduate,
  kNote,
  kBox1,
  kBox4,
  kBox6,
  kCount
};

QVector<fvreport::ReportColumn> TrptT98T::Columns() const {
  // The box headings on two lines, one box over the other.
  return {StackedCaption(ReportColumnAt("Name", 0.01, 0.55)),
          StackedCaption(ReportColumnAt("Name and Address", 0.60, 2.37)),
          StackedCaption(ReportColumnAt("Taxpayer ID", 3.01, 0.78)),
          StackedCaption(ReportColumnAt("Half-Time", 3.82, 0.64)),
          StackedCaption(ReportColumnAt("Graduate", 4.49, 0.64)),
          StackedCaption(ReportColumnAt("Box 1\nBox 2", 5.17, 0.7)),
          StackedCaption(ReportColumnAt("Box 4\nBox 5", 5.95, 0.7)),
          StackedCaption(ReportColumnAt("Box 6\nBox 10", 6.73, 0.7)),
          ReportColumnAt("", 0, 0.58),
          ReportColumnAt("", 0.60, 2.37),
          ReportColumnAt("", 3.01, 0.8),
          ReportColumnAt("", 3.85, 4.34 - 3.85, Qt::AlignHCenter),
          ReportColumnAt("", 4.51, 5.06 - 4.51, Qt::AlignHCenter),
          ReportColumnAt("", 3.85, 3.6),
          ReportColumnEndingAt("", 5.86, 0.8),
          ReportColumnEndingAt("", 6.64, 0.75),
          ReportColumnEndingAt("", 7.46, 0.78),
          ReportColumnAt("", 2.03, 0.95)};
}

void TrptT98T::DetailLines(fvreport::DetailContext& d) {
  using rt98t_detail::BlankDollar;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const char* box : {"Box1", "Box2", "Box4", "Box5", "Box6", "Box10"})
      d.add(QString::fromLatin1(box), ReturnAmount(table_, box));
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
  auto amount = [this](const char* box) { return BlankDollar(ReturnAmount(table_, box)); };
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(kMarks, Text("NameControl")).set(kAddress, a[0]).set(kTin, tin);
  r1.set(kHalftime, Flag("Halftime") ? "[ X ]" : "")
      .set(kGraduate, Flag("Graduate") ? "[ X ]" : "");
  r1.set(kBox1, amount("Box1")).set(kBox4, amount("Box4")).set(kBox6, amount("Box6"));
  r2.set(kMarks, isVoid ? "VOID" : "").set(kAddress, a[1]).set(kTin, w9);
  r2.set(kBox1, amount("Box2")).set(kBox4, amount("Box5")).set(kBox6, amount("Box10"));
  r3.set(kMarks, corr).set(kAddress, a[2]);
  r4.set(kMarks, Flag("Foreign") ? "Foreign" : "").set(kAddress, a[3]);
  if (Flag("Box7"))
    r4.set(kNote, QStringLiteral("Box 1 or 2 includes amounts for period beginning Jan-Mar 2016"));
  r5.set(kMarks, tagged("DP ", "DeliveryPoint")).set(kAddress, a[4]);
  if (Flag("Box3"))
    r5.set(kNote, QStringLiteral("Institution has changed its reporting method for 2015"));
  r6.set(kAddress, tagged("ACCT: ", "Account")).set(kTin, tagged("EMAIL: ", "Email"));
  d.lines = {r1, r2, r3, r4, r5, r6, SpacerInches(0.10)};
}

QString TrptT98T::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Student Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptT98T::SummaryLines(fvreport::SummaryContext& s) {
  using rt98t_detail::DollarText;
  using L = fvreport::ReportLine;
  L count, hash;
  count.set(kAddress, QStringLiteral("Total students recorded:"))
      .set(kCount, QString::number(table_.recordCount()))
      .set(kBox1, DollarText(s.totals.value("Box1")))
      .set(kBox4, DollarText(s.totals.value("Box4")))
      .set(kBox6, DollarText(s.totals.value("Box6")));
  hash.set(kAddress, QStringLiteral("Hash of Taxpayer ID:"))
      .set(kCount, QString::number(hash_))
      .set(kBox1, DollarText(s.totals.value("Box2")))
      .set(kBox4, DollarText(s.totals.value("Box5")))
      .set(kBox6, DollarText(s.totals.value("Box10")));
  s.lines = {count, hash};
}
