// The walk of every window on a real screen (see walk.h), in the program as app/ assembles it:
// a new installation with two clients, the transmitter and a return of each form; the client
// list and its tasks, the main window's menus and toolbar, and every form window with its merged
// menus, the toolbar's form buttons and its own buttons. Split in parts that run beside each
// other (each on an X server of its own); each part ends with the program's quit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QToolBox>

#include "app/Assemble.h"
#include "clients/LocCli.h"
#include "platform/ui/DbGrid.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "shell/OutsidePrograms.h"
#include "shell/Services.h"
#include "shell/Startup.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormWindow.h"
#include "tests/screen/walk.h"

namespace {

using namespace screentest;

const QString kClient = QStringLiteral("WALK01");

// What the program reaches of the outside world is kept from it (no web page, browser, mail or
// outside program is started): each is recorded instead.
QStringList outside;

TStartupOptions ProgramOptions() {
  TStartupOptions options;
  options.Main.ProgramFolder = qEnvironmentVariable("FV_SCREEN_PROGRAM");
  options.Main.OpenUrl = [](const QString& url) { outside << "web page " + url; };
  AssembleFV2015(options);
  TServiceRequests::SetBrowserRunner(
      [](const TBrowserOpening& o) { outside << "integrated browser " + o.StartURL; });
  TServiceRequests::SetWebMailRunner([](const TWebMailRequest&) { outside << "web mail"; });
  fvoutside::SetProgramStarter([](const fvoutside::TLaunchRequest& r) {
    outside << "program " + r.Program;
    return false;
  });
  return options;
}

// The fields of the row that it has.
void Fill(fvdb::Dataset& t, const QList<QPair<QString, QVariant>>& values) {
  for (const auto& [name, value] : values)
    if (fvdb::Field* f = t.findField(name)) f->setValue(value);
}

// The returns of each form's table as seeded, every column of every row (a command that
// changed one without asking shows at the end).
QMap<QString, QString> seeded;

QString ReturnsOf(const QString& prefix) {
  QStringList rows;
  for (const auto& row :
       FVDM->ZADOVeroDoreBase.select("SELECT * FROM {" + prefix + kClient + "} ORDER BY 1")) {
    QStringList values;
    for (const QVariant& v : row) values << v.toString();
    rows << values.join('|');
  }
  return rows.join('\n');
}

// A client with what the forms need and a return of each form, another client, the transmitter.
void Seed() {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  client.append();
  Fill(client, {{"Id", kClient},
                {"Name1", "WALK SUPPLY"},
                {"Street1", "1 MAIN ST"},
                {"City", "SPRINGFIELD"},
                {"State", "IL"},
                {"Zip", "62701"},
                {"TIN", "361234567"},
                {"TINType", "EIN"},
                {"TaxYear", "2015"},
                {"TelephoneForQuestions", "2175550100"}});
  client.post();
  // A second client (the form windows' "Another Client's Returns..." picks from the others).
  client.append();
  Fill(client, {{"Id", "WALK02"},
                {"Name1", "WALK PARTNERS"},
                {"Street1", "3 ELM ST"},
                {"City", "SPRINGFIELD"},
                {"State", "IL"},
                {"Zip", "62702"},
                {"TIN", "362345678"},
                {"TINType", "EIN"},
                {"TaxYear", "2015"}});
  client.post();
  // The transmitter (the e-file windows and the extension of time ask for it first).
  fvdb::Table& transmitter = FVDM->Transmitter;
  if (!transmitter.active()) transmitter.open();
  if (transmitter.recordCount() == 0)
    transmitter.append();
  else
    transmitter.edit();
  Fill(transmitter, {{"TIN", "311234567"},
                     {"TCC", "12ABC"},
                     {"Name1", "ACME PAYROLL SERVICES"},
                     {"Address", "9 ELM ST"},
                     {"City", "DAYTON"},
                     {"State", "OH"},
                     {"Zip", "45402"},
                     {"CompanyName1", "ACME PAYROLL SERVICES"},
                     {"CompanyAddress", "9 ELM ST"},
                     {"CompanyCity", "DAYTON"},
                     {"CompanyState", "OH"},
                     {"CompanyZip", "45402"},
                     {"ContactName", "MARY JONES"},
                     {"ContactTelephone", "9375550123"},
                     {"ContactEmail", "mary@example.com"}});
  transmitter.post();
  const QString before = ::ActiveClientId;
  ::ActiveClientId = kClient;
  for (int row : fvform::RegisteredFormRows()) {
    const QString prefix = fvform::FormIdentity(row).TablePrefix;
    if (!FVDM->EnsureFormTable(prefix, kClient)) continue;
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName(prefix + kClient);
    t.open();
    t.append();
    Fill(t, {{"Id", kClient},
             {"TINType", "SSN"},
             {"TIN", "412345678"},
             {"Name1", "JOHN SMITH"},
             {"Street", "2 OAK AVE"},
             {"City", "PEORIA"},
             {"State", "IL"},
             {"Zip", "61602"}});
    t.post();
    seeded[fvform::FormIdentity(row).FormName] = ReturnsOf(prefix);
  }
  ::ActiveClientId = before;
}

// --- what the walk leaves out ------------------------------------------------------------------

// The buttons whose command opens a window: a caption that ends with "..." (the command asks
// more before it acts) or names a window, never one that acts at once.
bool OpensAWindow(const QString& caption) {
  static const QStringList opening = {"Help",     "Browse",   "Font",     "Notes",
                                      "Properties", "Details", "Advanced", "Options",
                                      "View XML", "Filers",   "B-Notices", "W-9",
                                      "Lookup",   "Lock"};
  static const QStringList acting = {"Print",   "Delete", "Upload", "Send",    "Transmit",
                                     "Backup",  "Restore", "Roll Forward", "Import", "Export",
                                     "Test",    "Clear",  "Kill",   "Remove",  "Reset",
                                     "Apply",   "Save",   "Verify", "Release", "Select"};
  for (const QString& a : acting)
    if (caption.contains(a, Qt::CaseInsensitive)) return false;
  return caption.endsWith("...") || opening.contains(caption);
}

// The buttons of a window the walk clicks (their windows are visited in their turn).
QList<QPointer<QAbstractButton>> Openers(QWidget* w) {
  QList<QPointer<QAbstractButton>> found;
  // Qt's own boxes and file dialogs: their buttons answer them.
  if (qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w) ||
      qobject_cast<QInputDialog*>(w))
    return found;
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || !b->isEnabled() || b->window() != w->window()) continue;
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) continue;
    if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->defaultAction()) continue;
    if (OpensAWindow(Read(b->text()))) found << QPointer<QAbstractButton>(b);
  }
  return found;
}

