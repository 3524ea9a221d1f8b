// Definition unit a_f: the Form 1099-A returns table T004 + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T004 followed by a client id: one row per Form 1099-A return.
const fvdb::TableDef& T004TableDef();
void CreateT004Table(fvdb::Database& db, const QString& clientId);
