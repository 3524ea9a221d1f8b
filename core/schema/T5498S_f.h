// Definition unit T5498S_f: the Form 5498-SA returns table T00K + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00K followed by a client id: one row per Form 5498-SA return.
const fvdb::TableDef& T00KTableDef();
void CreateT00KTable(fvdb::Database& db, const QString& clientId);
