// Tests of the table cursor: keyset walks against ORDER BY, index switches, key searches,
// bookmarks, RecNo and RecordCount under a filter, several cursors on one table, the
// query plans of the statements it runs, master-detail, calculated and lookup fields.
#include <QRandomGenerator>
#include <iterator>

#include "tests/platform/db/db_dataset_test_support.h"

using namespace dstest;

namespace {

class TableTest : public ClientReturnsTest {
 protected:
  // Rows with ties, case variants, empty text and NULLs in the index columns.
  void addMixedRows(int n) {
    QRandomGenerator rng(42);
    QVector<Ret> rows;
    for (int i = 0; i < n; ++i) rows << mixedRow(rng, false);
    addReturns(*t, rows);
    // Another client's rows never show.
    Table x(db);
    x.setTableName(QStringLiteral("T00AXYZ"));
    x.open();
    addReturns(x, {{QStringLiteral("smith"), {}, false, {}, {}}}, QStringLiteral("XYZ"));
  }

  QStringList ordered(const QString& orderBy, const QString& where = QString()) {
    QStringList out;
    const QString text = QStringLiteral("SELECT Counter FROM {T00AABC} ") +
                         (where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where) +
                         QStringLiteral(" ORDER BY ") + orderBy;
    for (const Row& r : db.select(text)) out << r[0].toString();
    return out;
  }

  static QStringList reversed(QStringList l) {
    std::reverse(l.begin(), l.end());
    return l;
  }
};

TEST_P(TableTest, KeysetWalkForwardAndBackEqualsOrderBy) {
  addMixedRows(2500);
  struct Case {
    const char* index;
    const char* orderBy;
  };
  const Case cases[] = {
      {"", "Counter"},
      {"IX_NAME1", "Name1 COLLATE NOCASE, Counter, _rid"},
      {"IX_NB", "Name1 COLLATE NOCASE, Box1, _rid"},
      {"IX_DESC", "Name1 COLLATE NOCASE DESC, Box1 DESC, _rid DESC"},
      {"IX_TIN", "TIN COLLATE NOCASE, _rid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    t->setIndexName(QString::fromLatin1(c.index));
    const QStringList expected = ordered(QString::fromLatin1(c.orderBy));
    ASSERT_EQ(expected.size(), 2500);
    EXPECT_EQ(walk(*t, QStringLiteral("Counter")), expected);
    EXPECT_EQ(walk(*t, QStringLiteral("Counter"), true), reversed(expected));
    // MoveBy in both directions, and RecNo along the way.
    t->first();
    EXPECT_EQ(t->moveBy(1234), 1234);
    EXPECT_EQ(t->recNo(), 1235);
    EXPECT_EQ(t->fieldByName("Counter").asString(), expected[1234]);
    EXPECT_EQ(t->moveBy(-20), -20);
    EXPECT_EQ(t->fieldByName("Counter").asString(), expected[1214]);
    EXPECT_EQ(t->recNo(), 1215);
    t->last();
    EXPECT_EQ(t->recNo(), 2500);
    EXPECT_EQ(t->moveBy(-2600), -2499);
    EXPECT_TRUE(t->bof());
    t->setRecNo(777);
    EXPECT_EQ(t->fieldByName("Counter").asString(), expected[776]);
    t->next();
    EXPECT_EQ(t->recNo(), 778);
  }
}

TEST_P(TableTest, BofEofAndEmptyTable) {
  EXPECT_TRUE(t->isEmpty());
  EXPECT_TRUE(t->bof());
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(t->recNo(), 0);
  EXPECT_EQ(t->recordCount(), 0);
  t->next();
  EXPECT_TRUE(t->eof());
  addReturns(*t,
             {{QStringLiteral("a"), {}, false, {}, {}}, {QStringLiteral("b"), {}, false, {}, {}}});
  t->first();
  EXPECT_TRUE(t->bof());
  EXPECT_FALSE(t->eof());
  t->next();
  EXPECT_FALSE(t->bof());
  EXPECT_FALSE(t->eof());
  t->next();
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("b"));  // stays on the last row
  t->prior();
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("a"));
  t->prior();
  EXPECT_TRUE(t->bof());
}

