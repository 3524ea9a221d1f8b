// Tests of editing: the order of events, vetoes in BeforePost, error events with Retry and
// Abort, AutoInc and duplicate keys, the row lock of Edit and the checks against rows
// changed or deleted by another session (two connections in one process), and listeners.
#include "tests/platform/db/db_dataset_test_support.h"

using namespace dstest;

namespace {

// Every test starts with t open on an empty T00AABC through the connection db. A second session
// comes from other() or theirs(), so locks and changed rows can be tried without a second process.
class EditingTest : public DatasetTest {
 protected:
  // The base SetUp has to run first because the table is created through db. The client table is
  // made from the parts T00A and ABC, which together give the name opened here.
  void SetUp() override {
    DatasetTest::SetUp();
    db.createClientTable(QStringLiteral("T00A"), QStringLiteral("ABC"), returnsDef());
    t = std::make_unique<Table>(db);
    t->setTableName(QStringLiteral("T00AABC"));
    t->open();
  }

  // Puts a handler on the dataset for each event below, and each handler appends its own name to
  // events. It replaces handlers set earlier, and events raised before the call, such as those of
  // the open in SetUp, are not in the list.
  void record(Dataset& ds) {
    // The lambda keeps only the pointer to the name, which stays valid because string literals are
    // passed. It also holds this, so the fixture must outlive the handlers.
    auto add = [this](const char* name) { return [this, name](Dataset&) { events << name; }; };
    ds.beforeInsert = add("BeforeInsert");
    ds.afterInsert = add("AfterInsert");
    ds.onNewRecord = add("OnNewRecord");
    ds.beforeEdit = add("BeforeEdit");
    ds.afterEdit = add("AfterEdit");
    ds.beforePost = add("BeforePost");
    ds.afterPost = add("AfterPost");
    ds.beforeCancel = add("BeforeCancel");
    ds.afterCancel = add("AfterCancel");
    ds.beforeDelete = add("BeforeDelete");
    ds.afterDelete = add("AfterDelete");
    ds.beforeScroll = add("BeforeScroll");
    ds.afterScroll = add("AfterScroll");
    ds.beforeOpen = add("BeforeOpen");
    ds.afterOpen = add("AfterOpen");
    ds.beforeClose = add("BeforeClose");
    ds.afterClose = add("AfterClose");
  }

  // The table on the second session, on the same rows.
  std::unique_ptr<Table> theirs() {
    // The caller owns the table. Tests that need rows add them before calling this, so both
    // sessions start from the same data.
    auto x = std::make_unique<Table>(other());
    x->setTableName(QStringLiteral("T00AABC"));
    x->open();
    return x;
  }

