// Definition unit T3922_f: the Form 3922 returns table T00Z + client id.
#include "core/schema/T3922_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00ZTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("OptionGranted", Date).role(DateBox);    // box 1: date option granted
    d.add("OptionExercised", Date).role(DateBox);  // box 2: date option exercised
    d.add("FMVG", Currency).role(Amount);  // box 3: fair market value per share on grant date
    d.add("FMVE", Currency).role(Amount);  // box 4: fair market value per share on exercise date
    d.add("SharePrice", Currency).role(Amount);      // box 5: exercise price paid per share
    d.add("SharesTransferred", Float).role(Number);  // box 6: number of shares transferred
    d.add("TransferDate", Date).role(DateBox);       // box 7: date legal title transferred
    // box 8: exercise price per share determined as if the option was exercised on the grant date
    d.add("SharePriceDetermined", Currency).role(InfoAmount);
    AddReturnTail(d);
    d.index("IX_DEFAULT", "Counter", Primary);
    d.index("IX_BULKTINID", "BulkTinId", CaseInsensitive);
    d.index("IX_GRANTED", "OptionGranted", CaseInsensitive);
    d.index("IX_TIN", "TIN", CaseInsensitive);
    d.index("IX_NAMECONTROL", "NameControl", CaseInsensitive);
    d.index("IX_APARTMENT", "Apartment", CaseInsensitive);
    d.index("IX_NAME1", "Name1;Counter", CaseInsensitive);
    d.index("IX_ACCOUNT", "Account", CaseInsensitive);
    d.index("IX_ZIP", "Zip;ZipExt;DeliveryPoint;Name1", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateT00ZTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00Z", clientId, T00ZTableDef());
}
