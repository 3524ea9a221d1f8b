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

QString TotalText(qint64 stored) { return "$" + fvreport::formatMoney(stored); }

}  // namespace rpatr_detail

TrptPATR::TrptPATR(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-PATR Control Report");
  SetTitle(QStringLiteral("1099-PATR Control Report"));
}

QVector<fvreport::ReportColumn> TrptPATR::Columns() const {
  return {ReportColumnOf("Name", 43),
          ReportColumnOf("Name and Address", 181),
          ReportColumnOf("Taxpayer ID", 63),
          ReportColumnOf("Boxes 1-10", 34),
          ReportColumnOf("", 90, Qt::AlignRight),
          ReportColumnOf("", 40),
          ReportColumnOf("", 78, Qt::AlignRight)};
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
    return fvreport::formatMoney(ReturnAmount(table_, box));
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
  d.lines = {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], L::spacer(0.5)};
}

QString TrptPATR::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptPATR::SummaryLines(fvreport::SummaryContext& s) {
  using rpatr_detail::kPatrBoxes;
  using rpatr_detail::TotalText;
  using L = fvreport::ReportLine;
  QVector<L> lines(5);
  for (int i = 0; i < 5; ++i) {
    lines[i]
        .set(3, QStringLiteral("Box %1").arg(i + 1))
        .set(4, TotalText(s.totals.value(kPatrBoxes[i])));
    lines[i]
        .set(5, QStringLiteral("Box %1").arg(i + 6))
        .set(6, TotalText(s.totals.value(kPatrBoxes[i + 5])));
  }
  lines[1]
      .set(1, QStringLiteral("Total recipients recorded:"), {true})
      .set(2, QString::number(table_.recordCount()));
  lines[3].set(1, QStringLiteral("Hash of Taxpayer ID:"), {true}).set(2, QString::number(hash_));
  s.lines = {L::spacer(), lines[0], lines[1], lines[2], lines[3], lines[4]};
}
