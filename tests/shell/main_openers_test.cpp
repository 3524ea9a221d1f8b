// The form openers: no active client, a client row that is gone, a form window not built, the
// form passwords (cancel, wrong, right, asked once per run, the W-2c pair) and the five-window
// limit of the Forms menu.
#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include "core/fvdm/uGetPasswordDlg.h"
#include "shell/FormPasswords.h"
#include "tests/shell/main_fixture.h"

namespace shelltest {
namespace {

class OpenerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    // The main window's first tick (tip of the day) must not fire inside a scripted dialog.
    if (fvMain->Timer1) fvMain->Timer1->stop();
    script.clear();
  }
  void Open(int row) { fvMain->FormAction(row)->trigger(); }
  int Children() const { return fvMain->FormWindowCount(); }
  // The next password prompt is answered with `typed` (OK) or cancelled (nullopt).
  void AnswerPassword(std::optional<QString> typed) {
    if (!typed) {
      script.answerDialog(QDialog::Rejected, {}, "TfmGetPasswordDlg");
      return;
    }
    script.answerDialog(
        QDialog::Accepted,
        [text = *typed](QDialog& d) { static_cast<TfmGetPasswordDlg&>(d).Password->setText(text); },
        "TfmGetPasswordDlg");
  }
  QStringList DialogTitles() const {
    QStringList titles;
    for (const auto& p : script.prompts()) {
      if (p.type == fvui::PromptType::Dialog) titles << p.caption;
    }
    return titles;
  }
};

TEST_F(OpenerTest, WithoutAnActiveClientNothingHappens) {
  RegisterFormWindows({fi1099MISC});
  AddClient("ACME");
  Open(fi1099MISC);
  EXPECT_EQ(Children(), 0);
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST_F(OpenerTest, AClientRowThatIsGoneIsReportedAndNothingOpens) {
  RegisterFormWindows({fi1099MISC});
  ::ActiveClientId = "NOPE";
  Open(fi1099MISC);
  EXPECT_EQ(Children(), 0);
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts()[0].kind, fvui::MessageKind::Error);
  EXPECT_TRUE(script.prompts()[0].text.startsWith(
      "Unexpected error locating client NOPE\r\nPlease try again"));
}

TEST_F(OpenerTest, AFormWhoseWindowIsNotBuiltSaysSoAndOpensNothing) {
  AddClient("ACME");
  ::ActiveClientId = "ACME";
  Open(fi1099INT);
  EXPECT_EQ(Children(), 0);
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts()[0].kind, fvui::MessageKind::Information);
  EXPECT_EQ(script.prompts()[0].text, "The 1099-INT window is not available in this version.");
}

TEST_F(OpenerTest, AFormWithoutPasswordOpensForTheClientWithItsTablesAndTag) {
  RegisterFormWindows({fi1099MISC});
  AddClient("ACME");
  ::ActiveClientId = "ACME";
  Open(fi1099MISC);
  ASSERT_EQ(Children(), 1);
  EXPECT_TRUE(script.prompts().isEmpty());
  EXPECT_EQ(windows[fi1099MISC]->property("Tag").toInt(), fi1099MISC);
  // Placed in the middle of the area when it is smaller (ShowTaxChild).
  QMdiSubWindow* sub = fvMain->MdiArea()->subWindowList().constFirst();
  const QSize area = fvMain->MdiArea()->viewport()->size();
  ASSERT_LT(sub->width(), area.width());
  ASSERT_LT(sub->height(), area.height());
  EXPECT_EQ(sub->x(), (area.width() - sub->width()) / 2);
  EXPECT_EQ(sub->y(), (area.height() - sub->height()) / 2);
  EXPECT_EQ(ClientFilePrefix, "FV2015_ACME_");
  EXPECT_TRUE(PMailFileStem.isEmpty());
  const QString prefix = FormCatalogText(fi1099MISC, fcPrefix);
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.tableExists(prefix));
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.tableExists(prefix + "ACME"));

  // Opening it again shows the same window.
  Open(fi1099MISC);
  EXPECT_EQ(Children(), 1);
  EXPECT_EQ(created[fi1099MISC], 1);
}

