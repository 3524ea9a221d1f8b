// The per-user credential file of the transmitter's logins and the fill-in password digest.
#include "efile/CredentialStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

#include "efile/MagBase.h"

TCredentialStore::TCredentialStore(const QString& folder) {
  const QString dir =
      folder.isEmpty()
          ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/FORMVALE"
          : folder;
  file_ = QDir(dir).absoluteFilePath("credentials");
}

QMap<QString, QString> TCredentialStore::Load() const {
  QMap<QString, QString> out;
  QFile f(file_);
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const int eq = line.indexOf('=');
    if (eq <= 0) continue;
    out.insert(QString::fromUtf8(line.left(eq)),
               QString::fromUtf8(QByteArray::fromBase64(line.mid(eq + 1))));
  }
  return out;
}

QString TCredentialStore::Retrieve(const QString& key) const { return Load().value(key); }

void TCredentialStore::Store(const QString& key, const QString& value) {
  for (QChar c : key)
    if (!c.isLetterOrNumber()) throw TMagError("Invalid credential name");
  QMap<QString, QString> all = Load();
  if (value.isEmpty())
    all.remove(key);
  else
    all.insert(key, value);
  const QString dir = QFileInfo(file_).absolutePath();
  if (!QDir().mkpath(dir)) throw TMagError("Cannot create " + dir);
  QFile::setPermissions(dir,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // A temporary file is created readable by its owner alone, then renamed over the old file.
  QTemporaryFile tmp(file_ + ".XXXXXX");
  tmp.setAutoRemove(true);
  if (!tmp.open()) throw TMagError("Cannot create " + file_);
  tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  for (auto it = all.cbegin(); it != all.cend(); ++it)
    tmp.write(it.key().toUtf8() + '=' + it.value().toUtf8().toBase64() + '\n');
  if (!tmp.flush()) throw TMagError("Failed to write to " + file_);
  tmp.close();
  if (std::rename(QFile::encodeName(tmp.fileName()).constData(),
                  QFile::encodeName(file_).constData()) != 0)
    throw TMagError("Failed to write to " + file_);
  tmp.setAutoRemove(false);
}

namespace {
// PBKDF2-HMAC-SHA256 (one block, cut to `length` bytes) of the trimmed, upper-cased text.
QByteArray Derive(const QByteArray& salt, const QString& text, int length) {
  constexpr int kRounds = 20000;
  const QByteArray key = text.trimmed().toUpper().toUtf8();
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
  mac.addData(salt + QByteArray("\x00\x00\x00\x01", 4));
  QByteArray u = mac.result();
  QByteArray out = u;
  for (int i = 1; i < kRounds; ++i) {
    mac.reset();
    mac.addData(u);
    u = mac.result();
    for (int j = 0; j < out.size(); ++j) out[j] = char(out[j] ^ u[j]);
  }
  return out.left(length);
}
constexpr int kSaltBytes = 6;     // 8 characters in base64
constexpr int kDigestBytes = 18;  // 24 characters: salt, "$" and digest fill 33 of FPSWD's 35
}  // namespace

QString FillInDigest(const QString& password) {
  if (password.trimmed().isEmpty()) return {};
  QByteArray salt(kSaltBytes, '\0');
  for (char& c : salt) c = char(QRandomGenerator::system()->bounded(256));
  return QString::fromLatin1(salt.toBase64()) + '$' +
         QString::fromLatin1(Derive(salt, password, kDigestBytes).toBase64());
}

bool FillInMatches(const QString& digest, const QString& text) {
  if (digest.trimmed().isEmpty()) return text.trimmed().isEmpty();
  const int sep = digest.indexOf('$');
  if (sep <= 0) return false;
  const QByteArray salt = QByteArray::fromBase64(digest.left(sep).toLatin1());
  const QByteArray stored = QByteArray::fromBase64(digest.mid(sep + 1).trimmed().toLatin1());
  if (salt.isEmpty() || stored.size() != kDigestBytes) return false;
  return Derive(salt, text, kDigestBytes) == stored;
}
