// Entry point of the statement language (see Portable.h): parse the portable form, then write
// it out through the engine's dialect.
#include "platform/db/sql/Portable.h"

#include <QFile>
#include <QMutex>

#include "platform/db/Database.h"
#include "platform/db/sql/Dialect.h"
#include "platform/db/sql/Syntax.h"

namespace fvdb::portable {

namespace {

// FV_SQL_TRACE=<file>: every statement compiled is appended to the file, one a line (the
// engine's mark, the names it quotes, the statement: an application's as resolved, in the
// portable form), for debugging.
bool tracing() {
  static const bool on = !qgetenv("FV_SQL_TRACE").isEmpty();
  return on;
}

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

// The portable form as written (the base dialect), for the trace of an application's
// statement as resolved.
class PortableForm final : public Dialect {
 public:
  char traceMark() const override { return 'P'; }
};

// What the trace shows of a parsed statement: the driver's text, or an application's as
// resolved (the text written when that form refuses it).
QString traced(const syntax::Tree& tree) {
  if (tree.origin == syntax::Origin::Driver) return tree.source;
  static const PortableForm portable;
  try {
    return syntax::write(tree, portable);
  } catch (const DbError&) {
    return tree.source;
  }
}

}  // namespace

Compiled compile(const QString& sql, const Dialect& dialect, const QHash<QString, QString>* known) {
  syntax::Tree tree;
  syntax::parse(sql, &tree, syntax::Origin::Driver);
  if (known) tree.known = *known;
  return compile(tree, dialect);
}

Compiled compile(const syntax::Tree& tree, const Dialect& dialect) {
  const QHash<QString, QString>* known = tree.known.isEmpty() ? nullptr : &tree.known;
  if (tracing()) trace(dialect.traceMark(), traced(tree), known);
  Compiled c;
  c.text = syntax::write(tree, dialect, known).toUtf8();
  c.names = tree.paramNames;
  return c;
}

}  // namespace fvdb::portable
