// "E-Mail Technical Support (Create Ticket)" in the assembled program. With web mail chosen (the
// default) the web-mail request window opens on its technical-support page; its Submit hands
// the request address on the service host of the settings to the main window (which opens it
// in the browser) and remembers the values, which the next window of any kind shows again.
// With MAPI mail chosen the ticket goes to the user's mail program, or the user is told that
// none could be started; the item never does nothing.
#include <QLineEdit>
#include <QPushButton>

#include "platform/settings/SettingsStore.h"
#include "services/WebMail.h"
#include "shell/Services.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace support_mail_test {

class SupportMailTest : public AssembledProgramTest {
 protected:
  void TearDown() override {
    SetMailClient({});
    AssembledProgramTest::TearDown();
  }
};

TEST_F(SupportMailTest, WebMailOpensTheRequestWindowAndHandsItsAddressToTheBrowser) {
  Click("Preferences", "WEB Mail");
  fvMain->SettingsKey().writeString("Web", "WebMailHost", "support.test");
  QList<TMailMessage> sent;
  SetMailClient({[] { return true; },
                 [&](const TMailMessage& m) {
                   sent << m;
                   return true;
                 }});
  fvMain->PendingURL.clear();
  script.clear();
  bool shown = false;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto* w = qobject_cast<TfmWebMail*>(&d);
        ASSERT_TRUE(w);
        shown = true;
        EXPECT_TRUE(w->pnTechSupport->isVisible());
        EXPECT_FALSE(w->pnEFile->isVisible());
        w->edTSName->setText("pat doe");  // as pasted: the edit's capitals come with typing
        w->edTSEmail->setText(" Pat@Example.com ");
        w->edTSPhone->setText("(217) 555-0101");
        w->bSubmit->click();
      },
      "Web Mail Interface");
  Click("Help", "E-Mail Technical Support (Create Ticket)");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(fvMain->PendingURL,
            "https://support.test/technicalsupport.php?Name=pat%20doe&Email=Pat%40Example.com"
            "&Telephone=%28217%29%20555-0101&Subject=FV2015%20Technical%20Support");
  EXPECT_EQ(fvMain->SettingsKey().readString("WebMailDefault", "EMail"), "Pat@Example.com");
  EXPECT_EQ(fvMain->SettingsKey().readString("WebMailDefault", "Phone"), "(217) 555-0101");

  // The next window shows the remembered values; Cancel hands nothing over.
  fvMain->PendingURL.clear();
  script.clear();
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto* w = qobject_cast<TfmWebMail*>(&d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->edTSEmail->text(), "Pat@Example.com");
        EXPECT_EQ(w->edTSName->text(), "pat doe");
        EXPECT_EQ(w->edEFEmail->text(), "Pat@Example.com");  // one address for every page
        w->bCancel->click();
      },
      "Web Mail Interface");
  Click("Help", "E-Mail Technical Support (Create Ticket)");
  EXPECT_EQ(script.pending(), 0);
  EXPECT_TRUE(fvMain->PendingURL.isEmpty());
}

TEST_F(SupportMailTest, MapiMailHandsTheTicketToTheMailProgram) {
  QList<TMailMessage> sent;
  SetMailClient({[] { return true; },
                 [&](const TMailMessage& m) {
                   sent << m;
                   return true;
                 }});
  Click("Preferences", "MAPI Mail");
  script.clear();
  // The mail goes to the address the item shows as its hint: one setting for both.
  fvMain->SettingsKey().writeString("Web", "SupportEmail", "help@vendor.example");
  emit fvMain->muMainHelp->aboutToShow();
  EXPECT_EQ(fvMain->muMainHelpEMailTechnicalSupport->statusTip(), "help@vendor.example");
  Click("Help", "E-Mail Technical Support (Create Ticket)");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].Recipient, "help@vendor.example");
  EXPECT_EQ(sent[0].Subject, "FV2015 Technical Support");
  EXPECT_TRUE(sent[0].Body.contains("Describe above the problem you are experiencing."));
  EXPECT_TRUE(sent[0].Attachments.isEmpty());
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST_F(SupportMailTest, WithoutAMailProgramTheUserIsTold) {
  SetMailClient({[] { return false; }, [](const TMailMessage&) { return false; }});
  script.answer(fvui::DialogResult::Yes, "Do you still want to use MAPI?");
  Click("Preferences", "MAPI Mail");
  script.clear();
  Click("Help", "E-Mail Technical Support (Create Ticket)");
  EXPECT_FALSE(script.texts().filter("No e-mail program could be started.").isEmpty())
      << script.texts().join(" | ").toStdString();
}

}  // namespace support_mail_test
}  // namespace apptest
