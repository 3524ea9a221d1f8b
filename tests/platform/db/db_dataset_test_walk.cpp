// Tests of the cursor walk over many rows: the one-pass read (forEachRow) against the
// cursor's own first/next walk, and what the cursor is left on afterwards.
#include <QRandomGenerator>
#include <algorithm>

#include "tests/platform/db/db_dataset_test_support.h"

using namespace dstest;

namespace db_walk_test {

// Every field of the current row, with its bookmark.
QString rowText(Dataset& ds) {
  QStringList out{QString::fromLatin1(ds.bookmark())};
  for (Field* f : ds.fields()) out << f->fieldName() + u'=' + f->asString();
  return out.join(u'|');
}

// The rows in the current index order as one ordered statement reads them (the one pass),
// and their bookmarks.
void passOrder(Table& t, QStringList& order, QVector<Bookmark>& marks) {
  order.clear();
  marks.clear();
  t.forEachRow([&] {
    order << rowText(t);
    marks << t.bookmark();
    return true;
  });
}

// The cursor shows the rows of `order` however it reaches them: a whole walk each way, the
// pages after and before single rows (every `every`-th row; the window then holds that row
// alone, so the pages start at keys of every kind), and steps back and forth across pages.
void expectPagesFollow(Table& t, const QStringList& order, const QVector<Bookmark>& marks,
                       int every) {
  const int n = order.size();
  QStringList forward, backward;
  for (t.first(); !t.eof(); t.next()) forward << rowText(t);
  EXPECT_EQ(forward, order);
  for (t.last(); !t.bof(); t.prior()) backward.prepend(rowText(t));
  EXPECT_EQ(backward, order);
  for (int s = 0; s < n; s += every) {
    SCOPED_TRACE("from row " + std::to_string(s));
    t.gotoBookmark(marks[s]);
    for (int k = s + 1; k < n && k <= s + 130; ++k) {
      t.next();
      ASSERT_EQ(rowText(t), order[k]) << "next to row " << k;
    }
    t.gotoBookmark(marks[s]);
    for (int k = s - 1; k >= 0 && k >= s - 130; --k) {
      t.prior();
      ASSERT_EQ(rowText(t), order[k]) << "prior to row " << k;
    }
  }
  if (n == 0) return;
  t.first();
  int at = 0;
  for (int step : {150, -120, 260, -290, 333, -47, 101, -200, 1000, -1000}) {
    const int to = std::clamp(at + step, 0, n - 1);
    EXPECT_EQ(t.moveBy(step), to - at) << "step " << step << " from " << at;
    at = to;
    ASSERT_EQ(rowText(t), order[at]) << "step " << step;
  }
}

class WalkTest : public ClientReturnsTest {
 protected:
  // Values of another type in the money column: text and a real on the file (it takes them);
  // the server keeps its columns' types, so there a null and a whole number.
  QString moneyText() const { return server() ? QStringLiteral("NULL") : QStringLiteral("'n/a'"); }
  QString moneyReal() const { return server() ? QStringLiteral("25000") : QStringLiteral("2.5"); }

 protected:
  // Rows with ties, case variants, empty text and NULLs in the index columns, with another
  // client's rows between them.
  void addMixedRows(int n) {
    QRandomGenerator rng(7);
    Table x(db);
    x.setTableName(QStringLiteral("T00AXYZ"));
    x.open();
    QVector<Ret> rows;
    for (int i = 0; i < n; ++i) {
      rows << mixedRow(rng, true);
      if (rows.size() == 97) {
        addReturns(*t, rows);
        addReturns(x, {rows.front()}, QStringLiteral("XYZ"));
        rows.clear();
      }
    }
    addReturns(*t, rows);
  }

  // Every field of every row, as the cursor's walk shows them.
  static QStringList record(Dataset& ds) {
    QStringList out;
    for (Field* f : ds.fields()) out << f->fieldName() + u'=' + f->asString();
    return {out.join(u'|')};
  }
  static QStringList cursorWalk(Dataset& ds) {
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next()) out += record(ds);
    return out;
  }
  static QStringList onePass(Table& table) {
    QStringList out;
    table.forEachRow([&] {
      out += record(table);
      return true;
    });
    return out;
  }
};

