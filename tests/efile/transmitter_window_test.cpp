// Tests of the transmitter / submitter window on a started program: the page each caller starts
// at, OK and the question on closing with changes, the site logins kept in the credential file
// and never in the row (production and test logins apart), the fill-in password digest, roll
// forward from last year's database, the EIN taken from the TIN, the company address copy, and
// Form 4419 (the revision question and the options dialog's print).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>

#include "core/fvdm/DatabaseKey.h"
#include "core/fvdm/FVDMod.h"
#include "core/schema/Transmitter_f.h"
#include "efile/EFileServices.h"
#include "efile/Form4419Options.h"
#include "efile/TransmitterInfo.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/SilentAbort.h"
#include "printing/BuiltInTemplates.h"
#include "printing/PageTargets.h"
#include "shell/ModuleMenu.h"
#include "tests/shell/main_fixture.h"

namespace {

class TransmitterWindowTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    script.clear();
    script.setAcceptNotices(true);
    credentials = dir.file("cred");
  }
  fvdb::Table& T() { return FVDM->Transmitter; }
  QString Value(const QString& field) { return T().fieldByName(field).asString().trimmed(); }
  void SetRow(const std::map<QString, QString>& values) {
    if (!T().active()) T().open();
    T().first();
    T().isEmpty() ? T().append() : T().edit();
    for (const auto& [k, v] : values) T().fieldByName(k).setAsString(v);
    T().post();
  }
  std::unique_ptr<TfmTransmitterInformation> Window() {
    auto w = std::make_unique<TfmTransmitterInformation>(nullptr, credentials);
    w->show();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    return w;
  }
  // Types into an edit as the user would (replacing its text).
  static void Type(QLineEdit* edit, const QString& text) {
    Focus(edit);
    edit->selectAll();
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(edit, &press);
    }
  }
  static void Focus(QWidget* w) {
    w->setFocus();
    QApplication::processEvents();
  }
  // The last box shown said this (error boxes are answered OK by themselves).
  bool LastSaid(const QString& text) const {
    return !script.prompts().isEmpty() && script.prompts().back().text.contains(text);
  }
  QString credentials;
};

TEST_F(TransmitterWindowTest, EachCallerStartsAtItsPageAndEdit) {
  RegisterEFileServices();
  QStandardPaths::setTestModeEnabled(true);
  struct Case {
    QString sender;
    bool atTCC;
    int page;
    QString focus;
  } cases[] = {{"", false, 0, "edName1"},
               {"", true, 0, "edTCC"},
               {"bEditCorrespondenceInformation", false, 0, "edCompanyName1"},
               {"bEditSubmitter", false, 1, "edSubmitterName"},
               {"bEditSubmitterContact", false, 1, "edSubmitterContact"}};
  for (const Case& c : cases) {
    fvMain->TransmitterAtTCC = c.atTCC;
    QString page, focus;
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& w = static_cast<TfmTransmitterInformation&>(d);
          page = QString::number(w.pcPages->currentIndex());
          focus = w.focusWidget() ? w.focusWidget()->objectName() : QString();
        },
        "fmTransmitterInformation");
    fvMain->muMainModuleTransmitterClick(c.sender);
    EXPECT_EQ(page, QString::number(c.page)) << c.sender.toStdString();
    EXPECT_EQ(focus, c.focus) << c.sender.toStdString();
    EXPECT_FALSE(fvMain->TransmitterAtTCC);
  }
  QStandardPaths::setTestModeEnabled(false);
  TModuleMenu::SetTransmitterWindowRunner({});
  EXPECT_NO_THROW(script.verify());
}

