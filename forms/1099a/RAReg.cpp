// The 1099-A register listing (see RAReg.h).
#include "forms/1099a/RAReg.h"

#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"

// Adapts the shared 1099 register to this form by changing its titles, body font and wording. Each
// override relies on what the base class produces: Columns and SummaryLines edit its result, and
// SortSubtitle falls back to it for index names not handled here.
TrptARegister::TrptARegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-A Register Listing");
  SetTitle(QStringLiteral("1099-A Register Listing"));
  // Detail and summary lines in 8 point under 9-point headings and page header.
  Report()->setBodyFont(fvreport::reportFont(8));
}

QVector<fvreport::ReportColumn> TrptARegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  // Index 1 must remain the name column of the base list; only its caption changes.
  c[1].caption = QStringLiteral("             Borrower's Name             ");
  return c;
}

QString TrptARegister::SortSubtitle() const {
  // Upper-casing makes the index comparison ignore case.
  const QString ix = table_.indexName().toUpper();
  if (ix == QLatin1String("IX_DEFAULT")) return QStringLiteral("Sorted by Natural Order");
  if (ix == QLatin1String("IX_NAME1")) return QStringLiteral("Sorted by Borrower Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptARegister::SummaryLines(fvreport::SummaryContext& s) {
  // The base must run first, since it supplies the lines reworded below.
  Trpt1099Register::SummaryLines(s);
  // The match is on the exact text, so a changed base label would keep its own wording. Lines
  // without a cell 0 are passed over.
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total borrowers recorded:");
}
