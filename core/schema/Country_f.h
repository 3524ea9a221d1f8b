// Definition unit Country_f: the shared table Country.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table Country: the FIPS country codes offered wherever a foreign country is entered.
const fvdb::TableDef& CountryTableDef();
void CreateCountryTable(fvdb::Database& db);
