// The 1099-PATR register listing (see RPatrReg.h).
#include "forms/1099patr/RPatrReg.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

TrptPATRRegister::TrptPATRRegister(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-PATR Register Listing");
  SetTitle(QStringLiteral("1099-PATR Register Listing"));
}

QString TrptPATRRegister::SecondTINNoticeText() const {
  return Flag("SecondTINNotice") ? QStringLiteral("2nd Notice") : QString();
}