// The file engine only: the statements it runs and their plans.
class TableFileTest : public TableTest {};

TEST_P(TableFileTest, FetchStatementsUseTheIndexNeverSortNeverOffset) {
  addMixedRows(300);
  StatementLog log(db);
  for (const char* ix : {"IX_NAME1", "IX_NB", "IX_DESC", ""}) {
    t->setIndexName(QString::fromLatin1(ix));
    walk(*t, QStringLiteral("Counter"));
    walk(*t, QStringLiteral("Counter"), true);
    t->first();
    t->moveBy(150);
    t->recNo();
    t->findNearest({*ix ? QVariant(QStringLiteral("m")) : QVariant(150)});
    t->recNo();
  }
  t->setIndexName(QStringLiteral("IX_NB"));
  t->findKey({QStringLiteral("smith"), 20});
  t->refresh();
  QSet<QString> seen;
  for (const QString& text : log.texts) {
    if (!text.startsWith(QLatin1String("SELECT")) || seen.contains(text)) continue;
    seen.insert(text);
    EXPECT_FALSE(text.contains(QLatin1String("OFFSET"))) << text.toStdString();
    for (const QString& step : queryPlan(db, text)) {
      EXPECT_FALSE(step.contains(QLatin1String("TEMP B-TREE")))
          << text.toStdString() << "\n  " << step.toStdString();
      EXPECT_FALSE(step.startsWith(QLatin1String("SCAN")))
          << text.toStdString() << "\n  " << step.toStdString();
    }
  }
  EXPECT_GT(seen.size(), 10);
}

TEST_P(TableFileTest, RecordCountIsCachedUntilDataChanges) {
  addMixedRows(50);
  const int before = t->recordCount();
  EXPECT_EQ(before, 50);
  StatementLog log(db);
  t->recordCount();
  t->recordCount();
  EXPECT_FALSE(log.texts.join(u'\n').contains(QLatin1String("COUNT(*)")));
  // Another session's commit is seen.
  other().execSql(QStringLiteral("DELETE FROM {T00AABC} WHERE Counter = 1"));
  EXPECT_EQ(t->recordCount(), 49);
  // So is a row posted through another cursor of this session.
  Table t2(db);
  t2.setTableName(QStringLiteral("T00AABC"));
  t2.open();
  addReturns(t2, {{QStringLiteral("new"), {}, false, {}, {}}});
  EXPECT_EQ(t->recordCount(), 50);
}

TEST_P(TableTest, RecNoAndRecordCountUnderAFilter) {
  addMixedRows(400);
  t->setIndexName(QStringLiteral("IX_NAME1"));
  t->setFilter(QStringLiteral("Void = False"));
  t->setFiltered(true);
  const QStringList expected =
      ordered(QStringLiteral("Name1 COLLATE NOCASE, Counter"), QStringLiteral("Void = 0"));
  EXPECT_EQ(t->recordCount(), expected.size());
  EXPECT_EQ(walk(*t, QStringLiteral("Counter")), expected);
  t->first();
  for (int i = 1; i <= expected.size(); i += 37) {
    t->setRecNo(i);
    EXPECT_EQ(t->fieldByName("Counter").asString(), expected[i - 1]);
  }
  // RecNo of a row reached by key is its place in the filtered order.
  t->setIndexName(QString());
  ASSERT_TRUE(t->locate(QStringLiteral("Counter"), {expected[100]}));
  t->setIndexName(QStringLiteral("IX_NAME1"));
  EXPECT_EQ(t->recNo(), 101);
  // Voiding a row takes it out of the count.
  t->edit();
  t->fieldByName("Void").setAsBoolean(true);
  t->post();
  EXPECT_EQ(t->recordCount(), expected.size() - 1);
  // Unfiltered counts all again; the filter options compare without case.
  t->setFiltered(false);
  EXPECT_EQ(t->recordCount(), 400);
  t->setFilterOptions(Table::FilterCaseInsensitive);
  t->setFilter(QStringLiteral("Name1 = 'SMITH'"));
  t->setFiltered(true);
  EXPECT_EQ(
      t->recordCount(),
      ordered(QStringLiteral("Counter"), QStringLiteral("Name1 = 'smith' COLLATE NOCASE")).size());
  t->setFilterOptions(0);
  EXPECT_EQ(t->recordCount(),
            ordered(QStringLiteral("Counter"), QStringLiteral("Name1 = 'SMITH'")).size());
}

