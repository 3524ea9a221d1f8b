// Tests of the engine connection: file and key, catalogue of logical tables, physical
// layout from definitions, per-client and memory tables, transactions, bound SQL and the
// stored forms of values.
#define SQLITE_HAS_CODEC 1
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "platform/db/Database.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/file/FileConnection.h"
#include "platform/db/file/FileDialect.h"
#include "platform/db/file/FileErrors.h"
#include "platform/db/sql/Portable.h"
#include "platform/db/server/ServerDialect.h"
#include "platform/db/sql/Resolve.h"
#include "tests/common/TestDir.h"
#include "tests/platform/db/db_engines.h"

using namespace fvdb;

namespace {

// The field order matters as well as the names: the layout upgrade test changes fields[2], which
// is Name1 with size 40. IX_TIN spells its column "tin" although the field is "TIN", which works
// because index columns are matched to fields without regard to case.
TableDef databaseReturnsDef() {
  TableDef d;
  d.add("Counter", FieldType::AutoInc)
      .add("Id", FieldType::String, 8)
      .add("Name1", FieldType::String, 40)
      .add("TIN", FieldType::String, 9)
      .add("Printed", FieldType::Boolean)
      .add("Void", FieldType::Boolean)
      .add("Box1", FieldType::Currency)
      .add("B1Date", FieldType::Date)
      .index("IX_DEFAULT", "Counter", IndexOption::Primary)
      .index("IX_NAME1", "Name1;Counter", IndexOption::CaseInsensitive)
      .index("IX_TIN", "tin", IndexOption::CaseInsensitive);
  return d;
}

// Id carries the primary index, so two rows with one Id are refused, while IX_NAME lets a name
// repeat. Tests reach the two by position, with indexes[0] for CLIENT and indexes[1] for IX_NAME.
TableDef clientDef() {
  TableDef d;
  d.add("Id", FieldType::String, 8)
      .add("Name", FieldType::String, 40)
      .add("InActive", FieldType::Boolean)
      .index("CLIENT", "Id", IndexOption::Primary)
      .index("IX_NAME", "Name", IndexOption::CaseInsensitive);
  return d;
}

// A plain SQLite query on the connection (for looking at the physical layout).
QVector<QStringList> raw(Database& db, const char* sqlText) {
  QVector<QStringList> out;
  sqlite3_stmt* st = nullptr;
  // A statement that does not prepare is reported here and leaves st null. The loop below then
  // yields no row, so the caller gets an empty result.
  EXPECT_EQ(sqlite3_prepare_v2(fvdb::file::handleOf(db), sqlText, -1, &st, nullptr), SQLITE_OK)
      << sqlite3_errmsg(fvdb::file::handleOf(db));
  while (sqlite3_step(st) == SQLITE_ROW) {
    QStringList row;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    out << row;
  }
  sqlite3_finalize(st);
  return out;
}

// The same set-up on either engine: the contract tests run on both.
class DbEngineTest : public ::testing::TestWithParam<Engine> {
 protected:
  // A fatal failure of the ASSERT ends SetUp, and GoogleTest then skips the test body, so no test
  // runs against an engine that could not be prepared. Tests that need a second session call
  // target.setUp on another Database to reach the same store.
  void SetUp() override {
    ASSERT_TRUE(target.prepare());
    target.setUp(db);
    db.setBusyTimeout(200);
    db.connect();
  }
  // The table name is joined into the text because a name cannot be a bound parameter; the values
  // are bound. Counter is given by the caller and does not draw on nextAutoInc. TIN is an empty
  // text, Void is false, Box1 is 0 and B1Date stays null, and several expected counts rest on
  // these defaults.
  void addReturn(const QString& table, qint64 counter, const QString& id, const QString& name,
                 bool printed = false) {
    db.execSql("INSERT INTO {" + table +
                   "} (Counter, Id, Name1, TIN, Printed, Void, Box1) VALUES (:c, :id, :n, '', :p, "
                   "FALSE, 0)",
               {{"c", counter}, {"id", id}, {"n", name}, {"p", printed}});
  }
  // Declared before db so that it is destroyed after it: members go in reverse order, and the
  // connection closes while its target still exists.
  dbengines::EngineTarget target{GetParam()};
  Database db;
};
FV_BOTH_ENGINES(DbEngineTest);

class DbTest : public ::testing::Test {
 protected:
  // The file engine alone, for tests that look at the physical layout or the bytes on disk. The
  // password gives the file a key, so each further connection to this path must set the same one.
  // connect() without an argument creates the file; connect(false) would refuse a missing one.
  void SetUp() override {
    path = dir.file("FV2015.db");
    db.setFileName(path);
    db.setPassword("AB1234AB1234");
    db.setBusyTimeout(200);
    db.connect();
  }
  // Has the same column list and defaults as addReturn of DbEngineTest, so a change to
  // databaseReturnsDef that touches these columns has to be made in both.
  void addReturn(const QString& table, qint64 counter, const QString& id, const QString& name,
                 bool printed = false) {
    db.execSql("INSERT INTO {" + table +
                   "} (Counter, Id, Name1, TIN, Printed, Void, Box1) VALUES (:c, :id, :n, '', :p, "
                   "FALSE, 0)",
               {{"c", counter}, {"id", id}, {"n", name}, {"p", printed}});
  }
  // The folder is declared before the connection, so db is destroyed and lets go of its file
  // first.
  fvtest::TestDir dir;
  QString path;
  Database db;
};

// ---------------------------------------------------------------- connection

TEST_F(DbTest, NewFileHasItsPagesJournalAndCache) {
  EXPECT_TRUE(db.isConnected());
  EXPECT_FALSE(db.isReadOnly());
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(db.selectValue("SELECT 1").toInt(), 1);
  // "delete" is SQLite's rollback journal mode: the old pages go to a "-journal" file beside the
  // database, which is deleted when the transaction ends. The long transaction test below looks
  // for that file.
  EXPECT_EQ(raw(db, "PRAGMA journal_mode")[0][0], "delete");
  EXPECT_EQ(raw(db, "PRAGMA cache_size")[0][0], "-524288");  // 512 MB
  // The repair test counts in pages of this size to aim at one page, so its offsets depend on this
  // value.
  EXPECT_EQ(raw(db, "PRAGMA cipher_page_size")[0][0], "4096");
  EXPECT_GT(db.fileSize(), 0);
  EXPECT_TRUE(db.engineVersion().contains("SQLCipher")) << db.engineVersion().toStdString();
  db.disconnect();
  EXPECT_FALSE(db.isConnected());
  // Without a connection the table list is an error, not an empty list that could be taken for an
  // empty file.
  EXPECT_THROW(db.tableNames(), DbError);
}

// A transaction that writes more than the pages it keeps in memory (an import of many returns)
// writes the rest into the file before its commit, under the rollback journal: a rollback still
// leaves the file as it was, a commit keeps every row, and the file stays sound either way.
TEST_F(DbTest, ALongTransactionSpillsIntoTheFileAndStaysWhole) {
  TableDef notes;
  notes.add("Id", FieldType::Integer).add("Text", FieldType::Memo);
  db.createTable("Notes", notes);
  const QString big(1 << 20, u'x');  // 1 MB a row, 70 MB in all
  // Leaves its transaction open on purpose: the first call is ended by a rollback and the second
  // by a commit.
  auto write = [&] {
    db.startTransaction();
    for (int i = 0; i < 70; ++i)
      db.execSql("INSERT INTO {Notes} (Id, Text) VALUES (:i, :t)", {{"i", i}, {"t", big}});
  };
  const qint64 before = QFileInfo(path).size();
  write();
  // 16 << 20 is 16,777,216 bytes, so at least 16 MB of the 70 MB must be on disk before any
  // commit. Without this check the rollback below could pass without a single page having left
  // memory.
  EXPECT_GT(QFileInfo(path).size(), before + (16 << 20));  // in the file already, uncommitted
  // The journal holds the former content of the overwritten pages; the rollback needs it to
  // restore a file that has already been changed.
  EXPECT_TRUE(QFileInfo::exists(path + "-journal"));
  db.rollback();
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Notes}").toInt(), 0);
  EXPECT_EQ(raw(db, "PRAGMA integrity_check")[0][0], "ok");
  write();
  db.commit();
  // Closing and opening again makes the counts below come from the file and not from pages the
  // connection still holds.
  db.disconnect();
  db.connect(false);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Notes}").toInt(), 70);
  // 70LL << 20 is 73,400,320, that is 70 rows of 1,048,576 characters. The row count alone would
  // not show a text that was cut short.
  EXPECT_EQ(db.selectValue("SELECT SUM(LENGTH(Text)) FROM {Notes}").toLongLong(), 70LL << 20);
  EXPECT_EQ(raw(db, "PRAGMA integrity_check")[0][0], "ok");
}

