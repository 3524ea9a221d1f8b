// The service-pack download: from the about box's "Check for Updates" to the window, its
// progress bar and size notice, Cancel while the transfer runs, and the outcome by digest: the
// right one makes the set-up runnable in the user's own folder and places the update shortcut;
// a wrong one, a failed or cancelled transfer leave nothing and remove an earlier shortcut; with
// no digest configured the file is kept, not runnable, without a shortcut, and the user is told.
// A local HTTP server on 127.0.0.1 serves the version page and the set-up.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "platform/ui/HintText.h"
#include "services/DownloadServicePack.h"
#include "shell/About.h"
#include "shell/Download.h"
#include "shell/common/ShellLnk.h"
#include "tests/common/LocalHttpServer.h"
#include "tests/shell/module_fixture.h"

namespace {

const char* const kSetupPath = "/download/RUZO/2015/FV/SP/setup.exe";

QByteArray Sha256Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

class DownloadServicePackTest : public moduletest::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    QDir().mkpath(Desktop());
    main->OutsidePrograms().SpecialFolder = [this](QString& path, int id) {
      path = id == CSIDL_DESKTOPDIRECTORY ? Desktop() : QString();
      return !path.isEmpty();
    };
    server.body = setup;
  }
  QString Desktop() const { return dir.file("home/Desktop"); }
  QString Shortcut() const { return Desktop() + "/Update Formvale 2015.desktop"; }
  QString SetupFile() const { return fvdownload::UserDownloadFolder() + "/setup.exe"; }
  void Configure(const QByteArray& digest) {
    main->SettingsKey().writeString("Web", "Downloads", server.Host());
    main->SettingsKey().writeString("Web", "ServicePackSha256", QString::fromLatin1(digest));
  }
  // The window as the about box makes it, not yet shown.
  std::unique_ptr<TfmDownloadServicePack> Window() {
    auto w = std::make_unique<TfmDownloadServicePack>();
    w->SetVersion("15.02");
    w->SetAlias("FV2015");
    w->SetDestination(fvdownload::UserDownloadFolder());
    return w;
  }
  // Whether a box said this so far.
  bool Said(const QString& text) const {
    for (const QString& t : script.texts()) {
      if (t.contains(text)) return true;
    }
    return false;
  }
  // An earlier update shortcut on the desktop.
  void EarlierShortcut() {
    ASSERT_TRUE(CreateShellLink("Update Formvale 2015", "/old/setup.exe", QString(), QString(),
                                "/old/setup.exe", Shortcut()));
  }

  const QByteArray setup = QByteArray("MZ set-up bytes ").repeated(4096);  // 64 KB
  fvtest::LocalHttpServer server;
  fvtest::ScopedEnv dataHome{"XDG_DATA_HOME", dir.file("home/data")};
};

