// Form passwords: a client's password of one form type is stored in its Client column as a
// salted slow-hash verifier that fits the column's 32 characters; never as the password.
// A stored text that is not in verifier form (kept by an earlier release) still compares as
// the password itself. The verifier never holds the password and none of this logs it.
#pragma once

#include <QString>

// The verifier of a password (trimmed first): "$" + 11 characters of salt + 20 characters of
// PBKDF2-HMAC-SHA256 output, base64url without padding; 32 characters in all.
QString MakeFormPasswordVerifier(const QString& password);
// True when the text has the verifier's form (as opposed to a password of an earlier release).
bool IsFormPasswordVerifier(const QString& stored);
// The form-password comparison: the typed text, trimmed, against the stored text (a verifier,
// or else the password itself, trimmed, case counting).
bool FormPasswordMatches(const QString& typed, const QString& stored);
