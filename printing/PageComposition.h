// How the templates of one form-image copy sit on a sheet, keyed by the number of templates
// the copy has (1 to 5): per template its place in inches, the edge rules of that place
// (clamp left/top to the paper's edge, clip right/bottom to the printable area), the slot it
// is measured from, whether a dotted cut line is drawn above it, and per composition whether
// the copy needs legal paper and whether one return fills the sheet. A form's print layout
// carries its compositions; the form-image driver places the templates by them.
//
// Pure data and arithmetic: nothing here names a form, loads a template or touches a printer.
#pragma once

#include <QMap>
#include <QRect>
#include <QRectF>
#include <QVector>

namespace fvprint {

struct PrintGrid;

// One template of a composition (inches from the top left of the paper, before the nudge).
struct TemplatePiece {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  // Slots below the return's slot the piece's Top is measured from (the second template of a
  // copy with an instructions page: 1).
  int SlotStep = 0;
  bool ClampLeft = false, ClampTop = false;  // a negative edge is raised to the paper's edge
  bool ClipRight = true, ClipBottom = true;  // an edge beyond the printable area is lowered
  // A dotted cut line across the piece's width, drawn before it, CutLineAt inches below the
  // top of the piece's slot.
  bool CutLine = false;
  double CutLineAt = 0;
  // Drawn only for a return in this slot (-1: any slot): a copy whose upper and lower forms
  // differ lists the templates of both, each with its slot.
  int OnlySlot = -1;
  // Placed where it says whatever the dialog's nudge (a form whose place is fixed by its filer).
  bool NoNudge = false;
};

struct TemplateComposition {
  QVector<TemplatePiece> Pieces;  // one per template, in the copy's template order
  bool Legal = false;             // printed on legal paper (unless the print set is suppressed)
  bool FillsSheet = false;        // one return a sheet; else one return a slot
  // The recipient's address lines built without any apartment line (the small quarters of a
  // 4-up set or mailer have no room for it).
  bool OmitApartment = false;
};

// The compositions of a form by template count.
using TemplateCompositions = QMap<int, TemplateComposition>;

// A piece with the default edge rules (clip right and bottom).
inline TemplatePiece Piece(double left, double top, double width, double height) {
  TemplatePiece p;
  p.Left = left;
  p.Top = top;
  p.Width = width;
  p.Height = height;
  return p;
}
// The compositions of a form printed one return a slot: 1 the form alone; 2 the form and its
// instructions page in the next slot below a dotted cut line, filling the sheet.
TemplateCompositions FormAndInstructions(const TemplatePiece& form,
                                         const TemplatePiece& instructions);
// A composition that fills the sheet (a mailer or a 4-up set).
TemplateComposition WholeSheet(const QVector<TemplatePiece>& pieces, bool legal);

// One piece placed for the return in `slot` of a sheet of `slotCount`: its rectangle in inches
// (the nudge added) and the cut line's height in inches (negative: none).
struct PlacedPiece {
  QRectF Inches;
  double CutLineY = -1;
};
PlacedPiece PlacePiece(const TemplatePiece& piece, int slot, int slotCount, double nudgeHorizontal,
                       double nudgeVertical);

// The piece's rectangle in printer pixels on `grid`, with its edge rules against `clip`
// (positions truncated toward zero).
QRect PiecePixels(const PrintGrid& grid, const TemplatePiece& piece, const PlacedPiece& placed,
                  const QRect& clip);

// The slot of the next return after one placed from `slot` by `composition` (equal to
// `slotCount` when the sheet is full).
int NextSlot(const TemplateComposition& composition, int slot, int slotCount);

}  // namespace fvprint