// The visit of a window: its buttons that open a window, each clicked once.
void ClickOpeners(Walker& walk, QWidget* w, std::vector<Walker::Task>& tasks) {
  const QString key = WindowKey(w);
  for (const QPointer<QAbstractButton>& b : Openers(w)) {
    const QString what = key + " > " + Read(b->text());
    walk.ButtonRunInto(tasks, what, [b] { return b.data(); });
  }
}

// --- the program -----------------------------------------------------------------------------

void RunWalk(Walker& walk) {
  TProgramRun run(ProgramOptions());
  walk.fvMainWindow = [] { return static_cast<QWidget*>(fvMain); };
  walk.Start();
  ASSERT_EQ(run.Start(), TProgramRun::Outcome::Started);
  run.Exec();
  EXPECT_TRUE(walk.Done()) << "the program ended before the walk";
  std::fprintf(stderr, "\nThe walk opened %d windows (%d of them boxes), %zu different, in %.1f s\n",
               walk.Opened(), walk.Boxes(), walk.Windows().size(), walk.Elapsed() / 1000.0);
  for (const auto& [key, n] : walk.Windows())
    std::fprintf(stderr, "  %3d x %s: %s\n", n, qPrintable(key),
                 qPrintable(walk.Ways(key).join(", ")));
  for (const QString& l : walk.Left()) std::fprintf(stderr, "  left out: %s\n", qPrintable(l));
  for (const QString& o : outside) std::fprintf(stderr, "  kept from the outside: %s\n", qPrintable(o));
  EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Faults().join("\n").toStdString();
  // Every part opens well over a hundred windows: a walk that reaches only a few has lost its way
  // (a menu it no longer finds, a window that hides the others) and proves nothing.
  if (qEnvironmentVariable("FV_WALK_FORMS").isEmpty())
    EXPECT_GE(walk.Opened(), 60) << "the walk reached almost no window";
}

