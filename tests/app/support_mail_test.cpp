// "E-Mail Technical Support (Create Ticket)" in the assembled program with web mail chosen (the
// default) while the web-mail window is not part of the program: the ticket goes to the user's
// mail program, or the user is told that none could be started; the item never does nothing.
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

TEST_F(SupportMailTest, WebMailWithoutItsWindowHandsTheTicketToTheMailProgram) {
  Click("Preferences", "WEB Mail");
  QList<TMailMessage> sent;
  SetMailClient({[] { return true; },
                 [&](const TMailMessage& m) {
                   sent << m;
                   return true;
                 }});
  script.clear();
  Click("Help", "E-Mail Technical Support (Create Ticket)");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].Subject, "FV2015 Technical Support");
  EXPECT_TRUE(sent[0].Body.contains("Describe above the problem you are experiencing."));
  EXPECT_TRUE(sent[0].Attachments.isEmpty());
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST_F(SupportMailTest, WithoutAMailProgramTheUserIsTold) {
  Click("Preferences", "WEB Mail");
  SetMailClient({[] { return false; }, [](const TMailMessage&) { return false; }});
  script.clear();
  Click("Help", "E-Mail Technical Support (Create Ticket)");
  EXPECT_FALSE(script.texts().filter("No e-mail program could be started.").isEmpty())
      << script.texts().join(" | ").toStdString();
}

}  // namespace support_mail_test
}  // namespace apptest
