// Tests of the mouse pointer in the SSA e-file dialogs (the W-2 and W-2c options dialogs, the
// Maryland and Idaho reconciliation dialogs): after a key moves the focus, a pointer resting
// over the new active edit moves to that edit's right end at its vertical middle, and one
// elsewhere stays; checking "Resubmission" puts the pointer on the WFID edit's centre.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <functional>
#include <memory>

#include "core/vexmo/Keyboard.h"
#include "efile/IDW2.h"
#include "efile/MW508.h"
#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"

namespace {

void SendKey(QWidget* to, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(to, &press);
  QApplication::sendEvent(to, &release);
  QApplication::processEvents();
}

// The right end at the vertical middle of a widget, typed from the rule, in global coordinates.
QPoint RightEnd(QWidget* w) {
  const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
  return QPoint(topLeft.x() + w->width() - 1, topLeft.y() + w->height() / 2);
}

struct Fixture {
  std::unique_ptr<QDialog> dialog;
  QWidget* from;  // has the focus before the key
  QWidget* to;    // the edit the key moves the focus to
};

void Show(QDialog& d) {
  d.show();
  d.activateWindow();
  QApplication::processEvents();
}

TEST(EFileDialogKeys, ThePointerFollowsTheFocusToTheEndOfTheEdit) {
  struct Case {
    const char* name;
    std::function<Fixture()> make;
  };
  const Case cases[] = {
      {"W-2 options: Resubmission to WFID",
       [] {
         auto d = std::make_unique<TfmSelectDriveW2>();
         Show(*d);
         d->chWFID->setChecked(true);
         Fixture f{nullptr, d->chWFID, d->edWFID};
         f.dialog = std::move(d);
         return f;
       }},
      {"W-2c options: Resubmission to WFID",
       [] {
         auto d = std::make_unique<TfmSelectDriveW2c>();
         Show(*d);
         d->chWFID->setChecked(true);
         Fixture f{nullptr, d->chWFID, d->edWFID};
         f.dialog = std::move(d);
         return f;
       }},
      {"Maryland: MW506 withholding to the first number box after it",
       [] {
         auto d = std::make_unique<Tmw508>();
         Show(*d);
         Fixture f{nullptr, d->mw5082, d->mw5083A};
         f.dialog = std::move(d);
         return f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f = c.make();
    f.from->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(f.from->hasFocus() || f.from->isAncestorOf(QApplication::focusWidget()));
    // Over the left part of the edit the key moves to: it follows to the right end.
    const QPoint overLeft = f.to->mapToGlobal(QPoint(4, f.to->height() / 2));
    QCursor::setPos(overLeft);
    if (QCursor::pos() != overLeft) GTEST_SKIP() << "the platform keeps no pointer position";
    SendKey(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(f.to->hasFocus() || f.to->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(QCursor::pos(), RightEnd(f.to));
    // Away from the edit (left of it), a key leaves the pointer where it is.
    f.from->setFocus(Qt::OtherFocusReason);
    const QPoint away = f.to->mapToGlobal(QPoint(-30, f.to->height() / 2));
    QCursor::setPos(away);
    SendKey(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QCursor::pos(), away);
  }
}

TEST(EFileDialogKeys, WherePointerGoesForTheActiveControl) {
  TfmSelectDriveW2 d;
  Show(d);
  d.chWFID->setChecked(true);
  d.edWFID->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  const QPoint origin = d.edWFID->mapToGlobal(QPoint(0, 0));
  const int w = d.edWFID->width(), h = d.edWFID->height(), mid = origin.y() + h / 2;
  const QPoint end(origin.x() + w - 1, mid);
  struct Case {
    const char* name;
    QPoint cursor;
    bool moves;
  };
  const Case cases[] = {
      {"inside, at the middle", {origin.x() + 3, mid}, true},
      {"inside, just under one height below the middle", {origin.x() + 3, mid + h - 1}, true},
      {"one height below the middle", {origin.x() + 3, mid + h}, false},
      {"on the left edge", {origin.x(), mid}, false},
      {"on the right edge", {origin.x() + w - 1, mid}, false},
      {"left of the edit", {origin.x() - 10, mid}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto to = Vexmo::EditEndCursorPoint(&d, c.cursor);
    ASSERT_EQ(to.has_value(), c.moves);
    if (c.moves) {
      EXPECT_EQ(*to, end);
    }
  }
  // Only an edit draws the pointer: the state list does not.
  d.StateList->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  const QPoint overList = d.StateList->mapToGlobal(QPoint(5, d.StateList->height() / 2));
  EXPECT_FALSE(Vexmo::EditEndCursorPoint(&d, overList).has_value());
}

TEST(EFileDialogKeys, CheckingResubmissionCentresThePointerOnTheWfid) {
  for (bool w2c : {false, true}) {
    SCOPED_TRACE(w2c ? "W-2c" : "W-2");
    std::unique_ptr<TfmSelectDriveSsa> d;
    if (w2c)
      d = std::make_unique<TfmSelectDriveW2c>();
    else
      d = std::make_unique<TfmSelectDriveW2>();
    Show(*d);
    QCursor::setPos(QPoint(1, 1));
    if (QCursor::pos() != QPoint(1, 1)) GTEST_SKIP() << "the platform keeps no pointer position";
    d->chWFID->click();
    QApplication::processEvents();
    EXPECT_TRUE(d->edWFID->hasFocus());
    EXPECT_EQ(QCursor::pos(), d->edWFID->mapToGlobal(d->edWFID->rect().center()));
    // Read from a file, the box is checked without moving the pointer.
    d->chWFID->setChecked(false);
    QCursor::setPos(QPoint(1, 1));
    d->chWFID->setChecked(true);
    EXPECT_EQ(QCursor::pos(), QPoint(1, 1));
  }
}

}  // namespace
