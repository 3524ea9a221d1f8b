// The 1099-R control report and register listing (see RReports.h).
#include "forms/1099r/RReports.h"

#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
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
}

QVector<fvreport::ReportColumn> TrptR::Columns() const {
  return {ReportColumnOf("Name", 34),
          ReportColumnOf("Name and Address", 140),
          ReportColumnOf("Taxpayer ID", 70),
          ReportColumnOf("Boxes 1, 2a, 3 - 6, 8 - 11", 36),
          ReportColumnOf("", 60, Qt::AlignRight),
          ReportColumnOf("Indicators/State ID", 80)};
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
  for (int i = 0; i < 5; ++i) rows[i].set(0, col0[i]).set(1, a[i]);
  rows[5].set(1, nonEmpty("ACCT: ", Text("Account")));
  rows[6].set(1, nonEmpty("EMAIL: ", Text("Email")));
  rows[0].set(2, tin);
  rows[1].set(2, w9);
  rows[2].set(2, nonEmpty("CFSP: ", Text("CFSP")));
  const QString captions[] = {"Box 1",
                              "Box 2a",
                              "Box 3",
                              "Box 4",
                              "Box 5",
                              "Box 6",
                              "Box 8 (" + Text("OtherPct") + "%)",
                              "Box 9a,b (" + Text("YourPct") + "%)",
                              "Box 10",
                              Text("RothDate").trimmed().isEmpty()
                                  ? QStringLiteral("Box 11")
                                  : "Box 11 ( " + Text("RothDate") + " ) "};
  const char* amounts[] = {"Gross",     "Taxable", "Capital",       "Federal",        "Employee",
                           "NetUnreal", "Other",   "TotalEmployee", "InRothRollover", nullptr};
  for (int i = 0; i < 10; ++i) {
    rows[i].set(3, captions[i]);
    if (amounts[i]) rows[i].set(4, amount(amounts[i]));
  }
  rows[0].set(5, Flag("TotalDist") ? "TOTAL DISTRIBUTION" : "");
  rows[1].set(5, Flag("TaxableNotDetermined") ? "NOT DETERMINED" : "");
  rows[4].set(5, "DIST CODE = " + Text("DistCode"));
  rows[5].set(5, Flag("IRASEP") ? "IRA/SEP/SIMPLE" : "");
  rows[8].set(5, stateId("State1", "PayerState1Number"));
  rows[9].set(5, stateId("State2", "PayerState2Number"));
  // The state block: headings, then each state with its locality.
  rows[7].set(0, "ST  State Tax  State Dist.  Locality  Local Tax  Local Dist.", {}, 3);
  for (int n = 1; n <= 2; ++n) {
    const QString s = QString::number(n);
    auto money = [&](const QString& f) {
      return AmountText(ReturnAmount(table_, f.toLatin1().constData()));
    };
    auto text = [this](const QString& f) { return Text(f.toLatin1().constData()); };
    rows[7 + n].set(0,
                    text("State" + s) + "  " + money("State" + s + "Tax") + "  " +
                        money("State" + s + "Dist") + "  " +
                        Vexmo::ProperCaseLower(text("Local" + s)) + "  " +
                        money("Local" + s + "Tax") + "  " + money("Local" + s + "Dist"),
                    {}, 3);
  }
  d.lines = rows;
  d.lines << L::spacer(0.5);
}

QString TrptR::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptR::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  L count, hash;
  count.set(1, QStringLiteral("Total recipients recorded:"), {true})
      .set(2, QString::number(table_.recordCount()));
  hash.set(1, QStringLiteral("Hash of Taxpayer ID:"), {true}).set(2, QString::number(hash_));
  s.lines = {L::spacer()};
  int i = 0;
  for (const auto& b : r_reports_detail::kBoxes) {
    L line;
    if (i == 0) line = count;
    if (i == 1) line = hash;
    line.set(3, QString::fromLatin1(b.caption))
        .set(4, r_reports_detail::DollarText(t.value(QLatin1String(b.field))));
    s.lines << line;
    ++i;
  }
}

TrptRRegister::TrptRRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-R Register Listing");
  SetTitle(QStringLiteral("1099-R Register Listing"));
}

QString TrptRRegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}
