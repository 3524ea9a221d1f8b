// Definition unit Transmissions_f: the shared table Transmissions.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table Transmissions: the log of written filing files, one row per file.
const fvdb::TableDef& TransmissionsTableDef();
void CreateTransmissionsTable(fvdb::Database& db);