TEST(DbConnection, PlainFileWithoutPasswordHas4096BytePages) {
  fvtest::TestDir dir;
  // No password is set, so the file is written without encryption and its header can be read
  // below.
  Database db;
  db.setFileName(dir.file("plain.db"));
  db.connect();
  db.createTable("Client", clientDef());
  EXPECT_EQ(raw(db, "PRAGMA page_size")[0][0], "4096");
  db.createMemoryTable("WORK", clientDef());  // the memory database works beside a plain file
  db.execSql("INSERT INTO {WORK} (Id) VALUES ('A')");
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {WORK}").toInt(), 1);
  db.disconnect();
  QFile f(dir.file("plain.db"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // An unencrypted SQLite file begins with this text. FileCannotBeReadWithoutItsKey checks the
  // reverse for a keyed file.
  EXPECT_TRUE(f.read(16).startsWith("SQLite format 3"));

  // A key for a file without one does not fit either: the callback may give the right one.
  Database keyed;
  keyed.setFileName(dir.file("plain.db"));
  keyed.setPassword("AB1234AB1234");
  // The callback gets the password by reference and changes it in place. Clearing it means trying
  // without a key, and returning true asks for another attempt.
  keyed.onPasswordRequest = [](QString& pw) {
    pw.clear();
    return true;
  };
  keyed.connect(false);
  EXPECT_TRUE(keyed.tableExists("Client"));
}

TEST(DbConnection, MissingFileWithoutCreateIsAnError) {
  fvtest::TestDir dir;
  Database db;
  db.setFileName(dir.file("missing.db"));
  // The argument false means that the file must already exist.
  EXPECT_THROW(db.connect(false), DbError);
  EXPECT_FALSE(db.isConnected());
  // The failed attempt must not leave an empty file behind, which a later connect(false) would
  // find.
  EXPECT_FALSE(QFileInfo::exists(dir.file("missing.db")));
  Database none;
  EXPECT_THROW(none.connect(), DbError);  // no file name at all
}

TEST_F(DbTest, FileCannotBeReadWithoutItsKey) {
  db.createTable("Client", clientDef());
  db.execSql("INSERT INTO {Client} (Id, Name) VALUES ('ABC', 'TOPSECRETNAME')");
  // Closed first, so that the bytes read below are the finished file.
  db.disconnect();

  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Neither the header, nor a stored value, nor a table name may be found in the bytes, so the
  // schema is hidden along with the rows.
  EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
  EXPECT_FALSE(bytes.contains("TOPSECRETNAME"));
  EXPECT_FALSE(bytes.contains("Client"));

  sqlite3* h = nullptr;
  // Opening succeeds even without the key because SQLite does not read the content at that point.
  // The first statement has to read the header page, and there the missing key shows as
  // SQLITE_NOTADB.
  ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
            SQLITE_NOTADB);
  sqlite3_close(h);
}

// A file whose page no longer reads back: found damaged as it is opened (when the caller handles
// it), repaired only when the caller says so, with the rows that can still be read and the
// damaged file kept beside it; a file that is whole is not repaired.
TEST_F(DbTest, ADamagedFileIsFoundAsItOpensAndRepairedWhenAsked) {
  db.createTable("Client", clientDef());
  db.startTransaction();
  // The rows are many enough to push the file past 30 pages, which the overwrite further down
  // needs.
  for (int i = 0; i < 3000; ++i)
    db.execSql("INSERT INTO {Client} (Id, Name) VALUES (:id, :n)",
               {{"id", QString("C%1").arg(i)}, {"n", QString("Payer number %1 of the list").arg(i)}});
  db.commit();
  db.disconnect();
  // These count the calls of the two callbacks. answer is captured by reference, so setting it to
  // true later changes what the callback already installed replies.
  int asked = 0, told = 0;
  bool answer = false;
  // Called when the file is found damaged on opening. Its result decides: false lets the
  // connection fail and leaves the file alone, true starts the repair.
  db.onNeedRepair = [&] {
    ++asked;
    return answer;
  };
  db.onAfterRepair = [&] { ++told; };
  // Whole: opened as it is, no question.
  db.connect(false);
  EXPECT_EQ(asked, 0);
  db.disconnect();
  // A page in the middle of the file overwritten.
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // 4096 * 30 is 122,880 bytes. This makes sure that the page hit below lies well inside the
    // file and is not its end.
    ASSERT_GT(f.size(), 4096 * 30);
    // 4096 * 20 + 300 is byte 82,220, which is 300 bytes into the 21st page. SQLCipher
    // authenticates each page as a whole, so 64 changed bytes make that entire page unreadable
    // while the others still read.
    f.seek(4096 * 20 + 300);
    f.write(QByteArray(64, '\0'));
  }
  // Not repaired: the connection fails, the file stays as it is.
  const QByteArray damaged = [&] {
    // The bytes are taken now, before any attempt to open the file, to compare them later with the
    // copy the repair sets aside.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // Opening the file is enough to find the damage, although no statement has touched the page. The
  // callback answers false here, so it is asked once and onAfterRepair is not called.
  EXPECT_THROW(db.connect(false), DbError);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(db.isConnected());
  // Repaired: the rows that can be read are there, the file reads back whole.
  answer = true;
  db.connect(false);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(told, 1);
  ASSERT_TRUE(db.isConnected());
  // The exact number depends on what stood on the lost page, so only a range is checked: more than
  // 2000 of the 3000 rows, and never more than there were.
  const int rows = db.selectValue("SELECT COUNT(*) FROM {Client}").toInt();
  EXPECT_GT(rows, 2000);
  EXPECT_LE(rows, 3000);
  // The first row written is still reached through its Id, so the repaired table can be searched
  // by key and not just counted.
  EXPECT_EQ(db.selectValue("SELECT Name FROM {Client} WHERE Id = 'C0'").toString(),
            "Payer number 0 of the list");
  db.execSql("INSERT INTO {Client} (Id, Name) VALUES ('NEW', 'After the repair')");
  db.disconnect();
  QFile kept(path + ".damaged");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // The file set aside is byte for byte the damaged one, so nothing that the repair could not read
  // is lost for good.
  EXPECT_EQ(kept.readAll(), damaged);
  db.connect(false);
  EXPECT_EQ(asked, 2) << "the repaired file is whole";
  // One more than after the repair: the row 'NEW' was kept through a disconnect, so the repaired
  // file takes writes like any other.
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Client}").toInt(), rows + 1);
}

TEST_F(DbTest, WrongPasswordAsksTheCallbackUntilItFitsOrIsCancelled) {
  db.createTable("Client", clientDef());
  db.disconnect();

  Database other;
  other.setFileName(path);
  other.setPassword("wrong");
  QStringList offered;
  // The first call gets "wrong" and offers "still wrong"; the second gets "still wrong" and offers
  // the right password. Each call is thus handed the password that has just failed, and the
  // connection goes on asking until one fits.
  other.onPasswordRequest = [&](QString& pw) {
    offered << pw;
    pw = offered.size() == 1 ? QStringLiteral("still wrong") : QStringLiteral("AB1234AB1234");
    return true;
  };
  other.connect(false);
  EXPECT_EQ(offered, QStringList({"wrong", "still wrong"}));
  EXPECT_TRUE(other.tableExists("Client"));
  // The connection keeps the password that fitted in place of the one it was given, so a later
  // reconnect need not ask again.
  EXPECT_EQ(other.password(), "AB1234AB1234");
  other.disconnect();

  for (const QString& pw : {QString("wrong"), QString()}) {  // also: no key for a keyed file
    Database cancelled;
    cancelled.setFileName(path);
    cancelled.setPassword(pw);
    int asked = 0;
    // The comma expression counts the call and then returns false, which means that the user
    // cancelled. asked must end at 1: a cancelled request is not repeated.
    cancelled.onPasswordRequest = [&](QString&) { return ++asked, false; };
    try {
      cancelled.connect(false);
      FAIL() << "connected with a wrong password";
    } catch (const DbError& e) {
      // A cancelled request gives a general error with the word "password" in its message.
      EXPECT_EQ(e.code(), ErrorCode::General);
      EXPECT_TRUE(e.message().contains("password"));
    }
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(cancelled.isConnected());

    Database noCallback;
    noCallback.setFileName(path);
    noCallback.setPassword(pw);
    // With no callback set there is nobody to ask, so the first password that does not fit is
    // final.
    EXPECT_THROW(noCallback.connect(false), DbError);
  }
}

TEST_F(DbTest, ReadOnlyConnectionReadsButRefusesWrites) {
  db.createTable("Client", clientDef());
  db.execSql("INSERT INTO {Client} (Id, Name) VALUES ('A1', 'Acme')");
  db.disconnect();

  Database ro;
  ro.setFileName(path);
  ro.setPassword("AB1234AB1234");
  // Set before connect(), because it decides how the file is opened.
  ro.setReadOnly(true);
  ro.connect();
  EXPECT_TRUE(ro.isReadOnly());
  EXPECT_EQ(ro.selectValue("SELECT Name FROM {Client}").toString(), "Acme");
  // Both paths are refused, a statement that changes rows and a table created through the engine.
  EXPECT_THROW(ro.execSql("UPDATE {Client} SET Name = 'x'"), DbError);
  EXPECT_THROW(ro.createTable("Other", clientDef()), DbError);
  ro.disconnect();

  // A read-only file (not for root, who may write any file).
  if (::geteuid() != 0) {
    // With the write permission gone, the connection below is opened without asking for read-only
    // and still has to work.
    QFile::setPermissions(path, QFile::ReadOwner);
    Database locked;
    locked.setFileName(path);
    locked.setPassword("AB1234AB1234");
    locked.connect();
    // isReadOnly tells what the connection really is, not only what setReadOnly asked for, so a
    // caller can find out before its first write fails.
    EXPECT_TRUE(locked.isReadOnly());
  }
}

TEST_P(DbEngineTest, ReconnectKeepsDataAndDropsTheOpenTransaction) {
  db.createTable("Client", clientDef());
  db.execSql("INSERT INTO {Client} (Id, Name) VALUES ('A1', 'Acme')");
  db.startTransaction();
  db.execSql("INSERT INTO {Client} (Id, Name) VALUES ('B2', 'Beta')");
  db.connect();  // reconnects: the open transaction is rolled back
  EXPECT_FALSE(db.inTransaction());
  // Only 'A1' is left. It was written outside a transaction and so was kept at once, while 'B2'
  // went with the transaction that the reconnect ended.
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Client}").toInt(), 1);
}

// ---------------------------------------------------------------- catalogue and layout

TEST_F(DbTest, TableDefinitionBecomesColumnsInOrderWithTheirTypes) {
  // The field list runs through the field types so that the column type of each can be compared
  // below. The index names its columns in lower case, to be checked at the end.
  TableDef all;
  all.add("S", FieldType::String, 15)
      .add("B", FieldType::Boolean)
      .add("I", FieldType::Integer)
      .add("SI", FieldType::SmallInt)
      .add("A", FieldType::AutoInc)
      .add("F", FieldType::Float)
      .add("C", FieldType::Currency)
      .add("D", FieldType::Date)
      .add("DT", FieldType::DateTime)
      .add("M", FieldType::Memo, 128)
      .add("P", FieldType::Blob)
      .index("IX_S", "s;i", IndexOption::CaseInsensitive);
  db.createTable("AllTypes", all);

  // In a table_info row, [1] is the column's name and [2] its declared type. _rid stands first
  // although the definition does not list it, because the engine adds it. Booleans and currency
  // are stored as INTEGER, and dates and times as REAL day numbers.
  const auto info = raw(db, "PRAGMA table_info(\"AllTypes\")");
  QStringList got;
  for (const QStringList& r : info) got << r[1] + ':' + r[2];
  EXPECT_EQ(got, QStringList({"_rid:INTEGER", "S:TEXT", "B:INTEGER", "I:INTEGER", "SI:INTEGER",
                              "A:INTEGER", "F:REAL", "C:INTEGER", "D:REAL", "DT:REAL", "M:TEXT",
                              "P:BLOB"}));
  // A column name may begin with a digit; statements quote it.
  TableDef digits;
  digits.add("Id", FieldType::String, 8)
      .add("1098TInstructions", FieldType::Boolean)
      .index("IX_I", "1098tinstructions", IndexOption::CaseInsensitive);
  db.createTable("Digits", digits);
  db.execSql("INSERT INTO {Digits} (Id, \"1098TInstructions\") VALUES ('A', TRUE)");
  EXPECT_EQ(db.selectValue("SELECT \"1098TInstructions\" FROM {Digits}").toInt(), 1);
  // The index was declared on "1098tinstructions" and comes back in the spelling of the field.
  EXPECT_EQ(db.tableDef("Digits").indexes[0].columns, "1098TInstructions");

  // Asked for in lower case, the definition must come back with each field's name, type and size.
  // The physical columns could not supply that, since Date, DateTime and Float are all REAL there.
  const TableDef back = db.tableDef("alltypes");
  ASSERT_EQ(back.fields.size(), all.fields.size());
  for (int i = 0; i < all.fields.size(); ++i) EXPECT_TRUE(back.fields[i] == all.fields[i]);
  ASSERT_EQ(back.indexes.size(), 1);
  EXPECT_EQ(back.indexes[0].columns, "S;I");  // index columns spelled as the fields are
}

