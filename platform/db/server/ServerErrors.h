// The server's errors mapped to the engine's errors: by SQLSTATE, with the physical names the
// server reports replaced by the logical ones the user knows.
#pragma once

#include <QString>

#include "platform/db/Database.h"

struct pg_conn;
struct pg_result;

namespace fvdb::pg {

namespace pg_detail {
QString sqlState(const pg_result* res);
// A deadlock or serialization failure: a statement outside a transaction may run again.
bool retryable(const QString& state);
}  // namespace pg_detail

// The engine error for a failed result (or, res null, the connection's last error).
DbError makeError(pg_conn* conn, pg_result* res, const QString& context);

}  // namespace fvdb::pg
