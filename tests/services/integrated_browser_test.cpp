// The integrated browser in the running program (the shell with the browser registered as the
// program's assembly registers it): the Module items "IRS FIRE System", "IRS FIRE - TEST File
// Processing" and "SSA Business Services Online" open it on the site's address (the system's
// browser when the user chose the external one). Fill-in and capture run on local pages shaped
// like the sites' forms, served on 127.0.0.1: the transmitter's values typed into the forms, the
// fill-in password asked once per window, the registration page filled at once, changed
// passwords recorded in the credential store (never in the database), the FIRE error page that
// ends capture, and the introduction question.
//
// The engine runs headless on the offscreen platform; its sandbox is left off for the tests
// only (they load nothing but these local pages).
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "efile/CredentialStore.h"
#include "platform/settings/SettingsStore.h"
#include "services/browser/Browser.h"
#include "shell/MainSettings.h"
#include <QAction>

#include "tests/shell/main_fixture.h"
#include "tests/common/LocalHttpServer.h"

namespace {

const bool kNoSandbox = [] {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  return true;
}();

// A FIRE log-on page: the user id, password and PIN, and a second form with the company.
const QByteArray kFireLogon = R"(<html><head><title>FIRE Logon</title></head><body>
<form id="logon" method="get" action="/Welcome.aspx">
 <input name="txtUserid"><input type="password" name="txtPassword"><input name="txtPIN">
 <input type="submit" id="go" value="Log On"></form>
<form id="company"><input name="txtCompany"><input name="txtAddress"><input name="txtCity">
 <input name="txtState"><input name="txtZip"><input name="txtPhone"><input name="txtPhone2">
 <input name="txtPhone3"><input name="txTextension"><input name="txtContact">
 <input name="txtEmail"><input name="txtTCC"><input name="txtEIN"></form></body></html>)";

// A FIRE change-password page: the old password and the new one.
const QByteArray kFireChange = R"(<html><head><title>Change Password</title></head><body>
<form method="get" action="/Done.aspx">
 <input name="txtUserid"><input type="password" name="txtPassword">
 <input type="password" name="txtNewPassword"><input name="txtPin"><input name="txtNewPin">
 <input type="submit" id="go" value="Change"></form></body></html>)";

const QByteArray kRegister = R"(<html><head><title>Register</title></head><body>
<form><input name="txtCompany"><input name="txtTCC"></form></body></html>)";

const QByteArray kBsoLogon = R"(<html><head><title>BSO Welcome</title></head><body>
<form method="get" action="/bso/next.htm"><input name="userID"><input type="password" name="Password">
 <input type="checkbox" name="Accept"><input type="password" name="password">
 <input type="password" name="passwordNew"><input type="submit" id="go" value="Go"></form>
</body></html>)";

const QByteArray kPlain = "<html><head><title>Done</title></head><body>done</body></html>";

class IntegratedBrowserTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    options.Main.OpenUrl = [this](const QString& url) { webPages << url; };
    TServiceRequests::SetBrowserRunner(&OpenIntegratedBrowser);
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    script.clear();
    server.contentType = "text/html";
    server.body = kPlain;
    server.pages["/"] = kFireLogon;
    server.pages["/Change.aspx"] = kFireChange;
    server.pages["/Register.aspx"] = kRegister;
    server.pages["/bso/bsowelcome.htm"] = kBsoLogon;
    for (const char* host : {"FireHost", "FireTestHost", "BsoHost"}) {
      fvMain->SettingsKey().writeString("Services\\FV2015", host, server.Host());
    }
    fvMain->Settings().IntegratedBrowser = true;
    fvMain->Settings().IntegratedBrowserDlg = false;
    Transmitter({{"TIN", "361234567"},      {"TCC", "12ABC"},          {"TUID", "PRODUSER"},
                 {"TTUID", "TESTUSER"},     {"Name1", "ACME PAYROLL"}, {"Address", "1 MAIN ST"},
                 {"City", "SPRINGFIELD"},   {"State", "IL"},           {"Zip", "62701"},
                 {"ContactName", "PAT DOE"}, {"ContactTelephone", "21755501"},
                 {"ContactEmail", "pat@example.com"}, {"PIN", "BSOUSER"}});
    store.Store("TPSWD", "ProdPass1");
    store.Store("TPIN", "1111111111");
    store.Store("TTPSWD", "TestPass1");
    store.Store("TTPIN", "2222222222");
    store.Store("SPSWD", "BsoPass1");
  }
  void TearDown() override {
    if (fvBrowser) {
      fvBrowser->Timer1->stop();
      delete fvBrowser.data();
    }
    TServiceRequests::SetBrowserRunner({});
    shelltest::ShellTest::TearDown();
  }

  // A Module menu item as its click runs it (the menu opened first).
  void Click(const QString&, const QString& caption) {
    if (auto* module = fvMain->findChild<QMenu*>("muMainModule")) emit module->aboutToShow();
    for (QAction* a : fvMain->findChildren<QAction*>()) {
      if (a->objectName().startsWith("muMainModule") && !a->menu() &&
          a->text().remove('&').trimmed() == caption) {
        ASSERT_TRUE(a->isEnabled()) << caption.toStdString();
        a->trigger();
        QCoreApplication::processEvents();
        return;
      }
    }
    FAIL() << "no item " << caption.toStdString();
  }

  static void Transmitter(const std::map<QString, QString>& values) {
    fvdb::Table& t = FVDM->Transmitter;
    if (!t.active()) t.open();
    t.first();
    if (t.isEmpty()) {
      t.append();
    } else {
      t.edit();
    }
    for (const auto& [name, value] : values) t.fieldByName(name).setAsString(value);
    t.post();
  }
  static QString Column(const QString& name) {
    FVDM->Transmitter.refresh();
    FVDM->Transmitter.first();
    return FVDM->Transmitter.fieldByName(name).asString();
  }

  static bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > ms) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
  }
  // Opens a site from the Module menu and waits for its page.
  TfvBrowser* Open(const QString& item) {
    const int before = fvBrowser ? fvBrowser->DocumentsCompleted() : 0;
    Click("Module", item);
    if (!fvBrowser) return nullptr;
    if (!WaitFor([&] { return fvBrowser->DocumentsCompleted() > before; })) return nullptr;
    return fvBrowser;
  }
  // Goes to a page of the local site and waits for it.
  bool Go(const QString& path) {
    const int before = fvBrowser->DocumentsCompleted();
    fvBrowser->WebBrowser1->load(QUrl(server.Host() + path));
    return WaitFor([&] { return fvBrowser->DocumentsCompleted() > before; });
  }
  // A script's answer in the page's own world.
  QVariant Eval(const QString& script) {
    QVariant result;
    bool done = false;
    fvBrowser->WebBrowser1->page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    EXPECT_TRUE(WaitFor([&] { return done; }));
    return result;
  }
  // Every named field of the page's forms: name -> value ("Checked"/"unChecked" for boxes).
  std::map<QString, QString> Fields() {
    const QString json =
        Eval("JSON.stringify(Array.from(document.querySelectorAll('input')).map(function(e) {"
             " return [e.name, e.type === 'checkbox' ? (e.checked ? 'Checked' : 'unChecked') :"
             " e.value]; }))")
            .toString();
    std::map<QString, QString> out;
    for (const QVariant& pair : QJsonDocument::fromJson(json.toUtf8()).toVariant().toList()) {
      const QVariantList p = pair.toList();
      if (!p.value(0).toString().isEmpty()) out[p.value(0).toString()] = p.value(1).toString();
    }
    return out;
  }
  // Fill-in by its button; the number of fields it set.
  int FillIn() {
    int fields = -1;
    fvBrowser->FillInDone = [&](int n) { fields = n; };
    fvBrowser->bFill->click();
    WaitFor([&] { return fields >= 0; }, 10000);
    fvBrowser->FillInDone = {};
    return fields;
  }
  // Types into a field as the user does (the page hears it) and submits its form.
  bool TypeAndSubmit(const std::map<QString, QString>& typed) {
    QString script;
    for (const auto& [name, value] : typed) {
      script += QString("(function(){ var e = document.getElementsByName('%1')[0]; e.value = %2;"
                        " e.dispatchEvent(new Event('input', {bubbles: true})); })();")
                    .arg(name, QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(
                                                     QJsonDocument::Compact))
                                   .mid(1)
                                   .chopped(1));
    }
    Eval(script);
    const int before = fvBrowser->DocumentsCompleted();
    Eval("document.getElementById('go').click(); true");
    return WaitFor([&] { return fvBrowser->DocumentsCompleted() > before; });
  }
  void CloseBrowser() {
    QPointer<TfvBrowser> b = fvBrowser.data();
    b->bClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
  }

  QStringList webPages;
  fvtest::LocalHttpServer server;
  fvtest::ScopedEnv configHome{"XDG_CONFIG_HOME", dir.file("home/config")};
  TCredentialStore store;
};