// The start: the windows of a first start visited (the welcome, the forms shop, the tip of the
// day), then the client and its returns.
void StartAndSeed(Walker& walk) {
  walk.Then(
      "the main window, after the windows of the first start",
      [] {
        return fvMain && fvMain->FormsShopShown && fvMain->TipShown &&
               !QApplication::activeModalWidget() && QApplication::activeWindow() == fvMain;
      },
      {}, 60000);
  walk.Do("the client and a return of each form", [] { Seed(); });
}

// The quit: Module > "Exit Formvale", "Okay to exit?" Yes, the backup reminder No.
void Quit(Walker& walk) {
  walk.Do("the walk's end", [&walk] { walk.SetWatching(false); });
  walk.Then("Module > Exit Formvale", [] {
    if (!fvMain || QApplication::activeModalWidget() || QApplication::activeWindow() != fvMain)
      return false;
    if (OpenMenu()) return ClickMenuItem("Exit Formvale");
    static QElapsedTimer again;
    if (!again.isValid() || again.elapsed() > 1000) {
      ClickBarItem(fvMain->menuBar(), "Module");
      again.start();
    }
    return false;
  });
  walk.Then(
      "\"Okay to exit?\" Yes",
      [] {
        QWidget* w = QApplication::activeWindow();
        return w && QString(w->metaObject()->className()) == "TfmOkayToExit";
      },
      [] { Key("alt+y"); });
  walk.Then(
      "the backup reminder: No",
      [] {
        QMessageBox* box = BoxSaying("BACKUP REMINDER");
        return box && QApplication::activeWindow() == box;
      },
      [] { Key("alt+n"); });
}

// What is left out of the main window's menus, with the reason.
QString MainSkip(const QString& path) {
  if (path == "Module > Exit Formvale") return "the walk's own end";
  if (path.startsWith("Forms > ")) return "the form windows are walked in parts of their own";
  return QString();
}

// The main window's own menus (a form window merges its menus before them).
const QStringList kMainMenus = {"Module", "Preferences", "Forms", "Window", "Help Desk", "Help"};

QMenuBar* Bar() { return fvMain ? fvMain->menuBar() : nullptr; }

// The client list from the toolbar, then the client chosen with Select (which offers the forms
// at once: the pop-up closed with Esc).
void SelectTheClient(Walker& walk) {
  walk.Do("the client list from the toolbar, unless it shows", [&walk] {
    if (fvLocateClient && fvLocateClient->isVisible()) return;
    std::vector<Walker::Task> t;
    walk.ButtonRunInto(t, "the toolbar's client list", [] {
      return fvMain ? static_cast<QAbstractButton*>(fvMain->sbClientManagement) : nullptr;
    });
    walk.First(std::move(t));
  });
  walk.Then("the client list, on the client", [] {
    return fvLocateClient && fvLocateClient->isVisible() &&
           QApplication::activeWindow() == fvLocateClient && fvLocateClient->Client.active() &&
           fvLocateClient->Client.fieldByName("Id").asString() == kClient &&
           fvLocateClient->bSelect->isEnabled() && Settled(fvLocateClient);
  }, [] { Click(fvLocateClient->bSelect); });
  walk.Then("the client selected, the forms offered", [] {
    return ::ActiveClientId == kClient && TopMenu();
  }, [] { Key("Escape"); });
  walk.Then("the forms' pop-up closed", [] {
    return !TopMenu() && !QApplication::activeModalWidget();
  });
}