TEST_F(DbTest, IndexNamesAreLogicalPerTable) {
  // CLIENT on Client and STATES on States would collide in SQLite's shared namespace, and
  // IX_NAME repeats in both tables.
  db.createTable("Client", clientDef());
  TableDef states;
  states.add("Id", FieldType::String, 2)
      .add("Name", FieldType::String, 20)
      .index("STATES", "Id", IndexOption::Primary)
      .index("IX_NAME", "Name", IndexOption::CaseInsensitive);
  db.createTable("States", states);
  // A third table with the same definition repeats both index names, CLIENT and IX_NAME.
  db.createTable("CLIENTX", clientDef());
  EXPECT_EQ(db.tableDef("States").indexes[0].name, "STATES");
  EXPECT_EQ(db.tableDef("Client").indexes[1].name, "IX_NAME");
  // Three tables with two indexes each make six physical indexes, so no name took the place of
  // another.
  EXPECT_EQ(
      raw(db,
          "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE '_fvix_%'")[0][0],
      "6");
}

TEST_F(DbTest, IndexesServeTheirOrderWithoutSorting) {
  TableDef d = databaseReturnsDef();
  // Added for this test: an index that runs downwards over Id and Box1. addReturn sets Box1 to 0
  // in each row, so Box1 never decides and the tie falls to _rid.
  d.index("ALEGROUP", "Id;Box1", IndexOption::Descending);
  db.createTable("Misc", d);
  addReturn("Misc", 1, "B", "bravo");
  addReturn("Misc", 2, "a", "Alpha");
  addReturn("Misc", 3, "C", "charlie");
  addReturn("Misc", 4, "a", "ALPHA");
  const layer::Resolved r = layer::resolve(db, "MISC");

  struct Case {
    const char* index;
    bool reverse;
    QList<int> counters;
  };
  // Lowered, the names are bravo (1), alpha (2), charlie (3) and alpha (4). By name that is 2, 4,
  // 1, 3, as Counter separates the two alphas, and reversed it is 3, 1, 4, 2. ALEGROUP orders the
  // Ids downwards as C, B, a, a, and of the two rows with "a" the later _rid comes first, which
  // gives 3, 1, 4, 2.
  const Case cases[] = {
      {"IX_DEFAULT", false, {1, 2, 3, 4}},
      {"IX_NAME1", false, {2, 4, 1, 3}},  // case ignored, Counter breaks the tie
      {"IX_NAME1", true, {3, 1, 4, 2}},
      {"ALEGROUP", false, {3, 1, 4, 2}},  // descending, case ignored, _rid descending
  };
  for (const Case& c : cases) {
    // The ORDER BY text is built from the same keys the index was created with. Should the two
    // differ in a column, a direction or the case rule, SQLite could not use the index for the
    // order and would sort.
    const QString order = layer::orderByText(layer::indexKeys(r, c.index), c.reverse);
    const QString q = "SELECT Counter FROM " + r.physical + " ORDER BY " + order;
    QList<int> got;
    for (const QStringList& row : raw(db, q.toUtf8().constData())) got << row[0].toInt();
    EXPECT_EQ(got, c.counters) << c.index;
    // The last column of a plan row is its description. SQLite writes "USE TEMP B-TREE FOR ORDER
    // BY" there when it has to sort, so the absence of those words proves that the index itself
    // delivers the order.
    const auto plan = raw(db, ("EXPLAIN QUERY PLAN " + q).toUtf8().constData());
    for (const QStringList& p : plan) EXPECT_FALSE(p.last().contains("TEMP B-TREE")) << c.index;
  }
  EXPECT_THROW(layer::indexKeys(r, "NOPE"), DbError);
}

TEST_P(DbEngineTest, PrimaryIndexRefusesDuplicatesWithValueRefused) {
  db.createTable("Client", clientDef());
  db.execSql("INSERT INTO {Client} (Id, Name) VALUES ('A1', 'Acme')");
  try {
    db.execSql("INSERT INTO {Client} (Id, Name) VALUES ('A1', 'Again')");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::ValueRefused);
    // The message names the table and the column as the program knows them, not by the physical
    // index.
    EXPECT_TRUE(e.message().contains("Client.Id")) << e.message().toStdString();
  }
  // Not unique: the case-insensitive index takes the same name twice.
  db.execSql("INSERT INTO {Client} (Id, Name) VALUES ('B2', 'Acme')");
}

TEST_P(DbEngineTest, FaultyNamesAndDefinitionsAreRefused) {
  struct Case {
    const char* why;
    QString name;
    TableDef def;
  };
  // Each call gives a fresh copy of a valid definition, so each case below has just the one fault
  // that is added to it.
  auto base = [] { return clientDef(); };
  TableDef dupColumn = base();
  // "NAME" repeats the field "Name" in another case, so column names are compared without regard
  // to case.
  dupColumn.add("NAME", FieldType::String, 5);
  TableDef unknownIndexColumn = base();
  unknownIndexColumn.index("IX_X", "Nope", IndexOption::CaseInsensitive);
  TableDef twoPrimaries = base();
  // clientDef already has the primary index CLIENT, which makes this the second one.
  twoPrimaries.index("P2", "Name", IndexOption::Primary);
  TableDef badColumn;
  badColumn.add("a b", FieldType::String, 5);
  TableDef ridColumn;
  // _rid is the engine's own row number column, and its name is reserved in any spelling of case.
  ridColumn.add("_RID", FieldType::Integer);
  TableDef badIndexName = base();
  badIndexName.index("IX-1\"", "Name", IndexOption::CaseInsensitive);
  TableDef emptyIndex = base();
  // A lone separator is not empty text, yet it names no column.
  emptyIndex.index("IX_E", ";", IndexOption::CaseInsensitive);
  // The first group varies the table name over a valid definition, the second gives a valid name
  // to a faulty definition. 65 characters is one example of a name that is too long, and a leading
  // digit is refused here although a column or a memory table may begin with one.
  const Case cases[] = {
      {"quote in name", "Cl\"ient", base()},
      {"statement in name", "x;DROP", base()},
      {"empty name", "", base()},
      {"leading digit", "1Client", base()},
      {"too long", QString(65, 'a'), base()},
      {"engine's own", "_fv_catalog", base()},
      {"sqlite's own", "sqlite_x", base()},
      {"no columns", "Empty", TableDef()},
      {"duplicate column", "T1", dupColumn},
      {"unknown index column", "T2", unknownIndexColumn},
      {"two primaries", "T3", twoPrimaries},
      {"bad column name", "T4", badColumn},
      {"reserved column", "T5", ridColumn},
      {"bad index name", "T6", badIndexName},
      {"index without columns", "T7", emptyIndex},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(db.createTable(c.name, c.def), DbError) << c.why;
  }
  // A refused definition must leave nothing in the catalogue, not even a table that was begun.
  EXPECT_TRUE(db.tableNames().isEmpty());
  db.createTable("Client", clientDef());
  EXPECT_THROW(db.createTable("CLIENT", clientDef()), DbError);  // names ignore case
}

TEST_P(DbEngineTest, TableListIsSortedAndLookupsIgnoreCase) {
  for (const char* n : {"States", "ActiveUsers", "client", "Country"})
    db.createTable(n, clientDef());
  db.createClientTable("T00A", "", databaseReturnsDef());
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  // The order ignores case: "client" stands between "ActiveUsers" and "Country", where a plain
  // byte order would put it last. A client table with an empty id is listed under its bare prefix,
  // T00A.
  EXPECT_EQ(db.tableNames(),
            QStringList({"ActiveUsers", "client", "Country", "States", "T00A", "T00AABC"}));
  EXPECT_TRUE(db.tableExists("CLIENT"));
  EXPECT_TRUE(db.tableExists("t00aabc"));
  EXPECT_EQ(layer::resolve(db, "t00aabc").logical, "T00AABC");
  // Looking up a name never throws, whatever the text holds. T00AXYZ fits the pattern of a client
  // table but was not created, and the engine's and SQLite's own tables are hidden from callers.
  for (const char* n : {"T00AXYZ", "_fv_catalog", "_fv_physical", "sqlite_master", "x' OR 1=1", ""})
    EXPECT_FALSE(db.tableExists(n)) << n;
  EXPECT_THROW(layer::resolve(db, "Nope"), DbError);
  EXPECT_THROW(db.tableDef("Nope"), DbError);

  db.dropTable("STATES");
  EXPECT_FALSE(db.tableExists("States"));
  // raw needs a SQLite handle, so the physical check is left out on the server. It shows that the
  // drop removed the table itself as well as its catalogue entry.
  if (!target.server()) {
    EXPECT_EQ(raw(db, "SELECT count(*) FROM sqlite_master WHERE name = 'States'")[0][0], "0");
  }
  EXPECT_THROW(db.dropTable("States"), DbError);
  db.createTable("States", databaseReturnsDef());  // the name is free again, with another layout
  EXPECT_EQ(db.tableDef("States").fields.size(), databaseReturnsDef().fields.size());
}

TEST_P(DbEngineTest, AnotherConnectionSeesNewAndDroppedTablesAtOnce) {
  Database other;
  target.setUp(other);
  other.connect();
  // Asked before the table exists, so that an answer of "no such table" remembered by this session
  // would show up two lines further on.
  EXPECT_FALSE(other.tableExists("T00AABC"));
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  EXPECT_TRUE(other.tableExists("T00AABC"));
  // The full name is split into the shared prefix and the client's id, and that id is the value
  // which picks the client's rows.
  EXPECT_EQ(layer::resolve(other, "T00AABC").partition, "ABC");
  db.dropTable("T00AABC");
  EXPECT_FALSE(other.tableExists("T00AABC"));
}

