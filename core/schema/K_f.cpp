// Definition unit K_f: the Form 1099-K returns table T0MC + client id.
#include "core/schema/K_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T0MCTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  using enum fvdb::ColumnRole;
  using enum fvdb::RollRule;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean).role(NoticeFlag);  // second TIN notice indicator
    d.add("MCC", String, 4).role(Text, Always);          // box 2: merchant category code
    d.add("NumTrx", Integer).role(Count);                // box 3: number of payment transactions
    d.add("Gross", Currency).role(Amount);               // box 1a: gross amount of payments
    d.add("CardNotPresent", Currency).role(InfoAmount);  // box 1b: card-not-present transactions
    d.add("Federal", Currency).role(TaxWithheld);        // box 4: federal income tax withheld
    d.add("Jan", Currency).role(InfoAmount);             // box 5a: January
    d.add("Feb", Currency).role(InfoAmount);             // box 5b: February
    d.add("Mar", Currency).role(InfoAmount);             // box 5c: March
    d.add("Apr", Currency).role(InfoAmount);             // box 5d: April
    d.add("May", Currency).role(InfoAmount);             // box 5e: May
    d.add("Jun", Currency).role(InfoAmount);             // box 5f: June
    d.add("Jul", Currency).role(InfoAmount);             // box 5g: July
    d.add("Aug", Currency).role(InfoAmount);             // box 5h: August
    d.add("Sep", Currency).role(InfoAmount);             // box 5i: September
    d.add("Oct", Currency).role(InfoAmount);             // box 5j: October
    d.add("Nov", Currency).role(InfoAmount);             // box 5k: November
    d.add("Dec", Currency).role(InfoAmount);             // box 5l: December
    d.add("State1", String, 2).role(StateBox, Always);   // box 6: first state
    d.add("State1Tax", Currency).role(StateAmount);      // box 8: first state tax withheld
    d.add("State2", String, 2).role(StateBox, Always);   // box 6: second state
    d.add("State2Tax", Currency).role(StateAmount);      // box 8: second state tax withheld
    AddReturnTailAudit(d);
    // Four own columns stand in the tail, between BulkTinId and Email.
    // name of the payment settlement entity for this return
    d.add("PSEName", String, 40).role(Text, Always);
    d.add("PSEPhone", String, 15).role(Text, Always);  // telephone of that entity
    // the transactions reported are payment card transactions
    d.add("TypePC", Boolean).role(Flag, Always);
    // the transactions reported are third party network transactions
    d.add("TypeTP", Boolean).role(Flag, Always);
    AddReturnTailRest(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT0MCTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T0MC", clientId, T0MCTableDef());
}
