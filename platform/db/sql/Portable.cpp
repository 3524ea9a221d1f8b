// Entry point of the statement language (see Portable.h): parse the portable form, then write
// it out through the engine's dialect.
#include "platform/db/sql/Portable.h"

#include <QFile>
#include <QMutex>

#include "platform/db/sql/Dialect.h"
#include "platform/db/sql/Syntax.h"

namespace fvdb::portable {

namespace {

// FV_SQL_TRACE=<file>: every statement compiled is appended to the file, one a line (the
// engine's mark, the names it quotes, the statement), for debugging.
void trace(char engine, const QString& sql, const QHash<QString, QString>* known) {
  static const QByteArray path = qgetenv("FV_SQL_TRACE");
  if (path.isEmpty()) return;
  static QMutex mutex;
  QMutexLocker lock(&mutex);
  QFile f(QString::fromLocal8Bit(path));
  if (!f.open(QIODevice::Append)) return;
  QStringList k = known ? known->values() : QStringList();
  k.sort();
  QString line = QString(QLatin1Char(engine)) + u'\t' + k.join(u',') + u'\t' +
                 QString(sql).replace(u'\n', u' ').replace(u'\t', u' ') + u'\n';
  f.write(line.toUtf8());
}

}  // namespace

Compiled compile(const QString& sql, const Dialect& dialect, const QHash<QString, QString>* known) {
  trace(dialect.traceMark(), sql, known);
  syntax::Tree tree;
  syntax::parse(sql, &tree, syntax::Origin::Driver);
  Compiled c;
  c.text = syntax::write(tree, dialect, known).toUtf8();
  c.names = std::move(tree.paramNames);
  return c;
}

}  // namespace fvdb::portable
