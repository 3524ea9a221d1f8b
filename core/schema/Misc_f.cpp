// Definition unit Misc_f: the Form 1099-MISC returns table T00A + client id.
#include "core/schema/Misc_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00ATableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  using enum fvdb::ColumnRole;
  using enum fvdb::RollRule;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean).role(NoticeFlag);  // second TIN notice indicator
    d.add("FATCA", Boolean).role(Fatca);                 // FATCA filing requirement
    d.add("Rents", Currency).role(Amount);               // box 1: rents
    d.add("Royalties", Currency).role(Amount);           // box 2: royalties
    d.add("Other", Currency).role(Amount);               // box 3: other income
    d.add("Federal", Currency).role(TaxWithheld);        // box 4: federal income tax withheld
    d.add("Fishing", Currency).role(Amount);             // box 5: fishing boat proceeds
    d.add("Medical", Currency).role(Amount);             // box 6: medical and health care payments
    d.add("Nonemployee", Currency).role(Amount);         // box 7: nonemployee compensation
    // box 8: substitute payments in lieu of dividends or interest
    d.add("Substitute", Currency).role(Amount);
    d.add("DirectSalesIndicator", Boolean).role(Flag);  // box 9: the payer made direct sales
    d.add("CropInsurance", Currency).role(Amount);      // box 10: crop insurance proceeds
    // box 13: excess golden parachute payments
    d.add("ExcessGoldenParachute", Currency).role(Amount);
    d.add("AttorneyFees", Currency).role(Amount);  // box 14: gross proceeds paid to an attorney
    d.add("Box15a", Currency).role(InfoAmount);    // box 15a: section 409A deferrals
    d.add("Box15b", Currency).role(InfoAmount);    // box 15b: section 409A income
    d.add("State1", String, 2).role(StateBox);     // first state
    d.add("State1Income", Currency).role(StateAmount);     // box 18: first state income
    d.add("State1IncomeTax", Currency).role(StateAmount);  // box 16: first state tax withheld
    d.add("State2", String, 2).role(StateBox);             // second state
    d.add("State2Income", Currency).role(StateAmount);     // box 18: second state income
    d.add("State2IncomeTax", Currency).role(StateAmount);  // box 16: second state tax withheld
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00ATable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00A", clientId, T00ATableDef());
}
