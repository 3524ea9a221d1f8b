// Tests of the balloon hints: sizes, the available width, placement and flipping at the
// screen's edges, the tail at the cursor, the window region, the shadow, the mouse-down
// rule and the application-wide replacement of tooltips.
#include "controls/Balloon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include "controls/DrawHelpers.h"
#include "tests/controls/ImageProbe.h"

namespace {

QRect screenRect() { return QGuiApplication::primaryScreen()->geometry(); }

// Sends the tooltip request a widget gets when the mouse rests on it.
void askTooltip(QWidget* w, QPoint local) {
  QHelpEvent e(QEvent::ToolTip, local, w->mapToGlobal(local));
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(Balloon, SettingsDefaultsAndMaximumWidth) {
  TBalloonBase b;
  EXPECT_EQ(b.MaxWidth(), -4);
  EXPECT_EQ(b.EffectiveMaxWidth(), screenRect().width() / 4);
  EXPECT_EQ(b.ShadowDepth(), 8);
  EXPECT_EQ(b.Position(), bpAboveRight);
  EXPECT_EQ(b.Shape(), bsRoundRect);
  EXPECT_EQ(b.Style(), hsDefault);
  EXPECT_EQ(b.ShadowStyle(), ssShaded);
  EXPECT_EQ(b.Behavior(), TBalloonBehaviors(bbNoShowMouseDown | bbUseRegions | bbHideOnPaint));
  EXPECT_EQ(b.BorderColor(), QColor(Qt::black));
  b.setMaxWidth(-2);
  EXPECT_EQ(b.EffectiveMaxWidth(), screenRect().width() / 2);
  b.setMaxWidth(300);
  EXPECT_EQ(b.EffectiveMaxWidth(), 300);
  b.setMaxWidth(100000);
  EXPECT_EQ(b.MaxWidth(), screenRect().width());
  EXPECT_EQ(b.EffectiveMaxWidth(), screenRect().width());
}

TEST(Balloon, SizeAndWrapping) {
  const QFont font = SharedHintFont();
  EXPECT_EQ(BalloonWindowSize(font, "Hi", 256, 8).width(), 59);
  const QFontMetrics fm(font);
  // One line of text as the face measures it, the shadow and the balloon's stem.
  EXPECT_EQ(BalloonWindowSize(font, "Hi", 256, 8).height(),
            fm.boundingRect(QRect(0, 0, 215, 100000), Qt::TextWordWrap, "Hi").height() + 8 + 38);

  // A 1024-pixel screen with MaxWidth -4: text wraps at 256 - SD - 33 pixels...
  const QRect screen(0, 0, 1024, 768);
  EXPECT_EQ(BalloonAvailableWidth(screen, QPoint(512, 300), 256), 256);
  const QString longText =
      "Opens the window of the selected form for the active client and shows its returns";
  const QSize wrapped = BalloonWindowSize(font, longText, 256, 1);
  EXPECT_LE(wrapped.width(), 256);
  EXPECT_GT(wrapped.height(), 2 * fm.height() + 1 + 38 - 1);
  // ...or earlier when the cursor is close to both edges of a narrow screen.
  const QRect narrow(0, 0, 300, 768);
  EXPECT_EQ(BalloonAvailableWidth(narrow, QPoint(150, 300), 256), 150);
  EXPECT_LE(BalloonWindowSize(font, longText, 150, 1).width(), 150);
}

TEST(Balloon, PlacementFlipsAtTheScreenEdges) {
  const QRect screen(0, 0, 800, 600);
  const QSize size(120, 60);
  struct Case {
    QPoint cursor;
    TBalloonPosition preferred, used;
    QRect place;
  } cases[] = {
      {{400, 300}, bpAboveRight, bpAboveRight, QRect(400, 240, 120, 60)},
      {{400, 300}, bpAboveLeft, bpAboveLeft, QRect(280, 240, 120, 60)},
      {{400, 300}, bpBelowLeft, bpBelowLeft, QRect(280, 300, 120, 60)},
      {{400, 300}, bpBelowRight, bpBelowRight, QRect(401, 301, 120, 60)},
      // Near the bottom-right corner: above and to the left.
      {{790, 590}, bpBelowRight, bpAboveLeft, QRect(670, 530, 120, 60)},
      // Near the top: below; near the left edge: right.
      {{400, 20}, bpAboveRight, bpBelowRight, QRect(401, 21, 120, 60)},
      {{30, 300}, bpAboveLeft, bpAboveRight, QRect(30, 240, 120, 60)},
      {{10, 10}, bpAboveLeft, bpBelowRight, QRect(11, 11, 120, 60)},
  };
  for (const Case& c : cases) {
    TBalloonPosition used;
    EXPECT_EQ(BalloonPlacement(screen, c.cursor, size, c.preferred, &used), c.place)
        << c.cursor.x() << "," << c.cursor.y();
    EXPECT_EQ(used, c.used) << c.cursor.x() << "," << c.cursor.y();
  }
}

TEST(Balloon, GeometryPutsTheTailTipOnTheCursorCorner) {
  const QSize w(200, 80);
  const int sd = 8;
  const BalloonGeometry al = BalloonGeometryFor(w, bpAboveLeft, sd);
  EXPECT_EQ(al.body, QRect(0, 0, 200 - 8 - 15, 80 - 8 - 19));
  EXPECT_EQ(al.tip, QPoint(192, 72));
  EXPECT_EQ(al.base1, QPoint(171, 52));
  EXPECT_EQ(al.base2, QPoint(151, 52));
  const BalloonGeometry br = BalloonGeometryFor(w, bpBelowRight, sd);
  EXPECT_EQ(br.body, QRect(15, 19, 200 - 8 - 15, 80 - 8 - 19));
  EXPECT_EQ(br.tip, QPoint(0, 0));
  EXPECT_EQ(br.textRect(), br.body.adjusted(9, 9, -9, -9));
  const QPainterPath s = BalloonShape(br, bsRoundRect);
  EXPECT_TRUE(s.contains(QPointF(8, 5)));         // inside the tail
  EXPECT_FALSE(s.contains(QPointF(15.5, 19.5)));  // the rounded corner
  EXPECT_TRUE(BalloonShape(br, bsRectangle).contains(QPointF(15.5, 19.5)));
}

class BalloonHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(300, 200);
    target = new QWidget(&form);
    target->setGeometry(50, 50, 100, 40);
    target->setToolTip("Print the register");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  QWidget form;
  QWidget* target = nullptr;
};

TEST_F(BalloonHintTest, TooltipsShowAsBalloonsWhileActive) {
  auto hint = std::make_unique<TBalloonHint>();
  hint->setStyle(hsCustom);
  hint->setColor(Qt::yellow);
  hint->setBorderColor(Qt::blue);
  hint->setShadowStyle(ssSolid);
  hint->setShadowDepth(4);
  EXPECT_EQ(BalloonSettings(), &hint->Settings());
  askTooltip(target, QPoint(10, 10));
  TBalloonHintWindow* w = hint->CurrentWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Text(), "Print the register");
  const QPoint cursor = target->mapToGlobal(QPoint(10, 10));
  // Above-right: the window's bottom-left corner at the cursor.
  EXPECT_EQ(w->CurrentPosition(), bpAboveRight);
  EXPECT_EQ(w->geometry().bottomLeft(), cursor - QPoint(0, 1));
  EXPECT_GE(w->width(), 59);