// The one pass visits the rows the cursor walks, in the same order, with the same values:
// on every index (NULL keys, ties, a descending index), under filters, and with no rows.
TEST_P(WalkTest, OnePassVisitsWhatTheCursorWalks) {
  addMixedRows(700);
  struct Case {
    const char* index;
    const char* filter;  // empty: not filtered
    bool empty;          // the case has no rows
  };
  const Case cases[] = {
      {"", "", false},
      {"IX_NAME1", "", false},
      {"IX_NB", "", false},
      {"IX_DESC", "", false},
      {"IX_TIN", "", false},
      {"IX_NAME1", "Void = FALSE", false},
      {"IX_DESC", "Box1 > 20", false},
      {"IX_NB", "Name1 = 'nobody'", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " / " + c.filter);
    t->setIndexName(QString::fromLatin1(c.index));
    t->setFilter(QString::fromLatin1(c.filter));
    t->setFiltered(*c.filter != 0);
    const QStringList expected = cursorWalk(*t);
    EXPECT_EQ(expected.isEmpty(), c.empty);
    EXPECT_EQ(onePass(*t), expected);
  }
  // A pass that reads some fields only, other ones on other rows, some twice, and every
  // field on a few runs of rows: each read gives that row's value, never one left from a
  // row before.
  t->setFiltered(false);
  t->setIndexName(QStringLiteral("IX_NB"));
  QVector<QStringList> walked;
  for (t->first(); !t->eof(); t->next()) {
    QStringList values;
    for (Field* f : t->fields()) values << f->asString();
    walked << values;
  }
  const int fields = t->fieldCount();
  int row = 0;
  t->forEachRow([&] {
    for (int k = 0; k < 3; ++k) {
      const int f = (row * 5 + k * 3) % fields;
      EXPECT_EQ(t->fields()[f]->asString(), walked[row][f]) << "row " << row << " field " << f;
    }
    if (row % 4 == 0) {
      EXPECT_EQ(t->fields()[row % fields]->asString(), walked[row][row % fields]);
    }
    if (row % 150 < 3) {
      for (int f = 0; f < fields; ++f) EXPECT_EQ(t->fields()[f]->asString(), walked[row][f]);
    }
    ++row;
    return true;
  });
  EXPECT_EQ(row, walked.size());
  // An empty table.
  db.emptyTable(QStringLiteral("T00AABC"));
  t->setFiltered(false);
  t->refresh();
  int visits = 0;
  t->forEachRow([&] { return ++visits, true; });
  EXPECT_EQ(visits, 0);
  EXPECT_TRUE(t->isEmpty());
}

