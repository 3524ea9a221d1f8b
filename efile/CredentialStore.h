// Where the transmitter's site logins live: the IRS FIRE and SSA BSO passwords and PINs that the
// integrated browser must fill in again (TPSWD, TPIN, TTPSWD, TTPIN, SPSWD) are kept out of the
// settings and the database, in a file of the user's own (0600, in a 0700 folder under the
// user's config folder), encrypted (AES-256-GCM) under a key derived (HKDF-SHA256) from the
// installation's key and the user's name, with a fresh salt and nonce at every change. Each
// installation has its file ("credentials-" and an id of its key). A file of the older form
// (the values in base64, "credentials") is read once, rewritten encrypted and removed. The
// fill-in password is never kept: only its salted digest.
//
// What it must never do: write a login in the clear, log or show one, or read a file whose
// authentication fails as if it held logins (it then holds none).
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>

class TCredentialStore {
 public:
  // The installation's key (default: the program folder's key file, made when missing).
  using KeySource = std::function<QString()>;
  // folder empty: the user's config folder of the program.
  explicit TCredentialStore(const QString& folder = {}, KeySource key = {});
  // The encrypted file of this installation.
  QString FileName() const;

  // key: the field name of the transmitter row ("TPSWD" ...); an empty value removes the key.
  // Throws TMagError when the file cannot be written.
  void Store(const QString& key, const QString& value);
  QString Retrieve(const QString& key) const;

 private:
  QMap<QString, QString> Load() const;
  void Save(const QMap<QString, QString>& all) const;
  // The older file of this folder, moved into the encrypted one (then removed).
  void MoveOldFile() const;
  QByteArray Key(const QByteArray& salt) const;
  QString folder_;
  KeySource key_;
};

// The salted one-way digest kept in FPSWD for the fill-in password (trimmed, upper-cased;
// PBKDF2 over SHA-256): "salt$digest" in base64, 33 characters, so it fits the column; empty
// for an empty password.
QString FillInDigest(const QString& password);
// True when text matches the digest (an empty digest matches an empty text only). A stored
// value that is not of the digest's form is a password found in the clear: it matches the same
// text, trimmed and in capitals.
bool FillInMatches(const QString& digest, const QString& text);
// True when the stored value is of the digest's form (salt, "$", digest), false for a password
// kept in the clear.
bool IsFillInDigest(const QString& value);
