// Definition unit B_f: the Form 1099-B returns table T00B + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00B followed by a client id: one row per Form 1099-B return.
const fvdb::TableDef& T00BTableDef();
void CreateT00BTable(fvdb::Database& db, const QString& clientId);