// The filtered count is right whatever way the client's rows lie among the other clients' rows
// of the same stored table: together, split by a block of another client's rows, or taking
// turns with another client row by row; with and without another client's rows inside the span
// matching the filter.
TEST_P(TableTest, FilteredCountWhereverTheClientsRowsLie) {
  struct Case {
    const char* name;
    QVector<int> runs;  // alternate runs of rows: ABC, XYZ, ABC, ...
  };
  for (const Case& c : {Case{"together", {60}}, Case{"one block between", {30, 10, 30}},
                        Case{"a large block between", {20, 200, 20}},
                        Case{"taking turns", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}}) {
    SCOPED_TRACE(c.name);
    db.execSql(QStringLiteral("DELETE FROM {T00AABC}"));
    db.execSql(QStringLiteral("DELETE FROM {T00AXYZ}"));
    Table x(db);
    x.setTableName(QStringLiteral("T00AXYZ"));
    x.open();
    t->refresh();
    int row = 0;
    for (int r = 0; r < c.runs.size(); ++r) {
      QVector<Ret> rows;
      for (int i = 0; i < c.runs[r]; ++i, ++row)
        rows << Ret{
            QStringLiteral("N%1").arg(row), QString::number(100000000 + row), row % 3 == 0, {}, {}};
      if (r % 2 == 0)
        addReturns(*t, rows);
      else
        addReturns(x, rows, QStringLiteral("XYZ"));
    }
    for (const char* filter :
         {"Void = False", "Void = True", "TIN = '100000004'", "Name1 = 'none'"}) {
      SCOPED_TRACE(filter);
      t->setFiltered(false);
      t->setFilter(QString::fromLatin1(filter));
      t->setFiltered(true);
      const QString sqlFilter = QString::fromLatin1(filter)
                                    .replace(QLatin1String("False"), QLatin1String("0"))
                                    .replace(QLatin1String("True"), QLatin1String("1"));
      EXPECT_EQ(t->recordCount(), ordered(QStringLiteral("Counter"), sqlFilter).size());
      EXPECT_EQ(walk(*t, QStringLiteral("Counter")).size(), t->recordCount());
    }
    t->setFiltered(false);
  }
}

TEST_P(TableTest, IndexSwitchKeepsTheCurrentRecord) {
  addMixedRows(600);
  t->setRecNo(321);  // by Counter
  const QString counter = t->fieldByName("Counter").asString();
  for (const char* ix : {"IX_NAME1", "IX_DESC", "IX_TIN", "IX_DEFAULT", ""}) {
    t->setIndexName(QString::fromLatin1(ix));
    EXPECT_EQ(t->fieldByName("Counter").asString(), counter) << ix;
  }
  t->setIndexName(QStringLiteral("IX_NAME1"));
  const QStringList expected = ordered(QStringLiteral("Name1 COLLATE NOCASE, Counter"));
  const int at = expected.indexOf(counter);
  EXPECT_EQ(t->recNo(), at + 1);
  t->next();
  EXPECT_EQ(t->fieldByName("Counter").asString(), expected[at + 1]);
  EXPECT_EQ(t->indexFieldNames(), QStringList({"Name1", "Counter"}));
  EXPECT_THROW(t->setIndexName(QStringLiteral("NO_SUCH")), DbError);
}

