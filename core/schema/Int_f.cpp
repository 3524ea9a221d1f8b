// Definition unit Int_f: the Form 1099-INT returns table T006 + client id.
#include "core/schema/Int_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T006TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean);  // second TIN notice indicator
    d.add("FATCA", Boolean);            // FATCA filing requirement
    d.add("InterestIncome", Currency);  // box 1: interest income
    d.add("Early", Currency);           // box 2: early withdrawal penalty
    // box 3: interest on US savings bonds and Treasury obligations
    d.add("InterestOnBonds", Currency);
    d.add("Federal", Currency);                  // box 4: federal income tax withheld
    d.add("Investment", Currency);               // box 5: investment expenses
    d.add("ForeignTax", Currency);               // box 6: foreign tax paid
    d.add("ForeignCountry", String, 10);         // box 7: foreign country or US possession
    d.add("TaxExempt", Currency);                // box 8: tax-exempt interest
    d.add("PrivateActivity", Currency);          // box 9: specified private activity bond interest
    d.add("MarketDiscount", Currency);           // box 10: market discount
    d.add("BondPremium", Currency);              // box 11: bond premium
    d.add("BondPremiumOnExemptBond", Currency);  // box 13: bond premium on tax-exempt bond
    d.add("CUSIP", String, 13);                  // box 14: tax-exempt bond CUSIP number
    d.add("State1", String, 2);                  // first state
    d.add("State1Tax", Currency);                // first state tax withheld
    d.add("State2", String, 2);                  // second state
    d.add("State2Tax", Currency);                // second state tax withheld
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT006Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T006", clientId, T006TableDef());
}
