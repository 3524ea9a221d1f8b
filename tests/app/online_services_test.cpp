// The online services in the assembled program: Module > "IRS FIRE System" opens the integrated
// browser on the FIRE site's address with the transmittal folder in its path pane; with the
// external browser chosen the same item opens the system's browser (Fill-in and capture: the
// services tests). Help > "Help Desk ( Remote ) Support" starts the checked tool.
// The engine runs headless with its sandbox off for the tests only; the site is a local page.
#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QWebEngineView>

#include "platform/settings/SettingsStore.h"
#include "services/browser/Browser.h"
#include "shell/MainSettings.h"
#include "shell/OutsidePrograms.h"
#include "tests/app/app_fixture.h"
#include "tests/common/LocalHttpServer.h"

namespace apptest {
namespace online_services_test {

const bool kNoSandbox = [] {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  return true;
}();

TEST_F(AssembledProgramTest, FireItemOpensTheIntegratedBrowserOrTheSystemsBrowser) {
  fvtest::LocalHttpServer server;
  server.contentType = "text/html";
  server.body = "<html><head><title>FIRE Logon</title></head><body></body></html>";
  fvMain->SettingsKey().writeString("Services\\FV2015", "FireHost", server.Host());
  fvMain->Settings().IntegratedBrowserDlg = false;

  fvMain->Settings().IntegratedBrowser = false;
  Click("Module", "IRS FIRE System");
  EXPECT_TRUE(fvBrowser.isNull());
  EXPECT_EQ(webPages, QStringList{server.Host()});

  webPages.clear();
  fvMain->Settings().IntegratedBrowser = true;
  Click("Module", "IRS FIRE System");
  ASSERT_FALSE(fvBrowser.isNull());
  EXPECT_TRUE(webPages.isEmpty());
  EXPECT_EQ(fvBrowser->StartURL(), server.Host());
  EXPECT_TRUE(fvBrowser->Modes().Fire);
  EXPECT_TRUE(fvBrowser->pnPath->text().endsWith("/  "));
  QElapsedTimer clock;
  clock.start();
  while (fvBrowser->DocumentsCompleted() == 0 && clock.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_EQ(fvBrowser->windowTitle(), "Integrated Browser: FIRE Logon");
  fvBrowser->Timer1->stop();
  delete fvBrowser.data();
}

// Help > "Help Desk ( Remote ) Support": the tool shipped in the program folder is copied into the
// user's own folder and started from there once its digest matched, with the loading window
// keeping the user informed, and watched (its end clears the notice); a tool whose digest
// differs is never started.
TEST_F(AssembledProgramTest, HelpDeskSupportStartsTheCheckedToolWithTheLoadingWindow) {
  fvtest::ScopedEnv dataHome("XDG_DATA_HOME", dir.file("home/data"));
  std::vector<fvoutside::TLaunchRequest> started;
  fvoutside::SetProgramStarter([&](const fvoutside::TLaunchRequest& r) {
    started.push_back(r);
    return true;
  });
  QDir().mkpath(::ResourcesFolder);
  QFile tool(::ResourcesFolder + "/HelpDeskSupport");
  ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
  tool.write("genuine tool");
  tool.close();
  const QString digest = QCryptographicHash::hash("genuine tool", QCryptographicHash::Sha256).toHex();
  for (const bool genuine : {false, true}) {
    fvMain->SettingsKey().writeString("Programs\\FV2015", "RemoteSupportSha256",
                                      genuine ? digest : QString(64, 'a'));
    script.clear();
    Click("Help", "Help Desk ( Remote ) Support");
    QWidget* loading = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "fmHelpDeskLoading" && w->isVisible()) loading = w;
    }
    if (!genuine) {
      EXPECT_TRUE(started.empty());
      EXPECT_EQ(loading, nullptr);
      EXPECT_TRUE(script.texts().last().contains("could not be verified"));
      continue;
    }
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Program, dir.file("home/data/FV2015/Downloads/HelpDeskSupport"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->windowTitle(), "Connecting to remote server...");
    EXPECT_EQ(loading->findChild<QLabel*>("lbText")->text(),
              "A secure connection is now being created.");
    delete loading;
    // The tool is watched: when it ends, the notice goes.
    fvMain->ShowNotification("Help Desk Support", "Connected to the help desk");
    ASSERT_TRUE(fvMain->CurrentNotice().Visible);
    ASSERT_TRUE(started[0].Watch && started[0].Finished);
    started[0].Finished();
    EXPECT_FALSE(fvMain->CurrentNotice().Visible);
  }
  fvoutside::SetProgramStarter({});
}

}  // namespace online_services_test
}  // namespace apptest