TEST_P(TableTest, FindKeyAndFindNearestOnCompositeKeys) {
  db.createTable(QStringLiteral("CSID"), csidDef());
  Table c(db);
  c.setTableName(QStringLiteral("CSID"));
  c.open();
  const char* rows[][2] = {{"ABC", "CA"}, {"ABC", "NY"}, {"ABC", "OH"},
                           {"B", "AL"},   {"ZZ", "TX"},  {"abc", "AA"}};
  for (auto& r : rows) {
    c.append();
    c.fieldByName("ClientID").setAsString(QString::fromLatin1(r[0]));
    c.fieldByName("State").setAsString(QString::fromLatin1(r[1]));
    c.fieldByName("StateID").setAsString(QString::fromLatin1(r[0]) + r[1]);
    c.post();
  }
  auto at = [&] { return c.fieldByName("StateID").asString(); };
  EXPECT_TRUE(c.findKey({QStringLiteral("ABC"), QStringLiteral("NY")}));
  EXPECT_EQ(at(), QStringLiteral("ABCNY"));
  EXPECT_TRUE(c.findKey({QStringLiteral("ABC")}));  // leading field only: the first of them
  EXPECT_EQ(at(), QStringLiteral("ABCCA"));
  c.next();
  EXPECT_EQ(at(), QStringLiteral("ABCNY"));
  EXPECT_FALSE(c.findKey({QStringLiteral("ABC"), QStringLiteral("WY")}));
  EXPECT_EQ(at(), QStringLiteral("ABCNY"));  // did not move
  EXPECT_FALSE(
      c.findKey({QStringLiteral("abc"), QStringLiteral("CA")}));  // the primary index is exact
  EXPECT_TRUE(c.findNearest({QStringLiteral("ABC"), QStringLiteral("NZ")}));
  EXPECT_EQ(at(), QStringLiteral("ABCOH"));
  EXPECT_TRUE(c.findNearest({QStringLiteral("AC")}));
  EXPECT_EQ(at(), QStringLiteral("BAL"));
  EXPECT_TRUE(
      c.findNearest({QStringLiteral("zz"), QStringLiteral("ZZ")}));  // beyond all: the last row
  EXPECT_EQ(at(), QStringLiteral("abcAA"));
  // Key-buffer style.
  c.setKey();
  c.fieldByName("ClientID").setAsString(QStringLiteral("B"));
  c.fieldByName("State").setAsString(QStringLiteral("AL"));
  EXPECT_TRUE(c.gotoKey());
  EXPECT_EQ(at(), QStringLiteral("BAL"));
  EXPECT_EQ(c.state(), DatasetState::Browse);
  c.setKey();
  c.fieldByName("ClientID").setAsString(QStringLiteral("C"));
  EXPECT_TRUE(c.gotoNearest());
  EXPECT_EQ(at(), QStringLiteral("ZZTX"));

  // A case-insensitive index compares without case, also across a tie on the first field.
  addMixedRows(200);
  t->setIndexName(QStringLiteral("IX_NB"));
  ASSERT_TRUE(t->findKey({QStringLiteral("SMITH"), 30}));
  const QStringList expected = ordered(QStringLiteral("Name1 COLLATE NOCASE, Box1, _rid"));
  EXPECT_EQ(t->recNo(), expected.indexOf(t->fieldByName("Counter").asString()) + 1);
  EXPECT_EQ(t->fieldByName("Name1").asString().toLower(), QStringLiteral("smith"));
  EXPECT_EQ(t->fieldByName("Box1").asInteger(), 30);
  t->prior();
  EXPECT_TRUE(t->fieldByName("Box1").asInteger() < 30 || t->fieldByName("Box1").isNull());
  ASSERT_TRUE(t->findNearest({QStringLiteral("SMITH"), 35}));
  EXPECT_EQ(t->fieldByName("Box1").asInteger(), 40);
  // On the descending index "nearest" follows the index order downwards.
  t->setIndexName(QStringLiteral("IX_DESC"));
  ASSERT_TRUE(t->findNearest({QStringLiteral("smith"), 35}));
  EXPECT_EQ(t->fieldByName("Box1").asInteger(), 30);
  EXPECT_EQ(t->fieldByName("Name1").asString().toLower(), QStringLiteral("smith"));
}

