// Copying a whole database between engines (see Transfer.h).
#include "platform/db/Transfer.h"

namespace fvdb {

void copyDatabase(Database& source, Database& target,
                  const std::function<bool(const TransferProgress&)>& progress) {
  (void)source;
  (void)target;
  (void)progress;
  throw DbError(ErrorCode::General,
                QStringLiteral("This program was built without the database server engine."));
}

}  // namespace fvdb
