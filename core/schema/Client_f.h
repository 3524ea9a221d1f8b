// Definition unit Client_f: the shared table Client.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table Client: the payers (clients), one row per client; Id is the key that ties everything else
// to the client.
const fvdb::TableDef& ClientTableDef();
void CreateClientTable(fvdb::Database& db);