TEST_P(TableTest, BookmarkToADeletedRow) {
  addReturns(*t, {{QStringLiteral("a"), {}, false, {}, {}},
                  {QStringLiteral("b"), {}, false, {}, {}},
                  {QStringLiteral("c"), {}, false, {}, {}}});
  t->setIndexName(QStringLiteral("IX_NAME1"));
  t->findKey({QStringLiteral("b")});
  const Bookmark mark = t->bookmark();
  t->first();
  EXPECT_TRUE(t->bookmarkValid(mark));
  EXPECT_TRUE(t->returnTo(mark));
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("b"));
  // Another session deletes the remembered row.
  t->first();
  other().execSql(QStringLiteral("DELETE FROM {T00AABC} WHERE Name1 = 'b'"));
  EXPECT_FALSE(t->bookmarkValid(mark));
  EXPECT_THROW(t->gotoBookmark(mark), DbError);
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("a"));
  t->next();                        // onto the stale "b" of the window
  EXPECT_FALSE(t->returnTo(mark));  // refreshed instead: on the row after the old place
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("c"));
  EXPECT_EQ(t->recordCount(), 2);
  EXPECT_TRUE(t->bookmark().size() > 0);
  EXPECT_FALSE(t->bookmarkValid(Bookmark()));
}

TEST_P(TableTest, TwoCursorsOnOneTableSeeCommittedRows) {
  addReturns(*t, {{QStringLiteral("a"), {}, false, {}, {}}});
  Table t2(db);
  t2.setTableName(QStringLiteral("T00AABC"));
  t2.setIndexName(QStringLiteral("IX_NAME1"));
  t2.open();
  Table t3(other());
  t3.setTableName(QStringLiteral("T00AABC"));
  t3.open();
  addReturns(*t, {{QStringLiteral("b"), {}, false, {}, {}}});
  EXPECT_EQ(t2.recordCount(), 2);
  EXPECT_EQ(walk(t2, QStringLiteral("Name1")), QStringList({"a", "b"}));
  EXPECT_EQ(walk(t3, QStringLiteral("Name1")), QStringList({"a", "b"}));
  // Each keeps its own position.
  t2.last();
  t->first();
  EXPECT_EQ(t2.fieldByName("Name1").asString(), QStringLiteral("b"));
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("a"));
  // A change by the other session shows after Refresh, which keeps the position.
  t3.first();
  t3.edit();
  t3.fieldByName("TIN").setAsString(QStringLiteral("999"));
  t3.post();
  t2.refresh();
  EXPECT_EQ(t2.fieldByName("Name1").asString(), QStringLiteral("b"));
  t2.first();
  EXPECT_EQ(t2.fieldByName("TIN").asString(), QStringLiteral("999"));
}

TEST_P(TableTest, ReadOnlyAndExclusiveOpen) {
  Table ro(db);
  ro.setTableName(QStringLiteral("T00AABC"));
  ro.setReadOnly(true);
  ro.open();
  EXPECT_FALSE(ro.canModify());
  EXPECT_THROW(ro.append(), DbError);
  EXPECT_THROW(ro.setReadOnly(false), DbError);  // only while closed

  // Exclusive use fails while another session has the table open, and the other way round.
  Table mine(db);
  mine.setTableName(QStringLiteral("T00AXYZ"));
  mine.setExclusive(true);
  Table theirs(other());
  theirs.setTableName(QStringLiteral("T00AXYZ"));
  theirs.open();
  try {
    mine.open();
    FAIL() << "opened exclusively";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::TableLocked);
  }
  EXPECT_FALSE(mine.active());
  theirs.close();
  mine.open();
  EXPECT_THROW(theirs.open(), DbError);
  mine.close();
  theirs.open();
  EXPECT_TRUE(theirs.active());
}

