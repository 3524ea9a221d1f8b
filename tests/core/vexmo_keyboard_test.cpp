// Enter as Tab, automatic advance of full fields, select-all on entry, disabling controls,
// accelerators and the cursor rule, on a small headless form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Vexmo.h"
#include "core/vexmo/Keyboard.h"
#include "platform/ui/DbEdit.h"
#include "tests/core/vexmo_support.h"

namespace {

class VexmoKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{name, tin, zip, memo, db, last}) {
      layout->addWidget(w);
    }
    tin->setMaxLength(9);
    SetControlTag(tin, AutoAdvanceTag);
    zip->setMaxLength(5);  // not tagged
    db->setMaxLength(9);
    SetControlTag(db, AutoAdvanceTag);
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
  }

  // Types one character into the focused control as the window system would deliver it.
  void type(QWidget* target, int qtKey, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
  }

  QWidget form;
  QLineEdit* name = new QLineEdit;
  QLineEdit* tin = new QLineEdit;
  QLineEdit* zip = new QLineEdit;
  QPlainTextEdit* memo = new QPlainTextEdit;
  fvui::DbEdit* db = new fvui::DbEdit;
  QLineEdit* last = new QLineEdit;
};

TEST_F(VexmoKeyboard, EnterMovesOnOnlyWhenAsked) {
  name->setFocus();
  QChar key(13);
  EnterAsTab(&form, key, false, false);
  EXPECT_EQ(key, QChar(13));
  EXPECT_EQ(ActiveControl(&form), name);
  EnterAsTab(&form, key, true, false);
  EXPECT_TRUE(key.isNull());  // the control never sees it
  EXPECT_EQ(ActiveControl(&form), tin);
  memo->setFocus();
  key = QChar(13);
  EnterAsTab(&form, key, true, true);  // Enter in a memo is typed normally
  EXPECT_EQ(key, QChar(13));
  EXPECT_EQ(ActiveControl(&form), memo);
  QWidget empty;
  key = QChar(13);
  EnterAsTab(&empty, key, true, true);  // no active control
  EXPECT_EQ(key, QChar(13));
}

TEST_F(VexmoKeyboard, FullTaggedFieldAdvances) {
  InstallEnterAsTab(
      &form, [] { return true; }, [] { return true; });
  tin->setFocus();
  tin->setText("12345678");
  type(tin, Qt::Key_9, "9");            // the ninth digit
  EXPECT_EQ(tin->text(), "123456789");  // the key still lands in the TIN field
  EXPECT_EQ(ActiveControl(&form), zip);

  tin->setFocus();
  tin->setText("12345678");
  QChar backspace(8);
  EnterAsTab(&form, backspace, true, true);  // Backspace never moves the focus
  EXPECT_EQ(ActiveControl(&form), tin);
  QChar seven('7');
  EnterAsTab(&form, seven, true, false);  // automatic return off
  EXPECT_EQ(ActiveControl(&form), tin);
  tin->setText("1234567");
  EnterAsTab(&form, seven, true, true);  // two short
  EXPECT_EQ(ActiveControl(&form), tin);

  zip->setFocus();
  zip->setText("1234");
  type(zip, Qt::Key_5, "5");  // untagged: stays
  EXPECT_EQ(ActiveControl(&form), zip);

  type(zip, Qt::Key_Return, "\r");  // Enter through the preview
  EXPECT_EQ(ActiveControl(&form), memo);
}

TEST_F(VexmoKeyboard, DataAwareEditAdvancesAfterTheKey) {
  db->setFocus();
  db->setText("12345678");
  QChar nine('9');
  EnterAsTab(&form, nine, false, true);
  EXPECT_EQ(ActiveControl(&form), db);  // not yet: posted
  QApplication::processEvents();
  EXPECT_EQ(ActiveControl(&form), last);

  // An edit that advances by itself is left to do so: the focus moves once, not twice.
  db->setAutoAdvance(true);
  db->setFocus();
  EnterAsTab(&form, nine, false, true);
  QApplication::processEvents();
  EXPECT_EQ(ActiveControl(&form), db);
}

