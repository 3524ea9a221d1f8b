// Definition unit ALEGroup_f: the shared table ALEGroup.
#include "core/schema/ALEGroup_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& ALEGroupTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Counter", AutoInc);        // row number
    d.add("ClientID", String, 8);     // the client's Id
    d.add("MFTE", Integer);           // the member's average monthly number of employees
    d.add("Name1", String, 35);       // member name
    d.add("Name2", String, 35);       // member name, line 2
    d.add("NameControl", String, 4);  // member's name control
    d.add("TIN", String, 9);          // member's EIN, nine digits
    d.index("IX_DEFAULT", "Counter", Primary);
    d.index("ALEGROUP", "ClientID;MFTE", Descending);
    return d;
  }();
  return def;
}

void CreateALEGroupTable(fvdb::Database& db) { db.createTable("ALEGroup", ALEGroupTableDef()); }
