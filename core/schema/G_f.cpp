// Definition unit G_f: the Form 1099-G returns table T00F + client id.
#include "core/schema/G_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00FTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("Box1", Currency).role(InfoAmount);  // box 1: unemployment compensation
    // box 2: state or local income tax refunds, credits or offsets
    d.add("Box2", Currency).role(InfoAmount);
    d.add("Box3", String, 4).role(Text);             // box 3: tax year of the box 2 amount
    d.add("Box4", Currency).role(TaxWithheld);       // box 4: federal income tax withheld
    d.add("Box5", Currency).role(InfoAmount);        // box 5: RTAA payments
    d.add("Box6", Currency).role(InfoAmount);        // box 6: taxable grants
    d.add("Box7", Currency).role(InfoAmount);        // box 7: agriculture payments
    d.add("Box8", Boolean).role(Flag);               // box 8: box 2 is trade or business income
    d.add("Box9", Currency).role(InfoAmount);        // box 9: market gain
    d.add("BlankBox", Currency).role(InfoAmount);    // amount box for the filer's use
    d.add("State1", String, 2).role(StateBox);       // box 10a: first state
    d.add("State1Tax", Currency).role(StateAmount);  // box 11: first state tax withheld
    d.add("State2", String, 2).role(StateBox);       // box 10a: second state
    d.add("State2Tax", Currency).role(StateAmount);  // box 11: second state tax withheld
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00FTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00F", clientId, T00FTableDef());
}