bool IsClientList(QWidget* w) { return w == fvLocateClient; }

QToolBox* fvLocateClientBar() { return fvLocateClient ? fvLocateClient->findChild<QToolBox*>() : nullptr; }

// The title of a group of the side bar.
QAbstractButton* GroupTitle(QToolBox* bar, int page) {
  QList<QAbstractButton*> heads;
  for (QAbstractButton* b : bar->findChildren<QAbstractButton*>())
    if (b->parentWidget() == bar) heads << b;
  return heads.value(page);
}

// Whether the side bar shows its group; else a click on the group's title (once a second).
std::function<bool()> GroupShown(QToolBox* bar, int page, QPointer<QAbstractButton> head) {
  auto clicked = std::make_shared<QElapsedTimer>();
  if (!head && bar) head = GroupTitle(bar, page);
  return [bar, page, head, clicked] {
    if (!bar) return false;
    if (bar->currentIndex() == page) return true;
    if (head && QApplication::activeWindow() == fvLocateClient &&
        !QApplication::activeModalWidget() && (!clicked->isValid() || clicked->elapsed() > 1000)) {
      Click(head);
      clicked->start();
    }
    return false;
  };
}

// What the client list's tasks leave out.
QString ClientListSkip(const QString& path) {
  if (path.endsWith("> Select Client") || path.endsWith("> Select")) return "the walk's own choice";
  return QString();
}

// The client list: the tasks of each group of its side bar, the items of the list's context
// menu and its Help; "Extension of Time to File" closed each way.
void WalkTheClientList(Walker& walk) {
  walk.ButtonRun("the toolbar's client list",
                 [] { return fvMain ? static_cast<QAbstractButton*>(fvMain->sbClientManagement) : nullptr; });
  walk.Then("the client list", [] {
    return fvLocateClient && fvLocateClient->isVisible() &&
           QApplication::activeWindow() == fvLocateClient && Settled(fvLocateClient);
  }, [] { ShotOf(fvLocateClient, "walk-client-list"); });
  walk.Do("the groups of the side bar", [&walk] {
    QToolBox* bar = fvLocateClientBar();
    std::vector<Walker::Task> tasks;
    for (int page = 0; page < bar->count(); ++page) {
      QPointer<QAbstractButton> head = GroupTitle(bar, page);
      const QString group = Read(bar->itemText(page));
      tasks.push_back({"the group " + group, GroupShown(bar, page, head),
                       [&walk, bar, page, group, head] {
                         std::vector<Walker::Task> runs;
                         for (QToolButton* b : bar->widget(page)->findChildren<QToolButton*>()) {
                           if (!b->defaultAction() || !b->isVisible()) continue;
                           const QString what = "the client list > " + group + " > " +
                                                Read(b->defaultAction()->text());
                           if (const QString why = ClientListSkip(what); !why.isEmpty()) continue;
                           // (A task of another group may have shown its own group: the user
                           // clicks this one's again.)
                           runs.push_back({"the group " + group + " again",
                                           GroupShown(bar, page, head), {}, 10000, {}});
                           QPointer<QToolButton> button(b);
                           walk.ButtonRunInto(runs, what, [button] {
                             return static_cast<QAbstractButton*>(button.data());
                           });
                         }
                         walk.First(std::move(runs));
                       },
                       10000, {}});
    }
    walk.First(std::move(tasks));
  });
  walk.ContextMenu("the client list", [] {
    return fvLocateClient ? static_cast<QWidget*>(fvLocateClient->ClientGrid->viewport()) : nullptr;
  }, ClientListSkip);
  walk.ButtonRun("the client list > Help", [] {
    return fvLocateClient ? static_cast<QAbstractButton*>(fvLocateClient->bHelp) : nullptr;
  });
  // "Extension of Time to File" twice more: its window closed each way in turn.
  for (int again = 0; again < 2; ++again) {
    walk.Do("the group Reports, for the extension of time", [&walk] {
      walk.First({{"the group Reports shown", GroupShown(fvLocateClientBar(), 1, {}), {}, 10000,
                   {}}});
    });
    walk.ButtonRun("the client list > Reports > Extension of Time to File, again", [] {
      for (QToolButton* b : fvLocateClient->findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction() == fvLocateClient->ActionExtensionOfTime)
          return static_cast<QAbstractButton*>(b);
      return static_cast<QAbstractButton*>(nullptr);
    });
  }
}

