// Form-password verifiers: PBKDF2-HMAC-SHA256 over a random salt.
#include "shell/FormPasswords.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

constexpr int kSaltBytes = 8;   // 11 characters of base64url
constexpr int kHashBytes = 15;  // 20 characters of base64url
constexpr int kIterations = 60000;
constexpr auto kEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray Derive(const QString& password, const QByteArray& salt) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.trimmed().toUtf8(),
                                            salt, kIterations, kHashBytes);
}

bool IsBase64UrlChar(QChar c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// Compares without stopping at the first difference.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

QString MakeFormPasswordVerifier(const QString& password) {
  QByteArray salt(kSaltBytes, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
  return QLatin1Char('$') + QString::fromLatin1(salt.toBase64(kEncoding)) +
         QString::fromLatin1(Derive(password, salt).toBase64(kEncoding));
}

bool IsFormPasswordVerifier(const QString& stored) {
  const QString s = stored.trimmed();
  if (s.size() != 32 || s[0] != QLatin1Char('$')) return false;
  for (int i = 1; i < s.size(); ++i) {
    if (!IsBase64UrlChar(s[i])) return false;
  }
  return true;
}

bool FormPasswordMatches(const QString& typed, const QString& stored) {
  if (!IsFormPasswordVerifier(stored)) return typed.trimmed() == stored.trimmed();
  const QString s = stored.trimmed();
  const QByteArray salt = QByteArray::fromBase64(s.mid(1, 11).toLatin1(), kEncoding);
  const QByteArray hash = QByteArray::fromBase64(s.mid(12).toLatin1(), kEncoding);
  return SameBytes(Derive(typed, salt), hash);
}
