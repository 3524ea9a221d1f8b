// The resolution of an application's statement: parsed once (Origin::Application), its
// {Table} names become the physical sources, a client table's partition is added as nodes of
// the tree (a subquery of the client's rows where it is read, the "_part" term where it is
// written), and the parameters are numbered once, in the order they are written. The tree that
// comes out is what a driver prepares (driver::Connection::prepare). Nothing here pastes a
// value or a caller's name into a statement: the partition is a bound parameter, the names
// come from the catalogue.
#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "platform/db/LayerAccess.h"
#include "platform/db/sql/Syntax.h"

namespace fvdb::portable {

struct ResolvedStatement {
  syntax::Tree tree;     // resolved; tree.known holds the names the server quotes as spelled
  QVariantMap internal;  // the values of the engine's own parameters ("__p0" -> client id)
  bool memory = false;   // names a table of "MEMORY"
  bool stored = false;   // names a stored table
};

using TableResolver = std::function<layer::Resolved(const QString& logicalName)>;

// Throws DbError(General) for a statement the engine does not run (see Database::execSql).
ResolvedStatement resolveStatement(const QString& sql, const TableResolver& resolve);

}  // namespace fvdb::portable
