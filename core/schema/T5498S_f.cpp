// Definition unit T5498S_f: the Form 5498-SA returns table T00K + client id.
#include "core/schema/T5498S_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00KTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    // box 1: employee or self-employed person's Archer MSA contributions
    d.add("Box1", Currency).role(Amount);
    d.add("Box2", Currency).role(InfoAmount);  // box 2: total contributions made in the year
    // box 3: total HSA or Archer MSA contributions made in the next year for the year
    d.add("Box3", Currency).role(InfoAmount);
    d.add("Box4", Currency).role(InfoAmount);  // box 4: rollover contributions
    // box 5: fair market value of HSA, Archer MSA or MA MSA
    d.add("Box5", Currency).role(InfoAmount);
    d.add("Box6HSA", Boolean).role(Flag);     // box 6: HSA
    d.add("Box6Archer", Boolean).role(Flag);  // box 6: Archer MSA
    d.add("Box6MSA", Boolean).role(Flag);     // box 6: MA MSA
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00KTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00K", clientId, T00KTableDef());
}
