// Client roll-forward from a prior-year database made by our own schema code: each exclusion
// and option, the reset columns, a second run, the specific-client list, a missing prior year,
// cancel, and the state ids that must never land under an id this year already has.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QtTest/QTest>
#include <functional>
#include <string>

#include "clients/RollCli.h"
#include "platform/ui/HintText.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/SilentAbort.h"
#include "tests/clients/clientdata_fixture.h"

namespace clientdata {
namespace {

// Last year's Client table with one more column this year does not know.
fvdb::TableDef PriorClientDef() {
  fvdb::TableDef def = ClientTableDef();
  // Each prior-year client gets a value in this column. A roll that copied by last year's column
  // list would name a column that this year's table lacks.
  def.add("RetiredColumn", fvdb::FieldType::String, 10);
  return def;
}

// The tests share one made-up prior year and one way to run the roll. MakePriorYear() comes first,
// then Open(), then Roll() as often as needed; `dialogTitle` and `candidates` describe the latest
// dialog only.
class RollForwardTest : public ClientDataTest {
 protected:
  // A: regular; B: tax year 2013; C: terminated; D: final return; E: inactive; F: corrected
  // returns only; G: tax year 2016. Every one has notes, passwords, locked forms and a state.
  void MakePriorYear() {
    auto py = PriorYear();
    py->createTable("Client", PriorClientDef());
    py->createTable("CSID", CSIDTableDef());
    struct Row {
      const char* id;
      const char* year;
      int inactive, terminated, final, corrected;
    };
    for (const Row& r :
         {Row{"A", "2014", 0, 0, 0, 0}, Row{"B", "2013", 0, 0, 0, 0}, Row{"C", "2014", 0, 1, 0, 0},
          Row{"D", "2014", 0, 0, 1, 0}, Row{"E", "2014", 1, 0, 0, 0}, Row{"F", "2014", 0, 0, 0, 1},
          Row{"G", "2016", 0, 0, 0, 0}}) {
      py->execSql(
          "INSERT INTO {Client} (Id, Name1, TaxYear, InActive, MMREFTermBusiness, FinalReturn, "
          "CorrectedReturns, Notes, LockedForms, Password, PasswordA, PasswordW2C, TINType, TIN, "
          "RetiredColumn) VALUES (:id, :name, :year, :inactive, :term, :final, :corr, "
          "'call in May', :locked, 'pw-master', 'pw-misc', 'pw-w2c', 'EIN', '123456789', 'old')",
          {{"id", r.id},
           {"name", QString("Payer %1").arg(r.id)},
           {"year", r.year},
           {"inactive", r.inactive},
           {"term", r.terminated},
           {"final", r.final},
           {"corr", r.corrected},
           {"locked", QString(64, '1')}});
      py->execSql(
          "INSERT INTO {CSID} (ClientID, State, StateID, StateIndicator) VALUES "
          "(:id, 'OR', :sid, 1)",
          {{"id", r.id}, {"sid", QString("OR-%1").arg(r.id)}});
    }
    // Client A has a second state, so the prior year holds eight state ids for seven clients.
    py->execSql(
        "INSERT INTO {CSID} (ClientID, State, StateID, StateIndicator) VALUES "
        "('A', 'CA', 'CA-A', 0)");
  }

  // Runs the roll-forward with the dialog's boxes set by `options` (Begin), or cancelled.
  TRollForwardResult Roll(std::function<void(TfvRollClientDlg&)> options = {}, bool begin = true) {
    Batch();
    // The handler runs for a rejected dialog too, so a test can look inside the dialog without
    // rolling anything. The title and the client list are read before `options` changes a control.
    script.answerDialog(
        begin ? QDialog::Accepted : QDialog::Rejected,
        [this, options](QDialog& d) {
          auto& dlg = static_cast<TfvRollClientDlg&>(d);
          dialogTitle = dlg.windowTitle();
          candidates.clear();
          for (int i = 0; i < dlg.cbSpecificClient->count(); ++i)
            candidates << dlg.cbSpecificClient->itemText(i);
          // An empty function means the dialog's own defaults; calling it would throw, hence the
          // check.
          if (options) options(dlg);
        },
        "RollClient");
    return ActionRollForwardExecute(context);
  }

