// Definition unit T98T_f: the Form 1098-T returns table T008 + client id.
#include "core/schema/T98T_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T008TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Box1", Currency);  // box 1: payments received for qualified tuition and related expenses
    d.add("Box2", Currency);  // box 2: amounts billed for qualified tuition and related expenses
    d.add("Box3", Boolean);   // box 3: the institution changed its reporting method
    d.add("Box4", Currency);  // box 4: adjustments made for a prior year
    d.add("Box5", Currency);  // box 5: scholarships or grants
    d.add("Box6", Currency);  // box 6: adjustments to scholarships or grants for a prior year
    // box 7: box 1 or 2 includes amounts for an academic period beginning in the next year
    d.add("Box7", Boolean);
    d.add("Halftime", Boolean);  // box 8: at least half-time student
    d.add("Graduate", Boolean);  // box 9: graduate student
    d.add("Box10", Currency);    // box 10: insurance contract reimbursements or refunds
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT008Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T008", clientId, T008TableDef());
}
