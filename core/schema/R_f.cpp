// Definition unit R_f: the Form 1099-R returns table T009 + client id.
#include "core/schema/R_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T009TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("RothDate", String, 4);            // box 11: first year of designated Roth contributions
    d.add("Gross", Currency);                // box 1: gross distribution
    d.add("Taxable", Currency);              // box 2a: taxable amount
    d.add("TaxableNotDetermined", Boolean);  // box 2b: taxable amount not determined
    d.add("TotalDist", Boolean);             // box 2b: total distribution
    d.add("Capital", Currency);              // box 3: capital gain (included in box 2a)
    d.add("Federal", Currency);              // box 4: federal income tax withheld
    // box 5: employee contributions, designated Roth contributions or insurance premiums
    d.add("Employee", Currency);
    d.add("NetUnreal", Currency);  // box 6: net unrealized appreciation in employer's securities
    d.add("DistCode", String, 2);  // box 7: distribution code(s)
    d.add("IRASEP", Boolean);      // box 7: IRA/SEP indicator
    d.add("Other", Currency);      // box 8: other
    d.add("OtherPct", SmallInt);   // box 8: percentage
    d.add("YourPct", SmallInt);    // box 9a: your percentage of total distribution
    d.add("TotalEmployee", Currency);   // box 9b: total employee contributions
    d.add("InRothRollover", Currency);  // box 10: amount allocable to an in-plan Roth rollover
    d.add("State1", String, 2);         // first state
    d.add("State1Tax", Currency);       // box 12: first state tax withheld
    d.add("State1Dist", Currency);      // box 14: first state distribution
    d.add("Local1", String, 12);        // box 16: first locality name
    d.add("Local1Tax", Currency);       // box 15: first local tax withheld
    d.add("Local1Dist", Currency);      // box 17: first local distribution
    d.add("State2", String, 2);         // second state
    d.add("State2Tax", Currency);       // box 12: second state tax withheld
    d.add("State2Dist", Currency);      // box 14: second state distribution
    d.add("Local2", String, 12);        // box 16: second locality name
    d.add("Local2Tax", Currency);       // box 15: second local tax withheld
    d.add("Local2Dist", Currency);      // box 17: second local distribution
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT009Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T009", clientId, T009TableDef());
}
