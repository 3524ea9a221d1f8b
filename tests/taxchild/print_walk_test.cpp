// The print walk every print path uses: it visits the returns neither printed nor void, asks
// the cancel request before every return, and lets waiting events run on the first return
// and then only a few times a second, whatever the number of returns.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "taxchild/FormPrintRun.h"
#include "tests/common/TestDir.h"

namespace print_walk_test {

class PrintWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.setFileName(dir.file("walk.db"));
    db.setPassword("walk test key");
    db.connect(true);
    fvdb::TableDef d;
    d.add("Counter", fvdb::FieldType::AutoInc, 0);
    d.add("Printed", fvdb::FieldType::Boolean, 0);
    d.add("Void", fvdb::FieldType::Boolean, 0);
    d.index("IX_DEFAULT", "Counter", fvdb::IndexOption::Primary);
    db.createTable("Walk", d);
    table = std::make_unique<fvdb::Table>(db);
    table->setTableName("Walk");
    table->open();
  }
  void Add(int n, bool printed = false, bool isVoid = false) {
    for (int i = 0; i < n; ++i) {
      table->append();
      table->fieldByName("Printed").setAsBoolean(printed);
      table->fieldByName("Void").setAsBoolean(isVoid);
      table->post();
    }
  }

  fvtest::TestDir dir;
  fvdb::Database db;
  std::unique_ptr<fvdb::Table> table;
};

TEST_F(PrintWalkTest, EventsRunOnTheFirstReturnThenAFewTimesASecond) {
  Add(2);
  Add(1, true);
  Add(1, false, true);
  Add(400);
  // A zero-interval timer fires once each time events are processed.
  int ticks = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  int visited = 0, asked = 0, ticksAtFirst = -1;
  QElapsedTimer clock;
  clock.start();
  const bool stopped = fvform::ForEachPrintableReturn(
      *table, 0, [&] { return ++asked < 0; },
      [&](qint64) {
        if (visited++ == 0) ticksAtFirst = ticks;
      });
  const qint64 ms = clock.elapsed();
  EXPECT_FALSE(stopped);
  EXPECT_EQ(visited, 402) << "neither printed nor void";
  EXPECT_EQ(asked, 404) << "the cancel request is asked before every return";
  EXPECT_GE(ticksAtFirst, 1) << "events ran before the first return";
  EXPECT_LE(ticks, ms / fvform::kPrintEventIntervalMs + 2) << "not once for every return";
}

TEST_F(PrintWalkTest, ACancelClickedWhileTheFirstReturnPrintsStopsTheWalk) {
  Add(50);
  bool cancel = false;
  QTimer::singleShot(0, [&] { cancel = true; });
  int visited = 0;
  const bool stopped = fvform::ForEachPrintableReturn(
      *table, 0, [&] { return cancel; }, [&](qint64) { ++visited; });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(visited, 0) << "the click was seen before the first return";
}

}  // namespace print_walk_test
