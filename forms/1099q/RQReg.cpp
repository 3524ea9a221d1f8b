// The 1099-Q register listing (see RQReg.h).
#include "forms/1099q/RQReg.h"

TrptQRegister::TrptQRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-Q Register Listing");
  SetTitle(QStringLiteral("1099-Q Register Listing"));
}
