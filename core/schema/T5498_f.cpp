// Definition unit T5498_f: the Form 5498 returns table T00L + client id.
#include "core/schema/T5498_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00LTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("IRA", Currency);       // box 1: IRA contributions (other than those of the other boxes)
    d.add("Rollover", Currency);  // box 2: rollover contributions
    d.add("RothIRAConversion", Currency);  // box 3: Roth IRA conversion amount
    d.add("Rechar", Currency);             // box 4: recharacterized contributions
    d.add("FairMarket", Currency);         // box 5: fair market value of account
    d.add("LifeInsurance", Currency);      // box 6: life insurance cost included in box 1
    d.add("IRAInd", Boolean);              // box 7: the account is an IRA
    d.add("SEPInd", Boolean);              // box 7: SEP
    d.add("SIMPLEInd", Boolean);           // box 7: SIMPLE
    d.add("RothIRAInd", Boolean);          // box 7: Roth IRA
    d.add("SEP", Currency);                // box 8: SEP contributions
    d.add("SIMPLE", Currency);             // box 9: SIMPLE contributions
    d.add("RothIRA", Currency);            // box 10: Roth IRA contributions
    d.add("RMDInd", Boolean);    // box 11: required minimum distribution for the next year
    d.add("Box12a", Date);       // box 12a: RMD date
    d.add("Box12b", Currency);   // box 12b: RMD amount
    d.add("Box13a", Currency);   // box 13a: postponed contribution
    d.add("Box13b", String, 4);  // box 13b: year to which the postponed contribution was credited
    d.add("Box13c", String, 8);  // box 13c: code
    d.add("Box14a", Currency);   // box 14a: repayments
    d.add("Box14b", String, 2);  // box 14b: code
    d.add("Box15a", Currency);   // box 15a: fair market value of certain specified assets
    d.add("Box15b", String, 2);  // box 15b: code(s)
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00LTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00L", clientId, T00LTableDef());
}
