// Tests of the colour and drawing helpers.
#include <gtest/gtest.h>

#include <QPainter>

#include "controls/DrawHelpers.h"

TEST(DrawHelpers, ShadesMoveTowardWhiteOrBlack) {
  struct Case {
    QColor in;
    int percent;
    QColor out;
  } cases[] = {{QColor(100, 0, 200), 50, QColor(177, 127, 227)},
               {QColor(100, 0, 200), -50, QColor(50, 0, 100)},
               {QColor(100, 0, 200), 0, QColor(100, 0, 200)},
               {QColor(10, 20, 30), 100, QColor(255, 255, 255)},
               {QColor(10, 20, 30), -100, QColor(0, 0, 0)}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShadeRGB(c.in, c.percent), c.out) << c.percent;
    EXPECT_EQ(ShadeColor(c.in, c.percent), c.out) << c.percent;
  }
  EXPECT_EQ(PercentBetween(100, 0, 33), 67);
  EXPECT_EQ(PercentBetween(0, 255, 50), 127);
  // A system colour is shaded from its current value.
  EXPECT_EQ(ShadeColor(clBtnShadow(), 50), ShadeRGB(clBtnShadow().toRgb(), 50));
}

TEST(DrawHelpers, GradientRunsFromStartToEnd) {
  const QColor a(128, 0, 0), b(255, 0, 0);
  EXPECT_EQ(GradientColor(a, b, 100, 0), a);
  EXPECT_EQ(GradientColor(a, b, 100, 99), b);
  // 50 of 99 steps of 127: 64.14 rounds to 64.
  EXPECT_EQ(GradientColor(a, b, 100, 50), QColor(192, 0, 0));
  EXPECT_EQ(GradientColor(QColor(255, 255, 255), QColor(0, 0, 0), 3, 1), QColor(127, 127, 127));
}

TEST(DrawHelpers, TileBitmapCutsTheLastColumnAndRow) {
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(Qt::blue);
  tile.setPixelColor(7, 7, Qt::red);  // the corner that cut cells must not show
  QImage canvas(40, 20, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter p(&canvas);
    TileBitmap(p, tile, QRect(10, 0, 20, 10));
  }
  int blue = 0, red = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const QColor c = canvas.pixelColor(x, y);
      const bool inside = x >= 10 && x < 30 && y < 10;
      if (c == QColor(Qt::blue)) ++blue;
      if (c == QColor(Qt::red)) ++red;
      if (!inside) {
        EXPECT_EQ(c, QColor(Qt::white)) << x << "," << y;
      }
    }
  }
  // Full cells at columns 10 and 18 of the first row show the red corner; the cut third
  // column (4 wide) and the cut second row (2 high) do not.
  EXPECT_EQ(red, 2);
  EXPECT_EQ(blue + red, 20 * 10);
  EXPECT_EQ(canvas.pixelColor(17, 7), QColor(Qt::red));
  EXPECT_EQ(canvas.pixelColor(25, 7), QColor(Qt::red));
  EXPECT_EQ(canvas.pixelColor(29, 7), QColor(Qt::blue));
}

TEST(DrawHelpers, StatusFontAndColourIntegers) {
  EXPECT_EQ(StatusFontHeight(-12, 96), 16);
  EXPECT_EQ(StatusFontHeight(-11, 120), 18);
  const TStatusFont f = GetStatusFont(96);
  EXPECT_TRUE(f.background.isValid());
  EXPECT_TRUE(f.text.isValid());
  EXPECT_EQ(TColorToQColor(16711680), QColor(0, 0, 255));  // blue in the $BBGGRR form
  EXPECT_EQ(TColorToQColor(255), QColor(255, 0, 0));
  EXPECT_EQ(QColorToTColor(QColor(0, 255, 255)), 16776960u);  // aqua
  EXPECT_EQ(SharedHintFont().pointSize(), 8);
}
