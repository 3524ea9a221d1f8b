// Definition unit W2C_f: the W-2c returns table.
#include "core/schema/W2C_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& TW2CTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Id", String, 8);              // Id of the client
    d.add("Counter", AutoInc);           // the return's number within the table
    d.add("Void", Boolean);              // void
    d.add("Printed", Boolean);           // the form has been printed
    d.add("Summary", Boolean);           // counted in the W-3c transmittal
    d.add("Mag", Boolean);               // goes into the SSA correction file
    d.add("Year", SmallInt);             // tax year corrected
    d.add("SSN", String, 9);             // employee's correct SSN
    d.add("FirstName", String, 15);      // employee's first name
    d.add("PFirstName", String, 15);     // employee's previously reported (incorrect) first name
    d.add("MiddleInitial", String, 1);   // employee's middle initial
    d.add("PMiddleInitial", String, 1);  // previously reported middle initial
    d.add("LastName", String, 16);       // employee's last name
    d.add("PLastName", String, 20);      // previously reported last name, including the suffix
    d.add("Suffix", String, 3);          // employee's suffix
    d.add("Street", String, 34);         // employee's street address, line 1
    d.add("Street2", String, 34);        // employee's street address, line 2
    d.add("City", String, 17);           // city
    d.add("State", String, 2);           // state
    d.add("Zip", String, 5);             // ZIP code
    d.add("ZipExt", String, 4);          // ZIP extension
    d.add("Foreign", Boolean);           // foreign address indicator
    d.add("ForeignState", String, 18);   // foreign state or province
    d.add("ForeignPostalCode", String, 10);  // foreign postal code
    d.add("CountryCode", String, 2);         // country code
    d.add("IncorrectSSN", String, 9);        // employee's previously reported (incorrect) SSN
    d.add("PWages", Currency);       // previously reported, box 1: wages, tips, other compensation
    d.add("PFederal", Currency);     // previously reported, box 2: federal income tax withheld
    d.add("PSSWages", Currency);     // previously reported, box 3: social security wages
    d.add("PSSTax", Currency);       // previously reported, box 4: social security tax withheld
    d.add("PMDWages", Currency);     // previously reported, box 5: Medicare wages and tips
    d.add("PMDTax", Currency);       // previously reported, box 6: Medicare tax withheld
    d.add("PSSTips", Currency);      // previously reported, box 7: social security tips
    d.add("PAllTips", Currency);     // previously reported, box 8: allocated tips
    d.add("PAdvEIC", Currency);      // previously reported, box 9: advance EIC payment
    d.add("PDepCare", Currency);     // previously reported, box 10: dependent care benefits
    d.add("PNonqual", Currency);     // previously reported, box 11: nonqualified plans
    d.add("PB12Code1", String, 2);   // previously reported, box 12a: code
    d.add("PB12Amt1", Currency);     // previously reported, box 12a: amount
    d.add("PB12Code2", String, 2);   // previously reported, box 12b: code
    d.add("PB12Amt2", Currency);     // previously reported, box 12b: amount
    d.add("PB12Code3", String, 2);   // previously reported, box 12c: code
    d.add("PB12Amt3", Currency);     // previously reported, box 12c: amount
    d.add("PB12Code4", String, 2);   // previously reported, box 12d: code
    d.add("PB12Amt4", Currency);     // previously reported, box 12d: amount
    d.add("PSTA", Boolean);          // previously reported, box 13: statutory employee
    d.add("PRET", Boolean);          // previously reported, box 13: retirement plan
    d.add("PTPS", Boolean);          // previously reported, box 13: third-party sick pay
    d.add("PB14Line1", String, 15);  // previously reported, box 14 other, line 1
    d.add("PB14Line2", String, 15);  // previously reported, box 14 other, line 2
    d.add("PB14Line3", String, 15);  // previously reported, box 14 other, line 3
    d.add("PB14Line4", String, 15);  // previously reported, box 14 other, line 4
    d.add("PState1", String, 2);     // previously reported, box 15: first state
    // previously reported, box 15: employer's state id number for the first state
    d.add("PState1ID", String, 15);
    d.add("PState1Wages", Currency);  // previously reported, box 16: first state wages, tips
    d.add("PState1Tax", Currency);    // previously reported, box 17: first state income tax
    d.add("PLocal1Wages", Currency);  // previously reported, box 18: first local wages, tips
    d.add("PLocal1Tax", Currency);    // previously reported, box 19: first local income tax
    d.add("PLocal1", String, 10);     // previously reported, box 20: first locality name
    d.add("PState2", String, 2);      // previously reported, box 15: second state
    // previously reported, box 15: employer's state id number for the second state
    d.add("PState2ID", String, 15);
    d.add("PState2Wages", Currency);  // previously reported, box 16: second state wages, tips
    d.add("PState2Tax", Currency);    // previously reported, box 17: second state income tax
    d.add("PLocal2Wages", Currency);  // previously reported, box 18: second local wages, tips
    d.add("PLocal2Tax", Currency);    // previously reported, box 19: second local income tax
    d.add("PLocal2", String, 10);     // previously reported, box 20: second locality name
    d.add("CWages", Currency);        // correct information, box 1: wages, tips, other compensation
    d.add("CFederal", Currency);      // correct information, box 2: federal income tax withheld
    d.add("CSSWages", Currency);      // correct information, box 3: social security wages
    d.add("CSSTax", Currency);        // correct information, box 4: social security tax withheld
    d.add("CMDWages", Currency);      // correct information, box 5: Medicare wages and tips
    d.add("CMDTax", Currency);        // correct information, box 6: Medicare tax withheld
    d.add("CSSTips", Currency);       // correct information, box 7: social security tips
    d.add("CAllTips", Currency);      // correct information, box 8: allocated tips
    d.add("CAdvEIC", Currency);       // correct information, box 9: advance EIC payment
    d.add("CDepCare", Currency);      // correct information, box 10: dependent care benefits
    d.add("CNonqual", Currency);      // correct information, box 11: nonqualified plans
    d.add("CB12Code1", String, 2);    // correct information, box 12a: code
    d.add("CB12Amt1", Currency);      // correct information, box 12a: amount
    d.add("CB12Code2", String, 2);    // correct information, box 12b: code
    d.add("CB12Amt2", Currency);      // correct information, box 12b: amount
    d.add("CB12Code3", String, 2);    // correct information, box 12c: code
    d.add("CB12Amt3", Currency);      // correct information, box 12c: amount
    d.add("CB12Code4", String, 2);    // correct information, box 12d: code
    d.add("CB12Amt4", Currency);      // correct information, box 12d: amount
    d.add("CSTA", Boolean);           // correct information, box 13: statutory employee
    d.add("CRET", Boolean);           // correct information, box 13: retirement plan
    d.add("CTPS", Boolean);           // correct information, box 13: third-party sick pay
    d.add("CB14Line1", String, 15);   // correct information, box 14 other, line 1
    d.add("CB14Line2", String, 15);   // correct information, box 14 other, line 2
    d.add("CB14Line3", String, 15);   // correct information, box 14 other, line 3
    d.add("CB14Line4", String, 15);   // correct information, box 14 other, line 4
    d.add("CState1", String, 2);      // correct information, box 15: first state
    // correct information, box 15: employer's state id number for the first state
    d.add("CState1ID", String, 15);
    d.add("CState1Wages", Currency);  // correct information, box 16: first state wages, tips
    d.add("CState1Tax", Currency);    // correct information, box 17: first state income tax
    d.add("CLocal1Wages", Currency);  // correct information, box 18: first local wages, tips
    d.add("CLocal1Tax", Currency);    // correct information, box 19: first local income tax
    d.add("CLocal1", String, 10);     // correct information, box 20: first locality name
    d.add("CState2", String, 2);      // correct information, box 15: second state
    // correct information, box 15: employer's state id number for the second state
    d.add("CState2ID", String, 15);
    d.add("CState2Wages", Currency);    // correct information, box 16: second state wages, tips
    d.add("CState2Tax", Currency);      // correct information, box 17: second state income tax
    d.add("CLocal2Wages", Currency);    // correct information, box 18: second local wages, tips
    d.add("CLocal2Tax", Currency);      // correct information, box 19: second local income tax
    d.add("CLocal2", String, 10);       // correct information, box 20: second locality name
    d.add("CreateDate", DateTime);      // when the row was first posted
    d.add("CreateUser", String, 15);    // Windows user name of who first posted it
    d.add("UpdateDate", DateTime);      // when the row was last posted
    d.add("UpdateUser", String, 15);    // Windows user name of who last posted it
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
    d.index("IX_TIN", "SSN", CaseInsensitive);
    d.index("IX_STATE", "State;LastName;FirstName;MiddleInitial", CaseInsensitive);
    d.index("IX_NAME", "LastName;FirstName;MiddleInitial", CaseInsensitive);
    d.index("IX_ZIP", "Zip;ZipExt;LastName;FirstName;MiddleInitial", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateTW2CTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("TW2C", clientId, TW2CTableDef());
}