// The cursor's pages give the rows of the index order from any row, in either direction:
// ascending and descending indexes, case variants of one name, NULL and empty key values
// (at the row a page starts from and among the rows of the page), under a filter.
TEST_P(WalkTest, PagesFromAnyRowFollowTheIndexOrder) {
  addMixedRows(700);
  struct Case {
    const char* index;
    const char* filter;  // empty: not filtered
  };
  const Case cases[] = {
      {"", ""},
      {"IX_NAME1", ""},
      {"IX_NB", ""},
      {"IX_DESC", ""},
      {"IX_TIN", ""},
      {"IX_NAME1", "Void = FALSE"},
      {"IX_NB", "Box1 > 10"},
      {"IX_DESC", "Void = TRUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " / " + c.filter);
    t->setIndexName(QString::fromLatin1(c.index));
    t->setFilter(QString::fromLatin1(c.filter));
    t->setFiltered(*c.filter != 0);
    QStringList order;
    QVector<Bookmark> marks;
    passOrder(*t, order, marks);
    ASSERT_GT(order.size(), 200);
    expectPagesFollow(*t, order, marks, 17);
  }
}

// Rows leaving the window are reused for the rows read next, their values overwritten where
// they fit. Every row read that way shows what a fresh read of it shows: texts longer and
// shorter than the ones before, texts beyond ASCII, empty texts, NULLs, and a column holding
// text on some rows and numbers on others; and values taken from rows before (copies of the
// record's values, of its texts) keep what they were, however far the cursor went since.
TEST_P(WalkTest, ReusedRowsReadLikeFreshOnes) {
  addMixedRows(700);
  db.execSql(QStringLiteral(
                 "UPDATE {T00AABC} SET Name1 = CASE Counter % 5 WHEN 0 THEN 'M\u00fcller ' || Counter "
      "WHEN 1 THEN substr('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN', 1, Counter % 40) "
      "ELSE Name1 END, TIN = CASE WHEN Counter % 11 = 0 THEN NULL ELSE TIN END, "
      "Box1 = CASE WHEN Counter % 7 = 0 THEN %1 WHEN Counter % 9 = 0 THEN %2 ELSE Box1 END")
                 .arg(moneyText(), moneyReal()));
  for (const char* index : {"IX_NAME1", "IX_TIN", "IX_DESC", ""}) {
    SCOPED_TRACE(index);
    t->setIndexName(QString::fromLatin1(index));
    QVector<Bookmark> marks;
    for (t->first(); !t->eof(); t->next()) marks << t->bookmark();
    ASSERT_EQ(marks.size(), 700);
    // A fresh read of every row: one row at a time, by its bookmark.
    QStringList fresh;
    for (const Bookmark& b : marks) {
      t->gotoBookmark(b);
      fresh << rowText(*t);
    }
    QVector<QVariant> keptValues;
    QStringList keptTexts;
    int i = 0;
    for (t->first(); !t->eof(); t->next(), ++i) {
      ASSERT_EQ(rowText(*t), fresh[i]) << "forward, row " << i;
      keptValues << t->fieldByName("Name1").value();
      keptTexts << t->fieldByName("TIN").asString();
    }
    i = marks.size() - 1;
    for (t->last(); !t->bof(); t->prior(), --i)
      ASSERT_EQ(rowText(*t), fresh[i]) << "backward, row " << i;
    for (i = 0; i < marks.size(); ++i) {
      t->gotoBookmark(marks[i]);
      EXPECT_EQ(keptValues[i], t->fieldByName("Name1").value()) << "row " << i;
      EXPECT_EQ(keptTexts[i], t->fieldByName("TIN").asString()) << "row " << i;
    }
  }
}

// A pass that reads most fields but not all of them reads them at once for each row, in place
// of the row before's, and goes on with a statement of only those: it shows what the cursor
// shows for those fields, whatever the rows hold (texts longer and shorter than the row
// before's, beyond ASCII, NULL, a number where text was); a field asked for on a few rows
// only (after the statement was narrowed) is read right; and the copies the visitor keeps of
// a row's values keep what they were.
TEST_P(WalkTest, PassReadingMostFieldsReadsThemInPlace) {
  addMixedRows(500);
  db.execSql(QStringLiteral(
                 "UPDATE {T00AABC} SET Name1 = CASE Counter % 5 WHEN 0 THEN 'M\u00fcller ' || Counter "
      "WHEN 1 THEN substr('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN', 1, Counter % 40) "
      "ELSE Name1 END, TIN = CASE WHEN Counter % 11 = 0 THEN NULL ELSE TIN END, "
      "Box1 = CASE WHEN Counter % 7 = 0 THEN %1 WHEN Counter % 9 = 0 THEN %2 ELSE Box1 END, "
      "RGuid = 'G' || Counter")
                 .arg(moneyText(), moneyReal()));
  const QStringList most = {"Counter", "Name1", "TIN", "Void", "Box1", "B1Date"};
  const auto fieldsOf = [&](Dataset& ds, bool withGuid) {
    QStringList out;
    for (const QString& f : most) out << ds.fieldByName(f).asString();
    if (withGuid) out << ds.fieldByName("RGuid").asString();
    return out.join(u'|');
  };
  for (const char* index : {"", "IX_NAME1", "IX_DESC"}) {
    SCOPED_TRACE(index);
    t->setIndexName(QString::fromLatin1(index));
    QStringList walked;
    int row = 0;
    for (t->first(); !t->eof(); t->next(), ++row) walked << fieldsOf(*t, row % 10 == 9);
    QStringList passed, keptTexts, freshTexts;
    QVector<QVariant> keptValues, freshValues;
    row = 0;
    t->forEachRow([&] {
      passed << fieldsOf(*t, row % 10 == 9);
      keptValues << t->fieldByName("Name1").value();
      keptTexts << t->fieldByName("TIN").asString();
      ++row;
      return true;
    });
    ASSERT_EQ(passed.size(), 500);
    for (int i = 0; i < passed.size(); ++i) ASSERT_EQ(passed[i], walked[i]) << "row " << i;
    for (t->first(); !t->eof(); t->next()) {
      freshValues << t->fieldByName("Name1").value();
      freshTexts << t->fieldByName("TIN").asString();
    }
    EXPECT_EQ(keptValues, freshValues);
    EXPECT_EQ(keptTexts, freshTexts);
  }
}

// A pass over more rows than the server hands over at once (it reads them a page at a time):
// every row once, in the cursor's order, whole or a few fields at a time; a pass stopped or
// broken off in a page leaves the caller's transaction usable, and a pass inside a transaction
// reads the rows as they were when it started, though it changes them as it goes.
TEST_P(WalkTest, APassOverManyPagesReadsEveryRowOnce) {
  addMixedRows(4500);
  for (const char* index : {"", "IX_NAME1"}) {
    SCOPED_TRACE(index);
    t->setIndexName(QString::fromLatin1(index));
    const QStringList all = cursorWalk(*t);
    ASSERT_EQ(all.size(), 4500);
    EXPECT_EQ(onePass(*t), all);
    QStringList tins;
    for (t->first(); !t->eof(); t->next()) tins << t->fieldByName("TIN").asString();
    QStringList passed;
    t->forEachRow([&] { return passed << t->fieldByName("TIN").asString(), true; });
    EXPECT_EQ(passed, tins);
  }
  t->setIndexName(QString());
  const QStringList before = cursorWalk(*t);
  db.startTransaction();
  int visits = 0;
  t->forEachRow([&] { return ++visits < 2500; });  // stops in the second page
  EXPECT_EQ(visits, 2500);
  EXPECT_THROW(t->forEachRow([&]() -> bool {
                 if (++visits == 4000) throw DbError(ErrorCode::General, "stop");
                 return true;
               }),
               DbError);
  // Every row changed while a pass reads them: the pass sees each as it was.
  Statement upd = db.prepare(QStringLiteral("UPDATE {T00AABC} SET TIN = '999999999' WHERE Counter = :c"));
  QStringList seen;
  t->forEachRow([&] {
    seen << record(*t);
    upd.rebind({{"c", t->fieldByName("Counter").value()}});
    upd.step();
    return true;
  });
  db.commit();
  EXPECT_EQ(seen, before);
  EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {T00AABC} WHERE TIN = '999999999'"))
                .toLongLong(),
            4500);
}