TEST_P(TableTest, CalculatedAndLookupFields) {
  db.createTable(QStringLiteral("States"), statesDef());
  db.createTable(QStringLiteral("CSID"), csidDef());
  Table states(db);
  states.setTableName(QStringLiteral("States"));
  states.open();
  for (auto [id, name] : {std::pair{"NY", "New York"}, {"OH", "Ohio"}}) {
    states.append();
    states.fieldByName("Id").setAsString(QString::fromLatin1(id));
    states.fieldByName("Name").setAsString(QString::fromLatin1(name));
    states.post();
  }
  Table csid(db);
  csid.setTableName(QStringLiteral("CSID"));
  Field& desc = csid.addLookupField(QStringLiteral("Description"), FieldType::String, 20,
                                    QStringLiteral("State"), states, QStringLiteral("Id"),
                                    QStringLiteral("Name"));
  Field& ein = csid.addCalculatedField(QStringLiteral("EIN"), FieldType::String, 10);
  int calcs = 0;
  csid.onCalcFields = [&](Dataset& ds) {
    ++calcs;
    const QString id = ds.fieldByName("StateID").asString();
    ds.fieldByName("EIN").setAsString(id.left(2) + u'-' + id.mid(2));
  };
  csid.open();
  EXPECT_EQ(desc.fieldKind(), FieldKind::Lookup);
  EXPECT_EQ(ein.fieldKind(), FieldKind::Calculated);
  EXPECT_EQ(csid.fields().size(), 6);  // stored fields first, then the added ones
  EXPECT_EQ(csid.fields()[4], &desc);
  csid.append();
  csid.fieldByName("ClientID").setAsString(QStringLiteral("ABC"));
  csid.fieldByName("State").setAsString(QStringLiteral("OH"));
  EXPECT_EQ(desc.asString(), QStringLiteral("Ohio"));  // follows the key while editing
  csid.fieldByName("StateID").setAsString(QStringLiteral("123456789"));
  EXPECT_EQ(ein.asString(), QStringLiteral("12-3456789"));
  csid.post();
  csid.append();
  csid.fieldByName("ClientID").setAsString(QStringLiteral("ABC"));
  csid.fieldByName("State").setAsString(QStringLiteral("TX"));
  csid.post();
  csid.first();
  EXPECT_EQ(desc.asString(), QStringLiteral("Ohio"));
  EXPECT_EQ(ein.asString(), QStringLiteral("12-3456789"));
  csid.next();
  EXPECT_TRUE(desc.isNull());  // no such state
  EXPECT_GT(calcs, 0);
  EXPECT_THROW(ein.setAsString(QStringLiteral("x")), DbError);  // only from onCalcFields
  csid.edit();
  EXPECT_THROW(desc.setAsString(QStringLiteral("x")), DbError);
  csid.cancel();
  // The fields stay across close and open; adding is refused while open.
  csid.close();
  csid.open();
  EXPECT_EQ(csid.findField(QStringLiteral("Description")), &desc);
  EXPECT_THROW(csid.addCalculatedField(QStringLiteral("X"), FieldType::String, 1), DbError);
  EXPECT_EQ(states.lookup(QStringLiteral("Id"), {QStringLiteral("NY")}, QStringLiteral("Name"))
                .toString(),
            QStringLiteral("New York"));
}

// A field found by name is the one of the table open now: names asked before a close are
// never answered with a field of the table opened before, whatever the spelling asked.
TEST_P(TableTest, FieldsByNameFollowTheTableOpenNow) {
  db.createTable(QStringLiteral("CSID"), csidDef());
  Field* tin = t->findField(QStringLiteral("TIN"));
  ASSERT_TRUE(tin);
  EXPECT_EQ(t->findField(QStringLiteral("tin")), tin);
  EXPECT_EQ(&t->fieldByName(QStringLiteral("Tin")), tin);
  EXPECT_EQ(t->findField(QStringLiteral("StateID")), nullptr);
  t->close();
  t->setTableName(QStringLiteral("CSID"));
  t->open();
  struct Case {
    const char* asked;
    const char* found;  // nullptr: no such field
  };
  for (const Case& c :
       {Case{"TIN", nullptr}, Case{"tin", nullptr}, Case{"Name1", nullptr},
        Case{"StateID", "StateID"}, Case{"stateid", "StateID"}, Case{"STATE", "State"}}) {
    SCOPED_TRACE(c.asked);
    const Field* f = t->findField(QString::fromLatin1(c.asked));
    if (!c.found) {
      EXPECT_EQ(f, nullptr);
      EXPECT_THROW(t->fieldByName(QString::fromLatin1(c.asked)), DbError);
    } else {
      ASSERT_TRUE(f);
      EXPECT_EQ(f->fieldName(), QString::fromLatin1(c.found));
      EXPECT_TRUE(t->fields().contains(const_cast<Field*>(f)));
    }
  }
  // A field added while closed is found by every spelling once it is there.
  t->close();
  EXPECT_EQ(t->findField(QStringLiteral("Extra")), nullptr);
  Field& extra = t->addCalculatedField(QStringLiteral("Extra"), FieldType::String, 4);
  EXPECT_EQ(t->findField(QStringLiteral("EXTRA")), &extra);
}

