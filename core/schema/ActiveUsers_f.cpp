// Definition unit ActiveUsers_f: the shared table ActiveUsers.
#include "core/schema/ActiveUsers_f.h"

#include "platform/db/Database.h"

const fvdb::TableDef& ActiveUsersTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add("UserID", String, 32);   // Windows user name of the session
    d.add("ClientID", String, 8);  // Id of the client the session has active; empty when none
    d.add("LogonDate", DateTime);  // when the session registered
    d.add("MyGuid", String, 38);   // the session's GUID in braced text form
    d.add("LogOff", Boolean);      // false when the row is written
    d.add("MsgFrom", String, 32);  // empty when the row is written
    d.index("IX_MYGUID", "MyGuid", Primary);
    d.index("IX_USERID", "UserID;LogonDate", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateActiveUsersTable(fvdb::Database& db) {
  db.createTable("ActiveUsers", ActiveUsersTableDef());
}
