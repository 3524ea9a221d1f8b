// The 1098-E register listing (see RT98EReg.h).
#include "forms/1098e/RT98EReg.h"

#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"

TrptT98ERegister::TrptT98ERegister(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1098-E Register Listing");
  SetTitle(QStringLiteral("1098-E Register Listing"));
  // Inches from the left margin: the name at 0.46, the TIN at 2.73, the street and city line at
  // 3.50, the apartment at 5.81, the account at 6.16 with the delivery point under it; lines in
  // 8 point under 9-point headings.
  ColumnInches = {0, 0.46, 2.73, 3.50, 5.81, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
}

QVector<fvreport::ReportColumn> TrptT98ERegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("             Borrower's Name            ");
  return c;
}

QString TrptT98ERegister::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Borrower Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptT98ERegister::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total borrowers recorded:");
}
