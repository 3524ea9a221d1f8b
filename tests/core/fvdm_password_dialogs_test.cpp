// The password dialogs: OK enabled only for an acceptable entry, Enter and Esc, the captions
// given for one showing restored afterwards, the length limits and the caps-lock notice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/fvdm/MainServices.h"
#include "core/fvdm/ServerSetting.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/fvdm/uPasswordDlg.h"
#include "platform/ui/ScriptedPrompter.h"

namespace {

void pressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

struct NoticeRecorder : fvdm::IMainServices {
  QStringList notices;  // "title|text"
  bool capsFlag = false;
  void ShowNotification(const QString& title, const QString& text) override {
    notices << title + "|" + text;
  }
  void SetCapsLockWarningShown(bool shown) override { capsFlag = shown; }
};

class PasswordDialogs : public ::testing::Test {
 protected:
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
};

TEST_F(PasswordDialogs, GetPasswordOkFollowsTheTrimmedEntry) {
  TfmGetPasswordDlg dlg;
  dlg.FormShow();
  EXPECT_FALSE(dlg.OKBtn->isEnabled());
  dlg.Password->setText("   ");
  EXPECT_FALSE(dlg.OKBtn->isEnabled()) << "only blanks";
  dlg.Password->setText(" secret ");
  EXPECT_TRUE(dlg.OKBtn->isEnabled());
  dlg.Password->setText(QString(40, 'x'));
  EXPECT_EQ(dlg.Password->text().size(), 32) << "a 33rd character cannot be typed";
  EXPECT_EQ(dlg.Password->echoMode(), QLineEdit::Password);
}

TEST_F(PasswordDialogs, GetPasswordEnterAcceptsAndEscCancels) {
  TfmGetPasswordDlg dlg;
  script.answerDialog(QDialog::Rejected, [](QDialog& d) {
    auto& g = static_cast<TfmGetPasswordDlg&>(d);
    g.Password->setText(" pass word ");
    pressKey(&g, Qt::Key_Return);
  });
  EXPECT_EQ(dlg.Execute(), QDialog::Accepted) << "Enter with a non-blank entry closes with OK";
  EXPECT_EQ(dlg.EnteredPassword(), "pass word");

  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    auto& g = static_cast<TfmGetPasswordDlg&>(d);
    EXPECT_TRUE(g.Password->text().isEmpty()) << "each showing starts empty";
    g.Password->setText("abc");
    pressKey(&g, Qt::Key_Escape);
  });
  EXPECT_EQ(dlg.Execute(), QDialog::Rejected);
  EXPECT_TRUE(dlg.EnteredPassword().isEmpty()) << "nothing typed stays behind after Cancel";

  // Enter while the entry is blank does not close the dialog; the scripted Cancel does.
  script.answerDialog(QDialog::Rejected, [](QDialog& d) {
    auto& g = static_cast<TfmGetPasswordDlg&>(d);
    g.Password->setText("  ");
    pressKey(&g, Qt::Key_Return);
    EXPECT_TRUE(g.isVisible());
  });
  EXPECT_EQ(dlg.Execute(), QDialog::Rejected);
  script.verify();
  EXPECT_EQ(script.beeps().size(), 3) << "every showing beeps";
}

TEST_F(PasswordDialogs, GetPasswordCaptionsComeBackAfterClosing) {
  TfmGetPasswordDlg dlg;
  QString seenTitle, seenGroup;
  dlg.SetTitle("Authentication");
  dlg.GroupBox1->setTitle("1099-MISC: Master Password Required ");
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    seenTitle = d.windowTitle();
    seenGroup = static_cast<TfmGetPasswordDlg&>(d).GroupBox1->title();
  });
  dlg.Execute();
  EXPECT_EQ(seenTitle, "Authentication");
  EXPECT_EQ(seenGroup, "1099-MISC: Master Password Required ");
  EXPECT_EQ(dlg.windowTitle(), "Security");
  EXPECT_EQ(dlg.GroupBox1->title(), " Password required ");
}

