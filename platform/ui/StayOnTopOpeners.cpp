// What a stay-on-top window opens or says comes above it (see StayOnTopOpeners.h).
#include "platform/ui/StayOnTopOpeners.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace fvui {

namespace stay_on_top_detail {

// A window the rule is about: a window of its own that the window manager stacks (not a menu,
// a combo's list, a tooltip or a child widget).
bool IsStackedWindow(const QWidget* w) {
  if (!w || !w->isWindow()) return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SubWindow &&
         type != Qt::ForeignWindow;
}

bool StaysOnTop(const QWidget* w) {
  if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
  const QWindow* handle = w->windowHandle();
  return handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint);
}

constexpr const char* kLifted = "fvLiftedOnTop";

class Lifter : public QObject {
 private:
  // The owners the lifted windows had before, given back when they hide.
  QHash<QWindow*, QPointer<QWindow>> owners_;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The show event comes before the window is mapped: the window manager gets the state with
    // the window.
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) ||
        !watched->isWidgetType())
      return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!IsStackedWindow(w)) return false;
    QWindow* handle = w->windowHandle();
    if (!handle) return false;
    if (event->type() == QEvent::Hide) {
      // Lifted for one showing: the next one asks again.
      if (w->property(kLifted).toBool()) {
        w->setProperty(kLifted, false);
        handle->setFlags(handle->flags() & ~Qt::WindowStaysOnTopHint);
        if (owners_.contains(handle)) handle->setTransientParent(owners_.take(handle));
      }
      return false;
    }
    if (StaysOnTop(w) || !stayOnTopWindowShowing(w)) return false;
    w->setProperty(kLifted, true);
    handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
    // Owned by the stay-on-top window it was opened from: the window manager keeps a window
    // above its owner, where one owned by the main window could go below the opener.
    QWidget* opener = QApplication::activeWindow();
    if (opener && opener != w && IsStackedWindow(opener) && StaysOnTop(opener) &&
        opener->windowHandle() && handle->transientParent() != opener->windowHandle()) {
      owners_.insert(handle, handle->transientParent());
      handle->setTransientParent(opener->windowHandle());
    }
    return false;
  }
};

}  // namespace stay_on_top_detail

bool stayOnTopWindowShowing(const QWidget* except) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == except || !w->isVisible() || !stay_on_top_detail::IsStackedWindow(w)) continue;
    if (stay_on_top_detail::StaysOnTop(w)) return true;
  }
  return false;
}

void installStayOnTopOpeners() {
  static stay_on_top_detail::Lifter* lifter = nullptr;
  if (lifter || !qApp) return;
  lifter = new stay_on_top_detail::Lifter();
  lifter->setParent(qApp);
  qApp->installEventFilter(lifter);
}

}  // namespace fvui
