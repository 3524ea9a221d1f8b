// Tests of the tax-form box panel, measured on its rendered image.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "controls/DrawHelpers.h"
#include "controls/TaxPanel.h"
#include "platform/ui/FontFaces.h"
#include "tests/controls/ImageProbe.h"

using fvtest::grabImage;

namespace {

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

}  // namespace

TEST(TaxPanel, DefaultsDrawAWhiteBoxWithARedRule) {
  TTaxPanel panel;
  EXPECT_EQ(panel.height(), 45);
  // "Arial", drawn with the face the named face resolves to.
  EXPECT_EQ(panel.CaptionFont().family(), fvui::FontFace("Arial"));
  EXPECT_EQ(panel.CaptionFont().pointSize(), 8);
  EXPECT_EQ(panel.HorzTextOffset(), 1);
  EXPECT_EQ(panel.VertTextOffset(), 1);
  EXPECT_TRUE(panel.BroadcastFontSize());
  panel.resize(60, 30);
  const QImage img = grabImage(&panel);
  const QColor red(Qt::red), white(Qt::white);
  for (int x = 0; x < 60; ++x) {
    EXPECT_EQ(at(img, x, 0), red) << x;
    EXPECT_EQ(at(img, x, 29), red) << x;
  }
  for (int y = 0; y < 30; ++y) {
    EXPECT_EQ(at(img, 0, y), red) << y;
    EXPECT_EQ(at(img, 59, y), red) << y;
  }
  for (int y = 1; y < 29; ++y) {
    for (int x = 1; x < 59; ++x) ASSERT_EQ(at(img, x, y), white) << x << "," << y;
  }
  EXPECT_EQ(panel.ClientRect(), QRect(0, 0, 60, 30));
}

TEST(TaxPanel, BorderSidesDrawBlackLinesOutsideAndMoveTheClientArea) {
  TTaxPanel panel;
  panel.resize(40, 20);
  panel.setBorderSides(sdLeft | sdTop);
  const QImage img = grabImage(&panel);
  EXPECT_EQ(at(img, 0, 10), QColor(Qt::black));
  EXPECT_EQ(at(img, 20, 0), QColor(Qt::black));
  EXPECT_EQ(at(img, 1, 10), QColor(Qt::red));
  EXPECT_EQ(at(img, 20, 1), QColor(Qt::red));
  EXPECT_EQ(at(img, 39, 10), QColor(Qt::red));
  EXPECT_EQ(at(img, 20, 19), QColor(Qt::red));
  EXPECT_EQ(at(img, 2, 2), QColor(Qt::white));
  EXPECT_EQ(panel.ClientRect(), QRect(1, 1, 39, 19));

  panel.setBorderColor(Qt::black);
  const QImage black = grabImage(&panel);
  EXPECT_EQ(at(black, 1, 10), QColor(Qt::black));
  EXPECT_EQ(at(black, 39, 10), QColor(Qt::black));
}

TEST(TaxPanel, NarrowCaptionShrinksToSevenPointsThenIsCut) {
  TTaxPanel panel;
  panel.resize(60, 30);
  auto* label = new QLabel("99", &panel);
  QFont lf = label->font();
  lf.setPointSize(9);
  label->setFont(lf);
  panel.setCaption("PAYER'S name, street address, city, state");
  grabImage(&panel);
  EXPECT_EQ(panel.PaintedFontSize(), 7);
  EXPECT_TRUE(panel.PaintedCaption().endsWith("... "));
  EXPECT_TRUE(panel.PaintedCaption().startsWith("PAY"));
  QFont seven = panel.CaptionFont();
  seven.setPointSize(7);
  EXPECT_LT(QFontMetrics(seven, &panel).horizontalAdvance(panel.PaintedCaption()), 60);
  EXPECT_EQ(label->font().pointSize(), 7);
  EXPECT_EQ(panel.CaptionFont().pointSize(), 8);  // the panel's own font is unchanged

  // A caption that fits keeps its size; the red text stays inside the box.
  panel.setCaption("1 Rents");
  panel.resize(185, 45);
  const QImage img = grabImage(&panel);
  EXPECT_EQ(panel.PaintedFontSize(), 8);
  EXPECT_EQ(panel.PaintedCaption(), "1 Rents");
  const QRect text = fvtest::boundsOf(img, fvtest::isReddish, QRect(1, 1, 183, 43));
  ASSERT_FALSE(text.isNull());
  EXPECT_GE(text.left(), 2);  // after the rule and the horizontal offset
  EXPECT_LT(text.right(), 90);
  EXPECT_LT(text.bottom(), 20);

  // Off: labels keep their own size.
  panel.setBroadcastFontSize(false);
  lf.setPointSize(9);
  label->setFont(lf);
  panel.resize(60, 30);
  panel.setCaption("PAYER'S name, street address, city, state");
  grabImage(&panel);
  EXPECT_EQ(label->font().pointSize(), 9);
}

TEST(TaxPanel, StartingBelowEightPointsLowersOnce) {
  TTaxPanel panel;
  QFont f = panel.CaptionFont();
  f.setPointSize(6);
  panel.setCaptionFont(f);
  panel.resize(50, 20);
  panel.setCaption("A caption far too wide for the box");
  grabImage(&panel);
  EXPECT_EQ(panel.PaintedFontSize(), 5);
}

TEST(TaxPanel, CaptionWiderThanDotsIsDrawnUncut) {
  TTaxPanel panel;
  panel.resize(8, 20);
  panel.setCaption("Wide caption");
  grabImage(&panel);
  EXPECT_EQ(panel.PaintedCaption(), "Wide caption");
}

