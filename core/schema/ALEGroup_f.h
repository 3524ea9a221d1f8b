// Definition unit ALEGroup_f: the shared table ALEGroup.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table ALEGroup: the other members of a client's aggregated applicable-large-employer group,
// largest first by the index ALEGROUP.
const fvdb::TableDef& ALEGroupTableDef();
void CreateALEGroupTable(fvdb::Database& db);
