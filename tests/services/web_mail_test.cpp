// The web-mail request window on its own: each page's required fields and e-mail check (in the
// page's order, the window staying open on the field), the address each page builds (page,
// query keys in order, values percent-encoded, transmittal slashes, the subject of its kind),
// the server choice, the capitals of the upper-case edits and the page shown.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/ui/ScriptedPrompter.h"
#include "services/WebMail.h"
#include "shell/Services.h"

namespace web_mail_test {

class WebMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(true);
    w.PrimaryHost = QStringLiteral("svc.example");
    w.AlternateHost = QStringLiteral("ssl.example");
  }
  // Submit; the message of a refused submit (empty when it went through).
  QString Submit() {
    const qsizetype before = script.prompts().size();
    w.bSubmit->click();
    if (script.prompts().size() == before) {
      script.clear();
      return {};
    }
    return script.prompts().last().text;
  }

  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  TfmWebMail w;
};

TEST_F(WebMailTest, EachPageBuildsItsAddress) {
  struct Case {
    const char* name;
    std::function<void(TfmWebMail&)> set;
    QString expected;
  };
  const QString file = QStringLiteral("C:\\My Files\\IRS TAX\\IRSTAX.IRS");
  const QString sent = QStringLiteral("C%3A%2FMy%20Files%2FIRS%20TAX%2FIRSTAX.IRS");
  const Case cases[] = {
      {"technical support",
       [](TfmWebMail& m) {
         m.SetTechSupport(true);
         m.edTSName->setText(" John Doe ");
         m.edTSEmail->setText("John.Doe@Example.com");
         m.edTSPhone->setText("555 0100");
       },
       "https://svc.example/technicalsupport.php?Name=John%20Doe&Email=John.Doe%40Example.com"
       "&Telephone=555%200100&Subject=FV2015%20Technical%20Support"},
      {"IRS FIRE",
       [&](TfmWebMail& m) {
         m.SetEFileService(true);
         m.SetIrsFire(true);
         m.SetEFileTransmittal(file);
         m.edEFOrderNo->setText("A1");
         m.edEFEmail->setText("a@b.example");
       },
       "https://svc.example/efileservice.php?OrderNo=A1&Email=a%40b.example&Transmittal=" + sent +
           "&Subject=2015%20IRS%20EFILE%20Service"},
      {"SSA W-2c",
       [&](TfmWebMail& m) {
         m.SetEFileService(true);
         m.SetSsaW2c(true);
         m.SetEFileTransmittal(file);
         m.edEFOrderNo->setText("A1");
         m.edEFEmail->setText("a@b.example");
       },
       "https://svc.example/efileservice.php?OrderNo=A1&Email=a%40b.example&Transmittal=" + sent +
           "&Subject=2015%20SSA%20%28W2C%29%20EFILE%20Service"},
      {"Bulk TIN",
       [&](TfmWebMail& m) {
         m.SetBulkTinService(true);
         m.SetBulkTinTransmittal(file);
         m.edBTOrderNo->setText("T9");
         m.edBTEmail->setText("a@b.example");
       },
       "https://svc.example/bulktinservice.php?OrderNo=T9&Email=a%40b.example&Transmittal=" + sent +
           "&Subject=2015%20TIN%20MATCHING%20Service"},
      {"print and mail",
       [&](TfmWebMail& m) {
         m.SetPrintMailService(true);
         m.SetPMailTransmittal(file);
         m.edPMOrderNo->setText("P7");
         m.edPMEmail->setText("a@b.example");
         m.edPMFax->setText("555-0199 & more");
       },
       "https://svc.example/printmailservice.php?OrderNo=P7&Email=a%40b.example"
       "&Fax=555-0199%20%26%20more&Transmittal=" +
           sent + "&Subject=2015%20PMAIL%20Service"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfmWebMail m;
    m.PrimaryHost = QStringLiteral("svc.example");
    c.set(m);
    script.clear();
    m.bSubmit->click();
    EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(m.SubmittedAddress(), c.expected);
    EXPECT_EQ(m.result(), QDialog::Accepted);
  }
}

TEST_F(WebMailTest, TheAlternateServerIsReachedOverHttps) {
  w.SetTechSupport(true);
  w.edTSName->setText("A");
  w.edTSEmail->setText("a@b.example");
  w.edTSPhone->setText("1");
  w.rbAlternate->setChecked(true);
  EXPECT_EQ(Submit(), QString());
  EXPECT_TRUE(w.SubmittedAddress().startsWith("https://ssl.example/technicalsupport.php?Name=A&"))
      << w.SubmittedAddress().toStdString();
  // A host given with its own scheme keeps it.
  TfmWebMail m;
  m.PrimaryHost = QStringLiteral("http://127.0.0.1:8080/");
  m.edTSName->setText("A");
  m.edTSEmail->setText("a@b.example");
  m.edTSPhone->setText("1");
  m.bSubmit->click();
  EXPECT_TRUE(m.SubmittedAddress().startsWith("http://127.0.0.1:8080/technicalsupport.php?"))
      << m.SubmittedAddress().toStdString();
}

// The fields are checked in the page's order; the message names the field's hint, the window
// stays open with the focus on the field, and nothing is handed over.
TEST_F(WebMailTest, MissingAndInvalidFieldsStopTheRequest) {
  struct Case {
    const char* name;
    std::function<void(TfmWebMail&)> set;
    QString message;
    const char* focus;
  };
  const Case cases[] = {
      {"no name", [](TfmWebMail&) {}, "\"Your Name\" is a required field", "edTSName"},
      {"blank name",
       [](TfmWebMail& m) { m.edTSName->setText("   "); },
       "\"Your Name\" is a required field", "edTSName"},
      {"no e-mail", [](TfmWebMail& m) { m.edTSName->setText("A"); },
       "\"Email\" is a required field", "edTSEmail"},
      {"no at sign",
       [](TfmWebMail& m) {
         m.edTSName->setText("A");
         m.edTSEmail->setText("someone.example.com");
       },
       "\"someone.example.com\" in not a valid email address", "edTSEmail"},
      {"short domain",
       [](TfmWebMail& m) {
         m.edTSName->setText("A");
         m.edTSEmail->setText("a@b.co");
       },
       "\"a@b.co\" in not a valid email address", "edTSEmail"},
      {"no telephone",
       [](TfmWebMail& m) {
         m.edTSName->setText("A");
         m.edTSEmail->setText("a@b.example");
       },
       "\"Telephone\" is a required field", "edTSPhone"},
      {"e-file order number first",
       [](TfmWebMail& m) {
         m.SetEFileService(true);
         m.edEFEmail->setText("bad");
       },
       "\"Order Number\" is a required field", "edEFOrderNo"},
      {"print and mail: fax before e-mail",
       [](TfmWebMail& m) {
         m.SetPrintMailService(true);
         m.edPMOrderNo->setText("1");
       },
       "\"Fax Number\" is a required field", "edPMFax"},
      {"Bulk TIN e-mail",
       [](TfmWebMail& m) {
         m.SetBulkTinService(true);
         m.edBTOrderNo->setText("1");
       },
       "\"Email\" is a required field", "edBTEmail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfmWebMail m;
    m.show();
    c.set(m);
    script.clear();
    m.bSubmit->click();
    ASSERT_EQ(script.prompts().size(), 1);
    EXPECT_EQ(script.prompts()[0].text, c.message + ".");  // the error box ends the sentence
    EXPECT_EQ(m.SubmittedAddress(), QString());
    EXPECT_TRUE(m.isVisible());
    ASSERT_TRUE(m.focusWidget());
    EXPECT_EQ(m.focusWidget()->objectName(), QLatin1String(c.focus));
    m.hide();
  }
}

TEST_F(WebMailTest, OnlyTheChosenPageIsShownAndTheServiceKindIsNamed) {
  w.show();
  w.SetEFileService(true);
  w.SetSsaW2(true);
  EXPECT_TRUE(w.pnEFile->isVisible());
  EXPECT_FALSE(w.pnTechSupport->isVisible());
  EXPECT_FALSE(w.pnBulkTin->isVisible());
  EXPECT_FALSE(w.pnPrintMail->isVisible());
  EXPECT_EQ(w.lbEFService->text(), "SSA BSO (W-2)");
  w.SetIrsFire(true);
  EXPECT_EQ(w.lbEFService->text(), "IRS FIRE SYSTEM");
  w.SetBulkTinService(true);
  EXPECT_TRUE(w.pnBulkTin->isVisible());
  EXPECT_FALSE(w.pnEFile->isVisible());
  EXPECT_EQ(w.lbBTService->text(), "IRS e-Services");
  w.SetBulkTinTransmittal("/tmp/BULKTIN.ZIP");
  EXPECT_EQ(w.lbBTTransmittal->toolTip(), "/tmp/BULKTIN.ZIP|/tmp/BULKTIN.ZIP");
  EXPECT_EQ(w.windowTitle(), "Web Mail Interface");
  EXPECT_EQ(w.rbAlternate->text(), "Use &Alternate SSL Server");
  EXPECT_TRUE(w.rbPrimary->isChecked());
  w.hide();
}

// Typing into an upper-case edit gives capitals; the e-mail keeps its case; lengths are capped.
TEST_F(WebMailTest, UpperCaseEditsAndMaximumLengths) {
  w.show();
  // As typed: the edit reports each edit by the user.
  const auto type = [](QLineEdit* e, const QString& text) {
    e->setText(text);
    emit e->textEdited(text);
  };
  type(w.edTSName, "john doe");
  EXPECT_EQ(w.edTSName->text(), "JOHN DOE");
  type(w.edPMFax, "ext 5");
  EXPECT_EQ(w.edPMFax->text(), "EXT 5");
  type(w.edTSEmail, "John@Example.com");
  EXPECT_EQ(w.edTSEmail->text(), "John@Example.com");
  EXPECT_EQ(w.edEFOrderNo->maxLength(), 10);
  EXPECT_EQ(w.edPMFax->maxLength(), 50);
  EXPECT_EQ(w.edTSName->maxLength(), 50);
  w.hide();
}

}  // namespace web_mail_test
