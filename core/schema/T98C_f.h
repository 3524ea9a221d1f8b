// Definition unit T98C_f: the Form 1098-C returns table T00X + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00X followed by a client id: one row per Form 1098-C return.
const fvdb::TableDef& T00XTableDef();
void CreateT00XTable(fvdb::Database& db, const QString& clientId);
