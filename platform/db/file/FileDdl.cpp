// The file driver's DDL: the catalogue's tables generated from their one definition, and the
// physical tables and indexes of the logical tables in SQLite's types and collations.
#include <sqlite3.h>

#include "platform/db/Sql.h"
#include "platform/db/driver/Catalogue.h"
#include "platform/db/file/FileConnection.h"

namespace fvdb::file {

namespace file_ddl_detail {

QString columnType(FieldType t) {
  switch (t) {
    case FieldType::String:
    case FieldType::Memo:
      return QStringLiteral("TEXT");
    case FieldType::Boolean:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Currency:
      return QStringLiteral("INTEGER");
    case FieldType::Float:
    case FieldType::Date:
    case FieldType::DateTime:
      return QStringLiteral("REAL");
    case FieldType::Blob:
      return QStringLiteral("BLOB");
  }
  return QStringLiteral("BLOB");
}

QString indexName(const QString& physical, const QString& logical) {
  return QStringLiteral("_fvix_%1_%2_%3").arg(physical.size()).arg(physical, logical);
}

}  // namespace file_ddl_detail

using namespace file_ddl_detail;

// A text key that ignores case takes the NOCASE collation; the counter is a number counting
// up from 0. The file keeps no layout record.
QStringList catalogueDdl() {
  QStringList out;
  for (const driver::CatalogueTable& t : driver::catalogueTables()) {
    if (t.layoutRecord) continue;
    QStringList cols;
    for (const driver::CatalogueColumn& c : t.columns) {
      if (c.kind == driver::CatalogueColumn::Counter) {
        cols << FileConnection::counterColumnName() + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
        continue;
      }
      cols << c.name + QStringLiteral(" TEXT") + (c.notNull ? QStringLiteral(" NOT NULL") : QString()) +
                  (c.caseless ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                  (c.key ? QStringLiteral(" PRIMARY KEY") : QString());
    }
    out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1(%2)").arg(t.name, cols.join(QStringLiteral(", ")));
  }
  return out;
}

void FileConnection::ensureCatalogue() {
  exec("BEGIN IMMEDIATE", QStringLiteral("creating the catalogue"));
  try {
    for (const QString& ddl : catalogueDdl()) exec(ddl.toUtf8().constData());
    exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  hasCatalogue_ = true;
}

void FileConnection::createPhysical(const QString& physical, bool partitioned, bool memory,
                                    const TableDef& def) {
  const QString schema = memory ? QStringLiteral("mem") : QStringLiteral("main");
  const QString qschema = sql::quoteIdent(schema);
  QStringList cols{QStringLiteral("\"_rid\" INTEGER PRIMARY KEY")};
  if (partitioned) cols << QStringLiteral("\"_part\" TEXT NOT NULL");
  for (const FieldDef& f : def.fields) cols << sql::quoteIdent(f.name) + u' ' + columnType(f.type);
  const QString create =
      QStringLiteral("CREATE TABLE %1.%2(%3)")
          .arg(qschema, sql::quoteIdent(physical), cols.join(QLatin1String(", ")));
  exec(create.toUtf8().constData(), physical);

  for (const IndexDef& ix : def.indexes) createIndexIn(schema, physical, partitioned, def, ix);
  if (partitioned && def.indexes.isEmpty()) {
    // Dropping and emptying one client's table must not scan the others' rows.
    const QString stmt =
        QStringLiteral("CREATE INDEX %1.%2 ON %3(\"_part\")")
            .arg(qschema, sql::quoteIdent(indexName(physical, QStringLiteral("_part"))),
                 sql::quoteIdent(physical));
    exec(stmt.toUtf8().constData(), physical);
  }
}

void FileConnection::createIndex(const QString& physical, bool partitioned, const TableDef& def,
                                 const IndexDef& ix) {
  createIndexIn(QStringLiteral("main"), physical, partitioned, def, ix);
}

void FileConnection::createIndexIn(const QString& schema, const QString& physical,
                                   bool partitioned, const TableDef& def, const IndexDef& ix) {
  const QString qschema = sql::quoteIdent(schema);
  const QVector<driver::IndexKey> keys = layer::indexKeys(
      driver::Resolved{QString(), QString(), partitioned, false, QString(), def}, ix.name);
  // Every index ends with _rid so that its order is total. A unique index cannot name it
  // (the key would never repeat), but SQLite keeps the rowid after the key in every index
  // entry, so equal keys (several nulls) still follow _rid ascending.
  QStringList parts;
  if (partitioned) parts << QStringLiteral("\"_part\"");
  for (const driver::IndexKey& k : keys) {
    if (ix.option == IndexOption::Primary && k.column == QLatin1String("_rid")) continue;
    parts << sql::quoteIdent(k.column) +
                 (k.noCase ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                 (k.descending ? QStringLiteral(" DESC") : QString());
  }
  const QString stmt =
      QStringLiteral("CREATE %1INDEX %2.%3 ON %4(%5)")
          .arg(ix.option == IndexOption::Primary ? QStringLiteral("UNIQUE ") : QString(), qschema,
               sql::quoteIdent(indexName(physical, ix.name)), sql::quoteIdent(physical),
               parts.join(QLatin1String(", ")));
  exec(stmt.toUtf8().constData(), physical);
}

}  // namespace fvdb::file
