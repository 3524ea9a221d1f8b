// Keyboard and focus helpers for Qt widgets.
#include "core/vexmo/Keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DesktopWindows.h"

namespace Vexmo {

namespace {

constexpr char kTagProperty[] = "tag";
constexpr char kAutoSelectProperty[] = "fvAutoSelect";
constexpr char kAutoSelectInstalled[] = "fvAutoSelectFilter";

// QLineEdit's maximum length when none was set.
constexpr int kUnlimited = 32767;

bool IsMemo(const QWidget* w) {
  return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool CanTakeTabFocus(QWidget* form, QWidget* w) {
  return w && w != form && form->isAncestorOf(w) && !w->isWindow() && w->isEnabled() &&
         w->isVisibleTo(form) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// One character short of the maximum length (the key about to be typed fills it).
bool OneShortOfFull(const QLineEdit* edit) {
  const int max = edit->maxLength();
  if (max <= 0 || max >= kUnlimited) return false;
  return Trim(edit->text()).size() == max - 1;
}

// Select-all on entry for plain line edits, driven by a property so it can be switched.
class AutoSelectFilter : public QObject {
 public:
  using QObject::QObject;
  static AutoSelectFilter* instance() {
    static AutoSelectFilter* filter = new AutoSelectFilter(qApp);
    return filter;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    auto* focus = static_cast<QFocusEvent*>(event);
    if (!edit || focus->reason() == Qt::MouseFocusReason) return false;
    QPointer<QLineEdit> guard(edit);
    if (edit->property(kAutoSelectProperty).toBool()) {
      QTimer::singleShot(0, edit, [guard] {
        if (guard && guard->hasFocus()) guard->selectAll();
      });
    } else {
      // Qt selects the whole text on keyboard entry by itself; with the flag off the
      // caret stays where it was.
      const int caret = edit->cursorPosition();
      QTimer::singleShot(0, edit, [guard, caret] {
        if (guard && guard->hasFocus()) guard->setCursorPosition(caret);
      });
    }
    return false;
  }
};

// The key preview of one form.
class EnterAsTabFilter : public QObject {
 public:
  EnterAsTabFilter(QWidget* form, std::function<bool()> enterIsTab,
                   std::function<bool()> autoReturn)
      : QObject(form),
        form_(form),
        enterIsTab_(std::move(enterIsTab)),
        autoReturn_(std::move(autoReturn)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !form_ || w != form_->focusWidget() || !form_->isAncestorOf(w)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QChar c;
    if (!key->text().isEmpty()) {
      c = key->text().at(0);
    } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      c = QChar(13);
    } else {
      return false;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    EnterAsTab(form_, c, enterIsTab_ && enterIsTab_(), autoReturn_ && autoReturn_());
    return c.isNull();  // a cleared key never reaches the control
  }

 private:
  QPointer<QWidget> form_;
  std::function<bool()> enterIsTab_;
  std::function<bool()> autoReturn_;
};

// The mnemonic character of a caption ("&Save" -> 'S'), or a null character.
QChar Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text.at(i) != '&') continue;
    if (text.at(i + 1) == '&') {
      ++i;
      continue;
    }
    return text.at(i + 1).toUpper();
  }
  return QChar();
}

}  // namespace

int ControlTag(const QWidget* control) {
  if (!control) return 0;
  if (auto* db = qobject_cast<const fvui::DbEdit*>(control)) return db->tag();
  return control->property(kTagProperty).toInt();
}

void SetControlTag(QWidget* control, int tag) {
  if (!control) return;
  if (auto* db = qobject_cast<fvui::DbEdit*>(control)) {
    db->setTag(tag);
  } else {
    control->setProperty(kTagProperty, tag);
  }
}

QWidget* ActiveControl(QWidget* form) {
  if (!form) return nullptr;
  QWidget* w = form->focusWidget();
  return w && form->isAncestorOf(w) ? w : nullptr;
}

