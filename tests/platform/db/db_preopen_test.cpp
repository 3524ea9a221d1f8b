// Tests of opening a database ahead of its connect: the connect takes over a handle opened for
// its own file and key, and anything else (another file, another key, a key that does not fit,
// a missing file) leaves the connect to open the file the usual way.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/file/Preopen.h"
#include "tests/common/TestDir.h"

namespace db_preopen_test {

using fvdb::Database;

class PreopenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"A.db", "B.db"}) {
      Database db;
      db.setFileName(dir.file(name));
      db.setPassword(kKey);
      db.connect(true);
      fvdb::TableDef def;
      def.add("x", fvdb::FieldType::String, 8);
      db.createTable(QStringLiteral("T"), def);
      db.execSql(QStringLiteral("INSERT INTO {T} (x) VALUES (:x)"), {{"x", QLatin1String(name)}});
      db.disconnect();
    }
  }
  void TearDown() override { fvdb::discardPreopened(); }

  // The connect's file, as its one row says.
  static QString connectAndRead(Database& db, const QString& file, const QString& key) {
    db.setFileName(file);
    db.setPassword(key);
    db.connect(false);
    return db.selectValue(QStringLiteral("SELECT x FROM {T}")).toString();
  }

  static constexpr const char* kKey = "AB1234AB1234";
  fvtest::TestDir dir;
};

TEST_F(PreopenTest, TheConnectTakesTheHandleOnlyForItsOwnFileAndKey) {
  struct Case {
    const char* what;
    const char* preopenFile;
    const char* preopenKey;
    bool takenByConnectToA;
  };
  const Case cases[] = {
      {"same file and key", "A.db", kKey, true},
      {"another file", "B.db", kKey, false},
      {"another key", "A.db", "CD5678CD5678", false},
      {"a missing file", "C.db", kKey, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fvdb::beginPreopen(dir.file(c.preopenFile), QString::fromLatin1(c.preopenKey));
    const bool opening = QFileInfo::exists(dir.file(c.preopenFile));
    EXPECT_EQ(fvdb::preopenPending(), opening);
    Database db;
    EXPECT_EQ(connectAndRead(db, dir.file("A.db"), kKey), "A.db");
    // Taken by the connect; otherwise still waiting for a connect of its own.
    EXPECT_EQ(fvdb::preopenPending(), opening && !c.takenByConnectToA);
    // The connection works as one opened the usual way: it writes, and another sees it.
    db.execSql(QStringLiteral("INSERT INTO {T} (x) VALUES ('more')"));
    db.disconnect();
    fvdb::discardPreopened();
    EXPECT_FALSE(fvdb::preopenPending());
    Database again;
    EXPECT_EQ(connectAndRead(again, dir.file("A.db"), kKey), "A.db");
    EXPECT_EQ(
        again.selectValue(QStringLiteral("SELECT COUNT(*) FROM {T} WHERE x = 'more'")).toInt(), 1);
    again.execSql(QStringLiteral("DELETE FROM {T} WHERE x = 'more'"));
    again.disconnect();
  }
}

// A wrong key ahead of a connect with the same wrong key: the connect still asks for the
// password and refuses, as without the head start.
TEST_F(PreopenTest, AKeyThatDoesNotFitStillAsksForThePassword) {
  fvdb::beginPreopen(dir.file("A.db"), QStringLiteral("wrong"));
  Database db;
  db.setFileName(dir.file("A.db"));
  db.setPassword(QStringLiteral("wrong"));
  int asked = 0;
  db.onPasswordRequest = [&](QString& pw) {
    ++asked;
    pw = QString::fromLatin1(kKey);
    return true;
  };
  db.connect(false);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(db.selectValue(QStringLiteral("SELECT x FROM {T}")).toString(), "A.db");
}

}  // namespace db_preopen_test
