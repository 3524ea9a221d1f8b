// Definition unit OID_f: the Form 1099-OID returns table T00D + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00D followed by a client id: one row per Form 1099-OID return.
const fvdb::TableDef& T00DTableDef();
void CreateT00DTable(fvdb::Database& db, const QString& clientId);
