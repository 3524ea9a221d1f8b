// The walk of every window on a real screen: a walker that opens what the menus, the toolbar and
// the windows' own buttons open, as a user does (the mouse on the menu bar and its items, on the
// buttons), and closes every window that comes the ways a user closes one (Esc, Cancel or Close,
// the close box; OK where it is the window's only answer), through the program's own prompter.
//
// It runs from a timer, as the screen test's script does, so it goes on inside every modal loop
// the program enters: whatever window shows up is visited before the next step (a box a command
// asks, a window a button opens, a question asked on closing), and a command is over once its
// handler has returned and every window it opened has gone again.
//
// What it finds and goes on from: a window that does not come to the front or does not close,
// a grid or tree that shows rows with no column to read them by, and what the test adds (Fault).
// Each keeps a screenshot; the test fails with all of them at the end. A crash or a sanitizer
// report ends the process, which fails the test too.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "tests/screen/screen_driver.h"

namespace screentest {

// A caption as the user reads it: without the access key's "&", outer blanks.
inline QString Read(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text.trimmed();
}

// What the walker calls a window: a top-level window a user deals with (not a menu, a tip, a
// splash or a pop-up list).
inline bool IsPopup(const QWidget* w) { return w && w->windowType() == Qt::Popup; }
inline bool IsUsersWindow(QWidget* w) {
  if (!w || !w->isWindow() || !w->isVisible()) return false;
  if (qobject_cast<QMenu*>(w)) return false;
  // A pop-up a button opens (a calendar) is one; a list's drop-down or a completer's is not.
  if (IsPopup(w))
    return !qobject_cast<QAbstractItemView*>(w) &&
           QLatin1String(w->metaObject()->className()) != QLatin1String("QComboBoxPrivateContainer");
  switch (w->windowType()) {
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::Drawer:
      return false;
    default:
      break;
  }
  // Notices that come and go by themselves without the keyboard (the balloons).
  if (w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) ||
      w->testAttribute(Qt::WA_ShowWithoutActivating))
    return false;
  return true;
}

// The grids and lists of the window that show rows with no column to read them by (each "class
// name" of the view).
inline QStringList ColumnlessViews(QWidget* window) {
  QStringList found;
  if (!window) return found;
  for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
    if (!v->isVisible() || v->window() != window->window()) continue;
    QHeaderView* header = nullptr;
    if (auto* t = qobject_cast<QTableView*>(v)) header = t->horizontalHeader();
    else if (auto* t = qobject_cast<QTreeView*>(v)) header = t->header();
    else continue;  // a plain list shows its one column
    // (A grid with nothing in it yet shows nothing to read: an empty one is not looked at.)
    if (!v->model() || v->model()->rowCount(v->rootIndex()) == 0) continue;
    const int columns = v->model()->columnCount(v->rootIndex());
    int shown = 0;
    for (int c = 0; c < columns; ++c)
      if (!header->isSectionHidden(c) && header->sectionSize(c) > 0) ++shown;
    if (shown == 0)
      found << QStringLiteral("%1 \"%2\"").arg(QLatin1String(v->metaObject()->className()),
                                                 v->objectName());
  }
  return found;
}

// What a window is called in the walk's record: its class and its title (the numbers of a title
// left out, so that one window with another count is the same window).
inline QString WindowKey(const QWidget* w) {
  QString title = w->windowTitle();
  title.replace(QRegularExpression(QStringLiteral("[0-9]+")), QStringLiteral("#"));
  return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), title);
}

// The visible, enabled push button of the window captioned one of `captions`, in their order.
inline QPushButton* ButtonOf(QWidget* window, const QStringList& captions) {
  if (!window) return nullptr;
  const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
  for (const QString& caption : captions)
    for (QPushButton* b : buttons)
      if (b->isVisible() && b->isEnabled() && b->window() == window &&
          Read(b->text()).compare(caption, Qt::CaseInsensitive) == 0)
        return b;
  return nullptr;
}

// The open menu the user acts in: the deepest of the open ones (a submenu over its parent).
inline QMenu* TopMenu() {
  QList<QMenu*> open = Visible<QMenu>();
  for (QMenu* m : open) {
    bool parent = false;
    for (QMenu* other : open)
      if (other != m && m->actions().contains(other->menuAction())) parent = true;
    if (!parent) return m;
  }
  return nullptr;
}

