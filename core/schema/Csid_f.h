// Definition unit Csid_f: the shared table CSID.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table CSID: a client's identification numbers with the states, one row per client and state.
const fvdb::TableDef& CSIDTableDef();
void CreateCSIDTable(fvdb::Database& db);