TEST_F(VexmoKeyboard, AutoSelectOnKeyboardEntry) {
  name->setText("Acme");
  tin->setText("123456789");
  tin->setSelection(0, 3);
  SetEditsAutoSelect(&form, true);
  EXPECT_FALSE(tin->hasSelectedText());  // selection emptied, caret at the start
  EXPECT_EQ(tin->cursorPosition(), 0);
  EXPECT_TRUE(db->autoSelect());
  tin->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(tin->hasSelectedText());  // entered with the mouse: no selection
  name->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(name->selectedText(), "Acme");
  SetEditsAutoSelect(&form, false);
  EXPECT_FALSE(db->autoSelect());
  tin->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(tin->hasSelectedText());
  EXPECT_EQ(tin->cursorPosition(), 0);  // the caret stays where it was
}

TEST(VexmoControls, DisableChildControlsReachesEveryDepth) {
  QWidget panel;
  auto* box = new QGroupBox(&panel);
  auto* inner = new QCheckBox(box);
  auto* edit = new QLineEdit(&panel);
  DisableChildControls(&panel, true);
  EXPECT_TRUE(panel.isEnabled());  // the container itself is not changed
  EXPECT_FALSE(box->isEnabled());
  EXPECT_FALSE(inner->isEnabled());
  EXPECT_FALSE(edit->isEnabled());
  DisableChildControls(&panel, false);
  EXPECT_TRUE(inner->isEnabled());
  EXPECT_TRUE(edit->isEnabled());
}

TEST(VexmoControls, PostAltKeyFiresTheAccelerator) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* save = new QPushButton("&Save");
  auto* cancel = new QPushButton("Sa&&ve && &Cancel");
  auto* label = new QLabel("&Name");
  auto* edit = new QLineEdit;
  label->setBuddy(edit);
  layout->addWidget(save);
  layout->addWidget(cancel);
  layout->addWidget(label);
  layout->addWidget(edit);
  window.show();
  int saved = 0, cancelled = 0;
  QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });
  QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
  PostAltKey(&window, 's');
  EXPECT_EQ(saved, 0);  // posted, not sent
  QApplication::processEvents();
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(FireAccelerator(&window, Qt::Key_C));
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(FireAccelerator(&window, 'n'));
  EXPECT_EQ(window.focusWidget(), edit);
  EXPECT_FALSE(FireAccelerator(&window, 'v'));  // "&&" is no mnemonic
  PostAltKey(nullptr, 's');                     // no window: nothing
}

TEST(VexmoControls, CursorSnapsOnlyFromOverTheEdit) {
  const QRect edit(100, 200, 150, 20);  // centre y = 210, right = 249
  const struct {
    QPoint cursor;
    std::optional<QPoint> to;
  } cases[] = {
      {{150, 210}, QPoint(249, 210)},
      {{101, 191}, QPoint(249, 210)},  // within one height of the centre
      {{100, 210}, std::nullopt},      // on the left edge: not strictly inside
      {{249, 210}, std::nullopt},
      {{150, 230}, std::nullopt},  // exactly one height away
      {{150, 189}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CursorSnapPoint(edit, c.cursor), c.to) << c.cursor.x() << "," << c.cursor.y();
  }
  QLabel notAnEdit;
  SnapCursorToEditEnd(&notAnEdit);  // only edits are handled
  SnapCursorToEditEnd(nullptr);
}

TEST(VexmoControls, CapsLockAndHooks) {
  const std::optional<bool> state = CapsLockState();
  EXPECT_EQ(IsCapsLockOn(), state.value_or(false));
  InstallControlHooks();
  EXPECT_EQ(fvui::DbCapEdit::properCase("the bank of the west"), "The Bank of the West");
}

}  // namespace
