// F1 everywhere: the walk from the focused control to its topic, and the one application
// filter that answers every plain F1 with it.
#include "platform/ui/ContextHelp.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QSet>
#include <QTabWidget>
#include <QWidget>

#include "platform/ui/Guard.h"

namespace fvui {

namespace {

int OwnContext(const QWidget* w) { return w->property("HelpContext").toInt(); }

// Sees every key press of the program before the widget it goes to: a plain F1 is answered
// here and goes no further, so no control keeps it for itself and no parent answers it again.
class ContextHelpKey : public QObject {
 public:
  explicit ContextHelpKey(HelpLauncher launcher) : launcher_(std::move(launcher)) {
    qApp->installEventFilter(this);
    // A window that belongs to no other (a message box) answers, where it has no topic, with
    // the control the cursor was in when it came up.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (!old || !now || old->window() == now->window() || now->window()->parentWidget()) return;
      for (auto it = openers_.begin(); it != openers_.end();)
        it = it.value() ? std::next(it) : openers_.erase(it);
      openers_[now->window()] = old;
    });
  }
  void SetLauncher(HelpLauncher launcher) { launcher_ = std::move(launcher); }
  const HelpLauncher& Launcher() const { return launcher_; }

  // The topic of a press at `at`: the rule's, and for a window of its own without one, that of
  // the control it came up over.
  int TopicAt(const QWidget* at) const {
    int context = HelpContextAt(at);
    QSet<const QWidget*> seen;
    while (context == 0 && at) {
      const QWidget* window = at->window();
      if (window->parentWidget() || seen.contains(window)) break;
      seen.insert(window);
      at = openers_.value(window);
      context = HelpContextAt(at);
    }
    return context;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    // A key press goes first to the focused control (a window without one takes it itself,
    // an open list or menu its popup): the press is there.
    const int context = TopicAt(static_cast<QWidget*>(watched));
    if (launcher_) runGuarded([this, context] { launcher_(context); });
    return true;
  }

 private:
  HelpLauncher launcher_;
  QHash<const QWidget*, QPointer<QWidget>> openers_;  // window -> the control it came up over
};

QPointer<ContextHelpKey>& Key() {
  static QPointer<ContextHelpKey> key;
  return key;
}

}  // namespace

int HelpContextAt(const QWidget* widget) { return HelpContextWithin(widget, nullptr); }

int HelpContextWithin(const QWidget* widget, const QWidget* limit) {
  for (const QWidget* w = widget; w && w != limit; w = w->parentWidget())
    if (const int context = OwnContext(w); context > 0) return context;
  return 0;
}

void SetHelpContexts(std::initializer_list<std::pair<QWidget*, int>> topics) {
  for (const auto& [w, topic] : topics)
    if (w) w->setProperty("HelpContext", topic);
}

void FollowPageTopics(QWidget* window, QTabWidget* pages) {
  const int own = OwnContext(window);
  auto follow = [window, pages, own] {
    const QWidget* page = pages->currentWidget();
    const int topic = page ? OwnContext(page) : 0;
    window->setProperty("HelpContext", topic > 0 ? topic : own);
  };
  QObject::connect(pages, &QTabWidget::currentChanged, window, follow);
  follow();
}

void SetContextHelpLauncher(HelpLauncher launcher) {
  if (!launcher) {
    delete Key().data();
    return;
  }
  if (Key())
    Key()->SetLauncher(std::move(launcher));
  else
    Key() = new ContextHelpKey(std::move(launcher));
}

bool ShowContextHelp(const QWidget* widget) {
  if (!Key() || !Key()->Launcher()) return false;
  const int context = Key()->TopicAt(widget);
  runGuarded([context] { Key()->Launcher()(context); });
  return true;
}

}  // namespace fvui
