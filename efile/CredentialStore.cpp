// The transmitter's logins kept encrypted in a file of the user's own, and the fill-in
// password digest. See CredentialStore.h.
#include "efile/CredentialStore.h"

#include <openssl/evp.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>

#include "core/fvdm/DatabaseKey.h"
#include "core/vexmo/Files.h"
#include "efile/MagBase.h"
#include "shell/Main.h"

namespace credential_store_detail {

// Serves twice: it is the first line of the file, and it begins the authenticated data given to
// Seal and Unseal. Changing it makes existing files load as holding no logins.
constexpr char kHeader[] = "FVCRED2";
// A sealed blob is 28 bytes longer than its plain text: 12 of nonce in front and 16 of tag behind,
// so 20 bytes become 48.
constexpr int kSaltBytes32 = 16, kNonceBytes = 12, kTagBytes = 16;

// Takes the key first, whereas QMessageAuthenticationCode::hash takes the message first. Key()
// depends on this order.
QByteArray Hmac(const QByteArray& key, const QByteArray& data) {
  return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

// The logins as lines "name=value in base64" (the older file held them so, in the clear).
QByteArray Serialized(const QMap<QString, QString>& all) {
  // The format needs names free of "=" and line breaks, which Store enforces; base64 keeps line
  // breaks out of the values. "TPIN" with "1234" gives "TPIN=MTIzNA==".
  QByteArray out;
  for (auto it = all.cbegin(); it != all.cend(); ++it)
    out += it.key().toUtf8() + '=' + it.value().toUtf8().toBase64() + '\n';
  return out;
}
QMap<QString, QString> Parsed(const QByteArray& lines) {
  QMap<QString, QString> out;
  for (const QByteArray& line : lines.split('\n')) {
    // The first "=" ends the name; later ones are base64 padding and stay with the value.
    const int eq = int(line.indexOf('='));
    // Drops a line without "=" (-1) or without a name (0), which includes the empty piece after
    // the last line break.
    if (eq <= 0) continue;
    out.insert(QString::fromUtf8(line.left(eq)),
               QString::fromUtf8(QByteArray::fromBase64(line.mid(eq + 1))));
  }
  return out;
}

// AES-256-GCM: nonce, cipher text and tag; empty when the library fails.
QByteArray Seal(const QByteArray& key, const QByteArray& plain, const QByteArray& aad) {
  // GCM must never see the same nonce twice under one key, so each call draws a new one; it
  // travels in front of the cipher text for Unseal to read.
  QByteArray nonce(kNonceBytes, '\0');
  for (char& c : nonce) c = char(QRandomGenerator::system()->bounded(256));
  QByteArray out = nonce + QByteArray(plain.size() + kTagBytes, '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0, total = 0;
  // The order matters: cipher first, then the nonce length, then key and nonce, then the
  // additional data, which is passed with a null output so that it is authenticated but not
  // written. The first failure stops the chain, and a null context is never used.
  bool ok =
      ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
      EVP_EncryptInit_ex(ctx, nullptr, nullptr,
                         reinterpret_cast<const unsigned char*>(key.constData()),
                         reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
      EVP_EncryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(aad.constData()),
                        int(aad.size())) == 1;
  unsigned char* body = reinterpret_cast<unsigned char*>(out.data()) + kNonceBytes;
  ok = ok &&
       EVP_EncryptUpdate(ctx, body, &n, reinterpret_cast<const unsigned char*>(plain.constData()),
                         int(plain.size())) == 1;
  total = n;
  ok = ok && EVP_EncryptFinal_ex(ctx, body + total, &n) == 1;
  total += n;
  // The tag exists only after EVP_EncryptFinal_ex, and goes directly behind the cipher text.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, body + total) == 1;
  if (ctx) EVP_CIPHER_CTX_free(ctx);
  if (!ok) return {};
  out.resize(kNonceBytes + total + kTagBytes);
  return out;
}

// The plain text of a sealed blob; nullopt when it fails its authentication.
std::optional<QByteArray> Unseal(const QByteArray& key, const QByteArray& blob,
                                 const QByteArray& aad) {
  // The shortest valid blob is 28 bytes, an empty plain text. Anything shorter would give the body
  // below a negative length.
  if (blob.size() < kNonceBytes + kTagBytes) return std::nullopt;
  const QByteArray nonce = blob.left(kNonceBytes);
  const QByteArray body = blob.mid(kNonceBytes, blob.size() - kNonceBytes - kTagBytes);
  QByteArray tag = blob.right(kTagBytes);
  QByteArray out(body.size() + 16, '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0, total = 0;
  unsigned char* to = reinterpret_cast<unsigned char*>(out.data());
  bool ok =
      ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
      EVP_DecryptInit_ex(ctx, nullptr, nullptr,
                         reinterpret_cast<const unsigned char*>(key.constData()),
                         reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
      EVP_DecryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(aad.constData()),
                        int(aad.size())) == 1 &&
      EVP_DecryptUpdate(ctx, to, &n, reinterpret_cast<const unsigned char*>(body.constData()),
                        int(body.size())) == 1;
  total = n;
  // The expected tag has to be set before the final call, because that call compares it. Until
  // then the bytes in out are unverified, so a failure returns nullopt instead of them.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
       EVP_DecryptFinal_ex(ctx, to + total, &n) == 1;
  total += n;
  if (ctx) EVP_CIPHER_CTX_free(ctx);
  if (!ok) return std::nullopt;
  out.resize(total);
  return out;
}

// Enters both the derived key and the authenticated data, so a file written under one user name
// does not open under another.
QByteArray UserPart() { return Vexmo::GetWindowsUserName().toUtf8(); }

// A file replaced whole: a temporary file readable by its owner alone, renamed over it.
void WritePrivate(const QString& file, const QByteArray& bytes) {
  // The temporary file is made beside the target, since a rename replaces a file in one step only
  // within one file system. Any failure before that leaves the previous file as it was.
  const QString dir = QFileInfo(file).absolutePath();
  if (!QDir().mkpath(dir)) throw TMagError("Cannot create " + dir);
  QFile::setPermissions(dir,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QTemporaryFile tmp(file + ".XXXXXX");
  tmp.setAutoRemove(true);
  if (!tmp.open()) throw TMagError("Cannot create " + file);
  // Permissions are narrowed before the first byte is written.
  tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  tmp.write(bytes);
  // write() may only fill a buffer; flushing here brings a disk error out before the old file is
  // replaced.
  if (!tmp.flush()) throw TMagError("Failed to write to " + file);
  tmp.close();
  // QFile::rename refuses a target that exists, hence std::rename.
  if (std::rename(QFile::encodeName(tmp.fileName()).constData(),
                  QFile::encodeName(file).constData()) != 0)
    throw TMagError("Failed to write to " + file);
  // Only now, as until the rename succeeds an exception must still delete the temporary file.
  tmp.setAutoRemove(false);
}

// Uses ProgramFolder only when it is set and is a directory, otherwise the folder of the
// executable. Key errors are rethrown as TMagError, the type the rest of the store throws.
QString InstallationKey() {
  const QString folder = !::ProgramFolder.isEmpty() && QFileInfo(::ProgramFolder).isDir()
                             ? ::ProgramFolder
                             : QCoreApplication::applicationDirPath();
  try {
    return fvdm::LoadOrCreateInstallationKey(folder);
  } catch (const fvdm::DatabaseKeyError& e) {
    throw TMagError(QString::fromUtf8(e.what()));
  }
}

}  // namespace credential_store_detail

using namespace credential_store_detail;

// The key source is kept, not its result: FileName() and Key() call it again each time, so it must
// keep returning the same key or the file is no longer found.
TCredentialStore::TCredentialStore(const QString& folder, KeySource key)
    : folder_(folder.isEmpty()
                  ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        "/FORMVALE"
                  : folder),
      key_(key ? std::move(key) : KeySource(&InstallationKey)) {}

// Eight bytes of the HMAC give 16 hex digits. Another installation key leads to another file name,
// so several installations can share the folder.
QString TCredentialStore::FileName() const {
  // The file of this installation: named by an id of its key (which tells nothing of the key).
  const QByteArray id =
      Hmac(key_().toUtf8(), QByteArrayLiteral("FORMVALE credential file")).left(8).toHex();
  return QDir(folder_).absoluteFilePath(QStringLiteral("credentials-") + QString::fromLatin1(id));
}

QByteArray TCredentialStore::Key(const QByteArray& salt) const {
  // HKDF-SHA256, one block: the key of this installation and user.
  const QByteArray prk = Hmac(salt, key_().toUtf8());
  // The expand step: the closing byte 1 is the block counter, and one block gives 32 bytes,
  // exactly an AES-256 key. Altering the label text makes existing files unreadable.
  return Hmac(prk, QByteArrayLiteral("FORMVALE transmitter logins ") + UserPart() + '\x01');
}

// Although const, this can write to disk, because an older file is moved first. A file that is
// absent, has another header or fails authentication gives an empty map, not an exception.
QMap<QString, QString> TCredentialStore::Load() const {
  MoveOldFile();
  QFile f(FileName());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> lines = f.readAll().split('\n');
  // Save writes header, salt and sealed data, each ended by a line break, so a whole file splits
  // into four pieces, the last one empty.
  if (lines.size() < 3 || lines[0] != kHeader) return {};
  const QByteArray salt = QByteArray::fromBase64(lines[1]);
  const std::optional<QByteArray> plain =
      Unseal(Key(salt), QByteArray::fromBase64(lines[2]), kHeader + UserPart());
  return plain ? Parsed(*plain) : QMap<QString, QString>();
}

// A new salt at every save means a new derived key as well. When sealing fails, the exception
// comes before WritePrivate, so the existing file is kept.
void TCredentialStore::Save(const QMap<QString, QString>& all) const {
  QByteArray salt(kSaltBytes32, '\0');
  for (char& c : salt) c = char(QRandomGenerator::system()->bounded(256));
  const QByteArray sealed = Seal(Key(salt), Serialized(all), kHeader + UserPart());
  if (sealed.isEmpty()) throw TMagError("Failed to write to " + FileName());
  WritePrivate(FileName(),
               QByteArray(kHeader) + '\n' + salt.toBase64() + '\n' + sealed.toBase64() + '\n');
}

void TCredentialStore::MoveOldFile() const {
  const QString old = QDir(folder_).absoluteFilePath(QStringLiteral("credentials"));
  QFile f(old);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QByteArray content = f.readAll();
  f.close();
  // The logins of the older file; those the encrypted file holds already are newer.
  QMap<QString, QString> all = Parsed(content);
  // The encrypted file is read here directly; calling Load() would come back to this method
  // without end.
  if (QFile::exists(FileName())) {
    QFile current(FileName());
    if (current.open(QIODevice::ReadOnly)) {
      const QList<QByteArray> lines = current.readAll().split('\n');
      if (lines.size() >= 3 && lines[0] == kHeader) {
        const std::optional<QByteArray> plain =
            Unseal(Key(QByteArray::fromBase64(lines[1])), QByteArray::fromBase64(lines[2]),
                   kHeader + UserPart());
        if (plain)
          for (auto [k, v] : Parsed(*plain).asKeyValueRange()) all.insert(k, v);
      }
    }
  }
  // Must come before the removal: if it throws, the older file is still there and the next Load
  // tries again.
  Save(all);
  // The clear copy is overwritten before it goes.
  if (f.open(QIODevice::ReadWrite)) {
    f.write(QByteArray(content.size(), '\0'));
    f.flush();
    f.close();
  }
  QFile::remove(old);
}

// Each call reads and decrypts the file afresh; an unknown name gives a null string.
QString TCredentialStore::Retrieve(const QString& key) const { return Load().value(key); }

// Every change reads all logins, alters one and rewrites the whole file. The name is checked
// first, since "=" or a line break in it would break the line format.
void TCredentialStore::Store(const QString& key, const QString& value) {
  for (QChar c : key)
    if (!c.isLetterOrNumber()) throw TMagError("Invalid credential name");
  QMap<QString, QString> all = Load();
  if (value.isEmpty())
    all.remove(key);
  else
    all.insert(key, value);
  Save(all);
}

namespace {
// PBKDF2-HMAC-SHA256 (one block, cut to `length` bytes) of the trimmed, upper-cased text.
QByteArray Derive(const QByteArray& salt, const QString& text, int length) {
  // Stored digests do not record the round count, so changing it stops all of them from matching.
  constexpr int kRounds = 20000;
  const QByteArray key = text.trimmed().toUpper().toUtf8();
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
  // The block number 1 as four big-endian bytes; the explicit length is needed because the literal
  // begins with zero bytes.
  mac.addData(salt + QByteArray("\x00\x00\x00\x01", 4));
  QByteArray u = mac.result();
  QByteArray out = u;
  // Starts at 1 because the first round is already in out. Each round hashes the previous result
  // and is XORed in; reset() keeps the key.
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
  // Both sizes are multiples of three, so base64 adds no padding: 8 + 1 + 24 = 33 characters.
  return QString::fromLatin1(salt.toBase64()) + '$' +
         QString::fromLatin1(Derive(salt, password, kDigestBytes).toBase64());
}

namespace {
// The salt and digest of a value of the digest's form, or nothing.
bool SplitFillInDigest(const QString& value, QByteArray& salt, QByteArray& digest) {
  // "$" is not a base64 character, so the first one must be the separator. Both halves must decode
  // strictly to exactly 6 and 18 bytes; "PA$S" fails on its first half.
  const QString v = value.trimmed();
  const int sep = v.indexOf('$');
  if (sep <= 0) return false;
  const auto decoded = [](const QString& text, QByteArray& out, int bytes) {
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != bytes) return false;
    out = r.decoded;
    return true;
  };
  return decoded(v.left(sep), salt, kSaltBytes) && decoded(v.mid(sep + 1), digest, kDigestBytes);
}
}  // namespace

bool IsFillInDigest(const QString& value) {
  QByteArray salt, digest;
  return SplitFillInDigest(value, salt, digest);
}

bool FillInMatches(const QString& digest, const QString& text) {
  // A blank stored value means no password is set, so only blank text matches.
  if (digest.trimmed().isEmpty()) return text.trimmed().isEmpty();
  QByteArray salt, stored;
  // A password kept in the clear (a row of an earlier program copied as it was): the typed text
  // is compared with it as the fill-in password is compared, trimmed and in capitals.
  if (!SplitFillInDigest(digest, salt, stored))
    return text.trimmed().toUpper() == digest.trimmed().toUpper();
  // The salt taken from the stored value makes the derivation repeatable.
  return Derive(salt, text, kDigestBytes) == stored;
}
