// The main timer's duties, tick by tick (Timer1Timer called directly): the version check at the
// twentieth tick against a local HTTP server, its answers and failures; the client pane; the
// forms shop and the tip of the day once after start and never over the About window; the
// requests other windows leave; the hint handler. Also the version page's address rules.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "controls/Balloon.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompter.h"
#include "shell/About.h"
#include "shell/HintDelays.h"
#include "shell/Main.h"
#include "shell/Services.h"
#include "shell/Tips.h"
#include "shell/VersionPage.h"
#include "shell/common/VerInfo.h"
#include "tests/common/TestDir.h"

namespace {

// A one-page web server on 127.0.0.1 speaking plain HTTP: every request gets `response` (raw
// bytes: status line, headers, body) and the connection is closed.
class PageServer : public QObject {
 public:
  // Listening on port 0 lets the system choose a free port, so tests don't compete for a fixed
  // one. Host reads the chosen number back for the version host setting.
  PageServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      // One newConnection signal may stand for several waiting sockets, so the loop takes them
      // until none is left.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
          // A request can arrive in pieces. The bytes are gathered per socket until the blank line
          // that ends the headers; answering sooner could record half a request line.
          buffer_[socket] += socket->readAll();
          if (!buffer_[socket].contains("\r\n\r\n")) return;
          requests << QString::fromLatin1(buffer_[socket].left(buffer_[socket].indexOf("\r\n")));
          // The entry goes before the reply closes the connection, because the socket is deleted
          // afterwards and its address could be reused as a key.
          buffer_.remove(socket);
          socket->write(response);
          // In Qt this closes after the pending bytes are written, so the client still gets the
          // whole response.
          socket->disconnectFromHost();
        });
        // deleteLater puts the deletion off until control is back in the event loop, since the
        // socket may still be inside its own signal here.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  QString Host() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
  // Builds a well-formed response around the body. The length comes from the bytes given, so
  // "24.00.6" is announced as 7. The answer stays in force for later requests until it is
  // replaced.
  void Answer(const QByteArray& body, int status = 200) {
    response = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\n" +
               "Content-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
  }

  // Tests may also set this directly to send something that Answer would not produce, such as a
  // malformed status line.
  QByteArray response;
  // Grows by one for each request answered, in order of arrival. Tests compare its size before and
  // after a run to see whether the server was asked.
  QStringList requests;  // request lines

 private:
  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> buffer_;
};

class TimerTest : public ::testing::Test {
 protected:
  // Builds a main window that touches nothing outside the temporary folder: its settings file,
  // opened addresses, printers and version host are all replaced. The replacements of settings
  // come after LoadSettings, so loading cannot put other values over them.
  void SetUp() override {
    script.setAcceptNotices(false);
    ::ActiveClientId.clear();
    ::ResourcesFolder = dir.file("RESOURCES");
    TfvMainEnvironment env;
    env.SettingsPath = dir.file("FORMVALE.ini");
    env.TrayCanShowBalloons = [] { return false; };
    env.OpenUrl = [this](const QString& url) { opened << url; };
    main = std::make_unique<TfvMain>(env);
    // Empty printer answers keep the results independent of the printers installed on the machine
    // running the tests.
    main->SystemPrinterNames = [] { return QStringList(); };
    main->SelectedPrinterName = [] { return QString(); };
    main->LoadSettings();
    // Product version and service pack are joined as they stand: "24.00" and ".6" make the local
    // version "24.00.6" that the server's answers are compared with.
    main->VersionFile = VersionFile("24.00", ".6");
    main->Settings().VersionHost = server.Host();
    // The tip of the day stays away unless a test asks for it.
    if (!main->Tips1) main->Tips1 = new TTips(&main->SettingsKey(), main.get());
    main->Tips1->StoreState(false, 0);
    ASSERT_NE(main->pnClientOnLine, nullptr);
    ASSERT_NE(main->muMainHelpEMailTechnicalSupport, nullptr);
    // Counts real triggers of the menu action, so a test can tell that a support request went
    // through the menu item.
    QObject::connect(main->muMainHelpEMailTechnicalSupport, &QAction::triggered,
                     [this] { ++supportRequests; });
  }
  QLabel* ClientPane() const { return main->pnClientOnLine; }