TEST_F(PasswordDialogs, TheServersPasswordDialogNamesWhatAsks) {
  fvdm::TServerPasswords::Forget();
  const QString connection = QStringLiteral(
      "host=db.example.com port=6432 dbname=bureau user=clerk sslmode=verify-full");
  QString prompt;
  bool shown = false;
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& g = static_cast<TfmGetPasswordDlg&>(d);
    prompt = g.Prompt->text();
    shown = g.Prompt->isVisibleTo(&g);
  });
  fvdm::TServerPasswords::BeginAttempt(connection);
  QString password;
  EXPECT_FALSE(fvdm::TServerPasswords::Ask(connection, password));
  script.verify();
  EXPECT_TRUE(shown);
  EXPECT_EQ(prompt,
            "The database server db.example.com, port 6432, asks for the password of the role "
            "clerk (database bureau).");
  // Over the local socket, the port and role the string names.
  EXPECT_EQ(fvdm::ServerPasswordPrompt("host=/run/postgresql dbname=bureau user=clerk"),
            "The local database server, port 5432, asks for the password of the role clerk "
            "(database bureau).");
  // The prompt goes when the dialog closes: the next caller sees the plain dialog.
  TfmGetPasswordDlg dlg;
  dlg.SetPrompt(prompt);
  QSize during;
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) { during = d.size(); });
  dlg.Execute();
  EXPECT_GT(during.height(), 109);
  EXPECT_FALSE(dlg.Prompt->isVisibleTo(&dlg));
  EXPECT_EQ(dlg.size(), QSize(233, 109));
  fvdm::TServerPasswords::Forget();
}

TEST_F(PasswordDialogs, NewPasswordNeedsTwoEqualEntries) {
  TfmPasswordDlg dlg;
  dlg.FormShow();
  EXPECT_FALSE(dlg.OKBtn->isEnabled());
  dlg.Password->setText("Secret");
  dlg.Verify->setText("secret");
  EXPECT_FALSE(dlg.OKBtn->isEnabled()) << "letter case counts";
  dlg.Verify->setText("Secret");
  EXPECT_TRUE(dlg.OKBtn->isEnabled());
  dlg.Password->setText("Secret2");
  EXPECT_FALSE(dlg.OKBtn->isEnabled()) << "changing the first entry asks for the second again";
  dlg.Verify->setText("Secret2");
  EXPECT_TRUE(dlg.OKBtn->isEnabled());
  dlg.Password->setText("   ");
  dlg.Verify->setText("   ");
  EXPECT_FALSE(dlg.OKBtn->isEnabled()) << "blank entries are refused";
  dlg.Password->setText(QString(20, 'p'));
  dlg.Verify->setText(QString(20, 'p'));
  EXPECT_EQ(dlg.Password->text().size(), 15);
  EXPECT_EQ(dlg.Verify->text().size(), 15);
  dlg.FormClose();
}

TEST_F(PasswordDialogs, NewPasswordCapsLockNotice) {
  NoticeRecorder main;
  TfmPasswordDlg dlg;
  dlg.SetMainServices(&main);
  bool caps = true;
  dlg.CapsLockIsOn = [&caps] { return caps; };
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    EXPECT_TRUE(main.capsFlag);
    auto& p = static_cast<TfmPasswordDlg&>(d);
    p.Password->setText("pw");
    p.Verify->setText("pw");
  });
  EXPECT_EQ(dlg.Execute(), QDialog::Accepted);
  EXPECT_EQ(dlg.Password->text(), "pw");
  EXPECT_EQ(main.notices, QStringList({"Caps Lock is ON|Passwords are case sensitive", "|"}))
      << "shown on opening, cleared on closing";
  EXPECT_FALSE(main.capsFlag);

  caps = false;
  main.notices.clear();
  script.answerDialog(QDialog::Rejected);
  EXPECT_EQ(dlg.Execute(), QDialog::Rejected);
  EXPECT_EQ(main.notices, QStringList({"|"})) << "no warning without Caps Lock; cleared anyway";
  script.verify();
}

}  // namespace
