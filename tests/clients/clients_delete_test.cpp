// Client deletion: refused while any run works on the client, guarded by the master password,
// and otherwise one transaction: nothing of the client remains (its row, state ids, W-3c and
// 1094-C rows, ALE members, every per-client table), other clients keep everything, and a
// failure at any step leaves every row and table of the client where it was.
#include "clients/ClientDelete.h"
#include "clients/MasterPassword.h"
#include "core/Encrypt.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/schema/T1095C_f.h"
#include "core/schema/W3C_f.h"
#include "core/vexmo/Text.h"
#include "tests/clients/clients_fixture.h"

namespace clienttest {
namespace {

// Checks client deletion through the list's delete action and through DeleteClientData itself.
// AddFullClient puts something in each place that Traces looks at, DeleteRow runs the action on a
// chosen client, and Traces is then compared with the full or none list. Prompts are answered from
// script, queued before DeleteRow. Refused or declined deletions surface as SilentAbort and
// database failures as DbError, and in both cases the traces must still equal full.
class DeleteTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    fvdb::Database& db = dm->ZADOVeroDoreBase;
    // Created only when missing, since AddFullClient inserts into both tables and the inserts
    // would fail without them.
    if (!db.tableExists("TW3C")) CreateTW3CTable(db);
    if (!db.tableExists("T94C")) CreateT94CTable(db);
  }
  void TearDown() override {
    // The hook is not part of the fixture, so one left set would make deletions in later tests
    // fail too.
    fvclients::DeleteClientStepHook = nullptr;
    ClientTest::TearDown();
  }
  // A client with something in every place deletion must clear.
  void AddFullClient(const QString& id, const QString& password = QString()) {
    AddClient(id, "Payer " + id, false, "2015", password);
    fvdb::Database& db = dm->ZADOVeroDoreBase;
    // Two state rows against one row in each other shared table: this is the "2" in the full list.
    db.execSql(
        "INSERT INTO {CSID} (ClientID, State, StateID) VALUES (:id, 'NJ', '1'), "
        "(:id, 'NY', '2')",
        {{"id", id}});
    db.execSql("INSERT INTO {TW3C} (Id) VALUES (:id)", {{"id", id}});
    db.execSql("INSERT INTO {T94C} (Id) VALUES (:id)", {{"id", id}});
    db.execSql(
        "INSERT INTO {ALEGroup} (ClientID, MFTE, Name1, TIN) VALUES (:id, 5, 'M', "
        "'123456789')",
        {{"id", id}});
    // The per-client tables carry the id at the end of their name, for example T00AGONE for client
    // GONE.
    ASSERT_TRUE(dm->EnsureFormTable("T00A", id));
    ASSERT_TRUE(dm->EnsureFormTable("T0W2", id));
    ASSERT_TRUE(dm->EnsureFormTable("T5CM", id));
    if (!db.tableExists("T5CD" + id)) CreateT5CDTable(db, id);
  }
  // Everything of the client, as counts and table flags.
  QStringList Traces(const QString& id) {
    fvdb::Database& db = dm->ZADOVeroDoreBase;
    QStringList t;
    for (const char* sql : {"SELECT COUNT(*) FROM {Client} WHERE Id = :id",
                            "SELECT COUNT(*) FROM {CSID} WHERE ClientID = :id",
                            "SELECT COUNT(*) FROM {TW3C} WHERE Id = :id",
                            "SELECT COUNT(*) FROM {T94C} WHERE Id = :id",
                            "SELECT COUNT(*) FROM {ALEGroup} WHERE ClientID = :id"})
      t << QString::number(Count(sql, id));
    for (const char* prefix : {"T00A", "T0W2", "T5CM", "T5CD"})
      t << (db.tableExists(prefix + id) ? "table" : "-");
    return t;
  }
  const QStringList full{"1", "2", "1", "1", "1", "table", "table", "table", "table"};
  const QStringList none{"0", "0", "0", "0", "0", "-", "-", "-", "-"};

  // The rows were added by SQL, so the list is refreshed before the client is looked up.
  // Exceptions from the action pass through to the caller, which tests of refusals and failures
  // rely on.
  void DeleteRow(const QString& id) {
    TfvLocateClient& l = List();
    l.Client.refresh();
    ASSERT_TRUE(l.Client.findKey({id}));
    l.ActionDeleteClientExecute();
  }
};