  std::unique_ptr<Table> t;
  QStringList events;
};

TEST_P(EditingTest, EventOrder) {
  record(*t);
  t->append();
  t->fieldByName("Name1").setAsString(QStringLiteral("a"));
  t->post();
  // The whole list is compared, so an extra event fails as surely as a missing one. Append
  // scrolls, with OnNewRecord between BeforeScroll and AfterInsert, while Post adds no scroll
  // events of its own.
  EXPECT_EQ(events, QStringList({"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert",
                                 "AfterScroll", "BeforePost", "AfterPost"}));
  events.clear();
  t->edit();
  t->fieldByName("Name1").setAsString(QStringLiteral("b"));
  t->cancel();
  // Edit and Cancel stay on the same row, so no scroll events appear.
  EXPECT_EQ(events, QStringList({"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"}));
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("a"));
  events.clear();
  t->insert();
  t->cancel();
  // Cancelling an insert leaves the new row for the one before it, so a second scroll pair
  // appears, wrapped around AfterCancel.
  EXPECT_EQ(events, QStringList({"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert",
                                 "AfterScroll", "BeforeCancel", "BeforeScroll", "AfterCancel",
                                 "AfterScroll"}));
  events.clear();
  t->deleteRecord();
  // The scroll pair is raised even though this was the only row and nothing is left to move to.
  EXPECT_EQ(events, QStringList({"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
  EXPECT_TRUE(t->isEmpty());
  events.clear();
  t->close();
  t->open();
  EXPECT_EQ(events, QStringList({"BeforeClose", "AfterClose", "BeforeOpen", "AfterOpen"}));
  // Detaching at run time.
  t->beforePost = nullptr;
  events.clear();
  t->append();
  t->fieldByName("Name1").setAsString(QStringLiteral("c"));
  t->post();
  EXPECT_FALSE(events.contains(QStringLiteral("BeforePost")));
  EXPECT_TRUE(events.contains(QStringLiteral("AfterPost")));
}

TEST_P(EditingTest, NavigationPostsAModifiedRowAndDropsAnUntouchedOne) {
  // Assigning a default inside OnNewRecord must not count as a change by the user. If it did, the
  // second append below would be posted by first() and the count would become 2.
  t->onNewRecord = [](Dataset& ds) { ds.fieldByName("Void").setAsBoolean(false); };
  t->append();
  t->fieldByName("Name1").setAsString(QStringLiteral("kept"));
  t->first();  // posts
  EXPECT_EQ(t->recordCount(), 1);
  t->append();  // only the defaults of OnNewRecord
  EXPECT_FALSE(t->modified());
  t->first();  // cancels
  EXPECT_EQ(t->recordCount(), 1);
  EXPECT_EQ(t->state(), DatasetState::Browse);
  // Edit on an empty dataset inserts.
  t->setFilter(QStringLiteral("Name1 = 'none'"));
  // The only row is named 'kept', so the filter hides it and the dataset is empty although the
  // table is not.
  t->setFiltered(true);
  t->edit();
  EXPECT_EQ(t->state(), DatasetState::Insert);
  t->cancel();
}

TEST_P(EditingTest, BeforePostVetoKeepsTheRowInEdit) {
  // The handler vetoes by throwing an ordinary exception, and post() must let that same type
  // through to the caller.
  t->beforePost = [](Dataset& ds) {
    if (ds.fieldByName("TIN").asString().isEmpty()) throw std::runtime_error("TIN missing");
  };
  t->append();
  t->fieldByName("Name1").setAsString(QStringLiteral("vetoed"));
  EXPECT_THROW(t->post(), std::runtime_error);
  EXPECT_EQ(t->state(), DatasetState::Insert);
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("vetoed"));
  EXPECT_TRUE(t->modified());
  // Asks the table itself, not the dataset, to show that the veto came before anything was
  // written.
  EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {T00AABC}")).toInt(), 0);
  // The pending row is still there, so filling in the missing field and posting again is enough;
  // no new append is needed.
  t->fieldByName("TIN").setAsString(QStringLiteral("123"));
  t->post();
  EXPECT_EQ(t->state(), DatasetState::Browse);
  // Also for an edit, which keeps its row lock until it ends.
  t->edit();
  t->fieldByName("TIN").clear();
  EXPECT_THROW(t->post(), std::runtime_error);
  EXPECT_EQ(t->state(), DatasetState::Edit);
  // The second session can open the table and read while the row is locked; only its edit() is
  // refused. Once t cancels, the same call succeeds.
  auto x = theirs();
  EXPECT_THROW(x->edit(), DbError);
  t->cancel();
  x->edit();
  x->cancel();
}

TEST_P(EditingTest, AutoIncAndDuplicateKeys) {
  for (int i = 0; i < 3; ++i) {
    t->append();
    // The number is given out by Post, so the field is null until then and must be readable
    // straight afterwards.
    EXPECT_TRUE(t->fieldByName("Counter").isNull());
    t->post();
    EXPECT_EQ(t->fieldByName("Counter").asInteger(), i + 1);
  }
  // Another client's table counts from 1 again.
  db.createClientTable(QStringLiteral("T00A"), QStringLiteral("XYZ"), returnsDef());
  Table x(db);
  x.setTableName(QStringLiteral("T00AXYZ"));
  x.open();
  x.append();
  x.post();
  EXPECT_EQ(x.fieldByName("Counter").asInteger(), 1);
  // A duplicate primary key is refused with -8, through OnPostError.
  t->append();
  // The loop above used 1 to 3, so an explicit 2 collides with an existing row.
  t->fieldByName("Counter").setAsInteger(2);
  int seen = 0;
  t->onPostError = [&](Dataset&, DbError& e, ErrorAction& action) {
    seen = e.code();
    // Fail makes post() throw the error the handler has just seen, so the code is checked both in
    // the handler and in the catch.
    action = ErrorAction::Fail;
  };
  try {
    t->post();
    FAIL() << "posted a duplicate";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::ValueRefused);
  }
  EXPECT_EQ(seen, ErrorCode::ValueRefused);
  // The refused row is kept, which lets the next lines change the key to the free value 4 and post
  // the same row.
  EXPECT_EQ(t->state(), DatasetState::Insert);
  t->fieldByName("Counter").setAsInteger(4);
  t->post();
  EXPECT_EQ(t->recordCount(), 4);
}

TEST_P(EditingTest, RecordLockedRetriedThroughOnEditError) {
  // The values of a row are Name1, TIN, Void, Box1 and B1Date, in that order.
  addReturns(*t, {{QStringLiteral("a"), {}, false, {}, {}}});
  auto x = theirs();
  x->edit();  // the other session holds the row
  QVector<int> codes;
  // Retry is chosen on the first call only. If the second attempt failed too, action would keep
  // its incoming value, so the test could not loop forever.
  t->onEditError = [&](Dataset&, DbError& e, ErrorAction& action) {
    codes << e.code();
    if (codes.size() == 1) {
      // The lock has to be released before the handler returns, since Retry makes the next attempt
      // from the same edit() call.
      x->cancel();  // the other side lets go
      action = ErrorAction::Retry;
    }
  };
  t->edit();
  EXPECT_EQ(codes, QVector<int>({ErrorCode::RecordLocked}));
  EXPECT_EQ(t->state(), DatasetState::Edit);
  // Now ours: theirs fails, and Abort ends quietly with the silent abort.
  x->onEditError = [](Dataset&, DbError& e, ErrorAction& action) {
    EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
    action = ErrorAction::Abort;
  };
  EXPECT_THROW(x->edit(), DatasetAborted);
  EXPECT_EQ(x->state(), DatasetState::Browse);
  // Delete of a row locked by another session: -12 too.
  x->onEditError = nullptr;
  try {
    x->deleteRecord();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
  }
  // Post releases the lock.
  t->fieldByName("TIN").setAsString(QStringLiteral("1"));
  t->post();
  // x still holds the row as it was before the post. Without this refresh its edit would be
  // refused as modified by another session, as the next test shows.
  x->refresh();
  x->edit();
  EXPECT_EQ(x->fieldByName("TIN").asString(), QStringLiteral("1"));
  x->cancel();
  // Closing releases it as well.
  t->edit();
  // The edit is still open here, so closing must end it and give up the lock. Nothing was changed,
  // so x can edit without a refresh.
  t->close();
  x->edit();
  x->cancel();
}

TEST_P(EditingTest, ModifiedByAnotherSession) {
  addReturns(*t, {{QStringLiteral("a"), {}, false, {}, {}}});
  auto x = theirs();
  // They change the row after we read it: our Edit sees it.
  x->edit();
  x->fieldByName("TIN").setAsString(QStringLiteral("theirs"));
  x->post();
  try {
    t->edit();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::ModifiedByOther);
  }
  EXPECT_EQ(t->state(), DatasetState::Browse);
  t->refresh();
  EXPECT_EQ(t->fieldByName("TIN").asString(), QStringLiteral("theirs"));
  // They change it with a statement while we edit: our Post sees it, and the row stays
  // in edit with our values.
  t->edit();
  t->fieldByName("Name1").setAsString(QStringLiteral("ours"));
  // The statement goes past the row lock that t holds, so only the comparison made by Post can
  // notice the change.
  other().execSql(QStringLiteral("UPDATE {T00AABC} SET TIN = :v"), {{"v", "sql"}});
  QVector<int> codes;
  t->onPostError = [&](Dataset& ds, DbError& e, ErrorAction& action) {
    codes << e.code();
    // Cancelling inside the handler is allowed: the edit is dropped first, then Abort ends post()
    // with the silent exception.
    ds.cancel();
    action = ErrorAction::Abort;
  };
  EXPECT_THROW(t->post(), DatasetAborted);
  EXPECT_EQ(codes, QVector<int>({ErrorCode::ModifiedByOther}));
  // Name1 is still 'a', so 'ours' never reached the table.
  EXPECT_EQ(db.selectValue(QStringLiteral("SELECT Name1 FROM {T00AABC}")).toString(),
            QStringLiteral("a"));
}

