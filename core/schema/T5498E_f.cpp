// Definition unit T5498E_f: the Form 5498-ESA returns table T00V + client id.
#include "core/schema/T5498E_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00VTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Box1", Currency).role(Amount);  // box 1: Coverdell ESA contributions
    d.add("Box2", Currency).role(Amount);  // box 2: rollover contributions
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00VTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00V", clientId, T00VTableDef());
}
