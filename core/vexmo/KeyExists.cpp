// Duplicate-key check through a second, read-only cursor.
#include "core/vexmo/KeyExists.h"

#include "platform/db/Table.h"

namespace Vexmo {

bool KeyExists(const QVariantList& keyValues, const fvdb::Table& table, const QString& indexName,
               const QString& idText) {
  fvdb::Table probe(table.database());
  probe.setTableName(table.tableName());
  probe.setIndexName(indexName);
  probe.setReadOnly(true);
  if (!idText.isEmpty()) {
    // The filter language binds the literal; a quote inside it is doubled.
    probe.setFilter("ID='" + QString(idText).replace('\'', "''") + "'");
    probe.setFiltered(true);
  }
  probe.open();
  const bool found = probe.findKey(keyValues);
  probe.close();
  return found;
}

}  // namespace Vexmo
