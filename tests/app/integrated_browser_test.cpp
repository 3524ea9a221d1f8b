// The integrated browser in the assembled program: Module > "IRS FIRE System" opens it on the
// FIRE site's address with the transmittal folder in its path pane; with the external browser
// chosen the same item opens the system's browser. (Fill-in and capture: the services tests.)
// The engine runs headless with its sandbox off for the tests only; the site is a local page.
#include <QLabel>
#include <QWebEngineView>

#include "platform/settings/SettingsStore.h"
#include "services/browser/Browser.h"
#include "shell/MainSettings.h"
#include "tests/app/app_fixture.h"
#include "tests/common/LocalHttpServer.h"

namespace apptest {
namespace integrated_browser_test {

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

}  // namespace integrated_browser_test
}  // namespace apptest
