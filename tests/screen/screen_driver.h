// The driver of the real-screen test: keys and clicks through the X server (xdotool, so the
// window manager sees them as a user's), what the window manager says of the windows (their
// stacking and the active window, from the root window's properties), screenshots, and a script
// of steps that runs from a timer, so that it goes on inside every modal loop the program enters.
//
// What it must never do: reach into the program to do what a user cannot (it only looks at
// widgets to find where to click and what they show), or wait a fixed time where a condition
// can be waited for.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

namespace screentest {

// Runs an X tool to its end; its standard output.
inline QString RunX(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(10000);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

inline void Key(const QString& keys) {
  RunX(QStringLiteral("xdotool"),
       {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

inline void Type(const QString& text) {
  RunX(QStringLiteral("xdotool"),
       {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
}

// A left click at a point of the widget (its middle when none is given), as the mouse gives it.
inline void Click(QWidget* w, QPoint at = QPoint(-1, -1)) {
  if (!w) return;
  if (at.x() < 0) at = w->rect().center();
  const QPoint g = w->mapToGlobal(at);
  RunX(QStringLiteral("xdotool"),
       {QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y()),
        QStringLiteral("click"), QStringLiteral("1")});
}

// The X window of a top-level widget (the one the window manager manages).
inline quint64 XWindowOf(const QWidget* w);

// The widths of the frame the window manager drew around the window (left, right, top, bottom),
// as it says them on the window; none while it has not framed it yet.
inline QList<int> FrameExtents(const QWidget* w) {
  const quint64 id = XWindowOf(w);
  if (!id) return {};
  const QString out = RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                                     QStringLiteral("_NET_FRAME_EXTENTS")});
  const int eq = out.indexOf(QLatin1Char('='));
  if (eq < 0) return {};
  QList<int> extents;
  for (const QString& part : out.mid(eq + 1).split(QLatin1Char(','))) extents << part.trimmed().toInt();
  return extents.size() == 4 ? extents : QList<int>{};
}

// Whether the window manager has framed the window with a title bar.
inline bool Framed(const QWidget* w) {
  const QList<int> e = FrameExtents(w);
  return !e.isEmpty() && e[2] > 0;
}

// A click on the close box of the window's frame (the window manager's title bar: openbox puts
// the close box at its right end).
inline bool ClickCloseBox(QWidget* w) {
  if (!w) return false;
  const QList<int> e = FrameExtents(w);
  if (e.isEmpty() || e[2] <= 0) return false;
  const QRect inner = w->window()->geometry();
  const int title = e[2] - e[3];  // (the top's width holds the title bar and the border below)
  const QPoint at(inner.right() - title / 2 - 2, inner.top() - e[2] + title / 2);
  RunX(QStringLiteral("xdotool"),
       {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
        QStringLiteral("click"), QStringLiteral("1")});
  return true;
}

// The X window of a top-level widget (the one the window manager manages).
inline quint64 XWindowOf(const QWidget* w) {
  if (!w) return 0;
  const QWidget* top = w->window();
  return top->windowHandle() ? quint64(top->windowHandle()->winId()) : 0;
}

// The managed windows from bottom to top, as the window manager stacks them.
inline QList<quint64> Stacking() {
  const QString out = RunX(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  QList<quint64> ids;
  const int hash = out.indexOf(QLatin1Char('#'));
  if (hash < 0) return ids;
  for (QString part : out.mid(hash + 1).split(QLatin1Char(','))) {
    bool ok = false;
    const quint64 id = part.trimmed().toULongLong(&ok, 16);
    if (ok) ids << id;
  }
  return ids;
}

// The window the window manager made active.
inline quint64 ActiveXWindow() {
  const QString out = RunX(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
  const int hash = out.indexOf(QLatin1Char('#'));
  return hash < 0
             ? 0
             : out.mid(hash + 1).trimmed().section(QLatin1Char(','), 0, 0).toULongLong(nullptr, 16);
}

// Whether `upper` stands above `lower` in the window manager's stacking.
inline bool StackedAbove(const QWidget* upper, const QWidget* lower) {
  const QList<quint64> order = Stacking();
  const int u = order.indexOf(XWindowOf(upper)), l = order.indexOf(XWindowOf(lower));
  return u >= 0 && l >= 0 && u > l;
}

// Whether nothing of the program's own covers the widget's window: it is the highest of the
// program's visible windows.
inline bool OnTopOfTheProgram(const QWidget* w) {
  const QList<quint64> order = Stacking();
  const int mine = order.indexOf(XWindowOf(w));
  if (mine < 0) return false;
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other == w->window() || !other->isVisible()) continue;
    if (order.indexOf(XWindowOf(other)) > mine) return false;
  }
  return true;
}

inline QString ShotFolder() {
  const QString f = qEnvironmentVariable("FV_SCREEN_SHOTS");
  return f.isEmpty() ? QDir::tempPath() : f;
}

// The whole screen as the user sees it.
inline QString Shot(const QString& name) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QString file = ShotFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
  if (screen) screen->grabWindow(0).save(file);
  return file;
}

// One window as the user sees it (its frame included).
inline QString ShotOf(const QWidget* w, const QString& name) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QString file = ShotFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
  if (screen && w) {
    const QRect r = w->window()->frameGeometry();
    screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file);
  }
  return file;
}

// The visible top-level widgets of a type, the newest last.
template <class T>
QList<T*> Visible() {
  QList<T*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) found << t;
  return found;
}

