// Definition unit Int_f: the Form 1099-INT returns table T006 + client id.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T006 followed by a client id: one row per Form 1099-INT return.
const fvdb::TableDef& T006TableDef();
void CreateT006Table(fvdb::Database& db, const QString& clientId);
