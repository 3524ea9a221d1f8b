// Definition unit R_f: the Form 1099-R returns table T009 + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T009 followed by a client id: one row per Form 1099-R return.
const fvdb::TableDef& T009TableDef();
void CreateT009Table(fvdb::Database& db, const QString& clientId);
