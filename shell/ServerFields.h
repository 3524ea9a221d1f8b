// The Database Server window's fields and the libpq connection string they stand for. A string
// is read with libpq's own parser (keyword = value pairs or a postgresql:// URI, quoting and
// escapes as libpq reads them); the fields are written back as keyword = value pairs that follow
// the program's connection policy: a server reached over the network is always reached
// encrypted and verified (sslmode=verify-full, or verify-ca where the user accepts a
// certificate without its host name checked), its CA certificate named with sslrootcert (or
// libpq's ~/.postgresql/root.crt), and a standby listed after the server with
// target_session_attrs=read-write. Every option the fields do not show is kept as it was given.
// A password never belongs in the string: a string holding one is not read.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TServerFields {
  QString Host;      // the server: a host name, an IP address, or a Unix socket folder
  QString Standby;   // the hosts after the first (a standby), comma-separated
  QString Port;      // one port for every host, or libpq's comma-separated list
  QString Database;
  QString CaFile;    // sslrootcert
  bool VerifyCa = false;  // accept a certificate without checking the host name
  // As the string gave them: what the encryption sentence describes.
  QString SslMode;
  QString SessionAttrs;  // target_session_attrs
  // Every other option the string gave, in libpq's order of options.
  QList<QPair<QString, QString>> Others;

  QStringList Hosts() const;  // Host and Standby as one list, blanks left out
  QString Other(const QString& keyword) const;
  // True when every host is a Unix socket folder (or none is named and no hostaddr is given,
  // libpq's default socket): no network, no encryption to insist on.
  bool Local() const;
  bool operator==(const TServerFields&) const = default;
};

// Reads `connection` with libpq's parser into `fields`. False, with the reason in `error`,
// when libpq does not read it or it holds a password (`fields` is then left as it was).
bool ParseServer(const QString& connection, TServerFields& fields, QString* error = nullptr);

// The connection string of the fields, following the policy above.
QString ComposeServer(const TServerFields& fields);

// A value as libpq reads it back: quoted (with \' and \\) when empty or holding a blank, a
// quote or a backslash.
QString QuoteConnectionValue(const QString& value);

// The encryption the connection will insist on, in one plain sentence. `safe` is false when the
// string lets a network connection go unencrypted or unverified.
QString EncryptionSentence(const TServerFields& fields, bool* safe = nullptr);

// The refusal of a connection string holding a password.
extern const char* const kPasswordInConnection;
