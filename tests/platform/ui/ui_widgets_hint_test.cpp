// Hints: splitting "short|long" with "~" line breaks, and the long part reaching the
// status callback when the mouse enters a control and the empty text when it leaves.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

#include "platform/ui/HintText.h"

namespace {

struct SplitCase {
  const char* hint;
  const char* shortPart;
  const char* longPart;
};

class HintSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(HintSplit, Parts) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(fvui::shortHint(c.hint), QString(c.shortPart)) << c.hint;
  EXPECT_EQ(fvui::longHint(c.hint), QString(c.longPart)) << c.hint;
}

INSTANTIATE_TEST_SUITE_P(
    Hints, HintSplit,
    ::testing::Values(SplitCase{"Locate a record|", "Locate a record", ""},
                      SplitCase{"|Move to first record", "", "Move to first record"},
                      SplitCase{"Both ways", "Both ways", "Both ways"}, SplitCase{"", "", ""},
                      SplitCase{
                          "[1099-MISC] Delete recipient (Ctrl+Del)~(with confirmation)|Delete "
                          "(with confirmation)",
                          "[1099-MISC] Delete recipient (Ctrl+Del)\n(with confirmation)",
                          "Delete (with confirmation)"},
                      // Only the first bar splits; a later one belongs to the long part.
                      SplitCase{"a|b|c", "a", "b|c"}));

class HintRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    fvui::HintManager::instance().setStatusCallback(
        [this](const QString& s) { shown.push_back(s); });
  }
  void TearDown() override { fvui::HintManager::instance().setStatusCallback(nullptr); }
  static void enter(QWidget& w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&w, &e);
  }
  static void leave(QWidget& w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
  }
  QStringList shown;
};

TEST_F(HintRouting, LongPartGoesToTheStatusCallbackOnce) {
  QWidget parent;
  auto* button = new QPushButton("&Select", &parent);
  fvui::setHint(button, "Select client \"ABC\"|Select the client~now");
  EXPECT_EQ(button->toolTip(), "Select client \"ABC\"");
  EXPECT_EQ(fvui::hintOf(button), "Select client \"ABC\"|Select the client~now");
  enter(*button);
  leave(*button);
  // Reported where it starts, not again by each parent it travels through.
  EXPECT_EQ(shown, (QStringList{"Select the client now", ""}));
}

TEST_F(HintRouting, ShortOnlyHintLeavesTheStatusLineAlone) {
  QPushButton button;
  fvui::setHint(&button, "Locate a record|");
  enter(button);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(button.toolTip(), "Locate a record");
}

TEST_F(HintRouting, EmptyShortPartShowsNoTooltipEvenOnAnActionButton) {
  QWidget window;
  QAction action("First");
  fvui::setHint(&action, "|First (Home)");
  EXPECT_EQ(action.statusTip(), "First (Home)");
  EXPECT_EQ(fvui::hintOf(&action), "|First (Home)");
  auto* button = new QToolButton(&window);
  button->setDefaultAction(&action);
  auto* plain = new QPushButton("x", &window);
  fvui::setHint(plain, "Tip~two lines|status");
  window.show();
  auto tipEvent = [](QWidget* w) {
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    return QApplication::sendEvent(w, &e) && e.isAccepted();
  };
  QToolTip::hideText();
  tipEvent(button);
  EXPECT_FALSE(QToolTip::isVisible());
  tipEvent(plain);
  EXPECT_EQ(QToolTip::text(), "Tip\ntwo lines");
  auto* other = new QPushButton("y", &window);
  fvui::setHint(other, "Other|");
  fvui::HintManager::instance().setShowHints(false);
  tipEvent(other);
  fvui::HintManager::instance().setShowHints(true);
  EXPECT_NE(QToolTip::text(), "Other");
  QToolTip::hideText();
}

// A tooltip written whole as "short|long" (setToolTip, not setHint) pops up its short part only.
TEST_F(HintRouting, ATooltipWrittenWithItsBarShowsTheShortPart) {
  QWidget window;
  auto* box = new QPushButton("x", &window);
  box->setToolTip("Indicates if this filer is inactive for reporting year 2015|");
  window.show();
  fvui::HintManager::instance();  // installed on the application
  QToolTip::hideText();
  QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(box, &e);
  EXPECT_EQ(QToolTip::text(), "Indicates if this filer is inactive for reporting year 2015");
  QToolTip::hideText();
}

// A tooltip written whole as "short|long" is a hint: the long part reaches the status line
// on entering, with the short part empty too; a later plain tooltip drops the old long part.
TEST_F(HintRouting, ATooltipWrittenWithItsBarSendsItsLongPart) {
  fvui::HintManager::instance();
  struct Case {
    const char* tooltip;
    const char* shownTip;
    const char* status;
  };
  const Case cases[] = {
      {"(Bad Installation)|Formvale is not installed correctly", "(Bad Installation)",
       "Formvale is not installed correctly"},
      {"|\"ABC\" has been marked INACTIVE", "", "\"ABC\" has been marked INACTIVE"},
      {"Session ID = {1}|Logged User: ann", "Session ID = {1}", "Logged User: ann"},
  };
  for (const Case& c : cases) {
    shown.clear();
    QPushButton box("x");
    box.setToolTip(QString::fromUtf8(c.tooltip));
    EXPECT_EQ(box.toolTip(), QString::fromUtf8(c.tooltip)) << "kept as written";
    EXPECT_EQ(fvui::shortHint(fvui::hintOf(&box)), QString::fromUtf8(c.shownTip)) << c.tooltip;
    EXPECT_EQ(fvui::hintOf(&box), QString::fromUtf8(c.tooltip));
    enter(box);
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.status)}) << c.tooltip;
    box.setToolTip("Plain");
    EXPECT_TRUE(box.statusTip().isEmpty());
    EXPECT_TRUE(fvui::hintOf(&box).isEmpty());
  }
}

// The long part of a control under the mouse that changes (a grid's row hint as the current
// row moves) goes to the status line at once; the same hint set again says nothing.
TEST_F(HintRouting, AChangedLongPartUnderTheMouseIsToldAtOnce) {
  QPushButton grid("grid");
  grid.setAttribute(Qt::WA_UnderMouse, true);
  grid.setToolTip("|\"A\" has been marked INACTIVE");
  grid.setToolTip("|\"A\" has been marked INACTIVE");
  grid.setToolTip(QString());
  QPushButton away("away");
  away.setToolTip("|B is a \"Correction Client\" ");
  EXPECT_EQ(shown, (QStringList{"\"A\" has been marked INACTIVE", ""}));
}

}  // namespace
