// The 5498-SA control report and register listing (see RMsa.h).
#include "forms/5498sa/RMsa.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rmsa_detail {

// A total: the full money format ("$1,100.50").
QString TotalAmount(qint64 stored) {
  return Vexmo::Format(QStringLiteral("%m"),
                       {QVariant::fromValue(fvdb::Currency::fromStored(stored))});
}

// A detail amount: the money text with its first "$" as a blank.
QString DetailAmount(qint64 stored) {
  QString s = TotalAmount(stored);
  const int dollar = s.indexOf(QLatin1Char('$'));
  if (dollar >= 0) s[dollar] = QLatin1Char(' ');
  return s;
}

const char* const kBoxes[] = {"Box1", "Box2", "Box3", "Box4", "Box5"};

}  // namespace rmsa_detail

TrptMsa::TrptMsa(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("5498-SA Control Report");
  SetTitle(QStringLiteral("5498-SA Control Report"));
}

QVector<fvreport::ReportColumn> TrptMsa::Columns() const {
  return {ReportColumnOf("Name", 40),
          ReportColumnOf("Name and Address", 205),
          ReportColumnOf("Taxpayer ID", 58),
          ReportColumnOf("Boxes 1 - 5", 36),
          ReportColumnOf("", 81, Qt::AlignRight),
          ReportColumnOf("Type of Account", 110)};
}

void TrptMsa::DetailLines(fvreport::DetailContext& d) {
  using namespace rmsa_detail;
  QStringList a = {Text("Name1").trimmed(), Text("Name2").trimmed(), Text("Street").trimmed(),
                   Text("Street2").trimmed(),
                   Flag("Foreign") ? Text("Street3").trimmed() : CityLine()};
  CompactAddressLines(a);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const char* f : kBoxes) d.add(QLatin1String(f), ReturnAmount(table_, f));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName(QStringLiteral("W9Date"));
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v.trimmed();
  };
  using L = fvreport::ReportLine;
  QVector<L> rows(6);
  const QString col0[] = {Text("NameControl"),
                          isVoid ? "VOID" : "",
                          corr,
                          Flag("Foreign") ? "Foreign" : "",
                          nonEmpty("DP ", Text("DeliveryPoint")),
                          ""};
  const QString kinds[] = {Flag("Box6HSA") ? "HEALTH SAVINGS (HSA)" : "",
                           Flag("Box6Archer") ? "ARCHER MSA" : "", Flag("Box6MSA") ? "MA MSA" : ""};
  for (int i = 0; i < 6; ++i) {
    rows[i].set(0, col0[i]);
    if (i < 5) {
      rows[i].set(1, a.value(i));
      rows[i].set(3, QStringLiteral("Box %1").arg(i + 1));
      rows[i].set(4, DetailAmount(ReturnAmount(table_, kBoxes[i])));
    }
    if (i < 3) rows[i].set(5, kinds[i]);
  }
  rows[0].set(2, tin);
  rows[1].set(2, w9);
  rows[5].set(1, nonEmpty("ACCT: ", Text("Account")));
  rows[5].set(2, nonEmpty("EMAIL: ", Text("Email")));
  d.lines = rows;
}

QString TrptMsa::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  QString s = ControlReportSubtitle(ix, QStringLiteral("Sorted by Participant Name"));
  if (s.isEmpty() && ix == QLatin1String("IX_ACCOUNT"))
    s = QStringLiteral("Sorted by Account Number");
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptMsa::SummaryLines(fvreport::SummaryContext& s) {
  using namespace rmsa_detail;
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  QVector<L> lines(5);
  for (int i = 0; i < 5; ++i)
    lines[i]
        .set(3, QStringLiteral("Box %1").arg(i + 1))
        .set(4, TotalAmount(t.value(QString::fromLatin1(kBoxes[i]))));
  lines[1]
      .set(1, QStringLiteral("Total participants recorded:"))
      .set(2, QString::number(table_.recordCount()));
  lines[2].set(1, QStringLiteral("Hash of Taxpayer ID:")).set(2, QString::number(hash_));
  s.lines = {L::spacer()};
  s.lines += lines;
}

TrptMsaRegister::TrptMsaRegister(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("5498-SA Register Listing");
  SetTitle(QStringLiteral("5498-SA Register Listing"));
}

QVector<fvreport::ReportColumn> TrptMsaRegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("          Participant's Name          ");
  c[3].caption = QStringLiteral("            Street Address            ");
  return c;
}

QString TrptMsaRegister::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Participant Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptMsaRegister::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total participants recorded:");
}
