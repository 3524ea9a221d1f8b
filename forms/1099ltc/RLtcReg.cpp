// The 1099-LTC register listing (see RLtcReg.h).
#include "forms/1099ltc/RLtcReg.h"

#include "platform/db/Table.h"

TrptLTCRegister::TrptLTCRegister(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-LTC Register Listing");
  SetTitle(QStringLiteral("1099-LTC Register Listing"));
}

QVector<fvreport::ReportColumn> TrptLTCRegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  // The column is found by position, so the base listing must keep the name second. The blanks
  // around the caption are part of its text.
  c[1].caption = QStringLiteral("           Policyholder's Name           ");
  return c;
}

QString TrptLTCRegister::SortSubtitle() const {
  // Upper-cased so that the comparison ignores the case of the index name; other indexes keep the
  // base wording.
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Policyholder Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptLTCRegister::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  // Runs after the base has built its lines and matches the whole text. If the base wording
  // changes, the line keeps it and no error appears.
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total policyholders recorded:");
}
