// Definition unit T5498S_f: the Form 5498-SA returns table T00K + client id.
#include "core/schema/T5498S_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00KTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Box1", Currency);  // box 1: employee or self-employed person's Archer MSA contributions
    d.add("Box2", Currency);  // box 2: total contributions made in the year
    // box 3: total HSA or Archer MSA contributions made in the next year for the year
    d.add("Box3", Currency);
    d.add("Box4", Currency);       // box 4: rollover contributions
    d.add("Box5", Currency);       // box 5: fair market value of HSA, Archer MSA or MA MSA
    d.add("Box6HSA", Boolean);     // box 6: HSA
    d.add("Box6Archer", Boolean);  // box 6: Archer MSA
    d.add("Box6MSA", Boolean);     // box 6: MA MSA
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00KTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00K", clientId, T00KTableDef());
}