TEST_F(TransmitterWindowTest, OkPostsAndClosingWithChangesAsks) {
  SetRow({{"Name1", "Old Name"}});
  {
    auto w = Window();
    Type(w->edName1, "Changed Name");
    w->edName1->commit();
    EXPECT_TRUE(w->bApply->isEnabled());
    // No keeps the window and the change; Yes drops the change.
    script.answer(fvui::DialogResult::No, "Changes have been made!");
    EXPECT_FALSE(w->CanClose());
    EXPECT_EQ(T().state(), fvdb::DatasetState::Edit);
    script.answer(fvui::DialogResult::Yes, "Okay to cancel?");
    EXPECT_TRUE(w->CanClose());
    EXPECT_EQ(Value("Name1"), "Old Name");
  }
  {
    auto w = Window();
    Type(w->edName1, "New Name");
    w->bOKClick();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(T().state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(Value("Name1"), "New Name");
  }
  // The browser choice is a change of its own and is stored in the settings on OK.
  {
    auto w = Window();
    const bool before = fvMain->Settings().IntegratedBrowser;
    (before ? w->rbDefaultBrowser : w->rbIntegrated)->setChecked(true);
    EXPECT_TRUE(w->HasChanges());
    EXPECT_EQ(w->gbFillIn->isEnabled(), !before);
    w->bOKClick();
    EXPECT_EQ(fvMain->Settings().IntegratedBrowser, !before);
    EXPECT_EQ(fvMain->SettingsKey().readBool("Desktop", "IntegratedBrowser", before), !before);
  }
  EXPECT_NO_THROW(script.verify());
}

TEST_F(TransmitterWindowTest, SiteLoginsLiveInTheCredentialFileAndTestLoginsApart) {
  {
    auto w = Window();
    Type(w->edFireUserId, "PRODUSER");
    w->edFireUserId->commit();
    w->edFirePassword->setText("Prod-Pass1");
    w->edFirePin->setText("1111");
    w->edBsoPassword->setText("Bso-Pass");
    // IRS TEST shows the test-site login, empty so far, with its notice.
    w->cbIrsTest->setChecked(true);
    EXPECT_EQ(w->edFireUserId->dataField(), "TTUID");
    EXPECT_EQ(w->edFirePassword->text(), "");
    EXPECT_EQ(w->lbIrsTestNotice->text(), "Enter the values to use when testing with IRS FIRE");
    Type(w->edFireUserId, "TESTUSER");
    w->edFireUserId->commit();
    w->edFirePassword->setText("Test-Pass2");
    w->edFirePin->setText("2222");
    w->cbIrsTest->setChecked(false);
    EXPECT_EQ(w->edFirePassword->text(), "Prod-Pass1");
    EXPECT_TRUE(w->lbIrsTestNotice->text().isEmpty());
    EXPECT_EQ(w->edFirePassword->echoMode(), QLineEdit::Password);
    w->bOKClick();
    EXPECT_EQ(w->result(), QDialog::Accepted);
  }
  EXPECT_EQ(Value("TUID"), "PRODUSER");
  EXPECT_EQ(Value("TTUID"), "TESTUSER");
  for (const QString& f : TransmitterSecretFields()) EXPECT_EQ(Value(f), "") << f.toStdString();
  TCredentialStore store(credentials);
  const std::pair<const char*, const char*> expected[] = {{"TPSWD", "Prod-Pass1"},
                                                          {"TPIN", "1111"},
                                                          {"TTPSWD", "Test-Pass2"},
                                                          {"TTPIN", "2222"},
                                                          {"SPSWD", "Bso-Pass"}};
  for (auto [k, v] : expected) EXPECT_EQ(store.Retrieve(k), v) << k;
  // Shown again when the window opens anew; a login left in the row moves to the file.
  SetRow({{"TPIN", "9999"}});
  {
    auto w = Window();
    EXPECT_EQ(w->edFirePassword->text(), "Prod-Pass1");
    EXPECT_EQ(w->edFirePin->text(), "9999");
  }
  EXPECT_EQ(Value("TPIN"), "");
  EXPECT_EQ(store.Retrieve("TPIN"), "9999");
  EXPECT_NO_THROW(script.verify());
}

TEST_F(TransmitterWindowTest, FillInPasswordIsKeptAsADigest) {
  auto w = Window();
  auto submit = [&](const QString& current, const QString& next, const QString& verify) {
    w->edCurrentPassword->setText(current);
    w->edNewPassword->setText(next);
    w->edVerifyPassword->setText(verify);
    w->bSubmitPasswordClick();
  };
  auto refused = [&](const QString& current, const QString& next, const QString& verify,
                     const QString& error) {
    EXPECT_THROW(submit(current, next, verify), fvui::SilentAbort) << error.toStdString();
    EXPECT_TRUE(LastSaid(error)) << error.toStdString();
  };
  // Nothing recorded: all empty erases (nothing) and says so.
  submit("", "", "");
  EXPECT_EQ(Value("FPSWD"), "");
  EXPECT_EQ(fvMain->CurrentNotice().Text, "Password has been erased.");
  refused("", "abc", "abd", "New password and verify password do not match");
  submit("", " secret ", "SECRET");
  EXPECT_EQ(fvMain->CurrentNotice().Text, "New password has been recorded.");
  const QString digest = Value("FPSWD");
  EXPECT_FALSE(digest.isEmpty());
  EXPECT_FALSE(digest.contains("SECRET", Qt::CaseInsensitive));
  EXPECT_TRUE(FillInMatches(digest, "secret"));
  refused("", "x", "x", "You must specify the currently recorded password");
  refused("wrong", "x", "x", "Currently recorded password does not match");
  EXPECT_EQ(Value("FPSWD"), digest);
  submit("Secret", "", "");  // case does not matter; the password is erased
  EXPECT_EQ(Value("FPSWD"), "");
  EXPECT_NO_THROW(script.verify());
}

TEST_F(TransmitterWindowTest, EinFromTinAndCompanyCopy) {
  SetRow({{"Name1", "Acme Filing"},
          {"Address", "1 Main St"},
          {"City", "Boston"},
          {"State", "MA"},
          {"Zip", "02110"}});
  auto w = Window();
  Type(w->edTIN, "361234567");
  Focus(w->edName1);  // leaving the TIN
  EXPECT_EQ(T().fieldByName("EIN").asString(), "361234567");
  Focus(w->edCompanyName1);
  EXPECT_TRUE(w->bCopyAddress->isVisible());
  w->bCopyAddressClick();
  EXPECT_EQ(T().fieldByName("CompanyName1").asString(), "Acme Filing");
  EXPECT_EQ(T().fieldByName("CompanyZip").asString(), "02110");
  Focus(w->edName1);
  EXPECT_FALSE(w->bCopyAddress->isVisible());
  // An EIN already there is kept.
  Type(w->edTIN, "999999999");
  Focus(w->edName1);
  EXPECT_EQ(T().fieldByName("EIN").asString(), "361234567");
  w->bOKClick();
  EXPECT_EQ(Value("CompanyCity"), "Boston");
  EXPECT_NO_THROW(script.verify());
}

// Every line of the name, address and contact groups is led by a label on its row (a click on
// it puts the cursor there), and the page keeps still while the TCC hints or the copy button
// show.
TEST_F(TransmitterWindowTest, EveryLineHasItsLabelAndNothingMovesForTheHints) {
  auto w = Window();
  w->resize(w->sizeHint());
  QApplication::processEvents();
  QMap<QWidget*, QLabel*> labelOf;
  for (QLabel* l : w->findChildren<QLabel*>())
    if (l->buddy()) labelOf.insert(l->buddy(), l);
  for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
    // Its page shown, so that it is laid out.
    for (int i = 0; i < w->pcPages->count(); ++i)
      if (w->pcPages->widget(i)->isAncestorOf(g)) w->pcPages->setCurrentIndex(i);
    QApplication::processEvents();
    const QString title = g->title();
    if (!title.contains("name") && !title.contains("Contact") && !title.contains("Person"))
      continue;
    for (QLineEdit* e : g->findChildren<QLineEdit*>()) {
      SCOPED_TRACE((title + " " + e->objectName()).toStdString());
      QLabel* l = labelOf.value(e);
      ASSERT_TRUE(l) << "no label";
      const QPoint label = l->mapTo(w.get(), l->rect().center());
      const QRect edit(e->mapTo(w.get(), QPoint()), e->size());
      EXPECT_LT(label.x(), edit.left()) << "the label is not before its line";
      EXPECT_TRUE(label.y() >= edit.top() && label.y() <= edit.bottom()) << "not on its row";
    }
  }
  // The third line of the transmitter's group is the street; the second is not.
  EXPECT_TRUE(labelOf.value(w->edAddress) &&
              labelOf.value(w->edAddress)->text().contains("Street"));
  EXPECT_FALSE(labelOf.value(w->edName2) && labelOf.value(w->edName2)->text().contains("Street"));

  w->pcPages->setCurrentIndex(0);
  const auto contactAt = [&] { return w->edContactName->mapTo(w.get(), QPoint()); };
  Focus(w->edName1);
  const QPoint before = contactAt();
  Focus(w->edTCC);
  EXPECT_TRUE(w->lbTccHint1->isVisible());
  EXPECT_EQ(contactAt(), before) << "the TCC hints moved the page";
  Focus(w->edCompanyName1);
  EXPECT_TRUE(w->bCopyAddress->isVisible());
  EXPECT_EQ(contactAt(), before) << "the copy button moved the page";
  const QPoint company = w->edCompanyCity->mapTo(w.get(), QPoint());
  Focus(w->edName1);
  EXPECT_EQ(w->edCompanyCity->mapTo(w.get(), QPoint()), company);
}

