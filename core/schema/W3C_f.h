// Definition unit W3C_f: the shared W-3c table.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table TW3C: the W-3c transmittal data, one row per client by use (IX_ID is not unique).
const fvdb::TableDef& TW3CTableDef();
void CreateTW3CTable(fvdb::Database& db);
