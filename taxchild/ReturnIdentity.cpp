// The identity of a new return. See ReturnIdentity.h.
#include "taxchild/ReturnIdentity.h"

#include "core/GuidGen.h"
#include "platform/db/Table.h"
#include "taxchild/FormWindow.h"

namespace fvform {

namespace return_identity_detail {

// A Bulk TIN id no row of the table holds: by its IX_BULKTINID index when the table has one,
// else (the W-2 and 1095 tables) by a search of a read-only cursor. The same random source.
int FreeBulkTinId(fvdb::Table& table) {
  try {
    return NewBulkTinId(table);
  } catch (const fvdb::DbError&) {
    // no IX_BULKTINID index on this table
  }
  fvdb::Table cursor(table.database());
  cursor.setTableName(table.tableName());
  cursor.setReadOnly(true);
  cursor.open();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int id = static_cast<int>(BulkTinRandom().bounded(9999999)) + 1;
    if (!cursor.locate(QStringLiteral("BulkTinId"), {id})) return id;
  }
  return 0;
}

}  // namespace return_identity_detail

QString AssignNewReturnIdentity(fvdb::Table& table) {
  if (fvdb::Field* bulk = table.findField(QStringLiteral("BulkTinId")))
    bulk->setAsInteger(return_identity_detail::FreeBulkTinId(table));
  fvdb::Field* rguid = table.findField(QStringLiteral("RGuid"));
  if (!rguid) return {};
  TGUID guid;
  GenerateGuid(guid);
  const QString text = GuidToHex32(guid);
  rguid->setAsString(text);
  return text;
}

}  // namespace fvform