class MasterDetailTest : public DatasetTest {
 protected:
  void SetUp() override {
    DatasetTest::SetUp();
    db.createClientTable(QStringLiteral("T5CM"), QStringLiteral("ABC"), returnsDef());
    db.createClientTable(QStringLiteral("T5CD"), QStringLiteral("ABC"), detailDef());
    master = std::make_unique<Table>(db);
    master->setTableName(QStringLiteral("T5CMABC"));
    master->open();
    for (const char* guid : {"G1", "G2", "G3"}) {
      master->append();
      master->fieldByName("RGuid").setAsString(QString::fromLatin1(guid));
      master->fieldByName("Name1").setAsString(QStringLiteral("M") + guid);
      master->post();
    }
    detail = std::make_unique<Table>(db);
    detail->setTableName(QStringLiteral("T5CDABC"));
    detail->setIndexName(QStringLiteral("IX_GUID"));
    detail->setMaster(master.get(), QStringLiteral("RGuid"));
    detail->open();
  }
  void addDetail(const QString& last, const QString& first) {
    detail->append();
    detail->fieldByName("LastName").setAsString(last);
    detail->fieldByName("FirstName").setAsString(first);
    detail->post();
  }
  std::unique_ptr<Table> master;
  std::unique_ptr<Table> detail;
};

TEST_P(MasterDetailTest, DetailFollowsTheMasterOnRGuid) {
  master->first();  // G1
  addDetail(QStringLiteral("Young"), QStringLiteral("Ann"));
  addDetail(QStringLiteral("adams"), QStringLiteral("Bob"));
  EXPECT_EQ(detail->fieldByName("RGuid").asString(),
            QStringLiteral("G1"));  // copied from the master
  master->next();                   // G2
  EXPECT_TRUE(detail->isEmpty());
  addDetail(QStringLiteral("Cole"), QStringLiteral("Cy"));
  master->next();  // G3: none
  EXPECT_EQ(detail->recordCount(), 0);
  master->first();
  EXPECT_EQ(walk(*detail, QStringLiteral("LastName")), QStringList({"adams", "Young"}));
  EXPECT_EQ(detail->recordCount(), 2);
  EXPECT_EQ(detail->recNo(), 2);
  detail->last();
  EXPECT_TRUE(detail->findNearest({QStringLiteral("G1"), QStringLiteral("b")}));
  EXPECT_EQ(detail->fieldByName("LastName").asString(), QStringLiteral("Young"));
  // The link released shows every row; restored, it follows the master again.
  detail->setMasterLinkEnabled(false);
  EXPECT_EQ(detail->recordCount(), 3);
  EXPECT_EQ(walk(*detail, QStringLiteral("LastName")), QStringList({"adams", "Young", "Cole"}));
  detail->setMasterLinkEnabled(true);
  EXPECT_EQ(detail->recordCount(), 2);
  master->next();
  EXPECT_EQ(walk(*detail, QStringLiteral("LastName")), QStringList({"Cole"}));
  // A master that closes leaves the detail empty; reopened, the detail follows it.
  master->close();
  EXPECT_TRUE(detail->isEmpty());
  master->open();
  EXPECT_EQ(walk(*detail, QStringLiteral("LastName")), QStringList({"adams", "Young"}));
  // A destroyed master leaves no dangling link.
  master.reset();
  EXPECT_EQ(detail->master(), nullptr);
  EXPECT_EQ(detail->recordCount(), 3);
}

TEST_P(MasterDetailTest, DetailFollowsWhileControlsAreDisabled) {
  master->first();
  addDetail(QStringLiteral("A"), QStringLiteral("a"));
  master->disableControls();
  master->next();
  EXPECT_TRUE(detail->isEmpty());
  master->prior();
  EXPECT_EQ(detail->recordCount(), 1);
  master->enableControls();
}

}  // namespace

