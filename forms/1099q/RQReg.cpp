// The 1099-Q register listing (see RQReg.h).
#include "forms/1099q/RQReg.h"

#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"

TrptQRegister::TrptQRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-Q Register Listing");
  SetTitle(QStringLiteral("1099-Q Register Listing"));
  // Inches from the left margin: the name at 0.46, the TIN at 2.73, the street at 3.50, the
  // apartment at 5.81, the account at 6.16 with the delivery point under it; lines in 8 point
  // under 9-point headings.
  ColumnInches = {0.00, 0.46, 2.73, 3.50, 5.81, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
}

QString TrptQRegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == QLatin1String("IX_DEFAULT"))
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}
