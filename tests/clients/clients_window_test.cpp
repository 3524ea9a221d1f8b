// The client window: the save checks with their exact messages, the duplicate-id rules, the
// copy (its state ids and ALE members exist once a unique id is typed, and a cancelled copy
// takes them away again), and the master password: set as a verifier, checked before an edit,
// an earlier release's scrambled value accepted once and replaced.
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "clients/FVCli.h"
#include "clients/MasterPassword.h"
#include "core/Encrypt.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/fvdm/uPasswordDlg.h"
#include "core/vexmo/Text.h"
#include "platform/ui/DbEdit.h"
#include "shell/FormPasswords.h"
#include "tests/clients/clients_fixture.h"

namespace clienttest {
namespace {

// Opens the client window in a mode, fills the Client record, calls the handlers behind its
// controls and reads the outcome back by SQL. The window and the tests share dm->Client, so a
// field set through the cursor belongs to the record the window is working on. For an edit or a
// copy the list's cursor must stand on the client before the window is opened. Answers to boxes
// and password dialogs are queued before the step that shows them, and a record left pending is
// cancelled or closed away.
class WindowTest : public ClientTest {
 protected:
  // FormShow is called by hand because the window is never shown, and the mode has to be set
  // before it. A question asked on opening comes up inside this call, so its answer must already
  // be queued.
  std::unique_ptr<TfvClient> Window(int mode) {
    auto w = std::make_unique<TfvClient>();
    w->SetMode(mode);
    w->FormShow();
    return w;
  }
  // Writes to the cursor and not through an input control, so no exit handler runs; a test that
  // needs the id check calls edIDExit itself. The record must already be in insert or edit.
  void Set(const char* field, const QVariant& value) {
    dm->Client.fieldByName(field).setValue(value);
  }
  // Serves both password dialogs: the one that asks gets the text once, the one that sets gets it
  // in Verify too. The text is captured by value because the script runs after this function has
  // returned.
  static fvui::ScriptedPrompter::DialogScript Typing(const QString& text) {
    return [text](QDialog& d) {
      if (auto* get = qobject_cast<TfmGetPasswordDlg*>(&d)) get->Password->setText(text);
      if (auto* set = qobject_cast<TfmPasswordDlg*>(&d)) {
        set->Password->setText(text);
        set->Verify->setText(text);
      }
    };
  }
  // Reads the table and not the cursor, so a value still pending in the record does not pass for a
  // saved one.
  QString Stored(const QString& id) {
    return dm->ZADOVeroDoreBase
        .selectValue("SELECT Password FROM {Client} WHERE Id = :id", {{"id", id}})
        .toString();
  }
};

// A name of blanks counts as missing. A refusal shows the message, turns to the page holding the
// field and writes no row.
TEST_F(WindowTest, SaveChecksNameThePageAndTheField) {
  struct Case {
    const char* what;
    QString name1, corporateName1, telephone;
    // Goes into CorporateApplies, which makes the corporate name required: "Acme" without one is
    // refused when this is true and saved when it is false.
    bool reportToIrs;
    const char* message;  // empty: saved
    const char* page;
  };
  const Case cases[] = {
      {"no name", "", "", "(555) 123-4567", false, "Field \"Filer's name line 1\" requires input",
       "General"},
      {"blank name", "   ", "", "(555) 123-4567", false,
       "Field \"Filer's name line 1\" requires input", "General"},
      {"corporate name needed", "Acme", "", "(555) 123-4567", true,
       "Field \"Corporate name line 1\" requires input", "Corporate"},
      {"no telephone", "Acme", "", "", false, "Field \"Filer's Telephone\" requires input",
       "Contacts"},
      {"complete", "Acme", "", "(555) 123-4567", false, "", "General"},
      {"complete with corporate", "Acme", "Acme Holding", "(555) 123-4567", true, "", "General"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script.clear();
    auto w = Window(TfvClient::ModeNew);
    // Each case has its own id, C1 to C6, so a row saved by one case cannot disturb the count of
    // another.
    const QString id = "C" + QString::number(++n);
    Set("Id", id);
    Set("Name1", c.name1);
    Set("CorporateName1", c.corporateName1);
    Set("CorporateApplies", c.reportToIrs);
    Set("TelephoneForQuestions", c.telephone);
    if (*c.message) {
      script.answer(fvui::DialogResult::Ok, c.message);
      EXPECT_THROW(w->bOKClick(), fvui::SilentAbort);
      EXPECT_EQ(w->Pages->tabText(w->Pages->currentIndex()), c.page);
      EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client} WHERE Id = :id", id), 0);
      // The refused record is still pending on the shared cursor and has to go before the next
      // case opens its window.
      script.answer(fvui::DialogResult::Yes, "");  // cancel the changes on closing
      EXPECT_TRUE(w->FormCloseQuery());
    } else {
      script.answer(fvui::DialogResult::No, "Client \"" + id + "\"");  // add another?
      w->bOKClick();
      EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client} WHERE Id = :id", id), 1);
      EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    EXPECT_NO_THROW(script.verify());
  }
}

// In a new client's window an id already on file brings a question, and No closes the window as
// rejected and ends the insert. The wording tells an inactive client from an active one.
TEST_F(WindowTest, NewClientWithAnExistingIdSavesNothingOnNo) {
  AddClient("ACME", "Acme");
  AddClient("OLD", "Old", true);
  // (id, left through the name-control edit rather than the Id edit)
  for (const auto& [id, viaNameControl] :
       {std::pair{"ACME", false}, std::pair{"OLD", false}, std::pair{"ACME", true}}) {
    SCOPED_TRACE(id);
    auto w = Window(TfvClient::ModeNew);
    Set("Id", id);
    const QString kind = QString(id) == "OLD" ? "INACTIVE Client" : "Client";
    script.answer(fvui::DialogResult::No, kind + " \"" + id + "\" is already on file!");
    if (viaNameControl)
      emit w->edNameControl->editingFinished();  // leaving the name control checks the id too
    else
      w->edIDExit();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(dm->Client.state(), fvdb::DatasetState::Browse);
  }
  // Count binds :id in each call, so the query has to use it even though the whole table is meant;
  // the two clients added above are still the only ones.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client} WHERE Id <> :id", ""), 2);
  EXPECT_NO_THROW(script.verify());
}

TEST_F(WindowTest, NewClientStateIdFixesTheIdAndCancelRemovesIt) {
  auto w = Window(TfvClient::ModeNew);
  Set("Id", "NEWC");
  w->edIDExit();
  w->cbState->setCurrentText("NJ");
  w->edStateId->setText("123");
  // The state id is written at once under NEWC, while the client itself is still unsaved. The Id
  // edit is locked from then on, since another id would leave that row without its client.
  w->bSaveStateClick();
  EXPECT_FALSE(w->edID->isEnabled());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {CSID} WHERE ClientID = :id", "NEWC"), 1);
  Set("Name1", "New client");
  script.answer(fvui::DialogResult::Yes, "");
  // Closing with Yes has to undo more than the pending record: the state id is already in its
  // table and is deleted too.
  EXPECT_TRUE(w->FormCloseQuery());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {CSID} WHERE ClientID = :id", "NEWC"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client} WHERE Id = :id", "NEWC"), 0);
  EXPECT_NO_THROW(script.verify());
}