// The visible item of the menu captioned `caption` as the user reads it.
inline QAction* ItemOf(QMenu* menu, const QString& caption) {
  if (!menu) return nullptr;
  for (QAction* a : menu->actions())
    if (a->isVisible() && !a->isSeparator() && Read(a->text()) == caption) return a;
  return nullptr;
}
inline QAction* BarItemOf(QMenuBar* bar, const QString& caption) {
  if (!bar) return nullptr;
  for (QAction* a : bar->actions())
    if (a->isVisible() && !a->isSeparator() && Read(a->text()) == caption) return a;
  return nullptr;
}

// Whether the window has a close box in its frame.
inline bool HasCloseBox(const QWidget* w) {
  const Qt::WindowFlags f = w->windowFlags();
  if (f.testFlag(Qt::FramelessWindowHint)) return false;
  if (f.testFlag(Qt::CustomizeWindowHint) && !f.testFlag(Qt::WindowCloseButtonHint)) return false;
  return true;
}

class Walker : public QObject {
 public:
  struct Task {
    QString what;
    std::function<bool()> ready;
    std::function<void()> act;
    int timeoutMs = 20000;
    // On a timeout: the fault's text (empty: the walk cannot go on, the process ends).
    std::function<QString()> fault;
  };

  // Why the walk leaves a command out ("File > Exit this Form": the path of its item or button);
  // empty: the walk runs it.
  using Skip = std::function<QString(const QString& path)>;

  explicit Walker(QString phase) : phase_(std::move(phase)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  }

  // --- the tasks ---------------------------------------------------------------------------

