// Definition unit LTC_f: the Form 1099-LTC returns table T00T + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00T followed by a client id: one row per Form 1099-LTC return.
const fvdb::TableDef& T00TTableDef();
void CreateT00TTable(fvdb::Database& db, const QString& clientId);
