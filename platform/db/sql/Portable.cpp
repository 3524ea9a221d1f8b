// Entry points of the statement language (see Portable.h).
#include "platform/db/sql/Portable.h"

namespace fvdb::portable {

QByteArray serverForm(const QString& sql, QStringList* names, const QHash<QString, QString>& known,
                      const QSet<QString>& flags);

Compiled compileForFile(const QString& sql) { return {sql.toUtf8(), {}}; }

Compiled compileForServer(const QString& sql, const QHash<QString, QString>& known,
                          const QSet<QString>& flags) {
  Compiled c;
  c.text = serverForm(sql, &c.names, known, flags);
  return c;
}

}  // namespace fvdb::portable
