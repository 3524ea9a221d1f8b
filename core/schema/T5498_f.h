// Definition unit T5498_f: the Form 5498 returns table T00L + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00L followed by a client id: one row per Form 5498 return.
const fvdb::TableDef& T00LTableDef();
void CreateT00LTable(fvdb::Database& db, const QString& clientId);
