// The installation's engine choice in ADS.INI and the run's server passwords; see ServerSetting.h.
#include "core/fvdm/ServerSetting.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <memory>
#include <stdexcept>

#include "core/fvdm/uGetPasswordDlg.h"
#include "platform/db/ConnectionOptions.h"
#include "platform/db/Database.h"
#include "platform/db/ServerCheck.h"
#include "platform/settings/IniFile.h"

namespace fvdm {

const char* const kDatabaseSection = "Database";
const char* const kEngineValue = "Engine";
const char* const kServerValue = "Server";

namespace {

struct TSpan {
  int start = 0, end = 0;  // the value's characters, quotes included
};

bool IsUri(const QString& text) {
  const QString t = text.trimmed();
  return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// The spans of every password in the string: the values of "password" keywords, or in a URI
// the password of its user part and a "password" query value.
QVector<TSpan> PasswordSpans(const QString& text) {
  QVector<TSpan> spans;
  const int n = text.size();
  if (IsUri(text)) {
    const int authority = text.indexOf(QLatin1String("://")) + 3;
    int end = n;
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('?')}) {
      const int at = text.indexOf(c, authority);
      if (at >= 0 && at < end) end = at;
    }
    const int at = text.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at >= authority) {
      const int colon = text.indexOf(QLatin1Char(':'), authority);
      if (colon >= 0 && colon < at) spans.push_back({colon + 1, at});
    }
    const int query = text.indexOf(QLatin1Char('?'), authority);
    if (query >= 0) {
      int i = query + 1;
      while (i < n) {
        int amp = text.indexOf(QLatin1Char('&'), i);
        if (amp < 0) amp = n;
        const int eq = text.indexOf(QLatin1Char('='), i);
        if (eq >= 0 && eq < amp &&
            text.mid(i, eq - i).trimmed().compare(QLatin1String("password"), Qt::CaseInsensitive) ==
                0)
          spans.push_back({eq + 1, amp});
        i = amp + 1;
      }
    }
    return spans;
  }
  // keyword = value pairs; values may be quoted with ' and hold \-escapes.
  int i = 0;
  while (i < n) {
    while (i < n && text[i].isSpace()) ++i;
    if (i >= n) break;
    const int keyStart = i;
    while (i < n && text[i] != QLatin1Char('=') && !text[i].isSpace()) ++i;
    const QString key = text.mid(keyStart, i - keyStart);
    while (i < n && text[i].isSpace()) ++i;
    if (i >= n || text[i] != QLatin1Char('=')) {
      // Not a pair: the connection string cannot hold it; a word "password" alone is
      // treated as one, to be safe.
      if (key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
        spans.push_back({keyStart, i});
      continue;
    }
    ++i;
    while (i < n && text[i].isSpace()) ++i;
    const int valueStart = i;
    if (i < n && text[i] == QLatin1Char('\'')) {
      ++i;
      while (i < n && text[i] != QLatin1Char('\'')) i += text[i] == QLatin1Char('\\') ? 2 : 1;
      i = qMin(n, i + 1);
    } else {
      while (i < n && !text[i].isSpace()) i += text[i] == QLatin1Char('\\') ? 2 : 1;
      i = qMin(n, i);
    }
    if (key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
      spans.push_back({valueStart, i});
  }
  return spans;
}

struct TPasswordMemory {
  QHash<QString, QString> known;
  QHash<QString, int> requests;  // requests of the current attempt
};

TPasswordMemory& Memory() {
  static TPasswordMemory memory;
  return memory;
}

}  // namespace

TServerSetting& InstallationServer() {
  static TServerSetting setting;
  return setting;
}

TServerSetting ReadServerSetting(const QString& adsIniPath) {
  TServerSetting s;
  if (adsIniPath.isEmpty()) return s;
  try {
    const fvsettings::IniFile ads(adsIniPath);
    const QString engine =
        ads.readString(QLatin1String(kDatabaseSection), QLatin1String(kEngineValue)).trimmed();
    s.Engine = engine.compare(QLatin1String("server"), Qt::CaseInsensitive) == 0
                   ? fvdb::Engine::Server
                   : fvdb::Engine::Embedded;
    s.Server = ads.readString(QLatin1String(kDatabaseSection), QLatin1String(kServerValue)).trimmed();
  } catch (const std::exception&) {
    // An unreadable file: the start reports it where it reads the file for the databases.
  }
  return s;
}

void WriteServerSetting(const QString& adsIniPath, const TServerSetting& setting) {
  if (ConnectionHasPassword(setting.Server))
    throw std::invalid_argument("a password does not belong in the installation's settings");
  fvsettings::IniFile ads(adsIniPath);
  fvsettings::IniFile::Batch batch(ads);
  ads.writeString(QLatin1String(kDatabaseSection), QLatin1String(kEngineValue),
                  setting.OnServer() ? QStringLiteral("server") : QStringLiteral("embedded"));
  ads.writeString(QLatin1String(kDatabaseSection), QLatin1String(kServerValue),
                  setting.Server.trimmed());
  batch.commit();
}

bool ConnectionHasPassword(const QString& connection) {
  return !PasswordSpans(connection).isEmpty();
}

QString ServerDisplay(const QString& connection) {
  QString text = connection.trimmed();
  const QVector<TSpan> spans = PasswordSpans(text);
  for (int k = spans.size() - 1; k >= 0; --k)
    text.replace(spans[k].start, spans[k].end - spans[k].start, QStringLiteral("********"));
  return text;
}

QString EngineDescription(const TServerSetting& setting) {
  if (setting.OnServer())
    return QStringLiteral("This installation uses the database server ") +
           ServerDisplay(setting.Server) + QLatin1Char('.');
  return QStringLiteral("This installation uses the embedded database file.");
}

QString ServerPasswordPrompt(const QString& connection) {
  QVector<fvdb::ConnectionOption> options;
  QString host, hostaddr, port, database, role;
  if (fvdb::ParseConnectionOptions(connection, &options, nullptr)) {
    for (const fvdb::ConnectionOption& o : options) {
      if (o.keyword == QLatin1String("host")) host = o.value;
      if (o.keyword == QLatin1String("hostaddr")) hostaddr = o.value;
      if (o.keyword == QLatin1String("port")) port = o.value;
      if (o.keyword == QLatin1String("dbname")) database = o.value;
      if (o.keyword == QLatin1String("user")) role = o.value;
    }
  }
  const auto orEnv = [](const QString& v, const char* name) {
    return v.isEmpty() ? qEnvironmentVariable(name) : v;
  };
  host = orEnv(host, "PGHOST");
  if (host.isEmpty()) host = orEnv(hostaddr, "PGHOSTADDR");
  port = orEnv(port, "PGPORT");
  role = orEnv(role, "PGUSER");
  if (role.isEmpty()) role = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
  database = orEnv(database, "PGDATABASE");
  if (database.isEmpty()) database = role;
  bool local = host.isEmpty() || host.startsWith(u'/') || host.startsWith(u'@');
  // While the server asks: the one that asks, as the connection reached it (a service file or
  // the environment may name another host than the string).
  if (const fvdb::ServerAsking* asking = fvdb::serverAsking()) {
    host = asking->host;
    port = asking->port;
    role = asking->role;
    database = asking->database;
    local = asking->socket;
  }
  const QString where = local ? QStringLiteral("the local database server")
                              : QStringLiteral("The database server %1").arg(host);
  QString text = QStringLiteral("%1, port %2, asks for the password of the role %3 (database %4).")
                     .arg(where, port.isEmpty() ? QStringLiteral("5432") : port, role, database);
  text[0] = text[0].toUpper();
  return text;
}

void TServerPasswords::BeginAttempt(const QString& connection) {
  Memory().requests[connection] = 0;
}

bool TServerPasswords::Ask(const QString& connection, QString& password) {
  TPasswordMemory& m = Memory();
  const int request = ++m.requests[connection];
  if (request == 1 && m.known.contains(connection)) {
    password = m.known.value(connection);
    return true;
  }
  m.known.remove(connection);
  std::unique_ptr<TfmGetPasswordDlg> own;
  TfmGetPasswordDlg* dlg = fmGetPasswordDlg;
  if (!dlg) {
    own = std::make_unique<TfmGetPasswordDlg>();
    dlg = own.get();
  }
  dlg->SetTitle(QStringLiteral("Database Server Password"));
  dlg->setProperty("HelpContext", 5203);  // the database server
  dlg->SetPrompt(ServerPasswordPrompt(connection));
  const bool ok = dlg->Execute() == QDialog::Accepted;
  const QString typed = dlg->EnteredPassword();
  dlg->Password->clear();
  if (!ok || typed.isEmpty()) return false;
  m.known.insert(connection, typed);
  password = typed;
  return true;
}

void TServerPasswords::Forget() {
  Memory().known.clear();
  Memory().requests.clear();
}

}  // namespace fvdm
