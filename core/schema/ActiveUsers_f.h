// Definition unit ActiveUsers_f: the shared table ActiveUsers.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table ActiveUsers: one row per running session of the program on the shared database.
const fvdb::TableDef& ActiveUsersTableDef();
void CreateActiveUsersTable(fvdb::Database& db);
