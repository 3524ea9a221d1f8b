// The layout shared by the information-return tables. See ReturnLayout.h.
#include "core/schema/ReturnLayout.h"

using enum fvdb::FieldType;
using enum fvdb::IndexOption;

void AddReturnHead(fvdb::TableDef& def, bool withCfsp) {
  def.add("Id", String, 8);  // Id of the client
  // the return's number within the table; the windows show it with "ID # %d"
  def.add("Counter", AutoInc);
  // corrected return, one-transaction correction (the "G" indicator of the IRS filing file)
  def.add("CorrectedG", Boolean);
  // corrected return, two-transaction correction (the "C" indicator)
  def.add("CorrectedC", Boolean);
  def.add("Void", Boolean);     // the return is void; printing and filing skip it
  def.add("Printed", Boolean);  // the form has been printed
  def.add("Summary", Boolean);  // the return is counted in the transmittal summary (Form 1096)
  def.add("Mag", Boolean);      // the return goes into the electronic-filing file
  def.add("Foreign", Boolean);  // the recipient has a foreign address
  if (withCfsp) {
    // postal abbreviation of the program state (an Id of CFSPPS) to which the return is forwarded;
    // empty for none
    def.add("CFSP", String, 2);
  }
  def.add("TINType", String, 3);      // "SSN", "EIN" or "N/A"
  def.add("TIN", String, 9);          // the recipient's TIN, nine digits without dashes
  def.add("Name1", String, 40);       // the recipient's name, line 1
  def.add("Name2", String, 40);       // the recipient's name, line 2
  def.add("NameControl", String, 4);  // the recipient's name control
  def.add("Street", String, 40);      // street address
  def.add("Street2", String, 40);     // street address, line 2
  // city line of a foreign address, printed in place of city, state and ZIP code when Foreign is
  // true
  def.add("Street3", String, 40);
  def.add("Apartment", String, 4);      // apartment number
  def.add("City", String, 25);          // city
  def.add("State", String, 2);          // state
  def.add("Zip", String, 5);            // ZIP code
  def.add("ZipExt", String, 4);         // ZIP extension
  def.add("DeliveryPoint", String, 2);  // USPS delivery point, two digits
  def.add("Account", String, 20);       // account number
}

void AddReturnTailAudit(fvdb::TableDef& def) {
  def.add("CreateDate", DateTime);    // when the row was first posted
  def.add("CreateUser", String, 15);  // Windows user name of who first posted it
  def.add("UpdateDate", DateTime);    // when the row was last posted
  def.add("UpdateUser", String, 15);  // Windows user name of who last posted it
  // result code of the last Bulk TIN match of this TIN and name; empty when none
  def.add("BulkTinResult", String, 1);
  // random number from 1 to 9,999,999 given to the row when it is created; it identifies the row in
  // Bulk TIN matching requests
  def.add("BulkTinId", Integer);
}

void AddReturnTailRest(fvdb::TableDef& def) {
  def.add("Email", String, 40);  // the recipient's e-mail address
  def.add("CreateDay", Date);    // date of CreateDate
  def.add("UpdateDay", Date);    // date of UpdateDate
  // the row's GUID, written as 32 hexadecimal characters without braces and hyphens
  def.add("RGuid", String, 38);
  def.add("W9Date", Date);      // date of the recipient's Form W-9
  def.add("B1Date", Date);      // date of the first B-notice
  def.add("B2Date", Date);      // date of the second B-notice
  def.add("Notes", Memo, 128);  // the recipient's note register
}

void AddReturnTail(fvdb::TableDef& def) {
  AddReturnTailAudit(def);
  AddReturnTailRest(def);
}

void AddReturnIndexes(fvdb::TableDef& def) {
  def.index("IX_DEFAULT", "Counter", Primary);
  def.index("IX_BULKTINID", "BulkTinId", CaseInsensitive);
  def.index("IX_TIN", "TIN", CaseInsensitive);
  def.index("IX_NAMECONTROL", "NameControl", CaseInsensitive);
  def.index("IX_APARTMENT", "Apartment", CaseInsensitive);
  def.index("IX_NAME1", "Name1;Counter", CaseInsensitive);
  def.index("IX_ACCOUNT", "Account", CaseInsensitive);
  def.index("IX_ZIP", "Zip;ZipExt;DeliveryPoint;Name1", CaseInsensitive);
}