  // The mail client and the window factory are shared by the whole process and would reach into
  // the next test if left set. The About window is deleted before the main window. Tests that
  // delete it themselves rely on fvAbout being null afterwards, which makes the second delete
  // harmless.
  void TearDown() override {
    SetMailClient({});
    TfvMain::SetFormsShopWindowFactory({});
    delete fvAbout;
    main.reset();
    ::ActiveClientId.clear();
  }
  // A program file whose version block has these values (no ServicePack when null).
  QString VersionFile(const char* product, const char* servicePack) {
    // The translation entry names the language block, 040904E4, under which the other values are
    // filed. The keys below have to use that same number to be found.
    QList<QPair<QString, QString>> entries = {
        {"\\VarFileInfo\\Translation", "040904E4"},
        {"\\StringFileInfo\\040904E4\\ProductVersion", product}};
    if (servicePack) {
      entries.append(
          qMakePair(QString("\\StringFileInfo\\040904E4\\ServicePack"), QString(servicePack)));
    }
    // The counter gives each call a new file name, FV2015-1, then FV2015-2, so a later version
    // file does not overwrite an earlier one.
    const QString file = dir.file(QString("FV2015-%1").arg(++files));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    // The block sits between 300 and 50 filler bytes, so a reader must find it inside the file
    // instead of expecting it at the start.
    f.write(QByteArray(300, 'x') + TVerInfoRes::BuildBlock(entries) + QByteArray(50, 'y'));
    return file;
  }
  // Calls the handler directly, so twenty ticks need no waiting for the real timer.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) main->Timer1Timer();
  }
  // Runs ticks up to and including the twentieth of the version check.
  void RunVersionCheck() {
    // The check comes due at tick 20 counted from Timer1Tag 0. To run it again in the same test,
    // set Timer1Tag back to 0 and UpdateCheckDone to false first. The setting stays on afterwards.
    main->Settings().CheckForUpdates = true;
    Ticks(20);
  }
  QString Messages() const { return main->pnMessages->text(); }

  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  // Declared after the prompter it refers to, so it is destroyed before it. The main window comes
  // later still and goes away while the prompter is in place.
  fvui::ScopedPrompter use{script};
  PageServer server;
  std::unique_ptr<TfvMain> main;
  QStringList opened;
  int supportRequests = 0;
  int files = 0;
};

TEST_F(TimerTest, TheVersionCheckAsksAtTheTwentiethTickOnceAndOnlyWhenSwitchedOn) {
  server.Answer("24.00.6");
  // Because the count stays at 0 here, the 19 and 1 ticks below add up to exactly twenty.
  Ticks(40);  // "CheckForUpdates" off: nothing counts, nothing is asked
  EXPECT_EQ(main->Timer1Tag, 0);
  EXPECT_TRUE(server.requests.isEmpty());
  EXPECT_FALSE(main->UpdateCheckDone);

  main->Settings().CheckForUpdates = true;
  Ticks(19);
  EXPECT_TRUE(server.requests.isEmpty());
  Ticks(1);
  ASSERT_EQ(server.requests.size(), 1);
  EXPECT_EQ(server.requests[0], "GET /CheckVersion.php?Alias=FV2015 HTTP/1.1");
  EXPECT_TRUE(main->UpdateCheckDone);
  // The timer has to be running after the check, or the other duties of the tick would stop with
  // it.
  EXPECT_TRUE(main->Timer1->isActive());
  // Forty more ticks would be enough for two further checks if the count simply began again;
  // UpdateCheckDone prevents them.
  Ticks(40);
  EXPECT_EQ(server.requests.size(), 1);
}