  // Clears the five exclusions only. The boxes for notes and passwords and the specific client
  // keep their settings.
  static void AllOff(TfvRollClientDlg& d) {
    for (QCheckBox* c : {d.chExcludeInactive, d.chExcludeTerminated, d.chExcludeFinalReturn,
                         d.chExcludeTaxReportPrior, d.chExcludeCorrectedReturns})
      c->setChecked(false);
  }

  // A column name can't be a bound parameter, so it is put into the text of the query, while the
  // id is bound.
  QString ClientText(const QString& id, const QString& column) {
    return Value(QString("SELECT %1 FROM {Client} WHERE Id = :id").arg(column), {{"id", id}})
        .toString();
  }
  // Gives one "State=StateID" entry per row in order of state, so client A after a full roll reads
  // CA=CA-A, OR=OR-A.
  QStringList States(const QString& id) {
    QStringList out;
    for (const fvdb::Row& r : dm->ZADOVeroDoreBase.select(
             "SELECT State, StateID FROM {CSID} WHERE ClientID = :id ORDER BY State", {{"id", id}}))
      out << r[0].toString() + "=" + r[1].toString();
    return out;
  }

  QString dialogTitle;
  QStringList candidates;
};

// The defaults refuse B (2013), C (terminated), D (final return) and G (2016), which leaves A, E
// and F: 3 rolled and 4 excluded. The other cases switch on one rule at a time, so a client
// missing from the result can be traced to that rule.
TEST_F(RollForwardTest, EachExclusionRefusesItsClients) {
  struct Case {
    const char* name;
    std::function<void(TfvRollClientDlg&)> options;
    QStringList rolled;
  };
  const QVector<Case> cases = {
      {"defaults", nullptr, {"A", "E", "F"}},
      {"all off", AllOff, {"A", "B", "C", "D", "E", "F", "G"}},
      {"inactive",
       [](TfvRollClientDlg& d) {
         AllOff(d);
         d.chExcludeInactive->setChecked(true);
       },
       {"A", "B", "C", "D", "F", "G"}},
      {"terminated",
       [](TfvRollClientDlg& d) {
         AllOff(d);
         d.chExcludeTerminated->setChecked(true);
       },
       {"A", "B", "D", "E", "F", "G"}},
      {"final return",
       [](TfvRollClientDlg& d) {
         AllOff(d);
         d.chExcludeFinalReturn->setChecked(true);
       },
       {"A", "B", "C", "E", "F", "G"}},
      {"other tax years",
       [](TfvRollClientDlg& d) {
         AllOff(d);
         // The year is compared with 2014 in both directions: B from 2013 and G from 2016 are both
         // refused.
         d.chExcludeTaxReportPrior->setChecked(true);
       },
       {"A", "C", "D", "E", "F"}},
      {"corrected returns",
       [](TfvRollClientDlg& d) {
         AllOff(d);
         d.chExcludeCorrectedReturns->setChecked(true);
       },
       {"A", "B", "C", "D", "E", "G"}},
      {"specific client",
       [](TfvRollClientDlg& d) {
         AllOff(d);
         // Naming one client refuses the other six, which are counted as excluded. D gets through
         // because its final-return rule is off.
         d.cbSpecificClient->setCurrentText("D");
       },
       {"D"}},
  };
  MakePriorYear();
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables and the log are emptied for each case. Clients left over from the last one would
    // be refused as already on file and would write lines to the log.
    dm->ZADOVeroDoreBase.execSql("DELETE FROM {Client}");
    dm->ZADOVeroDoreBase.execSql("DELETE FROM {CSID}");
    log.Clear();
    const TRollForwardResult r = Roll(c.options);
    EXPECT_TRUE(r.Ran);
    EXPECT_EQ(ClientIds(), c.rolled);
    EXPECT_EQ(r.Rolled, c.rolled.size());
    // Seven is the number of clients MakePriorYear() makes, so rolled and excluded must add up to
    // it.
    EXPECT_EQ(r.Excluded, 7 - c.rolled.size());
    EXPECT_TRUE(log.Lines().isEmpty()) << "refused clients get no line";
    EXPECT_EQ(progress->ProcessedCount, r.Rolled);
    EXPECT_EQ(progress->ExcludedCount, r.Excluded);
  }
  EXPECT_EQ(dialogTitle, "Roll Forward 2014 Clients (Filers)");
  EXPECT_FALSE(dm->ABSPYearDataBase.isConnected());
  // After the runs both tables must still have their handlers for posting errors, since they stay
  // in use once the roll is over.
  EXPECT_TRUE(dm->Client.onPostError);
  EXPECT_TRUE(dm->Csid.onPostError);
}

// F1 on each option and on the specific-client list opens that control's own topic; elsewhere
// in the dialog the dialog's.
TEST_F(RollForwardTest, F1OnEachOptionOpensItsOwnTopic) {
  MakePriorYear();
  Open();
  QList<int> opened;
  // The launcher is set for the whole program and refers to the local list, so it is taken out
  // again at the end of the test.
  fvui::SetContextHelpLauncher([&opened](int context) { opened << context; });
  Roll(
      [&opened](TfvRollClientDlg& d) {
        // The Begin button has no topic of its own here: it stands for the rest of the dialog and
        // gets the dialog's topic, 1320.
        const std::pair<QWidget*, int> cases[] = {
            {d.chExcludeInactive, 3680},        {d.chExcludeTerminated, 786},
            {d.chExcludeFinalReturn, 432},      {d.chExcludeTaxReportPrior, 433},
            {d.chExcludeCorrectedReturns, 434}, {d.chDoNotCopyNotes, 435},
            {d.chMaintainSecurity, 2480},       {d.cbSpecificClient, 3820},
            {d.bBegin, 1320}};
        for (const auto& [control, topic] : cases) {
          SCOPED_TRACE(control->objectName().toStdString() + " " + std::to_string(topic));
          // Cleared before each key press, so the check for a list of exactly one topic also
          // catches a help call made twice.
          opened.clear();
          QTest::keyClick(control, Qt::Key_F1);
          EXPECT_EQ(opened, QList<int>{topic});
        }
      },
      false);
  fvui::SetContextHelpLauncher({});
}

TEST_F(RollForwardTest, AClientWithAControlCharacterStaysBehindWithAWarning) {
  MakePriorYear();
  {
    // Opens the database that MakePriorYear() has just filled, to spoil two of its rows before the
    // roll reads them.
    fvdb::Database py;
    py.setFileName(settings.PriorYearDatabasePath);
    py.setPassword(settings.PriorYearPassword);
    py.connect(false);
    py.execSql("UPDATE {Client} SET Name1 = :name WHERE Id = 'A'",
               {{"name", QStringLiteral("Payer\x1b" "A")}});
    // CR and LF are control characters too, but they are allowed in a note, so F must still be
    // rolled.
    py.execSql("UPDATE {Client} SET Notes = :notes WHERE Id = 'F'",
               {{"notes", QStringLiteral("line one\r\ntwo")}});
  }
  Open();
  const TRollForwardResult r = Roll(AllOff);
  EXPECT_EQ(ClientIds(), QStringList({"B", "C", "D", "E", "F", "G"}));
  EXPECT_EQ(r.Rolled, 6);
  EXPECT_EQ(r.Excluded, 1);
  EXPECT_EQ(log.Lines(), QStringList{"Client ID \"A\": Control character #27 in Name1"});
  EXPECT_TRUE(States("A").isEmpty()) << "its state ids stay behind too";
  EXPECT_EQ(ClientText("F", "Notes"), "line one\r\ntwo") << "a note keeps its line breaks";
}

TEST_F(RollForwardTest, RolledRowsTakeTheirValuesAndTheResets) {
  MakePriorYear();
  Open();
  Roll();  // defaults: passwords kept, notes kept
  EXPECT_EQ(ClientText("A", "TaxYear"), "2015");
  EXPECT_EQ(ClientText("A", "Name1"), "Payer A");
  EXPECT_EQ(ClientText("A", "TIN"), "123456789");
  // Last year's string is 64 ones, so 64 zeros show that the locks were reset and not copied.
  EXPECT_EQ(ClientText("A", "LockedForms"), QString(64, '0'));
  EXPECT_EQ(ClientText("A", "Notes"), "call in May");
  EXPECT_EQ(ClientText("A", "Password"), "pw-master");
  EXPECT_EQ(ClientText("A", "PasswordW2C"), "pw-w2c");
  EXPECT_EQ(States("A"), QStringList({"CA=CA-A", "OR=OR-A"}));
  EXPECT_EQ(States("B"), QStringList()) << "no state ids of a refused client";

  // Without emptying the tables, client A would be already on file and the second run would leave
  // its row as it is.
  dm->ZADOVeroDoreBase.execSql("DELETE FROM {Client}");
  dm->ZADOVeroDoreBase.execSql("DELETE FROM {CSID}");
  Roll([](TfvRollClientDlg& d) {
    d.chDoNotCopyNotes->setChecked(true);
    d.chMaintainSecurity->setChecked(false);
  });
  EXPECT_EQ(ClientText("A", "Notes"), "");
  // The loop takes its columns from ClientPasswordColumns(), so a password column added there is
  // covered here as well.
  for (const QString& column : ClientPasswordColumns()) {
    SCOPED_TRACE(column.toStdString());
    EXPECT_EQ(ClientText("A", column), "");
  }
}

// A client already on file this year is not rolled again ("already on file"), but it gets last
// year's state ids of the states it lacks; a state it has keeps this year's id.
TEST_F(RollForwardTest, ASecondRunRollsNothingAndAddsTheStateIdsAClientLacks) {
  MakePriorYear();
  Open();
  Roll(AllOff);
  ASSERT_EQ(ClientIds().size(), 7);
  // This sets up both sides of the rule: A has lost CA, has its own new id for OR and has a state
  // last year did not know, while the other six have no state ids left.
  dm->ZADOVeroDoreBase.execSql("DELETE FROM {CSID}");
  dm->ZADOVeroDoreBase.execSql("UPDATE {Client} SET Name1 = 'New owner' WHERE Id = 'A'");
  dm->ZADOVeroDoreBase.execSql(
      "INSERT INTO {CSID} (ClientID, State, StateID, StateIndicator) VALUES ('A', 'NV', 'NV-1', "
      "1), ('A', 'OR', 'OR-NEW', 1)");
  const TRollForwardResult r = Roll(AllOff);
  EXPECT_EQ(r.Rolled, 0);
  EXPECT_EQ(r.Excluded, 7);
  EXPECT_EQ(log.Caption(), "Roll Forward Warning Log");
  ASSERT_EQ(log.Lines().size(), 7);
  EXPECT_EQ(log.Lines()[0], "Client ID \"A\" is already on file");
  EXPECT_EQ(ClientText("A", "Name1"), "New owner");
  EXPECT_EQ(States("A"), QStringList({"CA=CA-A", "NV=NV-1", "OR=OR-NEW"}));
  EXPECT_EQ(States("B"), QStringList({"OR=OR-B"}));
  // The two ids inserted for A stay, A gets CA back, and the six other clients get OR back: 2 + 1
  // + 6 = 9.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {CSID}"), 9);
  // The log was shown once after two runs: the first had nothing to warn about and so didn't open
  // it.
  EXPECT_EQ(log.TimesShown(), 1);
  // A client the run excludes gets nothing: with the defaults B (2013) is refused.
  dm->ZADOVeroDoreBase.execSql("DELETE FROM {CSID} WHERE ClientID = 'B'");
  Roll();
  EXPECT_TRUE(States("B").isEmpty());
}

TEST_F(RollForwardTest, TheSpecificClientListOffersOnlyUnassignedIds) {
  MakePriorYear();
  Open();
  // Only B is rolled here, so B is the one id missing from the next dialog's list. The empty first
  // entry of that list stands for no specific client.
  Roll([](TfvRollClientDlg& d) {
    AllOff(d);
    d.cbSpecificClient->setCurrentText("B");
  });
  Roll({}, /*begin=*/false);
  EXPECT_EQ(candidates, QStringList({"", "A", "C", "D", "E", "F", "G"}));

  Roll(AllOff);  // every id assigned now
  bool refused = false;
  Roll(
      [&refused](TfvRollClientDlg& d) {
        // The exception is caught inside the handler, so it doesn't pass through the dialog and
        // out of Roll(); the flag carries the outcome to the check below.
        try {
          d.cbSpecificClient->CheckDropDown();
        } catch (const fvui::SilentAbort&) {
          refused = true;
        }
      },
      /*begin=*/false);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(script.texts().contains("All prior year Client IDs have been assigned."));
}

TEST_F(RollForwardTest, CancelInTheDialogOrTheProgressWindowKeepsWhatWasDone) {
  MakePriorYear();
  Open();
  const TRollForwardResult none = Roll({}, /*begin=*/false);
  EXPECT_FALSE(none.Ran);
  EXPECT_TRUE(ClientIds().isEmpty());

  // The cancel comes at the third client, so A and B are already written and stay, while C and
  // those after it are not rolled.
  cancelAtRow = 3;
  rowsStarted = 0;
  const TRollForwardResult r = Roll(AllOff);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(ClientIds(), QStringList({"A", "B"}));
}

TEST(RollClientDialog, CaptionsDefaultsAndTheDatabaseLabel) {
  fvui::ScriptedPrompter script;
  script.setAcceptNotices(true);
  fvui::ScopedPrompter use(script);
  TfvRollClientDlg d;
  // The year given here appears in the captions, the prompt's title and the hint, so this test
  // needs no database. The box states checked below are the defaults that the other tests run
  // with.
  d.FormatCaptions("2014");
  d.SetPriorYearInfo("Client", "/data/VO2014/VO2014.abs", 12);
  struct Box {
    QCheckBox* box;
    const char* caption;
    bool checked;
  };
  for (const Box& b :
       {Box{d.chExcludeInactive, "Exclude filers who were inactive in 2014.", false},
        Box{d.chExcludeTerminated, "Exclude filers who terminated business last year.", true},
        Box{d.chExcludeFinalReturn, "Exclude filers who filed a final return last year.", true},
        Box{d.chExcludeTaxReportPrior, "Exclude filers with a tax reporting year prior to 2014.",
            true},
        Box{d.chExcludeCorrectedReturns, "Exclude filers marked for corrected returns only.",
            false},
        Box{d.chDoNotCopyNotes, "Erase each filer's note register.", false},
        Box{d.chMaintainSecurity, "(SECURITY)  Roll forward passwords used in 2014.", true}}) {
    SCOPED_TRACE(b.caption);
    EXPECT_EQ(b.box->text(), b.caption);
    EXPECT_EQ(b.box->isChecked(), b.checked);
  }
  EXPECT_EQ(d.lbRecords->text(), "Records:12");
  d.lbDatabaseClick();
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts()[0].caption, "2014 Database Location");
  EXPECT_EQ(script.prompts()[0].text, "/data/VO2014/VO2014.abs");
  // The client list's hint has only its status-line part, the database label's only its balloon.
  EXPECT_EQ(fvui::shortHint(fvui::hintOf(d.cbSpecificClient)), "");
  EXPECT_EQ(fvui::longHint(fvui::hintOf(d.cbSpecificClient)),
            "List of Client IDs from the prior year that have not been assigned this year.");
  // The tooltip comes from the short part of the hint, which is empty for this control.
  EXPECT_EQ(d.cbSpecificClient->toolTip(), "");
  EXPECT_EQ(fvui::shortHint(fvui::hintOf(d.lbDatabase)),
            "2014 Database Location:\r\n/data/VO2014/VO2014.abs");
  EXPECT_EQ(fvui::longHint(fvui::hintOf(d.lbDatabase)), "");
}

// MakePriorYear() is not called, so there is no prior-year database to open. The action is run
// directly and not through Roll(), because it stops before the dialog that Roll() would script an
// answer for.
TEST_F(RollForwardTest, AMissingPriorYearStopsWithTheAdvice) {
  Open();
  Batch();
  EXPECT_THROW(ActionRollForwardExecute(context), fvui::SilentAbort);
  ASSERT_EQ(script.texts().size(), 1);
  EXPECT_TRUE(
      script.texts()[0].startsWith("Failed to open prior year client information.\r\n"
                                   "See the \"Locate Prior Year Database\""));
  EXPECT_FALSE(dm->ABSPYearDataBase.isConnected());
}

}  // namespace
}  // namespace clientdata
