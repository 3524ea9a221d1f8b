// The 5498 control report and register listing (see R5498.h).
#include "forms/5498/R5498.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace r5498_detail {

QString DollarText(qint64 stored) { return "$" + fvreport::formatMoney(stored); }

// The boxes of the control report in the order of its totals.
const char* const kBoxes[] = {
    "IRA",   "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance",
    "SEP",   "SIMPLE",   "RothIRA",           "Box12b", "Box13a",     "Box14a",
    "Box15a"};

}  // namespace r5498_detail

QString KindOfIra5498(bool ira, bool sep, bool simple, bool roth) {
  QString kind;
  if (ira) kind = QStringLiteral("[TRADITIONAL");
  if (sep) kind = QStringLiteral("[SEP");
  if (simple) kind = QStringLiteral("[SIMPLE");
  if (roth) kind = QStringLiteral("[ROTH");
  return kind.isEmpty() ? kind : kind + QStringLiteral(" IRA]");
}

Trpt5498::Trpt5498(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("5498 Control Report");
  SetTitle(QStringLiteral("5498 Control Report"));
}

QVector<fvreport::ReportColumn> Trpt5498::Columns() const {
  return {ReportColumnOf("Name", 34),
          ReportColumnOf("Name and Address", 150),
          ReportColumnOf("Taxpayer ID", 62),
          ReportColumnOf("Boxes 1 - 10, 12 - 15", 40),
          ReportColumnOf("", 80, Qt::AlignRight),
          ReportColumnOf("", 40),
          ReportColumnOf("", 80, Qt::AlignRight)};
}

void Trpt5498::DetailLines(fvreport::DetailContext& d) {
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  auto money = [this](const char* f) { return fvreport::formatMoney(ReturnAmount(table_, f)); };
  if (!isVoid) {
    for (const char* f : r5498_detail::kBoxes) d.add(f, ReturnAmount(table_, f));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const fvdb::Field& rmd = table_.fieldByName("Box12a");
  const QString rmdDate = rmd.asDateTime() != 0 ? rmd.asDate().toString("MM/dd/yyyy") : "";
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("COR-C")
                       : Flag("CorrectedG") ? QStringLiteral("COR-G")
                                            : QString();
  const QString dp = Text("DeliveryPoint").trimmed();
  const QString cfsp = Text("CFSP").trimmed();
  const QString year = Text("Box13b").trimmed();
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6, r7, r8, r9;
  r1.set(0, Text("NameControl")).set(1, a[0]).set(2, tin);
  r1.set(3, "Box 1").set(4, money("IRA")).set(5, "Box 2").set(6, money("Rollover"));
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9);
  r2.set(3, "Box 3").set(4, money("RothIRAConversion")).set(5, "Box 4").set(6, money("Rechar"));
  r3.set(0, corr).set(1, a[2]);
  r3.set(3, "Box 5").set(4, money("FairMarket")).set(5, "Box 6").set(6, money("LifeInsurance"));
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]);
  r4.set(3, KindOfIra5498(Flag("IRAInd"), Flag("SEPInd"), Flag("SIMPLEInd"), Flag("RothIRAInd")),
         {}, 2);
  r4.set(5, "Box 8").set(6, money("SEP"));
  r5.set(0, dp.isEmpty() ? "" : "DP " + dp).set(1, a[4]);
  r5.set(3, "Box 9").set(4, money("SIMPLE")).set(5, "Box 10").set(6, money("RothIRA"));
  const QString account = Text("Account").trimmed();
  r6.set(1, account.isEmpty() ? "" : "ACCT: " + account)
      .set(2, cfsp.isEmpty() ? "" : "CFSP: " + cfsp);
  r6.set(3, "Box 12a").set(4, rmdDate).set(5, "Box 12b").set(6, money("Box12b"));
  const QString email = Text("Email").trimmed();
  r7.set(1, email.isEmpty() ? "" : "EMAIL: " + email);
  r7.set(3, "Box 13a").set(4, money("Box13a"));
  r7.set(5, year.isEmpty() ? "" : "YEAR: " + year).set(6, Text("Box13c"));
  r8.set(1, Flag("RMDInd") ? "*** RMD FOR 2016 ***" : "");
  r8.set(3, "Box 14a").set(4, money("Box14a")).set(5, "Box 14b").set(6, Text("Box14b"));
  r9.set(3, "Box 15a").set(4, money("Box15a")).set(5, "Box 15b").set(6, Text("Box15b"));
  d.lines = {r1, r2, r3, r4, r5, r6, r7, r8, r9, L::spacer(0.5)};
}

QString Trpt5498::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Participant Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void Trpt5498::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  auto total = [&s](const char* f) {
    return r5498_detail::DollarText(s.totals.value(QString::fromLatin1(f)));
  };
  const struct {
    const char* left;
    const char* leftBox;
    const char* right;
    const char* rightBox;
  } pairs[] = {{"Box 1", "IRA", "Box 2", "Rollover"},
               {"Box 3", "RothIRAConversion", "Box 4", "Rechar"},
               {"Box 5", "FairMarket", "Box 6", "LifeInsurance"},
               {"Box 9", "SIMPLE", "Box 8", "SEP"},
               {"Box 13a", "Box13a", "Box 10", "RothIRA"},
               {"Box 14a", "Box14a", "Box 12b", "Box12b"},
               {"Box 15a", "Box15a", nullptr, nullptr}};
  QVector<L> lines;
  for (const auto& p : pairs) {
    L l;
    l.set(3, p.left).set(4, total(p.leftBox));
    if (p.right) l.set(5, p.right).set(6, total(p.rightBox));
    lines << l;
  }
  lines[1]
      .set(1, QStringLiteral("Total participants recorded:"), {true})
      .set(2, QString::number(table_.recordCount()));
  lines[2].set(1, QStringLiteral("Hash of Taxpayer ID:"), {true}).set(2, QString::number(hash_));
  s.lines = {L::spacer()};
  s.lines += lines;
}

Trpt5498Register::Trpt5498Register(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("5498 Register Listing");
  SetTitle(QStringLiteral("5498 Register Listing"));
}

QVector<fvreport::ReportColumn> Trpt5498Register::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("           Participant's Name           ");
  return c;
}

QString Trpt5498Register::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Participant Name");
  return Trpt1099Register::SortSubtitle();
}

void Trpt5498Register::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total participants recorded:");
}
