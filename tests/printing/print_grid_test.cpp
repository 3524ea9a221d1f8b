// Print grid placement and the amount rules shared by all print paths.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "printing/PrintGrid.h"

using namespace fvprint;

namespace {
// The positive part is 13 characters wide and the negative part 14, with its brackets. Leading
// zeros come out as blanks, so 1234.5 gives six blanks and "1234.50".
const QString kMask = "0000000000.00;(000000000.00)";
}

// A zero is left blank only when suppress is set and corrected is not; a corrected form prints its
// zero even with suppress on.
TEST(AmountRules, ZeroRuleAndMasks) {
  struct Case {
    double value;
    bool suppress, corrected;
    QString expected;
  } cases[] = {
      {0, true, false, ""},
      {0, true, true, QString(9, ' ') + "0.00"},
      {0, false, false, QString(9, ' ') + "0.00"},
      {-1234.56, true, false, "(" + QString(5, ' ') + "1234.56)"},
      {1234.5, true, false, QString(6, ' ') + "1234.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatAmount(c.value, kMask, c.suppress, c.corrected), c.expected);
  }
  EXPECT_EQ(FormatAmount(0, kMask, true, true).size(), 13);
  EXPECT_EQ(FormatAmountIf(0, kMask, false, false), "");
  EXPECT_EQ(FormatAmountIf(0, kMask, true, false), QString(9, ' ') + "0.00");
  // A zero amount is printed when the other amount is not zero, and left blank when both are zero.
  EXPECT_EQ(FormatAmountIfAny(0, 5, kMask), QString(9, ' ') + "0.00");
  EXPECT_EQ(FormatAmountIfAny(0, 0, kMask), "");
}

TEST(PrinterSettings, KindAndVReg) {
  EXPECT_EQ(PrinterKind("L"), QChar('L'));
  EXPECT_EQ(PrinterKind("D"), QChar('D'));
  EXPECT_EQ(PrinterKind("X"), QChar('G'));
  EXPECT_EQ(PrinterKind(""), QChar('G'));
  // A value outside the range becomes 0 and is not pulled to the nearest limit: 76 gives 0, while
  // 75 is kept.
  EXPECT_EQ(ValidVReg(76), 0);
  EXPECT_EQ(ValidVReg(-1), 0);
  EXPECT_EQ(ValidVReg(75), 75);
}

TEST(PrintGrid, FormsDownTheSheetAddVReg) {
  PrintGrid g;
  g.FormHeight = 3.5;
  g.VReg = 12;
  g.FormIndex = 0;
  const float first = g.YInches(6);
  g.FormIndex = 2;
  // Two forms down add 2 x 3.5 = 7 inches, and VReg 12 adds 0.12 inch for each form, 0.24 in all.
  EXPECT_NEAR(g.YInches(6) - first, 7.24, 1e-5);
}

TEST(PrintGrid, DevicePositionAndClipping) {
  PrintGrid g;
  g.PrinterPixelsPerInchX = 300;
  g.PrinterPixelsPerInchY = 300;
  g.PrinterOffsetX = 25;
  g.PrinterOffsetY = 20;
  // Column 1 on the paper's edge lands left of the printable area.
  GridPlacement p = g.Place(6, 1, 10000, 10);
  // Row 6 is 1 inch down, 300 pixels less the offset of 20; column 1 is at 0 inches, less the
  // offset of 25.
  EXPECT_EQ(p.device, QPoint(-25, 280));
  EXPECT_TRUE(p.message.isEmpty());

  // The text bottom is at 280. A limit of 275 is passed by 5, so the text moves up 5 pixels, 5 /
  // 300 = 0.017 inch. A limit of 280 is just met and gives no message.
  struct Case {
    bool adjust;
    int clipBottom;
    int shift;
    QString message;
  } cases[] = {
      {true, 275, 5, "Clip adjustment 0.017 inch"},   // overshoot 5 within descent 10
      {true, 250, 21, "Clip adjustment 0.070 inch"},  // overshoot 30 - 10 + 1
      {false, 250, 0, "Data clipped 0.100 inch"},
      {true, 280, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clipBottom);
    g.AdjustClipping = c.adjust;
    p = g.Place(6, 1, c.clipBottom, 10);
    EXPECT_EQ(p.shift, c.shift);
    EXPECT_EQ(p.device.y(), 280 - c.shift);
    EXPECT_EQ(p.message, c.message);
  }
}

TEST(PrintGrid, PrintAtDrawsNothingForBlankTextAndBoldOtherwise) {
  QImage image(850, 1100, QImage::Format_RGB32);
  // Qt scales point sizes by the image's resolution, so this is set to about 100 dots an inch to
  // match the grid.
  image.setDotsPerMeterX(100 / 0.0254);
  image.setDotsPerMeterY(100 / 0.0254);
  image.fill(Qt::white);
  PrintGrid g;
  g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = 100;
  {
    QPainter painter(&image);
    painter.setFont(QFont("Courier New", 12));
    // Row 100 would lie far below the sheet and past the limit of 10, yet blank text must give no
    // clipping message.
    EXPECT_TRUE(g.PrintAt(painter, 100, 1, "   ", 10).message.isEmpty());
    g.PrintAt(painter, 6, 11, "XXXX", 1100);
  }
  // Text bottom at 1 inch, left at 1 inch: dark pixels above y=100 right of x=100 only.
  int darkAbove = 0, darkBelow = 0, darkLeft = 0;
  for (int y = 0; y < 1100; ++y)
    for (int x = 0; x < 850; ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        // One pixel of slack is left beside the text's left edge at x = 100.
        if (x < 99) ++darkLeft;
        if (y <= 100)
          ++darkAbove;
        else
          ++darkBelow;
      }
  EXPECT_GT(darkAbove, 0);
  EXPECT_EQ(darkBelow, 0);
  EXPECT_EQ(darkLeft, 0);
}