// The tables a session found are kept only while nothing can have changed them: another
// session's change, and this session's own writes rolled back (a transaction, a write scope
// inside one), are seen at the next statement.
TEST_P(DbEngineTest, AKeptTableNeverOutlivesItsCatalogueRow) {
  Database other;
  target.setUp(other);
  other.connect();
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  // This query makes the second session look the table up, so that it has something to keep when
  // the table is replaced below.
  EXPECT_EQ(other.selectValue("SELECT COUNT(*) FROM {T00AABC}").toInt(), 0);
  db.dropTable("T00AABC");
  // Two fields under the same logical name, and a plain table instead of a client table. A stale
  // entry in the other session would show as the wrong kind of table or as eight fields.
  TableDef narrow;
  narrow.add("Counter", FieldType::AutoInc).add("Only", FieldType::String, 5);
  db.createTable("T00AABC", narrow);  // the same name, another table
  EXPECT_FALSE(layer::resolve(other, "T00AABC").partitioned);
  EXPECT_EQ(other.tableDef("T00AABC").fields.size(), 2);
  // Written by the other session into the new table. It is the one row that the last line of this
  // test counts.
  EXPECT_EQ(other.execSql("INSERT INTO {T00AABC} (Only) VALUES ('x')"), 1);

  db.startTransaction();
  db.createClientTable("T00A", "NEW", databaseReturnsDef());
  // Reading inside the transaction makes this session find the table and keep it, so the rollback
  // has to drop that knowledge together with the table.
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00ANEW}").toInt(), 0);
  db.rollback();
  EXPECT_THROW(db.selectValue("SELECT COUNT(*) FROM {T00ANEW}"), DbError);

  db.startTransaction();
  {
    // Within an open transaction the scope is a savepoint. It is left without commit(), so its
    // destructor undoes the creation while the outer transaction stays open.
    WriteScope inner(db);
    db.createClientTable("T00A", "NEW", databaseReturnsDef());
    EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00ANEW}").toInt(), 0);
  }  // abandoned: its savepoint goes back
  // Still inside the outer transaction: the kept table must be forgotten when the savepoint goes
  // back, not only when the whole transaction ends.
  EXPECT_THROW(db.selectValue("SELECT COUNT(*) FROM {T00ANEW}"), DbError);
  EXPECT_FALSE(db.tableExists("T00ANEW"));
  db.commit();
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC}").toInt(), 1);
}

// ---------------------------------------------------------------- per-client tables

// A newer layout of a prefix that only adds indexes is taken over by the tables already on file
// (their shared physical table gets the new index, filled with their rows); any other change is
// refused and leaves the file as it was.
TEST_F(DbTest, ALayoutThatOnlyAddsAnIndexUpgradesThePrefix) {
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  // Void is left out and so is null. The row is there before the new index is, and the queries on
  // "Void IS NULL" below look for it.
  db.execSql("INSERT INTO {T00AABC} (Name1, TIN) VALUES ('ANN', '123456789')");
  TableDef more = databaseReturnsDef();
  more.index("IX_VOID", "Void", IndexOption::CaseInsensitive);
  // Creating the table of another client is what brings in the new layout. T00AABC is not touched
  // by name, yet it must gain IX_VOID because both tables share one physical table.
  db.createClientTable("T00A", "XYZ", more);
  for (const char* t : {"T00AABC", "T00AXYZ"}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(db.tableDef(t).findIndex("IX_VOID"));
    EXPECT_EQ(db.tableDef(t).indexes.size(), more.indexes.size());
  }
  // Asked of the physical table directly, with _part first, because that column leads each index
  // of a client table. The plan must name the new index for this search.
  const QString plan =
      raw(db, "EXPLAIN QUERY PLAN SELECT Name1 FROM _fvp_T00A WHERE _part = 'ABC' AND Void IS NULL")
          .value(0)
          .join(' ');
  EXPECT_TRUE(plan.contains("IX_VOID")) << plan.toStdString();
  // The row was written before the index existed, so finding it shows that the index was filled
  // with the rows already stored.
  EXPECT_EQ(db.selectValue("SELECT Name1 FROM {T00AABC} WHERE Void IS NULL").toString(), "ANN");

  TableDef fewer = more;
  fewer.indexes.removeLast();  // an index dropped
  TableDef otherField = more;
  // Name1 goes from 40 to 50 characters. Even a wider field counts as a changed column and is
  // refused.
  otherField.fields[2].size = 50;  // a column changed
  TableDef otherIndex = more;
  otherIndex.indexes.last().columns = "Printed";  // an index on other columns
  // Each of the three is tried as the layout of a new client. The new table must not appear, and
  // the existing one must keep its indexes and its field size of 40.
  for (const TableDef& d : {fewer, otherField, otherIndex}) {
    EXPECT_THROW(db.createClientTable("T00A", "QRS", d), DbError);
    EXPECT_FALSE(db.tableExists("T00AQRS"));
    EXPECT_EQ(db.tableDef("T00AABC").indexes.size(), more.indexes.size());
    EXPECT_EQ(db.tableDef("T00AABC").fields[2].size, 40);
  }
}


TEST_P(DbEngineTest, ClientIdsAndPrefixesOutsideThePatternAreRefused) {
  struct Case {
    QString prefix, id;
    bool ok;
  };
  // An id of eight characters passes and one of nine does not; lower case, quotes, spaces,
  // semicolons and letters such as Ä are refused. The length of the prefix is fixed too: "T00AB"
  // with "C" would otherwise spell the same table as "T00A" with "BC".
  const Case cases[] = {
      {"T00A", "", true},           {"T00A", "ABC", true},     {"T00A", "12345678", true},
      {"T00A", "123456789", false}, {"T00A", "abc", false},    {"T00A", "AB'C", false},
      {"T00A", "A B", false},       {"T00A", "A;DROP", false}, {"T00A", "ÄBC", false},
      {"T00", "ABC", false},        {"t00a", "ABC", false},    {"T00AB", "C", false},
      {"T0_A", "ABC", false},
  };
  for (const Case& c : cases) {
    if (c.ok) {
      EXPECT_NO_THROW(db.createClientTable(c.prefix, c.id, databaseReturnsDef()))
          << c.prefix.toStdString() << c.id.toStdString();
      EXPECT_TRUE(db.tableExists(c.prefix + c.id));
    } else {
      EXPECT_THROW(db.createClientTable(c.prefix, c.id, databaseReturnsDef()), DbError)
          << c.prefix.toStdString() << "+" << c.id.toStdString();
    }
  }
  // One table for each accepted case: T00A, T00AABC and T00A12345678.
  EXPECT_EQ(db.tableNames().size(), 3);
  EXPECT_THROW(db.createClientTable("T00A", "ABC", databaseReturnsDef()), DbError);  // exists
  TableDef other = databaseReturnsDef();
  // A further field is not a layout that only adds indexes, so it cannot be taken over by the
  // tables of this prefix and is refused.
  other.add("Extra", FieldType::Integer);
  EXPECT_THROW(db.createClientTable("T00A", "NEW", other), DbError);  // one layout per prefix
}

TEST_F(DbTest, ClientTablesShareOnePhysicalTableLedByTheClientId) {
  db.createClientTable("T00A", "", databaseReturnsDef());
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  db.createClientTable("T00A", "XYZ", databaseReturnsDef());
  // Three logical tables, the bare one and two clients, and only one table in the file has the
  // prefix in its name.
  EXPECT_EQ(
      raw(db,
          "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE '%T00A%'")[0][0],
      "1");
  const layer::Resolved r = layer::resolve(db, "T00AXYZ");
  EXPECT_TRUE(r.partitioned);
  EXPECT_EQ(r.partition, "XYZ");
  // _part follows _rid and comes before the fields of the definition, which keep their own order
  // from there on.
  const auto info = raw(db, ("PRAGMA table_info(" + r.physical + ")").toUtf8().constData());
  EXPECT_EQ(info[0][1], "_rid");
  EXPECT_EQ(info[1][1], "_part");
  EXPECT_EQ(info[2][1], "Counter");
  const auto indexes = raw(db, ("PRAGMA index_list(" + r.physical + ")").toUtf8().constData());
  ASSERT_EQ(indexes.size(), 3);
  for (const QStringList& ix : indexes) {
    // In an index_list row [1] is the index name, and in an index_info row [2] is the column name.
    // With _part as the first column, the rows of one client lie together in each index, so a
    // search for one client need not pass over the others.
    const auto cols = raw(db, ("PRAGMA index_info(\"" + ix[1] + "\")").toUtf8().constData());
    EXPECT_EQ(cols[0][2], "_part") << ix[1].toStdString();
  }
}

TEST_P(DbEngineTest, TwoClientsRowsNeverMix) {
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  db.createClientTable("T00A", "XYZ", databaseReturnsDef());
  // Only the second of the three rows is marked as printed, which is why the UPDATE below reports
  // 2 changed rows.
  for (int i = 1; i <= 3; ++i) addReturn("T00AABC", i, "ABC", QString("abc %1").arg(i), i == 2);
  for (int i = 1; i <= 2; ++i) addReturn("T00AXYZ", i, "XYZ", QString("xyz %1").arg(i));

  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC}").toInt(), 3);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ}").toInt(), 2);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC} WHERE Id = 'XYZ'").toInt(), 0);
  EXPECT_EQ(db.execSql("UPDATE {T00AABC} SET Printed = TRUE WHERE Printed = FALSE"), 2);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ} WHERE Printed").toInt(), 0);
  EXPECT_EQ(db.execSql("UPDATE {T00AXYZ} SET Void = TRUE"), 2);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC} WHERE Void").toInt(), 0);
  // The OR has to be enclosed when the client's term is added. As "_part = 'XYZ' AND Counter = 1
  // OR Counter = 2" it would also delete row 2 of client ABC, and the count of 3 on the next line
  // would fail.
  EXPECT_EQ(db.execSql("DELETE FROM {T00AXYZ} WHERE Counter = 1 OR Counter = 2"), 2);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC}").toInt(), 3);
  EXPECT_EQ(db.execSql("DELETE FROM {T00AABC}"), 3);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ}").toInt(), 0);
}

TEST_P(DbEngineTest, PreparedStatementRunsAgainWithNewValuesInItsPartition) {
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  db.createClientTable("T00A", "XYZ", databaseReturnsDef());
  Statement ins = db.prepare("INSERT INTO {T00AXYZ} (Counter, Name1) VALUES (:c, :n)");
  for (int i = 1; i <= 3; ++i) {
    // rebind gives a statement that has already run new values and makes it ready to run again, so
    // it is prepared only once.
    ins.rebind({{"c", i}, {"n", QString("n%1").arg(i)}});
    // step() returns true when there is a row to read. An INSERT has none, so false means done
    // here, not failed.
    EXPECT_FALSE(ins.step());
  }
  Statement find = db.prepare("SELECT _rid, Name1 FROM {T00AXYZ} WHERE Counter = ?");
  for (int i = 1; i <= 3; ++i) {
    // A plain "?" is bound under its number, written as the text "1".
    find.rebind({{"1", i}});
    ASSERT_TRUE(find.step());
    EXPECT_EQ(find.columnName(1), "Name1");
    EXPECT_EQ(find.value(1).toString(), QString("n%1").arg(i));
  }
  // Leaving out a value is an error; the statement does not quietly run with the former value or
  // with null.
  EXPECT_THROW(find.rebind({}), DbError);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ}").toInt(), 3);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC}").toInt(), 0);
}