TEST_F(DownloadServicePackTest, CheckForUpdatesDownloadsTheVerifiedSetupAndPlacesTheShortcut) {
  server.pages["/CheckVersion.php"] = "15.02";
  main->Settings().VersionHost = server.Host();
  Configure(Sha256Hex(setup));
  SetServicePackDownload(&RunServicePackDownload);  // as the assembled program has it
  ::InstallationRecognised = true;
  QPointer<TfvAbout> about = new TfvAbout();
  about->SetAboutMode();
  about->lbVersion->setText("15.01");
  about->show();
  QStringList progress;
  script.answer(fvui::DialogResult::Yes, "This will require an Internet connection.");
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& w = dynamic_cast<TfmDownloadServicePack&>(d);
        // The window before the download: its caption, panes and buttons.
        EXPECT_EQ(w.windowTitle(), "Download Service Pack 15.02");
        EXPECT_EQ(w.pnSourcePath->text(), server.Host() + kSetupPath);
        EXPECT_EQ(w.pnDestinationPath->text(), SetupFile());
        EXPECT_EQ(fvui::hintOf(w.pnDestinationPath), "Click to 'Explore' this folder");
        EXPECT_EQ(w.bBegin->text(), "Download");
        EXPECT_TRUE(w.bBegin->isDefault());
        EXPECT_EQ(w.bCancel->text(), "Close");
        EXPECT_FALSE(w.ProgressBar1->isVisible());
        QObject::connect(w.ProgressBar1, &QProgressBar::valueChanged, &w, [&](int value) {
          progress << QString::number(value) + "/" + QString::number(w.ProgressBar1->maximum()) +
                          " " + w.bCancel->text();
        });
        w.bBegin->click();
      },
      "fmDownloadServicePack");
  about->lbCheckForUpdatesClick();
  script.verify();
  EXPECT_TRUE(Said("The following shortcut has been created"));
  // The bar ran up to the size the server announced while Close read Cancel.
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last(), QString("%1/%1 Cancel").arg(setup.size()));
  // The set-up is runnable by this user alone, in the user's folder; the shortcut starts it.
  EXPECT_EQ(moduletest::ReadFile(SetupFile()), setup);
  EXPECT_EQ(QFileInfo(SetupFile()).permissions() & 0x7777,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                QFile::WriteUser | QFile::ExeUser);
  EXPECT_EQ(fvoutside::DesktopEntryCommand(Shortcut()), QStringList{SetupFile()});
  EXPECT_TRUE(script.texts().last().endsWith("read 15.02"));
  // Nothing was started.
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(server.paths, (QStringList{"/CheckVersion.php?Alias=FV2015", kSetupPath}));
  delete about.data();
  SetServicePackDownload({});
}

TEST_F(DownloadServicePackTest, SizeNoticeOnlyWhenTheServerSendsTheTotal) {
  Configure(Sha256Hex(setup));
  for (const bool sendLength : {true, false}) {
    server.sendLength = sendLength;
    auto w = Window();
    w->show();
    QStringList notices;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w.get(), [&] {
      notices << main->CurrentNotice().Title + "|" + main->CurrentNotice().Text;
    });
    script.clear();
    w->bBegin->click();
    script.verify();
    EXPECT_TRUE(Said("The following shortcut has been created"));
    if (sendLength) {
      ASSERT_FALSE(notices.isEmpty());
      EXPECT_EQ(notices.last(), "Downloading Version 15.02|Total Bytes = 64 KB");
      EXPECT_EQ(w->ProgressBar1->maximum(), setup.size());
    } else {
      EXPECT_EQ(w->ProgressBar1->maximum(), 0);
      for (const QString& n : notices) EXPECT_FALSE(n.contains("Total Bytes")) << n.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(Shortcut())) << sendLength;
    QFile::remove(Shortcut());
  }
}

TEST_F(DownloadServicePackTest, CancelAsksOnceAndNoLetsTheDownloadGoOn) {
  Configure(Sha256Hex(setup));
  server.pieceSize = 4096;  // sixteen pieces, 20 ms apart
  for (const bool cancel : {false, true}) {
    EarlierShortcut();
    auto w = Window();
    w->show();
    bool clicked = false;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w.get(), [&](int value) {
      if (clicked || value <= 0) return;
      clicked = true;
      EXPECT_EQ(w->bCancel->text(), "Cancel");
      EXPECT_FALSE(w->bBegin->isEnabled());
      EXPECT_TRUE(fvui::hintOf(w->pnDestinationPath).isEmpty());  // no Explore meanwhile
      w->bCancel->click();
    });
    script.clear();
    script.answer(cancel ? fvui::DialogResult::Yes : fvui::DialogResult::No,
                  "Cancel this operation?");
    w->bBegin->click();
    script.verify();
    EXPECT_TRUE(Said(cancel ? "Download has been aborted" : "The following shortcut has been created"));
    ASSERT_TRUE(clicked);
    EXPECT_EQ(script.prompts()[0].caption, "Download Service Pack 15.02");
    EXPECT_EQ(w->bCancel->text(), "Close");
    EXPECT_EQ(fvui::hintOf(w->pnDestinationPath), "Click to 'Explore' this folder");
    if (cancel) {
      // No partial file, no shortcut (not even the earlier one); ready for another try.
      EXPECT_FALSE(QFileInfo::exists(SetupFile()));
      EXPECT_FALSE(QFileInfo::exists(Shortcut()));
      EXPECT_TRUE(w->bBegin->isEnabled());
      EXPECT_FALSE(w->ProgressBar1->isVisible());
      EXPECT_TRUE(w->isVisible());
    } else {
      EXPECT_EQ(moduletest::ReadFile(SetupFile()), setup);
      EXPECT_EQ(fvoutside::DesktopEntryCommand(Shortcut()), QStringList{SetupFile()});
      EXPECT_FALSE(w->isVisible());
    }
  }
}

