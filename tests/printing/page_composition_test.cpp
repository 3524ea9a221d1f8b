// Placing the templates of a form-image copy by a composition: the place of each piece in its
// slot, the clamp and clip rules of its edges in printer pixels, the dotted cut line, and the
// slot of the next return. Fixture compositions: a 4-up sheet and a 5-piece legal mailer whose
// places are typed from the forms' printing description.
#include <gtest/gtest.h>

#include "printing/PageComposition.h"
#include "printing/PrintGrid.h"

namespace page_composition_test {

using fvprint::TemplatePiece;

TemplatePiece Edges(TemplatePiece p, bool clampLeft, bool clampTop, bool clipRight,
                    bool clipBottom) {
  p.ClampLeft = clampLeft;
  p.ClampTop = clampTop;
  p.ClipRight = clipRight;
  p.ClipBottom = clipBottom;
  return p;
}

// The 4-up sheet: two across, two down, each edge at the paper's rim clamped or clipped.
fvprint::TemplateComposition FourUp() {
  using fvprint::Piece;
  return fvprint::WholeSheet({Edges(Piece(0.25, 0.244583, 3.9, 4.875), true, true, false, false),
                              Edges(Piece(4.325, 0.244583, 3.9, 4.875), false, true, true, false),
                              Edges(Piece(0.25, 5.694583, 3.9, 4.875), true, false, false, true),
                              Edges(Piece(4.325, 5.694583, 3.9, 4.875), false, false, true, true)},
                             false);
}

// The pressure-seal mailer: the four quarters and the strip at 10.75 inches on legal paper,
// a cut line above the strip.
fvprint::TemplateComposition Mailer() {
  using fvprint::Piece;
  TemplatePiece strip = Piece(0.5, 10.75, 7.3, 3.0);
  strip.CutLine = true;
  strip.CutLineAt = 10.5;
  return fvprint::WholeSheet(
      {Edges(Piece(0.59375, 0.5, 3.5625, 4.53125), true, true, false, false),
       Edges(Piece(4.28125, 0.5, 3.59375, 4.53125), false, true, true, false),
       Edges(Piece(0.59375, 5.4, 3.5625, 4.53125), true, false, false, true),
       Edges(Piece(4.28125, 5.4, 3.59375, 4.53125), false, false, true, true), strip},
      true);
}

TEST(PageComposition, PiecesInPixelsFollowTheirClampAndClipRules) {
  // 100 pixels an inch; the printable area starts 0.3 inch in and down and is 7.7 x 10
  // inches (legal: 13), so a piece nudged up and left runs off the top left, and the pieces at
  // the right and bottom rims run past the printable area.
  fvprint::PrintGrid grid;
  grid.PrinterPixelsPerInchX = grid.PrinterPixelsPerInchY = 100;
  grid.PrinterOffsetX = grid.PrinterOffsetY = 30;
  const QRect letter(0, 0, 770, 1000), legal(0, 0, 770, 1300);
  const struct {
    const char* name;
    fvprint::TemplateComposition composition;
    int piece;
    double nudge;
    QRect clip;
    QRect expected;  // left, top, right, bottom (inclusive)
  } cases[] = {
      // Clamped left and top: the rim at 0, the size kept from there; not clipped.
      {"4-up top left", FourUp(), 0, -0.1, letter, QRect(QPoint(0, 0), QPoint(389, 486))},
      // Top clamped, right clipped to the printable area.
      {"4-up top right", FourUp(), 1, -0.1, letter, QRect(QPoint(392, 0), QPoint(769, 486))},
      // Left clamped, bottom clipped.
      {"4-up bottom left", FourUp(), 2, -0.1, letter, QRect(QPoint(0, 529), QPoint(389, 999))},
      {"4-up bottom right", FourUp(), 3, -0.1, letter, QRect(QPoint(392, 529), QPoint(769, 999))},
      // Not clamped: the strip's left edge stays off the page; clipped to the legal area.
      {"mailer strip nudged", Mailer(), 4, -0.3, legal,
       QRect(QPoint(-10, 1015), QPoint(719, 1299))},
      {"mailer strip", Mailer(), 4, 0, legal, QRect(QPoint(20, 1045), QPoint(749, 1299))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TemplatePiece& piece = c.composition.Pieces.at(c.piece);
    const fvprint::PlacedPiece placed = fvprint::PlacePiece(piece, 0, 2, c.nudge, c.nudge);
    EXPECT_EQ(fvprint::PiecePixels(grid, piece, placed, c.clip), c.expected);
  }
}

TEST(PageComposition, CutLineSlotsAndPaperOfTheCompositions) {
  const fvprint::TemplateComposition mailer = Mailer(), fourUp = FourUp();
  EXPECT_TRUE(mailer.Legal);
  EXPECT_FALSE(fourUp.Legal);
  // Only the strip has its cut line, at 10.5 inches whatever the nudge.
  for (int i = 0; i < 5; ++i) {
    const fvprint::PlacedPiece p = fvprint::PlacePiece(mailer.Pieces[i], 0, 1, 0.2, 0.2);
    if (i == 4)
      EXPECT_DOUBLE_EQ(p.CutLineY, 10.5);
    else
      EXPECT_LT(p.CutLineY, 0);
  }
  // Whole sheets end the sheet; a one-template form takes one slot, with its instructions two.
  const fvprint::TemplateCompositions slotted = fvprint::FormAndInstructions(
      fvprint::Piece(0.5, 0.35, 7.3, 3.2), fvprint::Piece(0.5, 0.35, 7.4, 2.9));
  const struct {
    const char* name;
    fvprint::TemplateComposition composition;
    int slot, slotCount, next;
  } cases[] = {{"4-up", fourUp, 0, 1, 1},
               {"mailer", mailer, 0, 3, 3},
               {"form, first of three", slotted[1], 0, 3, 1},
               {"form, last of three", slotted[1], 2, 3, 3},
               {"form and instructions", slotted[2], 0, 3, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(fvprint::NextSlot(c.composition, c.slot, c.slotCount), c.next) << c.name;
  // The instructions page sits in the next slot, below the cut line at that slot's top.
  const fvprint::PlacedPiece second = fvprint::PlacePiece(slotted[2].Pieces[1], 0, 3, 0, 0.1);
  EXPECT_DOUBLE_EQ(second.CutLineY, 11.0 / 3);
  EXPECT_DOUBLE_EQ(second.Inches.top(), 0.1 + (11.0 / 3 + 0.35));
  EXPECT_LT(fvprint::PlacePiece(slotted[2].Pieces[0], 0, 3, 0, 0).CutLineY, 0);
}

}  // namespace page_composition_test