TEST_P(DbEngineTest, StatementsTheSystemRunsWorkOnClientTables) {
  db.createTable("Client", clientDef());
  db.execSql(
      "INSERT INTO {Client} (Id, Name, InActive) VALUES ('ABC', 'Acme', FALSE), ('XYZ', 'Xeno', "
      "TRUE)");
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  db.createClientTable("T00A", "XYZ", databaseReturnsDef());
  addReturn("T00AABC", 1, "ABC", "Ann", true);
  addReturn("T00AABC", 2, "ABC", "Bob");
  addReturn("T00AABC", 3, "ABC", "Ann");
  addReturn("T00AXYZ", 1, "XYZ", "Zed", true);
  // Currency is stored in ten-thousandths, so 1234.5 is converted to 12,345,000 before it is
  // bound. Row 3 is from here on the only one with an amount.
  db.execSql("UPDATE {T00AABC} SET Box1 = :v, TIN = '000000000' WHERE Counter = 3",
             {{"v", currencyToStored(1234.5)}});

  // Nothing is void yet, so all three rows count. The sum of Box1 comes from row 3 alone and stays
  // in the stored form, and Printed adds up as 1 and 0 to give 1.
  const auto totals = db.select(
      "SELECT COUNT(*), SUM(Box1), SUM(Printed) FROM {T00AABC} WHERE NOT Void AND (Counter >= 1)");
  ASSERT_EQ(totals.size(), 1);
  EXPECT_EQ(totals[0][0].toInt(), 3);
  EXPECT_EQ(totals[0][1].toLongLong(), 12345000);
  EXPECT_EQ(totals[0][2].toInt(), 1);

  const auto names = db.select("SELECT DISTINCT Name1 FROM {T00AABC} ORDER BY Name1");
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(names[0][0].toString(), "Ann");
  EXPECT_EQ(names[1][0].toString(), "Bob");

  // Rows 1 and 2 match through the empty TIN that addReturn writes, and row 3 through the zeros.
  // The OR is enclosed as in the DELETE above, so the other client's row with an empty TIN is not
  // counted.
  EXPECT_EQ(
      db.selectValue("SELECT COUNT(*) FROM {T00AABC} WHERE TRIM(TIN) = '' OR TIN = '000000000'")
          .toInt(),
      3);
  // The parameter is written :n and bound as "N", so its name ignores case, as the literal False
  // does.
  const auto found = db.select(
      "SELECT Id, Void, Counter FROM {T00AABC} WHERE Name1 = :n AND Void = False", {{"N", "Ann"}});
  EXPECT_EQ(found.size(), 2);

  // A join with a plain table, aliases and a subquery on another client's table.
  const auto joined = db.select(
      "SELECT c.Name, t.Name1 FROM {T00AXYZ} t JOIN {Client} c ON c.Id = t.Id ORDER BY t.Counter");
  ASSERT_EQ(joined.size(), 1);
  EXPECT_EQ(joined[0][0].toString(), "Xeno");
  // Each of the two tables gets the rows of its own client. The subquery gives only 'Zed', whom
  // ABC does not have, so only Bob's row changes.
  EXPECT_EQ(
      db.execSql("UPDATE {T00AABC} SET Void = TRUE WHERE Name1 IN (SELECT Name1 FROM {T00AXYZ}) "
                 "OR Name1 = 'Bob'"),
      1);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ} WHERE Void").toInt(), 0);
  // TRUE and FALSE are literals: IS TRUE takes any value but 0 as true, as a condition does;
  // where a value is read, they are 1 and 0.
  EXPECT_EQ(db.selectValue("SELECT Counter FROM {T00AABC} WHERE Box1 IS TRUE").toInt(), 3);
  // Bob's row is the one made void above. A null would count here as well, but addReturn always
  // writes Void.
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC} WHERE Void IS NOT FALSE").toInt(), 1);
  EXPECT_EQ(db.selectValue("SELECT TRUE + TRUE, FALSE FROM {T00AABC} WHERE Counter = 2").toInt(),
            2);
  // Qualified names through the table's own name.
  EXPECT_EQ(
      db.selectValue("SELECT T00AABC.Name1 FROM {T00AABC} WHERE T00AABC.Counter = 2").toString(),
      "Bob");
  EXPECT_EQ(db.execSql("UPDATE {Client} SET InActive = :b", {{"b", true}}), 2);
  EXPECT_EQ(db.execSql("DELETE FROM {Client} WHERE Id <> :me", {{"me", "ABC"}}), 1);
}

TEST_P(DbEngineTest, AutoIncCountsPerLogicalTableFromOne) {
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  db.createClientTable("T00A", "XYZ", databaseReturnsDef());
  db.createTable("Country", databaseReturnsDef());
  EXPECT_EQ(db.nextAutoInc("T00AABC"), 1);
  // The same counter, reached by another spelling of the table name.
  EXPECT_EQ(db.nextAutoInc("t00aabc"), 2);
  EXPECT_EQ(db.nextAutoInc("T00AXYZ"), 1);
  EXPECT_EQ(db.nextAutoInc("Country"), 1);
  EXPECT_THROW(db.nextAutoInc("T00ANONE"), DbError);

  // Emptying keeps the counter; dropping and creating again starts at 1.
  addReturn("T00AABC", 3, "ABC", "x");
  db.emptyTable("T00AABC");
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC}").toInt(), 0);
  // The counter gives 3 although a row with Counter 3 had been written: it goes by the numbers it
  // has handed out, and neither a number written by hand nor the emptying of the table moves it.
  EXPECT_EQ(db.nextAutoInc("T00AABC"), 3);
  db.dropTable("T00AABC");
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  EXPECT_EQ(db.nextAutoInc("T00AABC"), 1);

  // Inside a transaction the counter goes back with it.
  // (On the server numbers are taken outside the transaction, like a sequence's, so that no
  // other session's inserts wait for it: a number rolled back is not handed out again.)
  db.startTransaction();
  EXPECT_EQ(db.nextAutoInc("T00AXYZ"), 2);
  db.rollback();
  // The table had handed out 1 before, so the transaction took 2. On the file the rollback gives 2
  // back, and on the server it is gone and 3 comes next.
  EXPECT_EQ(db.nextAutoInc("T00AXYZ"), target.server() ? 3 : 2);
}

TEST_P(DbEngineTest, DropAndEmptyTouchOnlyTheirClient) {
  db.createClientTable("T00A", "", databaseReturnsDef());
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  db.createClientTable("T00A", "XYZ", databaseReturnsDef());
  // The bare table holds the rows of the empty client id. It shares the physical table with the
  // others, so it would show first if a delete lost its client term.
  addReturn("T00A", 1, "", "bare");
  addReturn("T00AABC", 1, "ABC", "a");
  addReturn("T00AXYZ", 1, "XYZ", "x");
  addReturn("T00AXYZ", 2, "XYZ", "y");

  db.emptyTable("T00AABC");
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC}").toInt(), 0);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ}").toInt(), 2);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00A}").toInt(), 1);

  db.dropTable("T00AXYZ");
  EXPECT_FALSE(db.tableExists("T00AXYZ"));
  EXPECT_THROW(db.select("SELECT * FROM {T00AXYZ}"), DbError);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00A}").toInt(), 1);
  db.createClientTable("T00A", "XYZ", databaseReturnsDef());  // its old rows do not come back
  // Dropping a client table cannot drop the shared physical table, so its rows have to be deleted
  // with it. Rows left behind would come to light again here under the same client id.
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ}").toInt(), 0);
  EXPECT_TRUE(db.tableExists("T00AABC"));
}

TEST_F(DbTest, TenThousandClientTablesOpenQuickly) {
  // A file of one client table, opened the same way, is the yardstick: the key derivation of the
  // cipher dominates an open, and what is measured is that 10,000 client tables add next to
  // nothing to it, however busy the machine is.
  const QString onePath = dir.file("One.db");
  {
    // The inner block ends this connection before the measuring starts.
    Database one;
    one.setFileName(onePath);
    one.setPassword("AB1234AB1234");
    one.connect();
    one.createClientTable("T00A", "", databaseReturnsDef());
    one.createClientTable("T00A", "C0", databaseReturnsDef());
    one.disconnect();
  }
  db.startTransaction();
  db.createClientTable("T00A", "", databaseReturnsDef());
  for (int i = 0; i < 10000; ++i) db.createClientTable("T00A", QString("C%1").arg(i), databaseReturnsDef());
  db.commit();
  db.disconnect();
  const qint64 size = QFileInfo(path).size();
  // With a physical table for each client, 10,000 first pages of 4096 bytes alone would need
  // 40,960,000 bytes. The limit of 8,388,608 leaves some 800 bytes a table, which is enough for
  // entries in a catalogue only.
  EXPECT_LT(size, 8 * 1024 * 1024) << size;

  // Best of five opens of each, taken in turns so that a burst of load meets both alike.
  auto openOnce = [](const QString& file, const QString& table) {
    QElapsedTimer t;
    t.start();
    Database again;
    again.setFileName(file);
    again.setPassword("AB1234AB1234");
    again.connect(false);
    EXPECT_TRUE(again.tableExists(table));
    // The time is taken before again is destroyed, so the closing of the file is not counted. The
    // lookup of the table is, because a catalogue that is read late would otherwise hide its cost.
    return t.nsecsElapsed() / 1000;  // microseconds
  };
  // Start values far above any real time, so that the first round replaces them.
  qint64 bestMany = 1LL << 40, bestOne = 1LL << 40;
  // The best times are compared at the end with an allowance of 30,000 microseconds: if the file
  // of one table opens in 50,000, the large one may take up to 130,000.
  for (int round = 0; round < 5; ++round) {
    bestOne = qMin(bestOne, openOnce(onePath, "T00AC0"));
    bestMany = qMin(bestMany, openOnce(path, "T00AC9999"));
  }
  {
    Database again;
    again.setFileName(path);
    again.setPassword("AB1234AB1234");
    again.connect(false);
    EXPECT_EQ(layer::resolve(again, "T00AC5000").partition, "C5000");
  }
  db.connect(false);
  // The clients C0 to C9999 and the bare T00A.
  EXPECT_EQ(db.tableNames().size(), 10001);
  // 10,000 physical tables cost seconds at every open; the catalogue of logical ones a few
  // milliseconds over the open of a file of one.
  EXPECT_LT(bestMany, 2 * bestOne + 30000) << "10,000 tables: " << bestMany << " us, one: " << bestOne
                                           << " us";
}

// ---------------------------------------------------------------- memory tables

