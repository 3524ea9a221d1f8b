// Definition unit T3921_f: the Form 3921 returns table T00N + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00N followed by a client id: one row per Form 3921 return.
const fvdb::TableDef& T00NTableDef();
void CreateT00NTable(fvdb::Database& db, const QString& clientId);
