// Placing the templates of a form-image copy (see PageComposition.h).
#include "printing/PageComposition.h"

#include <algorithm>
#include <cmath>

#include "printing/PrintGrid.h"

namespace fvprint {

// Turns template places given in inches into printer pixels, slot by slot. PlacePiece finds the
// piece's slot and adds the nudge, PiecePixels converts that result to device pixels and applies
// the edge rules, and NextSlot tells where the following return goes. The last two functions build
// common compositions; no state is kept between calls.
PlacedPiece PlacePiece(const TemplatePiece& piece, int slot, int slotCount, double nudgeHorizontal,
                       double nudgeVertical) {
  // Two slots give 5.5 inches each, so slot 0 with SlotStep 1 starts at 5.5; a count below 1 is
  // taken as 1.
  const double slotHeight = 11.0 / std::max(slotCount, 1);
  const double slotTop = slotHeight * (slot + piece.SlotStep);
  if (piece.NoNudge) nudgeHorizontal = nudgeVertical = 0;
  PlacedPiece placed;
  placed.Inches = QRectF(nudgeHorizontal + piece.Left, nudgeVertical + (slotTop + piece.Top),
                         piece.Width, piece.Height);
  // Measured without the nudge, so the line stays put when the form is shifted.
  if (piece.CutLine) placed.CutLineY = slotTop + piece.CutLineAt;
  return placed;
}

QRect PiecePixels(const PrintGrid& grid, const TemplatePiece& piece, const PlacedPiece& placed,
                  const QRect& clip) {
  const int width =
      static_cast<int>(std::trunc(placed.Inches.width() * grid.PrinterPixelsPerInchX));
  const int height =
      static_cast<int>(std::trunc(placed.Inches.height() * grid.PrinterPixelsPerInchY));
  int left = static_cast<int>(
      std::trunc(placed.Inches.left() * grid.PrinterPixelsPerInchX - grid.PrinterOffsetX));
  int top = static_cast<int>(
      std::trunc(placed.Inches.top() * grid.PrinterPixelsPerInchY - grid.PrinterOffsetY));
  if (piece.ClampLeft && left < 0) left = 0;
  if (piece.ClampTop && top < 0) top = 0;
  int right = left + width, bottom = top + height;
  // QRect's right() is the last pixel inside, whereas right here is one past it, hence the + 1 and
  // the - 1 below.
  if (piece.ClipRight && right > clip.right() + 1) right = clip.right() + 1;
  if (piece.ClipBottom && bottom > clip.bottom() + 1) bottom = clip.bottom() + 1;
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int NextSlot(const TemplateComposition& composition, int slot, int slotCount) {
  if (composition.FillsSheet) return slotCount;
  int step = 0;
  // The largest SlotStep counts as used: slot 0 with a step of 1 goes on to slot 2, capped at
  // slotCount.
  for (const TemplatePiece& p : composition.Pieces) step = std::max(step, p.SlotStep);
  return std::min(slot + step + 1, slotCount);
}

TemplateCompositions FormAndInstructions(const TemplatePiece& form,
                                         const TemplatePiece& instructions) {
  TemplateCompositions c;
  c[1].Pieces = {form};
  TemplatePiece second = instructions;
  second.SlotStep = 1;
  second.CutLine = true;
  c[2].Pieces = {form, second};
  c[2].FillsSheet = true;
  return c;
}

TemplateComposition WholeSheet(const QVector<TemplatePiece>& pieces, bool legal) {
  TemplateComposition c;
  c.Pieces = pieces;
  c.Legal = legal;
  c.FillsSheet = true;
  return c;
}

}  // namespace fvprint
