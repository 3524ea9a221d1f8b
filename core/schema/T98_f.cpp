// Definition unit T98_f: the Form 1098 returns table T003 + client id.
#include "core/schema/T98_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T003TableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::RollRule;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("TotalShares", Float).role(Number, Always);  // cooperative: the recipient's shares
    // cooperative: start of the period the apartment was occupied
    d.add("OwnedFrom", Date).role(DateBox, Never);
    d.add("OwnedTo", Date).role(DateBox, Never);  // cooperative: end of that period
    // cooperative: percentage of TotalShares printed as the ownership share (labelled "%Mnt")
    d.add("MntPaidPct", Float).role(Number, Always);
    // box 1: mortgage interest received from payer(s)/borrower(s)
    d.add("Interest", Currency).role(Amount);
    // box 2: points paid on purchase of principal residence
    d.add("PointsPaid", Currency).role(Amount);
    d.add("Refund", Currency).role(InfoAmount);        // box 3: refund of overpaid interest
    d.add("Insurance", Currency).role(InfoAmount);     // box 4: mortgage insurance premiums
    d.add("RETax", Currency).role(InfoAmount);         // cooperative: apportioned real-estate taxes
    d.add("Amortization", Currency).role(InfoAmount);  // cooperative: apportioned amortization
    d.add("CapitalReserve", Currency).role(InfoAmount);  // cooperative: apportioned capital reserve
    d.add("Desc1", String, 26).role(Text);               // box 5: description, line 1
    d.add("Desc2", String, 26).role(Text);               // box 5: description, line 2
    d.add("Desc3", String, 26).role(Text);               // box 5: description, line 3
    d.add("Desc4", String, 26).role(Text);               // box 5: description, line 4
    AddReturnTail(d);
    d.index("IX_DEFAULT", "Counter", Primary);
    d.index("IX_BULKTINID", "BulkTinId", CaseInsensitive);
    d.index("IX_TIN", "TIN", CaseInsensitive);
    d.index("IX_NAMECONTROL", "NameControl", CaseInsensitive);
    d.index("IX_APARTMENT", "Apartment;OwnedFrom;OwnedTo", CaseInsensitive);
    d.index("IX_NAME1", "Name1;Counter", CaseInsensitive);
    d.index("IX_ACCOUNT", "Account", CaseInsensitive);
    d.index("IX_ZIP", "Zip;ZipExt;DeliveryPoint;Name1", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateT003Table(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T003", clientId, T003TableDef());
}
