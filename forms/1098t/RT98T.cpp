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
}

QVector<fvreport::ReportColumn> TrptT98T::Columns() const {
  return {ReportColumnOf("Name", 34), ReportColumnOf("Name and Address", 140),
          ReportColumnOf("Taxpayer ID", 58), ReportColumnOf("Half-Time", 36, Qt::AlignHCenter),
          ReportColumnOf("Graduate", 36, Qt::AlignHCenter),
          // The box headings on two lines, one box over the other.
          ReportColumnOf("Box 1\nBox 2", 56, Qt::AlignRight),
          ReportColumnOf("Box 4\nBox 5", 56, Qt::AlignRight),
          ReportColumnOf("Box 6\nBox 10", 56, Qt::AlignRight)};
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
  r1.set(0, Text("NameControl")).set(1, a[0]).set(2, tin);
  r1.set(3, Flag("Halftime") ? "[ X ]" : "").set(4, Flag("Graduate") ? "[ X ]" : "");
  r1.set(5, amount("Box1")).set(6, amount("Box4")).set(7, amount("Box6"));
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9);
  r2.set(5, amount("Box2")).set(6, amount("Box5")).set(7, amount("Box10"));
  r3.set(0, corr).set(1, a[2]);
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]);
  if (Flag("Box7"))
    r4.set(3, QStringLiteral("Box 1 or 2 includes amounts for period beginning Jan-Mar 2016"));
  r5.set(0, tagged("DP ", "DeliveryPoint")).set(1, a[4]);
  if (Flag("Box3"))
    r5.set(3, QStringLiteral("Institution has changed its reporting method for 2015"));
  r6.set(1, tagged("ACCT: ", "Account")).set(2, tagged("EMAIL: ", "Email"));
  d.lines = {r1, r2, r3, r4, r5, r6, L::spacer(0.5)};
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
  count.set(1, QStringLiteral("Total students recorded:"))
      .set(2, QString::number(table_.recordCount()))
      .set(5, DollarText(s.totals.value("Box1")))
      .set(6, DollarText(s.totals.value("Box4")))
      .set(7, DollarText(s.totals.value("Box6")));
  hash.set(1, QStringLiteral("Hash of Taxpayer ID:"))
      .set(2, QString::number(hash_))
      .set(5, DollarText(s.totals.value("Box2")))
      .set(6, DollarText(s.totals.value("Box5")))
      .set(7, DollarText(s.totals.value("Box10")));
  s.lines = {L::spacer(), count, hash};
}
