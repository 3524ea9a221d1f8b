// Master-password verifiers and the one-time acceptance of scrambled values.
#include "clients/MasterPassword.h"

#include "core/Encrypt.h"
#include "core/vexmo/Text.h"
#include "shell/FormPasswords.h"

namespace fvclients {

namespace {

// The password an earlier release stored scrambled under the client id's key.
QString Unscrambled(const QString& clientId, const QString& stored) {
  return TEncrypt::Unscramble(stored, Vexmo::TextToKey(clientId));
}

// Compares without stopping at the first difference.
bool SameText(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  ushort diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= a[i].unicode() ^ b[i].unicode();
  return diff == 0;
}

}  // namespace

QString MakeMasterPasswordVerifier(const QString& password) {
  return MakeFormPasswordVerifier(password);
}

bool MasterPasswordBlank(const QString& stored) { return stored.trimmed().isEmpty(); }

MasterCheck CheckMasterPassword(const QString& clientId, const QString& typed,
                                const QString& stored) {
  if (IsFormPasswordVerifier(stored))
    return FormPasswordMatches(typed, stored) ? MasterCheck::Accepted : MasterCheck::Denied;
  // The scrambled text keeps its trailing blanks only as far as the column kept them; the
  // earlier release compared both sides trimmed.
  const QString old = Unscrambled(clientId.trimmed(), stored).trimmed();
  return SameText(typed.trimmed(), old) ? MasterCheck::AcceptedOld : MasterCheck::Denied;
}

QString CopiedMasterPassword(const QString& sourceId, const QString& sourceStored) {
  if (MasterPasswordBlank(sourceStored)) return QString();
  if (IsFormPasswordVerifier(sourceStored)) return sourceStored.trimmed();
  const QString plain = Unscrambled(sourceId.trimmed(), sourceStored).trimmed();
  return plain.isEmpty() ? QString() : MakeMasterPasswordVerifier(plain);
}

}  // namespace fvclients
