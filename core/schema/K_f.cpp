// Definition unit K_f: the Form 1099-K returns table T0MC + client id.
#include "core/schema/K_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T0MCTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, true);
    d.add("SecondTINNotice", Boolean);  // second TIN notice indicator
    d.add("MCC", String, 4);            // box 2: merchant category code
    d.add("NumTrx", Integer);           // box 3: number of payment transactions
    d.add("Gross", Currency);           // box 1a: gross amount of payments
    d.add("CardNotPresent", Currency);  // box 1b: card-not-present transactions
    d.add("Federal", Currency);         // box 4: federal income tax withheld
    d.add("Jan", Currency);             // box 5a: January
    d.add("Feb", Currency);             // box 5b: February
    d.add("Mar", Currency);             // box 5c: March
    d.add("Apr", Currency);             // box 5d: April
    d.add("May", Currency);             // box 5e: May
    d.add("Jun", Currency);             // box 5f: June
    d.add("Jul", Currency);             // box 5g: July
    d.add("Aug", Currency);             // box 5h: August
    d.add("Sep", Currency);             // box 5i: September
    d.add("Oct", Currency);             // box 5j: October
    d.add("Nov", Currency);             // box 5k: November
    d.add("Dec", Currency);             // box 5l: December
    d.add("State1", String, 2);         // box 6: first state
    d.add("State1Tax", Currency);       // box 8: first state tax withheld
    d.add("State2", String, 2);         // box 6: second state
    d.add("State2Tax", Currency);       // box 8: second state tax withheld
    AddReturnTailAudit(d);
    // Four own columns stand in the tail, between BulkTinId and Email.
    d.add("PSEName", String, 40);   // name of the payment settlement entity for this return
    d.add("PSEPhone", String, 15);  // telephone of that entity
    d.add("TypePC", Boolean);       // the transactions reported are payment card transactions
    d.add("TypeTP", Boolean);  // the transactions reported are third party network transactions
    AddReturnTailRest(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT0MCTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T0MC", clientId, T0MCTableDef());
}
