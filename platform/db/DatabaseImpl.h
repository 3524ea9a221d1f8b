// Internal state of one Database: its settings, the driver's connection and the catalogue
// on it, and the in-process catalogue of the "MEMORY" tables. Engine-neutral: everything an
// engine does is the driver's (platform/db/driver). For the engine's own files only.
#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/driver/Catalogue.h"
#include "platform/db/driver/Driver.h"

namespace fvdb {

class Database::Impl {
 public:
  explicit Impl(Database* owner) : q(owner) {}
  ~Impl() { close(); }

  void close();
  void requireConnected() const;
  driver::Connection& store() const;    // the stored tables' connection (connected)
  driver::Connection& scratch() const;  // the "MEMORY" tables' connection (connected)

  bool findLogical(const QString& name, layer::Resolved* out) const;
  layer::Resolved resolve(const QString& logicalName) const;  // see layer::resolve
  driver::Connection* connection(bool scratch) const;         // see layer::connection

  struct MemTable {
    QString name;
    TableDef def;
    qint64 autoinc = 0;
  };
  const MemTable* findMemory(const QString& name) const;

  Database* q;
  Engine engine = Engine::Embedded;
  driver::Settings settings;
  QString sessionId;
  std::unique_ptr<driver::Connection> conn;
  std::unique_ptr<driver::Catalogue> catalogue;
  QMap<QString, MemTable> memory;  // key: lower-case name
};

}  // namespace fvdb
