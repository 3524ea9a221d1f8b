// Tests of the progress meter, the rotary knob and the line control.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "controls/Feedback.h"
#include "controls/Line.h"
#include "controls/MMGadget.h"
#include "tests/controls/ImageProbe.h"

TEST(NeatoMeter, ValuesFollowTheMeterRules) {
  TNeatoMeter m;
  EXPECT_EQ(m.size(), QSize(180, 25));
  EXPECT_EQ(m.Completed(), 50);
  EXPECT_EQ(m.Total(), 100);
  EXPECT_EQ(m.Percent(), 50);
  EXPECT_EQ(m.ForeColor(), QColor(0, 0, 255));
  m.setTotal(0);
  EXPECT_EQ(m.Total(), 1);
  EXPECT_EQ(m.Completed(), 1);
  EXPECT_EQ(m.Percent(), 100);
  m.setTotal(200);
  m.setCompleted(300);
  EXPECT_EQ(m.Completed(), 200);
  EXPECT_EQ(m.Percent(), 100);
  m.setPercent(150);
  EXPECT_EQ(m.Percent(), 100);
  m.setPercent(25);
  EXPECT_EQ(m.Completed(), 50);
  m.setCompleted(33);
  EXPECT_EQ(m.Percent(), 16);
  EXPECT_EQ(m.ShownText(), "16%");
  m.setShowPercent(false);
  EXPECT_EQ(m.ShownText(), "");
  m.setCaption("Printing");
  EXPECT_EQ(m.ShownText(), "Printing");
}

TEST(NeatoMeter, TextIsDrawnInTwoColours) {
  TNeatoMeter m;
  m.resize(200, 30);
  m.setBevelType(btNone);
  m.setTotal(100);
  m.setCompleted(50);
  const QImage img = fvtest::grabImage(&m);
  EXPECT_EQ(m.FilledRect(), QRect(0, 0, 100, 30));
  EXPECT_EQ(img.pixelColor(10, 15), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(190, 15), QColor(Qt::white));
  // Text over the filled part is white on blue; over the rest blue on white.
  const QRect whiteInk = fvtest::boundsOf(
      img, [](const QColor& c) { return c.blue() > 200 && c.red() > 200; }, QRect(0, 0, 100, 30));
  const QRect blueInk = fvtest::boundsOf(
      img, [](const QColor& c) { return c.blue() > 200 && c.red() < 60; }, QRect(100, 0, 100, 30));
  EXPECT_FALSE(whiteInk.isNull());
  EXPECT_FALSE(blueInk.isNull());
  EXPECT_LT(blueInk.left(), 120);  // "50%" straddles the middle

  // A full bar: "100%" in the background colour over the bar colour.
  m.setTotal(200);
  m.setCompleted(300);
  const QImage full = fvtest::grabImage(&m);
  for (int x = 0; x < 200; x += 7) {
    const QColor c = full.pixelColor(x, 2);
    EXPECT_EQ(c, QColor(0, 0, 255)) << x;
  }
  const QRect ink = fvtest::boundsOf(full, [](const QColor& c) { return c.red() > 100; });
  EXPECT_FALSE(ink.isNull());
  EXPECT_GT(ink.left(), 70);
  EXPECT_LT(ink.right(), 130);

  // Directions put the filled part on their side.
  m.setCompleted(50);
  m.setDirection(mdRightToLeft);
  EXPECT_EQ(m.FilledRect(), QRect(150, 0, 50, 30));
  m.setDirection(mdBottomToTop);
  EXPECT_EQ(m.FilledRect(), QRect(0, 23, 200, 7));
}

