// The 1099-G register listing (see RGReg.h).
#include "forms/1099g/RGReg.h"

#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"

TrptGRegister::TrptGRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-G Register Listing");
  SetTitle(QStringLiteral("1099-G Register Listing"));
  // Detail and summary lines in 8 point under 9-point headings and page header.
  Report()->setBodyFont(fvreport::reportFont(8));
}

QString TrptGRegister::SortSubtitle() const {
  if (table_.indexName().toUpper() == QLatin1String("IX_DEFAULT"))
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}
