// The Intelligent Mail barcode drawn as bars: the 65 letters of the encoder ("A" ascender,
// "D" descender, "F" full bar, "T" tracker) become filled rectangles at the postal service's
// pitch and heights, so the printed barcode depends on no font installed on the machine.
//
// What it must never do: draw anything for a text that is not a complete bar string.
#pragma once

#include <QPointF>
#include <QString>

class QPainter;

namespace fvprint {

// Published dimensions, in inches.
inline constexpr double kImbBarPitch = 1.0 / 22;      // 22 bars an inch
inline constexpr double kImbBarWidth = 0.02;          // one bar
inline constexpr double kImbFullHeight = 0.145;       // full bar
inline constexpr double kImbAscenderHeight = 0.0965;  // ascender or descender
inline constexpr double kImbTrackerHeight = 0.048;    // tracker
inline constexpr int kImbBarCount = 65;

// True for a text of 65 letters from "ADFT".
bool IsImbBarString(const QString& bars);

// The width of the whole barcode in inches.
double ImbWidthInches();

// Draws the bars with their bottom (the full bar's foot) on `baseline` and the first bar's left
// edge at `left`, both in painter units, `unitsPerInch` painter units to the inch. Fills with
// the painter's pen colour; the painter's brush and pen are left as they were. Returns false
// (drawing nothing) when `bars` is not a bar string.
bool DrawImbBars(QPainter& painter, const QPointF& leftBaseline, double unitsPerInch,
                 const QString& bars);

}  // namespace fvprint