  // The picture: yellow body, blue frame, black solid shadow down-right of the body.
  const QImage img = fvtest::grabImage(w);
  const BalloonGeometry g = BalloonGeometryFor(w->size(), w->CurrentPosition(), 4);
  EXPECT_EQ(img.pixelColor(g.body.left() + 4, g.body.center().y()), QColor(Qt::yellow));
  EXPECT_EQ(img.pixelColor(g.body.center().x(), g.body.top()), QColor(Qt::blue));
  EXPECT_EQ(img.pixelColor(g.body.center().x(), g.body.bottom() + 3), QColor(Qt::black));
  // The window's region is balloon plus shadow, nothing beyond.
  const QRegion region = w->BalloonRegion();
  EXPECT_TRUE(region.contains(g.body.center()));
  EXPECT_TRUE(region.contains(QPoint(g.body.center().x(), g.body.bottom() + 3)));
  EXPECT_FALSE(region.contains(QPoint(0, 0)));
  EXPECT_FALSE(region.contains(QPoint(w->width() - 1, 0)));

  // A mouse press anywhere takes the balloon away.
  QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(w->isVisible());

  // Destroying the component restores the standard tooltips.
  hint.reset();
  EXPECT_EQ(BalloonSettings(), nullptr);
  QHelpEvent e(QEvent::ToolTip, QPoint(10, 10), target->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(target, &e);
  EXPECT_TRUE(e.isAccepted());
}

// What a hint shows in the balloon: a "~" starts a new line ("File is locked~(click to
// unlock)"), and the part from a "|" on is the status line's, never the balloon's.
TEST_F(BalloonHintTest, ABalloonShowsTheHintsShortPartWithItsLineBreaks) {
  struct Case {
    const char* hint;
    const char* shown;
  };
  const Case cases[] = {
      {"File is locked~(click to unlock)", "File is locked\n(click to unlock)"},
      {"Indicates preprinted Federal Copy A, when checked|",
       "Indicates preprinted Federal Copy A, when checked"},
      {"Vexmo Forms Division~(part numbers and pricing)|",
       "Vexmo Forms Division\n(part numbers and pricing)"},
      {"Save|Saves the return and moves on", "Save"},
      {"Printer setup|", "Printer setup"},
      {"Nudge...|Move the print by steps", "Nudge..."},
  };
  auto hint = std::make_unique<TBalloonHint>();
  for (const Case& c : cases) {
    target->setToolTip(c.hint);
    askTooltip(target, QPoint(10, 10));
    TBalloonHintWindow* w = hint->CurrentWindow();
    ASSERT_NE(w, nullptr) << c.hint;
    EXPECT_EQ(w->Text(), c.shown) << c.hint;
    hint->CancelHint();
  }
  // A hint for the status line only shows no balloon and no tool tip of the platform's.
  QToolTip::hideText();
  target->setToolTip("|State ID: 12-3456789");
  askTooltip(target, QPoint(10, 10));
  EXPECT_FALSE(hint->CurrentWindow()->isVisible());
  EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
}

TEST_F(BalloonHintTest, NoShadowMeansTheRegionIsTheBalloonAlone) {
  TBalloonHint hint;
  hint.setShadowDepth(0);
  hint.setPosition(bpBelowRight);
  askTooltip(target, QPoint(10, 10));
  TBalloonHintWindow* w = hint.CurrentWindow();
  ASSERT_NE(w, nullptr);
  const BalloonGeometry g = BalloonGeometryFor(w->size(), bpBelowRight, 0);
  const QRegion region = w->BalloonRegion();
  EXPECT_TRUE(region.contains(g.body.center()));
  EXPECT_TRUE(region.contains(QPoint(2, 2)));  // the tail near the tip
  EXPECT_FALSE(region.contains(QPoint(g.body.right() + 1, g.body.bottom() + 1)));
  EXPECT_EQ(w->geometry().topLeft(), target->mapToGlobal(QPoint(11, 11)));
  // The default style draws in the hint colours.
  EXPECT_EQ(w->FillColor(), clInfoBk());
  EXPECT_EQ(w->font().pointSize(), 8);
}

TEST_F(BalloonHintTest, NearTheBottomRightCornerTheBalloonOpensAboveLeft) {
  TBalloonHint hint;
  hint.setPosition(bpBelowRight);
  const QRect screen = screenRect();
  const QPoint cursor = screen.bottomRight() - QPoint(3, 3);
  TBalloonHintWindow w(&hint.Settings());
  ASSERT_TRUE(w.ActivateHint(cursor, "Corner"));
  EXPECT_EQ(w.CurrentPosition(), bpAboveLeft);
  EXPECT_TRUE(screen.contains(w.geometry()));
  const BalloonGeometry g = BalloonGeometryFor(w.size(), bpAboveLeft, hint.ShadowDepth());
  // The tail's tip sits at the cursor, less the shadow's depth.
  EXPECT_EQ(w.geometry().topLeft() + g.tip,
            cursor - QPoint(hint.ShadowDepth(), hint.ShadowDepth()));
}

TEST_F(BalloonHintTest, MouseDownPreventsTheHint) {
  TBalloonHint hint;
  QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(5, 5));
  TBalloonHintWindow w(&hint.Settings());
  EXPECT_FALSE(w.ActivateHint(QPoint(200, 200), "Pressed"));
  EXPECT_FALSE(w.isVisible());
  QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(w.ActivateHint(QPoint(200, 200), "Released"));
  hint.setBehavior({});
  QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(w.ActivateHint(QPoint(200, 200), "Pressed, allowed"));
  QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(BalloonHintTest, ShadedShadowDarkensEveryOtherPixel) {
  TBalloonHint hint;
  hint.setStyle(hsCustom);
  hint.setColor(Qt::white);
  hint.setShadowDepth(6);
  hint.setBehavior(bbNoShowMouseDown);  // no region: the background shows around the balloon
  TBalloonHintWindow w(&hint.Settings());
  ASSERT_TRUE(w.ActivateHint(QPoint(400, 300), "Shaded"));
  const QImage img = fvtest::grabImage(&w);
  const BalloonGeometry g = BalloonGeometryFor(w.size(), w.CurrentPosition(), 6);
  // Below the body's bottom edge, inside the shadow: every pixel whose column plus row is
  // even is black; the others keep what the screen showed behind the window.
  QImage behind(w.size(), QImage::Format_RGB32);
  if (w.Background().isNull()) {
    behind.fill(w.palette().color(QPalette::Window));
  } else {
    behind = w.Background().convertToFormat(QImage::Format_RGB32).scaled(w.size());
  }
  const int y = g.body.bottom() + 4;
  for (int x = g.body.left() + 20; x < g.body.left() + 40; ++x) {
    const QColor expected = (x + y) % 2 == 0 ? QColor(Qt::black) : behind.pixelColor(x, y);
    EXPECT_EQ(img.pixelColor(x, y), expected) << x;
  }
}
