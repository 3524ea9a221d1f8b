// Definition unit Indicia_f: the shared table Indicia.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table Indicia: the postal indicia of pressure-seal forms and the Intelligent Mail barcode
// identifiers; the first row is the one in use.
const fvdb::TableDef& IndiciaTableDef();
void CreateIndiciaTable(fvdb::Database& db);
