// Definition unit Cap_f: the Form 1099-CAP returns table T00P + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00P followed by a client id: one row per Form 1099-CAP return.
const fvdb::TableDef& T00PTableDef();
void CreateT00PTable(fvdb::Database& db, const QString& clientId);