TEST_F(IntegratedBrowserTest, FireItemOpensTheBrowserAndFillInTypesTheTransmittersValues) {
  TfvBrowser* b = Open("IRS FIRE System");
  ASSERT_TRUE(b);
  EXPECT_TRUE(webPages.isEmpty());  // not the system's browser
  EXPECT_EQ(b->windowTitle(), "Integrated Browser: FIRE Logon");
  EXPECT_TRUE(b->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(b->pnPath->text().endsWith("/  "));
  for (const char* caption : {"Fill-in", "Next", "Prev", "Refresh", "Close", "Help"}) {
    bool found = false;
    for (QPushButton* p : b->findChildren<QPushButton*>()) found |= p->text() == caption;
    EXPECT_TRUE(found) << caption;
  }
  EXPECT_TRUE(b->bNext->isEnabled());
  EXPECT_EQ(FillIn(), 15);
  const std::map<QString, QString> expected{
      {"txtUserid", "PRODUSER"},   {"txtPassword", "ProdPass1"}, {"txtPIN", "1111111111"},
      {"txtCompany", "ACME PAYROLL"}, {"txtAddress", "1 MAIN ST"}, {"txtCity", "SPRINGFIELD"},
      {"txtState", "IL"},          {"txtZip", "62701"},          {"txtPhone", "217"},
      {"txtPhone2", "555"},        {"txtPhone3", "01"},          {"txTextension", ""},
      {"txtContact", "PAT DOE"},   {"txtEmail", "pat@example.com"}, {"txtTCC", "12ABC"},
      {"txtEIN", "361234567"}};
  EXPECT_EQ(Fields(), expected);
  // Nothing was typed differently: closing records nothing and says nothing.
  CloseBrowser();
  EXPECT_FALSE(fvMain->CurrentNotice().Visible);
  EXPECT_EQ(store.Retrieve("TPSWD"), "ProdPass1");
}

TEST_F(IntegratedBrowserTest, TheExternalChoiceOpensTheSystemsBrowser) {
  fvMain->Settings().IntegratedBrowser = false;
  Click("Module", "SSA Business Services Online");
  EXPECT_TRUE(fvBrowser.isNull());
  EXPECT_EQ(webPages, QStringList{server.Host() + "/bso/bsowelcome.htm"});
}

TEST_F(IntegratedBrowserTest, BsoFillInAndTheChangedPasswordGoesToTheCredentialStore) {
  TfvBrowser* b = Open("SSA Business Services Online");
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->bNext->isEnabled());  // BSO mode: no Next, Prev, Refresh
  EXPECT_EQ(FillIn(), 3);
  std::map<QString, QString> fields = Fields();
  EXPECT_EQ(fields["userID"], "BSOUSER");
  EXPECT_EQ(fields["Password"], "BsoPass1");
  EXPECT_EQ(fields["Accept"], "Checked");
  ASSERT_TRUE(TypeAndSubmit({{"password", "BsoPass1"}, {"passwordNew", " BsoPass2 "}}));
  CloseBrowser();
  EXPECT_EQ(store.Retrieve("SPSWD"), "BsoPass2");
  EXPECT_TRUE(Column("SPSWD").isEmpty());  // never in the database
  EXPECT_EQ(fvMain->CurrentNotice().Title, "Integrated Browser");
  EXPECT_EQ(fvMain->CurrentNotice().Text, "Changes have been successfully recorded");
}

