// The About window: splash and about mode, the burst animation's timing, the version page's
// address rules and the update check against a version page served on the loopback host.
#include "shell/About.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Download.h"
#include "shell/Main.h"
#include "shell/common/VerInfo.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestDir.h"

namespace {

// Serves one fixed body to every GET on 127.0.0.1, counting the requests and keeping the last
// request line.
class VersionServer : public QObject {
 public:
  explicit VersionServer(QByteArray body) : body_(std::move(body)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QByteArray request = socket->readAll();
          requestLine = request.left(request.indexOf("\r\n"));
          ++requests;
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                        QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
          socket->disconnectFromHost();
        });
      }
    });
  }
  QString Host() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
  int requests = 0;
  QByteArray requestLine;

 private:
  QTcpServer server_;
  QByteArray body_;
};

class AboutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(false);
    ::InstallationRecognised = true;
    ::TempFolder = dir.path();
    TfvMainEnvironment env;
    env.SettingsPath = dir.file("FORMVALE.ini");
    env.TrayCanShowBalloons = [] { return false; };
    env.CapsLockOn = [] { return false; };
    env.OpenUrl = [this](const QString& url) { pages << url; };
    main = std::make_unique<TfvMain>(env);
    // A small program file of our own with a version block (faster than scanning the test
    // program itself).
    TfvAbout::VersionFile = WriteProgram(
        "fv.bin",
        {{"ProductVersion", "15.01"}, {"ServicePack", " SP1"}, {"LegalCopyright", "(c) Formvale"}});
  }
  void TearDown() override {
    TfvAbout::VersionFile.clear();
    delete about.data();
    SetServicePackDownload({});
    main.reset();
  }
  QString WriteProgram(const QString& name, const QList<QPair<QString, QString>>& values,
                       bool withBlock = true) {
    QList<QPair<QString, QString>> entries{{"\\VarFileInfo\\Translation", "040904E4"}};
    for (const auto& [key, value] : values) {
      entries.append({"\\StringFileInfo\\040904E4\\" + key, value});
    }
    QFile file(dir.file(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(300, '\x01'));
    if (withBlock) file.write(TVerInfoRes::BuildBlock(entries));
    return file.fileName();
  }
  TfvAbout* NewAbout(bool aboutMode) {
    about = new TfvAbout();
    if (aboutMode) about->SetAboutMode();
    about->show();
    return about;
  }

  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  QStringList pages;
  std::unique_ptr<TfvMain> main;
  QPointer<TfvAbout> about;
};

TEST_F(AboutTest, TheProductPictureShowsNameAndVersionOnAPaintedGround) {
  TfvAbout* splash = NewAbout(false);
  const QImage picture = splash->Image1->pixmap().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(splash->Image1->size(), QSize(500, 308));
  int black = 0, white = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.red() < 10 && c.green() < 10 && c.blue() < 10) ++black;
      if (c.red() > 245 && c.green() > 245 && c.blue() > 245) ++white;
    }
  }
  EXPECT_LT(black, picture.width() * picture.height() / 20) << "not a black box";
  EXPECT_GT(white, 200) << "the name is drawn in white";
  // Another version draws another picture.
  splash->lbVersion->setText("99.99");
  splash->DrawProductPicture();
  EXPECT_NE(splash->Image1->pixmap().toImage(), picture);
}

// The labels on the picture stand below its drawn name and version, in splash and about mode
// and with a legal notice of several lines, and all of them stay on the picture.
TEST_F(AboutTest, TheYearAndTheLinksStandBelowTheDrawnVersion) {
  for (bool aboutMode : {false, true}) {
    for (const char* legal : {"(c) Formvale",
                              "Copyright (c) 1995-2015 Formvale Software and its "
                              "licensors. All rights reserved. Formvale is a "
                              "trade mark of Formvale Software."}) {
      SCOPED_TRACE(std::string(aboutMode ? "about " : "splash ") + legal);
      TfvAbout* w = NewAbout(aboutMode);
      w->lbLegal->setText(QLatin1String(legal));
      w->layout()->activate();
      w->Image1->layout()->activate();
      QCoreApplication::processEvents();
      const QRect version = TfvAbout::VersionArea(w->Image1->size());
      const QRect picture = w->Image1->rect();
      for (QLabel* l : {w->lbTaxYear, w->lbLegal, w->URLEmail, w->Marquee}) {
        SCOPED_TRACE(l->objectName().toStdString());
        const QRect at(l->mapTo(w->Image1, QPoint()), l->size());
        EXPECT_GE(at.top(), version.bottom()) << "over the version";
        EXPECT_TRUE(picture.contains(at)) << "off the picture";
      }
      delete w;
    }
  }
}