// Prepares a source client with two state ids, two ALE members and a password in the earlier
// scrambled form, and puts the list's cursor on it.
class CopyTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The scrambled value is keyed by the client's id, so under another id it would not open; a
    // copy has to convert it.
    AddClient("SRC", "Source", false, "2015", TEncrypt::Scramble("pw", Vexmo::TextToKey("SRC")));
    fvdb::Database& db = dm->ZADOVeroDoreBase;
    // The telephone lets the copy pass the save check, and CorrectedReturns = 1 keeps the window
    // from asking on opening whether the copy is a correction client.
    db.execSql(
        "UPDATE {Client} SET TelephoneForQuestions = '(555) 123-4567', "
        "CorrectedReturns = 1 WHERE Id = 'SRC'");
    db.execSql(
        "INSERT INTO {CSID} (ClientID, State, StateID, StateIndicator) VALUES "
        "('SRC', 'NJ', '1', 1), ('SRC', 'NY', '2', 0)");
    db.execSql(
        "INSERT INTO {ALEGroup} (ClientID, MFTE, Name1, TIN) VALUES "
        "('SRC', 5, 'Member A', '111111111'), ('SRC', 7, 'Member B', '222222222')");
    TfvLocateClient& l = List();
    l.Client.refresh();
    ASSERT_TRUE(l.Client.findKey({"SRC"}));
  }
  // Adds both tables together: a complete set is 2 state ids + 2 members = 4.
  qint64 Rows(const QString& id) {
    return Count("SELECT COUNT(*) FROM {CSID} WHERE ClientID = :id", id) +
           Count("SELECT COUNT(*) FROM {ALEGroup} WHERE ClientID = :id", id);
  }
};

