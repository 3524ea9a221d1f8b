// Definition unit Indicia_f: the shared table Indicia.
#include "core/schema/Indicia_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& IndiciaTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Counter", AutoInc);       // row number
    d.add("Active", Boolean);        // print the indicia on pressure-seal forms
    d.add("Line1", String, 20);      // indicia line 1
    d.add("Line2", String, 20);      // indicia line 2
    d.add("Line3", String, 20);      // indicia line 3
    d.add("Line4", String, 20);      // indicia line 4
    d.add("Line5", String, 20);      // indicia line 5
    d.add("IMBBID", String, 2);      // barcode identifier of the Intelligent Mail barcode
    d.add("IMBSID", String, 3);      // service type identifier
    d.add("IMBMID", String, 9);      // mailer identifier
    d.add("SerialNumber", Integer);  // mail-piece serial number; 1 in the default row
    d.index("IX_DEFAULT", "Counter", Primary);
    return d;
  }();
  return def;
}

void CreateIndiciaTable(fvdb::Database& db) { db.createTable("Indicia", IndiciaTableDef()); }
