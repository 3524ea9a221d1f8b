// The 1098-E control report (see RT98E.h).
#include "forms/1098e/RT98E.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rt98e_detail {

// An amount in the money text, "$" kept, a negative one in parentheses.
QString DollarText(qint64 stored) { return ReportMoneyText(stored); }

}  // namespace rt98e_detail

TrptT98E::TrptT98E(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1098-E Control Report");
  SetTitle(QStringLiteral("1098-E Control Report"));
}

QVector<fvreport::ReportColumn> TrptT98E::Columns() const {
  // Inches from the left margin: the TIN at 3.16, the interest heading at 4.24 over the amount
  // that ends at 5.32, the fees heading at 5.94 and its mark at 6.61.
  auto at = [](fvreport::ReportColumn c, qreal inches) {
    c.left = inches * 72;
    return c;
  };
  fvreport::ReportColumn interest =
      at(ReportColumnOf("Student Loan Interest", 78, Qt::AlignRight), 4.24);
  interest.captionAlign = Qt::AlignLeft;
  return {at(ReportColumnOf("Name", 34), 0),
          at(ReportColumnOf("Name and Address", 146), 0.60),
          at(ReportColumnOf("Taxpayer ID", 62), 3.16),
          interest,
          at(ReportColumnOf("Does NOT Include Fees", 110), 5.94),
          at(ReportColumnOf("", 40), 6.61)};
}

void TrptT98E::DetailLines(fvreport::DetailContext& d) {
  using rt98e_detail::DollarText;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    d.add("Box1", ReturnAmount(table_, "Box1"));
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
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6;
  r1.set(0, Text("NameControl")).set(1, a[0]).set(2, tin);
  r1.set(3, DollarText(ReturnAmount(table_, "Box1"))).set(5, Flag("Box2") ? "[ X ]" : "");
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9);
  r3.set(0, corr).set(1, a[2]);
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]);
  r5.set(0, tagged("DP ", "DeliveryPoint")).set(1, a[4]);
  r6.set(1, tagged("ACCT: ", "Account")).set(2, tagged("EMAIL: ", "Email"));
  d.lines = {r1, r2, r3, r4, r5, r6, L::spacer(0.5)};
}

QString TrptT98E::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Borrower Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptT98E::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count, hash;
  count.set(1, QStringLiteral("Total borrowers recorded:"))
      .set(2, QString::number(table_.recordCount()))
      .set(3, rt98e_detail::DollarText(s.totals.value("Box1")));
  hash.set(1, QStringLiteral("Hash of Taxpayer ID:")).set(2, QString::number(hash_));
  s.lines = {L::spacer(), count, hash};
}
