// Definition unit Misc_f: the Form 1099-MISC returns table T00A + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00A followed by a client id: one row per Form 1099-MISC return.
const fvdb::TableDef& T00ATableDef();
void CreateT00ATable(fvdb::Database& db, const QString& clientId);
