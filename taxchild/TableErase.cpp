// Erasing a client's form tables only when no other user has them open.
#include "taxchild/TableErase.h"

#include <memory>
#include <vector>

#include "core/vexmo/Messages.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace fvform {

bool EmptyTablesNoOneElseHolds(fvdb::Database& db, const QStringList& tables) {
  std::vector<std::unique_ptr<fvdb::Table>> held;
  try {
    for (const QString& name : tables) {
      if (name.isEmpty()) continue;
      auto only = std::make_unique<fvdb::Table>(db);
      only->setTableName(name);
      only->setExclusive(true);
      only->open();  // fails while another user has the table open
      held.push_back(std::move(only));
    }
  } catch (const std::exception&) {
    return false;
  }
  const bool own = !db.inTransaction();
  if (own) db.startTransaction();
  try {
    for (auto& t : held) t->emptyTable();
    if (own) db.commit();
  } catch (const std::exception&) {
    if (own) db.rollback();
    return false;
  }
  return true;
}

void EmptyTablesOrAbort(fvdb::Database& db, const QStringList& tables) {
  if (!EmptyTablesNoOneElseHolds(db, tables)) Vexmo::ErrorAbortRes(1058);
}

}  // namespace fvform
