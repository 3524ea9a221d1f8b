// The 1099-G control report (see RG.h).
#include "forms/1099g/RG.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rg_report_detail {

// The amounts the report totals, in the order of its summary.
const char* const kTotaled[] = {"Box1", "Box2", "Box4",      "Box5",      "Box6",
                                "Box7", "Box9", "State1Tax", "State2Tax", "BlankBox"};

// An amount as the report shows it beside its box: the money text without its dollar sign.
QString Amount(qint64 stored) { return fvreport::formatMoney(stored); }
QString Dollars(qint64 stored) { return QStringLiteral("$") + fvreport::formatMoney(stored); }
// A total that is left out when it is zero.
QString DollarsUnlessZero(qint64 stored) { return stored == 0 ? QString() : Dollars(stored); }

}  // namespace rg_report_detail

TrptG::TrptG(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
             QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-G Control Report");
  SetTitle(QStringLiteral("1099-G Control Report"));
  UseInchLayout(*Report());
}

QVector<fvreport::ReportColumn> TrptG::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.60, the TIN at 3.16, then
  // four box columns whose amounts end at 4.77, 5.65, 6.56 and 7.45, each holding two boxes one
  // above the other (the state lines under boxes 1 and 2, the filer's-use box under box 9).
  // The heading stands on three lines, the boxes' captions over their columns.
  return {ReportColumnAt("Name", 0, 0.58),
          ReportColumnAt("Name and Address", 0.60, 2.50),
          ReportColumnAt("Taxpayer ID", 3.16, 0.72),
          ReportColumnAt("Box 1\nBox 2\nState 1/2", 3.92, 0.85, Qt::AlignRight),
          ReportColumnAt("Tax Year\nBox 4\nState 1/2 WH", 4.80, 0.85, Qt::AlignRight),
          ReportColumnAt("Box 5\nBox 6", 5.71, 0.85, Qt::AlignRight),
          ReportColumnAt("Box 7\nBox 9\n* Filer's Use", 6.60, 0.85, Qt::AlignRight)};
}

void TrptG::DetailLines(fvreport::DetailContext& d) {
  namespace x = rg_report_detail;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const char* f : x::kTotaled) d.add(QLatin1String(f), ReturnAmount(table_, f));
    AddToHash(Text("TIN"));
  }
  auto amount = [&](const char* f) { return x::Amount(ReturnAmount(table_, f)); };
  // A state line: its code, and its tax unless the tax is zero with no code (a zero with a
  // code keeps its dollar sign).
  auto state = [&](const char* code, const char* tax) {
    const QString c = Text(code).trimmed();
    const qint64 v = ReturnAmount(table_, tax);
    const QString t = v != 0 ? x::Amount(v) : c.isEmpty() ? QString() : x::Dollars(0);
    return std::make_pair(c, t);
  };
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  auto nonBlank = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  const QString year = Text("Box3").trimmed();
  const qint64 blank = ReturnAmount(table_, "BlankBox");
  const auto s1 = state("State1", "State1Tax");
  const auto s2 = state("State2", "State2Tax");

  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(0, Text("NameControl")).set(1, a[0]).set(2, tin).set(3, amount("Box1"));
  r1.setAligned(4, year.isEmpty() ? QString() : "[ " + year + " ]", Qt::AlignHCenter);
  r1.set(5, amount("Box5")).set(6, amount("Box7"));
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9).set(3, amount("Box2"));
  r2.set(4, amount("Box4")).set(5, amount("Box6")).set(6, amount("Box9"));
  r3.set(0, corr).set(1, a[2]).setAligned(3, s1.first, Qt::AlignLeft).set(4, s1.second);
  r3.set(6, blank != 0 ? x::Amount(blank) : QString());
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]).set(2, nonBlank("CFSP: ", Text("CFSP")));
  r4.setAligned(3, s2.first, Qt::AlignLeft).set(4, s2.second);
  r5.set(0, nonBlank("DP ", Text("DeliveryPoint"))).set(1, a[4]);
  if (Flag("Box8")) r5.set(2, QStringLiteral("Box 2 is trade or business income."), {}, 0);
  r6.set(1, nonBlank("ACCT: ", Text("Account"))).set(2, nonBlank("EMAIL: ", Text("Email")), {}, 0);
  d.lines = {r1, r2, r3, r4, r5, r6, SpacerInches(0.08)};
}

QString TrptG::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptG::SummaryLines(fvreport::SummaryContext& s) {
  namespace x = rg_report_detail;
  const fvreport::Totals& t = s.totals;
  using L = fvreport::ReportLine;
  L count, hash, note;
  count.set(0, QStringLiteral("Total recipients recorded:"), {true}, 2)
      .set(2, QString::number(table_.recordCount()));
  count.set(3, x::Dollars(t.value("Box1"))).set(4, x::Dollars(t.value("Box4")));
  count.set(5, x::Dollars(t.value("Box5"))).set(6, x::Dollars(t.value("Box7")));
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
  hash.set(3, x::Dollars(t.value("Box2"))).set(4, x::DollarsUnlessZero(t.value("State1Tax")));
  hash.set(5, x::Dollars(t.value("Box6"))).set(6, x::Dollars(t.value("Box9")));
  note.set(0, QStringLiteral("* Reflects interest payments of less than $600"), {}, 3);
  note.set(4, x::DollarsUnlessZero(t.value("State2Tax")));
  note.set(6, x::DollarsUnlessZero(t.value("BlankBox")));
  s.lines = {L::spacer(), count, hash, note};
}
