// Intelligent Mail barcode encoder: tracking and routing codes -> binary value -> 11-bit frame check
// sequence -> ten codewords -> ten 13-bit characters -> 65 bars.
#include "shell/common/Imb.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <QPair>
#include <QVector>

namespace {

using U128 = unsigned __int128;

// The 5-of-13 (1287 entries) and 2-of-13 (78 entries) character tables, generated as the published
// algorithm describes: every 13-bit number with N bits set, paired with its bit reversal; a pair goes
// to the front of the table, a number that is its own reversal to the back.
struct CharacterTables {
  std::array<uint16_t, 1287> fiveOf13{};
  std::array<uint16_t, 78> twoOf13{};
  CharacterTables() {
    Fill(5, fiveOf13.data(), static_cast<int>(fiveOf13.size()));
    Fill(2, twoOf13.data(), static_cast<int>(twoOf13.size()));
  }
  static int Reverse13(int v) {
    int r = 0;
    for (int i = 0; i < 13; ++i) r = (r << 1) | ((v >> i) & 1);
    return r;
  }
  static void Fill(int bitsSet, uint16_t* table, int size) {
    int low = 0;
    int high = size - 1;
    for (int c = 0; c < 8192; ++c) {
      if (__builtin_popcount(static_cast<unsigned>(c)) != bitsSet) continue;
      const int r = Reverse13(c);
      if (r < c) continue;
      if (r == c) {
        table[high--] = static_cast<uint16_t>(c);
      } else {
        table[low++] = static_cast<uint16_t>(c);
        table[low++] = static_cast<uint16_t>(r);
      }
    }
  }
};

const CharacterTables& Tables() {
  static const CharacterTables tables;
  return tables;
}

// Bar-to-character table: for each of the 65 bars, left to right, the character (0 = A ... 9 = J) and
// bit whose value gives the descender, then the character and bit that give the ascender.
struct BarMap {
  uint8_t descChar, descBit, ascChar, ascBit;
};
constexpr BarMap kBars[65] = {
    {7, 2, 4, 3}, {1, 10, 0, 0}, {9, 12, 2, 8}, {5, 5, 6, 11},
    {8, 9, 3, 1}, {0, 1, 5, 12}, {2, 5, 1, 8}, {4, 4, 9, 11},
    {6, 3, 8, 10}, {3, 9, 7, 6}, {5, 11, 1, 4}, {8, 5, 2, 12},
    {9, 10, 0, 2}, {7, 1, 6, 7}, {3, 6, 4, 9}, {0, 3, 8, 6},
    {6, 4, 2, 7}, {1, 1, 9, 9}, {7, 10, 5, 2}, {4, 0, 3, 8},
    {6, 2, 0, 4}, {8, 11, 1, 0}, {9, 8, 3, 12}, {2, 6, 7, 7},
    {5, 1, 4, 10}, {1, 12, 6, 9}, {7, 3, 8, 0}, {5, 8, 9, 7},
    {4, 6, 2, 10}, {3, 4, 0, 5}, {8, 4, 5, 7}, {7, 11, 1, 9},
    {6, 0, 9, 6}, {0, 6, 4, 8}, {2, 1, 3, 2}, {5, 9, 8, 12},
    {4, 11, 6, 1}, {9, 5, 7, 4}, {3, 3, 1, 2}, {0, 7, 2, 0},
    {1, 3, 4, 1}, {6, 10, 3, 5}, {8, 7, 9, 4}, {2, 11, 5, 6},
    {0, 8, 7, 12}, {4, 2, 8, 1}, {5, 10, 3, 0}, {9, 3, 0, 9},
    {6, 5, 2, 4}, {7, 8, 1, 7}, {5, 0, 4, 5}, {2, 3, 0, 10},
    {6, 12, 9, 2}, {3, 11, 1, 6}, {8, 8, 7, 9}, {5, 4, 0, 11},
    {1, 5, 2, 2}, {9, 1, 4, 12}, {8, 3, 6, 6}, {7, 0, 3, 7},
    {4, 7, 7, 5}, {0, 12, 1, 11}, {2, 9, 9, 0}, {6, 8, 5, 3},
    {3, 10, 8, 2},
};

// 11-bit CRC over the 102 bits of the binary value (13 bytes, the first one's two high bits unused),
// generator polynomial 0x0F35, all ones to start.
int FrameCheck(U128 value) {
  uint8_t bytes[13];
  for (int i = 12; i >= 0; --i) {
    bytes[i] = static_cast<uint8_t>(value & 0xFF);
    value >>= 8;
  }
  constexpr int kPoly = 0x0F35;
  int fcs = 0x07FF;
  auto feed = [&](int data, int bits) {
    for (int i = 0; i < bits; ++i) {
      fcs = ((fcs ^ data) & 0x400) ? (fcs << 1) ^ kPoly : fcs << 1;
      fcs &= 0x7FF;
      data <<= 1;
    }
  };
  feed(bytes[0] << 5, 6);
  for (int i = 1; i < 13; ++i) feed(bytes[i] << 3, 8);
  return fcs;
}

bool AllDigits(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Keeps the last `width` characters, or pads with leading zeros up to `width`.
QString PadZeroLeft(int width, const QString& text) {
  if (text.size() >= width) return text.right(width);
  return QString(width - text.size(), QLatin1Char('0')) + text;
}

}  // namespace

int encodetr(const char* tracking, const char* routing, char* bars) {
  if (tracking == nullptr || routing == nullptr || bars == nullptr) return 1;
  const size_t tLen = std::strlen(tracking);
  const size_t rLen = std::strlen(routing);
  if (tLen != 20 || !AllDigits(tracking, tLen)) return 2;
  if (tracking[1] > '4') return 3;  // the barcode id's second digit is 0 to 4
  if ((rLen != 0 && rLen != 5 && rLen != 9 && rLen != 11) || !AllDigits(routing, rLen)) return 4;

  // Step 1: the routing code with its length offset, then the tracking code digit by digit.
  U128 value = 0;
  for (size_t i = 0; i < rLen; ++i) value = value * 10 + static_cast<unsigned>(routing[i] - '0');
  if (rLen == 5) value += 1;
  if (rLen == 9) value += 100000ULL + 1;
  if (rLen == 11) value += 1000000000ULL + 100000ULL + 1;
  value = value * 10 + static_cast<unsigned>(tracking[0] - '0');
  value = value * 5 + static_cast<unsigned>(tracking[1] - '0');
  for (size_t i = 2; i < 20; ++i) value = value * 10 + static_cast<unsigned>(tracking[i] - '0');

  // Step 2: the frame check sequence.
  const int fcs = FrameCheck(value);

  // Step 3: ten codewords, J (mod 636) first, then I..B (mod 1365); A takes the rest (0..658).
  int codewords[10];
  codewords[9] = static_cast<int>(value % 636);
  value /= 636;
  for (int i = 8; i >= 1; --i) {
    codewords[i] = static_cast<int>(value % 1365);
    value /= 1365;
  }
  codewords[0] = static_cast<int>(value);

  // Step 4: orientation in J, the frame check's top bit in A.
  codewords[9] *= 2;
  if (fcs & 0x400) codewords[0] += 659;

  // Step 5: codewords to characters, inverted where the frame check's low ten bits say so.
  const CharacterTables& t = Tables();
  int chars[10];
  for (int i = 0; i < 10; ++i) {
    const int cw = codewords[i];
    chars[i] = cw < 1287 ? t.fiveOf13[static_cast<size_t>(cw)]
                         : t.twoOf13[static_cast<size_t>(cw - 1287)];
    if (fcs & (1 << i)) chars[i] ^= 0x1FFF;
  }

  // Step 6: characters to bars.
  for (int b = 0; b < 65; ++b) {
    const BarMap& m = kBars[b];
    const bool desc = (chars[m.descChar] >> m.descBit) & 1;
    const bool asc = (chars[m.ascChar] >> m.ascBit) & 1;
    bars[b] = desc ? (asc ? 'F' : 'D') : (asc ? 'A' : 'T');
  }
  bars[65] = '\0';
  return 0;
}

namespace {

// The wrapper's work for a routing code of the given parts (ZIP, extension and, where the
// address has one, the delivery point), each padded to its width.
QString EncodeRouted(const QString& barcodeId, const QString& serviceType, const QString& mailerId,
                     const QVector<QPair<int, QString>>& routingParts, bool foreign) {
  if (foreign) return {};
  for (const QString* part : {&barcodeId, &serviceType, &mailerId})
    if (part->trimmed().isEmpty()) return {};
  for (const auto& part : routingParts)
    if (part.second.trimmed().isEmpty()) return {};
  if (mailerId.size() != 6 && mailerId.size() != 9) return {};

  const QString serial(mailerId.size() == 6 ? 9 : 6, QLatin1Char('0'));
  const QString tracking =
      PadZeroLeft(2, barcodeId) + PadZeroLeft(3, serviceType) + mailerId + serial;
  QString routing;
  for (const auto& part : routingParts) routing += PadZeroLeft(part.first, part.second);
  for (const QChar c : tracking + routing)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};

  char buffer[129];
  std::memset(buffer, 0, sizeof buffer);
  if (encodetr(tracking.toLatin1().constData(), routing.toLatin1().constData(), buffer) != 0)
    return {};
  return QString::fromLatin1(buffer, static_cast<qsizetype>(strnlen(buffer, 128)));
}

}  // namespace

QString EncodeIntelligentMailBarcode(const QString& barcodeId, const QString& serviceType,
                                     const QString& mailerId, const QString& zip,
                                     const QString& plus4, const QString& deliveryPoint,
                                     bool foreign) {
  return EncodeRouted(barcodeId, serviceType, mailerId, {{5, zip}, {4, plus4}, {2, deliveryPoint}},
                      foreign);
}

QString EncodeIntelligentMailBarcodeZip4(const QString& barcodeId, const QString& serviceType,
                                         const QString& mailerId, const QString& zip,
                                         const QString& plus4, bool foreign) {
  return EncodeRouted(barcodeId, serviceType, mailerId, {{5, zip}, {4, plus4}}, foreign);
}
