// Definition unit Csid_f: the shared table CSID.
#include "core/schema/Csid_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& CSIDTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("ClientID", String, 8);  // the client's Id
    d.add("State", String, 2);     // postal abbreviation of the state
    d.add("StateID", String, 15);  // the client's identification number with that state
    // wages are taxable in that state (shown in the client window as the column "Tax")
    d.add("StateIndicator", Boolean);
    d.index("CSID", "ClientID;State", Primary);
    return d;
  }();
  return def;
}

void CreateCSIDTable(fvdb::Database& db) { db.createTable("CSID", CSIDTableDef()); }
