// The password scrambler TEncrypt. See Encrypt.h.
#include "core/Encrypt.h"

namespace {

// Windows-1252 bytes 0x80..0x9F; the undefined five map to the code point of their value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178   // 98-9F
};

inline quint16 NextKey(quint8 scrambled, quint16 key) {
  return static_cast<quint16>((static_cast<quint32>(scrambled) + key) * TEncrypt::Multiplier +
                              TEncrypt::Addend);
}

char ByteOf(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

TEncrypt::TEncrypt(QObject* owner) : QObject(owner) {
  FMode = MODE_ENCRYPT;
  FInString = QStringLiteral("?????");
  FKey = DefaultKey;
  FOutString = Compute();
}

void TEncrypt::SetKey(quint16 value) {
  if (value == FKey) return;
  FKey = value;
  FOutString = Compute();
}

void TEncrypt::SetInString(const QString& value) {
  if (value == FInString) return;
  FInString = value;
  FOutString = Compute();
}

QString TEncrypt::OutString() const { return Compute(); }

void TEncrypt::SetOutString(const QString& /*value*/) { FOutString = Compute(); }

QString TEncrypt::Compute() const {
  return FMode == MODE_ENCRYPT ? ScrambleText(FInString) : UnscrambleText(FInString);
}

QByteArray TEncrypt::ScrambleBytes(const QByteArray& text, quint16 startKey) {
  QByteArray result(text.size(), '\0');
  quint16 k = startKey;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const quint8 out = static_cast<quint8>(text[i]) ^ static_cast<quint8>(k >> 8);
    result[i] = static_cast<char>(out);
    k = NextKey(out, k);
  }
  return result;
}

QByteArray TEncrypt::UnscrambleBytes(const QByteArray& text, quint16 startKey) {
  QByteArray result(text.size(), '\0');
  quint16 k = startKey;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const quint8 in = static_cast<quint8>(text[i]);
    result[i] = static_cast<char>(in ^ static_cast<quint8>(k >> 8));
    k = NextKey(in, k);
  }
  return result;
}

QString TEncrypt::Scramble(const QString& text, quint16 startKey) {
  return FromAnsi(ScrambleBytes(ToAnsi(text), startKey));
}

QString TEncrypt::Unscramble(const QString& text, quint16 startKey) {
  return FromAnsi(UnscrambleBytes(ToAnsi(text), startKey));
}

QByteArray TEncrypt::ToAnsi(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) out.append(ByteOf(c));
  return out;
}

QString TEncrypt::FromAnsi(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    const quint8 u = static_cast<quint8>(b);
    out.append(u >= 0x80 && u < 0xA0 ? QChar(kHigh[u - 0x80]) : QChar(u));
  }
  return out;
}