TEST_F(DeleteTest, NothingOfTheClientRemainsAndOthersKeepEverything) {
  AddFullClient("GONE");
  AddFullClient("STAY");
  // Makes sure every trace exists beforehand, so that the later match with none shows a real
  // removal.
  ASSERT_EQ(Traces("GONE"), full);
  script.answer(fvui::DialogResult::Yes, "Okay to delete\r\nClient GONE: Payer GONE?");
  DeleteRow("GONE");
  EXPECT_NO_THROW(script.verify());
  EXPECT_EQ(Traces("GONE"), none);
  EXPECT_EQ(Traces("STAY"), full);
  // A client made again under the id starts with empty tables.
  AddClient("GONE");
  ASSERT_TRUE(dm->EnsureFormTable("T00A", "GONE"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {T00AGONE}", ""), 0);
}

TEST_F(DeleteTest, WithoutSharedTablesTheirStepsAreSkipped) {
  AddFullClient("GONE");
  // Both tables are dropped after the client was filled, so deletion meets a database that lacks
  // them; Traces cannot be used here because it counts rows in them.
  dm->ZADOVeroDoreBase.dropTable("TW3C");
  dm->ZADOVeroDoreBase.dropTable("T94C");
  script.answer(fvui::DialogResult::Yes, "Okay to delete");
  DeleteRow("GONE");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client} WHERE Id = :id", "GONE"), 0);
  EXPECT_FALSE(dm->ZADOVeroDoreBase.tableExists("T00AGONE"));
}

TEST_F(DeleteTest, AFailureAtAnyStepLeavesEverything) {
  AddFullClient("KEEP");
  for (const QString failAt :
       {"CSID", "TW3C", "T94C", "ALEGroup", "T5CDKEEP", "T00AKEEP", "T5CMKEEP", "Client"}) {
    SCOPED_TRACE(failAt.toStdString());
    // The step name is captured by value because the hook is kept outside the loop. It throws when
    // the named step is reached, for instance at "T94C" after earlier steps have been through.
    fvclients::DeleteClientStepHook = [failAt](const QString& step) {
      if (step == failAt) throw fvdb::DbError(fvdb::ErrorCode::General, "disk gone");
    };
    EXPECT_THROW(fvclients::DeleteClientData(*dm, "KEEP"), fvdb::DbError);
    // The failed transaction must be closed as well as undone, or the next round would start
    // inside it.
    EXPECT_FALSE(dm->ZADOVeroDoreBase.inTransaction());
    EXPECT_EQ(Traces("KEEP"), full);
  }
  // The list's action shows the failure after putting both cursors back.
  fvclients::DeleteClientStepHook = [](const QString& step) {
    if (step == "ALEGroup") throw fvdb::DbError(fvdb::ErrorCode::General, "disk gone");
  };
  script.answer(fvui::DialogResult::Yes, "Okay to delete");
  EXPECT_THROW(DeleteRow("KEEP"), fvdb::DbError);
  EXPECT_EQ(List().Client.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(Traces("KEEP"), full);
}

TEST_F(DeleteTest, RefusalsNameTheStations) {
  AddFullClient("BUSY");
  struct Case {
    QStringList users;  // other runs with the client
    bool activeHere;
    const char* box;
  };
  // Covers this station, one other, a name ending in S, which takes only an apostrophe, and
  // several stations, which are listed with commas under a plural text.
  const Case cases[] = {
      {{}, true, "Client \"BUSY\" is currently active on THIS station"},
      {{"bob"}, false, "Client \"BUSY\" is currently active on bob's station"},
      {{"JAMES"}, false, "Client \"BUSY\" is currently active on JAMES' station"},
      {{"bob", "carl"},
       false,
       "Client \"BUSY\" is currently active on the following stations:\r\rbob,carl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // Removes the stations left by the previous case but keeps this run's own row, known by its
    // session id.
    dm->ZADOVeroDoreBase.execSql("DELETE FROM {ActiveUsers} WHERE MyGuid <> :g",
                                 {{"g", settings.SessionId}});
    for (const QString& u : c.users) AddStation(u, "BUSY");
    ::ActiveClientId = c.activeHere ? "BUSY" : "";
    script.clear();
    script.answer(fvui::DialogResult::Ok, c.box);
    EXPECT_THROW(DeleteRow("BUSY"), fvui::SilentAbort);
    EXPECT_NO_THROW(script.verify());
    EXPECT_EQ(Traces("BUSY"), full);
    EXPECT_EQ(List().Client.state(), fvdb::DatasetState::Browse);
  }
}

TEST_F(DeleteTest, ProtectedClientNeedsItsMasterPassword) {
  // The older form is scrambled with a key made from the client's id, so the text here must match
  // the id the client is added under.
  const QString scrambled = TEncrypt::Scramble("OLDPASS", Vexmo::TextToKey("OLD"));
  AddFullClient("NEW", fvclients::MakeMasterPasswordVerifier("secret"));
  AddFullClient("OLD", scrambled);
  // The text is captured by value because the callback runs later, when the password dialog opens.
  auto typing = [](const QString& text) {
    return [text](QDialog& d) { static_cast<TfmGetPasswordDlg&>(d).Password->setText(text); };
  };
  // Wrong password: denied, nothing removed. Cancelled prompt: a silent end.
  script.answerDialog(QDialog::Accepted, typing("guess"));
  script.answer(fvui::DialogResult::Ok, "Access denied!");
  EXPECT_THROW(DeleteRow("NEW"), fvui::SilentAbort);
  // A cancelled prompt has no "Access denied!" box queued, yet it ends in the same SilentAbort as
  // a wrong password.
  script.answerDialog(QDialog::Rejected);
  EXPECT_THROW(DeleteRow("NEW"), fvui::SilentAbort);
  EXPECT_NO_THROW(script.verify());
  EXPECT_EQ(Traces("NEW"), full);
  // The right password, as a verifier and as an earlier release's scrambled value.
  for (const auto& [id, password] : {std::pair{"NEW", "secret"}, std::pair{"OLD", "OLDPASS"}}) {
    // The password prompt comes first and the deletion question second, so the answers are queued
    // in that order.
    script.answerDialog(QDialog::Accepted, typing(password));
    script.answer(fvui::DialogResult::Yes, "Okay to delete");
    DeleteRow(id);
    EXPECT_EQ(Traces(id), none);
  }
  EXPECT_NO_THROW(script.verify());
}

TEST_F(DeleteTest, NoAnswerKeepsTheClient) {
  AddFullClient("KEEP");
  script.answer(fvui::DialogResult::No, "Okay to delete");
  // Declining is reported by SilentAbort and not by a normal return, so callers must expect the
  // exception.
  EXPECT_THROW(DeleteRow("KEEP"), fvui::SilentAbort);
  EXPECT_EQ(Traces("KEEP"), full);
}

}  // namespace
}  // namespace clienttest