TEST_F(TransmitterWindowTest, RollForwardCopiesLastYearsRow) {
  // Without a prior-year database the button says where to look.
  {
    auto w = Window();
    ASSERT_TRUE(w->bRollForward->isEnabled());
    EXPECT_THROW(w->bRollForwardClick(), fvui::SilentAbort);
    EXPECT_TRUE(LastSaid("Failed to open prior year transmitter information."));
  }
  // Last year's database, with its row (and a password in the clear, as old rows had).
  const QString prior = dir.file("VO2014/VO2014.abs");
  QDir().mkpath(QFileInfo(prior).path());
  {
    fvdb::Database db;
    db.setFileName(prior);
    db.setPassword(fvdm::LoadOrCreateInstallationKey(Prog()));
    db.connect(true);
    CreateTransmitterTable(db);
    fvdb::Table t(db);
    t.setTableName("Transmitter");
    t.open();
    t.append();
    t.fieldByName("TCC").setAsString("22XYZ");
    t.fieldByName("Name1").setAsString("Last Year Co");
    t.fieldByName("SubmitterName").setAsString("Last Year Submitter");
    t.fieldByName("ContactTelephone").setAsString("6175550100");
    t.fieldByName("TPSWD").setAsString("OldPass");
    t.post();
    t.close();
    db.disconnect();
  }
  FVDM->Settings().PriorYearDatabasePath = prior;
  {
    auto w = Window();
    ASSERT_TRUE(w->bRollForward->isEnabled());
    w->bRollForwardClick();
    EXPECT_FALSE(w->bRollForward->isEnabled());
    EXPECT_EQ(w->edFirePassword->text(), "OldPass");
  }
  EXPECT_EQ(Value("TCC"), "22XYZ");
  EXPECT_EQ(Value("Name1"), "Last Year Co");
  EXPECT_EQ(Value("SubmitterName"), "Last Year Submitter");
  EXPECT_EQ(Value("TPSWD"), "");
  EXPECT_EQ(TCredentialStore(credentials).Retrieve("TPSWD"), "OldPass");
  EXPECT_FALSE(FVDM->ABSPYearDataBase.isConnected());
  EXPECT_NO_THROW(script.verify());
}