// Afterwards the cursor is on the record it was on, in Browse state, with the same
// neighbours; visit returning false stops; an error thrown by visit leaves the same.
TEST_P(WalkTest, OnePassLeavesTheCursorWhereItWas) {
  addMixedRows(450);
  t->setIndexName(QStringLiteral("IX_NAME1"));
  const QStringList all = cursorWalk(*t);
  t->first();
  t->moveBy(230);
  const QStringList here = record(*t);
  const Bookmark mark = t->bookmark();
  int visits = 0;
  t->forEachRow([&] { return ++visits < 5; });
  EXPECT_EQ(visits, 5);
  EXPECT_EQ(record(*t), here);
  EXPECT_EQ(t->bookmark(), mark);
  EXPECT_EQ(t->recNo(), 231);
  EXPECT_EQ(t->state(), DatasetState::Browse);
  EXPECT_FALSE(t->bof());
  EXPECT_FALSE(t->eof());
  EXPECT_THROW(t->forEachRow([]() -> bool { throw DbError(ErrorCode::General, "stop"); }), DbError);
  EXPECT_EQ(record(*t), here);
  t->next();
  EXPECT_EQ(record(*t), QStringList{all[231]});
  t->prior();
  t->prior();
  EXPECT_EQ(record(*t), QStringList{all[229]});
  // At the end of the walk (eof) and on an empty dataset the flags stay too.
  t->last();
  t->next();
  ASSERT_TRUE(t->eof());
  EXPECT_EQ(onePass(*t), all);
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(record(*t), QStringList{all.last()});
  // Editing after a pass changes the cursor's record, not a visited one.
  t->first();
  t->forEachRow([] { return true; });
  t->edit();
  t->fieldByName("TIN").setAsString(QStringLiteral("999999999"));
  t->post();
  EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {T00AABC} WHERE TIN = "
                                          "'999999999' AND _rid = ") +
                           QString::fromLatin1(t->bookmark()))
                .toInt(),
            1);
}

