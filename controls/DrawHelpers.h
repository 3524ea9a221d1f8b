// Colour and drawing routines shared by the owner-drawn controls: lighter and darker
// shades for bevels and disabled looks, one step of a colour gradient, tiling a bitmap over
// a rectangle, the system's status font with the tooltip colours (balloon hints in the
// system style), and the shared "MS Sans Serif" 8-point font of the default balloon style.
// Colours are QColor; the system colours of the windows come from the application palette.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

class QPainter;

// Integer results as the controls expect: value + percent x (target - value) / 100.
int PercentBetween(int value, int target, int percent);
// Toward white for percent above 0, toward black for 0 or below, by |percent|.
QColor ShadeRGB(const QColor& color, int percent);
// ShadeRGB of the colour's RGB value (system colours are already resolved in a QColor).
QColor ShadeColor(const QColor& color, int percent);
// The colour of step `index` of `steps` from start to end (MulDiv rounding).
QColor GradientColor(const QColor& start, const QColor& end, int steps, int index);
// Tiles the bitmap over the rectangle from its top-left, cutting the last column and row.
void TileBitmap(QPainter& painter, const QImage& bitmap, const QRect& rect);

struct TStatusFont {
  bool hasFont = false;  // false when the system gives no status font
  QFont font;
  QColor background;  // tooltip background
  QColor text;        // tooltip text
};
// The status-bar font at the given resolution and the tooltip colours.
TStatusFont GetStatusFont(int pixelsPerInch);
// A stored font height in points' logical form (negative = character height) converted to
// pixels at a resolution: (-height x ppi) / 72, truncated toward zero.
int StatusFontHeight(int storedHeight, int pixelsPerInch);

// The shared "MS Sans Serif" 8-point font.
const QFont& SharedHintFont();

// Delphi-style colour integers ($00BBGGRR) as QColor, for the values the windows store.
QColor TColorToQColor(quint32 bgr);
quint32 QColorToTColor(const QColor& color);

// System colours by the names the windows use, from the application palette.
QColor clBtnFace();
QColor clBtnShadow();
QColor clBtnHighlight();
QColor clWindow();
QColor clWindowText();
QColor clWindowFrame();
QColor clInfoBk();
QColor clInfoText();
