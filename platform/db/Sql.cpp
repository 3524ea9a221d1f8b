// Identifier quoting (see Sql.h).
#include "platform/db/Sql.h"

namespace fvdb::sql {

QString quoteIdent(const QString& name) {
  QString q = name;
  q.replace(u'"', QLatin1String("\"\""));
  return u'"' + q + u'"';
}

}  // namespace fvdb::sql