TEST_P(EditingTest, DeletedByAnotherSession) {
  addReturns(*t, {{QStringLiteral("a"), {}, false, {}, {}},
                  {QStringLiteral("b"), {}, false, {}, {}},
                  {QStringLiteral("c"), {}, false, {}, {}}});
  // Both tables use the same index so that first() lands on 'a' in each and the row after it is
  // known to be 'b'.
  t->setIndexName(QStringLiteral("IX_NAME1"));
  auto x = theirs();
  x->setIndexName(QStringLiteral("IX_NAME1"));
  // Edit of a row they deleted.
  t->first();
  x->first();
  x->deleteRecord();
  EXPECT_EQ(x->fieldByName("Name1").asString(), QStringLiteral("b"));  // on the next row
  try {
    // t has not read again since the delete, so it still stands on 'a'. The failed edit leaves it
    // there, and the delete that follows meets the same missing row.
    t->edit();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::DeletedByOther);
  }
  // Delete of a row they deleted.
  try {
    t->deleteRecord();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::DeletedByOther);
  }
  // Post of an edit whose row they deleted with a statement meanwhile.
  t->refresh();
  // The current row is gone, so the refresh lands on the next one in index order.
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("b"));
  t->edit();
  t->fieldByName("TIN").setAsString(QStringLiteral("1"));
  other().execSql(QStringLiteral("DELETE FROM {T00AABC} WHERE Name1 = 'b'"));
  try {
    t->post();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::DeletedByOther);
  }
  // The failed post leaves the row in edit, so the edit is given up before reading again. Of a, b
  // and c only c remains.
  t->cancel();
  t->refresh();
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("c"));
  EXPECT_EQ(t->recordCount(), 1);
}

