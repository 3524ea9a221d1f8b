// Definition unit Country_f: the shared table Country.
#include "core/schema/Country_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& CountryTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Counter", AutoInc);     // row number
    d.add("Country", String, 32);  // country name
    d.add("Code", String, 2);      // two-letter FIPS country code
    d.index("COUNTRY", "Counter", Primary);
    d.index("IX_COUNTRY", "Country", CaseInsensitive);
    d.index("IX_CODE", "Code", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateCountryTable(fvdb::Database& db) { db.createTable("Country", CountryTableDef()); }