// Inside a pass each row is the current record: its bookmark and RecNo name it and its
// calculated fields are worked out for it; moving, editing or closing the table is refused;
// a pass is refused unless the table is open in Browse state.
TEST_P(WalkTest, OnePassRowIsTheCurrentRecordAndTheCursorStaysPut) {
  Table calc(db);
  calc.setTableName(QStringLiteral("T00AABC"));
  calc.addCalculatedField(QStringLiteral("Upper"), FieldType::String, 40);
  int calcs = 0;
  calc.onCalcFields = [&](Dataset& ds) {
    ++calcs;
    ds.fieldByName("Upper").setAsString(ds.fieldByName("Name1").asString().toUpper());
  };
  addMixedRows(250);
  calc.setIndexName(QStringLiteral("IX_NB"));
  calc.open();
  calc.moveBy(3);
  calcs = 0;
  int row = 0;
  calc.forEachRow([&] {
    ++row;
    if (row % 50 == 1) {
      EXPECT_EQ(calc.recNo(), row);
      Table probe(db);
      probe.setTableName(QStringLiteral("T00AABC"));
      probe.open();
      probe.gotoBookmark(calc.bookmark());
      EXPECT_EQ(probe.fieldByName("Counter").asInteger(), calc.fieldByName("Counter").asInteger());
    }
    if (row % 3 == 0) {
      EXPECT_EQ(calc.fieldByName("Upper").asString(),
                calc.fieldByName("Name1").asString().toUpper());
    }
    EXPECT_THROW(calc.next(), DbError);
    EXPECT_THROW(calc.edit(), DbError);
    EXPECT_THROW(calc.deleteRecord(), DbError);
    EXPECT_THROW(calc.close(), DbError);
    EXPECT_THROW(calc.forEachRow([] { return true; }), DbError);
    return true;
  });
  EXPECT_EQ(row, 250);
  EXPECT_EQ(calcs, 250 / 3);  // only the rows whose calculated field was read
  EXPECT_EQ(calc.recNo(), 4);
  EXPECT_TRUE(calc.active());
  // Refused outside Browse state, and on a closed table.
  calc.edit();
  EXPECT_THROW(calc.forEachRow([] { return true; }), DbError);
  calc.cancel();
  calc.append();
  EXPECT_THROW(calc.forEachRow([] { return true; }), DbError);
  calc.cancel();
  calc.close();
  EXPECT_THROW(calc.forEachRow([] { return true; }), DbError);
}

// Calculated fields on demand: only those read under the setting are worked out, a field read
// for the first time later is worked out for that row too (the same values as without the
// setting, in a pass and on the cursor), and turning the setting off gives the cursor's record
// all its values again.
TEST_P(WalkTest, CalculatedFieldsOnDemandWorkOutOnlyThoseRead) {
  Table calc(db);
  calc.setTableName(QStringLiteral("T00AABC"));
  calc.addCalculatedField(QStringLiteral("Upper"), FieldType::String, 40);
  calc.addCalculatedField(QStringLiteral("Lower"), FieldType::String, 40);
  int uppers = 0, lowers = 0;
  calc.onCalcFields = [&](Dataset& ds) {
    const QString name = ds.fieldByName("Name1").asString();
    if (ds.calcFieldWanted(QStringLiteral("Upper"))) {
      ++uppers;
      ds.fieldByName("Upper").setAsString(name.toUpper());
    }
    if (ds.calcFieldWanted(QStringLiteral("Lower"))) {
      ++lowers;
      ds.fieldByName("Lower").setAsString(name.toLower());
    }
  };
  addMixedRows(60);
  calc.open();
  // Without the setting every field is wanted.
  EXPECT_TRUE(calc.calcFieldWanted(QStringLiteral("Lower")));
  QStringList full;
  calc.forEachRow([&] {
    full << calc.fieldByName("Upper").asString() + u'|' + calc.fieldByName("Lower").asString();
    return true;
  });
  EXPECT_EQ(uppers, 60);
  EXPECT_EQ(lowers, 60);

  calc.setCalcFieldsOnDemand(true);
  EXPECT_TRUE(calc.calcFieldsOnDemand());
  EXPECT_FALSE(calc.calcFieldWanted(QStringLiteral("Lower")));
  EXPECT_TRUE(calc.calcFieldWanted(QStringLiteral("Name1")));  // a stored field: always
  uppers = lowers = 0;
  int row = 0;
  QStringList onDemand;
  calc.forEachRow([&] {
    // Upper alone for the first 20 rows; from row 20 on Lower is read first, then Upper.
    QString lower;
    if (row >= 20) lower = calc.fieldByName("Lower").asString();
    const QString upper = calc.fieldByName("Upper").asString();
    if (row >= 20) EXPECT_EQ(upper + u'|' + lower, full.value(row)) << "row " << row;
    else EXPECT_EQ(upper, full.value(row).section(u'|', 0, 0)) << "row " << row;
    onDemand << upper;
    ++row;
    return true;
  });
  EXPECT_EQ(row, 60);
  EXPECT_EQ(lowers, 40);  // never for the rows that did not read it
  EXPECT_LE(uppers, 61);  // once a row, and once more on the row Lower was first read
  EXPECT_TRUE(calc.calcFieldWanted(QStringLiteral("Lower")));

  // On the cursor: a record worked out for Upper alone gives Lower when it is read.
  calc.setCalcFieldsOnDemand(false);
  calc.setCalcFieldsOnDemand(true);
  calc.first();
  EXPECT_EQ(calc.fieldByName("Upper").asString(), full.value(0).section(u'|', 0, 0));
  EXPECT_EQ(calc.fieldByName("Lower").asString(), full.value(0).section(u'|', 1, 1));
  calc.setCalcFieldsOnDemand(false);
  calc.setCalcFieldsOnDemand(true);
  calc.next();
  lowers = 0;
  calc.fieldByName("Upper").asString();
  EXPECT_EQ(lowers, 0);
  // Off again: the record's values all there without reading anything first.
  lowers = 0;
  calc.setCalcFieldsOnDemand(false);
  EXPECT_EQ(calc.fieldByName("Lower").asString(), full.value(1).section(u'|', 1, 1));
  EXPECT_EQ(lowers, 1);
}

