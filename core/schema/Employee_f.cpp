// Definition unit Employee_f: the shared table Employee.
#include "core/schema/Employee_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& EmployeeTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("TIN", String, 9);                 // employee's SSN, nine digits
    d.add("TINType", String, 3);             // "SSN", "EIN" or "N/A"
    d.add("FirstName", String, 15);          // first name
    d.add("MiddleInitial", String, 1);       // middle initial
    d.add("LastName", String, 20);           // last name
    d.add("Suffix", String, 4);              // suffix
    d.add("Foreign", Boolean);               // foreign address
    d.add("Street", String, 37);             // delivery address
    d.add("Street2", String, 37);            // location address
    d.add("City", String, 19);               // city
    d.add("State", String, 2);               // state
    d.add("Zip", String, 5);                 // ZIP code
    d.add("ZipExt", String, 4);              // ZIP extension
    d.add("DeliveryPoint", String, 2);       // USPS delivery point
    d.add("ForeignState", String, 18);       // foreign state or province
    d.add("ForeignPostalCode", String, 10);  // foreign postal code
    d.add("CountryCode", String, 3);         // country code
    d.add("BulkTinResult", String, 1);       // result of the last Bulk TIN match
    d.add("Email", String, 40);              // e-mail address
    d.index("EMPLOYEE", "TIN", Primary);
    d.index("IX_NAME", "LastName;FirstName;MiddleInitial", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateEmployeeTable(fvdb::Database& db) { db.createTable("Employee", EmployeeTableDef()); }
