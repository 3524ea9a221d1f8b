// The 1099-PATR control report (see RPatr.h).
#include "forms/1099patr/RPatr.h"

#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rpatr_detail {

// The ten boxes in the order of the report's two box columns: boxes 1-5 on the left, 6-10 on
// the right, side by side.
const char* const kPatrBoxes[] = {"Patronage",           "NonPatronage",
                                  "PerUnitRetain",       "Federal",
                                  "Redemption",          "DomesticDeduction",
                                  "InvestmentCredit",    "WorkOpportunityCredit",
                                  "PatronAMTAdjustment", "Box10"};

}  // namespace rpatr_detail

TrptPATR::TrptPATR(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-PATR Control Report");
  SetTitle(QStringLiteral("1099-PATR Control Report"));
  UseInchLayout(*Report());
}

QVector<fvreport::ReportColumn> TrptPATR::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.60, the TIN at 3.12, the
  // box labels at 4.00 and 5.81 with their amounts right-aligned to 5.73 and 7.45, the box
  // heading centred over both; last, the summary's captions at 0.73 and its count and hash at
  // 2.34.
  const QString none;
  return {ReportColumnAt("Name", 0, 0.58),
          ReportColumnAt("Name and Address", 0.60, 2.50),
          ReportColumnAt("Taxpayer ID", 3.12, 0.86),
          ReportColumnAt(none, 4.00, 0.55),
          ReportColumnAt(none, 4.58, 1.15, Qt::AlignRight),
          ReportColumnAt(none, 5.81, 0.55),
          ReportColumnAt(none, 6.39, 1.06, Qt::AlignRight),
          ReportColumnAt("Boxes 1-10", 4.00, 3.45, Qt::AlignLeft, Qt::AlignHCenter),
          ReportColumnAt(none, 0.73, 1.59),
          ReportColumnAt(none, 2.34, 0.90)};
}

void TrptPATR::DetailLines(fvreport::DetailContext& d) {
  using rpatr_detail::kPatrBoxes;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const char* box : kPatrBoxes) d.add(box, ReturnAmount(table_, box));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const QString cfsp = Text("CFSP").trimmed();
  const QString dp = Text("DeliveryPoint").trimmed();
  const QString account = Text("Account").trimmed();
  const QString email = Text("Email").trimmed();
  auto amount = [this](const char* box) {
    return ReportMoneyTextNoDollar(ReturnAmount(table_, box));
  };
  using L = fvreport::ReportLine;
  QVector<L> lines(6);
  const QString left[] = {Text("NameControl"), isVoid ? QStringLiteral("VOID") : QString(), corr,
                          Flag("Foreign") ? QStringLiteral("Foreign") : QString(),
                          dp.isEmpty() ? QString() : "DP " + dp};
  const QString notes[] = {tin, w9,
                           Flag("SecondTINNotice") ? QStringLiteral("2nd Notice") : QString(),
                           cfsp.isEmpty() ? QString() : "CFSP: " + cfsp, QString()};
  for (int i = 0; i < 5; ++i) {
    lines[i].set(0, left[i]).set(1, a.value(i)).set(2, notes[i]);
    lines[i].set(3, QStringLiteral("Box %1").arg(i + 1)).set(4, amount(kPatrBoxes[i]));
    if (i < 4)
      lines[i].set(5, QStringLiteral("Box %1").arg(i + 6)).set(6, amount(kPatrBoxes[i + 5]));
  }
  lines[4].set(5, Vexmo::ProperCaseLower(Text("Box10Type"))).set(6, amount("Box10"));
  lines[5]
      .set(1, account.isEmpty() ? QString() : "ACCT: " + account)
      .set(2, email.isEmpty() ? QString() : "EMAIL: " + email, {}, 2);
  d.lines = {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], SilverRuleInches(0.13)};
}

QString TrptPATR::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptPATR::SummaryLines(fvreport::SummaryContext& s) {
  using rpatr_detail::kPatrBoxes;
  using L = fvreport::ReportLine;
  QVector<L> lines(5);
  for (int i = 0; i < 5; ++i) {
    lines[i]
        .set(3, QStringLiteral("Box %1").arg(i + 1))
        .set(4, ReportMoneyText(s.totals.value(kPatrBoxes[i])));
    lines[i]
        .set(5, QStringLiteral("Box %1").arg(i + 6))
        .set(6, ReportMoneyText(s.totals.value(kPatrBoxes[i + 5])));
  }
  // The count a quarter inch below the summary's top, the hash 0.44 inch below it: the box
  // totals begin 0.07 inch down so that the second line starts at 0.25, and that line is 0.19
  // inch high so that the third starts at 0.44.
  lines[1]
      .set(8, QStringLiteral("Total recipients recorded:"))
      .set(9, QString::number(table_.recordCount()));
  lines[1].heightFactor = InchLines(0.19);
  lines[2].set(8, QStringLiteral("Hash of Taxpayer ID:")).set(9, QString::number(hash_));
  s.lines = {SpacerInches(0.07), lines[0], lines[1], lines[2], lines[3], lines[4]};
}
