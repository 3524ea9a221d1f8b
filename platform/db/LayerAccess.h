// What the engine layer's own pieces (Table, Query, Transfer, the statement translation, the
// drivers) reach of a Database beyond the public face: a logical table resolved to its
// physical table, the order a logical index gives, statements in the physical layout and the
// driver's connection. For platform/db and its tests only: the program works through
// Database, Table and Query, never through these.
#pragma once

#include <QString>
#include <QVector>

#include "platform/db/TableDef.h"

namespace fvdb {

class Database;
class Statement;
namespace driver {
class Connection;
}

namespace layer {

// Physical layout: every physical table has `_rid INTEGER PRIMARY KEY` first; a partitioned
// (per-client) table also has `_part TEXT NOT NULL` (the client id, '' for the bare prefix)
// right after it; then the logical columns under their own names. Every physical index of a
// partitioned table is led by `_part`.
struct Resolved {
  QString logical;   // as the catalogue spells it
  QString physical;  // ready to paste into SQL: quoted, schema-qualified for MEMORY
  bool partitioned = false;
  bool memory = false;
  QString partition;  // client id ('' for the bare prefix)
  TableDef def;
};
// The table a logical name (case ignored) stands for; throws DbError when unknown.
Resolved resolve(const Database& db, const QString& logicalName);

// The order of a logical index: its columns (with their collation and direction) and `_rid`
// last, in the same direction as the index, so that the order is total. The physical index
// serves exactly this order (led by `_part = ?` when partitioned). Unknown index: throws.
struct IndexKey {
  QString column;       // physical column name (unquoted)
  bool noCase = false;  // COLLATE NOCASE
  bool descending = false;
};
QVector<IndexKey> indexKeys(const Resolved& table, const QString& indexName);
// "ORDER BY" text for those keys ("\"a\" COLLATE NOCASE DESC, \"_rid\" DESC"), reversed on
// request (for walking backwards).
QString orderByText(const QVector<IndexKey>& keys, bool reverse = false);

// A statement of the engine's own in the physical layout (the portable form, ? parameters
// bound by position), run on the stored tables' engine; not translated.
Statement preparePhysical(const Database& db, const QString& sql);

// The driver's connection the stored tables live on (scratch: the one of the "MEMORY"
// tables); null while disconnected.
driver::Connection* connection(const Database& db, bool scratch = false);

// The one way in to a Database's and a Statement's insides (befriended by both).
struct Access;

}  // namespace layer
}  // namespace fvdb
