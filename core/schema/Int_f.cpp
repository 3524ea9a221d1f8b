// Definition unit Int_f: the Form 1099-INT returns table T006 + client id.
#include "core/schema/Int_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T006TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::RollRule;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean).role(NoticeFlag);  // second TIN notice indicator
    d.add("FATCA", Boolean).role(Fatca);                 // FATCA filing requirement
    d.add("InterestIncome", Currency).role(Amount);      // box 1: interest income
    d.add("Early", Currency).role(InfoAmount);           // box 2: early withdrawal penalty
    // box 3: interest on US savings bonds and Treasury obligations
    d.add("InterestOnBonds", Currency).role(Amount);
    d.add("Federal", Currency).role(TaxWithheld);    // box 4: federal income tax withheld
    d.add("Investment", Currency).role(InfoAmount);  // box 5: investment expenses
    d.add("ForeignTax", Currency).role(InfoAmount);  // box 6: foreign tax paid
    d.add("ForeignCountry", String, 10).role(Text);  // box 7: foreign country or US possession
    d.add("TaxExempt", Currency).role(Amount);       // box 8: tax-exempt interest
    // box 9: specified private activity bond interest
    d.add("PrivateActivity", Currency).role(InfoAmount);
    d.add("MarketDiscount", Currency).role(Amount);  // box 10: market discount
    d.add("BondPremium", Currency).role(Amount);     // box 11: bond premium
    // box 13: bond premium on tax-exempt bond
    d.add("BondPremiumOnExemptBond", Currency).role(Amount, Never);
    d.add("CUSIP", String, 13).role(Text);              // box 14: tax-exempt bond CUSIP number
    d.add("State1", String, 2).role(StateBox, Always);  // first state
    d.add("State1Tax", Currency).role(StateAmount);     // first state tax withheld
    d.add("State2", String, 2).role(StateBox, Always);  // second state
    d.add("State2Tax", Currency).role(StateAmount);     // second state tax withheld
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT006Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T006", clientId, T006TableDef());
}