// The record shares the values of the row it was loaded from: setting a field must change
// the record only, never the row kept around the cursor, whatever follows the edit.
TEST_P(WalkTest, EditingTheRecordLeavesTheLoadedRowAlone) {
  addMixedRows(30);
  t->setIndexName(QStringLiteral("IX_NAME1"));
  const QStringList all = cursorWalk(*t);
  enum class End { Cancel, MoveAway, Post, Delete };
  struct Case {
    const char* name;
    End end;
  };
  const Case cases[] = {{"cancel", End::Cancel},
                        {"moving away unmodified", End::MoveAway},
                        {"post", End::Post},
                        {"delete while editing", End::Delete}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t->first();
    t->moveBy(10);
    const QStringList before = record(*t);
    const QString counter = t->fieldByName("Counter").asString();
    const QString tin = t->fieldByName("TIN").asString();
    t->edit();
    if (c.end != End::MoveAway) {
      t->fieldByName("TIN").setAsString(QStringLiteral("555555555"));
      EXPECT_EQ(t->fieldByName("TIN").asString(), QStringLiteral("555555555"));
      EXPECT_EQ(t->fieldByName("TIN").oldValue().toString(), tin);
      EXPECT_EQ(t->fieldByName("Counter").asString(), counter);
    }
    switch (c.end) {
      case End::Cancel:
        t->cancel();
        EXPECT_EQ(record(*t), before);
        t->next();
        t->prior();
        EXPECT_EQ(record(*t), before);
        break;
      case End::MoveAway:
        t->next();
        t->prior();
        EXPECT_EQ(record(*t), before);
        break;
      case End::Post:
        t->post();
        EXPECT_EQ(t->fieldByName("TIN").asString(), QStringLiteral("555555555"));
        t->next();
        t->prior();
        EXPECT_EQ(t->fieldByName("TIN").asString(), QStringLiteral("555555555"));
        // Put back for the next case.
        t->edit();
        t->fieldByName("TIN").setAsString(tin);
        t->post();
        EXPECT_EQ(record(*t), before);
        break;
      case End::Delete:
        t->deleteRecord();
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {T00AABC} WHERE Counter = ") +
                                 counter)
                      .toInt(),
                  0);
        break;
    }
  }
  // The rows the cursor walks now: the deleted one gone, every other one as it was.
  QStringList expected = all;
  expected.removeAt(10);
  EXPECT_EQ(cursorWalk(*t), expected);
  // An insert cancelled leaves the record and the rows as they were.
  t->first();
  t->moveBy(4);
  const QStringList here = record(*t);
  t->insert();
  t->fieldByName("Name1").setAsString(QStringLiteral("Never"));
  t->cancel();
  EXPECT_EQ(record(*t), here);
  EXPECT_EQ(cursorWalk(*t), expected);
}

