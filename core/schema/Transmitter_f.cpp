// Definition unit Transmitter_f: the shared table Transmitter.
#include "core/schema/Transmitter_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& TransmitterTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("TIN", String, 9);              // TIN of the organisation transmitting the IRS file
    d.add("TCC", String, 5);              // Transmitter Control Code assigned by the IRS
    d.add("TUID", String, 35);            // user id on the IRS filing site
    d.add("TPSWD", String, 20);           // password on the IRS filing site
    d.add("TPIN", String, 20);            // PIN on the IRS filing site
    d.add("TTUID", String, 35);           // user id on the IRS test site
    d.add("TTPSWD", String, 20);          // password on the IRS test site
    d.add("TTPIN", String, 20);           // PIN on the IRS test site
    d.add("FPSWD", String, 35);           // password of the integrated browser
    d.add("ForeignEntity", Boolean);      // the transmitter has a foreign address
    d.add("Name1", String, 35);           // transmitter's name
    d.add("Name2", String, 35);           // transmitter's name, continued
    d.add("Address", String, 35);         // transmitter's street address
    d.add("City", String, 22);            // transmitter's city
    d.add("State", String, 2);            // transmitter's state
    d.add("Province", String, 2);         // province
    d.add("Country", String, 2);          // country code
    d.add("Zip", String, 9);              // ZIP code, five or nine digits
    d.add("CompanyName1", String, 35);    // company's name
    d.add("CompanyName2", String, 35);    // company's name, continued
    d.add("CompanyAddress", String, 35);  // company's street address
    d.add("CompanyCity", String, 22);     // company's city
    d.add("CompanyState", String, 2);     // company's state
    d.add("CompanyZip", String, 9);       // company's ZIP code, five or nine digits
    d.add("ContactName", String, 20);     // person the IRS contacts about problems with the file
    // contact's telephone with optional extension, digits only
    d.add("ContactTelephone", String, 15);
    d.add("ContactEmail", String, 35);   // contact's e-mail address
    d.add("EIN", String, 9);             // EIN of the organisation submitting the SSA wage file
    d.add("PIN", String, 8);             // user id on the SSA filing site
    d.add("SPSWD", String, 20);          // password on the SSA filing site
    d.add("SubmitterName", String, 57);  // organisation that receives notice of unprocessable data
    d.add("SubmitterDeliveryAddress", String, 22);  // street or post-office box
    d.add("SubmitterLocationAddress", String, 22);  // attention, suite or room
    d.add("SubmitterCity", String, 22);             // submitter's city
    d.add("SubmitterState", String, 2);             // submitter's state
    d.add("SubmitterZip", String, 9);               // submitter's ZIP code, five or nine digits
    d.add("SubmitterContact", String, 27);  // person the SSA contacts about processing problems
    // that contact's telephone with optional extension, digits only
    d.add("SubmitterTelephone", String, 15);
    d.add("SubmitterEmail", String, 40);  // that contact's e-mail address
    d.add("SubmitterFax", String, 10);    // that contact's fax, digits only
    d.add("PreferredMethod", String, 1);  // preferred notice: "1" e-mail, "2" postal service
    // preparer of the file: "A" accounting firm, "L" self-prepared, "S" service bureau, "P" parent
    // company, "O" other
    d.add("PreparerCode", String, 1);
    d.add("Notes", Memo, 240);  // notes
    d.index("TRANSMITTER", "TIN", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateTransmitterTable(fvdb::Database& db) {
  db.createTable("Transmitter", TransmitterTableDef());
}
