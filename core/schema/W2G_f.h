// Definition unit W2G_f: the Form W-2G returns table T00W + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T00W followed by a client id: one row per Form W-2G return.
const fvdb::TableDef& T00WTableDef();
void CreateT00WTable(fvdb::Database& db, const QString& clientId);
