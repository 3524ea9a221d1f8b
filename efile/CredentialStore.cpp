// The per-user credential file of the transmitter's logins and the fill-in password digest.
#include "efile/CredentialStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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
QString Digest(const QByteArray& salt, const QString& text) {
  return QString::fromLatin1(
      QCryptographicHash::hash(salt + text.trimmed().toUpper().toUtf8(), QCryptographicHash::Sha256)
          .toHex());
}
}  // namespace

QString FillInDigest(const QString& password) {
  if (password.trimmed().isEmpty()) return {};
  QByteArray salt(16, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
  const QByteArray hexSalt = salt.toHex();
  return QString::fromLatin1(hexSalt) + '$' + Digest(hexSalt, password);
}

bool FillInMatches(const QString& digest, const QString& text) {
  if (digest.isEmpty()) return text.trimmed().isEmpty();
  const int sep = digest.indexOf('$');
  if (sep <= 0) return false;
  return Digest(digest.left(sep).toLatin1(), text) == digest.mid(sep + 1);
}
