// Definition unit W2G_f: the Form W-2G returns table T00W + client id.
#include "core/schema/W2G_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00WTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    // The W-2G head departs from the common one: no DeliveryPoint, and 38-character name
    // and street lines.
    d.add("Id", String, 8);  // Id of the client
    // the return's number within the table; the windows show it with "ID # %d"
    d.add("Counter", AutoInc);
    // corrected return, one-transaction correction (the "G" indicator of the IRS filing file)
    d.add("CorrectedG", Boolean);
    // corrected return, two-transaction correction (the "C" indicator)
    d.add("CorrectedC", Boolean);
    d.add("Void", Boolean);       // the return is void; printing and filing skip it
    d.add("Printed", Boolean);    // the form has been printed
    d.add("Summary", Boolean);    // the return is counted in the transmittal summary (Form 1096)
    d.add("Mag", Boolean);        // the return goes into the electronic-filing file
    d.add("Foreign", Boolean);    // the recipient has a foreign address
    d.add("TINType", String, 3);  // "SSN", "EIN" or "N/A"
    d.add("TIN", String, 9);      // the recipient's TIN, nine digits without dashes
    d.add("Name1", String, 38);   // the recipient's name, line 1
    d.add("Name2", String, 38);   // the recipient's name, line 2
    d.add("NameControl", String, 4);  // the recipient's name control
    d.add("Street", String, 38);      // street address
    d.add("Street2", String, 38);     // street address, line 2
    // city line of a foreign address, printed in place of city, state and ZIP code when Foreign is
    // true
    d.add("Street3", String, 38);
    d.add("Apartment", String, 4);                   // apartment number
    d.add("City", String, 25);                       // city
    d.add("State", String, 2);                       // state
    d.add("Zip", String, 5);                         // ZIP code
    d.add("ZipExt", String, 4);                      // ZIP extension
    d.add("Account", String, 20);                    // account number
    d.add("Box1", Currency).role(Amount);            // box 1: gross winnings
    d.add("Box2", Date).role(DateBox);               // box 2: date won
    d.add("Box3Type", String, 1).role(Text);         // box 3: type of wager
    d.add("Box3Amount", Currency).role(InfoAmount);  // box 3: wager amount
    d.add("Box4", Currency).role(TaxWithheld);       // box 4: federal income tax withheld
    d.add("Box5", String, 15).role(Text);            // box 5: transaction
    d.add("Box6", String, 5).role(Text);             // box 6: race
    d.add("Box7", Currency).role(InfoAmount);        // box 7: winnings from identical wagers
    d.add("Box8", String, 5).role(Text);             // box 8: cashier
    d.add("Box10", String, 5).role(Text);            // box 10: window
    d.add("Box11", String, 15).role(Text);           // box 11: first identification
    d.add("Box12", String, 15).role(Text);           // box 12: second identification
    // box 13: state (the payer's state id number is the client's)
    d.add("Box13", String, 2).role(StateBox);
    d.add("Box14", Currency).role(StateAmount);  // box 14: state winnings
    d.add("Box15", Currency).role(StateAmount);  // box 15: state income tax withheld
    d.add("Box16", Currency).role(LocalAmount);  // box 16: local winnings
    d.add("Box17", Currency).role(LocalAmount);  // box 17: local income tax withheld
    d.add("Box18", String, 15).role(LocalBox);   // box 18: name of locality
    AddReturnTail(d);
    d.index("IX_DEFAULT", "Counter", Primary);
    d.index("IX_BULKTINID", "BulkTinId", CaseInsensitive);
    d.index("IX_TIN", "TIN", CaseInsensitive);
    d.index("IX_NAMECONTROL", "NameControl", CaseInsensitive);
    d.index("IX_APARTMENT", "Apartment", CaseInsensitive);
    d.index("IX_NAME1", "Name1;Box2", CaseInsensitive);
    d.index("IX_TRX", "Box5", CaseInsensitive);
    d.index("IX_DATEWON", "Box2;Name1", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateT00WTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00W", clientId, T00WTableDef());
}
