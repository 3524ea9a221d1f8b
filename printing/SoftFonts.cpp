// The program's PCL soft fonts (see SoftFonts.h).
#include "printing/SoftFonts.h"

#include <QList>
#include <array>

namespace fvprint {

namespace {

// Our glyph design: 7 rows of 5 dots (bit 4 is the left column) for the characters 32 to 127;
// `drop` moves a glyph 2 rows down (descenders), so a glyph spans rows 0..8 of a 9-row cell
// whose baseline lies under row 6.
struct Glyph {
  std::array<unsigned char, 7> rows;
  bool drop;
};

// clang-format off
const Glyph kGlyphs[96] = {
    {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, false},  // space
    {{0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}, false},  // !
    {{0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}, false},  // "
    {{0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}, false},  // #
    {{0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}, false},  // $
    {{0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}, false},  // %
    {{0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}, false},  // &
    {{0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}, false},  // '
    {{0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}, false},  // (
    {{0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}, false},  // )
    {{0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}, false},  // *
    {{0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}, false},  // +
    {{0x00, 0x00, 0x00, 0x0C, 0x0C, 0x04, 0x08}, true},   // ,
    {{0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}, false},  // -
    {{0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, false},  // .
    {{0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}, false},  // /
    {{0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, false},  // 0
    {{0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, false},  // 1
    {{0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, false},  // 2
    {{0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, false},  // 3
    {{0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, false},  // 4
    {{0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, false},  // 5
    {{0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, false},  // 6
    {{0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, false},  // 7
    {{0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, false},  // 8
    {{0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, false},  // 9
    {{0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, false},  // :
    {{0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08}, false},  // ;
    {{0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}, false},  // <
    {{0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}, false},  // =
    {{0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}, false},  // >
    {{0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}, false},  // ?
    {{0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E}, false},  // @
    {{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}, false},  // A
    {{0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, false},  // B
    {{0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, false},  // C
    {{0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}, false},  // D
    {{0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, false},  // E
    {{0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, false},  // F
    {{0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, false},  // G
    {{0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, false},  // H
    {{0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, false},  // I
    {{0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, false},  // J
    {{0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, false},  // K
    {{0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, false},  // L
    {{0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, false},  // M
    {{0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, false},  // N
    {{0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, false},  // O
    {{0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, false},  // P
    {{0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, false},  // Q
    {{0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, false},  // R
    {{0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, false},  // S
    {{0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, false},  // T
    {{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, false},  // U
    {{0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, false},  // V
    {{0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, false},  // W
    {{0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, false},  // X
    {{0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, false},  // Y
    {{0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, false},  // Z
    {{0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E}, false},  // [
    {{0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00}, false},  // backslash
    {{0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E}, false},  // ]
    {{0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}, false},  // ^
    {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}, true},   // _
    {{0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00}, false},  // `
    {{0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}, false},  // a
    {{0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}, false},  // b
    {{0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}, false},  // c
    {{0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}, false},  // d
    {{0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}, false},  // e
    {{0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}, false},  // f
    {{0x0F, 0x11, 0x11, 0x0F, 0x01, 0x11, 0x0E}, true},   // g
    {{0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}, false},  // h
    {{0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}, false},  // i
    {{0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}, true},   // j
    {{0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12}, false},  // k
    {{0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, false},  // l
    {{0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}, false},  // m
    {{0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}, false},  // n
    {{0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}, false},  // o
    {{0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, true},   // p
    {{0x0F, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x01}, true},   // q
    {{0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}, false},  // r
    {{0x00, 0x00, 0x0F, 0x10, 0x0E, 0x01, 0x1E}, false},  // s
    {{0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}, false},  // t
    {{0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D}, false},  // u
    {{0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}, false},  // v
    {{0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A}, false},  // w
    {{0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}, false},  // x
    {{0x11, 0x11, 0x11, 0x0F, 0x01, 0x11, 0x0E}, true},   // y
    {{0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}, false},  // z
    {{0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02}, false},  // {
    {{0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, false},  // |
    {{0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08}, false},  // }
    {{0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00}, false},  // ~
    {{0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F}, false},  // 127: a solid block
};
// clang-format on

struct FontSpec {
  double points;
  int weight;  // PCL stroke weight: 1 semi-bold, 0 medium
  int scale;   // dots per design dot
};
const FontSpec kFonts[kSoftFontCount] = {{14, 1, 6}, {12, 1, 5}, {10, 1, 4}, {8, 1, 3},
                                         {8, 0, 3},  {6, 0, 2},  {12, 1, 5}};
constexpr int kLineFont = 6;
constexpr int kLinePitchDots = 30;  // 10 characters per inch
constexpr int kCellRows = 9, kBaseRow = 7;

QByteArray Be16(int v) {
  QByteArray b(2, '\0');
  b[0] = static_cast<char>((v >> 8) & 0xFF);
  b[1] = static_cast<char>(v & 0xFF);
  return b;
}

// A character's bitmap in dots, with its place against the baseline and its advance.
struct Bitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // left offset and rows above the baseline
  int advance = 0;        // dots
  QList<QByteArray> rows;
};

Bitmap TextGlyph(int fontId, unsigned char ch) {
  const FontSpec& f = kFonts[fontId];
  const int s = f.scale;
  const int thicken = f.weight > 0 ? std::max(1, s / 2) : 0;
  const Glyph& g = kGlyphs[(ch >= 32 && ch <= 127 ? ch : '?') - 32];
  int first = 5, last = -1;
  for (unsigned char r : g.rows)
    for (int c = 0; c < 5; ++c)
      if (r & (0x10 >> c)) {
        first = std::min(first, c);
        last = std::max(last, c);
      }
  Bitmap b;
  if (last < 0) {  // space
    b.advance = 3 * s + thicken;
    return b;
  }
  const int cols = last - first + 1;
  b.width = cols * s + thicken;
  b.height = 7 * s;
  b.left = s / 2;
  b.top = (kBaseRow - (g.drop ? 2 : 0)) * s;
  b.advance = b.width + s + s / 2;
  const int bytes = (b.width + 7) / 8;
  for (int r = 0; r < 7; ++r) {
    QByteArray row(bytes, '\0');
    for (int c = first; c <= last; ++c) {
      if (!(g.rows[r] & (0x10 >> c))) continue;
      for (int x = (c - first) * s; x < (c - first + 1) * s + thicken; ++x)
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    for (int i = 0; i < s; ++i) b.rows.append(row);
  }
  return b;
}

// The line-drawing font: each code draws arms from the cell's centre to its edges; the low
// four bits choose the arms (up, down, left, right), bit 4 doubles them and bit 5 shades the
// cell, so the 192 codes give every junction of single and double rules.
Bitmap LineGlyph(unsigned char ch) {
  const int w = kLinePitchDots, h = 50, cx = w / 2, cy = 28, t = 3;
  Bitmap b;
  b.width = w;
  b.height = h;
  b.left = 0;
  b.top = 36;
  b.advance = w;
  const int code = ch < 128 ? ch - 32 : ch - 160 + 96;
  const bool up = code & 1, down = code & 2, left = code & 4, right = code & 8;
  const bool twin = code & 16, shade = code & 32;
  QList<QByteArray> rows(h, QByteArray((w + 7) / 8, '\0'));
  auto set = [&](int x, int y) {
    if (x >= 0 && x < w && y >= 0 && y < h)
      rows[y][x / 8] = static_cast<char>(rows[y][x / 8] | (0x80 >> (x % 8)));
  };
  auto vbar = [&](int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int dx = 0; dx < t; ++dx) set(x + dx, y);
  };
  auto hbar = [&](int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      for (int dy = 0; dy < t; ++dy) set(x, y + dy);
  };
  const QList<int> offsets = twin ? QList<int>{-4, 4} : QList<int>{0};
  for (int o : offsets) {
    if (up) vbar(cx - 1 + o, 0, cy + 2);
    if (down) vbar(cx - 1 + o, cy - 1, h);
    if (left) hbar(cy - 1 + o, 0, cx + 2);
    if (right) hbar(cy - 1 + o, cx - 1, w);
  }
  if (shade)
    for (int y = 0; y < h; y += 2)
      for (int x = (y / 2) % 2; x < w; x += 2) set(x, y);
  b.rows = rows;
  return b;
}

QList<unsigned char> FontCodes(int fontId) {
  QList<unsigned char> codes;
  for (int c = 32; c <= 127; ++c) codes.append(static_cast<unsigned char>(c));
  if (fontId == kLineFont)
    for (int c = 160; c <= 255; ++c) codes.append(static_cast<unsigned char>(c));
  return codes;
}

Bitmap GlyphOf(int fontId, unsigned char ch) {
  return fontId == kLineFont ? LineGlyph(ch) : TextGlyph(fontId, ch);
}

QByteArray Descriptor(int fontId) {
  const FontSpec& f = kFonts[fontId];
  const bool line = fontId == kLineFont;
  const int s = f.scale;
  QByteArray d;
  d += Be16(64);                                   // descriptor size
  d += char(0);                                    // bitmap font header
  d += char(line ? 1 : 0);                         // 7-bit (32-127) or 8-bit (32-127, 160-255)
  d += char(0);                                    // style MSB
  d += char(0);                                    // reserved
  d += Be16(line ? 36 : kBaseRow * s);             // baseline position
  d += Be16(line ? kLinePitchDots : 6 * s + s);    // cell width
  d += Be16(line ? 50 : kCellRows * s);            // cell height
  d += char(0);                                    // portrait
  d += char(line ? 0 : 1);                         // fixed or proportional
  d += Be16(line ? 2 : 21);                        // symbol set 0B or 0U
  d += Be16(4 * (line ? kLinePitchDots : 5 * s));  // pitch, quarter dots
  d += Be16(int(f.points * 300 / 72 * 4));         // height, quarter dots
  d += Be16(4 * 5 * s);                            // x-height, quarter dots
  d += char(0);                                    // width type
  d += char(0);                                    // style LSB
  d += char(f.weight);                             // stroke weight
  d += char(0);                                    // typeface LSB
  d += char(0);                                    // typeface MSB
  d += char(0);                                    // serif style: sans serif
  d += char(0);                                    // quality
  d += char(0);                                    // placement
  d += char(static_cast<signed char>(-s));         // underline distance
  d += char(s);                                    // underline height
  d += Be16(4 * kCellRows * s);                    // text height
  d += Be16(4 * 5 * s);                            // text width
  d += Be16(32);                                   // first code
  d += Be16(line ? 255 : 127);                     // last code
  d += char(0);                                    // pitch extended
  d += char(0);                                    // height extended
  d += Be16(4 * 7 * s);                            // cap height
  d += QByteArray(4, '\0');                        // font number
  d += QByteArray(line ? "FV LINES        " : "FV SANS         ", 16);
  return d;
}

QByteArray CharacterDownload(int fontId, unsigned char ch) {
  const Bitmap b = GlyphOf(fontId, ch);
  QByteArray d;
  d += char(4);   // format: LaserJet family
  d += char(0);   // no continuation
  d += char(14);  // descriptor size
  d += char(1);   // bitmap
  d += char(0);   // portrait
  d += char(0);   // reserved
  d += Be16(b.left);
  d += Be16(b.top);
  d += Be16(std::max(b.width, 1));
  d += Be16(std::max(b.height, 1));
  d += Be16(4 * b.advance);
  if (b.rows.isEmpty())
    d += char(0);  // a blank character still carries one row
  else
    for (const QByteArray& row : b.rows) d += row;
  const QByteArray esc("\x1b");
  return esc + "*c" + QByteArray::number(ch) + "E" + esc + "(s" + QByteArray::number(d.size()) +
         "W" + d;
}

}  // namespace

const QByteArray& SoftFontStream() {
  static const QByteArray stream = [] {
    const QByteArray esc("\x1b");
    QByteArray out = esc + "E";
    for (int id = 0; id < kSoftFontCount; ++id) {
      const QByteArray desc = Descriptor(id);
      out += esc + "*c" + QByteArray::number(id) + "D";
      out += esc + ")s" + QByteArray::number(desc.size()) + "W" + desc;
      for (unsigned char ch : FontCodes(id)) out += CharacterDownload(id, ch);
      out += esc + "*c5F";  // make the font permanent
    }
    out += esc + "E";
    return out;
  }();
  return stream;
}

int SoftFontCharacterCount() {
  int n = 0;
  for (int id = 0; id < kSoftFontCount; ++id) n += FontCodes(id).size();
  return n;
}

double SoftFontPoints(int fontId) { return kFonts[std::clamp(fontId, 0, 6)].points; }
bool SoftFontBold(int fontId) { return kFonts[std::clamp(fontId, 0, 6)].weight > 0; }

int SoftFontFor(double points, bool bold) {
  if (points >= 13) return 0;
  if (points >= 11) return 1;
  if (points >= 9) return 2;
  if (points >= 7) return bold ? 3 : 4;
  return 5;
}

int SoftFontAdvance(int fontId, unsigned char ch) {
  fontId = std::clamp(fontId, 0, 6);
  if (fontId == kLineFont) return kLinePitchDots;
  return TextGlyph(fontId, ch).advance;
}

int SoftFontTextWidth(int fontId, const QByteArray& text) {
  int w = 0;
  for (char ch : text) w += SoftFontAdvance(fontId, static_cast<unsigned char>(ch));
  return w;
}

}  // namespace fvprint
