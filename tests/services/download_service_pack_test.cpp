// The service-pack download window: the download address from the alias, and the set-up
// started only when its digest matches (a wrong or missing digest deletes it, nothing starts).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "services/DownloadServicePack.h"
#include "tests/common/TestDir.h"

namespace {

// Serves one body to every GET on 127.0.0.1 and keeps the request lines.
class SetupServer {
 public:
  explicit SetupServer(QByteArray body) : body_(std::move(body)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QByteArray request = socket->readAll();
          requestLines << QString::fromLatin1(request.left(request.indexOf("\r\n")));
          socket->write(
              "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
              "Content-Length: " +
              QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
          socket->disconnectFromHost();
        });
      }
    });
  }
  QString Host() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
  QStringList requestLines;

 private:
  QTcpServer server_;
  QByteArray body_;
};

class DownloadServicePackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(true);
    TfmDownloadServicePack::StartSetup = [this](const QString& file) {
      started << file;
      return true;
    };
  }
  void TearDown() override { TfmDownloadServicePack::StartSetup = {}; }

  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  QStringList started;
};

TEST_F(DownloadServicePackTest, AddressAndCaptionFromVersionAliasAndDestination) {
  TfmDownloadServicePack w;
  w.DownloadHost = "downloads.maker.test";
  w.SetVersion("15.02");
  w.SetAlias("FV2015");
  w.SetDestination(dir.path());
  EXPECT_EQ(w.windowTitle(), "Download Service Pack 15.02");
  EXPECT_EQ(w.Address().toString(),
            "https://downloads.maker.test/download/RUZO/2015/FV/SP/setup.exe");
  EXPECT_EQ(w.DestinationFile(), dir.file("setup.exe"));
  // A plain HTTP host other than the loopback gives no address and no download.
  w.DownloadHost = "http://downloads.maker.test";
  w.SetAlias("FV2015");
  EXPECT_FALSE(w.Address().isValid());
  EXPECT_FALSE(w.bDownload->isEnabled());
}

TEST_F(DownloadServicePackTest, SetupStartsOnlyWithTheRightDigest) {
  const QByteArray body = "MZ set-up bytes";
  const QByteArray right = QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
  struct Case {
    const char* what;
    QByteArray digest;
    bool starts;
  };
  const Case cases[] = {
      {"right digest", right, true},
      {"right digest in capitals", right.toUpper(), true},
      {"wrong digest", QByteArray(64, 'a'), false},
      {"no digest configured", QByteArray(), false},
  };
  for (const Case& c : cases) {
    SetupServer server(body);
    started.clear();
    QFile::remove(dir.file("setup.exe"));
    TfmDownloadServicePack w;
    w.DownloadHost = server.Host();
    w.Sha256 = c.digest;
    w.SetVersion("15.02");
    w.SetAlias("FV2015");
    w.SetDestination(dir.path());
    script.clear();
    if (c.starts) {
      EXPECT_TRUE(w.bDownloadClick()) << c.what;
      EXPECT_EQ(started, QStringList{dir.file("setup.exe")}) << c.what;
      EXPECT_TRUE(QFile::exists(dir.file("setup.exe"))) << c.what;
    } else {
      EXPECT_THROW(w.bDownloadClick(), fvui::SilentAbort) << c.what;
      EXPECT_TRUE(started.isEmpty()) << c.what;
      EXPECT_FALSE(QFile::exists(dir.file("setup.exe"))) << c.what;
      ASSERT_FALSE(script.prompts().isEmpty());
      EXPECT_TRUE(script.prompts().last().text.startsWith("Unable to download Service Pack 15.02"));
    }
    ASSERT_FALSE(server.requestLines.isEmpty()) << c.what;
    EXPECT_EQ(server.requestLines[0], "GET /download/RUZO/2015/FV/SP/setup.exe HTTP/1.1");
  }
}

}  // namespace
