// Definition unit C_f: the Form 1099-C returns table T005 + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T005 followed by a client id: one row per Form 1099-C return.
const fvdb::TableDef& T005TableDef();
void CreateT005Table(fvdb::Database& db, const QString& clientId);
