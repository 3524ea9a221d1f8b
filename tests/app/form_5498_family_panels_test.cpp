// The boxes of the printed 5498-family forms that hold no field, in the windows as the Forms
// menu opens them: each stands where the paper form has it, the shaded ones in the form's
// shading, and a click on any of them leaves the keyboard where it was.
#include <QTest>

#include "controls/TaxPanel.h"
#include "taxchild/FormWindow.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace panels5498 {
namespace {

// The forms' shading, the colour value 8421631 (blue 0x80, green 0x80, red 0xFF).
const QColor kShading(255, 128, 128);

struct EmptyBox {
  const char* panel;
  bool shaded;
  // A box it stands next to, and where: 'L' left of it, 'B' below it, 'R' right of it.
  const char* neighbour;
  char side;
};

struct FormCase {
  const char* form;
  QVector<EmptyBox> boxes;
};

class Form5498FamilyPanelsTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
  }
  static QRect OnWindow(const QWidget* w, const QWidget* window) {
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
  }
};

TEST_F(Form5498FamilyPanelsTest, TheBoxesWithoutAFieldStandInPlaceAndAClickFocusesNothing) {
  const FormCase cases[] = {
      {"5498", {{"pnShade14a", true, "pn14a", 'L'}}},
      {"5498-ESA",
       {{"pnBlank1", false, "pnBox2", 'B'},
        {"pnBlank2", false, "pnBlank1", 'R'},
        {"pnBlank3", false, "pnBlank1", 'B'},
        {"pnBlank4", false, "pnBlank3", 'R'},
        {"pnShade", true, "pnBlank3", 'B'}}},
      {"5498-SA", {{"pnShade6", true, "pnBox6", 'R'}, {"pnShadeBelow6", true, "pnBox6", 'B'}}}};
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenForm(QString::fromLatin1(c.form));
    ASSERT_TRUE(w);
    w->show();
    w->activateWindow();
    QCoreApplication::processEvents();
    QWidget* tin = w->Control(QStringLiteral("edTIN"));
    ASSERT_TRUE(tin);
    for (const EmptyBox& b : c.boxes) {
      SCOPED_TRACE(b.panel);
      TTaxPanel* panel = w->Box(QString::fromLatin1(b.panel));
      ASSERT_TRUE(panel);
      EXPECT_TRUE(panel->isVisibleTo(w));
      EXPECT_TRUE(panel->Caption().isEmpty());
      if (b.shaded) {
        EXPECT_EQ(panel->Color(), kShading);
      }
      for (const QWidget* child : panel->findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy() & Qt::ClickFocus, 0) << child->objectName().toStdString();
      const TTaxPanel* next = w->Box(QString::fromLatin1(b.neighbour));
      ASSERT_TRUE(next);
      const QRect r = OnWindow(panel, w), n = OnWindow(next, w);
      switch (b.side) {
        case 'L':
          EXPECT_LE(r.right(), n.left());
          EXPECT_TRUE(r.top() < n.bottom() && n.top() < r.bottom());
          break;
        case 'R':
          EXPECT_GE(r.left(), n.right());
          EXPECT_TRUE(r.top() < n.bottom() && n.top() < r.bottom());
          break;
        case 'B':
          EXPECT_GE(r.top(), n.bottom());
          EXPECT_LE(r.left(), n.left() + 2);
          break;
      }
      tin->setFocus();
      QCoreApplication::processEvents();
      QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
      QCoreApplication::processEvents();
      EXPECT_EQ(w->focusWidget(), tin);
    }
    // The ESA's shaded box fills the bottom right: the width of both box columns.
    if (QLatin1String(c.form) == QLatin1String("5498-ESA")) {
      const QRect shade = OnWindow(w->Box(QStringLiteral("pnShade")), w);
      EXPECT_EQ(shade.right(), OnWindow(w->Box(QStringLiteral("pnBlank4")), w).right());
    }
    CloseFormWindows();
  }
}

// Boxes 13b and 13c of the 5498 share the right box column, side by side, as on the paper form:
// together as wide as box 12b above them.
TEST_F(Form5498FamilyPanelsTest, Boxes13bAnd13cShareTheRightBoxColumn) {
  fvform::TFormWindow* w = OpenForm(QStringLiteral("5498"));
  ASSERT_TRUE(w);
  w->show();
  QCoreApplication::processEvents();
  const TTaxPanel* above = w->Box(QStringLiteral("pn12b"));
  const TTaxPanel* year = w->Box(QStringLiteral("pn13b"));
  const TTaxPanel* code = w->Box(QStringLiteral("pn13c"));
  ASSERT_TRUE(above && year && code);
  const QRect a = OnWindow(above, w), y = OnWindow(year, w), c = OnWindow(code, w);
  EXPECT_EQ(y.left(), a.left());
  EXPECT_EQ(c.right(), a.right());
  EXPECT_EQ(c.top(), y.top());
}

// Box 6 of the 5498-SA has its three kinds of account one above the other, in the tab order
// HSA, Archer MSA, MA MSA.
TEST_F(Form5498FamilyPanelsTest, TheKindsOfAccountOfThe5498SAStandOneAboveTheOther) {
  fvform::TFormWindow* w = OpenForm(QStringLiteral("5498-SA"));
  ASSERT_TRUE(w);
  w->show();
  QCoreApplication::processEvents();
  QWidget* kinds[] = {w->Control(QStringLiteral("chHSA")), w->Control(QStringLiteral("chArcher")),
                      w->Control(QStringLiteral("chMSA"))};
  for (QWidget* k : kinds) ASSERT_TRUE(k);
  for (int i = 1; i < 3; ++i) {
    const QRect above = OnWindow(kinds[i - 1], w), below = OnWindow(kinds[i], w);
    EXPECT_EQ(below.left(), above.left());
    EXPECT_GE(below.top(), above.bottom());
    EXPECT_EQ(kinds[i - 1]->nextInFocusChain(), kinds[i]);
  }
}

}  // namespace
}  // namespace panels5498
}  // namespace apptest
