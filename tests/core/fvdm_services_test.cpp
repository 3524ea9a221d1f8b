// The data module's services: the engine-error handler (each code's text and buttons, Retry
// repeating the operation), the per-client form tables, transactions, the client filters of
// CSID and the form images of the forms database.
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/fvdm/FormsDatabase.h"
#include "platform/ui/SilentAbort.h"
#include "tests/core/fvdm_fixture.h"

namespace fvdmtest {
namespace {

// A prompter whose message boxes are answered by a function (which may change the world, as
// the other user does while the box is up).
class CallbackPrompter : public fvui::Prompter {
 public:
  std::function<fvui::DialogResult(const fvui::MessageRequest&)> onMessage;
  QVector<fvui::MessageRequest> asked;

 protected:
  fvui::DialogResult doMessage(const fvui::MessageRequest& r) override {
    asked << r;
    return onMessage(r);
  }
  std::optional<QString> doInputBox(const fvui::InputRequest&) override {
    throw fvui::PromptScriptError("unexpected input box");
  }
  int doExecDialog(QDialog&) override { throw fvui::PromptScriptError("unexpected dialog"); }
  void doBeep(fvui::BeepKind) override {}
};

class ServicesTest : public DataModuleTest {};

TEST_F(ServicesTest, EngineErrorsGiveTheirTextsAndButtons) {
  TFVDM& fv = Open();
  using fvui::ButtonSet;
  using fvui::DialogResult;
  struct Case {
    int code;
    DialogResult answer;
    const char* caption;
    QString text;
    ButtonSet buttons;
    fvui::MessageKind kind;
    bool topMost;
    fvdb::ErrorAction action;
  };
  const QString engineText = "Duplicate key in index RECIPIENT";
  const QVector<Case> cases = {
      {-13, DialogResult::Retry, "Information", "Table is locked!", ButtonSet::RetryCancel,
       fvui::MessageKind::Information, true, fvdb::ErrorAction::Retry},
      {-13, DialogResult::Cancel, "Information", "Table is locked!", ButtonSet::RetryCancel,
       fvui::MessageKind::Information, true, fvdb::ErrorAction::Abort},
      {-12, DialogResult::Retry, "Information", "Record is locked by another user!",
       ButtonSet::RetryCancel, fvui::MessageKind::Information, true, fvdb::ErrorAction::Retry},
      {-8, DialogResult::Ok, "Error", engineText + ". Modify the record and try again.",
       ButtonSet::Ok, fvui::MessageKind::Error, false, fvdb::ErrorAction::Abort},
      {-7, DialogResult::Ok, "Information",
       "Record was deleted by another user.\r\nTable will now be refreshed!", ButtonSet::Ok,
       fvui::MessageKind::Information, true, fvdb::ErrorAction::Abort},
      {-6, DialogResult::Ok, "Information",
       "Record was deleted by another user.\r\nTable will now be refreshed!", ButtonSet::Ok,
       fvui::MessageKind::Information, true, fvdb::ErrorAction::Abort},
      {-5, DialogResult::Ok, "Information",
       "This record was modified by another user and will be refreshed!", ButtonSet::Ok,
       fvui::MessageKind::Information, true, fvdb::ErrorAction::Abort},
      {-4, DialogResult::Ok, "Information",
       "This record was modified by another user and will be refreshed!", ButtonSet::Ok,
       fvui::MessageKind::Information, true, fvdb::ErrorAction::Abort},
      {-1, DialogResult::Ok, "Error", engineText, ButtonSet::Ok, fvui::MessageKind::Error, false,
       fvdb::ErrorAction::Abort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    script.clear();
    script.answer(c.answer);
    fvdb::DbError error(c.code, engineText);
    fvdb::ErrorAction action = fvdb::ErrorAction::Fail;
    fv.Recipient.append();
    fv.DataSetErrorHandler(fv.Recipient, error, action);
    if (fv.Recipient.state() != fvdb::DatasetState::Browse) fv.Recipient.cancel();
    EXPECT_EQ(action, c.action);
    ASSERT_EQ(script.prompts().size(), 1);
    const fvui::PromptRecord& box = script.prompts()[0];
    EXPECT_EQ(box.caption, c.caption);
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.buttons, fvui::buttonsOf(c.buttons));
    EXPECT_EQ(box.defaultButton, 0);
    EXPECT_EQ(box.kind, c.kind);
    EXPECT_EQ(box.topMost, c.topMost);
    script.verify();
  }
}

TEST_F(ServicesTest, RetryRepeatsTheLockedEdit) {
  TFVDM& fv = Open();
  auto other = Peek();
  other->setSessionId(NewSessionId());
  fv.Transmitter.first();
  const qint64 rid = other->selectValue("SELECT _rid FROM {Transmitter}").toLongLong();
  ASSERT_TRUE(other->tryLockRow("Transmitter", rid)) << "another user is editing the row";

  CallbackPrompter boxes;
  fvui::ScopedPrompter use(boxes);
  boxes.onMessage = [&](const fvui::MessageRequest& r) {
    EXPECT_EQ(r.text, "Record is locked by another user!");
    if (boxes.asked.size() == 1) return fvui::DialogResult::Retry;  // still locked: asked again
    other->unlockRow("Transmitter", rid);                           // the other user is done
    return fvui::DialogResult::Retry;
  };
  fv.Transmitter.edit();
  EXPECT_EQ(fv.Transmitter.state(), fvdb::DatasetState::Edit) << "the retried edit went through";
  EXPECT_EQ(boxes.asked.size(), 2);
  fv.Transmitter.cancel();

  // Cancel abandons the edit without a further message.
  ASSERT_TRUE(other->tryLockRow("Transmitter", rid));
  boxes.asked.clear();
  boxes.onMessage = [](const fvui::MessageRequest&) { return fvui::DialogResult::Cancel; };
  EXPECT_ANY_THROW(fv.Transmitter.edit());
  EXPECT_EQ(fv.Transmitter.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(boxes.asked.size(), 1);
  other->unlockRow("Transmitter", rid);
}

TEST_F(ServicesTest, PostErrorHandlerCanBeDetachedForBatches) {
  TFVDM& fv = Open();
  fv.DetachPostErrorHandler("client");
  EXPECT_FALSE(fv.Client.onPostError);
  EXPECT_TRUE(fv.Client.onEditError) << "only the post error is detached";
  fv.DetachPostErrorHandler("Csid");
  EXPECT_FALSE(fv.Csid.onPostError);
  fv.DetachPostErrorHandler("Recipient");
  EXPECT_TRUE(fv.Recipient.onPostError) << "other names do nothing";
  fv.AttachPostErrorHandler("CLIENT");
  fv.AttachPostErrorHandler("csid");
  EXPECT_TRUE(fv.Client.onPostError);
  EXPECT_TRUE(fv.Csid.onPostError);
}

TEST_F(ServicesTest, EnsureFormTableCreatesTablesAndCompanions) {
  TFVDM& fv = Open();
  fvdb::Database& db = fv.ZADOVeroDoreBase;
  EXPECT_TRUE(fv.EnsureFormTable("T00A", ""));
  EXPECT_TRUE(db.tableExists("T00A"));
  const QStringList before = db.tableNames();
  EXPECT_TRUE(fv.EnsureFormTable("T00A", ""));
  EXPECT_EQ(db.tableNames(), before) << "a second call creates nothing";
  EXPECT_TRUE(fv.EnsureFormTable("T00A", "ABC1"));
  EXPECT_TRUE(db.tableExists("T00AABC1"));

  EXPECT_FALSE(db.tableExists("TW3C"));
  EXPECT_TRUE(fv.EnsureFormTable("TW2C", "ABC1"));
  EXPECT_TRUE(db.tableExists("TW3C"));
  EXPECT_TRUE(db.tableExists("TW2CABC1"));
  EXPECT_TRUE(fv.EnsureFormTable("TW2C", "XYZ"));
  EXPECT_TRUE(db.tableExists("TW2CXYZ")) << "with TW3C there, only the client's table";

  EXPECT_TRUE(fv.EnsureFormTable("T5CM", "ABC1"));
  for (const char* t : {"T94C", "T5CDABC1", "T5CMABC1"}) EXPECT_TRUE(db.tableExists(t)) << t;
  EXPECT_TRUE(fv.EnsureFormTable("T5BM", "ABC1"));
  for (const char* t : {"T5BDABC1", "T5BMABC1"}) EXPECT_TRUE(db.tableExists(t)) << t;
  for (const char* prefix : {"T003", "T00X", "T002", "T008", "T004", "T00B", "T005", "T00P", "T001",
                             "T00F", "T006", "T0MC", "T00T", "T00D", "T007", "T00Q", "T009", "T00S",
                             "T00M", "T00N", "T00Z", "T00L", "T00V", "T00K", "T00W", "T0W2"}) {
    EXPECT_TRUE(fv.EnsureFormTable(prefix, "ABC1")) << prefix;
    EXPECT_TRUE(db.tableExists(QString(prefix) + "ABC1")) << prefix;
  }
  script.verify();
}

TEST_F(ServicesTest, EnsureFormTableStopsOnUnknownPrefixes) {
  TFVDM& fv = Open();
  for (const QString& prefix : {QString("ZZZZ"), QString("t00a"), QString("T5CD")}) {
    script.clear();
    script.answer(fvui::DialogResult::Ok);
    EXPECT_THROW(fv.EnsureFormTable(prefix, "ABC1"), fvui::SilentAbort) << prefix.toStdString();
    ASSERT_EQ(script.prompts().size(), 1);
    EXPECT_EQ(script.prompts()[0].text, "Unable to create table " + prefix + "ABC1.");
    EXPECT_EQ(script.prompts()[0].kind, fvui::MessageKind::Error);
    EXPECT_FALSE(fv.ZADOVeroDoreBase.tableExists(prefix + "ABC1"));
  }
}

TEST_F(ServicesTest, OneTransactionAtATime) {
  TFVDM& fv = Open();
  EXPECT_NO_THROW(fv.Commit());
  EXPECT_NO_THROW(fv.Rollback());
  fv.StartTransaction();
  try {
    fv.StartTransaction();
    ADD_FAILURE() << "a second transaction started";
  } catch (const fvdb::DbError& e) {
    EXPECT_EQ(e.message(), "Database is already within a transaction");
  }
  fv.ZADOVeroDoreBase.execSql("UPDATE {Indicia} SET Line1 = 'X'");
  fv.Rollback();
  EXPECT_EQ(Peek()->selectValue("SELECT Line1 FROM {Indicia}").toString(), "FIRST-CLASS MAIL");
  fv.Rollback();  // after the work: nothing
}

TEST_F(ServicesTest, ClientFiltersMatchExactlyThatId) {
  TFVDM& fv = Open();
  {
    auto db = Peek();
    db->execSql(
        "INSERT INTO {CSID} (ClientID, State, StateID) VALUES ('AB''C', 'NY', '1'), "
        "('AB', 'NY', '2'), ('AB''CD', 'NY', '3'), ('ab''c', 'NJ', '4')");
  }
  fv.Csid.refresh();
  fv.FilterCsid("AB'C");
  EXPECT_EQ(fv.CsidClientId, "AB'C");
  EXPECT_EQ(fv.Csid.recordCount(), 2) << "without case, without partial matches";
  fv.FilterCsid("AB");
  EXPECT_EQ(fv.Csid.recordCount(), 1);
  fv.Csid.first();
  EXPECT_EQ(fv.Csid.fieldByName("Description").asString(), "New York") << "looked up in States";
  fv.FilterALEGroup("X' OR 1=1 --");
  EXPECT_EQ(fv.AleGroupClientId, "X' OR 1=1 --");
  EXPECT_EQ(fv.ALEGroup.recordCount(), 0);
}

TEST_F(ServicesTest, RepairQuestionAndNotice) {
  TFVDM& fv = Open();
  script.answer(fvui::DialogResult::Yes, "Database needs to be repaired.\r\n\r\nOkay to proceed?");
  EXPECT_TRUE(fv.ZADOVeroDoreBaseNeedRepair());
  script.answer(fvui::DialogResult::No);
  EXPECT_FALSE(fv.ZADOVeroDoreBaseNeedRepair());
  script.answer(fvui::DialogResult::Ok, "Database has been repaired.");
  fv.ZADOVeroDoreBaseAfterRepair();
  EXPECT_FALSE(script.prompts().last().position.has_value()) << "centred on the screen";
  script.verify();
}

// A damaged current-year file reaches the user: "Database needs to be repaired." (Yes repairs
// it), then "Database has been repaired."; the data module opens the repaired file.
TEST_F(ServicesTest, ADamagedDatabaseAsksForItsRepairAndSaysWhenItIsDone) {
  Open();
  dm.reset();
  {
    QFile f(settings.DatabasePath);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    ASSERT_GT(pages, 4);
    f.seek(4096 * (pages - 2) + 200);
    f.write(QByteArray(64, '\0'));
  }
  script.answer(fvui::DialogResult::Yes, "Database needs to be repaired.");
  script.answer(fvui::DialogResult::Ok, "Database has been repaired.");
  TFVDM& fv = Reopen();
  EXPECT_NO_THROW(script.verify());
  EXPECT_TRUE(fv.ZADOVeroDoreBase.isConnected());
  EXPECT_FALSE(fv.ConnectFailed);
  EXPECT_TRUE(QFileInfo::exists(settings.DatabasePath + ".damaged"));
}

class FormImageTest : public DataModuleTest {
 protected:
  QString formsFile() const { return dir.file("FORMS/2015/GDIFORMS.ABS"); }
  void MakeForms() {
    CreateDatabaseFile(formsFile(), key);
    fvdb::Database db;
    db.setFileName(formsFile());
    db.setPassword(key);
    db.connect(false);
    fvdm::StoreFormImage(db, "1099MISC", QByteArray("template bytes\0with a zero", 26));
  }
};

TEST_F(FormImageTest, LoadsAnImageAndLetsTheFormsDatabaseGo) {
  MakeForms();
  TFVDM& fv = Open();
  QByteArray image;
  fv.LoadFormImage("1099MISC", image);
  EXPECT_EQ(image, QByteArray("template bytes\0with a zero", 26));
  EXPECT_FALSE(fv.ABSCYearFormsConnection.isConnected()) << "held only while one image is read";
  fv.LoadFormImage("1099MISC", image);  // opens it again
  EXPECT_EQ(image.size(), 26);
  script.verify();
}

TEST_F(FormImageTest, MissingImageAsksWhetherToEndTheProgram) {
  MakeForms();
  TFVDM& fv = Open();
  QByteArray image("unchanged");
  script.answer(fvui::DialogResult::No, "load Enhanced Metafile W2XX");
  fv.LoadFormImage("W2XX", image);
  EXPECT_EQ(image, "unchanged");
  EXPECT_EQ(main.terminated, -1);
  EXPECT_EQ(script.prompts()[0].text,
            "An error has occurred while attempting to load Enhanced Metafile W2XX. It is "
            "suggested you cancel this application immediately and contact Vexmo technical "
            "support at 555-0100 for assistance.\r\n\r\nDo you want to cancel this application?");
  script.answer(fvui::DialogResult::Yes);
  EXPECT_THROW(fv.LoadFormImage("W2XX", image), fvdm::ProgramTerminated);
  EXPECT_EQ(main.terminated, 1);
}

TEST_F(FormImageTest, UnreadableFormsDatabaseEndsTheProgram) {
  TFVDM& fv = Open();
  QByteArray image;
  script.answer(fvui::DialogResult::Ok, "The following error occured while attempting to open");
  EXPECT_THROW(fv.LoadFormImage("1099MISC", image), fvdm::ProgramTerminated);
  const fvui::PromptRecord& box = script.prompts().value(0);
  EXPECT_EQ(box.caption, settings.ApplicationTitle);
  EXPECT_TRUE(box.text.contains(formsFile()));
  EXPECT_TRUE(box.text.endsWith(settings.ApplicationTitle + " will now terminate."));
  EXPECT_FALSE(QFile::exists(formsFile())) << "never created by reading";
  EXPECT_FALSE(fv.ZADOVeroDoreBase.isConnected());
  EXPECT_EQ(main.terminated, 1);
}

}  // namespace
}  // namespace fvdmtest
