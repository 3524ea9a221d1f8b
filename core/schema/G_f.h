// Definition unit G_f: the Form 1099-G returns table T00F + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00F followed by a client id: one row per Form 1099-G return.
const fvdb::TableDef& T00FTableDef();
void CreateT00FTable(fvdb::Database& db, const QString& clientId);
