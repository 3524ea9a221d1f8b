// The 1099-Q register listing (see RQReg.h).
#include "forms/1099q/RQReg.h"

#include "platform/db/Table.h"

TrptQRegister::TrptQRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-Q Register Listing");
  SetTitle(QStringLiteral("1099-Q Register Listing"));
}

QString TrptQRegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == QLatin1String("IX_DEFAULT"))
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}
