// Shared fixture of the dataset tests: a database file in a fresh folder, a second
// connection to it (another session), table definitions shaped like the system's, and a
// recorder of the statements the engine runs (to check their query plans).
#pragma once

#define SQLITE_HAS_CODEC 1
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/driver/Driver.h"
#include "platform/db/file/FileConnection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "tests/common/TestDir.h"
#include "tests/platform/db/db_engines.h"

namespace dstest {

using namespace fvdb;

// A return table like the form tables: AutoInc primary key, names, money, dates.
inline TableDef returnsDef() {
  TableDef d;
  d.add("Counter", FieldType::AutoInc)
      .add("Id", FieldType::String, 8)
      .add("Name1", FieldType::String, 40)
      .add("TIN", FieldType::String, 9)
      .add("Void", FieldType::Boolean)
      .add("Box1", FieldType::Currency)
      .add("B1Date", FieldType::Date)
      .add("RGuid", FieldType::String, 32)
      .index("IX_DEFAULT", "Counter", IndexOption::Primary)
      .index("IX_NAME1", "Name1;Counter", IndexOption::CaseInsensitive)
      .index("IX_NB", "Name1;Box1", IndexOption::CaseInsensitive)
      .index("IX_DESC", "Name1;Box1", IndexOption::Descending)
      .index("IX_TIN", "TIN", IndexOption::CaseInsensitive);
  return d;
}

// Covered individuals of a return, linked by RGuid.
inline TableDef detailDef() {
  TableDef d;
  d.add("Counter", FieldType::AutoInc)
      .add("RGuid", FieldType::String, 32)
      .add("LastName", FieldType::String, 20)
      .add("FirstName", FieldType::String, 20)
      .add("TINType", FieldType::String, 3)
      .index("IX_GUID", "RGuid;LastName;FirstName", IndexOption::CaseInsensitive);
  return d;
}

inline TableDef csidDef() {
  TableDef d;
  d.add("ClientID", FieldType::String, 8)
      .add("State", FieldType::String, 2)
      .add("StateID", FieldType::String, 15)
      .add("StateIndicator", FieldType::Boolean)
      .index("CSID", "ClientID;State", IndexOption::Primary);
  return d;
}

inline TableDef statesDef() {
  TableDef d;
  d.add("Id", FieldType::String, 2)
      .add("Name", FieldType::String, 20)
      .add("CFSP", FieldType::String, 2)
      .add("FIPSCode", FieldType::String, 2)
      .index("STATES", "Id", IndexOption::Primary)
      .index("IX_NAME", "Name", IndexOption::CaseInsensitive);
  return d;
}

// Records the text of every statement a connection starts.
class StatementLog {
 public:
  explicit StatementLog(Database& db) : db_(db) {
    fvdb::layer::connection(db_)->setTrace([this](const QString& text) { texts << text; });
  }
  ~StatementLog() {
    if (fvdb::driver::Connection* c = fvdb::layer::connection(db_)) c->setTrace({});
  }
  QStringList texts;

 private:
  Database& db_;
};

// The query plan of a statement, one line per step.
inline QStringList queryPlan(Database& db, const QString& text) {
  QStringList out;
  sqlite3_stmt* st = nullptr;
  const QByteArray sqlText = ("EXPLAIN QUERY PLAN " + text).toUtf8();
  if (sqlite3_prepare_v2(fvdb::file::handleOf(db), sqlText.constData(), -1, &st, nullptr) != SQLITE_OK)
    return {QStringLiteral("PREPARE FAILED: ") + QString::fromUtf8(sqlite3_errmsg(fvdb::file::handleOf(db)))};
  while (sqlite3_step(st) == SQLITE_ROW)
    out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
  return out;
}

// On either engine (the tests are instantiated for both, see FV_BOTH_ENGINES).
class DatasetTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.prepare());
    target.setUp(db, QString());
    db.setSessionId(QStringLiteral("{SESSION-ONE}"));
    db.connect(true);
  }
  bool server() const { return target.server(); }

  // Another session on the same database.
  Database& other() {
    if (!db2) {
      db2 = std::make_unique<Database>();
      target.setUp(*db2, QString());
      db2->setSessionId(QStringLiteral("{SESSION-TWO}"));
      db2->setBusyTimeout(200);
      db2->connect(false);
    }
    return *db2;
  }

  // Appends rows (Id, Name1, TIN, Void, Box1 text, B1Date day or null) to a return table.
  struct Ret {
    QString name;
    QString tin;
    bool isVoid = false;
    QVariant box1;  // text or null
    QVariant date;  // QDate or null
  };
  void addReturns(Table& t, const QVector<Ret>& rows, const QString& id = QStringLiteral("ABC")) {
    db.startTransaction();
    for (const Ret& r : rows) {
      t.append();
      t.fieldByName("Id").setAsString(id);
      if (!r.name.isNull()) t.fieldByName("Name1").setAsString(r.name);
      t.fieldByName("TIN").setAsString(r.tin);
      t.fieldByName("Void").setAsBoolean(r.isVoid);
      t.fieldByName("Box1").setValue(r.box1);
      t.fieldByName("B1Date").setValue(r.date);
      t.post();
    }
    db.commit();
  }

  dbengines::EngineTarget target{GetParam()};
  const fvtest::TestDir& dir = target.dir();
  Database db;
  std::unique_ptr<Database> db2;
};

// Two clients' return tables in one physical table; t is client ABC's, open.
class ClientReturnsTest : public DatasetTest {
 protected:
  void SetUp() override {
    DatasetTest::SetUp();
    db.createClientTable(QStringLiteral("T00A"), QStringLiteral("ABC"), returnsDef());
    db.createClientTable(QStringLiteral("T00A"), QStringLiteral("XYZ"), returnsDef());
    t = std::make_unique<Table>(db);
    t->setTableName(QStringLiteral("T00AABC"));
    t->open();
  }

  // A row with ties, case variants, empty text and NULLs in the index columns; with a date
  // when asked (none for one box value in six).
  static Ret mixedRow(QRandomGenerator& rng, bool withDate) {
    static const char* names[] = {"smith", "SMITH", "Smith", "jones", "", nullptr, "adams", "Zed"};
    Ret r;
    const char* nm = names[rng.bounded(8)];
    r.name = nm ? QString::fromLatin1(nm) : QString();
    r.tin = QString::number(100000000 + rng.bounded(1000));
    r.isVoid = rng.bounded(3) == 0;
    const int b = rng.bounded(6);
    r.box1 = b == 0 ? QVariant() : QVariant(QString::number(b * 10));
    if (withDate) r.date = b == 1 ? QVariant() : QVariant(QDate(2015, 1 + b, 1 + rng.bounded(28)));
    return r;
  }

  std::unique_ptr<Table> t;
};

// The values of one field over a walk of the whole dataset, forward or backward.
inline QStringList walk(Dataset& ds, const QString& field, bool backward = false) {
  QStringList out;
  if (backward) {
    ds.last();
    while (!ds.bof()) {
      out << ds.fieldByName(field).asString();
      ds.prior();
    }
  } else {
    ds.first();
    while (!ds.eof()) {
      out << ds.fieldByName(field).asString();
      ds.next();
    }
  }
  return out;
}

}  // namespace dstest