  void Then(Task t) { tasks_.push_back(std::move(t)); }
  void Then(const QString& what, std::function<bool()> ready, std::function<void()> act = {},
            int timeoutMs = 20000) {
    tasks_.push_back({what, std::move(ready), std::move(act), timeoutMs, {}});
  }
  void Do(const QString& what, std::function<void()> act) {
    Then(what, [] { return true; }, std::move(act));
  }
  // Tasks run before the rest, in their order.
  void First(std::vector<Task> tasks) {
    ++serial_;
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) tasks_.push_front(std::move(*it));
  }

  void Start() {
    clock_.start();
    timer_.start(10);
  }
  bool Done() const { return tasks_.empty(); }
  // Windows are looked for and visited while on (off for the quit, whose steps answer its
  // questions themselves).
  void SetWatching(bool on) { watching_ = on; }

  // --- what the walk found -----------------------------------------------------------------

  void Fault(const QString& what) {
    const QString file = Shot(QStringLiteral("%1-fault-%2").arg(phase_).arg(faults_.size() + 1));
    faults_ << QStringLiteral("%1 (at \"%2\"; %3)").arg(what, current_, file);
    std::fprintf(stderr, "[%s] FAULT: %s\n  screenshot: %s\n", qPrintable(phase_), qPrintable(what),
                 qPrintable(file));
    std::fflush(stderr);
  }
  [[noreturn]] void Fail(const QString& message) {
    const QString file = Shot(phase_ + QStringLiteral("-failed"));
    std::fprintf(stderr, "\n[%s] FAILED at \"%s\": %s\n  screenshot: %s\n", qPrintable(phase_),
                 qPrintable(current_), qPrintable(message), qPrintable(file));
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible())
        std::fprintf(stderr, "  window %-24s \"%s\"%s\n", w->metaObject()->className(),
                     qPrintable(w->windowTitle()),
                     w == QApplication::activeWindow() ? " (active)" : "");
    for (const QString& f : faults_) std::fprintf(stderr, "  fault: %s\n", qPrintable(f));
    std::fflush(stderr);
    std::_Exit(1);
  }
  const QStringList& Faults() const { return faults_; }
  // The command given last ("File > Totals").
  const QString& LastCommand() const { return lastCommand_; }
  // The answer to a box, when the walk's step gives one of its own (else the one that leaves
  // things as they are).
  std::function<QAbstractButton*(QMessageBox*)> Answer;
  int Opened() const { return opened_; }
  int Boxes() const { return boxes_; }
  // Each window by its class and title, with the times it came.
  const std::map<QString, int>& Windows() const { return windows_; }
  // The ways each window was closed, in their order.
  QStringList Ways(const QString& key) const { return ways_.value(key); }
  const QStringList& Left() const { return left_; }
  qint64 Elapsed() const { return clock_.elapsed(); }

  // --- commands ------------------------------------------------------------------------------

  // The items of the menu bar's menus whose captions `menus` takes (all of them without it), each
  // run once from its menu with the mouse, submenus walked into; `skip` says which are left out
  // and why; `after` runs after each (a step of its own to put things back).
  void MenuBar(std::function<QMenuBar*()> bar, std::function<bool(const QString&)> menus,
               Skip skip, std::function<void()> after = {}) {
    Do("the menus of the bar", [this, bar, menus, skip, after] {
      std::vector<Task> t;
      QMenuBar* b = bar();
      if (!b) Fail(QStringLiteral("no menu bar"));
      for (QAction* a : b->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QString caption = Read(a->text());
        if (menus && !menus(caption)) continue;
        if (!a->menu()) {  // an item of the bar itself
          AddItemRun(t, bar, {caption}, skip, after);
          continue;
        }
        if (!a->isEnabled()) {
          left_ << caption + QStringLiteral(": disabled");
          continue;
        }
        AddMenuList(t, bar, {caption}, skip, after);
      }
      First(std::move(t));
    });
  }

  // One item of the menu bar's menus by its path ("File", "Import", "ASCII Text File...").
  void Item(std::function<QMenuBar*()> bar, const QStringList& path, Skip skip = {},
            std::function<void()> after = {}) {
    std::vector<Task> t;
    AddItemRun(t, bar, path, skip, after);
    for (Task& x : t) Then(std::move(x));
  }

  // The items of a widget's context menu (a click of the right button on it opens it), each run
  // once.
  void ContextMenu(const QString& what, std::function<QWidget*()> target, Skip skip,
                   std::function<void()> after = {}) {
    auto open = [target](std::vector<Task>& t, const QString& of) {
      auto clicked = std::make_shared<QElapsedTimer>();
      t.push_back({"the context menu of " + of,
                   [target, clicked] {
                     QWidget* w = target();
                     if (TopMenu()) return true;
                     if (!w || !w->isVisible() || !FreeToAct(w->window())) return false;
                     if (!clicked->isValid() || clicked->elapsed() > 1000) {
                       const QPoint g = w->mapToGlobal(w->rect().center());
                       RunX(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QString::number(g.x()),
                             QString::number(g.y()), QStringLiteral("click"), QStringLiteral("3")});
                       clicked->start();
                     }
                     return false;
                   },
                   {}, 10000, {}});
    };
    std::vector<Task> t;
    open(t, what);
    t.push_back({"the items of the context menu of " + what, [] { return TopMenu() != nullptr; },
                 [this, what, open, skip, after] {
                   QStringList captions;
                   for (QAction* a : TopMenu()->actions())
                     if (a->isVisible() && !a->isSeparator() && !a->menu())
                       captions << Read(a->text());
                   CloseMenus();
                   std::vector<Task> runs;
                   runs.push_back({"the menus closed", [] { return !TopMenu(); }, {}, 5000, {}});
                   for (const QString& caption : captions) {
                     const QString item = what + QStringLiteral(" (context menu) > ") + caption;
                     if (const QString why = skip ? skip(item) : QString(); !why.isEmpty()) {
                       left_ << item + QStringLiteral(": ") + why;
                       continue;
                     }
                     open(runs, what);
                     auto ended = std::make_shared<bool>(false);
                     auto conn = std::make_shared<QMetaObject::Connection>();
                     AddClickItem(runs, item, caption, ended, conn);
                     AwaitEndInto(runs, item, ended, conn, after);
                   }
                   First(std::move(runs));
                 },
                 10000, {}});
    for (Task& x : t) Then(std::move(x));
  }

  // A click on the button, once the window shows it; the command is over when its handler has
  // returned and what it opened has gone.
  void ButtonRunInto(std::vector<Task>& t, const QString& what,
                     std::function<QAbstractButton*()> button, std::function<void()> after = {}) {
    auto ended = std::make_shared<bool>(false);
    auto conn = std::make_shared<QMetaObject::Connection>();
    t.push_back({"a click on " + what,
                 [button] {
                   QAbstractButton* b = button();
                   if (!b || !b->window()->isVisible()) return true;  // (its window has gone)
                   return b->isVisible() && Reachable(b->window()) && !TopMenu() &&
                          Settled(b->window());
                 },
                 [this, what, button, ended, conn] {
                   QAbstractButton* b = button();
                   if (!b || !b->window()->isVisible()) {
                     left_ << what + QStringLiteral(": its window had gone");
                     baseModals_ = ModalsUp();
                     *ended = true;
                     return;
                   }
                   if (!b->isEnabled()) {
                     left_ << what + QStringLiteral(": disabled");
                     baseModals_ = ModalsUp();
                     *ended = true;
                     return;
                   }
                   *conn = connect(b, &QAbstractButton::clicked, this, [ended] { *ended = true; });
                   baseModals_ = ModalsUp();
                   lastCommand_ = what;
                   Click(b);
                 },
                 10000, [what] { return what + QStringLiteral(": the button is not there"); }});
    AwaitEndInto(t, what, ended, conn, after);
  }
  void ButtonRun(const QString& what, std::function<QAbstractButton*()> button,
                 std::function<void()> after = {}) {
    std::vector<Task> t;
    ButtonRunInto(t, what, std::move(button), std::move(after));
    for (Task& x : t) Then(std::move(x));
  }

  // --- windows ---------------------------------------------------------------------------------

  // How a window was closed, by the walk's choice for its visits in turn.
  enum class Way { Esc, Button, CloseBox, Ok };

  // The closing of the window by the way (false when it has none such).
  bool Close(QWidget* w, Way way) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) return CloseBox(box, way);
    switch (way) {
      case Way::Esc:
        if (!qobject_cast<QDialog*>(w) && !IsPopup(w)) return false;
        Key(QStringLiteral("Escape"));
        return true;
      case Way::Button:
        if (QPushButton* b = ButtonOf(w, {QStringLiteral("Cancel"), QStringLiteral("Close"),
                                          QStringLiteral("Exit"), QStringLiteral("Done"),
                                          QStringLiteral("No")})) {
          Click(b);
          return true;
        }
        return false;
      case Way::CloseBox:
        return HasCloseBox(w) && ClickCloseBox(w);
      case Way::Ok:
        if (QPushButton* b = ButtonOf(w, {QStringLiteral("OK"), QStringLiteral("Ok")})) {
          Click(b);
          return true;
        }
        return false;
    }
    return false;
  }

  // The button Esc presses in the box, as Qt finds it: the one set, else the only button, else
  // the one Cancel, else the one No.
  static QAbstractButton* EscapeButtonOf(QMessageBox* box) {
    if (box->escapeButton()) return box->escapeButton();
    const QList<QAbstractButton*> buttons = box->buttons();
    if (buttons.size() == 1) return buttons.first();
    for (QMessageBox::ButtonRole role : {QMessageBox::RejectRole, QMessageBox::NoRole}) {
      QAbstractButton* found = nullptr;
      int n = 0;
      for (QAbstractButton* b : buttons)
        if (box->buttonRole(b) == role) {
          found = b;
          ++n;
        }
      if (n == 1) return found;
    }
    return nullptr;
  }

  // Whether the visit's first way is Esc and the window takes it.
  bool EscapeTakes(QWidget* w, int visits) {
    if (IsPopup(w)) return true;  // (a pop-up closes with Esc, or a click beside it)
    if (visits % 3 != 0) return false;
    if (auto* box = qobject_cast<QMessageBox*>(w))
      return !(Answer && Answer(box)) && EscapeButtonOf(box) == AnswerOf(box);
    return qobject_cast<QDialog*>(w) != nullptr;
  }

  // The answer that leaves things as they are: Cancel, No, Abort, Ignore, Close, else OK.
  static QAbstractButton* AnswerOf(QMessageBox* box) {
    for (QMessageBox::StandardButton s :
         {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort, QMessageBox::Ignore,
          QMessageBox::Close, QMessageBox::Ok})
      if (QAbstractButton* b = box->button(s)) return b;
    return box->buttons().isEmpty() ? nullptr : box->buttons().constLast();
  }

  // The answer the walk gives a box: what leaves things as they are (Cancel, No, Abort, Ignore,
  // else OK), by Esc where the box takes it for that answer, by the close box, or by the button.
  bool CloseBox(QMessageBox* box, Way way) {
    if (QAbstractButton* own = Answer ? Answer(box) : nullptr) {
      Click(own);
      return true;
    }
    QAbstractButton* answer = AnswerOf(box);
    const bool escapes = answer && EscapeButtonOf(box) == answer;
    switch (way) {
      case Way::Esc:
        if (!escapes) return false;
        Key(QStringLiteral("Escape"));
        return true;
      case Way::CloseBox:
        return escapes && HasCloseBox(box) && ClickCloseBox(box);
      case Way::Button:
      case Way::Ok:
        if (!answer) return false;
        Click(answer);
        return true;
    }
    return false;
  }

  // What a visit does with a window besides closing it: the commands of its buttons, from the
  // walk (they run before the window is closed).
  std::function<void(Walker&, QWidget*, std::vector<Task>&)> OnVisit;

  // Windows the walk visits otherwise (the client list, ...): their visits are the caller's.
  std::function<bool(QWidget*)> Unvisited;

  // The main window: never visited (set by the test).
  std::function<QWidget*()> fvMainWindow = [] { return static_cast<QWidget*>(nullptr); };

 private:
  // --- the walk through menus -----------------------------------------------------------------

  // Opens the menu of the path (the bar's caption, then submenus), each once its parent shows.
  // Where the menu went again before the click reached it, the user clicks once more.
  void AddOpen(std::vector<Task>& t, std::function<QMenuBar*()> bar, const QStringList& path) {
    auto clicked = std::make_shared<QElapsedTimer>();
    t.push_back({"the menu " + path.first(),
                 [bar, path, clicked] {
                   QMenuBar* b = bar();
                   QAction* a = BarItemOf(b, path.first());
                   if (!a || !a->menu()) return false;
                   if (a->menu()->isVisible()) return true;
                   if (!Reachable(b->window()) || TopMenu()) return false;
                   if (!clicked->isValid() || clicked->elapsed() > 1000) {
                     Click(b, b->actionGeometry(a).center());
                     clicked->start();
                   }
                   return false;
                 },
                 {}, 10000, {}});
    for (int i = 1; i < path.size(); ++i) {
      const QString parent = path[i - 1], sub = path[i];
      auto subClicked = std::make_shared<QElapsedTimer>();
      t.push_back({"the submenu " + sub,
                   [sub, subClicked] {
                     QMenu* m = TopMenu();
                     if (!m) return false;
                     if (Read(m->title()) == sub) return true;
                     QAction* a = ItemOf(m, sub);
                     if (!a || !a->menu()) return false;
                     if (!subClicked->isValid() || subClicked->elapsed() > 1000) {
                       Click(m, m->actionGeometry(a).center());
                       subClicked->start();
                     }
                     return false;
                   },
                   {}, 10000, {}});
    }
  }

  // Lists the items of a menu (once it shows, as its opening handler made them) and runs each;
  // a submenu is listed in its turn.
  void AddMenuList(std::vector<Task>& t, std::function<QMenuBar*()> bar, const QStringList& path,
                   Skip skip, std::function<void()> after) {
    AddOpen(t, bar, path);
    t.push_back({"the items of " + path.join(" > "),
                 [path] {
                   QMenu* m = TopMenu();
                   return m && Read(m->title()) == path.last();
                 },
                 [this, bar, path, skip, after] {
                   QMenu* m = TopMenu();
                   std::vector<Task> runs;
                   for (QAction* a : m->actions()) {
                     if (!a->isVisible() || a->isSeparator()) continue;
                     QStringList item = path;
                     item << Read(a->text());
                     if (a->menu())
                       AddMenuList(runs, bar, item, skip, after);
                     else
                       AddItemRun(runs, bar, item, skip, after);
                   }
                   CloseMenus();
                   std::vector<Task> gone;
                   gone.push_back({"the menus closed", [] { return !TopMenu(); }, {}, 5000, {}});
                   for (Task& r : runs) gone.push_back(std::move(r));
                   First(std::move(gone));
                 },
                 10000, {}});
  }

  // One item: left out when `skip` says so, else clicked in its menu, then the wait for its end.
  void AddItemRun(std::vector<Task>& t, std::function<QMenuBar*()> bar, const QStringList& path,
                  Skip skip, std::function<void()> after) {
    const QString what = path.join(QStringLiteral(" > "));
    if (const QString why = skip ? skip(what) : QString(); !why.isEmpty()) {
      left_ << what + QStringLiteral(": ") + why;
      return;
    }
    auto ended = std::make_shared<bool>(false);
    auto conn = std::make_shared<QMetaObject::Connection>();
    if (path.size() == 1) {  // an item of the bar itself
      t.push_back({what,
                   [this, bar] { return bar() && Reachable(bar()->window()) && !TopMenu(); },
                   [this, bar, what, ended, conn] {
                     QAction* a = BarItemOf(bar(), what);
                     if (!a || !a->isEnabled()) {
                       left_ << what + QStringLiteral(": disabled");
                     baseModals_ = ModalsUp();
                       *ended = true;
                       return;
                     }
                     *conn = connect(a, &QAction::triggered, this, [ended] { *ended = true; });
                     baseModals_ = ModalsUp();
                     lastCommand_ = what;
                     Click(bar(), bar()->actionGeometry(a).center());
                   },
                   10000, {}});
      AwaitEndInto(t, what, ended, conn, after);
      return;
    }
    AddOpen(t, bar, path.mid(0, path.size() - 1));
    AddClickItem(t, what, path.last(), ended, conn);
    std::vector<Task> end;
    AwaitEndInto(end, what, ended, conn, after);
    for (Task& e : end) t.push_back(std::move(e));
  }

  // A click on the item of the open menu (a disabled one is left, the menus closed).
  void AddClickItem(std::vector<Task>& t, const QString& what, const QString& caption,
                    std::shared_ptr<bool> ended, std::shared_ptr<QMetaObject::Connection> conn) {
    t.push_back({"the item " + what,
                 [caption] {
                   QMenu* m = TopMenu();
                   return m && ItemOf(m, caption);
                 },
                 [this, what, caption, ended, conn] {
                   QMenu* m = TopMenu();
                   QAction* a = ItemOf(m, caption);
                   if (!a->isEnabled()) {
                     left_ << what + QStringLiteral(": disabled");
                     baseModals_ = ModalsUp();
                     CloseMenus();
                     *ended = true;
                     return;
                   }
                   *conn = connect(a, &QAction::triggered, this, [ended] { *ended = true; });
                   baseModals_ = ModalsUp();
                   lastCommand_ = what;
                   Click(m, m->actionGeometry(a).center());
                 },
                 10000, {}});
  }

  // The open menus closed as Esc closes them, one by one.
  static void CloseMenus() {
    for (int i = 0; i < 4 && TopMenu(); ++i) Key(QStringLiteral("Escape"));
  }

  // The wait for a command's end: its handler returned (the signal's own handlers run first),
  // what was posted before has been handled, and no window is left to visit.
  void AwaitEndInto(std::vector<Task>& t, const QString& what, std::shared_ptr<bool> ended,
                    std::shared_ptr<QMetaObject::Connection> conn, std::function<void()> after) {
    auto drained = std::make_shared<bool>(false);
    auto posted = std::make_shared<bool>(false);
    // (The command of a button of a modal window ends with that window still up.)
    auto base = std::make_shared<QList<QPointer<QWidget>>>();
    auto based = std::make_shared<bool>(false);
    t.push_back({"the end of " + what,
                 [this, ended, drained, posted, base, based] {
                   if (!*based) {
                     *based = true;
                     *base = baseModals_;
                   }
                   if (!*ended) return false;
                   if (!*posted) {
                     *posted = true;
                     QTimer::singleShot(0, this, [drained] { *drained = true; });
                     return false;
                   }
                   // Over when no modal window is up but those that were when it was given.
                   QWidget* modal = QApplication::activeModalWidget();
                   return *drained && (!modal || base->contains(modal));
                 },
                 [conn, after] {
                   QObject::disconnect(*conn);
                   if (after) after();
                 },
                 120000, [what] { return what + QStringLiteral(" never ended"); }});
  }
  // The modal windows that show.
  static QList<QPointer<QWidget>> ModalsUp() {
    QList<QPointer<QWidget>> up;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->isModal()) up << QPointer<QWidget>(w);
    return up;
  }

 public:
  // Whether the user can act in the window with the keyboard: a click reaches it, and it has
  // the keyboard.
  static bool FreeToAct(QWidget* window) {
    if (IsPopup(window)) return window->isVisible() && QApplication::activePopupWidget() == window;
    return Reachable(window) && QApplication::activeWindow() == window;
  }

  // Whether a click reaches the window: it shows, and no modal window blocks it.
  static bool Reachable(QWidget* window) {
    if (!window || !window->isVisible()) return false;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !StandsOn(window, modal))
      return false;
    return true;
  }

  // Whether the window is the modal one or stands on it (a window of its own whose parent is
  // the modal one, or stands on it): the modal one does not block it.
  static bool StandsOn(QWidget* window, QWidget* modal) {
    for (QWidget* w = window; w; w = w->parentWidget())
      if (w == modal) return true;
    return false;
  }

  // The visit of a window: once it shows with the keyboard, what it shows is checked and its
  // buttons' commands run (OnVisit), then it is closed, by the way whose turn it is for it.
  void Visit(QWidget* window) {
    QPointer<QWidget> w(window);
    const QString key = WindowKey(window);
    std::vector<Task> t;
    t.push_back({"the window " + key,
                 [w] {
                   return !w || !w->isVisible() || QApplication::activeWindow() == w ||
                          (IsPopup(w) && QApplication::activePopupWidget() == w);
                 },
                 [this, w, key] {
                   if (!w || !w->isVisible()) {
                     std::fprintf(stderr, "  (%s went by itself)\n", qPrintable(key));
                     return;
                   }
                   ++opened_;
                   if (qobject_cast<QMessageBox*>(w.data())) ++boxes_;
                   ++windows_[key];
                   // The ways to close it go round, and its buttons are walked once, for each
                   // kind of window (its class: one dialog of every form window is one kind).
                   const QString kind = QLatin1String(w->metaObject()->className());
                   const int visits = kinds_[kind]++;
                   QString says;
                   if (auto* box = qobject_cast<QMessageBox*>(w.data()))
                     says = QStringLiteral(": ") + box->text().simplified().left(120);
                   std::fprintf(stderr, "[%s] %6.1f s  window %s%s\n", qPrintable(phase_),
                                clock_.elapsed() / 1000.0, qPrintable(key), qPrintable(says));
                   if (!qEnvironmentVariableIsEmpty("FV_WALK_SHOTS") && windows_[key] == 1)
                     ShotOf(w, QStringLiteral("walk-%1-%2").arg(phase_).arg(windows_.size()));
                   const QStringList views = ColumnlessViews(w);
                   if (!views.isEmpty())
                     Fault(key + QStringLiteral(" shows with no column: ") + views.join(", "));
                   std::vector<Task> rest;
                   // The commands of its buttons first (once for each window).
                   if (OnVisit && visits == 0) OnVisit(*this, w, rest);
                   AddClose(rest, w, key, visits);
                   First(std::move(rest));
                 },
                 10000, [key] { return key + QStringLiteral(" never came to the front"); }});
    First(std::move(t));
  }

 private:
  // Closing the window by the way of its turn, then the wait for it to go (a question it asks on
  // closing is visited meanwhile); when it stays, the other ways one after the other.
  void AddClose(std::vector<Task>& t, QPointer<QWidget> w, const QString& key, int visits) {
    static const Way kWays[] = {Way::Esc, Way::Button, Way::CloseBox};
    auto tried = std::make_shared<int>(0);
    auto way = std::make_shared<Way>(Way::Esc);
    auto since = std::make_shared<QElapsedTimer>();
    auto closeBase = std::make_shared<QPointer<QWidget>>();
    t.push_back(
        {"closing " + key,
         [this, w, visits, since] {
           if (!w || !w->isVisible()) return true;
           if (!FreeToAct(w)) return false;
           // A click waits for the window manager to have placed the window and drawn its
           // frame; a key does not.
           if (EscapeTakes(w, visits)) return true;
           if (!since->isValid()) since->start();
           if (!Settled(w)) return false;
           return !HasCloseBox(w) || since->elapsed() > 2000 || Framed(w);
         },
         [this, w, key, visits, tried, way, since, closeBase] {
           since->start();
           *closeBase = QApplication::activeModalWidget();
           if (!w || !w->isVisible()) return;
           if (IsPopup(w) && Close(w, Way::Esc)) {
             *way = Way::Esc;
             ways_[key] << WayName(Way::Esc);
             return;
           }
           // Its turn first, then the others; OK where none of them is there.
           for (int i = 0; i < 3; ++i) {
             const Way wy = kWays[(visits + i) % 3];
             if (Close(w, wy)) {
               *way = wy;
               ways_[key] << WayName(wy);
               return;
             }
           }
           if (Close(w, Way::Ok)) {
             *way = Way::Ok;
             ways_[key] << WayName(Way::Ok);
             return;
           }
           Fault(key + QStringLiteral(" has no way to close it"));
           w->hide();
         },
         10000, [key] { return key + QStringLiteral(" cannot be reached to close it"); }});
    t.push_back(
        {"closed: " + key,
         [this, w, key, tried, way, since, closeBase] {
           if (!w || !w->isVisible()) return true;
           if (QWidget* modal = QApplication::activeModalWidget();
               modal && modal != w && modal != closeBase->data())
             return false;  // a question it asked
           if (since->elapsed() < 5000) return false;
           // It stayed: a fault, then the other ways, then it is made to go.
           {
             const QRect g = w->geometry();
             QStringList frame;
             for (int e : FrameExtents(w)) frame << QString::number(e);
             Fault(QStringLiteral("%1 does not close (%2; at %3,%4 %5x%6, frame %7; %8)")
                       .arg(key, WayName(*way))
                       .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                       .arg(frame.join(QLatin1Char(' ')))
                       .arg(ActiveXWindow() == XWindowOf(w) ? "active" : "not active"));
           }
           since->start();
           if (++*tried < 3) {
             for (Way wy : {Way::CloseBox, Way::Esc, Way::Button})
               if (wy != *way && Close(w, wy)) {
                 *way = wy;
                 return false;
               }
           }
           if (auto* d = qobject_cast<QDialog*>(w.data())) d->reject();
           if (w) w->hide();
           return false;
         },
         {}, 30000, [key] { return key + QStringLiteral(" never closed"); }});
  }

  static QString WayName(Way w) {
    switch (w) {
      case Way::Esc:
        return QStringLiteral("Esc");
      case Way::Button:
        return QStringLiteral("its button");
      case Way::CloseBox:
        return QStringLiteral("the close box");
      case Way::Ok:
        return QStringLiteral("OK");
    }
    return QString();
  }

  // New windows are visited before the next step.
  void Watch() {
    for (auto it = visiting_.begin(); it != visiting_.end();)
      it = (!*it || !(*it)->isVisible()) ? visiting_.erase(it) : it + 1;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!IsUsersWindow(w) || w == fvMainWindow()) continue;
      bool known = false;
      for (const QPointer<QWidget>& v : visiting_) known = known || v == w;
      if (known) continue;
      visiting_ << QPointer<QWidget>(w);
      if (Unvisited && Unvisited(w)) continue;
      Visit(w);
    }
  }

  void Tick() {
    if (busy_) return;
    busy_ = true;
    if (watching_) Watch();
    busy_ = false;
    if (tasks_.empty()) return;
    Task& e = tasks_.front();
    if (shown_ != serial_) {
      shown_ = serial_;
      current_ = e.what;
      since_.start();
      if (!qEnvironmentVariableIsEmpty("FV_WALK_TRACE"))
        std::fprintf(stderr, "[%s] %6.1f s  %s\n", qPrintable(phase_), clock_.elapsed() / 1000.0,
                     qPrintable(e.what));
    }
    if (!e.ready()) {
      if (since_.elapsed() > e.timeoutMs) {
        if (!e.fault) Fail(QStringLiteral("the condition never came"));
        Fault(e.fault());
        tasks_.pop_front();
        ++serial_;
      }
      return;
    }
    Task step = std::move(e);
    tasks_.pop_front();
    ++serial_;
    busy_ = true;
    if (step.act) step.act();
    busy_ = false;
  }

  QString phase_, current_;
  std::deque<Task> tasks_;
  QTimer timer_;
  QElapsedTimer clock_, since_;
  quint64 serial_ = 0, shown_ = ~quint64(0);
  bool busy_ = false;
  bool watching_ = true;
  QList<QPointer<QWidget>> baseModals_;  // the modal windows up when the last command was given
  QString lastCommand_;
  QList<QPointer<QWidget>> visiting_;
  QStringList faults_, left_;
  std::map<QString, int> windows_;
  QHash<QString, int> kinds_;
  QMap<QString, QStringList> ways_;
  int opened_ = 0, boxes_ = 0;
};

}  // namespace screentest
