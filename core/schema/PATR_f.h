// Definition unit PATR_f: the Form 1099-PATR returns table T007 + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T007 followed by a client id: one row per Form 1099-PATR return.
const fvdb::TableDef& T007TableDef();
void CreateT007Table(fvdb::Database& db, const QString& clientId);
