// Imports of a form window: another client's returns (voids skipped, the question, cancel and
// failures roll back), the client picker, the text-import question and the roll-forward notice.
// (The text import itself is tried in formimports_test.cpp.)
#include "taxchild/ReturnImport.h"

#include <gtest/gtest.h>

#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "tests/taxchild/misc_fixture.h"

using fvtest::MiscFixture;
using fvui::DialogResult;

namespace {

// Copies one client's returns into another client's table and checks the rows, the transaction and
// the importing flag after success, refusal, cancel and a refused row. sourceReturns() fills
// client XYZ, from() describes the source and context() the target, and the answer to the question
// is queued before the import starts. The remaining tests cover the client picker, two message
// texts and the roll-forward notice, which needs a separate database for the prior year.
class OtherClientImport : public MiscFixture {
 protected:
  void SetUp() override {
    MiscFixture::SetUp();
    // Messages that only inform need no queued answer; the tests read them back from the recorded
    // texts.
    script.setAcceptNotices(true);
  }
  // Client XYZ: two returns to copy and a void one.
  void sourceReturns() {
    fvdb::Table& xyz = table("XYZ");
    // This row carries a flag, a text with a line break and a known RGuid, so the test can tell
    // what is copied and what is made anew.
    addReturn(xyz, "XYZ",
              {{"TIN", "111111111"},
               {"Name1", "FIRST"},
               {"Rents", "12.34"},
               {"Printed", true},
               {"Notes", "a\r\nb"},
               {"RGuid", "0123456789ABCDEF0123456789ABCDEF"}});
    // The void return sits between the two others, so skipping it must not leave a gap in the
    // counters of the copies.
    addReturn(xyz, "XYZ", {{"TIN", "222222222"}, {"Name1", "VOIDED"}, {"Void", true}});
    addReturn(xyz, "XYZ",
              {{"TIN", "333333333"}, {"Name1", "THIRD"}, {"CorrectedG", true}, {"Mag", true}});
  }
  // The import gets a pointer to the fixture's own flag, so a test can watch it during the copy
  // and after it. Without a monitor the copy runs with no progress reports.
  TOtherClientImport from(const QString& id, TJobMonitor* monitor = nullptr) {
    TOtherClientImport i;
    i.SourceClientId = id;
    i.Monitor = monitor;
    i.Importing = &importing;
    return i;
  }

  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  bool importing = false;
};

TEST(OtherClientQuestion, OneReturnEndsWithAPeriodSeveralWithAnS) {
  EXPECT_EQ(OtherClientImportQuestion("XYZ", 1), "Client \"XYZ\" contains 1 non-void return.");
  EXPECT_EQ(OtherClientImportQuestion("XYZ", 2), "Client \"XYZ\" contains 2 non-void returns.");
}

TEST_F(OtherClientImport, CopiesTheNonVoidReturnsUnderNewCounters) {
  sourceReturns();
  fvdb::Table& abc = table("ABC");
  // This return takes counter 1 in the target, so the two copies must become 2 and 3.
  addReturn(abc, "ABC", {{"TIN", "999999999"}, {"Name1", "OWN"}});
  script.answer(DialogResult::Yes, "Client \"XYZ\" contains 2 non-void returns.");
  bool sawImporting = false;
  // The flag is down again when the import returns, so it has to be caught while rows are being
  // posted; once seen true it stays noted.
  abc.afterPost = [&](fvdb::Dataset&) { sawImporting = sawImporting || importing; };

  EXPECT_EQ(ImportOtherClientReturns(context(abc, "ABC"), from("XYZ")), 2);
  script.verify();
  EXPECT_TRUE(sawImporting);
  EXPECT_FALSE(importing);
  EXPECT_FALSE(db.inTransaction());
  // The steps through the table below rely on three rows, so a wrong count ends the test here.
  ASSERT_EQ(abc.recordCount(), 3);
  abc.first();
  abc.next();
  EXPECT_EQ(abc.fieldByName("Counter").asInteger(), 2);
  EXPECT_EQ(abc.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(abc.fieldByName("Name1").asString(), "FIRST");
  EXPECT_EQ(abc.fieldByName("Rents").asCurrency(), *fvdb::Currency::parse("12.34"));
  EXPECT_TRUE(abc.fieldByName("Printed").asBoolean());
  EXPECT_EQ(abc.fieldByName("Notes").asString(), "a\r\nb");
  // A copy is a new return: its RGuid is its own, not the source's.
  EXPECT_NE(abc.fieldByName("RGuid").asString(), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(abc.fieldByName("RGuid").asString().size(), 32);
  abc.next();
  EXPECT_EQ(abc.fieldByName("Counter").asInteger(), 3);
  EXPECT_EQ(abc.fieldByName("Name1").asString(), "THIRD");
  EXPECT_TRUE(abc.fieldByName("CorrectedG").asBoolean());
  EXPECT_TRUE(abc.fieldByName("Mag").asBoolean());
  EXPECT_FALSE(abc.controlsDisabled());
}

TEST_F(OtherClientImport, RefusalsCopyNothing) {
  sourceReturns();
  fvdb::Table& abc = table("ABC");

  // Answering No is an ordinary result and returns 0, whereas a source with nothing to copy throws
  // SilentAbort.
  script.answer(DialogResult::No, "contains 2 non-void returns.");
  EXPECT_EQ(ImportOtherClientReturns(context(abc, "ABC"), from("XYZ")), 0);

  // Every return of the source is void: refused before any question.
  fvdb::Table& abcAsSource = table("ABC");
  addReturn(abcAsSource, "ABC", {{"TIN", "1"}, {"Void", true}});
  fvdb::Table& xyz = table("XYZ");
  // The roles are swapped here: ABC, which holds only a void return, is the source and XYZ the
  // target.
  EXPECT_THROW(ImportOtherClientReturns(context(xyz, "XYZ"), from("ABC")), fvui::SilentAbort);
  EXPECT_EQ(script.texts().last(), "There aren't any non-void returns on file for client \"ABC\".");

  // A client without returns gets a different message, naming the form, from one whose returns are
  // all void.
  EXPECT_THROW(ImportOtherClientReturns(context(abc, "ABC"), from("QQQ")), fvui::SilentAbort);
  EXPECT_EQ(script.texts().last(),
            "There aren't any 1099-MISC returns on file for client \"QQQ\".");
  script.verify();
  // XYZ still has its three original rows, so the refused import in the other direction added
  // nothing.
  EXPECT_EQ(xyz.recordCount(), 3);
}

// What a copy told its progress window at its end: returns copied and returns refused.
class EndCounts : public TJobMonitor {
 public:
  // The parameters share their names with the members, hence the this-> on each assignment.
  void End(int done, int skipped, bool cancelled) override {
    this->done = done;
    this->skipped = skipped;
    this->cancelled = cancelled;
  }
  // Starts at values the test does not expect, so an import that never calls End() fails the
  // checks.
  int done = -1, skipped = -1;
  bool cancelled = true;
};

TEST_F(OtherClientImport, ACancelRollsEverythingBackARefusedReturnIsSkippedAndCounted) {
  sourceReturns();
  fvdb::Table& abc = table("ABC");
  addReturn(abc, "ABC", {{"TIN", "999999999"}});
  const TFormServiceContext ctx = context(abc, "ABC");

  script.answer(DialogResult::Yes);
  fvtest::CancelAfter cancel(1);
  EXPECT_THROW(ImportOtherClientReturns(ctx, from("XYZ", &cancel)), fvui::SilentAbort);
  // Only the client's own return is left; no copied row survives the cancel.
  EXPECT_EQ(abc.recordCount(), 1);
  EXPECT_FALSE(importing);
  EXPECT_FALSE(db.inTransaction());

  // The second copied row is refused by the table's own rule: it is left out and counted, the
  // first is kept and the copy is committed.
  script.answer(DialogResult::Yes);
  // Throwing from beforePost plays a table that rejects a single row. It is set after the
  // cancelled run, so that run is not affected.
  abc.beforePost = [](fvdb::Dataset& ds) {
    if (ds.fieldByName("Name1").asString() == "THIRD") throw fvdb::DbError(-8, "refused");
  };
  EndCounts counts;
  EXPECT_EQ(ImportOtherClientReturns(ctx, from("XYZ", &counts)), 1);
  abc.beforePost = nullptr;
  EXPECT_EQ(counts.done, 1);
  EXPECT_EQ(counts.skipped, 1);
  EXPECT_FALSE(counts.cancelled);
  EXPECT_EQ(abc.recordCount(), 2);
  EXPECT_TRUE(abc.locate("Name1", {"FIRST"}));
  EXPECT_FALSE(abc.locate("Name1", {"THIRD"}));
  // The refused row must not leave the table in the middle of an insert.
  EXPECT_EQ(abc.state(), fvdb::DatasetState::Browse);
  EXPECT_FALSE(db.inTransaction());
  EXPECT_FALSE(abc.controlsDisabled());
  EXPECT_FALSE(importing);
  script.verify();
}

TEST_F(OtherClientImport, ThePickerListsEveryOtherClient) {
  FindSharedTable("Client")->create(db);
  fvdb::Table clients(db);
  clients.setTableName("Client");
  clients.open();
  for (const char* id : {"ABC", "XYZ"}) {
    clients.append();
    clients.fieldByName("Id").setAsString(id);
    clients.post();
  }
  // Leaves out the current client, so of ABC and XYZ only XYZ is listed.
  OpenOtherClients(clients, "ABC");
  EXPECT_EQ(clients.recordCount(), 1);
  EXPECT_EQ(clients.fieldByName("Id").asString(), "XYZ");

  clients.close();
  // Takes off the filter left by the call above before XYZ is deleted. ABC is then the only
  // client, and the current client alone does not count as a choice.
  clients.setFiltered(false);
  clients.open();
  clients.locate("Id", {"XYZ"});
  clients.deleteRecord();
  EXPECT_THROW(OpenOtherClients(clients, "ABC"), fvui::SilentAbort);
  EXPECT_EQ(script.texts().last(), "There are no other clients recorded.");
}

// --- texts

TEST(TextImportTexts, QuestionAndNotice) {
  EXPECT_EQ(TextImportQuestion("MISC.TXT", "/imports", 2),
            "File specification MISC.TXT in folder\r\n/imports contains 2 record(s).");
  // The year in the notice is taken from the database name: FV2014 gives 2014.
  EXPECT_EQ(RollForwardNoticeText("1099-MISC", "FV2014"),
            "1099-MISC => Roll Forward 2014 from the 'File' menu.");
}

}  // namespace

namespace {

TEST_F(MiscFixture, RollForwardNoticeOnceAndOnlyForAnEmptyTable) {
  // Last year's database with two returns for ABC and none for XYZ.
  fvdb::Database prior;
  prior.setFileName(dir.file("FV2014.abs"));
  prior.connect();
  ASSERT_TRUE(CreateFormTable(prior, "T00A", "ABC"));
  // This table exists but stays empty, which is a different case from client QQQ, who has no prior
  // table at all.
  ASSERT_TRUE(CreateFormTable(prior, "T00A", "XYZ"));
  {
    // The inner block closes this table before the database is disconnected.
    fvdb::Table t(prior);
    t.setTableName("T00AABC");
    t.open();
    addReturn(t, "ABC", {{"TIN", "1"}});
  }
  prior.disconnect();

  fvdb::Table& abc = table("ABC");
  fvdb::Table& xyz = table("XYZ");
  bool checked = false;
  EXPECT_TRUE(CheckRollForwardNotice(checked, prior, "T00AABC", abc));
  EXPECT_TRUE(checked);
  EXPECT_FALSE(prior.isConnected());
  // Same arguments and same data as the first call; only the flag it set makes the answer false.
  EXPECT_FALSE(CheckRollForwardNotice(checked, prior, "T00AABC", abc));  // once per window

  struct Case {
    const char* what;
    QString table;
    bool ownRows;
  } cases[] = {{"no prior rows", "T00AXYZ", false},
               {"no prior table", "T00AQQQ", false},
               {"own returns already", "T00AABC", true}};
  for (const Case& c : cases) {
    if (c.ownRows) addReturn(abc, "ABC", {{"TIN", "2"}});
    // A fresh flag for each case: one already set would give false by itself and hide the reason
    // being tested.
    bool once = false;
    EXPECT_FALSE(CheckRollForwardNotice(once, prior, c.table, c.ownRows ? abc : xyz)) << c.what;
  }
  fvdb::Database missing;
  missing.setFileName(dir.file("none.abs"));
  bool once = false;
  EXPECT_FALSE(CheckRollForwardNotice(once, missing, "T00AABC", xyz));
  // Looking for last year's database must not create an empty file where there was none.
  EXPECT_FALSE(QFile::exists(dir.file("none.abs")));
}

}  // namespace
