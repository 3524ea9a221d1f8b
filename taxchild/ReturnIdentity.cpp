// The identity of a new return. See ReturnIdentity.h.
#include "taxchild/ReturnIdentity.h"

#include <QHash>
#include <QSet>

#include "core/GuidGen.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "taxchild/FormWindow.h"

namespace fvform {

struct TReturnIdentityBatch::Impl {
  fvdb::Table* table = nullptr;
  // The ids the table's returns hold, read once in one statement, with every id the batch
  // gives out added (the batch's run writes the table's new returns).
  bool remembers = false;
  QSet<int> held;
};

namespace return_identity_detail {

// The batches alive, by the table they serve.
QHash<const fvdb::Table*, TReturnIdentityBatch::Impl*>& Batches() {
  static QHash<const fvdb::Table*, TReturnIdentityBatch::Impl*> batches;
  return batches;
}

// A free id by the batch's remembered ids: the draw of NewBulkTinId.
int FreeBulkTinIdOfBatch(TReturnIdentityBatch::Impl& batch) {
  auto holds = [&batch](int id) { return batch.held.contains(id); };
  const auto give = [&batch](int id) {
    batch.held.insert(id);
    return id;
  };
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int id = static_cast<int>(BulkTinRandom().bounded(9999999)) + 1;
    if (!holds(id)) return give(id);
  }
  for (int id = 1; id <= 9999999; ++id)
    if (!holds(id)) return give(id);
  return 0;
}

// A Bulk TIN id no row of the table holds: by its IX_BULKTINID index when the table has one,
// else (the W-2 and 1095 tables) by a search of a read-only cursor. The same random source.
int FreeBulkTinId(fvdb::Table& table) {
  if (TReturnIdentityBatch::Impl* batch = Batches().value(&table);
      batch && batch->remembers)
    return FreeBulkTinIdOfBatch(*batch);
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

TReturnIdentityBatch::TReturnIdentityBatch(fvdb::Table& table) : d(std::make_unique<Impl>()) {
  d->table = &table;
  fvdb::Database& db = table.database();
  const QString name = table.tableName();
  if (db.tableExists(name)) {
    const fvdb::TableDef def = db.tableDef(name);
    if (def.fieldIndex(QStringLiteral("BulkTinId")) >= 0) {
      fvdb::Statement ids = db.prepare(
          QStringLiteral("SELECT \"BulkTinId\" FROM {%1} WHERE \"BulkTinId\" IS NOT NULL").arg(name));
      while (ids.step()) d->held.insert(ids.value(0).toInt());
      d->remembers = true;
    }
  }
  return_identity_detail::Batches().insert(&table, d.get());
}

TReturnIdentityBatch::~TReturnIdentityBatch() {
  auto& batches = return_identity_detail::Batches();
  if (batches.value(d->table) == d.get()) batches.remove(d->table);
}

bool TReturnIdentityBatch::active() const { return d->remembers; }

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
