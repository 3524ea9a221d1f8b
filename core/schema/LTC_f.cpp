// Definition unit LTC_f: the Form 1099-LTC returns table T00T + client id.
#include "core/schema/LTC_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00TTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Qualified", Boolean);      // box 4: qualified contract
    d.add("Box1", Currency);          // box 1: gross long-term care benefits paid
    d.add("Box2", Currency);          // box 2: accelerated death benefits paid
    d.add("PerDiem", Boolean);        // box 3: type of payment per diem
    d.add("Reimbursed", Boolean);     // box 3: type of payment reimbursed
    d.add("InsTIN", String, 9);       // insured's taxpayer identification number
    d.add("InsName1", String, 26);    // insured's name, line 1
    d.add("InsName2", String, 26);    // insured's name, line 2
    d.add("InsStreet", String, 26);   // insured's street address, including apartment number
    d.add("InsStreet2", String, 26);  // insured's street address, line 2
    d.add("InsStreet3", String, 26);  // insured's street address, line 3
    d.add("InsCity", String, 13);     // insured's city
    d.add("InsState", String, 2);     // insured's state
    d.add("InsZip", String, 9);       // insured's ZIP code, nine digits
    d.add("Chronic", Boolean);        // box 5: chronically ill
    d.add("Terminal", Boolean);       // box 5: terminally ill
    d.add("Certified", Date);         // date certified
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00TTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00T", clientId, T00TTableDef());
}
