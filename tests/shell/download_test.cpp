// Downloads: addresses built from a host setting (HTTPS only, plain HTTP to the loopback for
// tests), the digest check that keeps or deletes the file, the user's own folder, and the
// remote-support tool that is started only from that folder after its copy matched the
// configured digest, with the loading window meanwhile. A local HTTP server on 127.0.0.1 serves
// the files.
#include "shell/Download.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <sys/stat.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include "shell/HelpDeskLoading.h"
#include "shell/OutsidePrograms.h"
#include "tests/common/LocalHttpServer.h"
#include "tests/shell/module_fixture.h"

namespace {

using fvtest::LocalHttpServer;

QByteArray Sha256Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

TEST(DownloadAddress, OnlySecureAddressesOrTheLoopback) {
  const std::pair<QString, QString> cases[] = {
      {"downloads.example.com", "https://downloads.example.com/tools/hd"},
      {"downloads.example.com:8443", "https://downloads.example.com:8443/tools/hd"},
      {"https://downloads.example.com/", "https://downloads.example.com/tools/hd"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/tools/hd"},
      {"http://localhost", "http://localhost/tools/hd"},
      {"http://downloads.example.com", ""},     // plain HTTP elsewhere
      {"ftp://downloads.example.com", ""},      // another scheme
      {"https://user:secret@example.com", ""},  // credentials in the setting
      {"https://example.com/other/path", ""},   // the path is ours
      {"https://example.com?x=1", ""},
      {"", ""},
  };
  for (const auto& [host, expected] : cases) {
    const QUrl url = fvdownload::DownloadUrl(host, "tools/hd");
    EXPECT_EQ(url.isValid() ? url.toString() : QString(), expected) << host.toStdString();
  }
}

TEST(DownloadDigest, MatchesOnlyTheConfiguredDigest) {
  fvtest::TestDir dir;
  const QString file = dir.file("tool");
  moduletest::WriteFile(file, "genuine tool");
  const QByteArray good = Sha256Hex("genuine tool");
  EXPECT_TRUE(fvdownload::FileMatchesDigest(file, good));
  EXPECT_TRUE(fvdownload::FileMatchesDigest(file, good.toUpper()));
  EXPECT_FALSE(fvdownload::FileMatchesDigest(file, Sha256Hex("tampered tool")));
  EXPECT_FALSE(fvdownload::FileMatchesDigest(file, ""));             // nothing to check against
  EXPECT_FALSE(fvdownload::FileMatchesDigest(file, good.left(32)));  // a shortened digest
  EXPECT_FALSE(fvdownload::FileMatchesDigest(dir.file("missing"), good));
}

TEST(DownloadVerified, KeepsTheFileOnlyWhenTransferAndDigestAreGood) {
  LocalHttpServer server;
  server.body = QByteArray("tool bytes\0\x01\x02", 13);
  struct Case {
    const char* name;
    int status;
    QByteArray digest;
    fvdownload::TDownloadStatus expected;
  };
  const Case cases[] = {
      {"right digest", 200, Sha256Hex(server.body), fvdownload::TDownloadStatus::Ok},
      {"wrong digest", 200, Sha256Hex("other"), fvdownload::TDownloadStatus::NotVerified},
      {"no digest", 200, "", fvdownload::TDownloadStatus::NotVerified},
      {"not found", 404, Sha256Hex(server.body), fvdownload::TDownloadStatus::TransferFailed},
  };
  for (const Case& c : cases) {
    fvtest::TestDir dir;
    server.status = c.status;
    fvdownload::TDownloadRequest request;
    request.Url = fvdownload::DownloadUrl(server.Host(), "/hd");
    request.TargetFile = dir.file("hd");
    request.Sha256 = c.digest;
    request.TimeoutMs = 5000;
    const fvdownload::TDownloadResult result = fvdownload::DownloadVerified(request);
    EXPECT_EQ(result.Status, c.expected) << c.name << ": " << result.Error.toStdString();
    const bool kept = c.expected == fvdownload::TDownloadStatus::Ok;
    EXPECT_EQ(QFileInfo::exists(request.TargetFile), kept) << c.name;
    if (kept) {
      EXPECT_EQ(moduletest::ReadFile(request.TargetFile), server.body);
    }
  }
  EXPECT_EQ(server.paths.value(0), "/hd");
}

TEST(DownloadVerified, RefusesPlainHttpToAnotherHostWithoutFetching) {
  fvtest::TestDir dir;
  fvdownload::TDownloadRequest request;
  request.Url = QUrl("http://downloads.example.com/hd");
  request.TargetFile = dir.file("hd");
  request.Sha256 = Sha256Hex("x");
  EXPECT_EQ(fvdownload::DownloadVerified(request).Status, fvdownload::TDownloadStatus::BadAddress);
  EXPECT_FALSE(QFileInfo::exists(request.TargetFile));
}

TEST(DownloadVerified, UnreachableHostFailsAndLeavesNoFile) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  fvtest::TestDir dir;
  fvdownload::TDownloadRequest request;
  request.Url = QUrl(QStringLiteral("http://127.0.0.1:%1/hd").arg(port));
  request.TargetFile = dir.file("hd");
  request.Sha256 = Sha256Hex("x");
  request.TimeoutMs = 3000;
  EXPECT_EQ(fvdownload::DownloadVerified(request).Status,
            fvdownload::TDownloadStatus::TransferFailed);
  EXPECT_FALSE(QFileInfo::exists(request.TargetFile));
}

TEST(UserOnlyFolder, MakesOrTightensTheUsersFolderAndRefusesALink) {
  fvtest::TestDir dir;
  auto mode = [](const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0u;
  };
  // Missing: made for this user alone, with the folders above it.
  const QString made = dir.file("data/FV2015/Downloads");
  EXPECT_TRUE(fvdownload::UserOnlyFolder(made));
  EXPECT_EQ(mode(made), 0700u);
  EXPECT_EQ(mode(dir.file("data/FV2015")), 0700u);
  // Writable by the group and the world: tightened.
  const QString open = dir.file("open");
  QDir().mkpath(open);
  ::chmod(QFile::encodeName(open).constData(), 02777);
  EXPECT_TRUE(fvdownload::UserOnlyFolder(open));
  EXPECT_EQ(mode(open) & 0777, 0700u);
  // A symbolic link in its place is refused: it could lead anywhere.
  const QString link = dir.file("link");
  ASSERT_TRUE(QFile::link(made, link));
  QString error;
  EXPECT_FALSE(fvdownload::UserOnlyFolder(link, &error));
  EXPECT_TRUE(error.contains("other users")) << error.toStdString();
}

TEST(CopyVerified, OnlyTheGenuineFileIsCopiedAndMadeRunnable) {
  fvtest::TestDir dir;
  const QString source = dir.file("shipped");
  moduletest::WriteFile(source, "genuine tool");
  struct Case {
    const char* name;
    QByteArray digest;
    fvdownload::TDownloadStatus expected;
  };
  const Case cases[] = {
      {"right digest", Sha256Hex("genuine tool"), fvdownload::TDownloadStatus::Ok},
      {"wrong digest", Sha256Hex("other"), fvdownload::TDownloadStatus::NotVerified},
      {"no digest", "", fvdownload::TDownloadStatus::NotVerified},
  };
  for (const Case& c : cases) {
    fvdownload::TDownloadRequest request;
    request.TargetFile = dir.file("mine/tool");
    QDir().mkpath(dir.file("mine"));
    request.Sha256 = c.digest;
    request.Executable = true;
    EXPECT_EQ(fvdownload::CopyVerified(source, request).Status, c.expected) << c.name;
    const QFileInfo target(request.TargetFile);
    EXPECT_EQ(target.exists(), c.expected == fvdownload::TDownloadStatus::Ok) << c.name;
    if (target.exists()) {
      EXPECT_EQ(target.permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ReadUser |
                                                    QFile::WriteUser | QFile::ExeUser)
          << c.name;
    }
    // No piece of the copy is left beside it.
    EXPECT_EQ(QDir(dir.file("mine")).entryList(QDir::Files).size(), target.exists() ? 1 : 0);
    QFile::remove(request.TargetFile);
  }
  // A link in place of the shipped file is not followed.
  const QString link = dir.file("shipped-link");
  ASSERT_TRUE(QFile::link(source, link));
  fvdownload::TDownloadRequest request;
  request.TargetFile = dir.file("mine/tool");
  request.Sha256 = Sha256Hex("genuine tool");
  EXPECT_EQ(fvdownload::CopyVerified(link, request).Status, fvdownload::TDownloadStatus::FileError);
}

TEST(DownloadVerified, WithoutADigestTheFileIsKeptOnlyWhenAskedAndNeverRunnable) {
  LocalHttpServer server;
  server.body = "set-up bytes";
  fvtest::TestDir dir;
  fvdownload::TDownloadRequest request;
  request.Url = fvdownload::DownloadUrl(server.Host(), "/sp");
  request.TargetFile = dir.file("setup.exe");
  request.Executable = true;
  request.KeepWithoutDigest = true;
  request.TimeoutMs = 5000;
  EXPECT_EQ(fvdownload::DownloadVerified(request).Status,
            fvdownload::TDownloadStatus::KeptUnverified);
  EXPECT_EQ(moduletest::ReadFile(request.TargetFile), server.body);
  EXPECT_EQ(QFileInfo(request.TargetFile).permissions() & 0x7777,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  // A digest that differs still deletes it.
  request.Sha256 = Sha256Hex("other");
  EXPECT_EQ(fvdownload::DownloadVerified(request).Status,
            fvdownload::TDownloadStatus::NotVerified);
  EXPECT_FALSE(QFileInfo::exists(request.TargetFile));
}

// The remote-support tool, started through the main window's handler; the user's data folder
// ($XDG_DATA_HOME) lies in the test's folder.
class RemoteSupportTest : public moduletest::ModuleTest {
 protected:
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "fmHelpDeskLoading") delete w;
    }
    ModuleTest::TearDown();
  }
  void Configure(const QByteArray& digest, bool withDownload = true) {
    auto& store = main->SettingsKey();
    store.writeString("Programs\\FV2015", "RemoteSupportHost",
                      withDownload ? server.Host() : QString());
    store.writeString("Programs\\FV2015", "RemoteSupportPath", "/tools/HelpDesk");
    store.writeString("Programs\\FV2015", "RemoteSupportFile", "HelpDesk");
    store.writeString("Programs\\FV2015", "RemoteSupportSha256", QString::fromLatin1(digest));
  }
  QString UserTool() const { return dir.file("home/data/FV2015/Downloads/HelpDesk"); }
  static QWidget* LoadingWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "fmHelpDeskLoading" && w->isVisible()) return w;
    }
    return nullptr;
  }
  LocalHttpServer server;
  fvtest::ScopedEnv dataHome{"XDG_DATA_HOME", dir.file("home/data")};
};

