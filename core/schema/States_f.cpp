// Definition unit States_f: the shared table States.
#include "core/schema/States_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& StatesTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Id", String, 2);     // two-letter postal abbreviation
    d.add("Name", String, 20);  // name
    // the state's two-digit code in the Combined Federal/State Filing Program; empty when the state
    // does not take part
    d.add("CFSP", String, 2);
    d.add("FIPSCode", String, 2);  // two-digit FIPS state code; empty for codes that are not states
    d.index("STATES", "Id", Primary);
    d.index("IX_NAME", "Name", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateStatesTable(fvdb::Database& db) { db.createTable("States", StatesTableDef()); }
