// The 1099-R control report and register listing (see RReports.h).
#include "forms/1099r/RReports.h"

#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"
#include "taxchild/FormReports.h"

namespace r_reports_detail {

// A return's amount prints its money text with the dollar sign blanked; a total keeps it.
QString AmountText(qint64 stored) { return ReportMoneyTextNoDollar(stored); }
QString DollarText(qint64 stored) { return ReportMoneyText(stored); }

// The summed boxes with their captions, in the order of the summary.
const struct {
  const char* caption;
  const char* field;
} kBoxes[] = {{"Box 1", "Gross"},   {"Box 2a", "Taxable"},       {"Box 3", "Capital"},
              {"Box 4", "Federal"}, {"Box 5", "Employee"},       {"Box 6", "NetUnreal"},
              {"Box 8", "Other"},   {"Box 9b", "TotalEmployee"}, {"Box 10", "InRothRollover"}};

}  // namespace r_reports_detail

TrptR::TrptR(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
             QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("Filer's TIN ");
  Caption = QStringLiteral("1099-R Control Report");
  SetTitle(QStringLiteral("1099-R  Control Report"));
  SubtitlesInHeader = false;  // the filer's TIN and the order close the report
  UseInchLayout(*Report());
}

// Columns in inches from the left margin. Headed: the marks, the name and address at 0.59, the
// TIN at 3.10, the box captions at 3.96 with their amounts right-aligned to 6.07, the indicators
// at 6.16. Without heading: the percentages after "Box 8", "Box 9a,b" and "Box 11", the state
// block under the address (its headings on the return's eighth line), and the summary's count.
enum RColumn {
  kMarks,
  kAddress,
  kTin,
  kBoxCaption,
  kBoxAmount,
  kIndicators,
  kOtherPct,
  kYourPct,
  kRothYear,
  kState,
  kStateTax,
  kStateDist,
  kLocality,
  kLocalTax,
  kLocalDist,
  kCount
};

QVector<fvreport::ReportColumn> TrptR::Columns() const {
  return {ReportColumnAt("Name", 0, 0.57),
          ReportColumnAt("Name and Address", 0.59, 2.49),
          ReportColumnAt("Taxpayer ID", 3.10, 0.84),
          ReportColumnAt("Boxes 1, 2a, 3 - 6, 8 - 11", 3.96, 2.11),
          ReportColumnAt("", 4.90, 1.17, Qt::AlignRight),
          ReportColumnAt("Indicators/State ID", 6.16, 1.34),
          ReportColumnAt("", 4.31, 0.55),
          ReportColumnAt("", 4.48, 0.40),
          ReportColumnAt("", 4.40, 0.60),
          ReportColumnAt("", 0.01, 0.28),
          ReportColumnAt("", 0.30, 0.58, Qt::AlignRight),
          ReportColumnAt("", 1.05, 0.66, Qt::AlignRight),
          ReportColumnAt("", 1.82, 0.64),
          ReportColumnAt("", 2.47, 0.55, Qt::AlignRight),
          ReportColumnAt("", 3.20, 0.61, Qt::AlignRight),
          ReportColumnAt("", 2.08, 1.00)};
}

