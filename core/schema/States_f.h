// Definition unit States_f: the shared table States.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table States: the US states, territories, military post-office codes and the pseudo-state "99" of
// the New Jersey family leave insurance private plan.
const fvdb::TableDef& StatesTableDef();
void CreateStatesTable(fvdb::Database& db);
