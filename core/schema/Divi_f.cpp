// Definition unit Divi_f: the Form 1099-DIV returns table T001 + client id.
#include "core/schema/Divi_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T001TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean).role(NoticeFlag);      // second TIN notice indicator
    d.add("FATCA", Boolean).role(Fatca);                     // FATCA filing requirement
    d.add("Ordinary", Currency).role(Amount);                // box 1a: total ordinary dividends
    d.add("QualifiedDividends", Currency).role(InfoAmount);  // box 1b: qualified dividends
    d.add("Capital", Currency).role(Amount);           // box 2a: total capital gain distributions
    d.add("S1250", Currency).role(InfoAmount);         // box 2b: unrecaptured section 1250 gain
    d.add("S1202", Currency).role(InfoAmount);         // box 2c: section 1202 gain
    d.add("Collectibles", Currency).role(InfoAmount);  // box 2d: collectibles (28%) gain
    d.add("Nondividend", Currency).role(Amount);       // box 3: nondividend distributions
    d.add("Federal", Currency).role(TaxWithheld);      // box 4: federal income tax withheld
    d.add("Investment", Currency).role(InfoAmount);    // box 5: investment expenses
    d.add("ForeignTax", Currency).role(InfoAmount);    // box 6: foreign tax paid
    d.add("ForeignCountry", String, 10).role(Text);    // box 7: foreign country or US possession
    d.add("Cash", Currency).role(Amount);              // box 8: cash liquidation distributions
    d.add("NonCash", Currency).role(Amount);           // box 9: noncash liquidation distributions
    d.add("Exempt", Currency).role(Amount);            // box 10: exempt-interest dividends
    // box 11: specified private activity bond interest dividends
    d.add("Private", Currency).role(InfoAmount);
    d.add("State1", String, 2).role(StateBox);       // box 12: first state
    d.add("State1Tax", Currency).role(StateAmount);  // box 14: first state tax withheld
    d.add("State2", String, 2).role(StateBox);       // box 12: second state
    d.add("State2Tax", Currency).role(StateAmount);  // box 14: second state tax withheld
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT001Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T001", clientId, T001TableDef());
}
