// Definition unit T98T_f: the Form 1098-T returns table T008 + client id.
#include "core/schema/T98T_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T008TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    // box 1: payments received for qualified tuition and related expenses
    d.add("Box1", Currency).role(InfoAmount);
    // box 2: amounts billed for qualified tuition and related expenses
    d.add("Box2", Currency).role(InfoAmount);
    d.add("Box3", Boolean).role(Flag);  // box 3: the institution changed its reporting method
    d.add("Box4", Currency).role(InfoAmount);  // box 4: adjustments made for a prior year
    d.add("Box5", Currency).role(InfoAmount);  // box 5: scholarships or grants
    // box 6: adjustments to scholarships or grants for a prior year
    d.add("Box6", Currency).role(InfoAmount);
    // box 7: box 1 or 2 includes amounts for an academic period beginning in the next year
    d.add("Box7", Boolean).role(Flag);
    d.add("Halftime", Boolean).role(Flag);  // box 8: at least half-time student
    d.add("Graduate", Boolean).role(Flag);  // box 9: graduate student
    // box 10: insurance contract reimbursements or refunds
    d.add("Box10", Currency).role(InfoAmount);
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT008Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T008", clientId, T008TableDef());
}
