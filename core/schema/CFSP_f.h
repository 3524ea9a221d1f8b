// Definition unit CFSP_f: the shared table CFSPPS.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table CFSPPS: the states that take part in the Combined Federal/State Filing Program.
const fvdb::TableDef& CFSPPSTableDef();
void CreateCFSPPSTable(fvdb::Database& db);
