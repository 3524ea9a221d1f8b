// The character rule of the IRS FIRE files: a record carries printable ASCII only. Text typed
// with accents or typographic punctuation is folded to its plain form ("JOSÉ NUÑEZ" becomes
// "JOSE NUNEZ", "ß" becomes "SS", a curly quote a straight one); a control character becomes a
// blank. A character with no plain form (another script, a symbol such as "€") is refused, so
// that the caller stops the run instead of writing a wrong or unreadable record.
//
// What it must never do: let a byte outside 0x20-0x7E through, or drop a character that has
// no plain form silently.
#pragma once

#include <QByteArray>
#include <QString>

namespace fire {

// Folds `text` to printable ASCII into `out`. False when a character has no ASCII form: `out`
// is then incomplete and `refused` (when given) holds that character.
bool FoldToAscii(const QString& text, QByteArray& out, QString* refused = nullptr);

// Places `text` upper-cased into `to` (at most `room` bytes) when it is all printable ASCII, as
// nearly every field is, and says so; false (nothing placed) when it needs FoldToAscii.
bool PutPlainUpper(char* to, qsizetype room, const QString& text);

}  // namespace fire
