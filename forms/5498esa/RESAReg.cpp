// The 5498-ESA register listing (see RESAReg.h).
#include "forms/5498esa/RESAReg.h"

#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"

// Adapts the shared 1099 register to beneficiaries: the base class builds the columns, the sort
// subtitle and the summary, and the overrides reword parts of what it returns. The constructor
// sets the titles, column places and body font.
TrptESARegister::TrptESARegister(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("5498-ESA Register Listing");
  SetTitle(QStringLiteral("5498-ESA Register Listing"));
  AccountHeading = QStringLiteral("    Account Number    ");
  // The columns of the 1098-E register: lines in 8 point under 9-point headings.
  ColumnInches = {0.00, 0.46, 2.73, 3.50, 5.81, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
}

QVector<fvreport::ReportColumn> TrptESARegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  // Index 1 must stay the name column of the base list; its other columns pass through unchanged.
  c[1].caption = QStringLiteral("           Beneficiary's Name           ");
  return c;
}

QString TrptESARegister::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Beneficiary Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptESARegister::SummaryLines(fvreport::SummaryContext& s) {
  // The base must run first, since the loop rewords the lines it leaves; a line with no cell 0 or
  // with another text stays as it is.
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total beneficiaries recorded:");
}
