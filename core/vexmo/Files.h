// File names and e-mail addresses typed by users, small file and folder routines, and the
// logon name written into every record and session row. None of these fail: they answer
// false, the empty text or "UNKNOWN".
#pragma once

#include <QString>

namespace Vexmo {

// False for the empty name, a reserved device name ("CON", "PRN", "AUX", "NUL", "COM1".."COM9",
// "LPT1".."LPT9", exact case, no extension) or a name holding any of  " ' * + / : ; < = > ? [ \ ] |
bool IsValidFileName(const QString& fileName);
// Every character a letter A-Z/a-z, a digit, "-", "." or "_" (the empty text passes).
bool IsEmailChars(const QString& text);
// local@domain: a non-empty local part, a domain of at least five characters whose first
// "." stands at least two characters before its end, both parts of e-mail characters only.
bool IsValidEmail(const QString& address);
QString BackslashToSlash(const QString& text);
// True when the folder exists or could be created (one level: a missing parent fails).
bool EnsureDirectory(const QString& folder);
// The first `count` bytes of the file as Windows-1252 text, cut at the first NUL byte;
// the empty text on any error.
QString ReadFileHead(const QString& fileName, qint64 count);
// The logon name of the current user: trimmed, "UNKNOWN" when there is none, at most 32
// characters.
QString GetWindowsUserName();
// The rule GetWindowsUserName applies to the name the system gives.
QString CleanLogonName(const QString& raw);

}  // namespace Vexmo
