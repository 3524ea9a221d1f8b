// Definition unit T3922_f: the Form 3922 returns table T00Z + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00Z followed by a client id: one row per Form 3922 return.
const fvdb::TableDef& T00ZTableDef();
void CreateT00ZTable(fvdb::Database& db, const QString& clientId);
