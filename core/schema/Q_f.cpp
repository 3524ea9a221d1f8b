// Definition unit Q_f: the Form 1099-Q returns table T00Q + client id.
#include "core/schema/Q_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00QTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Box1", Currency).role(Amount);      // box 1: gross distribution
    d.add("Box2", Currency).role(InfoAmount);  // box 2: earnings
    d.add("Box3", Currency).role(InfoAmount);  // box 3: basis
    d.add("Box4", Boolean).role(Flag);         // box 4: trustee-to-trustee transfer
    d.add("Box5P", Boolean).role(Flag);        // box 5: private qualified tuition program
    d.add("Box5S", Boolean).role(Flag);        // box 5: state qualified tuition program
    d.add("Box5C", Boolean).role(Flag);        // box 5: Coverdell ESA
    d.add("Box6", Boolean).role(Flag);  // box 6: the recipient is not the designated beneficiary
    d.add("FMV", Currency).role(InfoAmount);  // fair market value of the Coverdell ESA
    d.add("DistCode", String, 1).role(Text);  // distribution code
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00QTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00Q", clientId, T00QTableDef());
}