TEST_F(IntegratedBrowserTest, CaptureByModeAndTheFireErrorPageEndsIt) {
  struct Case {
    const char* name;
    const char* item;
    std::map<QString, QString> typed;
    bool errorPageFirst;
    // expected afterwards
    const char* tpswd;
    const char* ttpswd;
    const char* tuid;
    const char* tpin;
    bool notice;
  };
  const Case cases[] = {
      {"new password on the change page", "IRS FIRE System",
       {{"txtUserid", "PRODUSER"}, {"txtPassword", "ProdPass1"}, {"txtNewPassword", "ProdPass2"},
        {"txtNewPin", "3333333333"}},
       false, "ProdPass2", "TestPass1", "PRODUSER", "3333333333", true},
      {"stored password typed again", "IRS FIRE System",
       {{"txtUserid", "PRODUSER"}, {"txtPassword", "ProdPass1"}},
       false, "ProdPass1", "TestPass1", "PRODUSER", "1111111111", false},
      {"test mode writes the test columns only", "IRS FIRE - TEST File Processing",
       {{"txtUserid", "TESTUSER"}, {"txtPassword", "TestPass1"}, {"txtNewPassword", "TestPass2"}},
       false, "ProdPass1", "TestPass2", "PRODUSER", "1111111111", true},
      {"after the FIRE error page", "IRS FIRE System",
       {{"txtUserid", "PRODUSER"}, {"txtPassword", "ProdPass1"}, {"txtNewPassword", "ProdPass9"}},
       true, "ProdPass1", "TestPass1", "PRODUSER", "1111111111", false},
  };
  for (const Case& c : cases) {
    fvMain->ShowNotification(QString(), QString());
    store.Store("TPSWD", "ProdPass1");
    store.Store("TPIN", "1111111111");
    store.Store("TTPSWD", "TestPass1");
    ASSERT_TRUE(Open(c.item)) << c.name;
    if (c.errorPageFirst) {
      ASSERT_TRUE(Go("/FireError/Error.aspx")) << c.name;
      EXPECT_FALSE(fvBrowser->Modes().Any()) << c.name;
      EXPECT_FALSE(fvBrowser->bNext->isEnabled()) << c.name;
    }
    ASSERT_TRUE(Go("/Change.aspx")) << c.name;
    ASSERT_TRUE(TypeAndSubmit(c.typed)) << c.name;
    CloseBrowser();
    EXPECT_EQ(store.Retrieve("TPSWD"), c.tpswd) << c.name;
    EXPECT_EQ(store.Retrieve("TTPSWD"), c.ttpswd) << c.name;
    EXPECT_EQ(store.Retrieve("TPIN"), c.tpin) << c.name;
    EXPECT_EQ(Column("TUID"), c.tuid) << c.name;
    EXPECT_EQ(Column("TTUID"), "TESTUSER") << c.name;
    for (const char* secret : {"TPSWD", "TPIN", "TTPSWD", "TTPIN", "SPSWD"}) {
      EXPECT_TRUE(Column(secret).isEmpty()) << c.name << " " << secret;
    }
    EXPECT_EQ(fvMain->CurrentNotice().Visible, c.notice) << c.name;
  }
}

TEST_F(IntegratedBrowserTest, FillInPasswordIsAskedOncePerWindow) {
  Transmitter({{"FPSWD", FillInDigest("OPEN SESAME")}});
  ASSERT_TRUE(Open("IRS FIRE System"));
  // A wrong password: "Access denied!", nothing filled.
  script.clear();
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Browser Fill-in Security");
        static_cast<TfmGetPasswordDlg&>(d).Password->setText("guess");
      },
      "Browser Fill-in Security");
  fvBrowser->bFill->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(script.texts().last().startsWith("Access denied!"));
  EXPECT_EQ(Fields()["txtUserid"], "");
  // Cancel: silent.
  script.clear();
  script.answerDialog(QDialog::Rejected, {}, "Browser Fill-in Security");
  fvBrowser->bFill->click();
  EXPECT_EQ(script.pending(), 0);
  EXPECT_TRUE(script.texts().isEmpty());
  // The right one (any case), then no more questions in this window.
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) { static_cast<TfmGetPasswordDlg&>(d).Password->setText(" open sesame "); },
      "Browser Fill-in Security");
  EXPECT_EQ(FillIn(), 15);
  EXPECT_EQ(FillIn(), 15);
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(Fields()["txtUserid"], "PRODUSER");
  // A new window asks again.
  CloseBrowser();
  ASSERT_TRUE(Open("IRS FIRE System"));
  script.clear();
  script.answerDialog(QDialog::Rejected, {}, "Browser Fill-in Security");
  fvBrowser->bFill->click();
  EXPECT_EQ(script.pending(), 0);
}

