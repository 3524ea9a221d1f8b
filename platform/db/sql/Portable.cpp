// Entry points of the statement language (see Portable.h): parse the portable form, then
// write it out for the engine.
#include "platform/db/sql/Portable.h"

#include <QFile>
#include <QMutex>

#include "platform/db/sql/Syntax.h"

namespace fvdb::portable {

namespace {

// FV_SQL_TRACE=<file>: every statement compiled is appended to the file, one a line (the
// engine, the names the server quotes, the statement), for debugging.
void trace(char engine, const QString& sql, const QHash<QString, QString>& known = {}) {
  static const QByteArray path = qgetenv("FV_SQL_TRACE");
  if (path.isEmpty()) return;
  static QMutex mutex;
  QMutexLocker lock(&mutex);
  QFile f(QString::fromLocal8Bit(path));
  if (!f.open(QIODevice::Append)) return;
  QStringList k = known.values();
  k.sort();
  QString line = QString(engine) + u'\t' + k.join(u',') + u'\t' +
                 QString(sql).replace(u'\n', u' ').replace(u'\t', u' ') + u'\n';
  f.write(line.toUtf8());
}

}  // namespace

Compiled compileForFile(const QString& sql) {
  trace('F', sql);
  syntax::Tree tree;
  syntax::parse(sql, &tree, syntax::Origin::Driver);
  return {syntax::write(tree, false).toUtf8(), {}};
}

Compiled compileForServer(const QString& sql, const QHash<QString, QString>& known) {
  trace('S', sql, known);
  syntax::Tree tree;
  syntax::parse(sql, &tree, syntax::Origin::Driver);
  Compiled c;
  c.text = syntax::write(tree, true, &known).toUtf8();
  c.names = tree.paramNames;
  return c;
}

}  // namespace fvdb::portable
