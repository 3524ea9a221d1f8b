// Internal SQL helpers of the engine: identifier quoting, the translation of application
// statements ({Table} names, ? parameters, TRUE/FALSE) into the physical statement, value
// binding and reading, and the mapping of SQLite result codes to engine errors.
// Nothing here ever pastes a value into SQL: values are bound, names are checked first.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "platform/db/Database.h"

struct sqlite3_stmt;

namespace fvdb::sql {

// "name" with any double quote doubled. Callers pass checked names only.
QString quoteIdent(const QString& name);

struct Translated {
  QString text;          // the statement for the engine
  QVariantMap internal;  // values of the engine's own parameters (:__p0 ...)
  bool memory = false;   // names a table of "MEMORY"
  bool stored = false;   // names a stored table
  // The columns and logical names of the tables named and the aliases the statement gives
  // (lower-case -> spelling): the server form quotes them as spelled.
  QHash<QString, QString> names;
  QSet<QString> flags;  // the Boolean columns among them (lower-case)
};
using Resolver = std::function<Database::Resolved(const QString& logicalName)>;
// Throws DbError(General) for statements the engine does not run (see Database::execSql).
Translated translate(const QString& sql, const Resolver& resolve);

// Binds every parameter of stmt from params (see Database::execSql) and internal. A
// parameter without a value throws, unless requireAll is false (it then stays null).
void bindAll(sqlite3_stmt* stmt, const QVariantMap& params, const QVariantMap& internal,
             bool requireAll = true);
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
void bindText(sqlite3_stmt* stmt, int index, const QString& text);  // as UTF-8 text
QVariant columnValue(sqlite3_stmt* stmt, int column);

// The engine error for a SQLite result code and message.
DbError makeError(int rc, const QString& sqliteMessage, const QString& context);

}  // namespace fvdb::sql