void TrptR::DetailLines(fvreport::DetailContext& d) {
  using r_reports_detail::AmountText;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const auto& b : r_reports_detail::kBoxes)
      d.add(QLatin1String(b.field), ReturnAmount(table_, b.field));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  auto stateId = [this](const char* state, const char* number) {
    const QString n = Text(number).trimmed();
    return n.isEmpty() ? QString() : Text(state) + "/" + n;
  };
  auto amount = [this](const char* field) { return AmountText(ReturnAmount(table_, field)); };
  using L = fvreport::ReportLine;
  QVector<L> rows(10);
  const QString col0[] = {Text("NameControl"), isVoid ? "VOID" : "", corr,
                          Flag("Foreign") ? "Foreign" : "", nonEmpty("DP ", Text("DeliveryPoint"))};
  for (int i = 0; i < 5; ++i) rows[i].set(kMarks, col0[i]).set(kAddress, a[i]);
  rows[5].set(kAddress, nonEmpty("ACCT: ", Text("Account")));
  rows[6].set(kAddress, nonEmpty("EMAIL: ", Text("Email")));
  rows[0].set(kTin, tin);
  rows[1].set(kTin, w9);
  rows[2].set(kTin, nonEmpty("CFSP: ", Text("CFSP")));
  const char* captions[] = {"Box 1", "Box 2a", "Box 3",    "Box 4",  "Box 5",
                            "Box 6", "Box 8",  "Box 9a,b", "Box 10", "Box 11"};
  const char* amounts[] = {"Gross",     "Taxable", "Capital",       "Federal",        "Employee",
                           "NetUnreal", "Other",   "TotalEmployee", "InRothRollover", nullptr};
  for (int i = 0; i < 10; ++i) {
    rows[i].set(kBoxCaption, QString::fromLatin1(captions[i]));
    if (amounts[i]) rows[i].set(kBoxAmount, amount(amounts[i]));
  }
  rows[6].set(kOtherPct, "(" + Text("OtherPct") + "%)");
  rows[7].set(kYourPct, "(" + Text("YourPct") + "%)");
  if (!Text("RothDate").trimmed().isEmpty())
    rows[9].set(kRothYear, " ( " + Text("RothDate") + " ) ");
  rows[0].set(kIndicators, Flag("TotalDist") ? "TOTAL DISTRIBUTION" : "");
  rows[1].set(kIndicators, Flag("TaxableNotDetermined") ? "NOT DETERMINED" : "");
  rows[4].set(kIndicators, "DIST CODE = " + Text("DistCode"));
  rows[5].set(kIndicators, Flag("IRASEP") ? "IRA/SEP/SIMPLE" : "");
  rows[8].set(kIndicators, stateId("State1", "PayerState1Number"));
  rows[9].set(kIndicators, stateId("State2", "PayerState2Number"));
  // The state block: its underlined headings (from the left of each column), then each state
  // with its locality.
  fvreport::CellStyle heading;
  heading.underline = true;
  const std::pair<int, const char*> headings[] = {
      {kState, "ST"},          {kStateTax, "State Tax"}, {kStateDist, "State Dist."},
      {kLocality, "Locality"}, {kLocalTax, "Local Tax"}, {kLocalDist, "Local Dist."}};
  for (const auto& [column, text] : headings) {
    rows[7].set(column, QString::fromLatin1(text), heading);
    rows[7].cell(column)->align = Qt::AlignLeft;
  }
  for (int n = 1; n <= 2; ++n) {
    const QByteArray s = QByteArray::number(n);
    auto field = [&s](const char* head, const char* tail = "") {
      return QByteArray(head) + s + tail;
    };
    L& row = rows[7 + n];
    row.set(kState, Text(field("State").constData()));
    row.set(kStateTax, amount(field("State", "Tax").constData()));
    row.set(kStateDist, amount(field("State", "Dist").constData()));
    row.set(kLocality, Vexmo::ProperCaseLower(Text(field("Local").constData())));
    row.set(kLocalTax, amount(field("Local", "Tax").constData()));
    row.set(kLocalDist, amount(field("Local", "Dist").constData()));
  }
  d.lines = rows;
  d.lines << SpacerInches(0.01);
}

QString TrptR::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

// The summary: the totals one a line under the box captions; at the left the count (third
// line), the TIN hash (fourth), the order (seventh) and the filer's TIN (eighth).
void TrptR::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  QVector<L> lines(9);
  int i = 0;
  for (const auto& b : r_reports_detail::kBoxes)
    lines[i++]
        .set(kBoxCaption, QString::fromLatin1(b.caption))
        .set(kBoxAmount, r_reports_detail::DollarText(t.value(QLatin1String(b.field))));
  lines[2].set(kAddress, QStringLiteral("Total recipients recorded:"));
  lines[2].set(kCount, QString::number(table_.recordCount()));
  lines[3].set(kAddress, QStringLiteral("Hash of Taxpayer ID:"));
  lines[3].set(kCount, QString::number(hash_));
  lines[6].set(kAddress, SortSubtitle());
  lines[7].set(kAddress, ClientTINSubtitle());
  s.lines = {SpacerInches(0.03)};
  s.lines << lines;
}

TrptRRegister::TrptRRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-R Register Listing");
  SetTitle(QStringLiteral("1099-R Register Listing"));
  // Inches from the left margin: the name at 0.46, the TIN at 2.73, the street at 3.50, the
  // apartment at 5.81, the account at 6.16 with the delivery point under it; lines in 8 point
  // under 9-point headings.
  ColumnInches = {0, 0.46, 2.73, 3.50, 5.81, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
}

QString TrptRRegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}
