// Definition unit T1095B_f: the 1095-B master and detail tables.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T5BM followed by a client id: Form 1095-B responsible individuals (master rows).
const fvdb::TableDef& T5BMTableDef();
void CreateT5BMTable(fvdb::Database& db, const QString& clientId);

// Table T5BD followed by a client id: Form 1095-B covered individuals, linked to their master row
// by RGuid (no primary index).
const fvdb::TableDef& T5BDTableDef();
void CreateT5BDTable(fvdb::Database& db, const QString& clientId);
