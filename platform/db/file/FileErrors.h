// The file engine's result codes mapped to the engine's errors (ErrorCode).
#pragma once

#include <QString>

#include "platform/db/Database.h"

namespace fvdb::file {

// The engine error for a SQLite result code and message.
DbError makeError(int rc, const QString& sqliteMessage, const QString& context);

}  // namespace fvdb::file
