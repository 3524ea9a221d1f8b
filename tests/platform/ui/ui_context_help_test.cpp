// The program's one F1 rule (platform/ui/ContextHelp): a press at a control opens the topic of
// the control, else of the nearest widget around it with one (its box, its page, its window,
// past a dialog's edge the window that owns it), else 0 (the contents); it is answered once,
// wherever it goes on to; F1 with a modifier is left to its own command; a window whose Help
// follows its page keeps its own topic in step; a message box of its own answers with the
// control it came up over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/ContextHelp.h"

namespace {

class ContextHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fvui::SetContextHelpLauncher([this](int context) { opened << context; });
  }
  void TearDown() override { fvui::SetContextHelpLauncher({}); }

  // What one press of `key` at `w` opened (-1: nothing).
  int Press(QWidget* w, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    opened.clear();
    QTest::keyClick(w, Qt::Key_F1, modifiers);
    if (opened.isEmpty()) return -1;
    EXPECT_EQ(opened.size(), 1) << "one press, one topic";
    return opened.first();
  }

  QList<int> opened;
};

TEST_F(ContextHelpTest, APressOpensTheNearestTopicFromTheControlOutwards) {
  // window (10) > box (20) > edit (30); window > bare box > bare edit; a dialog owned by the
  // window, with and without a topic of its own.
  QWidget window;
  window.setProperty("HelpContext", 10);
  auto* box = new QWidget(&window);
  box->setProperty("HelpContext", 20);
  auto* own = new QLineEdit(box);
  own->setProperty("HelpContext", 30);
  auto* inBox = new QLineEdit(box);
  auto* bareBox = new QWidget(&window);
  auto* bare = new QLineEdit(bareBox);
  QDialog ownDialog(&window);
  ownDialog.setProperty("HelpContext", 40);
  auto* inOwnDialog = new QPushButton(&ownDialog);
  QDialog plainDialog(&window);
  auto* inPlainDialog = new QPushButton(&plainDialog);
  QWidget nowhere;
  auto* lost = new QLineEdit(&nowhere);

  const struct {
    const char* what;
    QWidget* at;
    int topic;
  } cases[] = {
      {"a control with its own", own, 30},
      {"a control in a box with one", inBox, 20},
      {"a control of a bare box", bare, 10},
      {"the window itself", &window, 10},
      {"a control of a dialog with one", inOwnDialog, 40},
      {"a control of a dialog without one", inPlainDialog, 10},
      {"a window no widget of which has one", lost, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fvui::HelpContextAt(c.at), c.topic);
    EXPECT_EQ(Press(c.at), c.topic);
  }
  // Asked within the window, a control's own or its box's topic only.
  EXPECT_EQ(fvui::HelpContextWithin(bare, &window), 0);
  EXPECT_EQ(fvui::HelpContextWithin(inBox, &window), 20);
}

TEST_F(ContextHelpTest, F1WithAModifierIsLeftToItsOwnCommand) {
  QWidget window;
  window.setProperty("HelpContext", 10);
  auto* edit = new QLineEdit(&window);
  for (Qt::KeyboardModifiers m :
       {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
        Qt::KeyboardModifiers(Qt::ControlModifier)})
    EXPECT_EQ(Press(edit, m), -1);
  EXPECT_EQ(Press(edit, Qt::KeypadModifier), 10);
  // Without the rule set up, F1 is an ordinary key again.
  fvui::SetContextHelpLauncher({});
  EXPECT_EQ(Press(edit), -1);
  EXPECT_FALSE(fvui::ShowContextHelp(edit));
}

TEST_F(ContextHelpTest, AWindowWhoseHelpFollowsItsPageKeepsItsTopicInStep) {
  QDialog window;
  window.setProperty("HelpContext", 3360);
  auto* layout = new QVBoxLayout(&window);
  auto* pages = new QTabWidget(&window);
  layout->addWidget(pages);
  auto* first = new QWidget;
  first->setProperty("HelpContext", 772);
  auto* second = new QWidget;
  second->setProperty("HelpContext", 774);
  auto* third = new QWidget;  // no topic of its own
  pages->addTab(first, "1");
  pages->addTab(second, "2");
  pages->addTab(third, "3");
  auto* button = new QPushButton("Help", &window);
  layout->addWidget(button);
  fvui::FollowPageTopics(&window, pages);
  const int expected[] = {772, 774, 3360};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    pages->setCurrentIndex(page);
    EXPECT_EQ(Press(button), expected[page]);
    EXPECT_TRUE(fvui::ShowContextHelp(button));
    EXPECT_EQ(opened.last(), expected[page]);
  }
}

TEST_F(ContextHelpTest, AMessageBoxOfItsOwnAnswersWithTheControlItCameUpOver) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  edit->setProperty("HelpContext", 1420);
  window.show();
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  QMessageBox box;  // no parent, as the program's boxes
  box.setText("Field requires input.");
  box.show();
  QApplication::setActiveWindow(&box);
  QCoreApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), edit);
  QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
  EXPECT_EQ(Press(at), 1420);
  box.hide();
}

}  // namespace
