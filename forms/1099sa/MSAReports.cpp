// The 1099-SA control report and register listing (see MSAReports.h).
#include "forms/1099sa/MSAReports.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace msa_reports_detail {

QString DollarText(qint64 stored) { return ReportMoneyText(stored); }

}  // namespace msa_reports_detail

TrptMSA::TrptMSA(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-SA Control Report");
  SetTitle(QStringLiteral("1099-SA Control Report"));
}

QVector<fvreport::ReportColumn> TrptMSA::Columns() const {
  // The headings stand on three lines, the upper two not underlined.
  return {
      StackedCaption(ReportColumnOf("Name", 34)),
      StackedCaption(ReportColumnOf("Name and Address", 140)),
      StackedCaption(ReportColumnOf("Taxpayer ID", 62)),
      StackedCaption(ReportColumnOf("Gross\nDistribution", 62, Qt::AlignRight)),
      StackedCaption(ReportColumnOf("Earnings on\nExcess\nContributions", 62, Qt::AlignRight)),
      StackedCaption(ReportColumnOf("Dist.\nCode", 26, Qt::AlignCenter)),
      StackedCaption(ReportColumnOf("Fair Market\nValue on\nDate of Death", 62, Qt::AlignRight)),
      StackedCaption(ReportColumnOf("Type of\nAccount", 40))};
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
  for (int i = 0; i < 5; ++i) rows[i].set(0, col0[i]).set(1, a[i]);
  rows[0].set(2, tin).set(3, amount("Box1")).set(4, amount("Box2"));
  rows[0].set(5, Text("DistributionCode")).set(6, amount("Box4"));
  rows[1].set(2, w9);
  // The source of box 5, one mark a line.
  rows[0].set(7, Flag("Box5HSA") ? "HSA" : "");
  rows[1].set(7, Flag("Box5Archer") ? "Archer" : "");
  rows[2].set(7, Flag("Box5MSA") ? "MA" : "");
  rows[5].set(1, account.isEmpty() ? "" : "ACCT: " + account);
  rows[5].set(2, email.isEmpty() ? "" : "EMAIL: " + email, {}, 3);
  d.lines = rows;
  d.lines << L::spacer(0.5);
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
  count.set(0, QStringLiteral("Total recipients recorded:"), {true}, 2)
      .set(2, QString::number(table_.recordCount()))
      .set(3, DollarText(t.value("Box1")))
      .set(6, DollarText(t.value("Box4")));
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2)
      .set(2, QString::number(hash_))
      .set(4, DollarText(t.value("Box2")));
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
}

QString TrptMSARegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}
