// Definition unit T98E_f: the Form 1098-E returns table T002 + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T002 followed by a client id: one row per Form 1098-E return.
const fvdb::TableDef& T002TableDef();
void CreateT002Table(fvdb::Database& db, const QString& clientId);
