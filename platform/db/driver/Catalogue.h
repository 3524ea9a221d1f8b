// The engine's catalogue, defined once: the tables every database keeps about itself (its
// physical tables with their definitions, its logical tables with their AutoInc counters, the
// layout record), and the reads and writes of them, written once in the portable form. Each
// driver generates its own DDL from the definitions (see the drivers' catalogue files).
#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>

#include "platform/db/driver/Driver.h"

namespace fvdb::driver {

struct CatalogueColumn {
  enum Kind { Text, Counter } kind = Text;
  QString name;
  bool notNull = false;
  bool key = false;       // the table's key
  bool caseless = false;  // compared and unique without regard to case
};

struct CatalogueTable {
  QString name;
  QVector<CatalogueColumn> columns;
  // Kept by the engines that record the layout they set up (a release that finds a later
  // layout refuses the database).
  bool layoutRecord = false;
};

// The definitions, in the order they are created. The Counter column holds an engine's own
// form of a logical table's AutoInc counter (a number on the file, a sequence's name on a
// server); its name comes from the driver (counterColumnName).
const QVector<CatalogueTable>& catalogueTables();

// The reads and writes of the catalogue on one connection, prepared once each. The tables it
// finds are kept where the connection gives a stamp of the catalogue's changes
// (Connection::catalogueStamp) until the stamp moves or the catalogue writes.
class Catalogue {
 public:
  Catalogue(Connection& conn, QString counterColumn);
  ~Catalogue();

  // The logical table (as spelled in the catalogue; case ignored); false when unknown.
  bool find(const QString& name, Resolved* out) const;
  QStringList names() const;  // sorted without regard to case
  QVariant physicalDef(const QString& physical) const;  // invalid when no such table
  void addPhysical(const QString& physical, const QString& kind, const QString& prefix,
                   const QString& def);
  void setPhysicalDef(const QString& physical, const QString& def);
  void dropPhysical(const QString& physical);
  void addLogical(const QString& logical, const QString& kind, const QString& prefix,
                  const QString& clientId, const QString& physical, const QVariant& counter);
  QVariant counterOf(const QString& logical) const;  // invalid when no such table
  void dropLogical(const QString& logical);

  // A stored definition parsed, remembered by its text.
  TableDef parsedDef(const QString& text) const;

 private:
  Cursor& cached(const QString& text) const;
  void forget() const;  // the tables found (a write of the catalogue's own)
  Connection& conn_;
  QString counter_;
  // The logical tables found (lower-case name), while the connection's stamp stays the same.
  mutable QHash<QString, Resolved> found_;
  mutable CatalogueStamp foundAt_;
  mutable QHash<QString, std::shared_ptr<Cursor>> cursors_;
  mutable QHash<QString, TableDef> defs_;
};

}  // namespace fvdb::driver
