// Definition unit T3921_f: the Form 3921 returns table T00N + client id.
#include "core/schema/T3921_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00NTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("OptionGranted", Date).role(DateBox);    // box 1: date option granted
    d.add("OptionExercised", Date).role(DateBox);  // box 2: date option exercised
    d.add("SharePrice", Currency).role(Amount);    // box 3: exercise price per share
    d.add("FMV", Currency).role(Amount);  // box 4: fair market value per share on exercise date
    d.add("SharesTransferred", Float).role(Number);  // box 5: number of shares transferred
    // box 6: name, address and EIN of the corporation whose stock is transferred, if other than the
    // transferor, line 1
    d.add("Other1", String, 25).role(Text);
    d.add("Other2", String, 25).role(Text);  // box 6: line 2
    d.add("Other3", String, 25).role(Text);  // box 6: line 3
    d.add("Other4", String, 25).role(Text);  // box 6: line 4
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

void CreateT00NTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00N", clientId, T00NTableDef());
}
