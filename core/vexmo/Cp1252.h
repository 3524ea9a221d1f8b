// Windows-1252 text at the edges of the program: files, fixed-width records and raw print
// jobs are single-byte, while the program works in QString. This is our own codec table,
// independent of the platform's locale, so a byte always maps to the same character.
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the control characters of the same code, so that every byte survives a round trip.
// A character with no byte becomes "?"; nothing here ever fails.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace Vexmo {

// The byte of one character, or '?' (63) when Windows-1252 has none for it.
unsigned char Cp1252Byte(QChar c);
// The character of one byte.
QChar Cp1252Char(unsigned char b);
// True when the character has a byte of its own in Windows-1252.
bool IsCp1252(QChar c);

// Whole texts. A character outside the basic plane (a surrogate pair) becomes one "?".
QByteArray ToCp1252(const QString& text);
QString FromCp1252(const QByteArray& bytes);
QString FromCp1252(const char* bytes, qsizetype length);

// A text reduced to what Windows-1252 can hold: each unmappable character becomes "?".
QString Cp1252Clean(const QString& text);

}  // namespace Vexmo
