// The 1099-DIV register listing (see RDiviReg.h).
#include "forms/1099div/RDiviReg.h"

#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"

TrptDiviRegister::TrptDiviRegister(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-DIV Register Listing");
  SetTitle(QStringLiteral("1099-DIV Register Listing"));
  // Detail and summary lines in 8 point under 9-point headings and page header.
  Report()->setBodyFont(fvreport::reportFont(8));
}

QString TrptDiviRegister::SortSubtitle() const {
  // The comparison ignores case, and it comes first so that this index gets its own wording
  // instead of the shared register's.
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  // Every other index keeps the subtitle of the shared 1099 register.
  return Trpt1099Register::SortSubtitle();
}

QString TrptDiviRegister::SecondTINNoticeText() const {
  // Without the flag the text is empty.
  return Flag("SecondTINNotice") ? QStringLiteral("2nd Notice") : QString();
}
