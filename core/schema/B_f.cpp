// Definition unit B_f: the Form 1099-B returns table T00B + client id.
#include "core/schema/B_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00BTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean).role(NoticeFlag);  // second TIN notice indicator
    d.add("Cusip", String, 13).role(Text);               // CUSIP number
    d.add("CB8949", String, 1).role(Text);               // applicable check box on Form 8949
    d.add("Description", String, 30).role(Text);         // box 1a: description of property
    d.add("Acquisition", Date).role(DateBox);            // box 1b: date acquired
    d.add("Disposition", Date).role(DateBox);            // box 1c: date sold or disposed
    d.add("Proceeds", Currency).role(Amount);            // box 1d: proceeds
    d.add("Cost", Currency).role(InfoAmount);            // box 1e: cost or other basis
    d.add("Code", String, 1).role(Text);                 // box 1f: code, if any
    d.add("Adjustments", Currency).role(InfoAmount);     // box 1g: adjustments
    d.add("ShortTerm", Boolean).role(Flag);              // box 2: short-term gain or loss
    d.add("LongTerm", Boolean).role(Flag);               // box 2: long-term gain or loss
    d.add("BasisReported", Boolean).role(Flag);          // box 3: basis reported to the IRS
    d.add("Federal", Currency).role(TaxWithheld);        // box 4: federal income tax withheld
    d.add("Noncovered", Boolean).role(Flag);             // box 5: noncovered security
    d.add("Gp", Boolean).role(Flag);  // box 6: gross proceeds reported to the IRS
    // box 6: net proceeds (gross proceeds less commissions and option premiums) reported to the IRS
    d.add("Gplc", Boolean).role(Flag);
    d.add("LossNotAllowed", Boolean).role(Flag);  // box 7: loss not allowed based on amount in 1d
    // box 8: profit or loss realized in the year on closed contracts (losses negative)
    d.add("Profit", Currency).role(InfoAmount);
    // box 9: unrealized profit or loss on open contracts at the end of the prior year (losses
    // negative)
    d.add("UnrealLastYear", Currency).role(InfoAmount);
    // box 10: unrealized profit or loss on open contracts at the end of the year (losses negative)
    d.add("UnrealThisYear", Currency).role(InfoAmount);
    // box 11: aggregate profit or loss on contracts (losses negative)
    d.add("Aggregate", Currency).role(InfoAmount);
    d.add("Bartering", Currency).role(Amount);       // box 13: bartering
    d.add("State1", String, 2).role(StateBox);       // box 14: first state
    d.add("State1Tax", Currency).role(StateAmount);  // box 16: first state tax withheld
    d.add("State2", String, 2).role(StateBox);       // box 14: second state
    d.add("State2Tax", Currency).role(StateAmount);  // box 16: second state tax withheld
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00BTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00B", clientId, T00BTableDef());
}
