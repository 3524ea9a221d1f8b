// The maker's version page: which version of a program the maker offers now. The page lives on a
// web server whose name is a setting, under the fixed path "/CheckVersion.php" with the query key
// "Alias"; its answer is a version text such as "24.00.6", or "?" when the server knows none.
// Only HTTPS is asked (plain HTTP to the loopback host alone, where tests serve the page); the
// answer is read as untrusted text: short, one line, version characters only, else empty.
// Nothing here shows anything or decides what an answer means: the main timer and the about
// box do.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace fvversion {

// The page's address on `host`: "host", "host:port", or a "https://host[:port]" prefix
// ("http://" only for 127.0.0.1, ::1 or "localhost"). A host that holds a path, a query,
// credentials or anything but a server name gives an invalid QUrl.
QUrl VersionPageUrl(const QString& host, const QString& alias = QStringLiteral("FV2015"));

// The version text of a page body: its first line, trimmed, when it is 1 to 32 characters of
// letters, digits, ".", "-", "_", "?" and blanks; else empty.
QString ParseVersionAnswer(const QByteArray& body);

struct TVersionAnswer {
  bool Ok = false;  // the page answered with status 200
  QString Version;  // ParseVersionAnswer of its body (empty when not Ok)
};

// GETs the page and waits for it in a local event loop that takes no user input. The
// connection must come within `timeoutMs`, and the transfer may not stall longer than that;
// redirects and bodies above 4 KB count as failures. An invalid address fails at once.
TVersionAnswer FetchVersionPage(const QUrl& url, int timeoutMs = 10000);

}  // namespace fvversion
