// The Database Server window's fields and their connection string; see ServerFields.h.
#include "shell/ServerFields.h"

#include "platform/db/ConnectionOptions.h"


#include <cstring>

const char* const kPasswordInConnection =
    "A password does not belong in the connection string: it would be stored in ADS.INI. "
    "Use a .pgpass file (readable by you alone) or let Formvale ask for it.";

namespace {

// The options the fields stand for; every other one is kept in Others.
bool ServerFieldOption(const char* keyword) {
  for (const char* k : {"host", "port", "dbname", "sslmode", "sslrootcert", "target_session_attrs"})
    if (std::strcmp(keyword, k) == 0) return true;
  return false;
}

QStringList SplitHostList(const QString& text) {
  QStringList out;
  for (const QString& part : text.split(QLatin1Char(','))) {
    const QString t = part.trimmed();
    if (!t.isEmpty()) out << t;
  }
  return out;
}

bool IsSocketHost(const QString& host) {
  return host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('@'));
}

}  // namespace

QStringList TServerFields::Hosts() const { return SplitHostList(Host) + SplitHostList(Standby); }

QString TServerFields::Other(const QString& keyword) const {
  for (const auto& [k, v] : Others)
    if (k == keyword) return v;
  return QString();
}

bool TServerFields::Local() const {
  const QStringList hosts = Hosts();
  if (hosts.isEmpty()) return Other(QStringLiteral("hostaddr")).isEmpty();
  for (const QString& h : hosts)
    if (!IsSocketHost(h)) return false;
  return true;
}

bool ParseServer(const QString& connection, TServerFields& fields, QString* error) {
  QVector<fvdb::ConnectionOption> opts;
  if (!fvdb::ParseConnectionOptions(connection, &opts, error)) return false;
  TServerFields f;
  bool password = false;
  for (const fvdb::ConnectionOption& o : opts) {
    const QString& value = o.value;
    const QString& k = o.keyword;
    if (k == QLatin1String("password")) {
      password = true;
    } else if (k == QLatin1String("host")) {
      const QStringList hosts = value.split(QLatin1Char(','));
      f.Host = hosts.value(0).trimmed();
      f.Standby = hosts.mid(1).join(QLatin1Char(',')).trimmed();
    } else if (k == QLatin1String("port")) {
      // One port for every host shows as one.
      QStringList ports = value.split(QLatin1Char(','));
      for (QString& p : ports) p = p.trimmed();
      ports.removeDuplicates();
      f.Port = ports.size() == 1 ? ports.first() : value;
    } else if (k == QLatin1String("dbname")) {
      f.Database = value;
    } else if (k == QLatin1String("sslmode")) {
      f.SslMode = value;
      f.VerifyCa = value == QLatin1String("verify-ca");
    } else if (k == QLatin1String("sslrootcert")) {
      f.CaFile = value;
    } else if (k == QLatin1String("target_session_attrs")) {
      f.SessionAttrs = value;
    } else if (!ServerFieldOption(k.toUtf8().constData())) {
      f.Others.append({k, value});
    }
  }
  if (password) {
    if (error) *error = QString::fromUtf8(kPasswordInConnection);
    return false;
  }
  fields = f;
  return true;
}

QString QuoteConnectionValue(const QString& value) {
  bool plain = !value.isEmpty();
  for (const QChar c : value)
    if (c.isSpace() || c == QLatin1Char('\'') || c == QLatin1Char('\\')) plain = false;
  if (plain) return value;
  QString out = QStringLiteral("'");
  for (const QChar c : value) {
    if (c == QLatin1Char('\'') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
    out += c;
  }
  return out + QLatin1Char('\'');
}

QString ComposeServer(const TServerFields& fields) {
  QStringList parts;
  auto add = [&parts](const QString& keyword, const QString& value) {
    parts << keyword + QLatin1Char('=') + QuoteConnectionValue(value);
  };
  const QStringList hosts = fields.Hosts();
  if (!hosts.isEmpty()) add(QStringLiteral("host"), hosts.join(QLatin1Char(',')));
  const QString port = fields.Port.trimmed();
  if (!port.isEmpty()) {
    // libpq takes one port for every host, but a list says it plainly.
    if (hosts.size() > 1 && !port.contains(QLatin1Char(',')))
      add(QStringLiteral("port"), QStringList(hosts.size(), port).join(QLatin1Char(',')));
    else
      add(QStringLiteral("port"), port);
  }
  if (!fields.Database.trimmed().isEmpty()) add(QStringLiteral("dbname"), fields.Database.trimmed());
  for (const auto& [k, v] : fields.Others) add(k, v);
  if (!fields.Local()) {
    add(QStringLiteral("sslmode"),
        fields.VerifyCa ? QStringLiteral("verify-ca") : QStringLiteral("verify-full"));
    if (!fields.CaFile.trimmed().isEmpty()) add(QStringLiteral("sslrootcert"), fields.CaFile.trimmed());
  }
  // With a standby, the program must land on the server that takes writes.
  QString attrs = fields.SessionAttrs.trimmed();
  if (hosts.size() > 1 && attrs != QLatin1String("read-write") && attrs != QLatin1String("primary"))
    attrs = QStringLiteral("read-write");
  else if (hosts.size() <= 1 && attrs == QLatin1String("read-write"))
    attrs.clear();  // written for a standby no longer named
  if (!attrs.isEmpty()) add(QStringLiteral("target_session_attrs"), attrs);
  return parts.join(QLatin1Char(' '));
}

QString EncryptionSentence(const TServerFields& fields, bool* safe) {
  if (safe) *safe = true;
  if (fields.Local())
    return QStringLiteral("Local connection through a Unix socket: no network encryption needed.");
  const QString ca = fields.CaFile.trimmed().isEmpty() ? QStringLiteral("~/.postgresql/root.crt")
                                                       : fields.CaFile.trimmed();
  if (fields.SslMode == QLatin1String("verify-full"))
    return QStringLiteral("Encrypted and verified against %1.").arg(ca);
  if (fields.SslMode == QLatin1String("verify-ca"))
    return QStringLiteral("Encrypted and verified against %1, without checking the server's name.")
        .arg(ca);
  if (safe) *safe = false;
  return QStringLiteral(
             "Not safe: this connection string does not insist on an encrypted, verified "
             "connection (%1): passwords and tax data could be read on the way. Change any "
             "field above to correct it.")
      .arg(fields.SslMode.isEmpty() ? QStringLiteral("no sslmode")
                                    : QStringLiteral("sslmode=") + fields.SslMode);
}
