// Tests of the engine's inserts in bulk: the AutoInc numbers a transaction hands out are counted
// in memory after the first and written back at its commit, so that what a commit, a rollback,
// a second session and a table dropped and made again inside the transaction see is what it
// was when every number was written at once; and a table whose inserts are placed as written
// leaves the new row current with the values a fresh read gives, ready to be edited.
#define SQLITE_HAS_CODEC 1
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "tests/common/TestDir.h"

using namespace fvdb;

namespace {

TableDef BulkReturnsDef() {
  TableDef d;
  d.add("Counter", FieldType::AutoInc)
      .add("Id", FieldType::String, 8)
      .add("Name1", FieldType::String, 40)
      .add("Void", FieldType::Boolean)
      .add("Box1", FieldType::Currency)
      .add("B1Date", FieldType::Date)
      .index("IX_DEFAULT", "Counter", IndexOption::Primary)
      .index("IX_NAME1", "Name1;Counter", IndexOption::CaseInsensitive);
  return d;
}

class DbBulkInsertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("FV2015.db");
    for (Database* d : {&db, &other}) {
      d->setFileName(path);
      d->setPassword("AB1234AB1234");
      d->setBusyTimeout(200);
    }
    db.connect();
    db.createClientTable("T00A", "ABC", BulkReturnsDef());
    db.createClientTable("T00A", "XYZ", BulkReturnsDef());
    other.connect();
  }
  fvtest::TestDir dir;
  QString path;
  Database db, other;
};

TEST_F(DbBulkInsertTest, NumbersOfATransactionFollowOnAfterCommitAndGoBackWithARollback) {
  struct Case {
    const char* what;
    bool commit;
    qint64 nextAfter;  // the number the other session gets next
  };
  const Case cases[] = {{"committed", true, 5}, {"rolled back", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.dropTable("T00AABC");
    db.createClientTable("T00A", "ABC", BulkReturnsDef());
    db.startTransaction();
    for (qint64 n = 1; n <= 4; ++n) EXPECT_EQ(db.nextAutoInc("T00AABC"), n);
    EXPECT_EQ(db.nextAutoInc("T00AXYZ"), 1);  // each table counts on its own
    if (c.commit)
      db.commit();
    else
      db.rollback();
    // A second session reads the catalogue the commit left.
    EXPECT_EQ(other.nextAutoInc("T00AABC"), c.nextAfter);
    EXPECT_EQ(db.nextAutoInc("T00AABC"), c.nextAfter + 1);
    db.dropTable("T00AXYZ");
    db.createClientTable("T00A", "XYZ", BulkReturnsDef());
  }
}

TEST_F(DbBulkInsertTest, ATableDroppedAndMadeAgainInsideTheTransactionCountsFromOne) {
  db.startTransaction();
  EXPECT_EQ(db.nextAutoInc("T00AABC"), 1);
  EXPECT_EQ(db.nextAutoInc("T00AABC"), 2);
  db.dropTable("T00AABC");
  db.createClientTable("T00A", "ABC", BulkReturnsDef());
  EXPECT_EQ(db.nextAutoInc("T00AABC"), 1);
  db.commit();
  EXPECT_EQ(db.nextAutoInc("T00AABC"), 2);
}

TEST_F(DbBulkInsertTest, AnInsertPlacedAsWrittenIsCurrentAndCanBeEditedAtOnce) {
  Table t(db);
  t.setTableName("T00AABC");
  t.open();
  db.startTransaction();
  t.setInsertsPlacedAsWritten(true);
  for (int i = 0; i < 3; ++i) {
    t.append();
    t.fieldByName("Id").setAsString("ABC");
    t.fieldByName("Name1").setAsString(QString("Payee %1").arg(i));
    t.fieldByName("Void").setAsBoolean(i == 1);
    t.fieldByName("Box1").setAsCurrency(*Currency::parse("12.34"));
    t.fieldByName("B1Date").setAsDate(QDate(2015, 12, 31));
    t.post();
    EXPECT_EQ(t.fieldByName("Counter").asInteger(), i + 1);
    EXPECT_EQ(t.fieldByName("Name1").asString(), QString("Payee %1").arg(i));
  }
  // The last row, as placed, is what the file holds: an edit takes it without a complaint that
  // another user changed it.
  t.edit();
  t.fieldByName("Name1").setAsString("Changed");
  t.post();
  t.setInsertsPlacedAsWritten(false);
  db.commit();
  t.first();
  QStringList names;
  for (; !t.eof(); t.next())
    names << t.fieldByName("Name1").asString() + "/" +
                 QString::number(t.fieldByName("Counter").asInteger()) + "/" +
                 (t.fieldByName("Void").asBoolean() ? "void" : "-") + "/" +
                 t.fieldByName("Box1").asCurrency().toFixed(2) + "/" +
                 t.fieldByName("B1Date").asDate().toString("yyyyMMdd");
  EXPECT_EQ(names, QStringList({"Payee 0/1/-/12.34/20151231", "Payee 1/2/void/12.34/20151231",
                                "Changed/3/-/12.34/20151231"}));
}

}  // namespace
