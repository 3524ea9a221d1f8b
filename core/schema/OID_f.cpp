// Definition unit OID_f: the Form 1099-OID returns table T00D + client id.
#include "core/schema/OID_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00DTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean).role(NoticeFlag);  // second TIN notice indicator
    d.add("FATCA", Boolean).role(Fatca);                 // FATCA filing requirement
    d.add("Original", Currency).role(Amount);            // box 1: original issue discount
    d.add("Other", Currency).role(Amount);               // box 2: other periodic interest
    d.add("Early", Currency).role(InfoAmount);           // box 3: early withdrawal penalty
    d.add("Federal", Currency).role(TaxWithheld);        // box 4: federal income tax withheld
    d.add("MarketDiscount", Currency).role(Amount);      // box 5: market discount
    d.add("AcquisitionPremium", Currency).role(Amount);  // box 6: acquisition premium
    d.add("Description1", String, 26).role(Text);        // box 7: description, line 1
    d.add("Description2", String, 26).role(Text);        // box 7: description, line 2
    d.add("Description3", String, 26).role(Text);        // box 7: description, line 3
    // box 8: original issue discount on US Treasury obligations
    d.add("OriginalUS", Currency).role(Amount);
    d.add("Investment", Currency).role(InfoAmount);  // box 9: investment expenses
    d.add("State1", String, 2).role(StateBox);       // box 10: first state
    d.add("State1Tax", Currency).role(StateAmount);  // box 12: first state tax withheld
    d.add("State2", String, 2).role(StateBox);       // box 10: second state
    d.add("State2Tax", Currency).role(StateAmount);  // box 12: second state tax withheld
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00DTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00D", clientId, T00DTableDef());
}