TEST(RotaryKnob, PositionFromThePointer) {
  TRotaryKnob k;
  k.resize(63, 63);
  QLineEdit shown;
  k.setControl(&shown);
  EXPECT_EQ(shown.text(), "5");
  QSignalSpy changes(&k, &TRangeControl::changed);
  const QPoint c = k.Centre();
  const int r = k.Radius();
  EXPECT_EQ(k.KnobRect(), QRect(0, 0, 60, 60));
  EXPECT_EQ(r, 30);
  struct Case {
    QPoint at;
    int angle, position;
  } cases[] = {{c + QPoint(0, -20), 180, 5},  // straight up
               {c + QPoint(0, 20), 0, 0},     // straight down: clamped
               {c + QPoint(-20, 0), 90, 1},   // left
               {c + QPoint(20, 0), 270, 8},   // right
               {c + QPoint(14, 14), 315, 9}, {c + QPoint(-14, 14), 45, 0}};
  for (const Case& cs : cases) {
    EXPECT_EQ(k.DialAngle(cs.at), cs.angle) << cs.at.x() << "," << cs.at.y();
    QTest::mouseClick(&k, Qt::LeftButton, {}, cs.at);
    EXPECT_EQ(k.Position(), cs.position) << cs.angle;
    EXPECT_EQ(shown.text(), QString::number(cs.position));
  }
  const int fired = int(changes.count());
  // Outside the circle: nothing.
  QTest::mouseClick(&k, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(k.Position(), 0);
  // Dragging with the button down turns it.
  QTest::mousePress(&k, Qt::LeftButton, {}, c + QPoint(-20, 0));
  QMouseEvent move(QEvent::MouseMove, QPointF(c + QPoint(0, -20)),
                   k.mapToGlobal(QPointF(c + QPoint(0, -20))), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&k, &move);
  QTest::mouseRelease(&k, Qt::LeftButton, {}, c + QPoint(0, -20));
  EXPECT_EQ(k.Position(), 5);
  EXPECT_EQ(changes.count(), fired + 2);
}

TEST(RotaryKnob, RangeValidation) {
  TRotaryKnob k;
  QSignalSpy changes(&k, &TRangeControl::changed);
  k.setMax(3);  // position 5 is clamped to 3
  EXPECT_EQ(k.Position(), 3);
  EXPECT_EQ(changes.count(), 1);
  k.setMax(-2);
  EXPECT_EQ(k.Min(), -3);
  EXPECT_EQ(k.Position(), -2);
  k.setMin(-5);  // the position stays: no change fired
  EXPECT_EQ(changes.count(), 2);
}

TEST(RotaryKnob, IndicatorAndShimmer) {
  TRotaryKnob k;
  k.resize(63, 63);
  k.setPosition(5);  // straight up
  EXPECT_EQ(k.IndicatorCentre(), k.Centre() + QPoint(0, -21));
  k.setPosition(0);  // the lower left end
  const QPoint low = k.IndicatorCentre() - k.Centre();
  EXPECT_LT(low.x(), 0);
  EXPECT_GT(low.y(), 0);
  const QImage img = fvtest::grabImage(&k);
  EXPECT_EQ(img.pixelColor(k.IndicatorCentre()), QColor(255, 0, 0));
  QVector<int> offsets;
  for (int i = 0; i < 9; ++i) {
    offsets << k.ShimmerOffset();
    fvtest::grabImage(&k);
  }
  EXPECT_EQ(offsets, (QVector<int>{2, 4, 6, 8, 6, 4, 2, 0, 2}));
}

TEST(Line, AngleRules) {
  QWidget host;  // resize events reach shown widgets only
  host.resize(200, 200);
  TLine& l = *new TLine(&host);
  host.show();
  EXPECT_EQ(l.size(), QSize(65, 65));
  EXPECT_TRUE(l.AutoAngle());
  l.setAutoAngle(false);
  l.setAngle(-30);
  EXPECT_EQ(l.Angle(), 150);
  EXPECT_TRUE(l.Backwards());
  l.setBackwards(false);
  EXPECT_EQ(l.Angle(), 30);
  l.setAutoAngle(true);
  EXPECT_EQ(l.Angle(), 45);
  l.resize(100, 10);
  EXPECT_EQ(l.Angle(), 6);  // atan(10 / 100)
  l.setAngle(20);
  EXPECT_FALSE(l.AutoAngle());
  EXPECT_EQ(l.Extent(100, 10), QSize(27, 10));
  l.setAutoSize(true);
  EXPECT_EQ(l.size(), QSize(27, 10));
  l.resize(50, 1);
  l.setAngle(0);
  EXPECT_EQ(l.ComputedAngle(), 0);  // the pen's width is the height
}

TEST(Line, HorizontalRedRuleAcrossTheWidth) {
  TLine l;
  l.setAutoAngle(false);
  l.resize(83, 9);
  l.setAngle(0);
  l.setAlignment(Qt::AlignLeft);
  l.setPen(QPen(Qt::red, 1));
  const QImage img = fvtest::grabImage(&l);
  const QRect red = fvtest::boundsOf(img, fvtest::isReddish);
  EXPECT_EQ(red, QRect(0, 4, 83, 1));
}