TEST_F(RemoteSupportTest, TamperedDownloadIsDeletedAndNotStarted) {
  server.body = "tampered tool";
  Configure(Sha256Hex("genuine tool"));
  EXPECT_FALSE(Run([&] { main->OutsidePrograms().RemoteSupport(); }));
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(QFileInfo::exists(UserTool()));
  EXPECT_FALSE(QFileInfo::exists(TempFolder + "/HelpDesk"));
  ASSERT_FALSE(Boxes().isEmpty());
  EXPECT_TRUE(Boxes().last().contains("could not be verified"));
  EXPECT_EQ(server.paths, QStringList{"/tools/HelpDesk"});
  EXPECT_EQ(LoadingWindow(), nullptr);
}

TEST_F(RemoteSupportTest, GenuineDownloadIsStartedFromTheUsersOwnFolder) {
  server.body = "genuine tool";
  Configure(Sha256Hex("genuine tool"));
  ASSERT_TRUE(Run([&] { main->OutsidePrograms().RemoteSupport(); }));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Program, UserTool());
  EXPECT_TRUE(started[0].Watch);
  EXPECT_EQ(Read(UserTool()), QByteArray("genuine tool"));
  EXPECT_EQ(QFileInfo(UserTool()).permissions() & 0x0077, QFileDevice::Permissions());
  EXPECT_TRUE(QFileInfo(UserTool()).permissions() & QFile::ExeOwner);
  // The loading window keeps the user informed meanwhile.
  QWidget* loading = LoadingWindow();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->windowTitle(), "Connecting to remote server...");
  auto* text = loading->findChild<QLabel*>("lbText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "A secure connection is now being created.");
  // Still running: a second request starts nothing.
  ASSERT_TRUE(Run([&] { main->OutsidePrograms().RemoteSupport(); }));
  EXPECT_EQ(started.size(), 1u);
  // Once it ended, the next request starts it again.
  started[0].Finished();
  ASSERT_TRUE(Run([&] { main->OutsidePrograms().RemoteSupport(); }));
  EXPECT_EQ(started.size(), 2u);
}

