// Definition unit CFSP_f: the shared table CFSPPS.
#include "core/schema/CFSP_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& CFSPPSTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Id", String, 2);        // two-letter postal abbreviation
    d.add("Name", String, 20);     // name
    d.add("CFSP", String, 2);      // the state's program code
    d.add("FIPSCode", String, 2);  // two-digit FIPS state code
    d.index("CFSPPS", "Id", Primary);
    d.index("IX_NAME", "Name", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateCFSPPSTable(fvdb::Database& db) { db.createTable("CFSPPS", CFSPPSTableDef()); }
