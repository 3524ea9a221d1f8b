// Tests of the LED check box (click, Space, accelerator, double click, drag-off, grayed,
// disabled look, lamp colours) and the shadow button's pressed and disabled looks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "controls/Custbtn.h"
#include "controls/DrawHelpers.h"
#include "controls/Toggler.h"
#include "tests/controls/ImageProbe.h"

namespace {

class LedBox : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(300, 100);
    box = new TLEDCheckBox(&form);
    box->setCaption("Show &hints");
    box->move(10, 10);
    other = new QWidget(&form);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(10, 50, 50, 20);
    QObject::connect(box, &TCheckBoxBase::clicked, [this] { ++clicks; });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  QWidget form;
  TLEDCheckBox* box = nullptr;
  QWidget* other = nullptr;
  int clicks = 0;
};

// A real double click: press, release, double-click press, release.
void doubleClick(QWidget* w, QPoint at) {
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  QTest::mouseDClick(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

QColor lampCentre(TLEDCheckBox* box) {
  const QImage img = fvtest::grabImage(box);
  return img.pixelColor(box->LampRect().center());
}

}  // namespace

TEST_F(LedBox, DefaultsAndAccelerator) {
  EXPECT_EQ(box->size(), QSize(113, 17));
  EXPECT_EQ(box->State(), cbUnchecked);
  EXPECT_EQ(box->Shape(), shSquare);
  EXPECT_EQ(box->LitColor(), QColor(255, 0, 0));
  EXPECT_EQ(box->UnlitColor(), QColor(128, 0, 0));
  EXPECT_TRUE(box->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(box->Accelerator(), QChar('h'));
  TLEDCheckBox plain;
  plain.setCaption("Fish && &Chips");
  EXPECT_EQ(plain.Accelerator(), QChar('C'));
}

TEST_F(LedBox, ClickSpaceAndAcceleratorEachToggleOnce) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(box->hasFocus());

  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks, 2);

  other->setFocus();
  QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(box->hasFocus());

  // Another key between Space's press and release cancels the press.
  QTest::keyPress(box, Qt::Key_Space);
  EXPECT_TRUE(box->Pressed());
  QTest::keyPress(box, Qt::Key_A);
  QTest::keyRelease(box, Qt::Key_Space);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 3);
}

TEST_F(LedBox, DoubleClickTogglesTwiceAndDragOffDoesNotToggle) {
  doubleClick(box, QPoint(5, 8));
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(box->Checked());

  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_TRUE(box->Pressed());
  QMouseEvent move(QEvent::MouseMove, QPointF(200, 60), box->mapToGlobal(QPointF(200, 60)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &move);
  EXPECT_FALSE(box->Pressed());
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(200, 60));
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks, 2);
}

TEST_F(LedBox, StatesShowInTheLamp) {
  EXPECT_EQ(lampCentre(box), QColor(128, 0, 0));
  box->setState(cbGrayed);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(box->LampColor(), GradientColor(QColor(128, 0, 0), QColor(255, 0, 0), 100, 50));
  EXPECT_EQ(lampCentre(box), box->LampColor());
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_EQ(box->State(), cbChecked);
  EXPECT_EQ(lampCentre(box), QColor(255, 0, 0));
  box->setState(cbChecked);  // the same state again fires nothing
  EXPECT_EQ(clicks, 2);

  box->setShape(shCircle);
  EXPECT_EQ(lampCentre(box), QColor(255, 0, 0));
  // The square's outer edges: light on the top, dark on the right.
  box->setShape(shSquare);
  const QImage img = fvtest::grabImage(box);
  const QRect lamp = box->LampRect();
  EXPECT_EQ(img.pixelColor(lamp.left() + 5, lamp.top()), ShadeColor(QColor(255, 0, 0), 50));
  EXPECT_EQ(img.pixelColor(lamp.right(), lamp.top() + 5), ShadeColor(QColor(255, 0, 0), -50));
}

TEST_F(LedBox, DisabledCaptionIsLighterUnlessIgnoreEnabled) {
  auto captionInk = [this] {
    const QImage img = fvtest::grabImage(box);
    const QColor bg = img.pixelColor(box->width() - 1, 0);
    // The darkest caption pixel.
    int darkest = 255 * 3;
    const QRect cap = box->CaptionRect();
    for (int y = cap.top(); y <= cap.bottom(); ++y) {
      for (int x = cap.left(); x <= cap.right(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c != bg) darkest = std::min(darkest, c.red() + c.green() + c.blue());
      }
    }
    return darkest;
  };
  other->setFocus();
  const int enabled = captionInk();
  box->setEnabled(false);
  const int disabled = captionInk();
  EXPECT_GT(disabled, enabled + 100);
  EXPECT_EQ(lampCentre(box), QColor(128, 0, 0));  // the lamp keeps its colours
  box->setIgnoreEnabled(true);
  EXPECT_EQ(captionInk(), enabled);
  // A disabled box does not toggle.
  QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(clicks, 0);
}

TEST(ShadowButton, PressedFaceCoversTheShadow) {
  TShadowButton b;
  b.resize(60, 30);
  b.setText("");
  b.setShadowColor(Qt::blue);
  b.setFocusPolicy(Qt::NoFocus);
  EXPECT_EQ(b.ShadowOffset(), 4);
  EXPECT_EQ(b.FaceColor(), QColor(Qt::white));
  QImage up = fvtest::grabImage(&b);
  // Up: the shadow shows at the bottom-right, the face's outline at the top-left.
  EXPECT_EQ(up.pixelColor(58, 28), QColor(Qt::blue));
  EXPECT_EQ(up.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(up.pixelColor(30, 15), QColor(Qt::white));
  b.setDown(true);
  QImage down = fvtest::grabImage(&b);
  EXPECT_EQ(fvtest::boundsOf(down, [](const QColor& c) { return c == QColor(Qt::blue); }), QRect());
  EXPECT_EQ(down.pixelColor(4, 4), QColor(Qt::black));  // the face moved by the offset
  EXPECT_EQ(down.pixelColor(59, 29), QColor(Qt::black));

  b.setShadowOffset(-3);
  EXPECT_EQ(b.ShadowOffset(), 0);
  b.setDown(false);
  QImage flat = fvtest::grabImage(&b);
  EXPECT_EQ(flat.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(flat.pixelColor(59, 29), QColor(Qt::black));

  b.setEnabled(false);
  QImage off = fvtest::grabImage(&b);
  EXPECT_EQ(off.pixelColor(0, 0), ShadeColor(Qt::black, 50));
}

TEST(ShadowButton, ClicksLikeAPushButtonAndDoubleClickIsAPress) {
  TShadowButton b;
  b.resize(60, 30);
  b.setText("&Next");
  int clicks = 0;
  QObject::connect(&b, &QPushButton::clicked, [&] { ++clicks; });
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  doubleClick(&b, QPoint(30, 15));
  EXPECT_EQ(clicks, 3);
}