TEST_P(EditingTest, PostRepositionsOnTheRowInItsNewPlace) {
  addReturns(*t,
             {{QStringLiteral("b"), {}, false, {}, {}}, {QStringLiteral("d"), {}, false, {}, {}}});
  t->setIndexName(QStringLiteral("IX_NAME1"));
  t->first();
  t->edit();
  t->fieldByName("Name1").setAsString(QStringLiteral("z"));
  t->post();
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("z"));
  // Renaming b to z changes the order from b, d to d, z, so the posted row is now second. Adding a
  // below gives a, d, z, and the cursor is on row 1 although the insert began at z.
  EXPECT_EQ(t->recNo(), 2);
  t->insert();
  t->fieldByName("Name1").setAsString(QStringLiteral("a"));
  t->post();
  EXPECT_EQ(t->recNo(), 1);
  t->last();
  t->deleteRecord();  // the last row: onto the one before it
  EXPECT_EQ(t->fieldByName("Name1").asString(), QStringLiteral("d"));
}

// A follower the way a data-aware widget will hold on.
class Follower : public DatasetListener {
 public:
  QStringList heard;
  void activeChanged(Dataset& ds) override { heard << (ds.active() ? "open" : "closed"); }
  void stateChanged(Dataset& ds) override {
    // The state is logged as its number, so the expected lists depend on the order of the
    // DatasetState values.
    heard << QStringLiteral("state%1").arg(int(ds.state()));
  }
  void dataChanged(Dataset&) override { heard << "data"; }
  void recordChanged(Dataset&, Field* f) override {
    heard << (f ? "field:" + f->fieldName() : "record");
  }
  // Called during Post, before the row is written, so a value set here is stored with it. Setting
  // the field raises recordChanged in turn, which puts field:TIN after update in the list.
  void updateData(Dataset& ds) override {
    heard << "update";
    ds.fieldByName("TIN").setAsString(QStringLiteral("widget"));
  }
};

TEST_P(EditingTest, ListenersFollowStateDataAndFields) {
  Follower f;
  t->addListener(&f);
  t->append();
  t->fieldByName("Name1").setAsString(QStringLiteral("x"));
  t->post();
  // Here state3 is Insert and state1 is Browse. The update entry comes before the return to
  // Browse, which is why TIN holds 'widget' afterwards.
  EXPECT_EQ(f.heard, QStringList({"state3", "data", "field:Name1", "update", "field:TIN", "state1",
                                  "data"}));
  EXPECT_EQ(t->fieldByName("TIN").asString(), QStringLiteral("widget"));
  f.heard.clear();
  t->disableControls();
  t->first();
  t->last();
  EXPECT_TRUE(f.heard.isEmpty());
  t->enableControls();
  // However many moves were made while controls were disabled, enabling them sends one data
  // notice.
  EXPECT_EQ(f.heard, QStringList({"data"}));
  f.heard.clear();
  t->close();
  EXPECT_EQ(f.heard, QStringList({"closed"}));
  // The follower is a local and t outlives it, so it must be removed before the test ends.
  t->removeListener(&f);
  t->open();
  EXPECT_EQ(f.heard, QStringList({"closed"}));
}

