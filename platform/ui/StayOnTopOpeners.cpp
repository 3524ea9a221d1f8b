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
  // The stay-on-top window the user works in, when the active window is one.
  static QWidget* StayOnTopOpener(const QWidget* w) {
    QWidget* opener = QApplication::activeWindow();
    return opener && opener != w && IsStackedWindow(opener) && StaysOnTop(opener) &&
                   opener->windowHandle()
               ? opener
               : nullptr;
  }

  // Lifts the window for its showing, owned by the stay-on-top window it was opened from: the
  // window manager keeps a window above its owner, where one owned by the main window could go
  // below the opener.
  void Lift(QWidget* w, QWindow* handle) {
    w->setProperty(kLifted, true);
    handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
    QWidget* opener = StayOnTopOpener(w);
    if (opener && handle->transientParent() != opener->windowHandle()) {
      owners_.insert(handle, handle->transientParent());
      handle->setTransientParent(opener->windowHandle());
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The show event comes before the window is mapped: the window manager gets the state with
    // the window. A window already showing that the program raises (the help window asked for
    // again from a stay-on-top window) says so by its z-order change.
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::ZOrderChange) ||
        !watched->isWidgetType())
      return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!IsStackedWindow(w)) return false;
    QWindow* handle = w->windowHandle();
    if (!handle) return false;
    if (type == QEvent::Hide) {
      // Lifted for one showing: the next one asks again.
      if (w->property(kLifted).toBool()) {
        w->setProperty(kLifted, false);
        handle->setFlags(handle->flags() & ~Qt::WindowStaysOnTopHint);
        if (owners_.contains(handle)) handle->setTransientParent(owners_.take(handle));
      }
      return false;
    }
    if (StaysOnTop(w)) return false;
    if (type == QEvent::ZOrderChange) {
      // Raised while showing: lifted only when the user works in a stay-on-top window (a window
      // raised for another reason keeps its place among the ordinary ones).
      if (w->isVisible() && StayOnTopOpener(w)) Lift(w, handle);
      return false;
    }
    if (stayOnTopWindowShowing(w)) Lift(w, handle);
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
