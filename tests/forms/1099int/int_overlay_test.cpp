// The 1099-INT laser overlays against the form's laser layout: each value of the laser path
// (rows and columns typed from the form's layout) lands in its box of the overlay, each mark in
// its check square, and every copy has its overlay.
#include <gtest/gtest.h>

#include <algorithm>

#include "printing/LayoutSource.h"

namespace int_overlay_test {
namespace {

// The laser path moves to (row, column): the baseline lies row/6 + 1/8 inch below the page top
// and the text starts column/10 inch right of the logical page's left edge, 1/4 inch in from the
// paper's. Mapped back through the overlay's place, each value must start and end inside its box
// (the box in the template's own inches) with room above the baseline for the text.
TEST(INTOverlayTest, LaserValuesLandInsideTheOverlayBoxes) {
  struct Case {
    const char* what;
    int index;  // form on the page
    double row, column;
    int chars;  // Courier 12: 1/12 inch each
    QRectF box;
  } cases[] = {
      {"payer line 1", 0, 4.3, 3, 30, {0, 0.45, 3.4, 1.31}},
      {"payer telephone", 0, 9.6, 3, 30, {0, 0.45, 3.4, 1.31}},
      {"RTN", 0, 4.3, 39, 9, {3.4, 0.45, 1.45, 0.5}},
      {"payer TIN", 0, 13.4, 7, 10, {0, 1.76, 1.7, 0.48}},
      {"recipient TIN", 1, 13.4, 23, 11, {1.7, 1.76, 1.7, 0.48}},
      {"recipient line 1", 0, 15.8, 3, 30, {0, 2.24, 3.4, 1.28}},
      {"recipient line 6", 0, 20.8, 3, 30, {0, 2.24, 3.4, 1.28}},
      {"account", 0, 28.5, 4, 20, {0, 4.08, 2.2, 0.47}},
      {"box 1", 0, 7.8, 38, 12, {3.4, 0.95, 1.45, 0.45}},
      {"box 2", 1, 10.8, 38, 12, {3.4, 1.4, 1.45, 0.36}},
      {"box 3", 0, 13.8, 38, 12, {3.4, 1.76, 2.9, 0.48}},
      {"box 4", 0, 15.9, 38, 12, {3.4, 2.24, 1.45, 0.32}},
      {"box 5", 0, 15.9, 52, 12, {4.85, 2.24, 1.45, 0.32}},
      {"box 6", 0, 17.9, 38, 12, {3.4, 2.56, 1.45, 0.32}},
      {"box 7", 0, 17.9, 53, 10, {4.85, 2.56, 1.45, 0.32}},
      {"box 8", 0, 20.8, 38, 12, {3.4, 2.88, 1.45, 0.42}},
      {"box 9", 0, 20.8, 52, 12, {4.85, 2.88, 1.45, 0.42}},
      {"box 10", 0, 23.8, 38, 12, {3.4, 3.3, 1.45, 0.45}},
      {"box 11", 1, 23.8, 52, 12, {4.85, 3.3, 1.45, 0.45}},
      {"box 13", 0, 25.9, 52, 12, {4.85, 3.75, 1.45, 0.33}},
      {"CUSIP", 0, 28.6, 38, 11, {3.4, 4.08, 1.45, 0.47}},
      {"state 1", 0, 27.9, 51.5, 2, {4.85, 4.08, 0.35, 0.32}},
      {"state 1 number", 0, 27.9, 54.5, 11, {5.2, 4.08, 1.1, 0.32}},
      {"state 1 tax", 0, 27.9, 66, 11, {6.3, 4.08, 1.0, 0.32}},
      {"state 2", 1, 28.9, 51.5, 2, {4.85, 4.4, 0.35, 0.15}},
      {"state 2 number", 1, 28.9, 54.5, 11, {5.2, 4.4, 1.1, 0.15}},
      {"state 2 tax", 1, 28.9, 66, 11, {6.3, 4.4, 1.0, 0.15}},
  };
  const fvprint::LayoutSet& set = fvprint::ShippedLayouts();
  ASSERT_TRUE(set.Overlays.contains("INTB"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fvprint::OverlayLayout& ov = set.Overlays["INTB"];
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
TEST(INTOverlayTest, LaserMarksLandInTheOverlayCheckBoxes) {
  struct Case {
    const char* what;
    double row, column;
    QRectF square;
  } cases[] = {
      {"CORRECTED", 1.85, 29.25, {2.66, 0.275, 0.11, 0.11}},
      {"FATCA", 25.9, 32.6, {2.98, 3.93, 0.11, 0.11}},
      {"second TIN notice", 27.9, 32.6, {2.98, 4.24, 0.11, 0.11}},
  };
  const fvprint::LayoutSet& set = fvprint::ShippedLayouts();
  const fvprint::OverlayPlace& place = set.Overlays["INTB"].Places.value(0);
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
TEST(INTOverlayTest, EveryCopyHasItsOverlay) {
  const fvprint::LayoutSet& set = fvprint::ShippedLayouts();
  for (const char* copy : {"B", "C", "1", "2"}) {
    const QString code = QStringLiteral("INT") + copy;
    SCOPED_TRACE(code.toStdString());
    ASSERT_TRUE(set.Overlays.contains(code));
    const auto& places = set.Overlays[code].Places;
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0].TemplateId, code);
    EXPECT_EQ(places[1].TemplateId, code);
    EXPECT_NEAR(places[1].Inches.y() - places[0].Inches.y(), 5.5, 0.001);
  }
  ASSERT_TRUE(set.Overlays.contains("INTBI"));
  const auto& bi = set.Overlays["INTBI"].Places;
  ASSERT_EQ(bi.size(), 2);
  EXPECT_EQ(bi[0].TemplateId, "INTB");
  EXPECT_EQ(bi[1].TemplateId, "INTI");
}

}  // namespace
}  // namespace int_overlay_test