inline QMessageBox* BoxSaying(const QString& text) {
  for (QMessageBox* b : Visible<QMessageBox>())
    if (b->text().contains(text)) return b;
  return nullptr;
}

inline QWidget* WindowTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().contains(title)) return w;
  return nullptr;
}

// A script of steps: each waits for its condition, then acts. It runs from a timer, so it goes
// on inside the modal loops the program enters. A step that fails or waits too long keeps a
// screenshot and ends the process: a program stuck in a modal loop cannot be unwound.
class Script : public QObject {
 public:
  explicit Script(QString phase) : phase_(std::move(phase)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  }

  // Waits until `ready`, then runs `act` (when given).
  void Step(const QString& what, std::function<bool()> ready, std::function<void()> act = {},
            int timeoutMs = 20000) {
    steps_.push_back({what, std::move(ready), std::move(act), timeoutMs, {}});
  }
  // Waits until `fault` says nothing; when it never does, its last word is the failure.
  void Expect(const QString& what, std::function<QString()> fault, int timeoutMs = 5000) {
    steps_.push_back({what, [fault] { return fault().isEmpty(); }, {}, timeoutMs, fault});
  }
  void Do(const QString& what, std::function<void()> act) {
    Step(
        what, [] { return true; }, std::move(act));
  }

