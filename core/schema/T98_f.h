// Definition unit T98_f: the Form 1098 returns table T003 + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T003 followed by a client id: one row per Form 1098 return.
const fvdb::TableDef& T003TableDef();
void CreateT003Table(fvdb::Database& db, const QString& clientId);