TEST_F(AboutTest, SplashIgnoresClicksAndKeysAboutBoxClosesOnThem) {
  TfvAbout* splash = NewAbout(false);
  EXPECT_FALSE(splash->URLEmail->isEnabled());
  EXPECT_FALSE(splash->lbCheckForUpdates->isVisible());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(splash, &escape);
  EXPECT_TRUE(splash->isVisible());
  splash->SetAboutMode();
  EXPECT_TRUE(splash->URLWebsite->isEnabled());
  EXPECT_TRUE(splash->lbCheckForUpdates->isVisible());
  QCoreApplication::sendEvent(splash, &escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(about.isNull());  // closing frees it
  EXPECT_EQ(fvAbout, nullptr);
}

TEST_F(AboutTest, WithoutAVersionFileTheWindowShowsTheProgramsOwnVersion) {
  TfvAbout::VersionFile.clear();
  EXPECT_EQ(NewAbout(false)->lbVersion->text(), "24.00.6");
  EXPECT_EQ(about->lbLegal->text(),
            QString::fromUtf8("Copyright \xc2\xa9 2015 Formvale Software, Inc."));
}

TEST_F(AboutTest, VersionFromTheVersionBlockAndNoBlockEndsTheProgram) {
  EXPECT_EQ(NewAbout(false)->lbVersion->text(), "15.01 SP1");
  EXPECT_EQ(about->lbLegal->text(), "(c) Formvale");
  delete about.data();
  // A block without the two values shows an empty version and starts.
  TfvAbout::VersionFile = WriteProgram("bare.bin", {{"CompanyName", "Formvale"}});
  EXPECT_EQ(NewAbout(false)->lbVersion->text(), "");
  delete about.data();
  // No block at all: the untouched "??.??" ends the program.
  TfvAbout::VersionFile = WriteProgram("none.bin", {}, false);
  int exitCode = -1;
  TfvMainEnvironment env;
  env.SettingsPath = dir.file("other.ini");
  env.Terminate = [&](int code) { exitCode = code; };
  main = std::make_unique<TfvMain>(env);
  script.answer(fvui::DialogResult::Ok, "Version information unavailable?");
  EXPECT_THROW(new TfvAbout(), fvdm::ProgramTerminated);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(fvAbout, nullptr);
  script.verify();
}

TEST_F(AboutTest, BurstsFollowTheDelayWithGrowingPausesTenInAll) {
  TfvAbout* a = NewAbout(true);
  a->Timer1->stop();  // the test drives the ticks
  QList<int> burstStarts;
  for (int tick = 1; tick <= 3000; ++tick) {
    const int before = a->BurstFrame();
    a->Timer1Timer();
    if (a->BurstFrame() == 1 && before != 1) burstStarts << tick;
  }
  ASSERT_EQ(burstStarts.size(), 10);
  EXPECT_EQ(burstStarts[0], 51);  // after five seconds
  for (int i = 1; i < burstStarts.size(); ++i) {
    // each pause five seconds longer than the one before
    EXPECT_EQ(burstStarts[i] - burstStarts[i - 1], 50 * i + 5) << i;
  }
  EXPECT_EQ(a->BurstCount, 10);
  // Showing again starts over.
  a->hide();
  a->show();
  EXPECT_EQ(a->DelayTicks, 50);
  for (int i = 0; i < 51; ++i) a->Timer1Timer();
  EXPECT_EQ(a->BurstFrame(), 1);
}

TEST(AboutVersionPage, AddressIsHttpsOrLoopbackHttpOnly) {
  struct Case {
    QString host;
    QString url;  // empty: refused
  };
  const Case cases[] = {
      {"www.maker.test", "https://www.maker.test/CheckVersion.php?Alias=FV2015"},
      {"https://www.maker.test:8443", "https://www.maker.test:8443/CheckVersion.php?Alias=FV2015"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/CheckVersion.php?Alias=FV2015"},
      {"http://www.maker.test", ""},
      {"ftp://www.maker.test", ""},
      {"https://user:pw@www.maker.test", ""},
      {"https://www.maker.test/other", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TfvAbout::VersionPageUrl(c.host).toString(), c.url) << c.host.toStdString();
  }
}

TEST_F(AboutTest, UpdateCheckAnswers) {
  struct Case {
    QByteArray body;
    bool recognised;
    QString says;  // the box after the check; empty: none
  };
  TfvAbout* a = NewAbout(true);
  a->lbVersion->setText("15.01");
  const Case cases[] = {
      {"?", true, "No new updates are available."},
      {"  15.01 \r\n", true, "No new updates are available."},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    VersionServer server(c.body);
    main->Settings().VersionHost = server.Host();
    script.clear();
    script.answer(fvui::DialogResult::Yes, "This will require an Internet connection.");
    if (!c.says.isEmpty()) script.answer(fvui::DialogResult::Ok, c.says);
    a->lbCheckForUpdatesClick();
    script.verify();
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(server.requestLine, "GET /CheckVersion.php?Alias=FV2015 HTTP/1.1");
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->Marquee->isVisible());
  }
}

TEST_F(AboutTest, UpdateCheckNoAnswerDoesNotAsk) {
  TfvAbout* a = NewAbout(true);
  VersionServer server("16.00");
  main->Settings().VersionHost = server.Host();
  script.answer(fvui::DialogResult::No);
  a->lbCheckForUpdatesClick();
  EXPECT_EQ(server.requests, 0);
  script.verify();
}

TEST_F(AboutTest, NewerVersionGoesToTheDownloadWindowOrExplainsABadInstallation) {
  TfvAbout* a = NewAbout(true);
  a->lbVersion->setText("15.01");
  VersionServer server("15.02");
  main->Settings().VersionHost = server.Host();
  QStringList downloads;
  SetServicePackDownload(
      [&](QWidget*, const QString& version, const QString& alias, const QString& destination) {
        downloads << version + "|" + alias + "|" + destination;
      });
  script.answer(fvui::DialogResult::Yes);
  a->lbCheckForUpdatesClick();
  // The set-up goes to the user's own download folder, not the shared program folder's TEMP.
  EXPECT_EQ(downloads, QStringList{"15.02|FV2015|" + fvdownload::UserDownloadFolder()});

  ::InstallationRecognised = false;
  script.answer(fvui::DialogResult::Yes);
  script.answer(fvui::DialogResult::Ok, "Unable to install Service Pack 15.02");
  EXPECT_THROW(a->lbCheckForUpdatesClick(), fvui::SilentAbort);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(about.isNull());
  EXPECT_EQ(downloads.size(), 1);
  script.verify();
}

TEST_F(AboutTest, FailedConnectionSaysSoAndShowsTheWindowAgain) {
  TfvAbout* a = NewAbout(true);
  quint16 port = 0;
  {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    port = closed.serverPort();
  }
  main->Settings().VersionHost = "http://127.0.0.1:" + QString::number(port);
  script.answer(fvui::DialogResult::Yes);
  script.answer(fvui::DialogResult::Ok, "Failed to connect. Try again later");
  EXPECT_THROW(a->lbCheckForUpdatesClick(), fvui::SilentAbort);
  EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(a->Marquee->isVisible());
  script.verify();
}

TEST_F(AboutTest, HelpMenuItemOpensOneAboutBoxInAboutMode) {
  QAction* item = main->muMainHelpAboutFV;
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_NE(fvAbout, nullptr);
  about = fvAbout;
  EXPECT_TRUE(fvAbout->AboutMode);
  EXPECT_TRUE(fvAbout->isVisible());
  TfvAbout* first = fvAbout;
  item->trigger();  // a second time: the same window comes to the front
  EXPECT_EQ(fvAbout, first);
  int windows = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) windows += qobject_cast<TfvAbout*>(w) ? 1 : 0;
  EXPECT_EQ(windows, 1);
}

// Opening a main menu closes an open about box and clears the tray notice: the Window menu as
// the Forms, Module and Help menus do.
TEST_F(AboutTest, OpeningTheMainMenusClosesTheAboutBoxAndClearsTheNotice) {
  const struct {
    const char* menu;
    QMenu* TfvMain::*member;
  } menus[] = {{"Window", &TfvMain::muMainWindow},
               {"Forms", &TfvMain::muMainForms},
               {"Module", &TfvMain::muMainModule},
               {"Help", &TfvMain::muMainHelp}};
  for (const auto& m : menus) {
    SCOPED_TRACE(m.menu);
    TfvAbout* a = NewAbout(true);
    main->ShowNotification("Backup", "Backup complete");
    ASSERT_TRUE(main->CurrentNotice().Visible);
    emit (main.get()->*m.member)->aboutToShow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->CurrentNotice().Visible);
    EXPECT_TRUE(about.isNull() || !a->isVisible());
  }
}

TEST_F(AboutTest, EmailLinkLeavesTheRequestToTheTimerAndCloses) {
  TfvAbout* a = NewAbout(true);
  main->SupportRequestPending = false;
  a->URLEmailClick();
  EXPECT_TRUE(main->SupportRequestPending);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(about.isNull());
}

}  // namespace
