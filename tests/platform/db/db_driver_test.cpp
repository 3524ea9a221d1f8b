// The driver contract's own guarantees: the catalogue each driver generates from the one
// definition is the layout databases already hold (so they keep opening), a file made with that
// layout opens and goes on counting, and a session's identity is never handed out again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/driver/Driver.h"
#include "platform/db/file/FileConnection.h"
#include "platform/db/server/ServerConnection.h"
#include "tests/common/TestDir.h"
#include "tests/platform/db/db_engines.h"

namespace {

using fvdb::Database;
using fvdb::Engine;

TEST(DbDriverCatalogue, EachDriversDdlIsTheLayoutItsDatabasesAlreadyHold) {
  // Typed from the layouts stored in the files and server databases made so far (the server's
  // of layout 2, in the program's schema; db_server_schema_test.cpp opens one of layout 1).
  struct Case {
    const char* engine;
    QStringList generated;
    QStringList stored;
  };
  const Case cases[] = {
      {"file",
       fvdb::file::catalogueDdl(),
       {"CREATE TABLE IF NOT EXISTS _fv_physical(physical TEXT PRIMARY KEY, kind TEXT NOT NULL, "
        "prefix TEXT, def TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS _fv_catalog(name TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, "
        "kind TEXT NOT NULL, prefix TEXT, client TEXT, physical TEXT NOT NULL, "
        "autoinc INTEGER NOT NULL DEFAULT 0)"}},
      {"server",
       fvdb::server::catalogueDdl().mid(0, 4),
       {"CREATE TABLE fv2015._fv_meta(key TEXT COLLATE \"C\" PRIMARY KEY, value TEXT NOT NULL)",
        "CREATE TABLE fv2015._fv_physical(physical TEXT COLLATE \"C\" PRIMARY KEY, kind TEXT NOT "
        "NULL, prefix TEXT, def TEXT NOT NULL)",
        "CREATE TABLE fv2015._fv_catalog(name TEXT COLLATE \"C\" NOT NULL, kind TEXT NOT NULL, "
        "prefix TEXT, client TEXT, physical TEXT NOT NULL, seq TEXT NOT NULL)",
        "CREATE UNIQUE INDEX _fv_catalog_name ON fv2015._fv_catalog(pg_catalog.lower(name))"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.generated, c.stored) << c.engine;
}

TEST(DbDriverCatalogue, AFileMadeWithTheStoredLayoutOpensAndGoesOnCounting) {
  fvtest::TestDir dir;
  const QString path = dir.file(QStringLiteral("old.db"));
  fvdb::TableDef def;
  def.add("Id", fvdb::FieldType::AutoInc).add("Name", fvdb::FieldType::String, 20);
  {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    const QString text = fvdb::serializeTableDef(def).replace(u'\'', QStringLiteral("''"));
    const QString script = QStringLiteral(
        "CREATE TABLE _fv_physical(physical TEXT PRIMARY KEY, kind TEXT NOT NULL, prefix TEXT, "
        "def TEXT NOT NULL);"
        "CREATE TABLE _fv_catalog(name TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, kind TEXT NOT "
        "NULL, prefix TEXT, client TEXT, physical TEXT NOT NULL, autoinc INTEGER NOT NULL "
        "DEFAULT 0);"
        "CREATE TABLE \"Payees\"(\"_rid\" INTEGER PRIMARY KEY, \"Id\" INTEGER, \"Name\" TEXT);"
        "INSERT INTO _fv_physical VALUES ('Payees', 'plain', NULL, '%1');"
        "INSERT INTO _fv_catalog VALUES ('Payees', 'plain', NULL, NULL, 'Payees', 7);"
        "INSERT INTO \"Payees\"(\"Id\", \"Name\") VALUES (7, 'Smith');")
                               .arg(text);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK)
        << (err ? err : "");
    sqlite3_close(h);
  }
  Database db;
  db.setFileName(path);
  db.setPassword(QString());
  db.connect(false);
  EXPECT_EQ(db.tableNames(), QStringList{"Payees"});
  EXPECT_EQ(db.selectValue("SELECT Name FROM {payees} WHERE Id = 7").toString(), "Smith");
  EXPECT_EQ(db.autoIncValue("PAYEES"), 7);
  EXPECT_EQ(db.nextAutoInc("Payees"), 8);
}

class DbDriverTest : public ::testing::TestWithParam<Engine> {
 protected:
  DbDriverTest() : target(GetParam()) {}
  void SetUp() override { ASSERT_TRUE(target.prepare()); }
  dbengines::EngineTarget target;
};

TEST_P(DbDriverTest, ASessionsIdentityIsNeverHandedOutAgain) {
  Database db;
  target.setUp(db);
  QSet<quint64> seen;
  for (int i = 0; i < 5; ++i) {
    db.connect();
    ASSERT_NE(fvdb::layer::connection(db), nullptr);
    const quint64 id = fvdb::layer::connection(db)->identity();
    EXPECT_FALSE(seen.contains(id)) << i;
    seen.insert(id);
    // The scratch tables' session is the stored tables' own or one of its own.
    const quint64 scratch = fvdb::layer::connection(db, true)->identity();
    EXPECT_TRUE(scratch == id || !seen.contains(scratch)) << i;
    seen.insert(scratch);
    db.disconnect();
    EXPECT_EQ(fvdb::layer::connection(db), nullptr);
  }
}

FV_BOTH_ENGINES(DbDriverTest);

}  // namespace
