// Tests of the schema: every definition against the expected layouts, and a new database
// file that receives every table through the creating routines with its columns in order
// and its indexes.
#include <gtest/gtest.h>

#include "core/FormCatalog.h"
#include "core/schema/Schema.h"
#include "platform/db/Database.h"
#include "schema_expect.h"
#include "tests/common/TestDir.h"

namespace {

using namespace schema_expect;

// Compares two compact lists item by item, naming the first difference.
::testing::AssertionResult SameList(const QString& what, const QString& actual,
                                    const QString& expected,
                                    Qt::CaseSensitivity cs = Qt::CaseSensitive) {
  const QStringList a = actual.split(',', Qt::SkipEmptyParts);
  const QStringList e = expected.split(',', Qt::SkipEmptyParts);
  for (int i = 0; i < std::min(a.size(), e.size()); ++i)
    if (a[i].compare(e[i], cs) != 0)
      return ::testing::AssertionFailure()
             << what.toStdString() << " item " << i << ": got " << a[i].toStdString()
             << ", expected " << e[i].toStdString();
  if (a.size() != e.size())
    return ::testing::AssertionFailure()
           << what.toStdString() << ": " << a.size() << " items, expected " << e.size();
  return ::testing::AssertionSuccess();
}

// The engine matches index columns without regard to case and may respell them as the
// columns are spelled ("ID" of IX_ID is the column Id), so stored indexes compare that way.
enum class Source { Definition, Engine };

::testing::AssertionResult SameLayout(const QString& name, const fvdb::TableDef& def,
                                      const QString& columns, const QString& indexes,
                                      Source source = Source::Definition) {
  auto c = SameList(name + " columns", Columns(def), columns);
  if (!c) return c;
  return SameList(name + " indexes", Indexes(def), indexes,
                  source == Source::Engine ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

const Return* FindReturn(const QString& prefix) {
  for (const Return& r : kReturns)
    if (prefix == r.prefix) return &r;
  return nullptr;
}

const Table* FindOther(const QString& prefix) {
  for (const Table& t : kOtherClientTables)
    if (prefix == t.name) return &t;
  return nullptr;
}

// The expected layout of any per-client prefix.
::testing::AssertionResult MatchesPrefix(const QString& prefix, const QString& tableName,
                                         const fvdb::TableDef& def,
                                         Source source = Source::Definition) {
  if (const Return* r = FindReturn(prefix)) {
    if (def.fields.size() != r->count)
      return ::testing::AssertionFailure()
             << tableName.toStdString() << " has " << def.fields.size() << " columns, expected "
             << r->count;
    return SameLayout(tableName, def, ReturnColumns(*r), ReturnIndexes(*r), source);
  }
  if (const Table* t = FindOther(prefix)) return SameLayout(tableName, def, t->columns, t->indexes);
  return ::testing::AssertionFailure() << "no expected layout for " << prefix.toStdString();
}

TEST(SchemaDefinitions, SharedTablesInOpeningOrder) {
  QStringList names, expected;
  for (const SharedTableEntry& e : SharedTables()) names << e.name;
  for (const Table& t : kShared) expected << t.name;
  EXPECT_EQ(names, expected);
  names.clear();
  for (const SharedTableEntry& e : FormSharedTables()) names << e.name;
  EXPECT_EQ(names, QStringList({"TW3C", "T94C"}));
}

TEST(SchemaDefinitions, SharedTables) {
  for (const Table& t : kShared) {
    const SharedTableEntry* e = FindSharedTable(t.name);
    ASSERT_NE(e, nullptr) << t.name;
    EXPECT_TRUE(SameLayout(t.name, e->def(), t.columns, t.indexes));
  }
  for (const Table& t : kFormShared) {
    const SharedTableEntry* e = FindSharedTable(t.name);
    ASSERT_NE(e, nullptr) << t.name;
    EXPECT_TRUE(SameLayout(t.name, e->def(), t.columns, t.indexes));
  }
  EXPECT_EQ(FindSharedTable("client"), FindSharedTable("Client"));
  EXPECT_EQ(FindSharedTable("T00A"), nullptr);
}

TEST(SchemaDefinitions, FormTablesFollowTheCatalog) {
  QStringList prefixes, expected;
  for (const FormTableEntry& e : FormTables()) prefixes << e.prefix;
  for (int i = 0; i < FormCatalogRows; ++i)
    if (!FormCatalogText(i, fcPrefix).isEmpty()) expected << FormCatalogText(i, fcPrefix);
  expected << "T5BD"
           << "T5CD";
  EXPECT_EQ(prefixes, expected);
  EXPECT_EQ(prefixes.size(), 32);
  EXPECT_EQ(FindFormTable("t00a"), FindFormTable("T00A"));
  EXPECT_EQ(FindFormTable("TW3C"), nullptr);  // a shared table, not a per-client one
  EXPECT_EQ(FindFormTable(""), nullptr);
}

TEST(SchemaDefinitions, EveryFormTable) {
  for (const FormTableEntry& e : FormTables())
    EXPECT_TRUE(MatchesPrefix(e.prefix, e.prefix, e.def()));
}

TEST(SchemaDefinitions, MemoSizes) {
  EXPECT_EQ(TransmitterTableDef().fields.last().size, 240);
  EXPECT_EQ(ClientTableDef().fields.last().size, 128);
  EXPECT_EQ(T00ATableDef().fields.last().size, 128);
}

TEST(SchemaDefinitions, PrimaryIndexes) {
  // Every table has exactly one primary index except Transmitter, ACATransmitter and the
  // detail tables T5BD and T5CD, which have none.
  auto primaries = [](const fvdb::TableDef& d) {
    int n = 0;
    for (const fvdb::IndexDef& ix : d.indexes) n += ix.option == fvdb::IndexOption::Primary;
    return n;
  };
  for (const auto* list : {&SharedTables(), &FormSharedTables()})
    for (const SharedTableEntry& e : *list) {
      const bool none = QString(e.name) == "Transmitter" || QString(e.name) == "ACATransmitter";
      EXPECT_EQ(primaries(e.def()), none ? 0 : 1) << e.name;
    }
  for (const FormTableEntry& e : FormTables()) {
    const bool none = QString(e.prefix) == "T5BD" || QString(e.prefix) == "T5CD";
    EXPECT_EQ(primaries(e.def()), none ? 0 : 1) << e.prefix;
  }
}

class SchemaDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    db.setFileName(dir.file("FV2015.ABS"));
    db.connect(true);
  }
  fvtest::TestDir dir;
  fvdb::Database db;
};

TEST_F(SchemaDatabase, NewDatabaseReceivesEverySharedTable) {
  for (const SharedTableEntry& e : SharedTables()) e.create(db);
  QStringList expected;
  for (const Table& t : kShared) expected << t.name;
  QStringList names = db.tableNames();
  std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  EXPECT_EQ(names, expected);
  for (const Table& t : kShared) {
    ASSERT_TRUE(db.tableExists(t.name)) << t.name;
    EXPECT_TRUE(SameLayout(t.name, db.tableDef(t.name), t.columns, t.indexes, Source::Engine));
  }
}

TEST_F(SchemaDatabase, FormSharedTables) {
  CreateTW3CTable(db);
  CreateT94CTable(db);
  for (const Table& t : kFormShared)
    EXPECT_TRUE(SameLayout(t.name, db.tableDef(t.name), t.columns, t.indexes, Source::Engine));
}

TEST_F(SchemaDatabase, EveryFormTableForAClientAndTheBarePrefix) {
  for (const FormTableEntry& e : FormTables()) {
    for (const QString& id : {QString("C1"), QString()}) {
      const QString name = QString(e.prefix) + id;
      ASSERT_TRUE(CreateFormTable(db, e.prefix, id)) << name.toStdString();
      ASSERT_TRUE(db.tableExists(name)) << name.toStdString();
      EXPECT_TRUE(MatchesPrefix(e.prefix, name, db.tableDef(name), Source::Engine));
    }
  }
  EXPECT_EQ(db.tableNames().size(), 64);
}

TEST_F(SchemaDatabase, UnknownPrefixCreatesNothing) {
  EXPECT_FALSE(CreateFormTable(db, "T00Y", "C1"));
  EXPECT_FALSE(CreateFormTable(db, "", "C1"));
  EXPECT_FALSE(CreateFormTable(db, "TW3C", ""));
  EXPECT_TRUE(db.tableNames().isEmpty());
}

TEST_F(SchemaDatabase, ShortClientIdsGiveTablesOfTheirOwn) {
  CreateT00ATable(db, "A");
  CreateT00ATable(db, "AB");
  EXPECT_TRUE(db.tableExists("T00AA"));
  EXPECT_TRUE(db.tableExists("T00AAB"));
  EXPECT_FALSE(db.tableExists("T00A"));
  EXPECT_EQ(db.tableNames().size(), 2);
}

}  // namespace
