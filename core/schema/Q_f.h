// Definition unit Q_f: the Form 1099-Q returns table T00Q + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00Q followed by a client id: one row per Form 1099-Q return.
const fvdb::TableDef& T00QTableDef();
void CreateT00QTable(fvdb::Database& db, const QString& clientId);
