// Definition unit T98T_f: the Form 1098-T returns table T008 + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T008 followed by a client id: one row per Form 1098-T return.
const fvdb::TableDef& T008TableDef();
void CreateT008Table(fvdb::Database& db, const QString& clientId);
