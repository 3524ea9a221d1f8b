// A client's master password as the Client table keeps it: a salted slow-hash verifier (the
// same form as the form-password verifiers), never the password and never anything it can be
// read back from. Rows written by an earlier release hold the password scrambled under a key
// made from the client id; such a value still opens the client once, and the caller then
// replaces it with a verifier. Nothing here logs or keeps a typed password.
#pragma once

#include <QString>

namespace fvclients {

// The stored form of a new master password (trimmed first). Never contains a zero byte.
QString MakeMasterPasswordVerifier(const QString& password);

// True when the stored text is blank: the client has no master password.
bool MasterPasswordBlank(const QString& stored);

// What a typed master password says about a stored one.
enum class MasterCheck {
  Denied,       // wrong password
  Accepted,     // matches a verifier
  AcceptedOld,  // matches an earlier release's scrambled value: replace it now
};

// Compares the typed text (trimmed) with the stored value of client `clientId`. A value that
// is not a verifier is read as the earlier release's scrambled password.
MasterCheck CheckMasterPassword(const QString& clientId, const QString& typed,
                                const QString& stored);

// The stored value a copied client gets from its source: a verifier stays as it is (it does
// not depend on the id); an earlier release's scrambled value becomes a verifier of the
// password it hides. Blank stays blank.
QString CopiedMasterPassword(const QString& sourceId, const QString& sourceStored);

}  // namespace fvclients