// --- the form windows ----------------------------------------------------------------------

// The form window of the form ("1099-MISC"), when it is open.
fvform::TFormWindow* FormWindowOf(const QString& form) {
  if (!fvMain) return nullptr;
  for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
    if (auto* w = qobject_cast<fvform::TFormWindow*>(sub->widget());
        w && w->Description().FormName == form)
      return w;
  return nullptr;
}

QMdiSubWindow* FrameOf(const QString& form) {
  if (!fvMain) return nullptr;
  for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
    if (auto* w = qobject_cast<fvform::TFormWindow*>(sub->widget());
        w && w->Description().FormName == form)
      return sub;
  return nullptr;
}

// What the form windows' menus leave out.
QString FormSkip(const QString& path) {
  if (path == "File > Exit this Form") return "one of the ways the walk closes the window";
  return QString();
}

// After each command of a form window: the return as it was (a new one or an edit the command
// began is taken back with Esc, as a user takes it back).
// A command that changed the return without being asked to leaves it changed: Esc then asks
// whether to take the changes back; the walk says which command it was, and answers Yes.
std::function<void()> BackToBrowse(Walker& walk, const QString& form) {
  return [&walk, form] {
    auto pressed = std::make_shared<QElapsedTimer>();
    const QString command = walk.LastCommand();
    walk.Answer = [&walk, form, command](QMessageBox* box) -> QAbstractButton* {
      if (!box->text().contains("Okay to cancel")) return nullptr;
      // (The commands that edit the return in the window, as typing does, change it by design.)
      static const QStringList editing = {"File > Compute FICA"};
      if (!editing.contains(command))
        walk.Fault("the " + form + " return was changed by " + command + ": " +
                   box->text().simplified());
      return box->button(QMessageBox::Yes);
    };
    walk.First({{"the " + form + " return as it was",
                 [&walk, form, pressed] {
                   fvform::TFormWindow* w = FormWindowOf(form);
                   if (!w || !w->txForm || !w->txForm->active() ||
                       w->txForm->state() == fvdb::DatasetState::Browse) {
                     walk.Answer = {};
                     return true;
                   }
                   if (QApplication::activeModalWidget() || TopMenu() ||
                       QApplication::activeWindow() != fvMain)
                     return false;
                   if (!pressed->isValid() || pressed->elapsed() > 1000) {
                     Key("Escape");
                     pressed->start();
                   }
                   return false;
                 },
                 {},
                 20000,
                 [form] { return "the " + form + " return stays in an edit"; }}});
  };
}

// A click on the close box of the form window's frame (drawn by the program's style).
void ClickFrameCloseBox(QMdiSubWindow* sub) {
  QStyleOptionTitleBar opt;
  opt.initFrom(sub);
  opt.subControls = QStyle::SC_All;
  opt.titleBarFlags = sub->windowFlags();
  opt.titleBarState = int(sub->windowState());
  opt.text = sub->windowTitle();
  const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
  opt.rect = QRect(0, 0, sub->width(), height);
  const QRect box =
      sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub);
  Click(sub, box.center());
}

