// The 1099-PATR register listing (see RPatrReg.h).
#include "forms/1099patr/RPatrReg.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

// Titles the 1099-PATR listing and supplies its subtitle and second-notice text, leaving the rest
// to the shared 1099 register.
TrptPATRRegister::TrptPATRRegister(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-PATR Register Listing");
  SetTitle(QStringLiteral("1099-PATR Register Listing"));
}

QString TrptPATRRegister::SortSubtitle() const {
  // The name is upper-cased first, so any casing of the default index counts as natural order;
  // other indexes fall through to the base class.
  if (table_.indexName().toUpper() == QLatin1String("IX_DEFAULT"))
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}

QString TrptPATRRegister::SecondTINNoticeText() const {
  return Flag("SecondTINNotice") ? QStringLiteral("2nd Notice") : QString();
}
