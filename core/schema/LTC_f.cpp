// Definition unit LTC_f: the Form 1099-LTC returns table T00T + client id.
#include "core/schema/LTC_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00TTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  using enum fvdb::ColumnRole;
  using enum fvdb::RollRule;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Qualified", Boolean).role(Flag, Always);   // box 4: qualified contract
    d.add("Box1", Currency).role(Amount);             // box 1: gross long-term care benefits paid
    d.add("Box2", Currency).role(Amount);             // box 2: accelerated death benefits paid
    d.add("PerDiem", Boolean).role(Flag, Always);     // box 3: type of payment per diem
    d.add("Reimbursed", Boolean).role(Flag, Always);  // box 3: type of payment reimbursed
    d.add("InsTIN", String, 9).role(SecondTin, Always);  // insured's taxpayer identification number
    d.add("InsName1", String, 26).role(Text, Always);    // insured's name, line 1
    d.add("InsName2", String, 26).role(Text, Always);    // insured's name, line 2
    // insured's street address, including apartment number
    d.add("InsStreet", String, 26).role(Text, Always);
    d.add("InsStreet2", String, 26).role(Text, Always);  // insured's street address, line 2
    d.add("InsStreet3", String, 26).role(Text, Always);  // insured's street address, line 3
    d.add("InsCity", String, 13).role(Text, Always);     // insured's city
    d.add("InsState", String, 2).role(Text, Always);     // insured's state
    d.add("InsZip", String, 9).role(Text, Always);       // insured's ZIP code, nine digits
    d.add("Chronic", Boolean).role(Flag, Always);        // box 5: chronically ill
    d.add("Terminal", Boolean).role(Flag, Always);       // box 5: terminally ill
    d.add("Certified", Date).role(DateBox, Always);      // date certified
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00TTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00T", clientId, T00TTableDef());
}
