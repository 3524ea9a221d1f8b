// Copying an installation's whole database between engines: every logical table (the
// per-client tables included), its rows and its AutoInc counter, into an empty target in
// one transaction, then a check of row counts and a digest of every table on both sides.
// The source is only read. A failure leaves the target as it was (empty) and throws
// DbError with the reason; nothing here switches an installation.
#pragma once

#include <functional>

#include "platform/db/Database.h"

namespace fvdb {

struct TransferProgress {
  int tablesDone = 0;
  int tablesTotal = 0;
  QString table;  // logical name being copied
};

// Throws DbError when the target holds any table, when a count or digest differs (the
// target is rolled back), or when progress returns false (cancelled, rolled back).
void copyDatabase(Database& source, Database& target,
                  const std::function<bool(const TransferProgress&)>& progress = {});

}  // namespace fvdb
