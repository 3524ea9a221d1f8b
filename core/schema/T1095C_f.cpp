// Definition unit T1095C_f: the 1095-C master and detail tables and the shared 1094-C table.
#include "core/schema/T1095C_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& T5CMTableDef() {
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
    // the row's GUID (32 hexadecimal characters); the key of its covered individuals in T5CD
    d.add("RGuid", String, 38);
    d.add("Printed", Boolean);               // the form has been printed
    d.add("Summary", Boolean);               // counted in the Form 1094 transmittal
    d.add("Mag", Boolean);                   // goes into the electronic transmittal
    d.add("Control", String, 10);            // control number
    d.add("EmployeeId", String, 9);          // employee id (the employer's own number)
    d.add("TINType", String, 3);             // "SSN", "EIN" or "N/A"
    d.add("TIN", String, 9);                 // employee's social security number, nine digits
    d.add("NameControl", String, 4);         // name control
    d.add("FirstName", String, 17);          // employee's first name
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
    d.add("Email", String, 48);              // e-mail address
    d.add("PlanStart", String, 2);           // plan start month, "00" to "12"
    // the employer provided self-insured coverage (Part III of Form 1095-C applies)
    d.add("SelfInsured", Boolean);
    d.add("JTDC", String, 2);  // line 14 offer-of-coverage code for all 12 months
    d.add("JanC", String, 2);  // line 14 offer-of-coverage code, January
    d.add("FebC", String, 2);  // line 14 offer-of-coverage code, February
    d.add("MarC", String, 2);  // line 14 offer-of-coverage code, March
    d.add("AprC", String, 2);  // line 14 offer-of-coverage code, April
    d.add("MayC", String, 2);  // line 14 offer-of-coverage code, May
    d.add("JunC", String, 2);  // line 14 offer-of-coverage code, June
    d.add("JulC", String, 2);  // line 14 offer-of-coverage code, July
    d.add("AugC", String, 2);  // line 14 offer-of-coverage code, August
    d.add("SepC", String, 2);  // line 14 offer-of-coverage code, September
    d.add("OctC", String, 2);  // line 14 offer-of-coverage code, October
    d.add("NovC", String, 2);  // line 14 offer-of-coverage code, November
    d.add("DecC", String, 2);  // line 14 offer-of-coverage code, December
    d.add("JTDP", Currency);   // line 15 amount for all 12 months
    d.add("JanP", Currency);   // line 15 employee share of the lowest-cost monthly premium, January
    d.add("FebP", Currency);  // line 15 employee share of the lowest-cost monthly premium, February
    d.add("MarP", Currency);  // line 15 employee share of the lowest-cost monthly premium, March
    d.add("AprP", Currency);  // line 15 employee share of the lowest-cost monthly premium, April
    d.add("MayP", Currency);  // line 15 employee share of the lowest-cost monthly premium, May
    d.add("JunP", Currency);  // line 15 employee share of the lowest-cost monthly premium, June
    d.add("JulP", Currency);  // line 15 employee share of the lowest-cost monthly premium, July
    d.add("AugP", Currency);  // line 15 employee share of the lowest-cost monthly premium, August
    // line 15 employee share of the lowest-cost monthly premium, September
    d.add("SepP", Currency);
    d.add("OctP", Currency);  // line 15 employee share of the lowest-cost monthly premium, October
    d.add("NovP", Currency);  // line 15 employee share of the lowest-cost monthly premium, November
    d.add("DecP", Currency);  // line 15 employee share of the lowest-cost monthly premium, December
    d.add("JTDH", String, 2);           // line 16 section 4980H safe-harbor code for all 12 months
    d.add("JanH", String, 2);           // line 16 section 4980H safe-harbor code, January
    d.add("FebH", String, 2);           // line 16 section 4980H safe-harbor code, February
    d.add("MarH", String, 2);           // line 16 section 4980H safe-harbor code, March
    d.add("AprH", String, 2);           // line 16 section 4980H safe-harbor code, April
    d.add("MayH", String, 2);           // line 16 section 4980H safe-harbor code, May
    d.add("JunH", String, 2);           // line 16 section 4980H safe-harbor code, June
    d.add("JulH", String, 2);           // line 16 section 4980H safe-harbor code, July
    d.add("AugH", String, 2);           // line 16 section 4980H safe-harbor code, August
    d.add("SepH", String, 2);           // line 16 section 4980H safe-harbor code, September
    d.add("OctH", String, 2);           // line 16 section 4980H safe-harbor code, October
    d.add("NovH", String, 2);           // line 16 section 4980H safe-harbor code, November
    d.add("DecH", String, 2);           // line 16 section 4980H safe-harbor code, December
    d.add("CreateDate", DateTime);      // when the row was first posted
    d.add("CreateUser", String, 15);    // Windows user name of who first posted it
    d.add("UpdateDate", DateTime);      // when the row was last posted
    d.add("UpdateUser", String, 15);    // Windows user name of who last posted it
    d.add("CreateDay", Date);           // date of CreateDate
    d.add("UpdateDay", Date);           // date of UpdateDate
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

void CreateT5CMTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T5CM", clientId, T5CMTableDef());
}

const fvdb::TableDef& T5CDTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Counter", AutoInc);  // row number
    // import identifier of the master return the row was imported for
    d.add("ImportID", String, 20);
    // RGuid of the master row in T5CM that this covered individual belongs to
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