void FocusNextControl(QWidget* form) {
  if (!form) return;
  QWidget* start = ActiveControl(form);
  QWidget* w = start ? start : form;
  for (int guard = 0; guard < 100000; ++guard) {
    w = w->nextInFocusChain();
    if (!w || w == (start ? start : form)) break;
    if (CanTakeTabFocus(form, w)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void EnterAsTab(QWidget* form, QChar& key, bool enterIsTab, bool autoReturn) {
  QWidget* active = ActiveControl(form);
  if (!active || IsMemo(active)) return;
  if (enterIsTab && key == QChar(13)) {
    key = QChar(0);
    FocusNextControl(form);
    return;
  }
  if (!autoReturn || key == QChar(8)) return;
  auto* edit = qobject_cast<QLineEdit*>(active);
  if (!edit || ControlTag(edit) != AutoAdvanceTag || !OneShortOfFull(edit)) return;
  if (auto* db = qobject_cast<fvui::DbEdit*>(edit)) {
    if (db->autoAdvance()) return;  // the edit moves on by itself; never twice
    // After the key has been typed.
    QPointer<QWidget> f(form);
    QMetaObject::invokeMethod(
        form,
        [f] {
          if (f) FocusNextControl(f);
        },
        Qt::QueuedConnection);
  } else {
    FocusNextControl(form);
  }
}

void InstallEnterAsTab(QWidget* form, std::function<bool()> enterIsTab,
                       std::function<bool()> autoReturn) {
  if (form) new EnterAsTabFilter(form, std::move(enterIsTab), std::move(autoReturn));
}

std::optional<QPoint> CursorSnapPoint(const QRect& globalRect, const QPoint& cursor) {
  const int centerY = globalRect.top() + globalRect.height() / 2;
  const bool inX = cursor.x() > globalRect.left() && cursor.x() < globalRect.right();
  const bool inY = std::abs(cursor.y() - centerY) < globalRect.height();
  if (!inX || !inY) return std::nullopt;
  return QPoint(globalRect.right(), centerY);
}

namespace {
// Moves the pointer when a key typed in one form has been handled: at the key's release the
// focus is where the key left it (Tab, Enter as Tab, or the same control).
class CursorFollowFilter : public QObject {
 public:
  explicit CursorFollowFilter(QWidget* form) : QObject(form), form_(form) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyRelease || !form_) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != form_ && !form_->isAncestorOf(w))) return false;
    if (static_cast<QKeyEvent*>(event)->isAutoRepeat()) return false;
    if (auto to = EditEndCursorPoint(form_, QCursor::pos())) QCursor::setPos(*to);
    return false;
  }

 private:
  QPointer<QWidget> form_;
};
}  // namespace

std::optional<QPoint> EditEndCursorPoint(QWidget* form, const QPoint& cursor) {
  QWidget* active = ActiveControl(form);
  if (!qobject_cast<QLineEdit*>(active) && !qobject_cast<QAbstractSpinBox*>(active))
    return std::nullopt;
  // The inner edit of a number box stands for the box.
  if (auto* box = qobject_cast<QAbstractSpinBox*>(active->parentWidget());
      box && qobject_cast<QLineEdit*>(active))
    active = box;
  return CursorSnapPoint(QRect(active->mapToGlobal(QPoint(0, 0)), active->size()), cursor);
}

void InstallCursorFollow(QWidget* form) {
  if (form) new CursorFollowFilter(form);
}

void SnapCursorToEditEnd(QWidget* control) {
  if (!qobject_cast<QLineEdit*>(control)) return;
  const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
  if (auto to = CursorSnapPoint(global, QCursor::pos())) QCursor::setPos(*to);
}

void CenterCursorOn(QWidget* control) {
  if (control) QCursor::setPos(control->mapToGlobal(control->rect().center()));
}

void SetCursorAt(QWidget* control, int x, int y) {
  if (control) QCursor::setPos(control->mapToGlobal(QPoint(x, y)));
}

void SetEditsAutoSelect(QWidget* form, bool flag) {
  InstallControlHooks();
  if (!form) return;
  const auto edits = form->findChildren<QLineEdit*>();
  for (QLineEdit* edit : edits) {
    if (auto* db = qobject_cast<fvui::DbEdit*>(edit)) {
      db->setAutoSelect(flag);
    } else {
      edit->setProperty(kAutoSelectProperty, flag);
      if (!edit->property(kAutoSelectInstalled).toBool()) {
        edit->installEventFilter(AutoSelectFilter::instance());
        edit->setProperty(kAutoSelectInstalled, true);
      }
    }
    edit->setCursorPosition(0);
    edit->deselect();
  }
}

void DisableChildControls(QWidget* container, bool disable) {
  if (!container) return;
  const auto children = container->findChildren<QWidget*>();
  for (QWidget* w : children) {
    if (!w->isWindow()) w->setEnabled(!disable);
  }
}

bool FireAccelerator(QWidget* window, int key) {
  if (!window) return false;
  const QChar wanted = QChar(key).toUpper();
  const auto buttons = window->findChildren<QAbstractButton*>();
  for (QAbstractButton* b : buttons) {
    if (b->window() == window && b->isVisible() && b->isEnabled() &&
        Mnemonic(b->text()) == wanted) {
      b->click();
      return true;
    }
  }
  const auto labels = window->findChildren<QLabel*>();
  for (QLabel* l : labels) {
    QWidget* buddy = l->buddy();
    if (buddy && l->window() == window && buddy->isEnabled() && Mnemonic(l->text()) == wanted) {
      buddy->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
  }
  return false;
}

void PostAltKey(QWidget* window, int key) {
  if (!window) return;
  QPointer<QWidget> w(window);
  QMetaObject::invokeMethod(
      window,
      [w, key] {
        if (w) FireAccelerator(w, key);
      },
      Qt::QueuedConnection);
}

std::optional<bool> CapsLockState() {
  // The X server's lock state on an X11 desktop, else the keyboard LEDs the kernel exposes.
  return fvui::LockKeyState(fvui::LockKey::CapsLock);
}

bool IsCapsLockOn() { return CapsLockState().value_or(false); }

void InstallControlHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  fvui::DbCapEdit::setProperCase([](const QString& text) { return ProperCase(text, true); });
}

}  // namespace Vexmo
