// Definition unit T98E_f: the Form 1098-E returns table T002 + client id.
#include "core/schema/T98E_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T002TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Box1", Currency).role(Amount);  // box 1: student loan interest received by lender
    // box 2: box 1 does not include loan origination fees and/or capitalized interest
    d.add("Box2", Boolean).role(Flag);
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT002Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T002", clientId, T002TableDef());
}