TEST_P(DbEngineTest, MemoryTablesBelongToThisConnectionOnly) {
  TableDef work;
  work.add("Counter", FieldType::AutoInc)
      .add("Name", FieldType::String, 30)
      .index("IX_PRIMARY", "Counter", IndexOption::Primary);
  // A memory table may have a name that begins with a digit, which createTable refuses for a
  // stored table.
  db.createMemoryTable("12345678C", work);
  db.createMemoryTable("WORKTABLE", work);
  EXPECT_TRUE(db.tableExists("12345678c"));
  EXPECT_EQ(db.memoryTableNames(), QStringList({"12345678C", "WORKTABLE"}));
  // Memory tables are found by tableExists but are kept out of the list of stored tables.
  EXPECT_TRUE(db.tableNames().isEmpty());
  const layer::Resolved r = layer::resolve(db, "WORKTABLE");
  EXPECT_TRUE(r.memory);
  EXPECT_TRUE(r.physical.startsWith("\"mem\"."));
  // Each memory table has a counter of its own, as stored tables have, but it lives only as long
  // as the connection.
  EXPECT_EQ(db.nextAutoInc("WORKTABLE"), 1);
  EXPECT_EQ(db.nextAutoInc("WORKTABLE"), 2);
  EXPECT_EQ(db.nextAutoInc("12345678C"), 1);
  db.execSql("INSERT INTO {WORKTABLE} (Counter, Name) VALUES (1, 'a'), (2, 'b')");
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {WORKTABLE}").toInt(), 2);
  // Both kinds share one set of names, compared without regard to case. Otherwise {WorkTable} in a
  // statement could mean either table.
  EXPECT_THROW(db.createTable("WorkTable", work), DbError);
  EXPECT_THROW(db.createMemoryTable("_fvx", work), DbError);
  if (!target.server()) {
    EXPECT_EQ(QFileInfo(target.filePath()).size(), db.fileSize());
  }

  // A second session on the same store must not see the table, so two sessions can use the same
  // work table name at once.
  Database other;
  target.setUp(other);
  other.connect();
  EXPECT_FALSE(other.tableExists("WORKTABLE"));

  db.emptyTable("WORKTABLE");
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {WORKTABLE}").toInt(), 0);
  db.dropTable("12345678C");
  EXPECT_FALSE(db.tableExists("12345678C"));
  db.connect();  // reconnecting forgets them
  EXPECT_FALSE(db.tableExists("WORKTABLE"));
}

// ---------------------------------------------------------------- transactions

TEST_P(DbEngineTest, OneTransactionAtATime) {
  db.createTable("Client", clientDef());
  // commit and rollback without a transaction do nothing, so clean-up code may call them without
  // asking first.
  db.commit();  // none open: nothing happens
  db.rollback();
  EXPECT_FALSE(db.inTransaction());

  db.startTransaction();
  EXPECT_TRUE(db.inTransaction());
  // A second start is an error and does not nest. Work inside an open transaction that must be
  // undone by itself uses WriteScope instead.
  try {
    db.startTransaction();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.message(), "Database is already within a transaction");
  }
  db.execSql("INSERT INTO {Client} (Id) VALUES ('A')");
  db.rollback();
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Client}").toInt(), 0);

  db.startTransaction();
  db.execSql("INSERT INTO {Client} (Id) VALUES ('B')");
  db.commit();
  db.rollback();  // the clean-up path after a commit
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Client}").toInt(), 1);

  // A failing statement inside leaves the transaction open for the caller's rollback.
  db.startTransaction();
  db.execSql("INSERT INTO {Client} (Id) VALUES ('C')");
  // 'B' has been committed above, so the primary index refuses it here.
  EXPECT_THROW(db.execSql("INSERT INTO {Client} (Id) VALUES ('B')"), DbError);
  // A refused statement does not end the transaction by itself, and 'C' goes only with the
  // rollback that follows.
  EXPECT_TRUE(db.inTransaction());
  db.rollback();
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Client}").toInt(), 1);

  // A transaction the engine ended by itself is not reported as committed.
  db.startTransaction();
  db.execSql("INSERT INTO {Client} (Id) VALUES ('D')");
  if (target.server()) {  // a statement failing on the server ends its transaction there
    EXPECT_THROW(db.execSql("INSERT INTO {Client} (Id) VALUES ('B')"), DbError);
  } else {
    // Ends the transaction through the SQLite handle, without the Database object being told, as
    // SQLite itself may do after a serious error.
    sqlite3_exec(fvdb::file::handleOf(db), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (!target.server()) {
    // On the file the state is taken from SQLite itself, so the loss is seen at once. On the
    // server it shows only at the commit below.
    EXPECT_FALSE(db.inTransaction());
  }
  // The row 'D' is already lost, so a silent return would tell the caller that it was saved. The
  // error is raised once, after which there is no transaction left and the next commit does
  // nothing.
  EXPECT_THROW(db.commit(), DbError);
  db.commit();  // reported once
  db.rollback();
}

TEST_P(DbEngineTest, WriteScopeUndoesOnlyItsOwnWork) {
  db.createTable("Client", clientDef());
  {
    WriteScope ws(db);  // outside a transaction: its own
    db.execSql("INSERT INTO {Client} (Id) VALUES ('A')");
    ws.commit();
  }
  {
    WriteScope ws(db);
    // The scope ends without commit(), so its destructor takes the row back. The same happens when
    // an exception leaves the block.
    db.execSql("INSERT INTO {Client} (Id) VALUES ('LOST')");
  }
  EXPECT_FALSE(db.inTransaction());
  db.startTransaction();
  db.execSql("INSERT INTO {Client} (Id) VALUES ('B')");
  {
    WriteScope ws(db);  // inside: a savepoint
    db.execSql("INSERT INTO {Client} (Id) VALUES ('LOST2')");
  }
  // Only the savepoint went back. The transaction around it goes on, and 'B', written before the
  // scope, is still in it.
  EXPECT_TRUE(db.inTransaction());
  db.commit();
  const auto ids = db.select("SELECT Id FROM {Client} ORDER BY Id");
  ASSERT_EQ(ids.size(), 2);
  EXPECT_EQ(ids[0][0].toString(), "A");
  EXPECT_EQ(ids[1][0].toString(), "B");
}

// ---------------------------------------------------------------- SQL

TEST_P(DbEngineTest, ParametersAreBoundNeverSpliced) {
  db.createTable("Client", clientDef());
  // Joined into the statement as text, this would close the quote and start a second statement.
  // Bound as a value it is stored and read back letter for letter.
  const QString evil = "x'); DROP TABLE Client; --";
  db.execSql("INSERT INTO {Client} (Id, Name) VALUES (?, ?)", {{"1", "A"}, {"2", evil}});
  EXPECT_EQ(db.selectValue("SELECT Name FROM {Client} WHERE Id = :id", {{"id", "A"}}).toString(),
            evil);
  // Explicit numbers are bound by their number and not by where they stand: ?2 comes first in the
  // text and still gets "A".
  EXPECT_EQ(db.selectValue("SELECT Name FROM {Client} WHERE Id = ?2 AND Name = ?1",
                           {{"1", evil}, {"2", "A"}})
                .toString(),
            evil);
  // The quoted 'TRUE' stays a text while the bare TRUE is a literal. Replacing words in the
  // statement's text without reading its quotes would change both.
  EXPECT_EQ(db.selectValue("SELECT 'TRUE', TRUE, 'FALSE' = 'x' FROM {Client}").toString(), "TRUE");
  if (!target.server()) {  // (a double-quoted unknown name is a text only on the file)
    EXPECT_EQ(db.selectValue("SELECT 'TRUE', TRUE, \"FALSE\" = 0 FROM {Client}").toString(),
              "TRUE");
  }
  EXPECT_EQ(db.select("SELECT 'it''s', TRUE FROM {Client}")[0][1].toInt(), 1);
  try {
    // The value given has another name, so :missing stays without one. That is an error which
    // names the parameter, where SQLite by itself would take null.
    db.select("SELECT * FROM {Client} WHERE Id = :missing", {{"other", 1}});
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().contains(":missing"));
  }
  EXPECT_THROW(db.select("SELECT * FROM {Client} WHERE Id = ?"), DbError);

  // Typed parameters: bool, dates as day numbers, bytes, null.
  TableDef typed;
  // The fields cover the kinds of value that QVariant holds but the engine stores in another form,
  // with a blob and a short text beside them.
  typed.add("D", FieldType::Date)
      .add("DT", FieldType::DateTime)
      .add("B", FieldType::Boolean)
      .add("P", FieldType::Blob)
      .add("S", FieldType::String, 5);
  db.createTable("Typed", typed);
  // Day 0 is 30 December 1899, so that date becomes 0.0, and noon on 1 January 1900 is two days
  // and a half later, 2.5. The blob is given with its length because it begins with a zero byte,
  // which would otherwise end it.
  db.execSql("INSERT INTO {Typed} (D, DT, B, P, S) VALUES (:d, :dt, :b, :p, :s)",
             {{"d", QDate(1899, 12, 30)},
              {"dt", QDateTime(QDate(1900, 1, 1), QTime(12, 0))},
              {"b", true},
              {"p", QByteArray("\0\1\2", 3)},
              {"s", QVariant()}});
  const Row r = db.select("SELECT D, DT, B, P, S FROM {Typed}")[0];
  EXPECT_EQ(r[0].toDouble(), 0.0);
  EXPECT_FALSE(r[0].isNull());  // day 0 is a date, not null
  EXPECT_DOUBLE_EQ(r[1].toDouble(), 2.5);
  EXPECT_EQ(r[2].toLongLong(), 1);
  EXPECT_EQ(r[3].toByteArray(), QByteArray("\0\1\2", 3));
  EXPECT_TRUE(r[4].isNull());
}

TEST_P(DbEngineTest, StatementsOutsideTheSafeFormAreRefused) {
  db.createTable("Client", clientDef());
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  // The list covers other kinds of statement, a second statement behind a semicolon, the engine's
  // and SQLite's own tables, broken names and quotes, a reserved parameter name, and forms of
  // INSERT into which the client's id cannot be put row by row.
  const char* refused[] = {
      "DROP TABLE {Client}",
      "CREATE TABLE x(a)",
      "PRAGMA key = 'x'",
      "ATTACH DATABASE 'x.db' AS x",
      "SELECT 1; DELETE FROM {Client}",
      "SELECT * FROM _fv_catalog",
      "SELECT * FROM \"_FV_physical\"",
      "SELECT * FROM sqlite_master",
      "SELECT * FROM {Cli ent}",
      "SELECT * FROM {Client",
      "SELECT * FROM {Nope}",
      "SELECT 'unterminated FROM {Client}",
      "SELECT (1 FROM {Client}",
      "SELECT * FROM {Client} WHERE Id = :__p0",
      "INSERT INTO {T00AABC} SELECT * FROM {T00AABC}",
      "INSERT INTO {T00AABC} DEFAULT VALUES",
      "",
  };
  // A value for __p0 is supplied, so that the statement with :__p0 is refused for its reserved
  // name and not for a missing value. The engine binds the client's id under names of this form.
  for (const char* s : refused) EXPECT_THROW(db.execSql(s, {{"__p0", "x"}}), DbError) << s;
  EXPECT_TRUE(db.tableExists("Client"));
  db.execSql("SELECT 1;  ");  // a closing ';' is fine
  db.execSql("SELECT 1 -- a comment\n FROM {Client} /* another */");
}

