// Definition unit a_f: the Form 1099-A returns table T004 + client id.
#include "core/schema/a_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T004TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    // box 1: date of lender's acquisition or knowledge of abandonment
    d.add("Acquired", Date).role(DateBox);
    // box 5: the borrower was personally liable for repayment of the debt
    d.add("Responsible", Boolean).role(Flag);
    d.add("Balance", Currency).role(InfoAmount);     // box 2: balance of principal outstanding
    d.add("FairMarket", Currency).role(InfoAmount);  // box 4: fair market value of the property
    d.add("Description1", String, 26).role(Text);    // box 6: description of property, line 1
    d.add("Description2", String, 26).role(Text);    // box 6: description of property, line 2
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT004Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T004", clientId, T004TableDef());
}