void CreateT5CDTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T5CD", clientId, T5CDTableDef());
}

const fvdb::TableDef& T94CTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Id", String, 8);       // Id of the client (one row per client)
    d.add("Counter", AutoInc);    // row number
    d.add("Corrected", Boolean);  // Form 1094-C Part I: corrected transmittal
    // Form 1094-C Part I: filed by a designated government entity on behalf of the employer
    d.add("DGE", Boolean);
    d.add("ATran", Boolean);  // Form 1094-C Part I: this is the authoritative transmittal
    // Form 1094-C Part II: total number of Forms 1095-C filed by or on behalf of the ALE member
    d.add("TotalALE", Integer);
    d.add("MGroup",
          Boolean);  // Form 1094-C Part II: the employer is a member of an aggregated ALE group
    d.add("QOM", Boolean);    // Form 1094-C Part II: qualifying offer method
    d.add("QOMT", Boolean);   // Form 1094-C Part II: qualifying offer method transition relief
    d.add("S4980", Boolean);  // Form 1094-C Part II: section 4980H transition relief
    d.add("OM98", Boolean);   // Form 1094-C Part II: 98% offer method
    d.add(
        "JTDMECY",
        Boolean);  // Form 1094-C Part III (a) minimum essential coverage offer: yes, all 12 months
    d.add("JanMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, January
    d.add("FebMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, February
    d.add("MarMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, March
    d.add("AprMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, April
    d.add("MayMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, May
    d.add("JunMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, June
    d.add("JulMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, July
    d.add("AugMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, August
    d.add("SepMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, September
    d.add("OctMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, October
    d.add("NovMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, November
    d.add("DecMECY", Boolean);  // Form 1094-C Part III (a) offer indicator yes, December
    d.add("JTDMECN",
          Boolean);  // Form 1094-C Part III (a) minimum essential coverage offer: no, all 12 months
    d.add("JanMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, January
    d.add("FebMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, February
    d.add("MarMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, March
    d.add("AprMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, April
    d.add("MayMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, May
    d.add("JunMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, June
    d.add("JulMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, July
    d.add("AugMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, August
    d.add("SepMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, September
    d.add("OctMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, October
    d.add("NovMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, November
    d.add("DecMECN", Boolean);  // Form 1094-C Part III (a) offer indicator no, December
    d.add("JTDFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, all 12 months
    d.add("JanFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, January
    d.add("FebFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, February
    d.add("MarFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, March
    d.add("AprFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, April
    d.add("MayFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, May
    d.add("JunFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, June
    d.add("JulFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, July
    d.add("AugFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, August
    d.add("SepFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, September
    d.add("OctFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, October
    d.add("NovFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, November
    d.add("DecFTC", Integer);   // Form 1094-C Part III (b) full-time employee count, December
    d.add("JTDTEC", Integer);   // Form 1094-C Part III (c) total employee count, all 12 months
    d.add("JanTEC", Integer);   // Form 1094-C Part III (c) total employee count, January
    d.add("FebTEC", Integer);   // Form 1094-C Part III (c) total employee count, February
    d.add("MarTEC", Integer);   // Form 1094-C Part III (c) total employee count, March
    d.add("AprTEC", Integer);   // Form 1094-C Part III (c) total employee count, April
    d.add("MayTEC", Integer);   // Form 1094-C Part III (c) total employee count, May
    d.add("JunTEC", Integer);   // Form 1094-C Part III (c) total employee count, June
    d.add("JulTEC", Integer);   // Form 1094-C Part III (c) total employee count, July
    d.add("AugTEC", Integer);   // Form 1094-C Part III (c) total employee count, August
    d.add("SepTEC", Integer);   // Form 1094-C Part III (c) total employee count, September
    d.add("OctTEC", Integer);   // Form 1094-C Part III (c) total employee count, October
    d.add("NovTEC", Integer);   // Form 1094-C Part III (c) total employee count, November
    d.add("DecTEC", Integer);   // Form 1094-C Part III (c) total employee count, December
    d.add("JTDAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, all 12 months
    d.add("JanAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, January
    d.add("FebAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, February
    d.add("MarAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, March
    d.add("AprAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, April
    d.add("MayAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, May
    d.add("JunAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, June
    d.add("JulAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, July
    d.add("AugAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, August
    d.add("SepAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, September
    d.add("OctAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, October
    d.add("NovAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, November
    d.add("DecAGI", Boolean);  // Form 1094-C Part III (d) aggregated group indicator, December
    // Form 1094-C Part III (e) section 4980H transition relief indicator, all 12 months
    d.add("JTDTRI", String, 1);
    d.add("JanTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, January
    d.add("FebTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, February
    d.add("MarTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, March
    d.add("AprTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, April
    d.add("MayTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, May
    d.add("JunTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, June
    d.add("JulTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, July
    d.add("AugTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, August
    d.add("SepTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, September
    d.add("OctTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, October
    d.add("NovTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, November
    d.add("DecTRI", String, 1);  // Form 1094-C Part III (e) transition relief indicator, December
    d.index("IX_DEFAULT", "Counter", Primary);
    d.index("IX_ID", "ID", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateT94CTable(fvdb::Database& db) { db.createTable("T94C", T94CTableDef()); }