  // A failed check: the screenshot, the message, the end of the process.
  [[noreturn]] void Fail(const QString& message) {
    const QString file = Shot(phase_ + QStringLiteral("-failed"));
    std::fprintf(stderr, "\n[%s] FAILED at step \"%s\": %s\n  screenshot: %s\n", qPrintable(phase_),
                 qPrintable(current_), qPrintable(message), qPrintable(file));
    // What showed, from the bottom of the stacking up.
    const QList<quint64> order = Stacking();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible())
        std::fprintf(stderr, "  window %-24s \"%s\" stacked %lld%s\n", w->metaObject()->className(),
                     qPrintable(w->windowTitle()), (long long)order.indexOf(XWindowOf(w)),
                     w == QApplication::activeWindow() ? " (active for Qt)" : "");
    std::fflush(stderr);
    std::_Exit(1);
  }
  void Check(bool ok, const QString& message) {
    if (!ok) Fail(message);
  }

  void Start() {
    clock_.start();
    timer_.start(25);
  }
  bool Done() const { return steps_.empty(); }

 private:
  struct Entry {
    QString what;
    std::function<bool()> ready;
    std::function<void()> act;
    int timeoutMs;
    std::function<QString()> why;
  };

  void Tick() {
    if (busy_ || steps_.empty()) return;
    Entry& e = steps_.front();
    if (current_ != e.what) {
      current_ = e.what;
      since_.start();
      std::fprintf(stderr, "[%s] %6.1f s  %s\n", qPrintable(phase_), clock_.elapsed() / 1000.0,
                   qPrintable(e.what));
    }
    if (!e.ready()) {
      if (since_.elapsed() > e.timeoutMs)
        Fail(e.why ? e.why() : QStringLiteral("the condition never came"));
      return;
    }
    // The action may enter a modal loop: the timer keeps ticking there, for the next step.
    Entry step = std::move(e);
    steps_.pop_front();
    busy_ = true;
    if (step.act) step.act();
    busy_ = false;
  }

  QString phase_, current_;
  std::deque<Entry> steps_;
  QTimer timer_;
  QElapsedTimer clock_, since_;
  bool busy_ = false;
};

}  // namespace screentest

namespace screentest {

// The item of the main window's menu bar captioned `caption` (without its "&").
inline QAction* BarItem(QMenuBar* bar, const QString& caption) {
  for (QAction* a : bar->actions()) {
    QString text = a->text();
    text.remove(QLatin1Char('&'));
    if (a->isVisible() && text.trimmed() == caption) return a;
  }
  return nullptr;
}

inline QStringList BarCaptions(QMenuBar* bar) {
  QStringList captions;
  for (QAction* a : bar->actions()) {
    QString text = a->text();
    text.remove(QLatin1Char('&'));
    if (a->isVisible() && !a->isSeparator()) captions << text.trimmed();
  }
  return captions;
}

// The open pop-up menu (the newest), if any.
inline QMenu* OpenMenu() {
  QList<QMenu*> menus = Visible<QMenu>();
  return menus.isEmpty() ? nullptr : menus.last();
}

inline QAction* MenuItem(QMenu* menu, const QString& caption) {
  if (!menu) return nullptr;
  for (QAction* a : menu->actions()) {
    QString text = a->text();
    text.remove(QLatin1Char('&'));
    if (a->isVisible() && text.trimmed() == caption) return a;
  }
  return nullptr;
}

// Clicks the menu bar's item, then (once its menu shows) nothing more: the next step clicks the
// item of the menu.
inline bool ClickBarItem(QMenuBar* bar, const QString& caption) {
  QAction* a = BarItem(bar, caption);
  if (!a) return false;
  Click(bar, bar->actionGeometry(a).center());
  return true;
}

inline bool ClickMenuItem(const QString& caption) {
  QMenu* menu = OpenMenu();
  QAction* a = MenuItem(menu, caption);
  if (!a || !a->isEnabled()) return false;
  Click(menu, menu->actionGeometry(a).center());
  return true;
}

// Whether the window has stood still for a moment (the window manager places a window after it
// shows, and a click aimed before that would land beside its target).
inline bool Settled(const QWidget* w) {
  // (By the X window too: a widget made again at the same address is another window.)
  static QHash<QPair<const QWidget*, quint64>, QPair<QRect, qint64>> seen;
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  if (!w) return false;
  const QRect now = w->window()->frameGeometry();
  const QPair<const QWidget*, quint64> key{w, XWindowOf(w)};
  auto it = seen.find(key);
  if (it == seen.end() || it->first != now) {
    seen[key] = {now, clock.elapsed()};
    return false;
  }
  return clock.elapsed() - it->second >= 150;
}

// Whether the window manager shows the window and gave it the keyboard.
inline bool Active(const QWidget* w) {
  return w && w->isVisible() && ActiveXWindow() == XWindowOf(w);
}

}  // namespace screentest