TEST(TaxPanel, VerticalPlacementAndOffsets) {
  // Compare the text's top row for vaTop with offsets 1 and -1, and vaBottom.
  auto textBounds = [](TVerticalAlignment va, int offset) {
    TTaxPanel panel;
    panel.resize(100, 40);
    panel.setCaption("Xy");
    panel.setVerticalAlignment(va);
    panel.setVertTextOffset(offset);
    return fvtest::boundsOf(grabImage(&panel), fvtest::isReddish, QRect(1, 1, 98, 38));
  };
  const QRect top1 = textBounds(vaTop, 1), topMinus = textBounds(vaTop, -1);
  ASSERT_FALSE(top1.isNull());
  ASSERT_FALSE(topMinus.isNull());
  EXPECT_EQ(top1.top() - topMinus.top(), 2);
  const QRect bottom = textBounds(vaBottom, 0);
  const QRect centre = textBounds(vaCenter, 0);
  ASSERT_FALSE(bottom.isNull());
  // vaBottom: the text's box ends one pixel above the inner bottom edge (row 38).
  QFont f("Arial");
  f.setPointSize(8);
  TTaxPanel probe;
  const QFontMetrics fm(f, &probe);
  const int boxTop = 39 - fm.height() - 1;
  EXPECT_EQ(bottom.top() - boxTop, top1.top() - 2);  // same glyph offset inside the box
  EXPECT_GT(centre.top(), top1.top());
  EXPECT_LT(centre.top(), bottom.top());
}

TEST(TaxPanel, PatternFillDrawsNearBlackHatchAndNoCaption) {
  TTaxPanel panel;
  panel.resize(60, 40);
  panel.setCaption("1 Rents");
  panel.setFillMethod(fmPattern);
  const QImage img = grabImage(&panel);
  int hatch = 0, white = 0, other = 0;
  for (int y = 2; y < 38; ++y) {
    for (int x = 2; x < 58; ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c == QColor(0x11, 0x11, 0x11)) {
        ++hatch;
      } else if (c == QColor(Qt::white)) {
        ++white;
      } else {
        ++other;
      }
    }
  }
  EXPECT_GT(hatch, 100);
  EXPECT_GT(white, hatch);
  EXPECT_EQ(other, 0);  // no red caption
  EXPECT_EQ(img.pixelColor(0, 20), QColor(Qt::red));
  EXPECT_TRUE(panel.PaintedCaption().isEmpty());
}

TEST(TaxPanel, ClickSignalAndRaisedBevel) {
  TTaxPanel panel;
  panel.resize(60, 30);
  int clicks = 0;
  QObject::connect(&panel, &TTaxPanel::clicked, [&] { ++clicks; });
  QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(clicks, 1);
  panel.setBevelOuter(bvRaised);
  panel.setBorderWidth(0);
  const QImage img = grabImage(&panel);
  EXPECT_EQ(img.pixelColor(0, 10).rgb(), clBtnHighlight().rgb());
  EXPECT_EQ(img.pixelColor(59, 10).rgb(), clBtnShadow().rgb());
}

// A box holding an entry under its caption line: the hints ask for room for the whole caption
// (8 points preferred, 7 at the least); at its minimum width the caption is drawn whole,
// inside the right rule and above the entry; one pixel narrower it is cut.
TEST(TaxPanel, SizeHintsMakeRoomForTheWholeCaptionOverTheEntry) {
  TTaxPanel panel;
  panel.setCaption("4 Federal income tax withheld");
  auto* layout = new QHBoxLayout(&panel);
  layout->setContentsMargins(2, panel.CaptionHeight(), 2, 1);
  auto* edit = new QLineEdit(&panel);
  edit->setFrame(false);
  layout->addWidget(edit);
  EXPECT_GT(panel.CaptionHeight(), 10);
  const QSize least = panel.minimumSizeHint();
  EXPECT_EQ(least.width(), panel.CaptionWidth(7));
  EXPECT_GE(panel.sizeHint().width(), panel.CaptionWidth(8));
  EXPECT_GT(panel.CaptionWidth(8), panel.CaptionWidth(7));

  panel.resize(least);
  layout->setGeometry(panel.rect());
  const QImage img = grabImage(&panel);
  EXPECT_EQ(panel.PaintedCaption(), panel.Caption());
  EXPECT_EQ(panel.PaintedFontSize(), 7);
  const QRect text = fvtest::boundsOf(img, fvtest::isReddish,
                                      QRect(1, 1, least.width() - 2, least.height() - 2));
  ASSERT_FALSE(text.isNull());
  EXPECT_LT(text.right(), least.width() - 1);  // the red rule is the last column
  EXPECT_LT(text.bottom(), edit->geometry().top());
  EXPECT_FALSE(panel.PaintedCaptionRect().intersects(edit->geometry()));
  EXPECT_TRUE(panel.rect().adjusted(1, 1, -1, -1).contains(panel.PaintedCaptionRect()));

  panel.resize(least.width() - 1, least.height());
  grabImage(&panel);
  EXPECT_TRUE(panel.PaintedCaption().endsWith("... "));

  // A box at its preferred width shows the caption at its own size.
  panel.resize(panel.CaptionWidth(8), least.height());
  grabImage(&panel);
  EXPECT_EQ(panel.PaintedFontSize(), 8);
  EXPECT_EQ(panel.PaintedCaption(), panel.Caption());
}
