// Definition unit R_f: the Form 1099-R returns table T009 + client id.
#include "core/schema/R_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T009TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("RothDate", String, 4).role(Text);  // box 11: first year of designated Roth contributions
    d.add("Gross", Currency).role(Amount);    // box 1: gross distribution
    d.add("Taxable", Currency).role(InfoAmount);        // box 2a: taxable amount
    d.add("TaxableNotDetermined", Boolean).role(Flag);  // box 2b: taxable amount not determined
    d.add("TotalDist", Boolean).role(Flag);             // box 2b: total distribution
    d.add("Capital", Currency).role(InfoAmount);        // box 3: capital gain (included in box 2a)
    d.add("Federal", Currency).role(TaxWithheld);       // box 4: federal income tax withheld
    // box 5: employee contributions, designated Roth contributions or insurance premiums
    d.add("Employee", Currency).role(InfoAmount);
    // box 6: net unrealized appreciation in employer's securities
    d.add("NetUnreal", Currency).role(InfoAmount);
    d.add("DistCode", String, 2).role(Text);    // box 7: distribution code(s)
    d.add("IRASEP", Boolean).role(Flag);        // box 7: IRA/SEP indicator
    d.add("Other", Currency).role(InfoAmount);  // box 8: other
    d.add("OtherPct", SmallInt).role(Number);   // box 8: percentage
    d.add("YourPct", SmallInt).role(Number);    // box 9a: your percentage of total distribution
    d.add("TotalEmployee", Currency).role(InfoAmount);  // box 9b: total employee contributions
    // box 10: amount allocable to an in-plan Roth rollover
    d.add("InRothRollover", Currency).role(InfoAmount);
    d.add("State1", String, 2).role(StateBox);        // first state
    d.add("State1Tax", Currency).role(StateAmount);   // box 12: first state tax withheld
    d.add("State1Dist", Currency).role(StateAmount);  // box 14: first state distribution
    d.add("Local1", String, 12).role(LocalBox);       // box 16: first locality name
    d.add("Local1Tax", Currency).role(LocalAmount);   // box 15: first local tax withheld
    d.add("Local1Dist", Currency).role(LocalAmount);  // box 17: first local distribution
    d.add("State2", String, 2).role(StateBox);        // second state
    d.add("State2Tax", Currency).role(StateAmount);   // box 12: second state tax withheld
    d.add("State2Dist", Currency).role(StateAmount);  // box 14: second state distribution
    d.add("Local2", String, 12).role(LocalBox);       // box 16: second locality name
    d.add("Local2Tax", Currency).role(LocalAmount);   // box 15: second local tax withheld
    d.add("Local2Dist", Currency).role(LocalAmount);  // box 17: second local distribution
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT009Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T009", clientId, T009TableDef());
}