TEST_F(OpenerTest, CancelledOrWrongPasswordOpensNothingAndRemembersNothing) {
  RegisterFormWindows({fi1099MISC});
  AddClient("ACME", {{"PasswordA", MakeFormPasswordVerifier("Secret")}});
  ::ActiveClientId = "ACME";

  AnswerPassword(std::nullopt);
  Open(fi1099MISC);
  EXPECT_EQ(Children(), 0);
  EXPECT_EQ(DialogTitles(), QStringList{"Client ACME: 1099-MISC"});
  EXPECT_EQ(script.texts().filter("Access denied").size(), 0);  // cancel is silent

  script.clear();
  AnswerPassword("secret");  // case counts
  Open(fi1099MISC);
  EXPECT_EQ(Children(), 0);
  ASSERT_EQ(script.texts().size(), 1);
  EXPECT_EQ(script.prompts().constLast().kind, fvui::MessageKind::Error);
  EXPECT_TRUE(script.prompts().constLast().text.startsWith("Access denied!"));
  EXPECT_TRUE(fvMain->AcceptedPasswords.isEmpty());
  script.verify();
}

TEST_F(OpenerTest, ARightPasswordIsAskedOncePerRunAndAgainAfterTheListIsEmptied) {
  RegisterFormWindows({fi1099MISC, fi1099DIV});
  const QString stored = MakeFormPasswordVerifier("Secret");
  AddClient("ACME", {{"PasswordA", stored}, {"Password1", stored}});
  ::ActiveClientId = "ACME";

  AnswerPassword("  Secret ");  // trimmed
  Open(fi1099MISC);
  ASSERT_EQ(Children(), 1);
  EXPECT_EQ(fvMain->AcceptedPasswords, QStringList{stored});
  // The same stored text for another form is not asked again, nor the same form reopened.
  Open(fi1099DIV);
  CloseFormWindow(fi1099MISC);
  Open(fi1099MISC);
  EXPECT_EQ(Children(), 2);
  EXPECT_EQ(DialogTitles().size(), 1);
  script.verify();

  // Once the accepted list is emptied (no form window open) the password is asked again.
  fvMain->AcceptedPasswords.clear();
  CloseFormWindow(fi1099MISC);
  AnswerPassword("Secret");
  Open(fi1099MISC);
  EXPECT_EQ(DialogTitles().size(), 2);
  script.verify();
}

TEST_F(OpenerTest, AStoredTextOfAnEarlierReleaseComparesAsThePasswordWithCase) {
  RegisterFormWindows({fi1099MISC, fi1099DIV});
  AddClient("ACME", {{"PasswordA", "Plain"}, {"Password1", "plain"}});
  ::ActiveClientId = "ACME";
  AnswerPassword("Plain");
  Open(fi1099MISC);
  EXPECT_EQ(Children(), 1);
  // A stored text differing only in letter case is a different password: asked.
  AnswerPassword("Plain");
  Open(fi1099DIV);
  EXPECT_EQ(Children(), 1);
  EXPECT_TRUE(script.texts().constLast().startsWith("Access denied!"));
}

TEST_F(OpenerTest, W2cAsksItsOwnPasswordThenTheW2One) {
  RegisterFormWindows({fiW2C});
  const QString w2c = MakeFormPasswordVerifier("corr");
  const QString w2 = MakeFormPasswordVerifier("wage");
  AddClient("ACME", {{"PasswordW2C", w2c}, {"PasswordW2", w2}});
  ::ActiveClientId = "ACME";

  AnswerPassword("corr");
  AnswerPassword(std::nullopt);  // the W-2 password is cancelled
  Open(fiW2C);
  EXPECT_EQ(Children(), 0);
  EXPECT_EQ(DialogTitles(), (QStringList{"Client ACME: W-2C", "Client ACME: W-2"}));
  EXPECT_EQ(fvMain->AcceptedPasswords, QStringList{w2c});  // the first stays accepted

  script.clear();
  AnswerPassword("wage");
  Open(fiW2C);
  EXPECT_EQ(Children(), 1);
  EXPECT_EQ(DialogTitles(), QStringList{"Client ACME: W-2"});
  script.verify();
}