TEST_F(DownloadServicePackTest, OutcomeByDigest) {
  struct Case {
    const char* what;
    QByteArray digest;
    int status;
    bool kept, runnable, shortcut;
    const char* says;
  };
  const Case cases[] = {
      {"right digest", Sha256Hex(setup).toUpper(), 200, true, true, true,
       "The following shortcut has been created"},
      {"wrong digest", QByteArray(64, 'a'), 200, false, false, false,
       "Unable to download Service Pack 15.02"},
      {"no digest configured", QByteArray(), 200, true, false, false,
       "No digest is configured to verify it"},
      {"not found", Sha256Hex(setup), 404, false, false, false,
       "Unable to download Service Pack 15.02"},
  };
  for (const Case& c : cases) {
    EarlierShortcut();
    QFile::remove(SetupFile());
    server.status = c.status;
    Configure(c.digest);
    auto w = Window();
    w->show();
    script.clear();
    w->bBegin->click();
    script.verify();
    EXPECT_TRUE(Said(c.says)) << c.what;
    EXPECT_EQ(QFileInfo::exists(SetupFile()), c.kept) << c.what;
    EXPECT_EQ(bool(QFileInfo(SetupFile()).permissions() & QFile::ExeOwner), c.runnable) << c.what;
    if (c.kept) {
      EXPECT_EQ(moduletest::ReadFile(SetupFile()), setup) << c.what;
      EXPECT_EQ(QFileInfo(SetupFile()).permissions() & 0x0077, QFileDevice::Permissions())
          << c.what;
    }
    // The shortcut names the new set-up only when it was verified; an earlier one is gone.
    EXPECT_EQ(QFileInfo::exists(Shortcut()), c.shortcut) << c.what;
    if (c.shortcut) {
      EXPECT_EQ(fvoutside::DesktopEntryCommand(Shortcut()), QStringList{SetupFile()});
    }
    // Only this user's folder holds it, and nothing was started.
    EXPECT_EQ(QDir(fvdownload::UserDownloadFolder()).entryList(QDir::Files).size(),
              c.kept ? 1 : 0)
        << c.what;
    EXPECT_TRUE(started.empty()) << c.what;
  }
}

TEST_F(DownloadServicePackTest, ToPaneExploresTheFolderAndAFolderOthersCanWriteIsRefused) {
  auto w = Window();
  w->show();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w->pnDestinationPath, &release);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Program, "xdg-open");
  EXPECT_EQ(started[0].Arguments, QStringList{fvdownload::UserDownloadFolder()});

  // A destination that is a link to another folder: nothing is fetched.
  Configure(Sha256Hex(setup));
  QDir().mkpath(dir.file("elsewhere"));
  ASSERT_TRUE(QFile::link(dir.file("elsewhere"), dir.file("linked")));
  auto linked = std::make_unique<TfmDownloadServicePack>();
  linked->SetVersion("15.02");
  linked->SetAlias("FV2015");
  linked->SetDestination(dir.file("linked"));
  script.clear();
  linked->bBegin->click();
  EXPECT_TRUE(Said("is not private to you"));
  EXPECT_TRUE(server.paths.isEmpty());
  EXPECT_TRUE(QDir(dir.file("elsewhere")).isEmpty());
}

}  // namespace
