// The 1099-OID register listing (see ROIDReg.h).
#include "forms/1099oid/ROIDReg.h"

#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"

TrptOIDRegister::TrptOIDRegister(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-OID Register Listing");
  SetTitle(QStringLiteral("1099-OID Register Listing"));
  // Inches from the left margin: the name at 0.46, the TIN at 2.73, the street at 3.50, the
  // apartment at 5.81, the account at 6.16 with the delivery point under it; lines in 8 point
  // under 9-point headings.
  ColumnInches = {0.00, 0.46, 2.73, 3.50, 5.81, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
}

QString TrptOIDRegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}

QString TrptOIDRegister::SecondTINNoticeText() const {
  return Flag("SecondTINNotice") ? QStringLiteral("2nd Notice") : QString();
}
