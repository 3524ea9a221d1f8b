// Definition unit T1095B_f: the 1095-B master and detail tables.
#include "core/schema/T1095B_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& T5BMTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Id", String, 8);       // Id of the client
    d.add("Counter", AutoInc);    // the return's number within the table
    d.add("Void", Boolean);       // void
    d.add("Corrected", Boolean);  // corrected return
    // record id, in the electronic transmittal, of the return that this corrected return corrects
    d.add("CorrectedRecordID", String, 64);
    // identifier of the return in import files; imported covered individuals name their master
    // return by it
    d.add("ImportID", String, 20);
    // the row's GUID (32 hexadecimal characters); the key of its covered individuals in T5BD
    d.add("RGuid", String, 38);
    d.add("Printed", Boolean);     // the form has been printed
    d.add("Summary", Boolean);     // counted in the Form 1094 transmittal
    d.add("Mag", Boolean);         // goes into the electronic transmittal
    d.add("Control", String, 10);  // control number
    d.add("TINType", String, 3);   // "SSN", "EIN" or "N/A"
    d.add("TIN", String, 9);       // responsible individual's social security number, nine digits
    d.add("BirthDate", Date);      // responsible individual's date of birth
    d.add("NameControl", String, 4);         // name control
    d.add("FirstName", String, 17);          // responsible individual's first name
    d.add("MiddleInitial", String, 1);       // middle initial
    d.add("LastName", String, 20);           // last name
    d.add("Suffix", String, 3);              // suffix
    d.add("Street", String, 48);             // street address including apartment number, line 1
    d.add("Street2", String, 48);            // street address, line 2
    d.add("Foreign", Boolean);               // foreign address
    d.add("City", String, 22);               // city
    d.add("State", String, 2);               // state
    d.add("Zip", String, 5);                 // ZIP code
    d.add("ZipExt", String, 4);              // ZIP extension
    d.add("DeliveryPoint", String, 2);       // USPS delivery point, two digits
    d.add("ForeignCity", String, 17);        // foreign city or town
    d.add("ForeignState", String, 18);       // foreign state or province
    d.add("ForeignPostalCode", String, 10);  // foreign postal code
    d.add("CountryCode", String, 2);         // country code
    d.add("OriginOfPolicy", String, 1);      // origin of the policy: one of "A" to "F"
    d.add("SHOPID", String, 20);             // SHOP marketplace identifier
    d.add("Email", String, 48);              // e-mail address
    d.add("JTD", Boolean);                   // the responsible individual was covered all 12 months
    d.add("Jan", Boolean);                   // covered in January
    d.add("Feb", Boolean);                   // covered in February
    d.add("Mar", Boolean);                   // covered in March
    d.add("Apr", Boolean);                   // covered in April
    d.add("May", Boolean);                   // covered in May
    d.add("Jun", Boolean);                   // covered in June
    d.add("Jul", Boolean);                   // covered in July
    d.add("Aug", Boolean);                   // covered in August
    d.add("Sep", Boolean);                   // covered in September
    d.add("Oct", Boolean);                   // covered in October
    d.add("Nov", Boolean);                   // covered in November
    d.add("Dec", Boolean);                   // covered in December
    d.add("CreateDate", DateTime);           // when the row was first posted
    d.add("CreateUser", String, 15);         // Windows user name of who first posted it
    d.add("UpdateDate", DateTime);           // when the row was last posted
    d.add("UpdateUser", String, 15);         // Windows user name of who last posted it
    d.add("CreateDay", Date);                // date of CreateDate
    d.add("UpdateDay", Date);                // date of UpdateDate
    d.add("BulkTinResult", String, 1);  // result code of the last Bulk TIN match; empty when none
    // random number from 1 to 9,999,999 given to the row when it is created
    d.add("BulkTinId", Integer);
    d.add("Notes", Memo, 128);  // note register
    d.index("IX_DEFAULT", "Counter", Primary);
    // A new return's Bulk TIN id is drawn until no return holds it: found by this index.
    d.index("IX_BULKTINID", "BulkTinId", CaseInsensitive);
    d.index("IX_TIN", "TIN", CaseInsensitive);
    d.index("IX_NAME", "LastName;FirstName;MiddleInitial", CaseInsensitive);
    d.index("IX_IMPORTID", "ImportID", CaseInsensitive);
    d.index("IX_CONTROL", "Control", CaseInsensitive);
    d.index("IX_STATE", "State;LastName;FirstName;MiddleInitial", CaseInsensitive);
    d.index("IX_ZIP", "Zip;LastName;FirstName;MiddleInitial", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateT5BMTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T5BM", clientId, T5BMTableDef());
}

const fvdb::TableDef& T5BDTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Counter", AutoInc);  // row number
    // import identifier of the master return the row was imported for
    d.add("ImportID", String, 20);
    // RGuid of the master row in T5BM that this covered individual belongs to
    d.add("RGuid", String, 38);
    d.add("TINType", String, 3);        // "SSN", "EIN" or "N/A" ("SSN" on a new row)
    d.add("TIN", String, 9);            // covered individual's SSN or other TIN, nine digits
    d.add("BirthDate", Date);           // date of birth, when there is no SSN
    d.add("NameControl", String, 4);    // name control
    d.add("FirstName", String, 17);     // first name
    d.add("MiddleInitial", String, 1);  // middle initial
    d.add("LastName", String, 20);      // last name
    d.add("Suffix", String, 3);         // suffix
    d.add("JTD", Boolean);              // covered all 12 months
    d.add("Jan", Boolean);              // covered in January
    d.add("Feb", Boolean);              // covered in February
    d.add("Mar", Boolean);              // covered in March
    d.add("Apr", Boolean);              // covered in April
    d.add("May", Boolean);              // covered in May
    d.add("Jun", Boolean);              // covered in June
    d.add("Jul", Boolean);              // covered in July
    d.add("Aug", Boolean);              // covered in August
    d.add("Sep", Boolean);              // covered in September
    d.add("Oct", Boolean);              // covered in October
    d.add("Nov", Boolean);              // covered in November
    d.add("Dec", Boolean);              // covered in December
    d.add("BulkTinResult", String, 1);  // result code of the last Bulk TIN match; empty when none
    d.add("BulkTinId", Integer);        // number identifying the row in Bulk TIN matching requests
    d.index("IX_GUID", "RGuid;LastName;FirstName;MiddleInitial", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateT5BDTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T5BD", clientId, T5BDTableDef());
}
