// The keys of a form window (Esc, Page Up/Down, Home/End, F8, F6 for a foreign address; F1 is
// the program's one rule, platform/ui/ContextHelp, which finds the box's topic or the window's),
// the "What's this?" menus of the boxes with a topic of their own, and the clicks it catches on
// the payer header, the payer's state labels and the boxes.
//
// What it must never do: post a return the user is still inserting on a paging key.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "controls/DrawHelpers.h"
#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/FormWindow.h"
#include "taxchild/FormWindowDetail.h"

namespace fvform {

// --- context help ----------------------------------------------------------------------------

namespace form_window_detail {

int HelpTopicOf(const QWidget* control, const QWidget* window) {
  if (!control || !window || !window->isAncestorOf(control)) return 0;
  return fvui::HelpContextWithin(control, window);
}

void AddWhatsThisMenus(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // The controls a user can focus: a box frame's topic goes to the edits inside it.
    if (w->focusPolicy() == Qt::NoFocus || w->property("WhatsThisMenu").toBool()) continue;
    if (HelpTopicOf(w, window) <= 0) continue;
    w->setProperty("WhatsThisMenu", true);
    auto* whatsThis = new QAction(QStringLiteral("What's this?"), w);
    whatsThis->setObjectName(QStringLiteral("popupHelpWhatsThis"));
    QObject::connect(whatsThis, &QAction::triggered, w, fvui::guarded([w, window] {
                       w->setFocus();
                       const int topic = HelpTopicOf(w, window);
                       if (topic > 0 && FVDM) FVDM->Main().ShowHelpTopic(topic);
                     }));
    w->addAction(whatsThis);
    w->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
}

// The window sees Home, End, Page Up and Page Down before the focused box does: while browsing
// Home and End go to the first and the last return, wherever the cursor stands (an edit would
// keep them for itself); Page Up and Page Down go to the prior and the next return (a drop-down
// box or a date box would change its value with them) unless a return is being added. A grid
// of the window keeps the paging keys for its own rows.
class HomeEndPreview : public QObject {
 public:
  explicit HomeEndPreview(TFormWindow* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const bool paging = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
    if (key->key() != Qt::Key_Home && key->key() != Qt::Key_End && !paging) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w != QApplication::focusWidget() || !window_->isAncestorOf(w)) return false;
    if (!window_->txForm) return false;
    if (paging) {
      if (window_->txForm->state() == fvdb::DatasetState::Insert) return false;
      if (qobject_cast<QAbstractItemView*>(w)) return false;
      // The window's own key handling: the return being edited is posted first.
      QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
      QCoreApplication::sendEvent(window_, &copy);
      return true;
    }
    if (window_->txForm->state() != fvdb::DatasetState::Browse) return false;
    fvui::runGuarded([this, key] {
      if (key->key() == Qt::Key_Home)
        window_->txForm->first();
      else
        window_->txForm->last();
    });
    return true;
  }

 private:
  QPointer<TFormWindow> window_;
};

void InstallWindowKeys(TFormWindow* window) { new HomeEndPreview(window); }

}  // namespace form_window_detail

// --- keys and clicks -------------------------------------------------------------------------

void TFormWindow::keyPressEvent(QKeyEvent* event) {
  const fvdb::DatasetState s = txForm->state();
  const bool browsing = s == fvdb::DatasetState::Browse;
  const bool editing = s == fvdb::DatasetState::Edit;
  const bool inserting = s == fvdb::DatasetState::Insert;
  try {
    switch (event->key()) {
      case Qt::Key_Escape:
        if (browsing)
          muMainFileExitClick();
        else
          CancelIfEmpty();
        return;
      case Qt::Key_PageUp:
        if (editing) Post();
        if (!inserting) txForm->prior();
        return;
      case Qt::Key_PageDown:
        if (editing) Post();
        if (!inserting) txForm->next();
        return;
      case Qt::Key_End:
        if (browsing) txForm->last();
        return;
      case Qt::Key_Home:
        if (browsing) txForm->first();
        return;
      case Qt::Key_F8:
        if (editing || inserting) Post();
        return;
      case Qt::Key_F6: {
        QWidget* city = Control(QStringLiteral("edCity"));
        if (city && city->hasFocus() && txForm->canModify()) {
          if (browsing) txForm->edit();
          fvdb::Field& f = txForm->fieldByName(QStringLiteral("Foreign"));
          f.setAsBoolean(!f.asBoolean());
          chForeignClick();
          if (auto* e = qobject_cast<QLineEdit*>(city)) e->selectAll();
        }
        return;
      }
      default:
        break;
    }
  } catch (const fvui::SilentAbort&) {
    return;
  }
  TTaxChild::keyPressEvent(event);
}

// The state and CFSP lists take only what they list: leaving one with another value refuses it
// (a beep, the box emptied, the focus back in it and its list dropped down), except while a
// run fills returns by itself.
void TFormWindow::RefuseUnlistedState(fvui::DbLookupCombo* combo) {
  if (Importing || Printing || Locating || BulkUpdating || !FVDM) return;
  const QString value = combo->currentText().trimmed().toUpper();
  if (value.isEmpty()) return;
  if (!combo->IsListed(value)) {
    fvui::prompter().beep();
    if (combo->lineEdit()) combo->lineEdit()->clear();
    QPointer<fvui::DbLookupCombo> keep(combo);
    QTimer::singleShot(0, combo, [keep] {
      if (!keep || !keep->isEnabled()) return;
      keep->setFocus(Qt::OtherFocusReason);
      keep->showPopup();
    });
  }
}