TEST_P(EditingTest, CloseDatasetsBeforeDisconnect) {
  Table second(db);
  second.setTableName(QStringLiteral("T00AABC"));
  second.open();
  // Closes both tables on the connection, not just one. The objects survive, and t can be opened
  // again after the reconnect without setting its name anew.
  closeDatasets(db);
  EXPECT_FALSE(t->active());
  EXPECT_FALSE(second.active());
  db.disconnect();
  db.connect(false);
  t->open();
  EXPECT_TRUE(t->active());
}

// --- the work query ----------------------------------------------------------------------

TEST_P(EditingTest, QueryWithBoundParameters) {
  addReturns(*t, {{QStringLiteral("a"), QStringLiteral("111"), false, QStringLiteral("1.25"),
                   QDate(2015, 1, 2)},
                  {QStringLiteral("b"), QStringLiteral("222"), true, QStringLiteral("2.50"), {}},
                  {QStringLiteral("c"), QStringLiteral("111"), false, QStringLiteral("0.01"), {}}});
  Query q(db);
  q.setSql(
      QStringLiteral("SELECT Name1, Box1, B1Date, Void FROM {T00AABC} WHERE TIN = :TIN AND Void = "
                     "False ORDER BY Name1"));
  q.setParam(QStringLiteral("TIN"), QStringLiteral("111"));
  q.open();
  // Rows a and c match; b differs in both TIN and Void.
  EXPECT_EQ(q.recordCount(), 2);
  EXPECT_EQ(q.fieldByName("Box1").dataType(), FieldType::Currency);
  EXPECT_EQ(q.fieldByName("B1Date").dataType(), FieldType::Date);
  EXPECT_EQ(q.fieldByName("Box1").asCurrency(), *Currency::parse(QStringLiteral("1.25")));
  EXPECT_EQ(q.fieldByName("B1Date").asDate(), QDate(2015, 1, 2));
  EXPECT_EQ(q.recNo(), 1);
  q.next();
  EXPECT_EQ(q.recNo(), 2);
  EXPECT_EQ(q.fieldByName("Name1").asString(), QStringLiteral("c"));
  q.next();
  EXPECT_TRUE(q.eof());
  // Walks backwards from the end, which shows that a query result can be read in both directions.
  EXPECT_EQ(walk(q, QStringLiteral("Name1"), true), QStringList({"c", "a"}));
  EXPECT_FALSE(q.canModify());
  EXPECT_THROW(q.edit(), DbError);
  EXPECT_TRUE(q.locate(QStringLiteral("Name1"), {QStringLiteral("C")}, CaseInsensitive));
  EXPECT_EQ(q.recNo(), 2);
  // Sums of money come back in ten-thousandths unless the column is declared.
  q.setSql(QStringLiteral("SELECT COUNT(*) AS N, SUM(Box1) AS Total, SUM(Void) FROM {T00AABC}"));
  // The sum has no declared column to take a type from, so it is set before opening. The total is
  // 1.25 + 2.50 + 0.01 = 3.76.
  q.setFieldType(QStringLiteral("Total"), FieldType::Currency);
  q.open();
  EXPECT_EQ(q.fieldByName("N").asInteger(), 3);
  EXPECT_EQ(q.fieldByName("Total").asCurrency(), *Currency::parse(QStringLiteral("3.76")));
  // This column has no alias, so it is reached by position. One row of three has Void set, and
  // true counts as 1.
  EXPECT_EQ(q.fields()[2]->asInteger(), 1);
  // Statements without rows, parameters bound (a quote stays a value).
  q.setSql(QStringLiteral("UPDATE {T00AABC} SET Name1 = :n WHERE Void = :v"));
  q.setParams({{"n", "O'Brien'); DROP TABLE x; --"}, {"v", true}});
  // The result is the number of rows changed: only b has Void set.
  EXPECT_EQ(q.execSql(), 1);
  EXPECT_EQ(db.selectValue(QStringLiteral("SELECT Name1 FROM {T00AABC} WHERE Void = 1")).toString(),
            QStringLiteral("O'Brien'); DROP TABLE x; --"));
  q.setSql(QStringLiteral("SELECT Box1 FROM {T00AABC} WHERE Box1 > :b"));
  q.setParams({{"b", QVariant::fromValue(*Currency::parse(QStringLiteral("1.00")))}});
  q.open();
  // 1.25 and 2.50 are above 1.00, while 0.01 is not. The bound amount must be compared on the same
  // scale as the stored ones.
  EXPECT_EQ(q.recordCount(), 2);
  // Refresh reads the result again.
  other().execSql(QStringLiteral("UPDATE {T00AABC} SET Box1 = 0"));
  // The statement runs again with the same parameter, and with every Box1 now 0 no row is left.
  q.refresh();
  EXPECT_EQ(q.recordCount(), 0);
}

}  // namespace