TEST_F(TransmitterWindowTest, Form4419RevisionQuestionOnlyForARecordedTcc) {
  struct Case {
    QString tcc;
    bool asked;
    fvui::DialogResult answer;
    bool revision;
  } cases[] = {{"", false, fvui::DialogResult::None, false},
               {"EFILE", false, fvui::DialogResult::None, false},
               {"12ABC", true, fvui::DialogResult::No, false},
               {"12ABC", true, fvui::DialogResult::Yes, true}};
  for (const Case& c : cases) {
    SetRow({{"TCC", c.tcc}});
    auto w = Window();
    std::optional<bool> revision;
    w->Run4419 = [&](bool r) { revision = r; };
    if (c.asked) script.answer(c.answer, "Currently Recorded TCC = 12ABC");
    w->bPrint4419Click();
    ASSERT_TRUE(revision.has_value());
    EXPECT_EQ(*revision, c.revision) << c.tcc.toStdString();
  }
  EXPECT_NO_THROW(script.verify());
}

TEST_F(TransmitterWindowTest, Form4419OptionsPrintAfterTheAffidavit) {
  fvprint::TBuiltInTemplateStore store;
  Tfm4419Options options;
  const T4419Transmitter t{"361234567",      "12ABC", "Acme Filing", "",        "1 Main St",
                           "Boston",         "MA",    "02110",       "Pat Doe", "6175550100",
                           "pat@example.com"};
  options.SetTransmitter(t, false, false);
  EXPECT_EQ(options.lbClientID->text(), "36-1234567");
  EXPECT_EQ(options.seYear->minimum(), 2015);
  EXPECT_EQ(options.seYear->maximum(), 2020);
  options.TemplateStore = &store;
  int pages = -1;
  QList<QImage> printed;
  // An image target that counts its pages and keeps them when the document ends. Its NewPage
  // ends the page's painter and starts another.
  options.MakeTarget = [&] {
    struct Counting : fvprint::TImagePageTarget {
      Counting(int* n, QList<QImage>* out) : fvprint::TImagePageTarget(50), n_(n), out_(out) {}
      bool Finish() override {
        const bool ok = fvprint::TImagePageTarget::Finish();
        *n_ = int(Pages().size());
        *out_ = Pages();
        return ok;
      }
      int* n_;
      QList<QImage>* out_;
    };
    return std::unique_ptr<fvprint::TPageTarget>(new Counting(&pages, &printed));
  };
  auto inked = [](const QImage& page) {
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 128) return true;
    return false;
  };
  int affidavitShown = 0;
  options.ShowAffidavit = [&] { ++affidavitShown; };
  // Without the affidavit nothing prints.
  EXPECT_THROW(options.PrintClick(), fvui::SilentAbort);
  EXPECT_TRUE(LastSaid("In order to proceed, you must accept the Affidavit"));
  EXPECT_EQ(pages, -1);
  options.chAffidavit->setChecked(true);
  EXPECT_EQ(affidavitShown, 1);
  options.chInstructions->setChecked(true);
  options.PrintClick();
  EXPECT_EQ(pages, 2);
  // The instructions are drawn on their own page, through that page's painter.
  ASSERT_EQ(printed.size(), 2);
  EXPECT_TRUE(inked(printed[0]));
  EXPECT_TRUE(inked(printed[1]));
  EXPECT_TRUE(options.lbMessage->text().startsWith("Sign Form 4419 and fax it"));
  EXPECT_FALSE(options.PrintingNow);
  options.chForm->setChecked(false);
  EXPECT_FALSE(options.chIncludeTransmitter->isEnabled());
  options.PrintClick();
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(options.lbMessage->text(), "General instructions are now printing");
  EXPECT_NO_THROW(script.verify());
}

}  // namespace
