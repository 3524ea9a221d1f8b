// The maker's version page: its address from the host setting, one blocking GET, and the
// answer read defensively.
#include "shell/VersionPage.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

namespace fvversion {

namespace {

// Both the download and the parser use this limit: a body of exactly 4096 bytes still passes, one
// of 4097 fails the fetch.
constexpr qint64 kMaxBody = 4096;

// Compares the text only and looks up no name, so a host name other than "localhost" is refused
// here even if it resolves to 127.0.0.1.
bool IsLoopback(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

QUrl VersionPageUrl(const QString& host, const QString& alias) {
  QString text = host.trimmed();
  if (text.isEmpty()) return {};
  // The scheme must be added before parsing: in "host:8080" the part before the colon would
  // otherwise be read as a scheme.
  if (!text.contains(QLatin1String("://"))) text.prepend(QLatin1String("https://"));
  const QUrl given(text, QUrl::StrictMode);
  if (!given.isValid() || given.host().isEmpty()) return {};
  const QString scheme = given.scheme().toLower();
  // Only a server (and port): no credentials, path, query or fragment.
  if (!given.userInfo().isEmpty() || given.hasQuery() || given.hasFragment()) return {};
  if (!given.path().isEmpty() && given.path() != QLatin1String("/")) return {};
  if (scheme == QLatin1String("http")) {
    if (!IsLoopback(given.host())) return {};
  } else if (scheme != QLatin1String("https")) {
    return {};
  }

  QUrl url;
  url.setScheme(scheme);
  url.setHost(given.host());
  if (given.port() != -1) url.setPort(given.port());
  url.setPath(QStringLiteral("/CheckVersion.php"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("Alias"), alias);
  url.setQuery(query);
  return url;
}

QString ParseVersionAnswer(const QByteArray& body) {
  // Cuts the body itself because it can be called without the fetch. For "24.00.6\r\n" the line
  // ends at the newline and trimming drops the "\r", leaving "24.00.6"; an empty first line gives
  // an empty text, whatever follows it.
  QByteArray line = body.left(kMaxBody);
  const qsizetype end = line.indexOf('\n');
  if (end >= 0) line.truncate(end);
  const QString text = QString::fromLatin1(line).trimmed();
  static const QRegularExpression allowed(QStringLiteral("^[0-9A-Za-z._?\\- ]{1,32}$"));
  return allowed.match(text).hasMatch() ? text : QString();
}

TVersionAnswer FetchVersionPage(const QUrl& url, int timeoutMs) {
  TVersionAnswer answer;
  if (!url.isValid()) return answer;

  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  // A redirect then ends as an ordinary reply with its 3xx status, which the test for 200 below
  // turns into a failure.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(timeoutMs);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("FV2015"));
  QNetworkReply* reply = manager.get(request);

  QByteArray body;
  bool tooLarge = false;
  QEventLoop loop;
  // The handler holds body and tooLarge by reference. Its connection ends with the loop, which is
  // declared after them and so destroyed before them.
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    // Asks for at most one byte beyond the limit: with 4000 bytes held it reads up to 97, and a
    // 4097th byte is enough to prove the body too large.
    body += reply->read(kMaxBody + 1 - body.size());
    if (body.size() > kMaxBody) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The transfer time-out ends a request that moves no data for timeoutMs (no connection, a
  // silent server); this guard ends one that trickles on for too long.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
  // With the default of 10000 ms the whole request gets 30 seconds.
  guard.start(timeoutMs * 3);
  // Only the finished signal quits the loop; the guard works through it too, since abort makes the
  // reply finish.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  guard.stop();

  if (!tooLarge && reply->error() == QNetworkReply::NoError &&
      reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
    // Collects bytes still waiting in the reply, under the same one-byte-over rule, so the size
    // must be tested again.
    body += reply->read(kMaxBody + 1 - body.size());
    if (body.size() <= kMaxBody) {
      answer.Ok = true;
      // Ok stays true when the text is refused, so a caller can meet Ok with an empty Version.
      answer.Version = ParseVersionAnswer(body);
    }
  }
  return answer;  // the manager frees the reply
}

}  // namespace fvversion