TEST_F(CopyTest, CopyGetsStateIdsMembersAndThePasswordUnderTheNewId) {
  auto w = Window(TfvClient::ModeCopy);
  EXPECT_EQ(w->windowTitle(), "Copy Filer (SRC)");
  Set("Id", "DST");
  // Leaving the Id edit with an unused id is what writes the copied rows, so the id is locked
  // afterwards.
  w->edIDExit();
  EXPECT_EQ(Rows("DST"), 4);  // before the client row is saved
  EXPECT_FALSE(w->edID->isEnabled());
  // No answer is queued: unlike a new client, a copy is saved without the question about adding
  // another.
  w->bOKClick();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client} WHERE Id = :id", "DST"), 1);
  const auto row = dm->ZADOVeroDoreBase.select(
      "SELECT LockedForms, SourceId, Name1 FROM {Client} WHERE Id = 'DST'");
  EXPECT_EQ(row[0][0].toString(), QString(64, '0'));
  EXPECT_EQ(row[0][1].toString(), "SRC");
  EXPECT_EQ(row[0][2].toString(), "Source");
  // Accepted, and not AcceptedOld, shows that the copy holds a verifier and no longer the
  // scrambled value.
  EXPECT_EQ(fvclients::CheckMasterPassword("DST", "pw", Stored("DST")),
            fvclients::MasterCheck::Accepted);
  EXPECT_EQ(Rows("SRC"), 4);
  EXPECT_NO_THROW(script.verify());
}

TEST_F(CopyTest, CancelledCopyTakesItsStateIdsAndMembersAway) {
  auto w = Window(TfvClient::ModeCopy);
  Set("Id", "DST");
  w->edIDExit();
  ASSERT_EQ(Rows("DST"), 4);
  script.answer(fvui::DialogResult::Yes, "");
  EXPECT_TRUE(w->FormCloseQuery());
  EXPECT_EQ(Rows("DST"), 0);
  // The clean-up goes by the new id, so the source keeps its four rows.
  EXPECT_EQ(Rows("SRC"), 4);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client} WHERE Id = :id", "DST"), 0);
  EXPECT_NO_THROW(script.verify());
}

// Unlike a new client's window, the copy refuses a used id outright: the field is emptied and the
// edit stays enabled so that another id can be typed.
TEST_F(CopyTest, AnIdAlreadyAssignedIsRefusedAndEmptied) {
  auto w = Window(TfvClient::ModeCopy);
  Set("Id", "SRC");
  script.answer(fvui::DialogResult::Ok, "Client ID \"SRC\" has already been assigned");
  EXPECT_THROW(w->edIDExit(), fvui::SilentAbort);
  EXPECT_TRUE(dm->Client.fieldByName("Id").asString().isEmpty());
  EXPECT_TRUE(w->edID->isEnabled());
  EXPECT_EQ(Rows("SRC"), 4);  // nothing written twice under the source's id
  EXPECT_NO_THROW(script.verify());
}

TEST_F(CopyTest, CopyOfAClientWithoutCorrectionsAsksWhetherItIsOne) {
  dm->ZADOVeroDoreBase.execSql("UPDATE {Client} SET CorrectedReturns = 0 WHERE Id = 'SRC'");
  // The flag was changed by SQL after the list had read the row, so without the refresh the window
  // could start from the old value.
  List().Client.refresh();
  script.answer(fvui::DialogResult::Yes, "Are you creating a CORRECTION client");
  auto w = Window(TfvClient::ModeCopy);
  EXPECT_TRUE(dm->Client.fieldByName("CorrectedReturns").asBoolean());
  EXPECT_NO_THROW(script.verify());
}

TEST_F(WindowTest, MasterPasswordIsStoredAsAVerifierAndChecksEdits) {
  AddClient("ACME", "Acme");
  TfvLocateClient& l = List();
  ASSERT_TRUE(l.Client.findKey({"ACME"}));
  {
    // The block destroys this window before the next one is made, so the check below starts with a
    // window that is not yet authorized.
    auto w = Window(TfvClient::ModeEdit);
    script.answerDialog(QDialog::Accepted, Typing("Open Sesame"));
    // The verifier is in the table right after this call, with no OK or Apply.
    w->bPasswordClick();
  }
  const QString stored = Stored("ACME");
  EXPECT_TRUE(IsFormPasswordVerifier(stored));
  EXPECT_FALSE(stored.contains("Sesame"));
  // A wrong password refuses the edit; the right one allows it.
  auto w = Window(TfvClient::ModeEdit);
  script.answerDialog(QDialog::Accepted, Typing("guess"));
  script.answer(fvui::DialogResult::Ok, "Access denied!");
  // The check hangs on the data module's own edit(), so it also holds for an edit that does not
  // start from a button of the window. The abort leaves the record in browse.
  EXPECT_THROW(dm->Client.edit(), fvui::SilentAbort);
  EXPECT_EQ(dm->Client.state(), fvdb::DatasetState::Browse);
  script.answerDialog(QDialog::Accepted, Typing("Open Sesame"));
  dm->Client.edit();
  EXPECT_TRUE(w->Authorized);
  dm->Client.cancel();
  dm->Client.edit();  // authorized once per window: no second prompt
  dm->Client.cancel();
  EXPECT_NO_THROW(script.verify());
}

