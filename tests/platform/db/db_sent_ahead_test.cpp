// Tests of the rows a run sends ahead (inserts placed as written inside the caller's
// transaction), on both engines: on the server they go out without waiting for the answers,
// on the file they are written at once, and the caller sees the same either way: every row
// stored with its own id and number, the run's own reads seeing its earlier rows, and a refused
// row reported (at its post on the file, later on the server, naming the row) with nothing of
// the run kept. Also: a statement kept across the server dropping every prepared statement
// runs again.
#include <gtest/gtest.h>

#include <QSet>

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "tests/platform/db/db_engines.h"

using namespace fvdb;

namespace {

TableDef RunReturnsDef() {
  TableDef d;
  d.add("Counter", FieldType::AutoInc)
      .add("Id", FieldType::String, 8)
      .add("Name1", FieldType::String, 40)
      .add("Box1", FieldType::Currency)
      .index("IX_DEFAULT", "Counter", IndexOption::Primary)
      .index("IX_NAME1", "Name1;Counter", IndexOption::CaseInsensitive);
  return d;
}

class DbSentAheadTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.prepare());
    for (Database* d : {&db, &other}) {
      target.setUp(*d);
      d->setBusyTimeout(200);
    }
    db.connect();
    db.createClientTable("T00A", "ABC", RunReturnsDef());
    other.connect();
    t.setTableName("T00AABC");
    t.open();
  }
  void post(const QString& name, qint64 counter = 0) {
    t.append();
    if (counter) t.fieldByName("Counter").setAsInteger(counter);
    t.fieldByName("Id").setAsString("ABC");
    t.fieldByName("Name1").setAsString(name);
    t.fieldByName("Box1").setAsCurrency(*Currency::parse("1.25"));
    t.post();
  }
  qint64 storedRows(Database& d) {
    Statement s = d.prepare("SELECT COUNT(*) FROM {T00AABC}");
    return s.step() ? s.value(0).toLongLong() : -1;
  }
  dbengines::EngineTarget target{GetParam()};
  Database db, other;
  Table t{db};
};
FV_BOTH_ENGINES(DbSentAheadTest);

TEST_P(DbSentAheadTest, ARunsRowsAreNumberedInTurnSeenByItsOwnReadsAndKeptAtCommit) {
  // More rows than one batch of answers and than the largest block of numbers.
  const int n = 1234;
  db.startTransaction();
  t.setInsertsPlacedAsWritten(true);
  QSet<qint64> counters;
  for (int i = 1; i <= n; ++i) {
    post(QStringLiteral("Payee %1").arg(i));
    counters.insert(t.fieldByName("Counter").asInteger());
    if (i == 700) {
      // A read of the run's own, halfway: the rows posted so far are there.
      EXPECT_EQ(storedRows(db), 700);
      // and nobody else's until the commit, without waiting for the writer (on the server)
      if (target.server()) {
        EXPECT_EQ(storedRows(other), 0);
      }
    }
  }
  // The last row as placed is the stored one: an edit of it is taken at once.
  t.edit();
  t.fieldByName("Name1").setAsString("Changed");
  t.post();
  t.setInsertsPlacedAsWritten(false);
  db.commit();
  EXPECT_EQ(counters.size(), n);
  EXPECT_EQ(*std::min_element(counters.begin(), counters.end()), 1);
  EXPECT_EQ(*std::max_element(counters.begin(), counters.end()), n);  // one session: no gaps
  EXPECT_EQ(storedRows(other), n);
  {
    Statement last = other.prepare("SELECT Name1, Counter FROM {T00AABC} ORDER BY Counter DESC");
    ASSERT_TRUE(last.step());
    EXPECT_EQ(last.value(0).toString(), "Changed");
    EXPECT_EQ(last.value(1).toLongLong(), n);
  }
  // A row entered after the run gets a number after the run's.
  post("After");
  EXPECT_GT(t.fieldByName("Counter").asInteger(), n);
}

TEST_P(DbSentAheadTest, ARefusedRowIsReportedWithItsNumberAndTheRunKeepsNothing) {
  // A row of the run repeats the first row's number: the primary index refuses it. The file
  // says so at its post; the server later, naming the row by its number in the run: at a later
  // post once its batch's answers are read, else at the first call that waits for them (the
  // end of the run or the commit).
  struct Case {
    const char* what;
    int rows;
    int refused;
    bool commitAtOnce;
  };
  const Case cases[] = {{"the run waits for its answers", 5, 3, false},
                        {"the run commits", 5, 3, true},
                        {"batches later", 1200, 600, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.startTransaction();
    t.setInsertsPlacedAsWritten(true);
    int reportedAt = 0;
    qint64 refusedRow = 0;
    int code = 0;
    qint64 first = 0;
    try {
      for (int i = 1; i <= c.rows; ++i) {
        reportedAt = i;
        post(QStringLiteral("Payee %1").arg(i), i == c.refused ? first : 0);
        if (i == 1) first = t.fieldByName("Counter").asInteger();
      }
      reportedAt = 0;
      if (c.commitAtOnce)
        db.commit();
      else
        db.waitForSentAhead();
      ADD_FAILURE() << "the duplicate number was not refused";
    } catch (const DbError& e) {
      code = e.code();
      refusedRow = e.sentAheadRow();
    }
    if (t.state() != DatasetState::Browse) t.cancel();
    t.setInsertsPlacedAsWritten(false);
    db.rollback();
    EXPECT_EQ(code, ErrorCode::ValueRefused);
    if (target.server()) {
      EXPECT_TRUE(reportedAt == 0 || reportedAt > c.refused) << reportedAt;
      EXPECT_EQ(refusedRow, c.refused);
    } else {
      EXPECT_EQ(reportedAt, c.refused);
      EXPECT_EQ(refusedRow, -1);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(storedRows(other), 0);
    EXPECT_EQ(storedRows(db), 0);
    t.refresh();
  }
  // The connection is whole again: a row of its own is stored.
  post("Alone");
  EXPECT_EQ(storedRows(other), 1);
}

TEST_P(DbSentAheadTest, AStatementKeptWhileEveryPreparedOneIsDroppedRunsAgain) {
  // The server keeps a few thousand prepared statements a connection, then drops them all; a
  // statement made before must prepare itself again, not use what was dropped.
  Statement kept = db.prepare("SELECT COUNT(*) FROM {T00AABC} WHERE Name1 = :n", {{"n", "x"}});
  ASSERT_TRUE(kept.step());
  EXPECT_EQ(kept.value(0).toLongLong(), 0);
  for (int i = 0; i < 4100; ++i) {
    Statement s = db.prepare(QStringLiteral("SELECT %1").arg(i));
    ASSERT_TRUE(s.step());
  }
  post("x");
  kept.rebind({{"n", "x"}});
  ASSERT_TRUE(kept.step());
  EXPECT_EQ(kept.value(0).toLongLong(), 1);
  EXPECT_EQ(kept.columnName(0).isEmpty(), false);
}

}  // namespace
