// Definition unit K_f: the Form 1099-K returns table T0MC + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T0MC followed by a client id: one row per Form 1099-K return.
const fvdb::TableDef& T0MCTableDef();
void CreateT0MCTable(fvdb::Database& db, const QString& clientId);
