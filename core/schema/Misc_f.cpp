// Definition unit Misc_f: the Form 1099-MISC returns table T00A + client id.
#include "core/schema/Misc_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00ATableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean);  // second TIN notice indicator
    d.add("FATCA", Boolean);            // FATCA filing requirement
    d.add("Rents", Currency);           // box 1: rents
    d.add("Royalties", Currency);       // box 2: royalties
    d.add("Other", Currency);           // box 3: other income
    d.add("Federal", Currency);         // box 4: federal income tax withheld
    d.add("Fishing", Currency);         // box 5: fishing boat proceeds
    d.add("Medical", Currency);         // box 6: medical and health care payments
    d.add("Nonemployee", Currency);     // box 7: nonemployee compensation
    d.add("Substitute", Currency);  // box 8: substitute payments in lieu of dividends or interest
    d.add("DirectSalesIndicator", Boolean);    // box 9: the payer made direct sales
    d.add("CropInsurance", Currency);          // box 10: crop insurance proceeds
    d.add("ExcessGoldenParachute", Currency);  // box 13: excess golden parachute payments
    d.add("AttorneyFees", Currency);           // box 14: gross proceeds paid to an attorney
    d.add("Box15a", Currency);                 // box 15a: section 409A deferrals
    d.add("Box15b", Currency);                 // box 15b: section 409A income
    d.add("State1", String, 2);                // first state
    d.add("State1Income", Currency);           // box 18: first state income
    d.add("State1IncomeTax", Currency);        // box 16: first state tax withheld
    d.add("State2", String, 2);                // second state
    d.add("State2Income", Currency);           // box 18: second state income
    d.add("State2IncomeTax", Currency);        // box 16: second state tax withheld
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00ATable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00A", clientId, T00ATableDef());
}
