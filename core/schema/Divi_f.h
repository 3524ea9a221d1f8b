// Definition unit Divi_f: the Form 1099-DIV returns table T001 + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T001 followed by a client id: one row per Form 1099-DIV return.
const fvdb::TableDef& T001TableDef();
void CreateT001Table(fvdb::Database& db, const QString& clientId);
