// The print grid of pre-printed forms and the amount rules every print path shares.
// Positions are lines of 1/6 inch and columns of 1/10 inch from the form's top left, plus
// the form's row and column offsets and its place on the sheet. Amounts are formatted through
// a picture mask with the leading zeros blanked so they stay right-aligned in the mask's width.
// This module only computes and draws (and says in the Messages pane when a text had to be
// moved up or clipped); it never chooses printers or opens documents.
#pragma once

#include <QPoint>
#include <QString>

class QPainter;

namespace fvprint {

// The text of Value through the picture mask with leading zeros and commas blanked
// ("0000000000.00;(000000000.00)" of 0 gives nine blanks then "0.00").
QString AmountText(double value, const QString& mask);

// The zero rule: empty when Value is 0, SuppressZero is on and CorrectedReturnsFlag is off.
QString FormatAmount(double value, const QString& mask, bool suppressZero, bool correctedFlag);
// Text when Value is not zero, ShowZero is set or CorrectedReturnsFlag is set; else empty.
QString FormatAmountIf(double value, const QString& mask, bool showZero, bool correctedFlag);
// Text when Value or Companion is not zero; no preference is consulted.
QString FormatAmountIfAny(double value, double companion, const QString& mask);

// The printer kind of ConfigLGD: "L", "G" or "D"; anything else reads as "G".
QChar PrinterKind(const QString& configLGD);
// VReg as stored: a value outside 0..75 reads as 0.
int ValidVReg(int vreg);

// Where PrintAt puts a text and what it tells the Messages pane.
struct GridPlacement {
  QPoint device;    // left/bottom device point of the text, clip shift applied
  int shift = 0;    // pixels moved up
  QString message;  // "Clip adjustment 0.050 inch", "Data clipped 0.050 inch" or empty
};

// The grid state a form window carries while printing (device metrics and offsets).
struct PrintGrid {
  int PrinterPixelsPerInchX = 300;
  int PrinterPixelsPerInchY = 300;
  int PrinterOffsetX = 0;
  int PrinterOffsetY = 0;
  float RowOffset = 0;
  float ColumnOffset = 0;
  float FormIndex = 0;
  double FormHeight = 0;
  int VReg = 0;  // hundredths of an inch per form down the sheet
  bool AdjustClipping = true;

  // Inches from the paper's top left of a grid position (single precision, as printed).
  float YInches(float line) const;
  float XInches(float column) const;
  // Device position of a grid position and the clipping rule against the clip bottom.
  GridPlacement Place(float line, float column, int clipBottom, int descent) const;
  // Draws Text (bold, left/bottom aligned) at the grid position on the painter; blank text
  // draws nothing. A text moved up or clipped puts the placement's message in the main
  // window's Messages pane, in red. Returns the placement (its message is empty when nothing
  // was adjusted).
  GridPlacement PrintAt(QPainter& painter, float line, float column, const QString& text,
                        int clipBottom) const;
};

}  // namespace fvprint