void TFormWindow::ShowStateIdHint(QWidget* combo, const QString& stateIdField) {
  // The combo and its edit carry one hint (the edit lies over the combo).
  QWidget* owner = combo;
  if (!owner->property("ListedOnly").toBool() && owner->parentWidget())
    owner = owner->parentWidget();
  const fvdb::Field* id = txForm && txForm->active() ? txForm->findField(stateIdField) : nullptr;
  const QString number = id ? id->asString().trimmed() : QString();
  const QString hint = number.isEmpty() ? QString() : QStringLiteral("|State ID: ") + number;
  if (fvui::hintOf(owner) == hint) return;
  fvui::setHint(owner, hint);
  for (QWidget* w : owner->findChildren<QWidget*>())
    if (w->property("StateIdField").isValid()) fvui::setHint(w, hint);
  // The status line was told of the old hint when the mouse came in: it follows the new one.
  fvui::HintManager::instance().showStatus(fvui::longHint(hint));
}

void TFormWindow::FollowFocusCaption(const QString& boxName, bool focused) {
  TTaxPanel* panel = Box(boxName);
  if (!panel) return;
  for (const TBoxDescription& b : desc_.Boxes)
    if (b.Name == boxName) {
      // Moving the focus between the box's own controls keeps the focus caption.
      const bool inside = panel->isAncestorOf(QApplication::focusWidget());
      panel->setCaption(focused || inside ? b.FocusCaption : b.Caption);
      return;
    }
}

bool TFormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    // A double-click in a state or CFSP box drops its list down.
    QObject* box = watched->property("ListedOnly").toBool() ? watched : watched->parent();
    if (auto* combo = qobject_cast<fvui::DbLookupCombo*>(box);
        combo && combo->property("ListedOnly").toBool() &&
        combo->property("DropsOnDoubleClick").toBool()) {
      combo->showPopup();
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && watched->property("ListedOnly").toBool()) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
      if (auto* combo = qobject_cast<fvui::DbLookupCombo*>(watched))
        fvui::runGuarded([this, combo] { RefuseUnlistedState(combo); });
  }
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
    if (const QVariant idField = watched->property("StateIdField"); idField.isValid())
      if (auto* w = qobject_cast<QWidget*>(watched)) ShowStateIdHint(w, idField.toString());
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
    if (const QVariant box = watched->property("FocusCaptionBox"); box.isValid())
      FollowFocusCaption(box.toString(), event->type() == QEvent::FocusIn);
  if ((event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) &&
      watched->property("HoverFocuses").toBool()) {
    // Moving over the box puts the cursor in it; a box that cannot take it is left alone.
    if (auto* p = qobject_cast<TTaxPanel*>(watched))
      for (QWidget* w : p->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisible()) {
          if (!w->hasFocus()) w->setFocus(Qt::MouseFocusReason);
          break;
        }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // A box that sends its clicks to another control (box 9 of the W-2G to the TIN edit).
    if (const QVariant to = watched->property("FocusOnClick"); to.isValid()) {
      FocusControl(to.toString());
      return true;
    }
    // The click is handled here: it does not go on to the box around the label.
    if (watched == memoClientInformation->viewport() || watched == lbTelephone ||
        watched == Box(QStringLiteral("pnPayer"))) {
      muMainFileClientClick(false);
      return true;
    }
    if (auto* l = qobject_cast<QLabel*>(watched); l && l->property("PayerStateLabel").toBool()) {
      muMainFileClientClick(true);
      return true;
    }
    if (auto* l = qobject_cast<QLabel*>(watched); l && l->property("ClientColumn").isValid()) {
      muMainFileClientClick(false, l->property("ClientAtRTN").toBool());
      return true;
    }
    // A caption label watched by the window: a click puts the cursor in its box when it can.
    if (auto* l = qobject_cast<QLabel*>(watched); l && l->buddy()) {
      if (l->buddy()->isEnabled()) l->buddy()->setFocus(Qt::MouseFocusReason);
      return true;
    }
    if (auto* p = qobject_cast<TTaxPanel*>(watched)) {
      for (QWidget* w : p->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled()) {
          w->setFocus();
          break;
        }
    }
  }
  // Leaving the payer block shows the payer as the client editor may have left it.
  if (event->type() == QEvent::FocusOut && watched == memoClientInformation && !destroyed_)
    fvui::runGuarded([this] { RefreshPayerHeader(); });
  if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
      watched->property("HighlightBox").isValid())
    if (TTaxPanel* box = Box(watched->property("HighlightBox").toString()))
      box->setColor(event->type() == QEvent::FocusIn ? clBtnFace() : QColor(Qt::white));
  return TTaxChild::eventFilter(watched, event);
}

void TFormWindow::WatchHighlightedBoxes() {
  for (const TBoxDescription& b : desc_.Boxes) {
    if (!b.HighlightOnFocus) continue;
    for (const TBoxControl& c : b.Controls)
      if (QWidget* w = Control(c.Name)) {
        w->setProperty("HighlightBox", b.Name);
        w->installEventFilter(this);
      }
  }
}

}  // namespace fvform