// Another session adds and deletes rows while the cursor is in the middle of a walk. Rows the
// walk has already read may be shown as they were read; from the first row it reads after
// the change, it shows the rows as they are now, in order, none twice and none skipped,
// also when the row its last page ended on is gone. Both directions, both key directions.
TEST_P(WalkTest, RowsChangedByAnotherSessionDuringAWalk) {
  {
    QVector<Ret> rows;
    for (int i = 0; i < 600; ++i)
      rows.push_back({QStringLiteral("N%1").arg(i, 3, 10, QChar(u'0')),
                      QStringLiteral("1"),
                      false,
                      QVariant(QString::number(i % 7)),
                      {}});
    addReturns(*t, rows);
  }
  enum class Change { InsertBehind, InsertNear, InsertFar, DeleteFar, DeleteNext250 };
  struct Case {
    const char* index;
    const char* orderBy;  // the index order, for the rows as they are now
    bool backward;
    Change change;
  };
  QVector<Case> cases;
  for (bool backward : {false, true})
    for (Change change : {Change::InsertBehind, Change::InsertNear, Change::InsertFar,
                          Change::DeleteFar, Change::DeleteNext250}) {
      cases.push_back({"IX_NAME1", "Name1 COLLATE NOCASE, Counter", backward, change});
      cases.push_back({"IX_DESC", "Name1 COLLATE NOCASE DESC, Box1 DESC", backward, change});
    }
  Table theirs(other());
  theirs.setTableName(QStringLiteral("T00AABC"));
  theirs.open();
  int serial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + (c.backward ? " backward " : " forward ") +
                 std::to_string(int(c.change)));
    t->setIndexName(QString::fromLatin1(c.index));
    auto nowInOrder = [&] {
      QStringList names;
      for (const Row& r : db.select(QStringLiteral("SELECT Name1 FROM {T00AABC} ORDER BY ") +
                                    QString::fromLatin1(c.orderBy)))
        names << r[0].toString();
      if (c.backward) std::reverse(names.begin(), names.end());
      return names;
    };
    const QStringList before = nowInOrder();
    // The walk's own order: a name comes after another when it lies further along.
    const bool ascending = (QLatin1String(c.index) == QLatin1String("IX_NAME1")) != c.backward;
    auto after = [ascending](const QString& a, const QString& b) {
      return ascending ? a.compare(b, Qt::CaseInsensitive) > 0
                       : a.compare(b, Qt::CaseInsensitive) < 0;
    };
    const int cursor = 150;
    if (c.backward) {
      t->last();
      t->moveBy(-cursor);
    } else {
      t->first();
      t->moveBy(cursor);
    }
    ASSERT_EQ(t->fieldByName("Name1").asString(), before[cursor]);
    const QString here = before[cursor];
    // A new row just after a row of the walk (in the walk's direction: after it in name order
    // going up, before it going down).
    auto insertNear = [&](int at) {
      const QString& anchor = before[at];
      theirs.append();
      theirs.fieldByName("Id").setAsString(QStringLiteral("ABC"));
      theirs.fieldByName("Name1").setAsString(ascending ? anchor + QStringLiteral("a%1").arg(serial)
                                                        : before[at + 1] +
                                                              QStringLiteral("a%1").arg(serial));
      theirs.fieldByName("Box1").setAsString(QStringLiteral("1"));
      theirs.post();
      ++serial;
    };
    auto remove = [&](int from, int to) {
      other().startTransaction();
      for (int i = from; i <= to && i < before.size(); ++i)
        other().execSql(QStringLiteral("DELETE FROM {T00AABC} WHERE Name1 = :n"),
                        {{"n", before[i]}});
      other().commit();
    };
    switch (c.change) {
      case Change::InsertBehind:
        insertNear(cursor - 3);
        break;
      case Change::InsertNear:
        insertNear(cursor + 2);
        break;
      case Change::InsertFar:
        insertNear(cursor + 300);
        break;
      case Change::DeleteFar:
        remove(cursor + 320, cursor + 330);
        break;
      case Change::DeleteNext250:
        remove(cursor + 1, cursor + 250);
        break;
    }
    QStringList seen;
    while (true) {
      if (c.backward) {
        t->prior();
        if (t->bof()) break;
      } else {
        t->next();
        if (t->eof()) break;
      }
      seen << t->fieldByName("Name1").asString();
    }
    // Rows read before the change, as they were: a run of the old rows right after the cursor.
    int read = 0;
    while (read < seen.size() && cursor + 1 + read < before.size() &&
           seen[read] == before[cursor + 1 + read])
      ++read;
    const QString last = read > 0 ? seen[read - 1] : here;
    QStringList expected;
    for (const QString& name : nowInOrder())
      if (after(name, last)) expected << name;
    EXPECT_EQ(seen.mid(read), expected) << "read before the change: " << read;
    // A change far ahead of the cursor is seen: the walk does not hold the whole table.
    if (c.change == Change::InsertFar) {
      EXPECT_EQ(seen.filter(QStringLiteral("a")).size(), 1);
    } else if (c.change == Change::DeleteFar) {
      EXPECT_FALSE(seen.contains(before[cursor + 325]));
      EXPECT_EQ(seen.size(), before.size() - cursor - 1 - 11);
    }
    // Put the rows back as they were for the next case.
    other().execSql(QStringLiteral("DELETE FROM {T00AABC} WHERE length(Name1) > 4"));
    if (c.change == Change::DeleteFar || c.change == Change::DeleteNext250) {
      QSet<QString> present;
      for (const Row& r : db.select(QStringLiteral("SELECT Name1 FROM {T00AABC}")))
        present.insert(r[0].toString());
      QVector<Ret> rows;
      for (const QString& name : before)
        if (!present.contains(name))
          rows.push_back({name,
                          QStringLiteral("1"),
                          false,
                          QVariant(QString::number(name.mid(1).toInt() % 7)),
                          {}});
      addReturns(*t, rows);
    }
    t->refresh();
    ASSERT_EQ(nowInOrder(), before);
  }
}

