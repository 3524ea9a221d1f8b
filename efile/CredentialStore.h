// Where the transmitter's site logins live: the IRS FIRE and SSA BSO passwords and PINs that the
// integrated browser must fill in again (TPSWD, TPIN, TTPSWD, TTPIN, SPSWD) are kept out of the
// settings and the database. This machine offers no desktop keyring API, so they are kept in a
// file readable by the user alone (0600, in a 0700 folder under the user's config folder),
// replaced whole on every change. The fill-in password is never kept: only its salted digest.
#pragma once

#include <QMap>
#include <QString>

class TCredentialStore {
 public:
  // folder empty: the user's config folder of the program.
  explicit TCredentialStore(const QString& folder = {});
  QString FileName() const { return file_; }

  // key: the field name of the transmitter row ("TPSWD" ...); an empty value removes the key.
  // Throws TMagError when the file cannot be written.
  void Store(const QString& key, const QString& value);
  QString Retrieve(const QString& key) const;

 private:
  QMap<QString, QString> Load() const;
  QString file_;
};

// The salted one-way digest kept in FPSWD for the fill-in password (trimmed, upper-cased;
// PBKDF2 over SHA-256): "salt$digest" in base64, 33 characters, so it fits the column; empty
// for an empty password.
QString FillInDigest(const QString& password);
// True when text matches the digest (an empty digest matches an empty text only).
bool FillInMatches(const QString& digest, const QString& text);
