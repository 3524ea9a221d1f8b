// Tests of the pieces that keep a large import linear and small: the text file read in blocks
// and cut at every line end (also one that falls across two blocks), and the identity batch of
// an import, which must draw exactly the Bulk TIN ids the ordinary search draws: never one a
// return of the same table holds (also one posted during the batch), and not refusing an id
// another client's table holds.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include "taxchild/FormImports.h"
#include "taxchild/FormWindow.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/ReturnIdentity.h"
#include "tests/taxchild/misc_fixture.h"

namespace import_speed_paths_test {
namespace {

using fvtest::MiscFixture;

// The block the reader reads at a time.
constexpr int kBlock = 1 << 16;

TEST(ReadTextLines, CutsAtEveryLineEndAlsoAcrossBlocks) {
  const QByteArray x(kBlock - 1, 'x');  // a line that ends at the last byte of the first block
  struct Case {
    const char* what;
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"every kind of line end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"blank lines kept, the last line end makes no line", "a\n\nb\n", {"a", "", "b"}},
      {"empty file", "", {}},
      {"only a line end", "\r\n", {""}},
      {"CR last", "a\r", {"a"}},
      {"Windows-1252", "\x80 caf\xe9", {QString::fromUtf8("€ café")}},
      {"CR LF across two blocks", x + "\r\nb", {QString(x), "b"}},
      {"CR alone at the end of a block", x + "\rb", {QString(x), "b"}},
      {"CR at the end of a block, then a blank line", x + "\r\r\nb", {QString(x), "", "b"}},
      {"LF at the end of a block", x + "\nb\r\n", {QString(x), "b"}},
      {"a line longer than a block",
       QByteArray(3 * kBlock, 'y') + "\r\nz",
       {QString(3 * kBlock, 'y'), "z"}},
  };
  fvtest::TestDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.file("lines.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    EXPECT_EQ(fvfiles::ReadTextLines(path), c.lines);
  }
  EXPECT_THROW(fvfiles::ReadTextLines(dir.file("missing.txt")), EBadImportFile);
}

// The first draws of the Bulk TIN random source after it is seeded with `seed`.
QVector<int> Draws(quint32 seed, int count) {
  QRandomGenerator g(seed);
  QVector<int> out;
  for (int i = 0; i < count; ++i) out << int(g.bounded(9999999)) + 1;
  return out;
}

TEST_F(MiscFixture, AnImportsIdentitiesAreDrawnAsTheOrdinarySearchDrawsThem) {
  constexpr quint32 kSeed = 2015;
  const QVector<int> draw = Draws(kSeed, 3);
  fvdb::Table& abc = table("ABC");
  fvdb::Table& xyz = table("XYZ");
  // The first draw is held in ABC's table; the second only in XYZ's (no matter to ABC).
  addReturn(abc, "ABC", {{"TIN", "111111111"}, {"BulkTinId", draw[0]}});
  addReturn(xyz, "XYZ", {{"TIN", "222222222"}, {"BulkTinId", draw[1]}});
  for (const bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "in a batch" : "alone");
    std::unique_ptr<fvform::TReturnIdentityBatch> batch;
    if (batched) {
      batch = std::make_unique<fvform::TReturnIdentityBatch>(abc);
      EXPECT_TRUE(batch->active());
    }
    fvform::BulkTinRandom().seed(kSeed);
    abc.append();
    abc.fieldByName("Id").setAsString("ABC");
    EXPECT_EQ(fvform::AssignNewReturnIdentity(abc).size(), 32);
    EXPECT_EQ(abc.fieldByName("BulkTinId").asInteger(), draw[1]);
    abc.post();
    // The return just posted holds the second draw now: the next new one gets the third.
    fvform::BulkTinRandom().seed(kSeed);
    abc.append();
    abc.fieldByName("Id").setAsString("ABC");
    fvform::AssignNewReturnIdentity(abc);
    EXPECT_EQ(abc.fieldByName("BulkTinId").asInteger(), draw[2]);
    abc.cancel();
    // Back to one return holding the first draw for the next round.
    ASSERT_TRUE(abc.locate("BulkTinId", {draw[1]}));
    abc.deleteRecord();
  }
}

TEST_F(MiscFixture, ABatchOverATableWithoutTheBulkTinIndexRemembersTheIdsTaken) {
  // The W-2 table has a BulkTinId column but no index on it: the batch reads the ids once and
  // draws exactly as the search of a cursor would.
  ASSERT_TRUE(CreateFormTable(db, "T0W2", "ABC"));
  fvdb::Table w2(db);
  w2.setTableName("T0W2ABC");
  w2.open();
  const QVector<int> draw = Draws(7, 3);
  w2.append();
  w2.fieldByName("Id").setAsString("ABC");
  w2.fieldByName("BulkTinId").setAsInteger(draw[0]);
  w2.post();
  for (const bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "in a batch" : "alone");
    std::unique_ptr<fvform::TReturnIdentityBatch> batch;
    if (batched) {
      batch = std::make_unique<fvform::TReturnIdentityBatch>(w2);
      EXPECT_TRUE(batch->active());
    }
    fvform::BulkTinRandom().seed(7);
    w2.append();
    w2.fieldByName("Id").setAsString("ABC");
    fvform::AssignNewReturnIdentity(w2);
    EXPECT_EQ(w2.fieldByName("BulkTinId").asInteger(), draw[1]);
    w2.post();
    // The return just posted holds the second draw: the next new one gets the third.
    fvform::BulkTinRandom().seed(7);
    w2.append();
    w2.fieldByName("Id").setAsString("ABC");
    fvform::AssignNewReturnIdentity(w2);
    EXPECT_EQ(w2.fieldByName("BulkTinId").asInteger(), draw[2]);
    w2.cancel();
    ASSERT_TRUE(w2.locate("BulkTinId", {draw[1]}));
    w2.deleteRecord();
  }
  w2.close();
}

}  // namespace
}  // namespace import_speed_paths_test
