// Definition unit Client_f: the shared table Client.
#include "core/schema/Client_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& ClientTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("Id", String, 8);        // client id, a unique alphanumeric identifier the user assigns
    d.add("InActive", Boolean);    // the filer is not active
    d.add("SourceId", String, 8);  // Id of the client this one was copied from; empty otherwise
    // corrections client: every return of this client is a corrected return and must be marked
    // CorrectedG or CorrectedC before it is posted
    d.add("CorrectedReturns", Boolean);
    d.add("TaxYear", String, 4);  // reporting year
    d.add("CFSP", Boolean);  // the filer takes part in the Combined Federal/State Filing Program
    d.add("FinalReturn", Boolean);             // all returns of this filer are final returns
    d.add("Name1", String, 40);                // filer's name, line 1
    d.add("Name2", String, 40);                // filer's name, line 2, or the transfer agent
    d.add("Street1", String, 40);              // delivery address (street or post-office box)
    d.add("Street2", String, 40);              // location address (suite, room)
    d.add("Street3", String, 40);              // city of a foreign address
    d.add("City", String, 25);                 // city
    d.add("State", String, 2);                 // state
    d.add("Zip", String, 5);                   // ZIP code
    d.add("ZipExt", String, 4);                // ZIP extension
    d.add("Foreign", Boolean);                 // the filer has a foreign address
    d.add("TransferAgent", Boolean);           // name line 2 is a transfer agent
    d.add("CorporateName1", String, 40);       // corporate name, line 1
    d.add("CorporateName2", String, 40);       // corporate name, line 2, or the transfer agent
    d.add("CorporateStreet1", String, 40);     // corporate delivery address
    d.add("CorporateStreet2", String, 40);     // corporate location address
    d.add("CorporateStreet3", String, 40);     // corporate city of a foreign address
    d.add("CorporateCity", String, 25);        // corporate city
    d.add("CorporateState", String, 2);        // corporate state
    d.add("CorporateZip", String, 5);          // corporate ZIP code
    d.add("CorporateZipExt", String, 4);       // corporate ZIP extension
    d.add("CorporateForeign", Boolean);        // the corporate address is foreign
    d.add("CorporateTransferAgent", Boolean);  // corporate name line 2 is a transfer agent
    // report the corporate name and address to the IRS instead of the filer's
    d.add("CorporateApplies", Boolean);
    d.add("NameControl", String, 4);  // the filer's name control
    d.add("TINType", String, 3);      // "SSN", "EIN" or "N/A"
    d.add("TIN", String, 9);          // taxpayer identification number, nine digits without dashes
    d.add("RTN", String, 13);         // optional routing and transit number
    d.add("OfficeCode", String, 4);   // optional office code of a filer with several locations
    d.add("Telephone", String, 15);   // W-3 contact's telephone
    d.add("Contact", String, 20);     // W-3 contact
    d.add("TelephoneForQuestions", String, 15);  // telephone printed on the information returns
    d.add("ContactForQuestions", String, 20);    // contact printed on the information returns
    d.add("PrintTelephone", Boolean);  // print the telephone number on all information returns
    d.add("PrintContact", Boolean);    // print the contact name right after the telephone number
    d.add("Fax", String, 15);          // fax of the 1096 and W-3 contact
    d.add("EMail", String, 40);        // e-mail address of the 1096 and W-3 contact
    // kind of payer: "A" agriculture (943), "H" household, "M" military, "Q" MQGE, "X" railroad
    // (CT-1), "R" regular (941), "F" regular (944)
    d.add("W2TypeOfEmployer", String, 1);
    // kind of employer: "F" federal government, "S" state or local, "Y" state or local (501c), "T"
    // 501c non-government, "N" none apply
    d.add("W2KindOfEmployer", String, 1);
    d.add("W2ComputeFICA", Boolean);  // compute social security and Medicare taxes on the W-2
    d.add("W2EstablishmentNumber", String, 4);  // establishment number
    d.add("W2SetControl", Boolean);        // employee control numbers may be assigned automatically
    d.add("W2SuppressFullName", Boolean);  // suppress printing the employee's full name
    d.add("W3ThirdPartySickPayPayer", Boolean);  // the filer is a third-party sick pay payer
    // income tax withheld by the third-party payer of sick pay
    d.add("W3ThirdPartySickPayWH", Currency);
    d.add("W3OtherEIN", String, 9);          // other EIN used this year, nine digits
    d.add("T98TotalShares", Float);          // 1098 cooperative: total shares
    d.add("T98Amortization", Currency);      // 1098 cooperative: amortization to apportion
    d.add("T98MortgageInterest", Currency);  // 1098 cooperative: mortgage interest to apportion
    d.add("T98RealEstateTaxes", Currency);   // 1098 cooperative: real-estate taxes to apportion
    d.add("T98CapitalReserve", Currency);    // 1098 cooperative: capital reserve to apportion
    d.add("T98SuppressApartment", Boolean);  // 1098: do not print the apartment number
    d.add("T98PrintOwnership", Boolean);     // 1098: print the apartment's dates of ownership
    d.add("T99KPSE", Boolean);               // 1099-K: the filer is a payment settlement entity
    d.add("T99KEPF", Boolean);          // 1099-K: the filer is an electronic payment facilitator
    d.add("T99KTPP", Boolean);          // 1099-K: the filer is a third party payer
    d.add("T99KPSEName", String, 40);   // 1099-K: name of the payment settlement entity
    d.add("T99KPSEPhone", String, 15);  // 1099-K: its telephone
    // suppress printing the recipient instructions (the client window's customize page)
    d.add("SuppressInstructionsA", Boolean);
    // agent information: "1" 2678 agent, "2" common paymaster, "3" 3504 agent, "?" does not apply
    d.add("MMREFAgentIndicator", String, 1);
    d.add("MMREFAgentEIN", String, 9);     // agent's EIN
    d.add("MMREFAgentForEIN", String, 9);  // EIN of the employer the agent files for
    d.add("MMREFTermBusiness", Boolean);   // terminating business
    // tax jurisdiction: "V" Virgin Islands, "G" Guam, "S" American Samoa, "N" Northern Mariana
    // Islands, "P" Puerto Rico, "?" other
    d.add("MMREFTaxCode", String, 1);
    d.add("MMREFForeignState", String, 23);   // foreign state or province
    d.add("MMREFPostalCode", String, 15);     // foreign postal code
    d.add("MMREFCountryCode", String, 2);     // country code (a Code of table Country)
    d.add("ACAFirstName", String, 17);        // health-coverage contact: first name
    d.add("ACAMiddleInitial", String, 1);     // health-coverage contact: middle initial
    d.add("ACALastName", String, 20);         // health-coverage contact: last name
    d.add("ACASuffix", String, 3);            // health-coverage contact: suffix
    d.add("ACATelephone", String, 15);        // health-coverage contact and Form 1094 telephone
    d.add("A94Title", String, 25);            // title printed with the Form 1094 signature
    d.add("A94BJuratPIN", String, 10);        // signature PIN of the 1094-B electronic transmittal
    d.add("A94BJuratTitle", String, 15);      // title of the 1094-B signer
    d.add("A95BSponsorEIN", String, 9);       // 1095-B employer sponsor: EIN
    d.add("A95BSponsorName1", String, 40);    // sponsor name, line 1
    d.add("A95BSponsorName2", String, 40);    // sponsor name, line 2
    d.add("A95BSponsorStreet1", String, 40);  // sponsor delivery address
    d.add("A95BSponsorStreet2", String, 40);  // sponsor location address
    d.add("A95BSponsorCity", String, 25);     // sponsor city or town
    d.add("A95BSponsorForeign", Boolean);     // sponsor has a foreign address
    d.add("A95BSponsorState", String, 2);     // sponsor state
    d.add("A95BSponsorZip", String, 5);       // sponsor ZIP code
    d.add("A95BSponsorZipExt", String, 4);    // sponsor ZIP extension
    d.add("A95BSponsorForeignState", String, 25);  // sponsor foreign state or province
    d.add("A95BSponsorPostalCode", String, 15);    // sponsor foreign postal code
    d.add("A95BSponsorCountryCode", String, 2);    // sponsor country code
    d.add("A95BSponsorTelephone", String, 15);     // sponsor telephone
    d.add("A94CJuratPIN", String, 10);    // signature PIN of the 1094-C electronic transmittal
    d.add("A94CJuratTitle", String, 15);  // title of the 1094-C signer
    d.add("DEIN", String, 9);             // designated government entity: EIN
    d.add("DName1", String, 40);          // entity name, line 1
    d.add("DName2", String, 40);          // entity name, line 2
    d.add("DNameControl", String, 4);     // entity name control
    d.add("DStreet1", String, 40);        // entity street address, including room or suite
    d.add("DStreet2", String, 40);        // entity street address, line 2
    d.add("DCity", String, 25);           // entity city
    d.add("DState", String, 2);           // entity state
    d.add("DZip", String, 5);             // entity ZIP code
    d.add("DZipExt", String, 4);          // entity ZIP extension
    d.add("DFirstName", String, 17);      // entity's contact: first name
    d.add("DMiddleInitial", String, 1);   // entity's contact: middle initial
    d.add("DLastName", String, 20);       // entity's contact: last name
    d.add("DSuffix", String, 3);          // entity's contact: suffix
    d.add("DTelephone", String, 15);      // entity telephone
    // one character per form type: the character at position index + 1 of the form type's row in
    // FormCatalog is "1" when that form is locked for this client, "0" when not
    d.add("LockedForms", String, 64);
    d.add("Password", String, 32);     // the client's master password
    d.add("Password3", String, 32);    // password of Form 1098
    d.add("PasswordX", String, 32);    // password of Form 1098-C
    d.add("Password2", String, 32);    // password of Form 1098-E
    d.add("Password8", String, 32);    // password of Form 1098-T
    d.add("Password4", String, 32);    // password of Form 1099-A
    d.add("PasswordB", String, 32);    // password of Form 1099-B
    d.add("Password5", String, 32);    // password of Form 1099-C
    d.add("PasswordP", String, 32);    // password of Form 1099-CAP
    d.add("Password1", String, 32);    // password of Form 1099-DIV
    d.add("PasswordF", String, 32);    // password of Form 1099-G
    d.add("Password6", String, 32);    // password of Form 1099-INT
    d.add("PasswordMC", String, 32);   // password of Form 1099-K
    d.add("PasswordT", String, 32);    // password of Form 1099-LTC
    d.add("PasswordA", String, 32);    // password of Form 1099-MISC
    d.add("PasswordD", String, 32);    // password of Form 1099-OID
    d.add("Password7", String, 32);    // password of Form 1099-PATR
    d.add("PasswordQ", String, 32);    // password of Form 1099-Q
    d.add("Password9", String, 32);    // password of Form 1099-R
    d.add("PasswordS", String, 32);    // password of Form 1099-S
    d.add("PasswordM", String, 32);    // password of Form 1099-SA
    d.add("PasswordL", String, 32);    // password of Form 5498
    d.add("PasswordV", String, 32);    // password of Form 5498-ESA
    d.add("PasswordK", String, 32);    // password of Form 5498-SA
    d.add("PasswordN", String, 32);    // password of Form 3921
    d.add("PasswordZ", String, 32);    // password of Form 3922
    d.add("PasswordU", String, 32);    // belongs to no form type; emptied together with the others
    d.add("PasswordW", String, 32);    // password of Form W-2G
    d.add("PasswordW2", String, 32);   // password of Form W-2
    d.add("PasswordW2C", String, 32);  // password of Form W-2c
    d.add("Password5BM", String, 32);  // password of Form 1095-B
    d.add("Password5CM", String, 32);  // password of Form 1095-C
    d.add("Notes", Memo, 128);         // the client's note register
    d.add("1098TInstructions", Memo, 128);  // the client's own instructions text for Form 1098-T
    d.index("CLIENT", "Id", Primary);
    d.index("IX_NAME", "Name1", CaseInsensitive);
    d.index("IX_TIN", "TIN", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateClientTable(fvdb::Database& db) { db.createTable("Client", ClientTableDef()); }
