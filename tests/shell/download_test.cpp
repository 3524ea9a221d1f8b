// Downloads: addresses built from a host setting (HTTPS only, plain HTTP to the loopback for
// tests), the digest check that keeps or deletes the file, and the remote-support tool that
// is started only after its download matched the configured digest. A local HTTP server on
// 127.0.0.1 serves the files.
#include "shell/Download.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include "shell/OutsidePrograms.h"
#include "tests/shell/module_fixture.h"

namespace {

// Answers every GET with one status and body, then closes the connection.
class LocalHttpServer {
 public:
  LocalHttpServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          request_ += s->readAll();
          if (!request_.contains("\r\n\r\n")) return;
          paths << QString::fromLatin1(request_.split(' ').value(1));
          request_.clear();
          const QByteArray reason = status == 200 ? "OK" : "Not Found";
          s->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason +
                   "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
          s->disconnectFromHost();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QString Host() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

  int status = 200;
  QByteArray body;
  QStringList paths;

 private:
  QTcpServer server_;
  QByteArray request_;
};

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

class RemoteSupportTest : public moduletest::ModuleTest {
 protected:
  void Configure(const QByteArray& digest) {
    auto& store = main->SettingsKey();
    store.writeString("Programs\\FV2015", "RemoteSupportHost", server.Host());
    store.writeString("Programs\\FV2015", "RemoteSupportPath", "/tools/HelpDesk");
    store.writeString("Programs\\FV2015", "RemoteSupportFile", "HelpDesk");
    store.writeString("Programs\\FV2015", "RemoteSupportSha256", QString::fromLatin1(digest));
  }
  LocalHttpServer server;
};

TEST_F(RemoteSupportTest, TamperedDownloadIsDeletedAndNotStarted) {
  server.body = "tampered tool";
  Configure(Sha256Hex("genuine tool"));
  EXPECT_FALSE(Run([&] { main->OutsidePrograms().RemoteSupport(); }));
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(QFileInfo::exists(TempFolder + "/HelpDesk"));
  ASSERT_FALSE(Boxes().isEmpty());
  EXPECT_TRUE(Boxes().last().contains("could not be verified"));
  EXPECT_EQ(server.paths, QStringList{"/tools/HelpDesk"});
}

TEST_F(RemoteSupportTest, GenuineDownloadIsStartedFromTheTempFolder) {
  server.body = "genuine tool";
  Configure(Sha256Hex("genuine tool"));
  ASSERT_TRUE(Run([&] { main->OutsidePrograms().RemoteSupport(); }));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Program, TempFolder + "/HelpDesk");
  EXPECT_TRUE(started[0].Watch);
  EXPECT_EQ(Read(TempFolder + "/HelpDesk"), QByteArray("genuine tool"));
  // Still running: a second request starts nothing.
  ASSERT_TRUE(Run([&] { main->OutsidePrograms().RemoteSupport(); }));
  EXPECT_EQ(started.size(), 1u);
  // Once it ended, the next request starts it again (from wherever it is found).
  started[0].Finished();
  ASSERT_TRUE(Run([&] { main->OutsidePrograms().RemoteSupport(); }));
  EXPECT_EQ(started.size(), 2u);
}

TEST_F(RemoteSupportTest, CopyInTheResourcesFolderIsStartedWithoutDownload) {
  Configure(Sha256Hex("genuine tool"));
  Write(ResourcesFolder + "/HelpDesk", "installed tool");
  ASSERT_TRUE(Run([&] { main->OutsidePrograms().RemoteSupport(); }));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Program, ResourcesFolder + "/HelpDesk");
  EXPECT_TRUE(server.paths.isEmpty());
}

}  // namespace
