// Entry points of the statement language (see Portable.h): parse the portable form, then
// write it out for the engine.
#include "platform/db/sql/Portable.h"

#include <QFile>
#include <QMutex>

#include "platform/db/Database.h"
#include "platform/db/sql/Syntax.h"

namespace fvdb::portable {

namespace {

// FV_SQL_TRACE=<file>: every statement compiled is appended to the file, one a line (the
// engine, the names the server quotes, the statement: an application's as resolved, in the
// file's form), for debugging.
bool tracing() {
  static const bool on = !qgetenv("FV_SQL_TRACE").isEmpty();
  return on;
}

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

// What the trace shows of a parsed statement: the driver's text, or an application's as
// resolved (its file form; the text written when that form refuses it).
QString traced(const syntax::Tree& tree) {
  if (tree.origin == syntax::Origin::Driver) return tree.source;
  try {
    return syntax::write(tree, false);
  } catch (const DbError&) {
    return tree.source;
  }
}

}  // namespace

Compiled compileForFile(const QString& sql) {
  syntax::Tree tree;
  syntax::parse(sql, &tree, syntax::Origin::Driver);
  return compileForFile(tree);
}

Compiled compileForFile(const syntax::Tree& tree) {
  if (tracing()) trace('F', traced(tree));
  return {syntax::write(tree, false).toUtf8(), {}};
}

Compiled compileForServer(const QString& sql, const QHash<QString, QString>& known) {
  syntax::Tree tree;
  syntax::parse(sql, &tree, syntax::Origin::Driver);
  tree.known = known;
  return compileForServer(tree);
}

Compiled compileForServer(const syntax::Tree& tree) {
  if (tracing()) trace('S', traced(tree), tree.known);
  Compiled c;
  c.text = syntax::write(tree, true, &tree.known).toUtf8();
  c.names = tree.paramNames;
  return c;
}

}  // namespace fvdb::portable
