// Definition unit T1095C_f: the 1095-C master and detail tables and the shared 1094-C table.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table T5CM followed by a client id: Form 1095-C employees (master rows).
const fvdb::TableDef& T5CMTableDef();
void CreateT5CMTable(fvdb::Database& db, const QString& clientId);

// Table T5CD followed by a client id: Form 1095-C covered individuals of self-insured coverage,
// linked to their master row by RGuid (no primary index).
const fvdb::TableDef& T5CDTableDef();
void CreateT5CDTable(fvdb::Database& db, const QString& clientId);

// Table T94C: the Form 1094-C transmittal data, one row per client by use.
const fvdb::TableDef& T94CTableDef();
void CreateT94CTable(fvdb::Database& db);
