// The 1099-OID register listing (see ROIDReg.h).
#include "forms/1099oid/ROIDReg.h"

#include "platform/db/Table.h"

TrptOIDRegister::TrptOIDRegister(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-OID Register Listing");
  SetTitle(QStringLiteral("1099-OID Register Listing"));
}

QString TrptOIDRegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}

QString TrptOIDRegister::SecondTINNoticeText() const {
  return Flag("SecondTINNotice") ? QStringLiteral("2nd Notice") : QString();
}