namespace table_sums_test {

// What a walk of the dataset adds up, the way the form window's Totals did it row by row.
struct Walked {
  qint64 rows = 0, box1 = 0, digits = 0;
};
Walked WalkSums(Table& t) {
  Walked w;
  t.first();
  while (!t.eof()) {
    if (!t.fieldByName(QStringLiteral("Void")).asBoolean()) {
      ++w.rows;
      w.box1 += t.fieldByName(QStringLiteral("Box1")).asCurrency().stored();
      bool ok = false;
      const qint64 tin = t.fieldByName(QStringLiteral("TIN")).asString().trimmed().toLongLong(&ok);
      if (ok) w.digits += tin;
    }
    t.next();
  }
  return w;
}

}  // namespace table_sums_test

// One statement adds up what a walk adds up: wherever the client's rows lie among another
// client's, with and without a filter, with empty, padded, signed and non-digit TINs and empty
// amounts; an unknown or text column is refused.
TEST_P(TableTest, SumRowsEqualsTheWalkWhereverTheRowsLie) {
  static const char* tins[] = {"123456789", "", " 42 ", "12-345", "+5",  "-7",
                               "abc",       "000000001", "+", "--5", "\t9\n", "1+2",
                               " -000000000000000012 ", "123456789012345678"};
  struct Case {
    const char* name;
    QVector<int> runs;  // alternate runs of rows: ABC, XYZ, ABC, ...
  };
  for (const Case& c : {Case{"together", {40}}, Case{"a large block between", {10, 100, 10}},
                        Case{"taking turns", {1, 1, 1, 1, 1, 1, 1, 1, 1}}}) {
    SCOPED_TRACE(c.name);
    db.execSql(QStringLiteral("DELETE FROM {T00AABC}"));
    db.execSql(QStringLiteral("DELETE FROM {T00AXYZ}"));
    Table x(db);
    x.setTableName(QStringLiteral("T00AXYZ"));
    x.open();
    t->refresh();
    int row = 0;
    for (int r = 0; r < c.runs.size(); ++r) {
      QVector<Ret> rows;
      for (int i = 0; i < c.runs[r]; ++i, ++row)
        rows << Ret{QStringLiteral("N%1").arg(row % 4),
                    QString::fromLatin1(tins[row % std::size(tins)]),
                    row % 5 == 0,
                    row % 6 == 0 ? QVariant() : QVariant(QStringLiteral("%1.25").arg(row - 20)),
                    {}};
      if (r % 2 == 0)
        addReturns(*t, rows);
      else
        addReturns(x, rows, QStringLiteral("XYZ"));
    }
    for (const char* filter : {"", "Name1 = 'N1'", "Name1 = 'none'"}) {
      SCOPED_TRACE(filter);
      t->setFiltered(false);
      t->setFilter(QString::fromLatin1(filter));
      t->setFiltered(*filter != '\0');
      Table::SumQuery q;
      q.columns << QStringLiteral("box1");
      q.skipIfSet << QStringLiteral("Void");
      q.digitsColumn = QStringLiteral("TIN");
      const Table::Sums s = t->sumRows(q);
      const table_sums_test::Walked w = table_sums_test::WalkSums(*t);
      EXPECT_EQ(s.rows, w.rows);
      ASSERT_EQ(s.columns.size(), 1);
      EXPECT_EQ(s.columns[0], w.box1);
      EXPECT_EQ(s.digits, w.digits);
      // Only the voids: the rows the walk left out.
      Table::SumQuery voids;
      voids.needSet << QStringLiteral("Void");
      EXPECT_EQ(t->sumRows(voids).rows + s.rows, t->recordCount());
    }
    t->setFiltered(false);
  }
  Table::SumQuery bad;
  bad.columns << QStringLiteral("Nope");
  EXPECT_THROW(t->sumRows(bad), DbError);
  bad.columns = {QStringLiteral("Name1")};
  EXPECT_THROW(t->sumRows(bad), DbError);
  bad.columns.clear();
  bad.skipIfSet << QStringLiteral("Box1");
  EXPECT_THROW(t->sumRows(bad), DbError);
}

FV_BOTH_ENGINES(TableTest);
FV_BOTH_ENGINES(MasterDetailTest);
// The statements the file engine runs (their plans, its change counters).
INSTANTIATE_TEST_SUITE_P(File, TableFileTest, ::testing::Values(fvdb::Engine::Embedded),
                         dbengines::paramName);
