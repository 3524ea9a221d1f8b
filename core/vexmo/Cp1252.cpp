// Windows-1252 codec: a fixed table for the bytes 0x80 to 0x9F; every other byte is the
// Latin-1 character of the same code.
#include "core/vexmo/Cp1252.h"

#include <array>

namespace Vexmo {

namespace {

// Characters of the bytes 0x80..0x9F. The undefined bytes keep their own code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178   // 98-9F
};

// -1 when the character has no byte.
int ByteOf(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == u) return 0x80 + i;
  }
  return -1;
}

}  // namespace

unsigned char Cp1252Byte(QChar c) {
  int b = ByteOf(c.unicode());
  return b < 0 ? '?' : static_cast<unsigned char>(b);
}

QChar Cp1252Char(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return QChar(kHigh[b - 0x80]);
  return QChar(static_cast<char16_t>(b));
}

bool IsCp1252(QChar c) { return ByteOf(c.unicode()) >= 0; }

QByteArray ToCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;  // one character, one "?"
      out.append('?');
      continue;
    }
    out.append(static_cast<char>(Cp1252Byte(c)));
  }
  return out;
}

QString FromCp1252(const char* bytes, qsizetype length) {
  QString out(length, Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < length; ++i) d[i] = Cp1252Char(static_cast<unsigned char>(bytes[i]));
  return out;
}

QString FromCp1252(const QByteArray& bytes) { return FromCp1252(bytes.constData(), bytes.size()); }

QString Cp1252Clean(const QString& text) { return FromCp1252(ToCp1252(text)); }

}  // namespace Vexmo
