// The 1098-T register listing (see RT98TReg.h).
#include "forms/1098t/RT98TReg.h"

#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"

TrptT98TRegister::TrptT98TRegister(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1098-T Register Listing");
  SetTitle(QStringLiteral("1098-T Register Listing"));
  // Inches from the left margin: the name at 0.46, the TIN at 2.73, the street and city line at
  // 3.50, the apartment at 5.79, the account at 6.09 with the delivery point under it; lines in
  // 8 point under 9-point headings.
  ColumnInches = {0, 0.46, 2.73, 3.50, 5.79, 6.09};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
}

QVector<fvreport::ReportColumn> TrptT98TRegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("             Student's Name             ");
  // The account heading is wider than the base one: the street column gives up the room.
  c[3].caption = QStringLiteral("         Street Address         ");
  c[5].caption = QStringLiteral("Service Provider/Acct No ");
  return c;
}

QString TrptT98TRegister::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Student Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptT98TRegister::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total students recorded:");
}