// One form window: opened from the Forms menu, its grids looked at, every item of its menus,
// every form button of the toolbar and its own buttons run once, then closed the way of its turn
// (F10, File > "Exit this Form", the close box of its frame, the toolbar's Exit).
void WalkFormWindow(Walker& walk, const QString& form, int turn) {
  walk.Item(Bar, {"Forms", form});
  walk.Then("the " + form + " window", [form] {
    fvform::TFormWindow* w = FormWindowOf(form);
    return w && w->isVisible() && fvMain->MdiArea()->activeSubWindow() == FrameOf(form) &&
           !QApplication::activeModalWidget() && Settled(fvMain);
  });
  walk.Do("the " + form + " window's grids", [&walk, form] {
    if (!qEnvironmentVariableIsEmpty("FV_WALK_SHOTS")) ShotOf(fvMain, "walk-form-" + form);
    const QStringList views = ColumnlessViews(FormWindowOf(form));
    if (!views.isEmpty()) walk.Fault("the " + form + " window shows with no column: " + views.join(", "));
  });
  const auto after = BackToBrowse(walk, form);
  walk.MenuBar(Bar, [](const QString& m) { return !kMainMenus.contains(m); }, FormSkip, after);
  walk.Do("the toolbar's form buttons on the " + form + " window", [&walk, form, after] {
    std::vector<Walker::Task> t;
    for (int i = 0; i < TfvMain::FormButtonCount; ++i) {
      QToolButton* b = fvMain->FormButton(i);
      if (!b || !b->isVisible() || !b->isEnabled()) continue;
      const QString what = "the toolbar's " + b->objectName() + " on the " + form + " window";
      walk.ButtonRunInto(t, what, [i] { return static_cast<QAbstractButton*>(fvMain->FormButton(i)); },
                         after);
    }
    walk.First(std::move(t));
  });
  walk.Do("the " + form + " window's own buttons", [&walk, form, after] {
    std::vector<Walker::Task> t;
    fvform::TFormWindow* w = FormWindowOf(form);
    for (const QPointer<QAbstractButton>& b : Openers(w)) {
      const QString what = "the " + form + " window > " + Read(b->text());
      walk.ButtonRunInto(t, what, [b] { return b.data(); }, after);
    }
    walk.First(std::move(t));
  });
  // The closing, by the way of its turn.
  switch (turn % 4) {
    case 0:
      walk.Then("F10 on the " + form + " window", [] {
        return QApplication::activeWindow() == fvMain && !QApplication::activeModalWidget() && !TopMenu();
      }, [] { Key("F10"); });
      break;
    case 1:
      walk.Item(Bar, {"File", "Exit this Form"});
      break;
    case 2:
      walk.Then("the close box of the " + form + " window's frame", [form] {
        return FrameOf(form) && Walker::Reachable(fvMain) && !TopMenu() && Settled(fvMain);
      }, [form] { ClickFrameCloseBox(FrameOf(form)); });
      break;
    default:
      walk.ButtonRun("the toolbar's Exit on the " + form + " window",
                     [] { return static_cast<QAbstractButton*>(fvMain->sbExit); });
      break;
  }
  walk.Then("the " + form + " window closed", [form] { return !FormWindowOf(form); }, {}, 10000);
}

// The forms of the Forms menu, in its order.
QStringList FormsOfTheMenu() {
  QStringList forms;
  QAction* bar = BarItemOf(Bar(), "Forms");
  if (bar && bar->menu())
    for (QAction* a : bar->menu()->actions())
      if (!a->isSeparator()) forms << Read(a->text());
  return forms;
}

// The table prefix of a form ("T00W" ...).
QString PrefixOf(const QString& form) {
  for (int row : fvform::RegisteredFormRows())
    if (fvform::FormIdentity(row).FormName == form) return fvform::FormIdentity(row).TablePrefix;
  return QString();
}

