// Definition unit T5498E_f: the Form 5498-ESA returns table T00V + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00V followed by a client id: one row per Form 5498-ESA return.
const fvdb::TableDef& T00VTableDef();
void CreateT00VTable(fvdb::Database& db, const QString& clientId);