// Each row gives the local version, the server's answer and the notice expected. For example,
// "24.00" and ".6" against "24.00.7\r\n" reports 24.00.7 with the line end removed, while
// "24.00.6" is equal and stays silent. Answers that don't look like a version, and any answer with
// status 500, are passed over without a notice.
TEST_F(TimerTest, OnlyADifferentAnswerGivesTheNewVersionNotice) {
  const struct {
    const char* what;
    const char* product;
    const char* servicePack;
    QByteArray response;  // body, or a whole raw response when it starts with "HTTP/"
    int status;
    QString notice;  // empty: no notice
  } cases[] = {
      {"newer", "24.00", ".6", "24.01.2", 200, "A new version (24.01.2) is available!"},
      {"newer, line end", "24.00", ".6", "24.00.7\r\n", 200,
       "A new version (24.00.7) is available!"},
      {"same", "24.00", ".6", "24.00.6", 200, ""},
      {"unknown to the server", "24.00", ".6", "?", 200, ""},
      {"empty answer", "24.00", ".6", "", 200, ""},
      {"server error", "24.00", ".6", "24.01.2", 500, ""},
      {"a web page", "24.00", ".6", "<html><body>Not here</body></html>", 200, ""},
      {"too long", "24.00", ".6", QByteArray(40, '9'), 200, ""},
      {"binary", "24.00", ".6", QByteArray("24.0\x01\x02", 6), 200, ""},
      {"oversized body", "24.00", ".6", QByteArray(9000, '1'), 200, ""},
      {"not HTTP", "24.00", ".6", "HTTP/garbage\r\n\r\n24.01", 0, ""},
      {"no service pack, same", "24.00", nullptr, "24.00", 200, ""},
      {"no service pack, newer", "24.00", nullptr, "24.00.6", 200,
       "A new version (24.00.6) is available!"},
      {"no local version", "", nullptr, "24.01", 200, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one main window. Without these resets the check would not run again, and a
    // notice left by an earlier row would be taken for this row's.
    main->UpdateCheckDone = false;
    main->Timer1Tag = 0;
    main->ShowNotification(QString(), QString());
    main->VersionFile = VersionFile(c.product, c.servicePack);
    // Status 0 marks the row whose bytes are sent as they are. Answer would wrap them in a valid
    // header and the garbled reply would be lost.
    if (c.status == 0) {
      server.response = c.response;
    } else {
      server.Answer(c.response, c.status);
    }
    const int asked = server.requests.size();
    RunVersionCheck();
    EXPECT_GT(server.requests.size(), asked);  // the HTTP client may retry a garbled answer
    // The check counts as done whatever came back, so a bad answer is not asked for again at the
    // next twentieth tick.
    EXPECT_TRUE(main->UpdateCheckDone);
    EXPECT_TRUE(main->Timer1->isActive());
    if (c.notice.isEmpty()) {
      EXPECT_FALSE(main->CurrentNotice().Visible);
      EXPECT_EQ(Messages(), "");
    } else {
      EXPECT_TRUE(main->CurrentNotice().Visible);
      EXPECT_EQ(main->CurrentNotice().Title, c.notice);
      EXPECT_EQ(main->CurrentNotice().Text, "(see \"About Formvale\" on the 'Help' menu)");
      EXPECT_EQ(Messages(), c.notice);
    }
  }
}

// The first run has no alert file and must stay silent; the second finds one. An empty file is
// enough, since PlaySoundFile is replaced by a recorder and nothing reads the sound.
TEST_F(TimerTest, TheNewVersionAlertSoundsOnlyWhenItsFileExists) {
  QStringList played;
  main->PlaySoundFile = [&played](const QString& file) { played << file; };
  server.Answer("24.01");
  RunVersionCheck();
  EXPECT_TRUE(played.isEmpty());

  QDir().mkpath(::ResourcesFolder);
  QFile wav(::ResourcesFolder + "/alert.wav");
  ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
  wav.close();
  main->UpdateCheckDone = false;
  main->Timer1Tag = 0;
  RunVersionCheck();
  EXPECT_EQ(played, QStringList{::ResourcesFolder + "/alert.wav"});
}

TEST_F(TimerTest, AnUnreachableOrUnusableServerEndsTheCheckQuietly) {
  // A port nobody listens on.
  QTcpServer closed;
  // Listening and closing again yields a port number that was free a moment ago, so a connection
  // to it is refused at once.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const QString gone = "http://127.0.0.1:" + QString::number(closed.serverPort());
  closed.close();
  // After the dead port come addresses that cannot be used: plain http to another machine, a
  // scheme other than http or https, a host carrying a path and query, and an empty one.
  for (const QString& host : {gone, QString("http://www.example.com"), QString("ftp://127.0.0.1"),
                              QString("127.0.0.1/evil?x="), QString("")}) {
    SCOPED_TRACE(host.toStdString());
    main->UpdateCheckDone = false;
    main->Timer1Tag = 0;
    main->Settings().VersionHost = host;
    QElapsedTimer took;
    took.start();
    RunVersionCheck();
    // The check may not hold up the window for long when there is no answer; each address gets
    // less than five seconds.
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_TRUE(main->UpdateCheckDone);
    EXPECT_TRUE(main->Timer1->isActive());
    EXPECT_FALSE(main->CurrentNotice().Visible);
    EXPECT_EQ(Messages(), "");
  }
  // This server was the host before the loop. An empty list shows that the check does not fall
  // back to it.
  EXPECT_TRUE(server.requests.isEmpty());
}

// With an empty file name the version comes from the program itself. The two rows pin it down:
// "24.00.6" is equal and silent, "24.00.7" differs and is reported.
TEST_F(TimerTest, WithoutAVersionFileTheProgramsOwnVersionIsCompared) {
  main->VersionFile.clear();
  const struct {
    const char* answer;
    QString notice;
  } cases[] = {
      {"24.00.6", ""},
      {"24.00.7", "A new version (24.00.7) is available!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    main->UpdateCheckDone = false;
    main->Timer1Tag = 0;
    main->ShowNotification(QString(), QString());
    server.Answer(c.answer, 200);
    const int asked = server.requests.size();
    RunVersionCheck();
    EXPECT_GT(server.requests.size(), asked);
    EXPECT_EQ(main->CurrentNotice().Visible, !c.notice.isEmpty());
    EXPECT_EQ(Messages(), c.notice);
  }
}

// Here the version block cannot be read at all, so the check ends before the server is asked. A
// readable block with an empty product version is different: the table of answers above expects a
// request in that case, but no notice.
TEST_F(TimerTest, AnUnreadableVersionBlockMakesNoRequest) {
  main->VersionFile = dir.file("no-such-program");
  server.Answer("24.01");
  RunVersionCheck();
  EXPECT_TRUE(main->UpdateCheckDone);
  EXPECT_TRUE(main->Timer1->isActive());
  EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(TimerTest, VersionPageAddressComesFromTheHostSettingAlone) {
  const struct {
    const char* host;
    const char* url;  // empty: refused
  } cases[] = {
      {"www.formvale.com", "https://www.formvale.com/CheckVersion.php?Alias=FV2015"},
      {" updates.example.com:8443 ",
       "https://updates.example.com:8443/CheckVersion.php?Alias=FV2015"},
      {"https://updates.example.com/", "https://updates.example.com/CheckVersion.php?Alias=FV2015"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/CheckVersion.php?Alias=FV2015"},
      {"http://localhost", "http://localhost/CheckVersion.php?Alias=FV2015"},
      {"http://www.formvale.com", ""},
      {"file:///etc/passwd", ""},
      {"https://user:pw@www.formvale.com", ""},
      {"www.formvale.com/other.php", ""},
      {"www.formvale.com?Alias=X", ""},
      {"www.formvale.com#top", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const QUrl url = fvversion::VersionPageUrl(c.host);
    // A refused address comes back as an invalid QUrl. It is turned into a null string, which Qt
    // treats as equal to the empty text in the table.
    EXPECT_EQ(url.isValid() ? url.toString() : QString(), c.url) << c.host;
  }
}

TEST_F(TimerTest, TheClientPaneNamesTheActiveClient) {
  QLabel* pane = ClientPane();
  Ticks(1);
  EXPECT_EQ(pane->text(), "NO CLIENT");
  EXPECT_EQ(pane->toolTip(), "NO CLIENT ACTIVE");
  EXPECT_TRUE(pane->font().bold());
  // The width set for "NO CLIENT" is kept, to show below that the pane is sized again when the
  // client changes.
  const int narrow = pane->maximumWidth();
  ::ActiveClientId = "WIDGETCO";
  Ticks(1);
  EXPECT_EQ(pane->text(), "WIDGETCO");
  EXPECT_EQ(pane->toolTip(), "Active Client = WIDGETCO");
  EXPECT_EQ(pane->statusTip(), "Client on line: WIDGETCO");
  // The limit is the text's width plus room for two letters X, measured in the pane's own bold
  // font: "WIDGETCO" is measured as "WIDGETCOXX".
  EXPECT_EQ(pane->maximumWidth(), QFontMetrics(pane->font()).horizontalAdvance("WIDGETCOXX"));
  EXPECT_NE(pane->maximumWidth(), narrow);
}

TEST_F(TimerTest, TheFormsShopShowsOnceNeverOverTheAboutWindowAndMayTurnItselfOff) {
  int made = 0;
  TfvMain::SetFormsShopWindowFactory([&made]() -> QDialog* {
    ++made;
    auto* window = new QDialog();
    window->setObjectName("fmFormsDivision");
    return window;
  });
  // The pointer is not kept because the window is reached through the global fvAbout, which is
  // also how it is deleted below.
  new TfvAbout();  // the splash is up
  Ticks(3);
  EXPECT_EQ(made, 0);
  // Waiting for the About window does not use up the one showing; the flag stays false until the
  // shop has had its turn.
  EXPECT_FALSE(main->FormsShopShown);

  delete fvAbout;
  // The window turns the setting off (its "Show this window at startup" box cleared).
  script.answerDialog(
      QDialog::Accepted,
      [this](QDialog&) {
        EXPECT_FALSE(main->Timer1->isActive());  // stopped while the window is up
        // Changed from inside the window, so the check of the settings file below proves that the
        // value is stored after the window closes.
        main->Settings().FormsDivision2015 = false;
      },
      "fmFormsDivision");
  Ticks(1);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(main->FormsShopShown);
  EXPECT_TRUE(main->Timer1->isActive());
  // A separate store reads the file itself, so this sees what was written to disk and not the
  // value in memory. False is stored as "0".
  EXPECT_EQ(fvsettings::SettingsStore(dir.file("FORMVALE.ini"))
                .readString("Desktop", "FormsDivision2015"),
            "0");
  ASSERT_FALSE(script.beeps().isEmpty());
  EXPECT_TRUE(main->pnFormsDivision->isEnabled());
  Ticks(5);
  EXPECT_EQ(made, 1);
  script.verify();
}

// Two ways to get no window. Switched off, the shop counts as shown although the factory was not
// called. Switched on with a factory that throws, the tick still runs to its end and the program
// goes on.
TEST_F(TimerTest, TheFormsShopIsSkippedWhenSwitchedOffAndItsErrorsAreIgnored) {
  int made = 0;
  TfvMain::SetFormsShopWindowFactory([&made]() -> QDialog* {
    ++made;
    throw std::runtime_error("no forms list");
  });
  main->Settings().FormsDivision2015 = false;
  Ticks(2);
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(main->FormsShopShown);

  main->FormsShopShown = false;
  main->Settings().FormsDivision2015 = true;
  // Stopped on purpose: the timer can be active below only if the tick started it again after the
  // error.
  main->Timer1->stop();
  ::ActiveClientId = "ACME";
  Ticks(1);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(main->Timer1->isActive());
  EXPECT_EQ(ClientPane()->text(), "ACME");
}

TEST_F(TimerTest, TheTipWaitsForTheAboutWindowAndShowsOnce) {
  // Turns the tip back on, which SetUp had switched off for the other tests.
  main->Tips1->StoreState(true, 0);
  new TfvAbout();
  Ticks(2);  // an unexpected tip window would fail the script
  EXPECT_FALSE(main->TipShown);
  delete fvAbout;
  script.answerDialog(QDialog::Accepted, {}, "TTipForm");
  // One answer is scripted for three ticks, so a second tip would find none waiting.
  Ticks(3);
  EXPECT_TRUE(main->TipShown);
  script.verify();
}

TEST_F(TimerTest, TheTipStaysAwayWhenItsComponentSaysSo) {
  Ticks(2);
  // The flag means that the tip has had its turn, not that a window appeared. It is set here with
  // no prompt at all.
  EXPECT_TRUE(main->TipShown);
  EXPECT_TRUE(script.prompts().isEmpty());
}

// A tick takes the address and the support request left in the main window, carries them out and
// clears both. The two further ticks then find nothing to do, so the counts stay at one.
TEST_F(TimerTest, RequestsLeftByOtherWindowsRunOnTheNextTickOnce) {
  // The support ticket goes to the mail program (web mail is chosen, and its window is not
  // part of the program).
  QList<TMailMessage> tickets;
  // The second function receives the message and keeps it for the test instead of sending it;
  // returning true reports success.
  SetMailClient({[] { return true; },
                 [&tickets](const TMailMessage& m) {
                   tickets << m;
                   return true;
                 }});
  main->SetPendingURL("https://www.irs.gov/forms");
  main->SetSupportRequestPending(true);
  Ticks(1);
  EXPECT_EQ(opened, QStringList{"https://www.irs.gov/forms"});
  EXPECT_EQ(supportRequests, 1);
  ASSERT_EQ(tickets.size(), 1);
  EXPECT_EQ(tickets[0].Subject, "FV2015 Technical Support");
  EXPECT_TRUE(main->PendingURL.isEmpty());
  EXPECT_FALSE(main->SupportRequestPending);
  Ticks(2);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(supportRequests, 1);
  EXPECT_EQ(tickets.size(), 1);
}

TEST_F(TimerTest, HintsShowOnlyWhenEnabledOnEnabledControlsWithLineBreaks) {
  QWidget enabled, disabled;
  disabled.setEnabled(false);
  const struct {
    bool hintsOn;
    QWidget* control;
    bool canShow;
  } cases[] = {{true, &enabled, true}, {true, &disabled, false}, {false, &enabled, false}};
  for (const auto& c : cases) {
    main->Settings().HintsEnabled = c.hintsOn;
    QString text = "Print~the forms";
    // Starts as the opposite of the expected result, so PrepareHint has to set it in each row to
    // pass.
    bool canShow = !c.canShow;
    main->PrepareHint(text, canShow, c.control);
    EXPECT_EQ(canShow, c.canShow);
    // The "~" becomes a line break only when the hint will show; otherwise the text comes back
    // untouched.
    EXPECT_EQ(text, c.canShow ? "Print\r\nthe forms" : "Print~the forms");
  }
  // Each hint that shows takes the pauses of the settings again, whatever set the
  // application's pauses since.
  main->Settings().HintsEnabled = true;
  main->Settings().HintShowDelay = 3;
  main->Settings().HintHideDelay = 40;
  // These pauses differ from the settings on purpose. The settings are in seconds, so 3 and 40
  // must come back as 3000 and 40000 milliseconds in place of 7000 and 9000.
  fvshell::SetApplicationHintDelays(7000, 9000, main->BalloonHint1);
  QString text = "Print";
  bool canShow = false;
  main->PrepareHint(text, canShow, &enabled);
  ASSERT_TRUE(canShow);
  EXPECT_EQ(fvshell::ApplicationHintShowDelay(), 3000);
  ASSERT_NE(main->BalloonHint1, nullptr);
  EXPECT_EQ(main->BalloonHint1->HidePause(), 40000);
  // With hints off the Messages pane still shows the long part.
  main->Settings().HintsEnabled = false;
  main->ShowLongHint("Prints the forms of the selected returns");
  EXPECT_EQ(Messages(), "Prints the forms of the selected returns");
}

}  // namespace
