// The 1099-B register listing (see RBReg.h).
#include "forms/1099b/RBReg.h"

#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"

TrptBRegister::TrptBRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-B Register Listing");
  SetTitle(QStringLiteral("1099-B Register Listing"));
  // Detail and summary lines in 8 point under 9-point headings and page header.
  Report()->setBodyFont(fvreport::reportFont(8));
}

QString TrptBRegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}

QString TrptBRegister::SecondTINNoticeText() const {
  return Flag("SecondTINNotice") ? QStringLiteral("2nd Notice") : QString();
}
