// Erasing a client's form tables (an import's or a restore's "erase existing records", Kill This
// File): a table another user has open is left as it is, and so are the others named with it.
#pragma once

#include <QStringList>

namespace fvdb {
class Database;
}

namespace fvform {

// Empties the named tables of `db` (empty names are skipped), each only when no other user has
// it open: every table is taken for this session alone before the first is emptied. False, with
// nothing emptied, when one is held by another user or cannot be emptied. Runs inside the
// caller's transaction when one is open.
bool EmptyTablesNoOneElseHolds(fvdb::Database& db, const QStringList& tables);

// The same, stopping with the error "Unable to erase existing records. Table may be in use by
// another user" (a silent abort after the message) when a table is held.
void EmptyTablesOrAbort(fvdb::Database& db, const QStringList& tables);

}  // namespace fvform