TEST_F(WindowTest, OldScrambledMasterPasswordIsAcceptedOnceAndReplaced) {
  AddClient("ACME", "Acme", false, "2015", TEncrypt::Scramble("legacy", Vexmo::TextToKey("ACME")));
  TfvLocateClient& l = List();
  ASSERT_TRUE(l.Client.findKey({"ACME"}));
  auto w = Window(TfvClient::ModeEdit);
  script.answerDialog(QDialog::Accepted, Typing("legacy"));
  dm->Client.edit();
  Set("Name1", "Acme Two");
  // AddClient gives no telephone, and the save would be refused without one.
  Set("TelephoneForQuestions", "(555) 123-4567");
  w->bApplyClick();
  const QString stored = Stored("ACME");
  ASSERT_TRUE(IsFormPasswordVerifier(stored));
  // The same password still opens the client, now as Accepted where the scrambled value would give
  // AcceptedOld.
  EXPECT_EQ(fvclients::CheckMasterPassword("ACME", "legacy", stored),
            fvclients::MasterCheck::Accepted);
  EXPECT_NO_THROW(script.verify());
}

TEST_F(WindowTest, ErasingTheMasterPasswordNeedsIt) {
  AddClient("ACME", "Acme", false, "2015", fvclients::MakeMasterPasswordVerifier("pw"));
  TfvLocateClient& l = List();
  ASSERT_TRUE(l.Client.findKey({"ACME"}));
  auto w = Window(TfvClient::ModeEdit);
  // The password is asked for first and the question about erasing follows, so the answers are
  // queued in that order.
  script.answerDialog(QDialog::Accepted, Typing("pw"));
  script.answer(fvui::DialogResult::Yes, "Do you want to erase this filer's password?");
  w->bPasswordClick();
  EXPECT_TRUE(Stored("ACME").isEmpty());
  EXPECT_NO_THROW(script.verify());
}

TEST_F(WindowTest, SuppressInstructionsForAllClients) {
  AddClient("ONE");
  AddClient("TWO");
  // Only ONE starts with the setting. After No the count stays 1; after Yes the value of the
  // current row has reached TWO as well, which makes 2.
  dm->ZADOVeroDoreBase.execSql("UPDATE {Client} SET SuppressInstructionsA = 1 WHERE Id = 'ONE'");
  List().Client.refresh();
  ASSERT_TRUE(List().Client.findKey({"ONE"}));
  auto w = Window(TfvClient::ModeEdit);
  script.answer(fvui::DialogResult::No, "This setting will be used for all clients.");
  w->bAllClientsClick();
  EXPECT_EQ(
      Count("SELECT COUNT(*) FROM {Client} WHERE SuppressInstructionsA = 1 AND Id <> :id", ""), 1);
  script.answer(fvui::DialogResult::Yes, "This setting will be used for all clients.");
  w->bAllClientsClick();
  EXPECT_EQ(
      Count("SELECT COUNT(*) FROM {Client} WHERE SuppressInstructionsA = 1 AND Id <> :id", ""), 2);
  EXPECT_NO_THROW(script.verify());
}

TEST_F(WindowTest, FilerTypesExcludeEachOther) {
  auto w = Window(TfvClient::ModeNew);
  Set("T99KPSE", true);
  Set("T99KEPF", true);
  // Set does not run the click handler, so both types stand as true until this call. The type
  // named in the call stays and the other is cleared.
  w->FilerTypeClicked("T99KEPF");
  EXPECT_FALSE(dm->Client.fieldByName("T99KPSE").asBoolean());
  EXPECT_TRUE(dm->Client.fieldByName("T99KEPF").asBoolean());
  EXPECT_FALSE(dm->Client.fieldByName("T99KTPP").asBoolean());
  // Ends the pending insert before the fixture is torn down.
  dm->Client.cancel();
}

}  // namespace
}  // namespace clienttest
