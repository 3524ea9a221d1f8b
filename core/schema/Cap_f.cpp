// Definition unit Cap_f: the Form 1099-CAP returns table T00P + client id.
#include "core/schema/Cap_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00PTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("TransactionDate", Date).role(DateBox);  // box 1: date of sale or exchange
    d.add("Receipts", Currency).role(Amount);      // box 2: aggregate amount received
    d.add("Shares", Integer).role(Count);          // box 3: number of shares exchanged
    d.add("Classes", String, 12).role(Text);       // box 4: classes of stock exchanged
    AddReturnTail(d);
    AddReturnIndexes(d);
    return d;
  }();
  return def;
}

void CreateT00PTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00P", clientId, T00PTableDef());
}
