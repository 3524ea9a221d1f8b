// The 1099-DIV laser overlays against the form's laser layout: each value of the laser path
// over an overlay (rows and columns typed from the form's layout) lands in its box, each mark in
// its check square, and every copy has its overlay.
#include <gtest/gtest.h>

#include <algorithm>

#include "printing/LayoutSource.h"

namespace divi_overlay_test {
namespace {

// The laser path moves to (row, column): the baseline lies row/6 + 1/8 inch below the page top
// and the text starts column/10 inch right of the logical page's left edge, 1/4 inch in from the
// paper's. Mapped back through the overlay's place, each value must start and end inside its box
// (the box in the template's own inches) with room above the baseline for the text.
TEST(DIVOverlayTest, LaserValuesLandInsideTheOverlayBoxes) {
  struct Case {
    const char* what;
    int index;  // form on the page
    double row, column;
    int chars;  // Courier 12: 1/12 inch each
    QRectF box;
  } cases[] = {
      {"payer line 1", 0, 4.8, 3, 30, {0, 0.45, 3.4, 1.31}},
      {"payer line 5", 0, 8.8, 3, 30, {0, 0.45, 3.4, 1.31}},
      {"payer telephone", 0, 10.8, 3, 30, {0, 0.45, 3.4, 1.31}},
      {"payer TIN", 0, 13.75, 7, 10, {0, 1.76, 1.7, 0.48}},
      {"recipient TIN", 1, 13.75, 23, 11, {1.7, 1.76, 1.7, 0.48}},
      {"recipient line 1", 0, 16.5, 3, 30, {0, 2.24, 3.4, 1.28}},
      {"recipient line 6", 0, 21.5, 3, 30, {0, 2.24, 3.4, 1.28}},
      {"account", 0, 28.3, 4, 20, {0, 4.03, 2.2, 0.52}},
      {"box 1a", 0, 4.5, 38, 12, {3.4, 0.45, 1.45, 0.5}},
      {"box 1b", 0, 7.5, 38, 12, {3.4, 0.95, 1.45, 0.5}},
      {"box 2a", 0, 10.5, 38, 12, {3.4, 1.45, 1.45, 0.31}},
      {"box 2b", 1, 10.5, 52, 12, {4.85, 1.45, 1.45, 0.31}},
      {"box 2c", 0, 13.5, 38, 12, {3.4, 1.76, 1.45, 0.48}},
      {"box 2d", 0, 13.5, 52, 12, {4.85, 1.76, 1.45, 0.48}},
      {"box 3", 0, 15.8, 38, 12, {3.4, 2.24, 1.45, 0.32}},
      {"box 4", 0, 15.8, 52, 12, {4.85, 2.24, 1.45, 0.32}},
      {"box 5", 0, 17.8, 52, 12, {4.85, 2.56, 1.45, 0.32}},
      {"box 6", 0, 20.5, 38, 12, {3.4, 2.88, 1.45, 0.36}},
      {"box 7", 0, 20.5, 53, 10, {4.85, 2.88, 1.45, 0.36}},
      {"box 8", 0, 22.8, 38, 12, {3.4, 3.24, 1.45, 0.36}},
      {"box 9", 0, 22.8, 52, 12, {4.85, 3.24, 1.45, 0.36}},
      {"box 10", 1, 25.8, 38, 12, {3.4, 3.6, 1.45, 0.43}},
      {"box 11", 0, 25.8, 52, 12, {4.85, 3.6, 1.45, 0.43}},
      {"state 1", 0, 27.8, 38, 2, {3.4, 4.03, 0.35, 0.33}},
      {"state 1 number", 0, 27.8, 42, 10, {3.75, 4.03, 1.1, 0.33}},
      {"state 1 tax", 0, 27.8, 52, 12, {4.85, 4.03, 1.45, 0.33}},
      {"state 2", 1, 28.8, 38, 2, {3.4, 4.36, 0.35, 0.19}},
      {"state 2 number", 1, 28.8, 42, 10, {3.75, 4.36, 1.1, 0.19}},
      {"state 2 tax", 1, 28.8, 52, 12, {4.85, 4.36, 1.45, 0.19}},
  };
  const fvprint::LayoutSet& set = fvprint::ShippedLayouts();
  ASSERT_TRUE(set.Overlays.contains("DIVB"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fvprint::OverlayLayout& ov = set.Overlays["DIVB"];
    ASSERT_GT(ov.Places.size(), c.index);
    const fvprint::OverlayPlace& place = ov.Places[c.index];
    const fvprint::FormTemplate& t = set.Templates[place.TemplateId];
    const double paperX = 0.25 + c.column / 10, paperY = c.index * 5.5 + c.row / 6 + 0.125;
    const double sx = t.WidthIn / place.Inches.width(), sy = t.HeightIn / place.Inches.height();
    const double x0 = (paperX - place.Inches.x()) * sx;
    const double x1 = (paperX + c.chars / 12.0 - place.Inches.x()) * sx;
    const double y = (paperY - place.Inches.y()) * sy;
    EXPECT_GE(x0, c.box.left());
    EXPECT_LE(x1, c.box.right() + 0.02);
    EXPECT_LE(y, c.box.bottom());
    EXPECT_GE(y - 0.08, c.box.top());
  }
}

// An "X" of a checked box: its start and baseline fall in the overlay's check square, and the
// square is drawn there.
TEST(DIVOverlayTest, LaserMarksLandInTheOverlayCheckBoxes) {
  struct Case {
    const char* what;
    double row, column;
    QRectF square;
  } cases[] = {
      {"CORRECTED", 1.75, 29.5, {2.66, 0.275, 0.11, 0.11}},
      {"FATCA", 25.8, 32.5, {2.98, 3.92, 0.11, 0.11}},
      {"second TIN notice", 27.8, 32.5, {2.98, 4.22, 0.11, 0.11}},
  };
  const fvprint::LayoutSet& set = fvprint::ShippedLayouts();
  const fvprint::OverlayPlace& place = set.Overlays["DIVB"].Places.value(0);
  const fvprint::FormTemplate& t = set.Templates[place.TemplateId];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double x = (0.25 + c.column / 10 - place.Inches.x()) * t.WidthIn / place.Inches.width();
    const double y = (c.row / 6 + 0.125 - place.Inches.y()) * t.HeightIn / place.Inches.height();
    EXPECT_GE(x, c.square.left() - 0.01);
    EXPECT_LE(x + 0.06, c.square.right() + 0.03);
    EXPECT_GE(y, c.square.top() + 0.05);
    EXPECT_LE(y, c.square.bottom() + 0.03);
    const bool drawn = std::any_of(t.Items.begin(), t.Items.end(), [&](const auto& it) {
      return it.kind == fvprint::TemplateItem::Kind::Rect &&
             (it.rect.topLeft() / fvprint::FormTemplate::kUnitsPerInch - c.square.topLeft())
                     .manhattanLength() < 0.005;
    });
    EXPECT_TRUE(drawn);
  }
}

// Every laser copy of the form has its overlay: two forms a page, and copy B with the
// instructions below it.
TEST(DIVOverlayTest, EveryCopyHasItsOverlay) {
  const fvprint::LayoutSet& set = fvprint::ShippedLayouts();
  for (const char* copy : {"B", "C", "1", "2"}) {
    const QString code = QStringLiteral("DIV") + copy;
    SCOPED_TRACE(code.toStdString());
    ASSERT_TRUE(set.Overlays.contains(code));
    const auto& places = set.Overlays[code].Places;
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0].TemplateId, code);
    EXPECT_EQ(places[1].TemplateId, code);
    EXPECT_NEAR(places[1].Inches.y() - places[0].Inches.y(), 5.5, 0.001);
  }
  ASSERT_TRUE(set.Overlays.contains("DIVBI"));
  const auto& bi = set.Overlays["DIVBI"].Places;
  ASSERT_EQ(bi.size(), 2);
  EXPECT_EQ(bi[0].TemplateId, "DIVB");
  EXPECT_EQ(bi[1].TemplateId, "DIVI");
}

}  // namespace
}  // namespace divi_overlay_test
