// Definition unit C_f: the Form 1099-C returns table T005 + client id.
#include "core/schema/C_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T005TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Canceled", Date).role(DateBox);         // box 1: date of identifiable event
    d.add("Amount", Currency).role(Amount);        // box 2: amount of debt discharged
    d.add("Interest", Currency).role(InfoAmount);  // box 3: interest, if included in box 2
    d.add("Description1", String, 26).role(Text);  // box 4: debt description, line 1
    d.add("Description2", String, 26).role(Text);  // box 4: debt description, line 2
    d.add("Description3", String, 26).role(Text);  // box 4: debt description, line 3
    // box 5: the debtor was personally liable for repayment of the debt
    d.add("Liable", Boolean).role(Flag);
    d.add("ECode", String, 1).role(Text);            // box 6: identifiable event code
    d.add("FairMarket", Currency).role(InfoAmount);  // box 7: fair market value of property
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT005Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T005", clientId, T005TableDef());
}
