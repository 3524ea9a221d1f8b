// Definition unit W2_f: the W-2 returns table.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T0W2 followed by a client id: Form W-2, one row per employee statement.
const fvdb::TableDef& T0W2TableDef();
void CreateT0W2Table(fvdb::Database& db, const QString& clientId);