class WalkMasterTest : public DatasetTest {
 protected:
  void SetUp() override {
    DatasetTest::SetUp();
    db.createClientTable(QStringLiteral("T5CM"), QStringLiteral("ABC"), returnsDef());
    db.createClientTable(QStringLiteral("T5CD"), QStringLiteral("ABC"), detailDef());
    master = std::make_unique<Table>(db);
    master->setTableName(QStringLiteral("T5CMABC"));
    master->open();
    detail = std::make_unique<Table>(db);
    detail->setTableName(QStringLiteral("T5CDABC"));
    detail->setIndexName(QStringLiteral("IX_GUID"));
    detail->open();
    db.startTransaction();
    for (int g = 0; g < 4; ++g) {
      master->append();
      master->fieldByName("RGuid").setAsString(QStringLiteral("G%1").arg(g));
      master->post();
      for (int i = 0; i < 60 * g; ++i) {
        detail->append();
        detail->fieldByName("RGuid").setAsString(QStringLiteral("G%1").arg(g));
        detail->fieldByName("LastName")
            .setAsString(i % 7 == 0 ? QString() : QStringLiteral("N%1").arg(i % 13));
        detail->post();
      }
    }
    db.commit();
    // Linked while open: the link takes its columns from the open table at once.
    detail->setMaster(master.get(), QStringLiteral("RGuid"));
  }
  std::unique_ptr<Table> master;
  std::unique_ptr<Table> detail;
};

// Under a master link the pass visits the master's rows only, as the detail's walk does.
TEST_P(WalkMasterTest, OnePassFollowsTheMasterLink) {
  for (master->first(); !master->eof(); master->next()) {
    SCOPED_TRACE(master->fieldByName("RGuid").asString().toStdString());
    QStringList walked, passed;
    for (detail->first(); !detail->eof(); detail->next())
      walked << detail->fieldByName("Counter").asString();
    detail->forEachRow([&] {
      passed << detail->fieldByName("Counter").asString();
      EXPECT_EQ(detail->fieldByName("RGuid").asString(), master->fieldByName("RGuid").asString());
      return true;
    });
    EXPECT_EQ(passed, walked);
    EXPECT_EQ(passed.size(), 60 * (master->recNo() - 1));
  }
}

// A detail's pages under the master link give the rows of its index order, from any row,
// with the keys that follow the link (last and first names) NULL on some rows, equal but
// for case on others.
TEST_P(WalkMasterTest, DetailPagesFollowTheIndexOrder) {
  db.execSql(
      QStringLiteral("UPDATE {T5CDABC} SET FirstName = CASE WHEN Counter % 5 = 0 THEN NULL "
                     "WHEN Counter % 2 = 0 THEN 'ann' ELSE 'ANN' END"));
  detail->refresh();
  int rows = 0;
  for (master->first(); !master->eof(); master->next()) {
    SCOPED_TRACE(master->fieldByName("RGuid").asString().toStdString());
    QStringList order;
    QVector<Bookmark> marks;
    passOrder(*detail, order, marks);
    EXPECT_EQ(order.size(), 60 * (master->recNo() - 1));
    expectPagesFollow(*detail, order, marks, 7);
    rows += order.size();
  }
  EXPECT_EQ(rows, 360);
}

// A link set on an open table follows the master at once (it once showed every row until the
// table was opened again).
TEST_P(WalkMasterTest, LinkSetOnAnOpenTableFollowsTheMaster) {
  for (master->first(); !master->eof(); master->next()) {
    const QString guid = master->fieldByName("RGuid").asString();
    EXPECT_EQ(detail->recordCount(), 60 * (master->recNo() - 1)) << guid.toStdString();
    for (detail->first(); !detail->eof(); detail->next())
      ASSERT_EQ(detail->fieldByName("RGuid").asString(), guid);
  }
  detail->setMaster(nullptr, QString());
  EXPECT_EQ(detail->recordCount(), 60 * (0 + 1 + 2 + 3));
}

FV_BOTH_ENGINES(WalkTest);
FV_BOTH_ENGINES(WalkMasterTest);

}  // namespace db_walk_test