TEST_F(OpenerTest, FiveFormWindowsAtMost) {
  const int rows[] = {fi1099MISC, fi1099DIV, fi1099INT, fi1099K, fi1099OID, fi1099PATR};
  RegisterFormWindows({fi1099MISC, fi1099DIV, fi1099INT, fi1099K, fi1099OID, fi1099PATR});
  AddClient("ACME");
  ::ActiveClientId = "ACME";
  for (int i = 0; i < 5; ++i) Open(rows[i]);
  ASSERT_EQ(Children(), 5);

  fvMain->muMainFormsClick();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(fvMain->FormAction(rows[i])->isEnabled());
    EXPECT_TRUE(fvMain->FormAction(rows[i])->isChecked());
  }
  EXPECT_FALSE(fvMain->FormAction(fi1099PATR)->isEnabled());
  EXPECT_FALSE(fvMain->FormAction(fi1099PATR)->isChecked());
  EXPECT_EQ(fvMain->FormActions().size(), 30);
  for (QAction* a : fvMain->FormActions()) EXPECT_TRUE(a->isVisible());

  // The handler itself refuses a sixth window.
  fvMain->muMainForms1099PATRClick();
  EXPECT_EQ(Children(), 5);
  EXPECT_EQ(created[fi1099PATR], 0);

  // Closing one re-enables the others.
  CloseFormWindow(fi1099K);
  fvMain->muMainFormsClick();
  EXPECT_TRUE(fvMain->FormAction(fi1099PATR)->isEnabled());
  EXPECT_FALSE(fvMain->FormAction(fi1099K)->isChecked());
  Open(fi1099PATR);
  EXPECT_EQ(Children(), 5);
  EXPECT_EQ(created[fi1099PATR], 1);
}

TEST(MainFormsMenu, ItemsInTheMenuOrderWithTheirPasswordColumns) {
  const QStringList order = {
      "1095-B",   "1095-C",    "1098",     "1098-C", "1098-E",   "1098-T",  "1099-A",   "1099-B",
      "1099-C",   "1099-CAP",  "1099-DIV", "1099-G", "1099-INT", "1099-K",  "1099-LTC", "1099-MISC",
      "1099-OID", "1099-PATR", "1099-Q",   "1099-R", "1099-S",   "1099-SA", "3921",     "3922",
      "5498",     "5498-ESA",  "5498-SA",  "W-2",    "W-2C",     "W-2G"};
  fvtest::TestDir dir;
  TfvMainEnvironment env;
  env.SettingsPath = dir.file("FORMVALE.ini");
  TfvMain main(env);
  QStringList captions;
  for (QAction* a : main.FormActions()) {
    captions << a->text();
    // The caption is the catalog's display name of the item's row.
    EXPECT_EQ(a->text(), FormCatalogText(a->data().toInt(), fcName));
  }
  EXPECT_EQ(captions, order);
  EXPECT_EQ(main.FormAction(fiW3), nullptr);
  EXPECT_EQ(main.FormAction(fi1096), nullptr);
  EXPECT_EQ(TfvMain::FormPasswordColumn(fi1098T), "Password8");
  EXPECT_EQ(TfvMain::FormPasswordColumn(fi1095C), "Password5CM");
  EXPECT_TRUE(TfvMain::FormPasswordColumn(fiW3).isEmpty());
}

}  // namespace
}  // namespace shelltest
