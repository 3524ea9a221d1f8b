// Definition unit T5498_f: the Form 5498 returns table T00L + client id.
#include "core/schema/T5498_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00LTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    // box 1: IRA contributions (other than those of the other boxes)
    d.add("IRA", Currency).role(Amount);
    d.add("Rollover", Currency).role(Amount);           // box 2: rollover contributions
    d.add("RothIRAConversion", Currency).role(Amount);  // box 3: Roth IRA conversion amount
    d.add("Rechar", Currency).role(Amount);             // box 4: recharacterized contributions
    d.add("FairMarket", Currency).role(Amount);         // box 5: fair market value of account
    // box 6: life insurance cost included in box 1
    d.add("LifeInsurance", Currency).role(InfoAmount);
    d.add("IRAInd", Boolean).role(Flag);      // box 7: the account is an IRA
    d.add("SEPInd", Boolean).role(Flag);      // box 7: SEP
    d.add("SIMPLEInd", Boolean).role(Flag);   // box 7: SIMPLE
    d.add("RothIRAInd", Boolean).role(Flag);  // box 7: Roth IRA
    d.add("SEP", Currency).role(Amount);      // box 8: SEP contributions
    d.add("SIMPLE", Currency).role(Amount);   // box 9: SIMPLE contributions
    d.add("RothIRA", Currency).role(Amount);  // box 10: Roth IRA contributions
    d.add("RMDInd", Boolean).role(Flag);  // box 11: required minimum distribution for the next year
    d.add("Box12a", Date).role(DateBox);  // box 12a: RMD date
    d.add("Box12b", Currency).role(Amount);  // box 12b: RMD amount
    d.add("Box13a", Currency).role(Amount);  // box 13a: postponed contribution
    // box 13b: year to which the postponed contribution was credited
    d.add("Box13b", String, 4).role(Text);
    d.add("Box13c", String, 8).role(Text);   // box 13c: code
    d.add("Box14a", Currency).role(Amount);  // box 14a: repayments
    d.add("Box14b", String, 2).role(Text);   // box 14b: code
    // box 15a: fair market value of certain specified assets
    d.add("Box15a", Currency).role(InfoAmount);
    d.add("Box15b", String, 2).role(Text);  // box 15b: code(s)
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00LTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00L", clientId, T00LTableDef());
}
