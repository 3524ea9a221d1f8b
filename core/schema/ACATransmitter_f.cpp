// Definition unit ACATransmitter_f: the shared table ACATransmitter.
#include "core/schema/ACATransmitter_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& ACATransmitterTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("EIN", String, 9);         // the transmitting firm's EIN
    d.add("TCC", String, 5);         // the health-coverage Transmitter Control Code
    d.add("Name1", String, 40);      // transmitter's name
    d.add("Name2", String, 40);      // transmitter's name, continued
    d.add("Address1", String, 40);   // street address
    d.add("Address2", String, 40);   // street address, continued
    d.add("City", String, 30);       // city
    d.add("State", String, 2);       // state
    d.add("Zip", String, 5);         // ZIP code
    d.add("ZipExt", String, 4);      // ZIP extension
    d.add("Foreign", Boolean);       // foreign address
    d.add("FCity", String, 17);      // foreign city or town
    d.add("FState", String, 18);     // foreign state or province
    d.add("PCode", String, 10);      // foreign postal code
    d.add("CCode", String, 2);       // country code
    d.add("FName", String, 15);      // contact's first name
    d.add("MName", String, 1);       // contact's middle initial
    d.add("LName", String, 20);      // contact's last name
    d.add("SName", String, 3);       // contact's suffix
    d.add("Telephone", String, 15);  // contact's telephone and extension, digits only
    d.add("Notes", Memo, 240);       // notes
    d.index("IX_DEFAULT", "TCC", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateACATransmitterTable(fvdb::Database& db) {
  db.createTable("ACATransmitter", ACATransmitterTableDef());
}
