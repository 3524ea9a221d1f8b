// The 1099-SA control report and register listing (see MSAReports.h).
#include "forms/1099sa/MSAReports.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"
#include "taxchild/FormReports.h"

namespace {
constexpr qreal kLinePitchInches = 0.18;  // a return's lines after the first
constexpr qreal kFirstLineInches = 0.21;  // a return's first line
constexpr qreal kReturnGapInches = 0.07;  // after each return
}  // namespace

namespace msa_reports_detail {

QString DollarText(qint64 stored) { return ReportMoneyText(stored); }

}  // namespace msa_reports_detail

TrptMSA::TrptMSA(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-SA Control Report");
  SetTitle(QStringLiteral("1099-SA Control Report"));
  UseInchLayout(*Report());
}

// Columns in inches from the left margin. Headed (the headings on three lines, the upper two not
// underlined): the marks, the name and address at 0.60, the TIN at 2.92, box 1 from 3.82
// right-aligned to 4.48, box 2 from 4.61 to 5.39, the distribution code from 5.52 centred on
// 5.69, box 4 from 5.96 to 6.75, the type of account at 6.89. Without heading: the account types
// "HSA" at 7.03, "Archer" at 6.98 and "MA" at 7.07, the summary's count at 2.30 and its box 4
// total to 6.74.
enum MsaColumn {
  kMarks,
  kAddress,
  kTin,
  kBox1,
  kBox2,
  kCode,
  kBox4,
  kAccountType,
  kHsa,
  kArcher,
  kMa,
  kCount,
  kBox4Total
};

QVector<fvreport::ReportColumn> TrptMSA::Columns() const {
  return {StackedCaption(ReportColumnAt("Name", 0, 0.58)),
          StackedCaption(ReportColumnAt("Name and Address", 0.60, 2.30)),
          StackedCaption(ReportColumnAt("Taxpayer ID", 2.92, 0.88)),
          StackedCaption(ReportColumnAt("Gross\nDistribution", 3.82, 0.66, Qt::AlignRight)),
          StackedCaption(
              ReportColumnAt("Earnings on\nExcess\nContributions", 4.61, 0.78, Qt::AlignRight)),
          StackedCaption(ReportColumnAt("Dist.\nCode", 5.52, 0.34, Qt::AlignHCenter)),
          StackedCaption(
              ReportColumnAt("Fair Market\nValue on\nDate of Death", 5.96, 0.79, Qt::AlignRight)),
          StackedCaption(ReportColumnAt("Type of\nAccount", 6.89, 0.61)),
          ReportColumnAt("", 7.03, 0.47),
          ReportColumnAt("", 6.98, 0.52),
          ReportColumnAt("", 7.07, 0.43),
          ReportColumnAt("", 2.30, 1.00),
          ReportColumnAt("", 5.80, 0.94, Qt::AlignRight)};
}

void TrptMSA::DetailLines(fvreport::DetailContext& d) {
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const char* box : {"Box1", "Box2", "Box4"})
      d.add(QLatin1String(box), ReturnAmount(table_, box));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const QString dp = Text("DeliveryPoint").trimmed();
  const QString account = Text("Account").trimmed();
  const QString email = Text("Email").trimmed();
  auto amount = [this](const char* field) {
    return ReportMoneyTextNoDollar(ReturnAmount(table_, field));  // its dollar sign blanked
  };
  using L = fvreport::ReportLine;
  QVector<L> rows(6);
  const QString col0[] = {Text("NameControl"), isVoid ? "VOID" : "", corr,
                          Flag("Foreign") ? "Foreign" : "", dp.isEmpty() ? "" : "DP " + dp};
  for (int i = 0; i < 5; ++i) rows[i].set(kMarks, col0[i]).set(kAddress, a[i]);
  rows[0].heightFactor = kFirstLineInches / kLinePitchInches;
  rows[0].set(kTin, tin).set(kBox1, amount("Box1")).set(kBox2, amount("Box2"));
  rows[0].set(kCode, Text("DistributionCode")).set(kBox4, amount("Box4"));
  rows[1].set(kTin, w9);
  // The source of box 5, one mark a line.
  rows[0].set(kHsa, Flag("Box5HSA") ? "HSA" : "");
  rows[1].set(kArcher, Flag("Box5Archer") ? "Archer" : "");
  rows[2].set(kMa, Flag("Box5MSA") ? "MA" : "");
  rows[5].set(kAddress, account.isEmpty() ? "" : "ACCT: " + account);
  rows[5].set(kTin, email.isEmpty() ? "" : "EMAIL: " + email, {}, 5);
  d.lines = rows;
  d.lines << SpacerInches(kReturnGapInches);
}

QString TrptMSA::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

QString TrptMSA::ClientTINSubtitle() const {
  return Vexmo::Trim(QStringLiteral("TIN ") + FormattedTIN(client_.TINType, client_.TIN));
}

void TrptMSA::SummaryLines(fvreport::SummaryContext& s) {
  using msa_reports_detail::DollarText;
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  L count, hash;
  count.set(kMarks, QStringLiteral("Total recipients recorded:"), {true}, 2)
      .set(kCount, QString::number(table_.recordCount()))
      .set(kBox1, DollarText(t.value("Box1")))
      .set(kBox4Total, DollarText(t.value("Box4")));
  hash.set(kMarks, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2)
      .set(kCount, QString::number(hash_))
      .set(kBox2, DollarText(t.value("Box2")));
  s.lines = {L::spacer(), count, hash};
}

TrptMSARegister::TrptMSARegister(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-SA Register Listing");
  SetTitle(QStringLiteral("1099-SA Register Listing"));
  // Inches from the left margin: the name at 0.46, the TIN at 2.73, the street at 3.50, the
  // apartment at 5.85, the account at 6.16 with the delivery point under it.
  ColumnInches = {0, 0.46, 2.73, 3.50, 5.85, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));  // under 9-point headings
}

QString TrptMSARegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}
