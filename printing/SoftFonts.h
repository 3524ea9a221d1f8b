// The program's PCL soft fonts ("VEXMO_FONTS"): seven bitmap fonts made permanent in the printer
// once per program run, so overlays and the laser drivers can select them by id. IDs 0 to 5 are
// one sans-serif face in the ASCII symbol set (14, 12, 10 and 8 point semi-bold, 8 and 6 point
// medium, proportional); ID 6 is a fixed-pitch line-drawing font (symbol set 0B, 10 pitch,
// 12 point). The glyphs come from our own 5 x 9 dot design, scaled per size, so the stream is
// the same bytes on every machine. The widths here are the ones the overlays align text with.
#pragma once

#include <QByteArray>

namespace fvprint {

constexpr int kSoftFontCount = 7;

// The whole download stream: printer reset, per font its id, descriptor, characters and the
// permanent mark, and a closing reset.
const QByteArray& SoftFontStream();

// Number of characters the stream downloads (all fonts).
int SoftFontCharacterCount();

// The nominal point size and semi-bold flag of a font id.
double SoftFontPoints(int fontId);
bool SoftFontBold(int fontId);

// The font id an overlay uses for text of a given size and weight.
int SoftFontFor(double points, bool bold);

// Advance of one character and of a text in dots (1/300 inch) in a font; characters the font
// does not have count as "?".
int SoftFontAdvance(int fontId, unsigned char ch);
int SoftFontTextWidth(int fontId, const QByteArray& text);

}  // namespace fvprint