// A fill-in password found stored in the clear (a row of an earlier year copied as it was) is
// accepted as typed in any case, and kept as its digest from then on; asked once per window.
TEST_F(IntegratedBrowserTest, AFillInPasswordFoundInTheClearIsAcceptedAndProtected) {
  Transmitter({{"FPSWD", "OPEN SESAME"}});
  ASSERT_TRUE(Open("IRS FIRE System"));
  script.clear();
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) { static_cast<TfmGetPasswordDlg&>(d).Password->setText("open sesame"); },
      "Browser Fill-in Security");
  EXPECT_EQ(FillIn(), 15);
  EXPECT_EQ(FillIn(), 15);  // no second question in this window
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(Fields()["txtUserid"], "PRODUSER");
  const QString stored = Column("FPSWD").trimmed();
  EXPECT_NE(stored, "OPEN SESAME");
  EXPECT_TRUE(IsFillInDigest(stored)) << stored.toStdString();
  EXPECT_TRUE(FillInMatches(stored, "OPEN SESAME"));
  EXPECT_FALSE(FillInMatches(stored, "OPEN"));
  CloseBrowser();
}

// A window open on one site and reused for another records what the first site captured: a
// FIRE password changed, then BSO opened in the same window and its password changed, and both
// new passwords are recorded.
TEST_F(IntegratedBrowserTest, AReusedWindowKeepsWhatEachSiteCaptured) {
  ASSERT_TRUE(Open("IRS FIRE System"));
  ASSERT_TRUE(Go("/Change.aspx"));
  ASSERT_TRUE(TypeAndSubmit({{"txtUserid", "PRODUSER"},
                             {"txtPassword", "ProdPass1"},
                             {"txtNewPassword", "ProdPass2"}}));
  QPointer<TfvBrowser> first = fvBrowser.data();
  TfvBrowser* b = Open("SSA Business Services Online");
  ASSERT_TRUE(b);
  EXPECT_EQ(b, first.data());  // the same window
  EXPECT_TRUE(b->Modes().Bso);
  EXPECT_FALSE(b->Modes().Fire);
  ASSERT_TRUE(TypeAndSubmit({{"password", "BsoPass1"}, {"passwordNew", "BsoPass2"}}));
  CloseBrowser();
  EXPECT_EQ(store.Retrieve("TPSWD"), "ProdPass2");
  EXPECT_EQ(store.Retrieve("TTPSWD"), "TestPass1");  // FIRE production's, not the test columns
  EXPECT_EQ(store.Retrieve("SPSWD"), "BsoPass2");
}

TEST_F(IntegratedBrowserTest, RegistrationPageIsFilledAtOnceOnlyWithoutAFillInPassword) {
  for (const bool guarded : {false, true}) {
    Transmitter({{"FPSWD", guarded ? FillInDigest("OPEN SESAME") : QString()}});
    ASSERT_TRUE(Open("IRS FIRE System"));
    ASSERT_TRUE(Go("/Register.aspx"));
    if (!guarded) {
      EXPECT_TRUE(WaitFor([&] { return Fields()["txtCompany"] == "ACME PAYROLL"; }, 10000));
      EXPECT_EQ(Fields()["txtTCC"], "12ABC");
    } else {
      QElapsedTimer wait;
      wait.start();
      WaitFor([&] { return wait.elapsed() > 500; });
      EXPECT_EQ(Fields()["txtCompany"], "");
    }
    CloseBrowser();
  }
}

TEST_F(IntegratedBrowserTest, IntroductionIsAskedOnceAndNoTurnsItOff) {
  fvMain->Settings().IntegratedBrowserDlg = true;
  script.clear();
  script.answer(fvui::DialogResult::No, "Do you want to display this message in the future?");
  ASSERT_TRUE(Open("IRS FIRE System"));
  ASSERT_TRUE(Go("/Change.aspx"));  // a second page: no second question
  script.verify();
  const fvui::PromptRecord& asked = script.prompts()[0];
  EXPECT_EQ(asked.caption, "Formvale's Integrated Browser < Please Read >");
  EXPECT_EQ(asked.text,
            "Formvale's Integrated Browser (\"Browser\")\n"
            "is used in place of your computer's web browser when\n"
            "connecting to the IRS FIRE System and/or SSA BSO.\n"
            "\n"
            "The Browser's \"Fill-in\" button (shown below) eliminates\n"
            "the need to remember User Ids, Passwords, PINs, etc.\n"
            "\n"
            "For complete details, click the \"Help\" button below.\n"
            "\n"
            "Do you want to display this message in the future?");
  EXPECT_FALSE(fvMain->Settings().IntegratedBrowserDlg);
  EXPECT_FALSE(fvMain->SettingsKey().readBool("Desktop", "IntegratedBrowserDlg", true));
}

}  // namespace