// A shared installation: the program folder and its RESOURCES are writable by the whole group,
// so what lies there is only a candidate, copied into the user's folder and checked there.
TEST_F(RemoteSupportTest, ACopyInTheSharedProgramFolderRunsOnlyWhenGenuineAndNeverFromThere) {
  struct Case {
    const char* name;
    QByteArray planted;  // the file in RESOURCES
    QByteArray digest;   // configured
    bool withDownload;   // a download address is configured (serving the genuine tool)
    QByteArray runs;     // what is started from the user's folder; empty: nothing
    bool downloads;
  };
  const Case cases[] = {
      {"genuine copy", "genuine tool", Sha256Hex("genuine tool"), true, "genuine tool", false},
      {"planted copy, download", "planted tool", Sha256Hex("genuine tool"), true, "genuine tool",
       true},
      {"planted copy, no download", "planted tool", Sha256Hex("genuine tool"), false, "", false},
      {"no digest configured", "genuine tool", "", true, "", false},
  };
  ::chmod(QFile::encodeName(ProgramFolder).constData(), 02770);
  ::chmod(QFile::encodeName(ResourcesFolder).constData(), 02770);
  server.body = "genuine tool";
  for (const Case& c : cases) {
    started.clear();
    server.paths.clear();
    QFile::remove(UserTool());
    Write(ResourcesFolder + "/HelpDesk", c.planted);
    Configure(c.digest, c.withDownload);
    const bool ran = Run([&] { main->OutsidePrograms().RemoteSupport(); });
    if (c.runs.isEmpty()) {
      EXPECT_FALSE(ran) << c.name;
      EXPECT_TRUE(started.empty()) << c.name;
      EXPECT_FALSE(QFileInfo::exists(UserTool())) << c.name;
      EXPECT_TRUE(Boxes().last().contains("verified")) << c.name;
    } else {
      ASSERT_TRUE(ran) << c.name;
      ASSERT_EQ(started.size(), 1u) << c.name;
      EXPECT_EQ(started[0].Program, UserTool()) << c.name;
      EXPECT_EQ(Read(UserTool()), c.runs) << c.name;
      started[0].Finished();
    }
    EXPECT_EQ(!server.paths.isEmpty(), c.downloads) << c.name;
    // The planted file itself is left alone and never started.
    EXPECT_EQ(Read(ResourcesFolder + "/HelpDesk"), c.planted) << c.name;
  }
}

TEST(HelpDeskLoading, ClosesWhenTheToolsWindowIsUpOrAfterThirtyTicks) {
  {
    QPointer<TfmHelpDeskLoading> w = ShowHelpDeskLoading(nullptr);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    for (int tick = 1; tick <= 30; ++tick) {
      w->Timer1Timer();
      ASSERT_TRUE(w->isVisible()) << tick;
    }
    w->Timer1Timer();  // the 31st
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Timer1->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
  }
  for (const char* title : {"Help Desk Support", "TeamViewer"}) {
    QPointer<TfmHelpDeskLoading> w = ShowHelpDeskLoading(nullptr);
    w->Timer1Timer();
    w->Timer1Timer();
    ASSERT_TRUE(w->isVisible()) << title;
    QWidget tool;
    tool.setWindowTitle(title);
    tool.show();
    w->Timer1Timer();
    EXPECT_FALSE(w->isVisible()) << title;
    EXPECT_EQ(w->Ticks(), 3) << title;
    delete w;
  }
}

}  // namespace
