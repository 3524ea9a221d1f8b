// Definition unit Transmissions_f: the shared table Transmissions.
#include "core/schema/Transmissions_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& TransmissionsTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Counter", AutoInc);         // row number
    d.add("Id", String, 8);            // Id of the client, upper case
    d.add("TaxYear", String, 4);       // reporting year
    d.add("FormType", String, 10);     // form type of the file
    d.add("FilePath", String, 128);    // folder of the file
    d.add("FileSpec", String, 64);     // file name (the transmittal)
    d.add("TotalPayees", Integer);     // number of return records in the file
    d.add("TotalPayers", Integer);     // number of payers in the file
    d.add("FileSize", Integer);        // file size in bytes
    d.add("FType", String, 1);         // mode: "T" test, "P" production
    d.add("TType", String, 1);         // kind: "O" originals, "C" corrections, "R" replacement
    d.add("TCC", String, 5);           // Transmitter Control Code used
    d.add("UUID", String, 64);         // unique transmission id
    d.add("MD5CheckSum", String, 40);  // MD5 checksum of the file
    d.add("TimeStamp", String, 24);    // when the file was written, as text
    d.add("ReceiptID", String, 64);    // receipt id returned for the transmission
    // receipt id of the original transmission that this one corrects or replaces
    d.add("OReceiptID", String, 64);
    // status: "A" accepted, "E" accepted with errors, "R" rejected; empty until known
    d.add("TStatus", String, 1);
    d.add("Notes", Memo, 240);  // notes
    d.index("IX_DEFAULT", "Counter", Primary);
    d.index("IX_CLIENT", "Id;ReceiptID;FileSpec", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateTransmissionsTable(fvdb::Database& db) {
  db.createTable("Transmissions", TransmissionsTableDef());
}
