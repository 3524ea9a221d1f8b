// Definition unit SA_f: the Form 1099-SA returns table T00M + client id.
#include "core/schema/SA_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00MTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Box1", Currency).role(Amount);             // box 1: gross distribution
    d.add("Box2", Currency).role(InfoAmount);         // box 2: earnings on excess contributions
    d.add("DistributionCode", String, 1).role(Text);  // box 3: distribution code
    d.add("Box4", Currency).role(InfoAmount);         // box 4: fair market value on date of death
    d.add("Box5HSA", Boolean).role(Flag);             // box 5: HSA
    d.add("Box5Archer", Boolean).role(Flag);          // box 5: Archer MSA
    d.add("Box5MSA", Boolean).role(Flag);             // box 5: MA MSA
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00MTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00M", clientId, T00MTableDef());
}