namespace {

TEST_P(EditingTest, TableLockedRetriedThroughOnPostError) {
  // A short wait makes the blocked post fail quickly and reach the handler.
  db.setBusyTimeout(50);
  other().startTransaction();  // holds the write lock
  // (The server makes no one wait for a whole table: what waits there is a key another
  // session is writing, here the new row's.)
  if (server())
    other().execSql(QStringLiteral("INSERT INTO {T00AABC} (Counter, Name1) VALUES (1, 'theirs')"));
  else
    other().execSql(QStringLiteral("UPDATE {T00AABC} SET TIN = '1'"));
  int calls = 0;
  t->onPostError = [&](Dataset&, DbError& e, ErrorAction& action) {
    EXPECT_EQ(e.code(), ErrorCode::TableLocked);
    if (++calls == 1) {
      // The server branch must roll back, because a commit would keep the row with Counter 1 and
      // the retry would meet a duplicate. The other branch updated an empty table, so committing
      // adds nothing. Either way one row remains at the end.
      if (server())
        other().rollback();
      else
        other().commit();
      action = ErrorAction::Retry;
    }
  };
  t->append();
  t->fieldByName("Name1").setAsString(QStringLiteral("after the wait"));
  t->post();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t->state(), DatasetState::Browse);
  EXPECT_EQ(t->recordCount(), 1);
}

TEST_P(EditingTest, ScratchTableInMemoryAndEmptyTable) {
  db.createMemoryTable(QStringLiteral("12345678C"), detailDef());
  Table w(db);
  w.setTableName(QStringLiteral("12345678C"));
  w.setIndexName(QStringLiteral("IX_GUID"));
  w.open();
  for (const char* n : {"b", "A", "c"}) {
    w.append();
    w.fieldByName("LastName").setAsString(QString::fromLatin1(n));
    w.post();
  }
  // The index decides the order, not the order of appending, which was b, A, c. The walk ends on
  // c, the third row added, hence Counter 3 below.
  EXPECT_EQ(walk(w, QStringLiteral("LastName")), QStringList({"A", "b", "c"}));
  EXPECT_EQ(w.fieldByName("Counter").asInteger(), 3);
  w.first();
  w.edit();  // no lock file for memory tables
  w.fieldByName("FirstName").setAsString(QStringLiteral("x"));
  w.post();
  EXPECT_TRUE(w.locate(QStringLiteral("LastName"), {QStringLiteral("C")}, CaseInsensitive));
  // The stored name is a small c, so the capital matches only with CaseInsensitive.
  EXPECT_FALSE(w.locate(QStringLiteral("LastName"), {QStringLiteral("C")}));
  // The field names are separated by a semicolon and the values follow in the same order. The row
  // A matches because FirstName was set to x above.
  EXPECT_TRUE(w.locate(QStringLiteral("LastName;FirstName"),
                       {QStringLiteral("a"), QStringLiteral("x")}, CaseInsensitive | PartialKey));
  EXPECT_EQ(w.fieldByName("LastName").asString(), QStringLiteral("A"));
  w.emptyTable();
  EXPECT_TRUE(w.isEmpty());
  EXPECT_EQ(w.recordCount(), 0);
  // Emptying a closed table.
  addReturns(*t, {{QStringLiteral("a"), {}, false, {}, {}}});
  t->close();
  t->emptyTable();
  t->open();
  EXPECT_TRUE(t->isEmpty());
}

}  // namespace

// Tests written with TEST_P run only once their suite is instantiated. Where the engines differ,
// the tests branch on server().
FV_BOTH_ENGINES(EditingTest);
