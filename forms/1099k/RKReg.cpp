// The 1099-K register listing (see RKReg.h).
#include "forms/1099k/RKReg.h"

#include "core/vexmo/Text.h"
#include "platform/db/Table.h"

TrptKRegister::TrptKRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-K Register Listing");
  SetTitle(QStringLiteral("1099-K Register Listing"));
}

// Starts from the shared register's columns and changes three of them by index, so the base must
// supply at least six, in the same order.
QVector<fvreport::ReportColumn> TrptKRegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("             Recipient's Name            ");
  c[3].caption = QStringLiteral("            Street Address            ");
  c[5].caption = QStringLiteral("MCC");
  c[5].align = Qt::AlignRight;
  return c;
}

// The base builds the lines first; then the cell of column 5 in the first line gets the MCC,
// padded to four places. No lines, or no such cell, leaves the base's result as it is.
void TrptKRegister::DetailLines(fvreport::DetailContext& d) {
  Trpt1099Register::DetailLines(d);
  if (d.lines.isEmpty()) return;
  const QString mcc = Text("MCC").trimmed();
  if (fvreport::Cell* c = d.lines[0].cell(5)) c->text = Vexmo::PadZeroLeft(4, mcc);
}

// The index name is compared in upper case; names not handled here go to the base class.
QString TrptKRegister::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Payee Name");
  return Trpt1099Register::SortSubtitle();
}
