// Definition unit S_f: the Form 1099-S returns table T00S + client id.
#include "core/schema/S_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00STableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Closing", Date).role(DateBox);          // box 1: date of closing
    d.add("Gross", Currency).role(Amount);         // box 2: gross proceeds
    d.add("Description1", String, 26).role(Text);  // box 3: address or legal description, line 1
    d.add("Description2", String, 26).role(Text);  // box 3: address or legal description, line 2
    d.add("Description3", String, 26).role(Text);  // box 3: address or legal description, line 3
    d.add("Description4", String, 26).role(Text);  // box 3: address or legal description, line 4
    // box 4: the transferor received or will receive property or services as part of the
    // consideration
    d.add("Receive", Boolean).role(Flag);
    d.add("Tax", Currency).role(InfoAmount);  // box 5: buyer's part of real estate tax
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00STable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00S", clientId, T00STableDef());
}
