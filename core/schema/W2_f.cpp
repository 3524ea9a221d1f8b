// Definition unit W2_f: the W-2 returns table.
#include "core/schema/W2_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& T0W2TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Id", String, 8);             // Id of the client
    d.add("Counter", AutoInc);          // the return's number within the table
    d.add("Control", String, 10);       // box d: control number
    d.add("EmployeeId", String, 9);     // employee id (the employer's own number)
    d.add("Void", Boolean);             // box a void
    d.add("Reissue", Boolean);          // reissued statement indicator
    d.add("Corrected", Boolean);        // corrected statement indicator
    d.add("Printed", Boolean);          // the form has been printed
    d.add("Summary", Boolean);          // counted in the W-3 transmittal
    d.add("Mag", Boolean);              // goes into the SSA wage file
    d.add("Foreign", Boolean);          // the employee has a foreign address
    d.add("AppliedFor", Boolean);       // the employee has applied for a social security card
    d.add("TINType", String, 3);        // "SSN", "EIN" or "N/A"
    d.add("TIN", String, 9);            // box a: employee's SSN, nine digits
    d.add("FirstName", String, 15);     // box e: employee's first name
    d.add("MiddleInitial", String, 1);  // middle initial
    d.add("LastName", String, 20);      // last name
    d.add("Suffix", String, 3);         // suffix
    d.add("PaymentEntity", String, 5);  // payment entity code
    // not subject to FICA: the wages are exempt from social security and Medicare
    d.add("NSF", Boolean);
    d.add("Street", String, 37);             // box f: delivery address
    d.add("Street2", String, 37);            // box f: location address
    d.add("City", String, 19);               // city
    d.add("State", String, 2);               // state
    d.add("Zip", String, 5);                 // ZIP code
    d.add("ZipExt", String, 4);              // ZIP extension
    d.add("DeliveryPoint", String, 2);       // USPS delivery point, two digits
    d.add("ForeignState", String, 18);       // foreign state or province
    d.add("ForeignPostalCode", String, 10);  // foreign postal code
    d.add("CountryCode", String, 2);         // country code (a Code of Country)
    d.add("Wages", Currency);                // box 1: wages, tips, other compensation
    d.add("Federal", Currency);              // box 2: federal income tax withheld
    d.add("SSWages", Currency);              // box 3: social security wages
    d.add("SSTax", Currency);                // box 4: social security tax withheld
    d.add("MDWages", Currency);              // box 5: Medicare wages and tips
    d.add("MDTax", Currency);                // box 6: Medicare tax withheld
    d.add("SSTips", Currency);               // box 7: social security tips
    d.add("AllTips", Currency);              // box 8: allocated tips
    d.add("DepCare", Currency);              // box 10: dependent care benefits
    d.add("Nonqual", Currency);              // box 11: nonqualified plans, section 457
    d.add("NonqualNot457", Currency);        // box 11: nonqualified plans, not section 457
    d.add("B12Code1", String, 2);            // box 12a: code
    d.add("B12Amt1", Currency);              // box 12a: amount
    d.add("B12Code2", String, 2);            // box 12b: code
    d.add("B12Amt2", Currency);              // box 12b: amount
    d.add("B12Code3", String, 2);            // box 12c: code
    d.add("B12Amt3", Currency);              // box 12c: amount
    d.add("B12Code4", String, 2);            // box 12d: code
    d.add("B12Amt4", Currency);              // box 12d: amount
    d.add("B14Line1", String, 15);           // box 14 other, line 1
    d.add("B14Line2", String, 15);           // box 14 other, line 2
    d.add("B14Line3", String, 15);           // box 14 other, line 3
    d.add("B14Line4", String, 15);           // box 14 other, line 4
    d.add("StatutoryEmployee", Boolean);     // box 13: statutory employee
    d.add("RetirementPlan", Boolean);        // box 13: retirement plan
    d.add("ThirdPartySickPay", Boolean);     // box 13: third-party sick pay
    d.add("State1", String, 2);              // box 15: first state
    d.add("State1Wages", Currency);          // box 16: first state wages, tips
    d.add("State1Tax", Currency);            // box 17: first state income tax
    d.add("Local1", String, 7);              // box 20: first locality name
    d.add("Local1Type", String, 1);          // type of the first locality: "C", "D", "E" or "F"
    d.add("Local1Wages", Currency);          // box 18: first local wages, tips
    d.add("Local1Tax", Currency);            // box 19: first local income tax
    d.add("State2", String, 2);              // box 15: second state
    d.add("State2Wages", Currency);          // box 16: second state wages, tips
    d.add("State2Tax", Currency);            // box 17: second state income tax
    d.add("Local2", String, 7);              // box 20: second locality name
    d.add("Local2Type", String, 1);          // type of the second locality: "C", "D", "E" or "F"
    d.add("Local2Wages", Currency);          // box 18: second local wages, tips
    d.add("Local2Tax", Currency);            // box 19: second local income tax
    d.add("CreateDate", DateTime);           // when the row was first posted
    d.add("CreateUser", String, 15);         // Windows user name of who first posted it
    d.add("UpdateDate", DateTime);           // when the row was last posted
    d.add("UpdateUser", String, 15);         // Windows user name of who last posted it
    d.add("BulkTinResult", String, 1);  // result code of the last Bulk TIN match; empty when none
    // random number from 1 to 9,999,999 given to the row when it is created
    d.add("BulkTinId", Integer);
    d.add("Email", String, 40);  // employee's e-mail address
    d.add("CreateDay", Date);    // date of CreateDate
    d.add("UpdateDay", Date);    // date of UpdateDate
    // the row's GUID, written as 32 hexadecimal characters without braces and hyphens
    d.add("RGuid", String, 38);
    d.add("Notes", Memo, 128);  // note register
    d.index("IX_DEFAULT", "Counter", Primary);
    d.index("IX_TIN", "TIN", CaseInsensitive);
    d.index("IX_CONTROL", "Control;LastName;FirstName;MiddleInitial", CaseInsensitive);
    d.index("IX_NAME", "LastName;FirstName;MiddleInitial", CaseInsensitive);
    d.index("IX_STATE", "State;LastName;FirstName;MiddleInitial", CaseInsensitive);
    d.index("IX_ZIP", "Zip;ZipExt;DeliveryPoint;LastName;FirstName;MiddleInitial", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateT0W2Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T0W2", clientId, T0W2TableDef());
}