// The refusals of an application's statement, in the words the engine's public face gives
// them, on both engines.
TEST_P(DbEngineTest, AnApplicationsStatementIsRefusedInItsOwnWords) {
  db.createTable("Client", clientDef());
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  // The exact messages are part of the contract: both engines must give the same words, so the
  // refusals cannot be left to SQLite or to the server.
  const struct {
    const char* sql;
    const char* message;
  } cases[] = {
      {"", "Empty SQL statement"},
      {" ; ", "Empty SQL statement"},
      {"SELECT 1; SELECT 2", "Only one SQL statement can be run at a time"},
      {"VALUES (1)",
       "Only SELECT, INSERT, UPDATE and DELETE statements are run here; tables are created and "
       "dropped through the engine"},
      {"PRAGMA data_version",
       "Only SELECT, INSERT, UPDATE and DELETE statements are run here; tables are created and "
       "dropped through the engine"},
      {"SELECT 1 /* open", "Unterminated comment in SQL statement"},
      {"SELECT 'open FROM {Client}", "Unterminated quote in SQL statement"},
      {"SELECT * FROM {Client", "Unterminated {table} name in SQL statement"},
      {"SELECT * FROM {Cli ent}", "Invalid table name in SQL statement: {Cli ent}"},
      {"SELECT * FROM {}", "Invalid table name in SQL statement: {}"},
      {"SELECT Name FROM {Client} WHERE Id = :", "Parameter without a name in SQL statement"},
      {"SELECT Name FROM {Client} WHERE Id = :__p0",
       "Parameter names beginning with __ are reserved"},
      {"SELECT Name FROM {Client} WHERE Id = ?0", "Invalid parameter number in SQL statement"},
      {"SELECT (1 FROM {Client}", "Unbalanced parenthesis in SQL statement"},
      {"SELECT 1) FROM {Client}", "Unbalanced parenthesis in SQL statement"},
      {"SELECT * FROM _fv_catalog", "SQL statements may not name the engine's own tables"},
      {"SELECT * FROM [_FV_physical]", "SQL statements may not name the engine's own tables"},
      {"SELECT sqlite_version()", "SQL statements may not name the engine's own tables"},
      {"SELECT * FROM {Nope}", "Table Nope does not exist"},
      {"INSERT INTO {T00AABC} DEFAULT VALUES", "INSERT into a client table needs its column list"},
      {"INSERT INTO {T00AABC} (Id) SELECT Id FROM {Client}",
       "INSERT into a client table takes VALUES rows only"},
      {"INSERT INTO {T00AABC} (Id) VALUES ('a') UNION SELECT 'b'",
       "INSERT into a client table takes VALUES rows only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      // Run without values, so the order of the checks shows too: the statement with :__p0 must be
      // refused for the reserved name before anyone asks for its value.
      db.execSql(c.sql);
      ADD_FAILURE() << "run";
    } catch (const DbError& e) {
      EXPECT_EQ(e.code(), int(ErrorCode::General));
      EXPECT_EQ(e.message().toStdString(), c.message);
    }
  }
  // A text is no name.
  EXPECT_NO_THROW(db.execSql("SELECT '_fv_catalog', 'sqlite_master', Name FROM {Client}"));
}

// The partition of a client table stands where the statement reads or writes it, as nodes of
// the statement (no pass over its text): a braced name inside a text or a quoted name is no
// table, a client table joined second reads its client's rows, and the parameters bind as
// written around the partition's own.
TEST_P(DbEngineTest, ClientTablesResolveWhereverTheStatementNamesThem) {
  db.createTable("Client", clientDef());
  db.createClientTable("T00A", "ABC", databaseReturnsDef());
  db.createClientTable("T00A", "XYZ", databaseReturnsDef());
  db.execSql("INSERT INTO {Client} (Id, Name) VALUES ('ABC', 'Acme'), ('XYZ', 'Xeno')");
  // several rows, ?, ?N and a name, the partition first in each row
  EXPECT_EQ(db.execSql("INSERT INTO {T00AABC} (Counter, Id, Name1, Void) VALUES (?, 'ABC', ?, "
                       "FALSE), (?3, :id, ?2, TRUE), (4, :id, 'Cy', FALSE)",
                       {{"1", 1}, {"2", "Ann"}, {"3", 2}, {"id", "ABC"}}),
            3);
  addReturn("T00AXYZ", 1, "XYZ", "Ann");
  // ?2 is used in two rows, so 'Ann' stands in rows 1 and 2. The value of ?3 is 2, which is the
  // Counter of the second row.
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AABC} WHERE Name1 = 'Ann'").toInt(), 2);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ}").toInt(), 1);

  const auto texts =
      db.select("SELECT '{T00AXYZ}', Name AS \"{T00AXYZ}\" FROM {Client} WHERE Id = 'ABC'");
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0][0].toString(), "{T00AXYZ}");
  // The alias has to come back as written, as the callers find a column by this name.
  Statement named = db.prepare("SELECT Name AS \"{T00AXYZ}\" FROM {Client}");
  EXPECT_EQ(named.columnName(0), "{T00AXYZ}");

  // second in a join, named by its own name and by an alias
  const auto joined = db.select(
      "SELECT Client.Name, T00AABC.Counter FROM {Client} JOIN {T00AABC} ON T00AABC.Id = "
      "Client.Id WHERE T00AABC.Name1 = ? ORDER BY T00AABC.Counter",
      {{"1", "Ann"}});
  ASSERT_EQ(joined.size(), 2);
  EXPECT_EQ(joined[0][0].toString(), "Acme");
  EXPECT_EQ(joined[1][1].toInt(), 2);
  // The client's term works inside the joined table and not on the joined result. Of the two
  // payers only XYZ has a matching row, so the count is 1, and the 'Ann' rows of client ABC must
  // not add to it.
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {Client} c LEFT JOIN {T00AXYZ} r ON r.Id = c.Id "
                           "WHERE r.Name1 = :n",
                           {{"n", "Ann"}})
                .toInt(),
            1);

  // the table written to: with a WHERE of OR terms, and without one
  Statement upd = db.prepare(
      "UPDATE {T00AABC} SET Name1 = ? WHERE Counter = ? OR Counter = :c AND Void IS NOT TRUE");
  // A plain "?" can be looked up by its number as well, here as ?1 and ?2, although the statement
  // handed to the engine has a further parameter for the client's id.
  EXPECT_EQ(upd.parameterIndex("?1") > 0 && upd.parameterIndex("?2") > 0, true);
  upd.rebind({{"1", "Bea"}, {"2", 1}, {"c", 4}});
  // AND binds before OR, so the condition reads Counter = 1, or Counter = 4 and not void. Adding
  // the client's term must keep that grouping.
  EXPECT_EQ(upd.run(), 2);  // 1, and 4 (not void)
  // The update picks its rows by a subquery on another client. ABC has 'Bea' at Counter 1 and 4,
  // XYZ has only Counter 1, so one row changes.
  EXPECT_EQ(db.execSql("UPDATE {T00AXYZ} SET Void = ? WHERE Counter IN (SELECT Counter FROM "
                       "{T00AABC} WHERE Name1 = ?)",
                       {{"1", true}, {"2", "Bea"}}),
            1);
  EXPECT_EQ(db.selectValue("SELECT Name1 FROM {T00AABC} WHERE Counter = 1").toString(), "Bea");
  EXPECT_EQ(db.execSql("UPDATE {T00AABC} SET Printed = TRUE"), 3);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ} WHERE Printed").toInt(), 0);
  // Rows 1 and 4 are not void and go, and row 2 is void and stays. No row has Counter 99, so that
  // term only adds the OR.
  EXPECT_EQ(db.execSql("DELETE FROM {T00AABC} WHERE NOT Void OR Counter = ?", {{"1", 99}}), 2);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T00AXYZ}").toInt(), 1);

  // Each statement is read once: by the parser, as the driver is handed it.
  db.select("SELECT Name FROM {Client} WHERE Id = ?", {{"1", "ABC"}});
  // The same statement was run just before, so what is counted is a repeated run. A difference of
  // 1 means that the text is parsed once for each run and not a second time on its way to the
  // driver.
  const quint64 before = portable::syntax::parseCount();
  db.select("SELECT Name FROM {Client} WHERE Id = ?", {{"1", "ABC"}});
  EXPECT_EQ(portable::syntax::parseCount() - before, 1u);
}

