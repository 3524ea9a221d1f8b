// Internal SQL helpers of the engine: identifier quoting and the translation of application
// statements ({Table} names, ? parameters) into the physical statement, the same for every
// engine. TRUE and FALSE are left to the statement language, which reads them as literals.
// Nothing here ever pastes a value into SQL: values are bound, names are checked first.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "platform/db/Database.h"
#include "platform/db/LayerAccess.h"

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
};
using Resolver = std::function<layer::Resolved(const QString& logicalName)>;
// Throws DbError(General) for statements the engine does not run (see Database::execSql).
Translated translate(const QString& sql, const Resolver& resolve);

}  // namespace fvdb::sql
