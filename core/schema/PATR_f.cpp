// Definition unit PATR_f: the Form 1099-PATR returns table T007 + client id.
#include "core/schema/PATR_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T007TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean).role(NoticeFlag);  // second TIN notice indicator
    d.add("Patronage", Currency).role(Amount);           // box 1: patronage dividends
    d.add("NonPatronage", Currency).role(Amount);        // box 2: nonpatronage distributions
    d.add("PerUnitRetain", Currency).role(Amount);       // box 3: per-unit retain allocations
    d.add("Federal", Currency).role(TaxWithheld);        // box 4: federal income tax withheld
    // box 5: redemption of nonqualified notices and retain allocations
    d.add("Redemption", Currency).role(Amount);
    // box 6: domestic production activities deduction
    d.add("DomesticDeduction", Currency).role(InfoAmount);
    d.add("InvestmentCredit", Currency).role(InfoAmount);       // box 7: investment credit
    d.add("WorkOpportunityCredit", Currency).role(InfoAmount);  // box 8: work opportunity credit
    d.add("PatronAMTAdjustment", Currency).role(InfoAmount);    // box 9: patron's AMT adjustment
    d.add("Box10", Currency).role(InfoAmount);                  // box 10: other credits, amount
    d.add("Box10Type", String, 15).role(Text);                  // box 10: other credits, kind
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT007Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T007", clientId, T007TableDef());
}
