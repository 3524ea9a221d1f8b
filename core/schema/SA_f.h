// Definition unit SA_f: the Form 1099-SA returns table T00M + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00M followed by a client id: one row per Form 1099-SA return.
const fvdb::TableDef& T00MTableDef();
void CreateT00MTable(fvdb::Database& db, const QString& clientId);
