// Definition unit W2C_f: the W-2c returns table.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table TW2C followed by a client id: Form W-2c, one row per corrected statement; each amount comes
// twice, as previously reported (P) and as corrected (C).
const fvdb::TableDef& TW2CTableDef();
void CreateTW2CTable(fvdb::Database& db, const QString& clientId);
