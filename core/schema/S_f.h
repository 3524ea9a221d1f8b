// Definition unit S_f: the Form 1099-S returns table T00S + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00S followed by a client id: one row per Form 1099-S return.
const fvdb::TableDef& T00STableDef();
void CreateT00STable(fvdb::Database& db, const QString& clientId);