// The resolved statement each engine is given: the partition's subquery and terms, the
// parameters numbered as written, the names the server quotes as spelled.
TEST(DbStatements, AResolvedStatementIsEachEnginesText) {
  // Takes the place of the catalogue, so the texts can be compared without a database. It knows
  // one plain table, one client table and one memory table, and throws for other names as the real
  // lookup does.
  auto resolver = [](const QString& name) {
    layer::Resolved r;
    if (name.compare("Client", Qt::CaseInsensitive) == 0) {
      r.logical = "Client";
      r.physical = "\"Client\"";
      r.def.add("Id", FieldType::String, 8).add("Name", FieldType::String, 40);
    } else if (name.compare("T00AABC", Qt::CaseInsensitive) == 0) {
      r.logical = "T00AABC";
      r.physical = "\"_fvp_T00A\"";
      r.partitioned = true;
      r.partition = "ABC";
      r.def.add("Counter", FieldType::AutoInc).add("Name1", FieldType::String, 40);
    } else if (name.compare("Work", Qt::CaseInsensitive) == 0) {
      r.logical = "Work";
      r.physical = "\"mem\".\"Work\"";
      r.memory = true;
      r.def.add("W", FieldType::Integer);
    } else {
      throw DbError(ErrorCode::General, "Table " + name + " does not exist");
    }
    return r;
  };
  // The beginning of the subquery that stands for a client table when it is read. It lists the
  // definition's fields and leaves out _part, and both engines get the same text up to the
  // parameter.
  const char* part = R"((SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = )";
  // In the file's text __p0 and __p1 carry the client's id and __q1 stands for the first "?". The
  // server's text numbers parameters by first appearance, and names lists what each number means:
  // in the first UPDATE $1 is __q1 and $2 is __p0. A repeated parameter keeps its number, so the
  // second row of the INSERT uses $1 and $3 again.
  const struct {
    QString sql, file, server, names;
    int partitions;
  } cases[] = {
      {"SELECT Name1 FROM {T00AABC} WHERE Counter = ? AND Name1 = :n",
       QString("SELECT Name1 FROM ") + part +
           R"(:__p0) AS "T00AABC" WHERE Counter = :__q1 AND Name1 = :n)",
       QString(R"(SELECT "Name1" FROM )") + part +
           R"($1) AS "T00AABC" WHERE "Counter" = $2 AND "Name1" = $3)",
       "__p0,__q1,n", 1},
      {"UPDATE {T00AABC} SET Name1 = ? WHERE Counter = ?2 OR Counter = :c",
       R"(UPDATE "_fvp_T00A" SET Name1 = :__q1 WHERE "_part" = :__p0 AND (Counter = :__q2 OR Counter = :c))",
       R"(UPDATE "_fvp_T00A" SET "Name1" = $1 WHERE "_part" = $2 AND ("Counter" = $3 OR "Counter" = $4))",
       "__q1,__p0,__q2,c", 1},
      {"DELETE FROM {t00aabc}", R"(DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0)",
       R"(DELETE FROM "_fvp_T00A" WHERE "_part" = $1)", "__p0", 1},
      {"INSERT INTO {T00AABC} (Counter, Name1) VALUES (?, ?), (?2, 'x')",
       R"(INSERT INTO "_fvp_T00A" ("_part", Counter, Name1) VALUES (:__p0, :__q1, :__q2), (:__p0, :__q2, 'x'))",
       R"(INSERT INTO "_fvp_T00A" ("_part", "Counter", "Name1") VALUES ($1, $2, $3), ($1, $3, 'x'))",
       "__p0,__q1,__q2", 1},
      {"UPDATE {T00AABC} SET Name1 = :n WHERE Counter IN (SELECT Counter FROM {T00AABC} t WHERE "
       "t.Name1 = ?)",
       QString(
           R"(UPDATE "_fvp_T00A" SET Name1 = :n WHERE "_part" = :__p0 AND Counter IN (SELECT Counter FROM )") +
           part + R"(:__p1) AS t WHERE t.Name1 = :__q1))",
       QString(
           R"(UPDATE "_fvp_T00A" SET "Name1" = $1 WHERE "_part" = $2 AND "Counter" IN (SELECT "Counter" FROM )") +
           part + R"($3) AS t WHERE t."Name1" = $4))",
       "n,__p0,__p1,__q1", 2},
      {"SELECT c.Name FROM {Client} c JOIN {T00AABC} ON T00AABC.Name1 = c.Name",
       QString(R"(SELECT c.Name FROM "Client" AS c JOIN )") + part +
           R"(:__p0) AS "T00AABC" ON T00AABC.Name1 = c.Name)",
       QString(R"(SELECT c."Name" FROM "Client" AS c JOIN )") + part +
           R"($1) AS "T00AABC" ON "T00AABC"."Name1" = c."Name")",
       "__p0", 1},
      {"SELECT '{Client}' AS \"{T00AABC}\", count(*) AS Total FROM {Client} AS Cl WHERE Cl.Id = ?",
       R"(SELECT '{Client}' AS "{T00AABC}", count(*) AS Total FROM "Client" AS Cl WHERE Cl.Id = :__q1)",
       R"(SELECT '{Client}' AS "{T00AABC}", pg_catalog.count(*) AS "Total" FROM "Client" AS "Cl" WHERE "Cl"."Id" = $1)",
       "__q1", 0},
      {"SELECT Counter FROM {T00AABC} WHERE Counter IS TRUE",
       QString("SELECT Counter FROM ") + part +
           R"(:__p0) AS "T00AABC" WHERE CASE WHEN Counter THEN 1 ELSE 0 END)",
       QString(R"(SELECT "Counter" FROM )") + part +
           R"($1) AS "T00AABC" WHERE ("Counter" <> 0) IS TRUE)",
       "__p0", 1},
      {"SELECT W FROM {Work}", R"(SELECT W FROM "mem"."Work")", R"(SELECT "W" FROM "mem"."Work")",
       "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql.toStdString());
    // The statement is resolved once and both texts are then written from the same tree, so the
    // two engines cannot differ in how they read it.
    const portable::ResolvedStatement s = portable::resolveStatement(c.sql, resolver);
    EXPECT_EQ(portable::compile(s.tree, fvdb::file::fileDialect()).text.toStdString(),
              c.file.toStdString());
    const portable::Compiled server = portable::compile(s.tree, fvdb::server::serverDialect());
    EXPECT_EQ(server.text.toStdString(), c.server.toStdString());
    EXPECT_EQ(server.names.join(u',').toStdString(), c.names.toStdString());
    // internal holds the values the engine binds itself, one for each place where a client table
    // is named. The UPDATE with a subquery names T00AABC twice and so has two, both 'ABC'.
    EXPECT_EQ(s.internal.size(), c.partitions);
    for (auto it = s.internal.cbegin(); it != s.internal.cend(); ++it)
      EXPECT_EQ(it.value().toString(), "ABC") << it.key().toStdString();
    // The two flags tell whether a statement touches memory tables, stored tables or both. No case
    // here mixes them, so exactly one is set each time.
    EXPECT_EQ(s.memory, c.sql.contains("{Work}"));
    EXPECT_EQ(s.stored, !c.sql.contains("{Work}"));
  }
}

// ---------------------------------------------------------------- values and errors

TEST(DbValues, CurrencyIsExactTenThousandths) {
  // One unit of currency is 10,000 stored units, so four decimal places are kept exactly: 1234.5
  // becomes 12,345,000.
  EXPECT_EQ(currencyToStored(1234.5), 12345000);
  EXPECT_EQ(currencyToStored(-0.01), -100);
  EXPECT_EQ(currencyToStored(0.00005), 1);  // halves away from zero
  EXPECT_EQ(currencyToStored(-0.00005), -1);
  EXPECT_EQ(currencyToStored(0.285), 2850);
  // Not a number has no integer form, so it is an error and not some arbitrary amount.
  EXPECT_THROW(currencyToStored(std::nan("")), DbError);
  EXPECT_EQ(currencyFromStored(12345000), 1234.5);
  // Ten times 0.1 is ten times 1000 and gives exactly 10,000. Added up as doubles, the ten values
  // would miss 1.0 by a small fraction.
  qint64 sum = 0;
  for (int i = 0; i < 10; ++i) sum += currencyToStored(0.1);
  EXPECT_EQ(sum, currencyToStored(1.0));
}

TEST(DbValues, DayNumbersFollowTheOriginalDateType) {
  struct Case {
    QDateTime when;
    double days;
  };
  // Before day 0 the whole part counts backwards while the fraction still runs forwards from
  // midnight: 06:00 on 29 December 1899 is day -1 and a quarter, written -1.25. A plain sum would
  // give -0.75.
  const Case cases[] = {
      {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
      {QDateTime(QDate(1899, 12, 31), QTime(18, 0)), 1.75},
      {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
      {QDateTime(QDate(2015, 12, 31), QTime(0, 0)), 42369.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(dateTimeToStored(c.when), c.days) << c.days;
    EXPECT_EQ(dateTimeFromStored(c.days), c.when) << c.days;
    // The time is cut off towards zero. For -1.25 that gives day -1, the 29th; rounding down would
    // give day -2 and the wrong date.
    EXPECT_EQ(dateFromStored(c.days), c.when.date()) << c.days;
  }
  EXPECT_EQ(dateToStored(QDate(2015, 12, 31)), 42369.0);
  // A date that is not valid has no day number. It becomes NaN because 0 is a real date, and NaN
  // converts back to an invalid date.
  EXPECT_TRUE(std::isnan(dateToStored(QDate())));
  EXPECT_FALSE(dateFromStored(std::nan("")).isValid());
  // A time that rounds up to midnight belongs to the next day.
  EXPECT_EQ(dateTimeFromStored(0.9999999999), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
}

TEST_F(DbTest, SqliteResultCodesBecomeEngineErrors) {
  struct Case {
    int rc;
    int code;
  };
  // SQLITE_BUSY_SNAPSHOT and the two constraint codes are extended codes, which carry the basic
  // code in their low byte. They must be sorted by that basic code, so that a busy file of any
  // kind counts as a locked table.
  const Case cases[] = {
      {SQLITE_BUSY, ErrorCode::TableLocked},
      {SQLITE_LOCKED, ErrorCode::TableLocked},
      {SQLITE_BUSY_SNAPSHOT, ErrorCode::TableLocked},
      {SQLITE_CONSTRAINT_UNIQUE, ErrorCode::ValueRefused},
      {SQLITE_CONSTRAINT_NOTNULL, ErrorCode::ValueRefused},
      {SQLITE_NOTADB, ErrorCode::General},
      {SQLITE_IOERR, ErrorCode::General},
  };
  for (const Case& c : cases) {
    try {
      // makeError returns the error and leaves the throwing to its caller. The empty text in the
      // middle gives no detail, and the message must still not be empty.
      throw fvdb::file::makeError(c.rc, QString(), "Post");
    } catch (const DbError& e) {
      EXPECT_EQ(e.code(), c.code) << c.rc;
      EXPECT_FALSE(e.message().isEmpty());
    }
  }
  try {
    throw fvdb::file::makeError(SQLITE_BUSY, QString(), "Post");
  } catch (const DbError& e) {
    // The last argument names the operation and ends up in parentheses behind the message. what()
    // gives the same text, for code that catches only std::exception.
    EXPECT_EQ(e.message(), "Table is locked (Post)");
    EXPECT_STREQ(e.what(), "Table is locked (Post)");
  }
}

TEST(DbTableDef, StoredFormRoundTrips) {
  TableDef d = databaseReturnsDef();
  d.index("ALEGROUP", "Id;Box1", IndexOption::Descending);
  // A field with a size and one without are added behind the others, so the stored form has to
  // keep both the order of the fields and their sizes.
  d.add("Notes", FieldType::Memo, 128).add("Pic", FieldType::Blob);
  TableDef back;
  ASSERT_TRUE(parseTableDef(serializeTableDef(d), &back));
  EXPECT_TRUE(back == d);
  // Text that is empty, is a list instead of an object, names an unknown field type or gives an
  // unknown index option is answered with false and not with an exception, so the caller has to
  // check the result.
  for (const char* bad :
       {"", "[]", "{\"f\":[[\"a\",\"NoType\",0]]}", "{\"i\":[[\"a\",\"b\",\"x\"]]}"})
    EXPECT_FALSE(parseTableDef(bad, &back)) << bad;
}

}  // namespace
