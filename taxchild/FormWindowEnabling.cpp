// The enabling rules of a form window's commands held for every way of reaching them: the menu
// items follow the rules at each change of the table's state and record, and a shortcut or a
// toolbar button works the rules out again before its command runs (a long operation may have
// begun since), running the command only when its item would be enabled in the opened menu.
//
// What it must never do: run a command whose item is disabled or hidden, or start anything of
// its own (the roll-forward start of the File menu's opening stays with the menu).
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "core/vexmo/Keyboard.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "shell/Main.h"
#include "taxchild/FormStatusIcon.h"
#include "taxchild/FormWindow.h"
#include "taxchild/FormWindowDetail.h"

namespace fvform {

namespace {

// Filters the shortcut events of the window's menu items: the item's rule is worked out, and a
// shortcut whose item is now disabled or hidden is swallowed. Before any key of the active
// window decides on a shortcut (its ShortcutOverride), the rules are worked out too, so that an
// item a finished long operation left disabled takes its key again.
class FormShortcutGuard : public QObject {
 public:
  FormShortcutGuard(TFormWindow* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("FormShortcutGuard"));
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      QMdiArea* area = fvMain ? fvMain->MdiArea() : nullptr;
      QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
      if (window_ && active && active->widget() == window_.data())
        fvui::runGuarded([this] { window_->UpdateCommandStates(true); });
      return false;
    }
    if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
    auto* item = qobject_cast<QAction*>(watched);
    bool allowed = true;
    fvui::runGuarded([&] { allowed = window_ && window_->CommandAllowed(item); });
    return !allowed;
  }

 private:
  QPointer<TFormWindow> window_;
};

// The menu that holds an item (its first associated menu).
QMenu* FormMenuHolding(QAction* item) {
  for (QObject* o : item->associatedObjects())
    if (auto* m = qobject_cast<QMenu*>(o)) return m;
  return qobject_cast<QMenu*>(item->parent());
}

}  // namespace

bool TFormWindow::EnablingHasRecords() const {
  if (!txForm || !txForm->active()) return false;
  if (countKnown_) return KnownRecordCount > 0;
  // Browsing, the window stands on a row whenever the table has one under its filter: no count,
  // which on a database server reads every row of a large table again at each opening of a menu.
  if (txForm->state() == fvdb::DatasetState::Browse) return !txForm->isEmpty();
  return txForm->recordCount() > 0;
}

void TFormWindow::UpdateCommandStates(bool countKnown) {
  if (destroyed_ || !txForm || !muMainFile) return;
  countKnown_ = countKnown;
  try {
    EnableFileMenuItems();
    muMainToolsClick();
    muMainOrderByClick();
    muMainSecurityClick();
  } catch (...) {
    countKnown_ = false;
    throw;
  }
  countKnown_ = false;
}

bool TFormWindow::CommandAllowed(QAction* item) {
  UpdateCommandStates();
  if (!item) return true;
  // The item and every submenu above it must be enabled and offered, as in the opened menu.
  QAction* at = item;
  for (int depth = 0; at && depth < 8; ++depth) {
    if (!at->isEnabled() || !at->isVisible()) return false;
    QMenu* menu = FormMenuHolding(at);
    if (!menu || menus_.contains(menu)) break;
    at = menu->menuAction();
  }
  return true;
}

void TFormWindow::GuardShortcuts() {
  auto* guard =
      findChild<QObject*>(QStringLiteral("FormShortcutGuard"), Qt::FindDirectChildrenOnly);
  if (!guard) guard = new FormShortcutGuard(this);
  // Items a form adds after the window was built are found at each activation; installing the
  // filter again on an item keeps one copy.
  for (QMenu* m : menus_)
    for (QAction* a : m->findChildren<QAction*>())
      if (!a->shortcut().isEmpty()) a->installEventFilter(guard);
}

void TFormWindow::UpdateStatusIcon() {
  if (!PaintBox || !txForm) return;
  const fvdb::DatasetState s = txForm->state();
  TStatusIconState state = TStatusIconState::Browse;
  if (s == fvdb::DatasetState::Edit)
    state = TStatusIconState::Edit;
  else if (s == fvdb::DatasetState::Insert)
    state = Totaling ? TStatusIconState::Totals : TStatusIconState::Insert;
  PaintBox->SetState(state, PasswordProtected);
}

void TFormWindow::ApplyEntrySettings() {
  const bool autoSelect = !fvMain || fvMain->Settings().AutoSelect;
  Vexmo::SetEditsAutoSelect(this, autoSelect);
  if (property("EntryKeysInstalled").toBool()) return;
  setProperty("EntryKeysInstalled", true);
  // The fixed-length boxes move on by the user's setting alone, never by themselves.
  for (fvui::DbEdit* e : findChildren<fvui::DbEdit*>())
    if (e->tag() == Vexmo::AutoAdvanceTag) e->setAutoAdvance(false);
  InstallUserEntryKeys(this);
  // After each key the pointer follows the focus to the end of the active edit.
  Vexmo::InstallCursorFollow(this);
  form_window_detail::InstallWindowKeys(this);
}

}  // namespace fvform
