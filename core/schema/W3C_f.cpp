// Definition unit W3C_f: the shared W-3c table.
#include "core/schema/W3C_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& TW3CTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Id", String, 8);                      // Id of the client (one row per client)
    d.add("Counter", AutoInc);                   // row number
    d.add("IncorrectEIN", String, 11);           // employer's incorrect EIN as previously reported
    d.add("IncorrectEstablishment", String, 4);  // incorrect establishment number
    d.add("IncorrectEmployerType", String, 1);   // incorrect kind of payer
    d.add("IncorrectEmployerKind", String, 1);   // incorrect kind of employer
    d.add("DecreasesLine1", String, 60);         // explanation of decreases, line 1
    d.add("DecreasesLine2", String, 60);         // explanation of decreases, line 2
    // an adjustment was made on an employment tax return filed with the IRS
    d.add("Adjustment", Boolean);
    d.add("DateFiled", Date);  // date that return was filed
    // income tax withheld by a third-party sick pay payer, previously reported
    d.add("PSickPay", Currency);
    d.add("CSickPay", Currency);  // the same, corrected amount
    d.index("IX_DEFAULT", "Counter", Primary);
    d.index("IX_ID", "ID", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateTW3CTable(fvdb::Database& db) { db.createTable("TW3C", TW3CTableDef()); }
