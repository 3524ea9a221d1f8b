// Definition unit Recipient_f: the shared table Recipient.
#include "core/schema/Recipient_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& RecipientTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("TIN", String, 9);            // payee's TIN, nine digits
    d.add("TINType", String, 3);        // "SSN", "EIN" or "N/A"
    d.add("Name1", String, 40);         // name, line 1
    d.add("Name2", String, 40);         // name, line 2
    d.add("NameControl", String, 4);    // name control
    d.add("Foreign", Boolean);          // foreign address
    d.add("Street", String, 40);        // street address
    d.add("Street2", String, 40);       // street address, line 2
    d.add("Street3", String, 40);       // street address, line 3
    d.add("Apartment", String, 4);      // apartment
    d.add("City", String, 25);          // city
    d.add("State", String, 2);          // state
    d.add("Zip", String, 5);            // ZIP code
    d.add("ZipExt", String, 4);         // ZIP extension
    d.add("DeliveryPoint", String, 2);  // USPS delivery point
    // state withholding is required for this payee; picking the payee into a 1099-MISC or W-2G
    // return shows "STATE W/H REQUIRED FOR " and the payee's Name1
    d.add("Withhold", Boolean);
    d.add("BulkTinResult", String, 1);  // result of the last Bulk TIN match
    d.add("Email", String, 40);         // e-mail address
    d.index("RECIPIENT", "TIN", Primary);
    d.index("IX_NAME1", "Name1", CaseInsensitive);
    d.index("IX_NAMECONTROL", "NameControl", CaseInsensitive);
    d.index("IX_ZIP", "Zip;ZipExt;DeliveryPoint;Name1", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateRecipientTable(fvdb::Database& db) { db.createTable("Recipient", RecipientTableDef()); }
