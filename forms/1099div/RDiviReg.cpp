// The 1099-DIV register listing (see RDiviReg.h).
#include "forms/1099div/RDiviReg.h"

#include "platform/db/Table.h"

TrptDiviRegister::TrptDiviRegister(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-DIV Register Listing");
  SetTitle(QStringLiteral("1099-DIV Register Listing"));
}

QString TrptDiviRegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}

QString TrptDiviRegister::SecondTINNoticeText() const {
  return Flag("SecondTINNotice") ? QStringLiteral("2nd Notice") : QString();
}
