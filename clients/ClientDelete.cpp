// One-transaction removal of a client's data.
#include "clients/ClientDelete.h"

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Database.h"

namespace fvclients {

// Clears a client out of the shared tables first, then drops its own tables, and deletes its
// Client row last, with one rollback path for all of it. The hook is called inside the try, so an
// exception thrown from it undoes the earlier steps too.
std::function<void(const QString& step)> DeleteClientStepHook;

// Two fixed names come first, then one per catalog row. Rows with an empty prefix are skipped,
// because the bare id would otherwise be listed as a table name.
QStringList ClientTableNames(const QString& id) {
  QStringList names;
  names << QStringLiteral("T5BD") + id << QStringLiteral("T5CD") + id;
  for (int row = 0; row < FormCatalogRows; ++row) {
    const QString prefix = FormCatalogText(row, fcPrefix);
    if (!prefix.isEmpty()) names << prefix + id;
  }
  return names;
}

void DeleteClientData(TFVDM& dm, const QString& id) {
  fvdb::Database& db = dm.ZADOVeroDoreBase;
  // The id is tested before the transaction opens, so a refused id leaves nothing to roll back.
  if (!fvdb::Database::isValidClientId(id))
    throw fvdb::DbError(fvdb::ErrorCode::General,
                        QStringLiteral("Unable to delete this client!\r\nThere is a problem with "
                                       "the Client ID."));
  const QVariantMap key{{QStringLiteral("id"), id}};
  auto step = [](const QString& what) {
    if (DeleteClientStepHook) DeleteClientStepHook(what);
  };
  dm.StartTransaction();
  try {
    db.execSql(QStringLiteral("DELETE FROM {CSID} WHERE ClientID = :id"), key);
    step(QStringLiteral("CSID"));
    if (db.tableExists(QStringLiteral("TW3C"))) {
      db.execSql(QStringLiteral("DELETE FROM {TW3C} WHERE ID = :id"), key);
      step(QStringLiteral("TW3C"));
    }
    if (db.tableExists(QStringLiteral("T94C"))) {
      db.execSql(QStringLiteral("DELETE FROM {T94C} WHERE ID = :id"), key);
      step(QStringLiteral("T94C"));
    }
    if (db.tableExists(QStringLiteral("ALEGroup"))) {
      db.execSql(QStringLiteral("DELETE FROM {ALEGroup} WHERE ClientID = :id"), key);
      step(QStringLiteral("ALEGroup"));
    }
    // The list holds possible names, so each table is looked up before it is dropped.
    for (const QString& table : ClientTableNames(id)) {
      if (db.tableExists(table)) {
        db.dropTable(table);
        step(table);
      }
    }
    db.execSql(QStringLiteral("DELETE FROM {Client} WHERE Id = :id"), key);
    step(QStringLiteral("Client"));
    dm.Commit();
  } catch (...) {
    dm.Rollback();
    throw;
  }
}

}  // namespace fvclients
