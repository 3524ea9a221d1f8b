// Menu keys before the line-editing keys of the X11 key scheme (see MenuKeysFirst.h).
#include "platform/ui/MenuKeysFirst.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace fvui {

namespace {

// The Ctrl+letter keys a line edit keeps for itself on X11 and not on the program's other
// platforms (where these are menu keys): to the end of the line, delete to its end, delete the
// whole line, delete a character.
bool IsEditingOnlyKey(const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
  switch (key.key()) {
    case Qt::Key_D:
    case Qt::Key_E:
    case Qt::Key_K:
    case Qt::Key_U:
      return true;
    default:
      return false;
  }
}

bool IsLineEdit(const QObject* o) {
  return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
         qobject_cast<const QComboBox*>(o);
}

class MenuKeys : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || !IsLineEdit(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isX11LineEditingKey(*key)) return false;
    // Not claimed: a shortcut that has the key runs; without one the key reaches the edit.
    key->ignore();
    return true;
  }
};

// The edit's keys that the window's enabled actions carry go to the actions.
class ActionKeys : public QObject {
 public:
  ActionKeys(QWidget* edit, QWidget* window) : QObject(edit), window_(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || !window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* a : window_->findChildren<QAction*>()) {
      if (!a->isEnabled() || !a->shortcuts().contains(pressed)) continue;
      // Not claimed by the edit: the window's shortcut runs.
      key->ignore();
      return true;
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

void giveActionKeysFirst(QWidget* edit, QWidget* window) {
  if (!edit || !window) return;
  edit->installEventFilter(new ActionKeys(edit, window));
}

bool isX11LineEditingKey(const QKeyEvent& key) {
  if (!IsEditingOnlyKey(key)) return false;
  // Only where the platform's key scheme makes it a line-editing key.
  const QKeySequence pressed(key.keyCombination());
  for (QKeySequence::StandardKey k : {QKeySequence::MoveToEndOfLine, QKeySequence::DeleteEndOfLine,
                                      QKeySequence::DeleteCompleteLine, QKeySequence::Delete})
    if (QKeySequence::keyBindings(k).contains(pressed)) return true;
  return false;
}

void installMenuKeysFirst() {
  static MenuKeys* filter = nullptr;
  if (filter || !qApp) return;
  filter = new MenuKeys();
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace fvui