// A part of the form windows: the client chosen, then every `parts`-th form from the `part`-th;
// at the end each one's returns must be as they were seeded (no command changed them unasked).
void WalkFormWindows(Walker& walk, int part, int parts) {
  SelectTheClient(walk);
  walk.Do("the form windows of the part", [&walk, part, parts] {
    const QStringList forms = FormsOfTheMenu();
    if (forms.isEmpty()) walk.Fail("the Forms menu lists no form");
    QStringList mine;
    for (int i = part; i < forms.size(); i += parts) mine << forms[i];
    // (FV_WALK_FORMS names the forms of a shorter walk, when one form is looked into.)
    if (const QString only = qEnvironmentVariable("FV_WALK_FORMS"); !only.isEmpty())
      mine = only.split(',');
    std::fprintf(stderr, "  the part's forms: %s\n", qPrintable(mine.join(", ")));
    int turn = part;
    for (const QString& form : mine) WalkFormWindow(walk, form, turn++);
    walk.Do("the returns as they were seeded", [&walk, mine] {
      for (const QString& form : mine)
        if (const QString now = ReturnsOf(PrefixOf(form)); now != seeded.value(form))
          walk.Fault("the returns of " + form + " changed:\n  seeded " + seeded.value(form) +
                     "\n  now    " + now);
    });
    Quit(walk);
  });
}

// The toolbar's own buttons (the form buttons act on a form window: walked with each; Exit is
// the quit, the client list's button was walked with the list).
void WalkTheToolbar(Walker& walk) {
  walk.Do("the toolbar's own buttons", [&walk] {
    QSet<QToolButton*> form;
    for (int i = 0; i < TfvMain::FormButtonCount; ++i) form << fvMain->FormButton(i);
    std::vector<Walker::Task> t;
    for (QToolButton* b : fvMain->findChildren<QToolButton*>()) {
      if (!b->objectName().startsWith("sb") || form.contains(b) || b == fvMain->sbExit ||
          b == fvMain->sbClientManagement || !b->isVisible())
        continue;
      QPointer<QToolButton> button(b);
      walk.ButtonRunInto(t, "the toolbar's " + b->objectName(),
                         [button] { return static_cast<QAbstractButton*>(button.data()); },
                         [&walk] {
                           // (The Forms button opens the forms' pop-up: closed with Esc.)
                           walk.First({{"the pop-up closed",
                                        [] {
                                          if (!TopMenu()) return true;
                                          Key("Escape");
                                          return false;
                                        },
                                        {}, 5000, {}}});
                         });
    }
    walk.First(std::move(t));
  });
}

TEST(RealScreen, WalkMain) {
  Walker walk(QStringLiteral("walk-main"));
  walk.OnVisit = ClickOpeners;
  walk.Unvisited = IsClientList;
  StartAndSeed(walk);
  WalkTheClientList(walk);
  SelectTheClient(walk);
  walk.MenuBar(Bar, [](const QString& m) { return kMainMenus.contains(m); }, MainSkip);
  WalkTheToolbar(walk);
  Quit(walk);
  RunWalk(walk);
}

// The form windows in parts that run beside each other.
constexpr int kFormParts = FV_WALK_FORM_PARTS;  // (set by CMakeLists.txt, which runs each)
class WalkForms : public ::testing::TestWithParam<int> {};
TEST_P(WalkForms, Part) {
  Walker walk(QStringLiteral("walk-forms-%1").arg(GetParam() + 1));
  walk.OnVisit = ClickOpeners;
  walk.Unvisited = IsClientList;
  StartAndSeed(walk);
  WalkFormWindows(walk, GetParam(), kFormParts);
  RunWalk(walk);
}
INSTANTIATE_TEST_SUITE_P(RealScreen, WalkForms, ::testing::Range(0, kFormParts));

}  // namespace
