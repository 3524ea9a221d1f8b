// The main window's menus, toolbar, status bar, tray menu and Window menu, and the merging of
// a form window's menus into the main menu bar while that window is the active MDI child.
// The form buttons of the toolbar belong to the active form window: it binds their click
// handlers and hints; this file only runs what is bound and never keeps a handler of a window
// that is gone. Module, Preferences and Help items are built here and connected by the files
// of their windows.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPair>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "controls/FocusColor.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/ResStrings.h"
#include "platform/ui/DesktopWindows.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/StandardIcons.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "shell/umsgwindow.h"

namespace {

// Builds the frame around the form windows and keeps it in step with the one being worked in.
// BuildMenusAndBars creates TMenuState first, because the panes, the toolbar connections and the
// menu bar all use it. Later, activations, focus changes, the Window menu and newly shown forms
// lead to ActiveChildChanged, which settles the active window, rebuilds the menu bar and the
// window list, and sends a newly chosen form an event so that it can offer its menus and bind the
// toolbar. RefreshFormsMenuAndToolbar works the other way: it is told of no change and recomputes
// titles, hints and enabled states from the active client and the number of open windows.
constexpr int kGroupSeparator = 55;
// The group numbers decide the place in the menu bar, sorted ascending, and an equal number
// offered by a form window displaces the main menu's item. The gaps leave room between them: a
// form menu with group 65 would stand between Module and Preferences.
constexpr int kGroupModule = 60;
constexpr int kGroupPreferences = 70;
constexpr int kGroupForms = 80;
constexpr int kGroupWindow = 90;
constexpr int kGroupHelp = 110;

// The result ends with the hint's divider and nothing after it: "CAPS Lock is " with the key on
// gives "CAPS Lock is ON|".
QString KeyStateHint(const char* key, bool on) {
  return QLatin1String(key) + (on ? QStringLiteral("ON|") : QStringLiteral("OFF|"));
}

bool NumLockIsOn() {
  // The key's state (the X server's, or the keyboard's LED); off when nothing tells.
  return fvui::LockKeyState(fvui::LockKey::NumLock).value_or(false);
}

}  // namespace

// What the menus and bars keep between calls, and the event filter of their panes, of the
// exit button and of the main window (minimise, restore, first showing).
class TfvMain::TMenuState : public QObject {
 public:
  // As a child of the main window this object is deleted by the base class destructor, when the
  // TfvMain part is already gone. Events can still reach the filter in that phase, which is why
  // MainWhole is asked before the main window is touched.
  explicit TMenuState(TfvMain* main) : QObject(main), main_(main) {
    setObjectName(QStringLiteral("MenuState"));
  }

  // The command a form window has put on one toolbar button. The connection is kept so that a
  // later binding can cut it; otherwise the end of the former owner would clear its successor's
  // handler.
  struct Binding {
    std::function<void()> handler;
    QPointer<QObject> owner;
    QMetaObject::Connection ownerGone;
  };
  // Both arrays share one index, the button number, whose order is fixed by the list in
  // BuildMenusAndBars.
  std::array<Binding, TfvMain::FormButtonCount> bindings;
  std::array<QToolButton*, TfvMain::FormButtonCount> formButtons{};

  // The main menu bar's own items with their groups, in their order.
  QList<TfvMain::TMergeMenu> mainItems;
  // The menus each form window offers, by the window (the MDI child's widget). A window that
  // is gone takes its menus (and so their menu-bar items) with it; its entry is dropped later.
  QList<QPair<QPointer<QWidget>, QList<TfvMain::TMergeMenu>>> childMenus;
  // Drops the entries of destroyed windows before it searches, and SetChildMenus calls it for that
  // effect alone. The list is returned by value, so a later change of childMenus does not disturb
  // a caller that is walking through it.
  QList<TfvMain::TMergeMenu> MenusOf(QWidget* window) {
    childMenus.removeIf([](const auto& entry) { return entry.first.isNull(); });
    for (const auto& entry : childMenus)
      if (entry.first == window) return entry.second;
    return {};
  }
  // Whether the main window is whole: while its base classes are destroyed, it no longer is,
  // and nothing here may touch it.
  bool MainWhole() const { return qobject_cast<TfvMain*>(static_cast<QObject*>(main_)); }
  // Falls to null by itself when the window is destroyed, after which RebuildMenuBar shows the
  // main items alone.
  QPointer<QWidget> merged;  // the window whose menus are in the bar now
  // The form window the user last worked in (activated, opened, clicked in, chosen in the
  // Window menu): the program's active form window whatever the window manager says of the
  // main window's activation.
  QPointer<QMdiSubWindow> lastActive;
  // Remembers the separator and entries FillWindowList has added, so that the next fill removes
  // just those and leaves Cascade and Stack in place.
  QList<QAction*> windowItems;  // the Window menu's list of form windows
  // A window receives a Show event again after being hidden; the flag keeps FormShow to the first
  // one.
  bool shownOnce = false;
  bool minimized = false;  // the main window's state as last seen

  void Clicked(int button) {
    // A copy: the handler may bind another one while it runs.
    const std::function<void()> handler = bindings[button].handler;
    if (handler) fvui::runGuarded(handler);
  }

 protected:
  // One filter serves the panes, the exit button and the main window, told apart by the watched
  // pointer. The cases react and then fall through to the base filter, which returns false, so the
  // watched widget still receives its event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!MainWhole()) return false;
    TfvMain* m = main_;
    switch (event->type()) {
      case QEvent::Enter:
        // Hints that depend on the moment are written as the pointer enters: the day may have
        // changed since the last visit, and so may the window the exit button would close.
        if (watched == m->pnDateTime) {
          fvui::setHint(
              m->pnDateTime,
              QStringLiteral("|") + QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
        } else if (watched == m->sbExit) {
          fvui::setHint(m->sbExit, m->ExitButtonHint());
        }
        break;
      case QEvent::MouseMove:
        // Moves without a pressed button arrive because mouse tracking is switched on for these
        // widgets. The enabled state of a pane stands for the key being on, as UpdateKeyStatePanes
        // sets it.
        if (watched == m->CapsLock) {
          fvui::setHint(m->CapsLock, KeyStateHint("CAPS Lock is ", m->CapsLock->isEnabled()));
        } else if (watched == m->NumLock) {
          fvui::setHint(m->NumLock, KeyStateHint("NUM Lock is ", m->NumLock->isEnabled()));
        } else if (watched == m->sbExit) {
          fvui::setHint(m->sbExit, m->ExitButtonHint());
        }
        break;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons are passed over here, and the event still goes on to the pane.
        if (mouse->button() != Qt::LeftButton) break;
        if (watched == m->pnClientOnLine) {
          // With an active client the click opens the forms pop-up; without one it triggers client
          // management.
          fvui::runGuarded([m] {
            if (!ActiveClientId.isEmpty()) {
              m->sbFormsClick();
            } else {
              m->muMainModuleClientManagement->trigger();
            }
          });
        } else if (watched == m->pnFacebook) {
          // The pane triggers the menu's action instead of repeating its work, so both stay the
          // same command and a handler has to be connected in one place.
          m->muMainHelpFacebook->trigger();
        } else if (watched == m->pnInformation) {
          if (m->sbInformation->isEnabled()) m->sbInformation->click();
        } else if (watched == m->pnFormsDivision) {
          m->muMainHelpVexmoForms->trigger();
        } else if (watched == m->pnCurrentUser) {
          m->muMainModuleLoggedUsers->trigger();
        }
        break;
      }
      case QEvent::MouseButtonDblClick:
        if (watched == m->pnTINStatus && m->pnTINStatus->isEnabled() && m->OnTINStatusDoubleClick)
          fvui::runGuarded(m->OnTINStatusDoubleClick);
        break;
      case QEvent::WindowStateChange:
        // Only a change into or out of the minimised state counts (the platform may report
        // the same change twice).
        if (watched == m && m->isMinimized() != minimized) {
          const bool wasMinimized = minimized;
          // Stored before the handler runs, so a further state change caused by the handler is
          // compared with the new value. A change from normal to maximised leaves this value equal
          // and is passed over.
          minimized = m->isMinimized();
          fvui::runGuarded([m, wasMinimized] { m->WindowStateChanged(wasMinimized); });
        }
        break;
      case QEvent::Show:
        if (watched == m && !shownOnce) {
          shownOnce = true;
          fvui::runGuarded([m] { m->FormShow(); });
        }
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TfvMain* main_;
};

// A null menu gives an entry with a null action, which RebuildMenuBar leaves out, so a form may
// pass a menu it does not have.
TfvMain::TMergeMenu TfvMain::MergeMenu(int groupIndex, QMenu* menu) {
  TMergeMenu item;
  item.GroupIndex = groupIndex;
  item.Item = menu ? menu->menuAction() : nullptr;
  return item;
}

// --- building ----------------------------------------------------------------------------------

void TfvMain::BuildMenusAndBars() {
  // Comes before the rest because the panes install this object as their event filter and the
  // button connections capture it.
  menuState_ = new TMenuState(this);
  TMenuState* state = menuState_;
  // On the main window itself the filter looks for changes of window state and for the first
  // showing.
  installEventFilter(state);

  // Status bar: the panes of this file, then all of them in their order.
  auto pane = [this, state](QLabel*& member, const char* name, const QString& text, int width) {
    // A width of 0 sets no fixed width, so the client pane follows its text. Another width is a
    // lower bound: 45 for a text that needs 60 becomes 60.
    member = new QLabel(text, this);
    member->setObjectName(QLatin1String(name));
    member->setAlignment(Qt::AlignCenter);
    member->setFrameShape(QFrame::Panel);
    member->setFrameShadow(QFrame::Sunken);
    // The design width, or the text's where the font is larger than the design's.
    if (width > 0) member->setFixedWidth(std::max(width, member->sizeHint().width()));
    member->installEventFilter(state);
    return member;
  };
  QFont bold = font();
  bold.setBold(true);
  pane(pnClientOnLine, "pnClientOnLine", QString(), 0)->setFont(bold);
  pane(CapsLock, "CapsLock", QStringLiteral("CAPS"), 45)->setMouseTracking(true);
  pane(NumLock, "NumLock", QStringLiteral("NUM"), 45)->setMouseTracking(true);
  pane(pnTINStatus, "pnTINStatus", QString(), 19)->setEnabled(false);
  pane(pnFacebook, "pnFacebook", QStringLiteral("f"), 19)->setCursor(Qt::PointingHandCursor);
  fvui::setHint(pnFacebook, QStringLiteral("Follow Formvale on facebook|"));
  pane(pnInformation, "pnInformation", QString(), 19)->setCursor(Qt::PointingHandCursor);
  pnInformation->setEnabled(false);
  pane(pnFormsDivision, "pnFormsDivision", QStringLiteral("Order Forms"), 82)
      ->setCursor(Qt::PointingHandCursor);
  pnFormsDivision->setFont(bold);
  // Measured again because the bold font was set after the helper had fixed the width for the
  // plain one.
  pnFormsDivision->setFixedWidth(std::max(82, pnFormsDivision->sizeHint().width()));
  QPalette red = pnFormsDivision->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  pnFormsDivision->setPalette(red);
  fvui::setHint(pnFormsDivision,
                QStringLiteral("Formvale Forms Division~(requires an Internet connection)|Order "
                               "tax forms and envelopes online"));
  // These two labels are not made by the helper above, so they have to be given the filter here.
  pnDateTime->installEventFilter(state);
  pnCurrentUser->installEventFilter(state);
  pnDateTime->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
  pnDateTime->setFixedWidth(109);

  QStatusBar* bar = statusBar();
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(19 + 4);
  // The order of this list is the order in the bar. Panes that were added before are taken out and
  // put back, so they line up with the ones made here.
  const QList<QWidget*> panes = {pnDateTime,      pnClientOnLine, CapsLock,      NumLock,
                                 pnTINStatus,     pnFVInstalled,  pnFacebook,    pnInformation,
                                 pnFormsDivision, pnReturnCount,  pnCurrentUser, Meter,
                                 pnMessages};
  for (QWidget* w : panes) {
    // Read before the move, because removing a widget from the bar hides it. The last line of the
    // loop restores this state, so a pane that was hidden stays hidden.
    const bool hidden = w->isHidden();
    bar->removeWidget(w);  // hides it
    // The message pane gets the stretch and so takes the width the others leave.
    bar->addWidget(w, w == pnMessages ? 1 : 0);
    w->setVisible(!hidden);
  }
  UpdateKeyStatePanes();

  // Toolbar on the right edge.
  MainToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
  MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
  MainToolBar->setOrientation(Qt::Vertical);
  MainToolBar->setMovable(false);
  MainToolBar->setFloatable(false);
  MainToolBar->setFixedWidth(33);
  MainToolBar->setIconSize(QSize(16, 16));
  addToolBar(Qt::RightToolBarArea, MainToolBar);
  // The buttons' pictures: the image list's picture of the command each runs (MenuImages).
  fvshell::UseProgramIconTheme();
  auto button = [this](QToolButton*& member, const char* name, const QIcon& icon,
                       const QString& hint) {
    member = new QToolButton(MainToolBar);
    member->setObjectName(QLatin1String(name));
    member->setAutoRaise(true);
    member->setFixedSize(25, 25);
    member->setIcon(icon);
    // Most form buttons are made without a hint; theirs comes later through SetFormButtonHint from
    // the form window that binds them.
    if (!hint.isEmpty()) fvui::setHint(member, hint);
    MainToolBar->addWidget(member);
    return member;
  };
  button(sbClientManagement, "sbClientManagement", fvshell::MenuImage(fvshell::miClient),
         QStringLiteral("Client (Filer, Entity) Management"));
  button(sbForms, "sbForms", fvshell::CommandImage(QStringLiteral("window-new")), QString());
  button(sbNewRecipient, "sbNewRecipient", fvshell::MenuImage(fvshell::miNew), QString());
  button(sbLocateRecipient, "sbLocateRecipient", fvshell::MenuImage(fvshell::miLocate), QString());
  button(sbDeleteRecipient, "sbDeleteRecipient", fvshell::MenuImage(fvshell::miDeleteConfirmed),
         QString());
  button(sbTotals, "sbTotals", fvshell::MenuImage(fvshell::miTotals), QString());
  button(sbFirst, "sbFirst", fvshell::CommandImage(QStringLiteral("go-first")), QString());
  button(sbPrior, "sbPrior", fvshell::CommandImage(QStringLiteral("go-previous")), QString());
  button(sbNext, "sbNext", fvshell::CommandImage(QStringLiteral("go-next")), QString());
  button(sbLast, "sbLast", fvshell::CommandImage(QStringLiteral("go-last")), QString());
  button(sbPrint, "sbPrint", fvshell::MenuImage(fvshell::miControlReport), QString());
  button(sbPrintForms, "sbPrintForms", fvshell::MenuImage(fvshell::miPrintForms), QString());
  button(sbMagMedia, "sbMagMedia", fvshell::MenuImage(fvshell::miEFile), QString());
  button(sbOK, "sbOK", fvshell::MenuImage(fvshell::miSave), QString());
  button(sbCancel, "sbCancel", fvshell::MenuImage(fvshell::miCancel), QString());
  button(sbExit, "sbExit", fvshell::MenuImage(fvshell::miExitForm),
         QStringLiteral("Exit Formvale"));
  // Tracking together with the filter lets the hint be rewritten while the pointer is over the
  // button, so it names the window that a click would close at that moment.
  sbExit->setMouseTracking(true);
  sbExit->installEventFilter(state);
  auto* spacer = new QWidget(MainToolBar);
  spacer->setFixedSize(25, 4);
  MainToolBar->addWidget(spacer);
  button(sbCalculator, "sbCalculator",
         fvshell::CommandImage(QStringLiteral("accessories-calculator")),
         QStringLiteral("|Windows calculator"));
  button(sbDueDates, "sbDueDates", fvshell::CommandImage(QStringLiteral("x-office-calendar")),
         QString())
      ->setEnabled(false);
  button(sbIRSInformation, "sbIRSInformation",
         fvshell::CommandImage(QStringLiteral("dialog-information")), QString())
      ->setEnabled(false);
  button(sbInformation, "sbInformation", fvshell::MenuImage(fvshell::miHelp), QString())
      ->setEnabled(false);
  // The position in this list is the number the SetFormButton functions take, running from 0 for
  // sbNewRecipient to 12 for sbLast. Changing the order here would send a form's handlers to the
  // wrong buttons. The visual order is separate: in the toolbar sbFirst to sbLast stand before
  // sbPrint.
  state->formButtons = {sbNewRecipient, sbLocateRecipient, sbDeleteRecipient, sbTotals,
                        sbPrint,        sbPrintForms,      sbMagMedia,        sbOK,
                        sbCancel,       sbFirst,           sbPrior,           sbNext,
                        sbLast};
  for (int i = 0; i < FormButtonCount; ++i) {
    state->formButtons[i]->setEnabled(false);
    // The click is tied to the number and not to a handler, so a form can bind and unbind without
    // touching this connection. Until a handler is bound, Clicked finds an empty function and does
    // nothing.
    connect(state->formButtons[i], &QToolButton::clicked, state, [state, i] { state->Clicked(i); });
  }
  // The action is created further down in this function; the lambda reads the member at the time
  // of the click, and the test covers a click without one.
  connect(sbClientManagement, &QToolButton::clicked, this, [this] {
    if (muMainModuleClientManagement) muMainModuleClientManagement->trigger();
  });
  connect(sbForms, &QToolButton::clicked, this, fvui::guardSlot(this, &TfvMain::sbFormsClick));
  connect(sbExit, &QToolButton::clicked, this, fvui::guardSlot(this, &TfvMain::sbExitClick));

  // Menus.
  auto menu = [this](QMenu*& member, const char* name, const QString& caption,
                     QWidget* parent) -> QMenu* {
    // The menu and its action carry the same object name, since the menu bar and the merging work
    // with the action while the items are added to the menu.
    member = new QMenu(caption, parent ? parent : this);
    member->setObjectName(QLatin1String(name));
    member->menuAction()->setObjectName(QLatin1String(name));
    return member;
  };
  auto item = [this](QMenu* in, QAction*& member, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {}, const QString& hint = {}) -> QAction* {
    // The menu owns the action, and the reference parameter hands it to the member through which
    // other code connects it. An empty shortcut or hint is left unset.
    member = new QAction(caption, in);
    member->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) member->setShortcut(shortcut);
    if (!hint.isEmpty()) fvui::setHint(member, hint);
    in->addAction(member);
    return member;
  };
  auto submenu = [&menu](QMenu* in, QMenu*& member, const char* name, const QString& caption,
                         const QString& hint = {}) -> QMenu* {
    // The parent menu owns the submenu. A hint goes on the submenu's action, because that action
    // is the entry the parent displays.
    menu(member, name, caption, in);
    if (!hint.isEmpty()) fvui::setHint(member->menuAction(), hint);
    in->addMenu(member);
    return member;
  };

  // A disabled entry that marks where the form's menus end and the main ones begin. Its group 55
  // puts it before Module at 60, so form menus with lower numbers stand to its left.
  // RefreshFormsMenuAndToolbar shows it while a form window is open.
  muMainSeparator = new QAction(QStringLiteral("||"), this);
  muMainSeparator->setObjectName(QStringLiteral("muMainSeparator"));
  muMainSeparator->setEnabled(false);
  muMainSeparator->setVisible(false);

  QMenu* m = menu(muMainModule, "muMainModule", QStringLiteral("&Module"), nullptr);
  item(m, muMainModuleTransmitter, "muMainModuleTransmitter",
       QStringLiteral("Transmitter / Submitter Information..."));
  item(m, muMainModuleClientManagement, "muMainModuleClientManagement",
       QStringLiteral("Client (Filer, Entity) Management"));
  item(m, muMainModuleImportMapping, "muMainModuleImportMapping",
       QStringLiteral("Import Mapping Utility "), QKeySequence(Qt::Key_F2));
  item(m, muMainModuleTransmitterNotes, "muMainModuleTransmitterNotes", QStringLiteral("Notes..."),
       {}, QStringLiteral("Global Notes"));
  fvshell::SetMenuImage(muMainModuleTransmitterNotes, fvshell::miNotes);
  m->addSeparator();
  // The variable s is pointed at one submenu after another, so an item goes into the submenu
  // opened last before it, while m stays with the top-level menu.
  QMenu* s = submenu(m, muMainModuleCopyPath, "muMainModuleCopyPath",
                     QStringLiteral("Copy a Transmittal's Path"),
                     QStringLiteral("Copy path to the clipboard"));
  item(s, muMainModuleCopyPathIRSTAX, "muMainModuleCopyPathIRSTAX",
       QStringLiteral("Path to IRSTAX"));
  item(s, muMainModuleCopyPathW2REPORT, "muMainModuleCopyPathW2REPORT",
       QStringLiteral("Path to W2REPORT (W-2)"));
  item(s, muMainModuleCopyPathW2CREPORT, "muMainModuleCopyPathW2CREPORT",
       QStringLiteral("Path to W2REPORT (W-2c)"));
  item(s, muMainModuleCopyPathBulkTin, "muMainModuleCopyPathBulkTin",
       QStringLiteral("Path to BULKTIN.TXT"));
  s = submenu(m, muMainModuleViewDelete, "muMainModuleViewDelete",
              QStringLiteral("View/Delete Filers from a Transmittal"));
  item(s, muMainModuleViewIRSTAX, "muMainModuleViewIRSTAX", QStringLiteral("IRSTAX"));
  item(s, muMainModuleViewW2REPORT, "muMainModuleViewW2REPORT", QStringLiteral("W2REPORT (W-2)"));
  item(s, muMainModuleViewW2CREPORT, "muMainModuleViewW2CREPORT",
       QStringLiteral("W2REPORT (W-2c)"));
  m->addSeparator();
  item(m, muMainModuleIRSFIRE, "muMainModuleIRSFIRE", QStringLiteral("IRS FIRE System"));
  item(m, muMainModuleIRSFIRETest, "muMainModuleIRSFIRETest",
       QStringLiteral("IRS FIRE - TEST File Processing"), {},
       QStringLiteral("IRS TEST file submissions only"));
  item(m, muMainModuleRenameIRSTAX, "muMainModuleRenameIRSTAX",
       QStringLiteral("Rename an IRSTAX / IRS8809 File..."));
  item(m, muMainModulePrepare4804, "muMainModulePrepare4804",
       QStringLiteral("Prepare IRS Transmittal 4804..."));
  m->addSeparator();
  item(m, muMainModuleManifest, "muMainModuleManifest",
       QStringLiteral("Manifest Management and Testing..."));
  item(m, muMainModuleACAAIR, "muMainModuleACAAIR", QStringLiteral("ACA (AIR) Program"));
  item(m, muMainModuleACAAIRLogin, "muMainModuleACAAIRLogin",
       QStringLiteral("ACA AIR UI Channel Login/Register"));
  item(m, muMainModuleXMLNotepad, "muMainModuleXMLNotepad",
       QStringLiteral("XML Notepad 2007 \u00A9 Microsoft"));
  m->addSeparator();
  item(m, muMainModuleAccuwageW2, "muMainModuleAccuwageW2",
       QStringLiteral("SSA AccuWage (W-2) Utility"), QKeySequence(Qt::Key_F3),
       QStringLiteral("Verify a W-2 (EFW2) transmittal"));
  item(m, muMainModuleAccuwageW2C, "muMainModuleAccuwageW2C",
       QStringLiteral("SSA AccuWage (W-2c) Utility"), QKeySequence(Qt::Key_F4),
       QStringLiteral("Verify a W-2c (EFW2C) transmittal"));
  m->addSeparator();
  item(m, muMainModuleSSABSO, "muMainModuleSSABSO", QStringLiteral("SSA Business Services Online"));
  item(m, muMainModuleRenameW2REPORT, "muMainModuleRenameW2REPORT",
       QStringLiteral("Rename a W2REPORT (W-2) File..."));
  item(m, muMainModuleRenameW2CREPORT, "muMainModuleRenameW2CREPORT",
       QStringLiteral("Rename a W2REPORT (W-2c) File..."));
  m->addSeparator();
  s = submenu(m, muMainModuleTINMatching, "muMainModuleTINMatching",
              QStringLiteral("TIN Matching"));
  item(s, muMainModuleIRSEServices, "muMainModuleIRSEServices",
       QStringLiteral("IRS e-Services Login/Registration"));
  s->addSeparator();
  item(s, muMainModuleCreateBULKTIN, "muMainModuleCreateBULKTIN",
       QStringLiteral("Create a BULKTIN Transmittal..."));
  item(s, muMainModuleRenameBULKTIN, "muMainModuleRenameBULKTIN",
       QStringLiteral("Rename a BULKTIN Transmittal..."));
  item(s, muMainModuleProcessBULKTINResponse, "muMainModuleProcessBULKTINResponse",
       QStringLiteral("Open a BULKTIN Response File..."));
  s->addSeparator();
  item(s, muMainModuleCreateMissingTIN, "muMainModuleCreateMissingTIN",
       QStringLiteral("Create a Missing TIN Response File..."));
  item(s, muMainModuleOpenMissingTIN, "muMainModuleOpenMissingTIN",
       QStringLiteral("Open a Missing TIN Response File..."));
  s->addSeparator();
  item(s, muMainModuleTINMatchingHelp, "muMainModuleTINMatchingHelp",
       QStringLiteral("Help Topics - IRS TIN Matching"));
  m->addSeparator();
  s = submenu(m, muMainModuleOutsourcing, "muMainModuleOutsourcing",
              QStringLiteral("Outsourcing Services"));
  item(s, muMainModuleIRSEFileService, "muMainModuleIRSEFileService",
       QStringLiteral("IRS EFILE Service..."));
  s->addSeparator();
  item(s, muMainModuleSSAW2EFileService, "muMainModuleSSAW2EFileService",
       QStringLiteral("SSA EFILE (W-2) Service..."));
  item(s, muMainModuleSSAW2CEFileService, "muMainModuleSSAW2CEFileService",
       QStringLiteral("SSA EFILE (W-2c) Service..."));
  s->addSeparator();
  item(s, muMainModuleIRSTINTestingService, "muMainModuleIRSTINTestingService",
       QStringLiteral("TIN Matching Service..."));
  item(s, muMainModulePrintandMailService, "muMainModulePrintandMailService",
       QStringLiteral("Print and Mail Service..."));
  m->addSeparator();
  s = submenu(m, muMainModuleReallocate, "muMainModuleReallocate", QStringLiteral("Re-allocate"));
  // The import-mapping entry reads as the Module menu's own item; the database entry names the
  // year's database and says what it asks for.
  item(s, muMainModuleReallocateImportMapping, "muMainModuleReallocateImportMapping",
       muMainModuleImportMapping->text());
  item(s, muMainModuleReallocateDatabase, "muMainModuleReallocateDatabase",
       QStringLiteral("Formvale's 2015 Database"), {},
       QStringLiteral("Specify a new folder for FV2015.abs"));
  // The installation's database engine (ADS.INI): the server's connection and the moves of
  // the whole database to the server and back.
  QAction* databaseItem = nullptr;
  // A local variable receives these three actions in turn because no member holds them; their
  // object names are the means left to find them.
  item(m, databaseItem, "muMainModuleDatabaseServer", QStringLiteral("Database Server..."), {},
       QStringLiteral("|Which database this installation uses; set and test a database server"));
  item(m, databaseItem, "muMainModuleMoveToServer", QStringLiteral("Move to a Database Server..."),
       {}, QStringLiteral("|Copy every client and return into a database server and use it"));
  item(m, databaseItem, "muMainModuleMoveToEmbedded",
       QStringLiteral("Move to the Embedded Database..."), {},
       QStringLiteral("|Copy every client and return from the server into a database file and "
                      "use it"));
  // The installation's SSA software vendor code (ADS.INI); the e-file subsystem gives the work.
  QAction* ssaVendorCode = nullptr;
  item(m, ssaVendorCode, "muMainModuleSsaVendorCode",
       QStringLiteral("SSA Software Vendor Code..."));
  item(m, muMainModulePrepareLaser, "muMainModulePrepareLaser", QStringLiteral("Prepare Laser..."),
       {}, QStringLiteral("Queue Vexmo fonts for downloading"));
  m->addSeparator();
  item(m, muMainModuleLaunchExplorer, "muMainModuleLaunchExplorer", QStringLiteral("Explore"), {},
       QStringLiteral("Launch Window's Explorer"));
  item(m, muMainModuleLoggedUsers, "muMainModuleLoggedUsers", QStringLiteral("Logged Users..."));
  m->addSeparator();
  item(m, muMainModuleBackup, "muMainModuleBackup", QStringLiteral("Backup/Restore..."));
  item(m, muMainModuleExit, "muMainModuleExit", QStringLiteral("Exit Formvale"));

  m = menu(muMainPreferences, "muMainPreferences", QStringLiteral("&Preferences"), nullptr);
  item(m, muMainPreferencesDesktop, "muMainPreferencesDesktop", QStringLiteral("Desktop..."));
  item(m, muMainPreferencesFocusColors, "muMainPreferencesFocusColors",
       QStringLiteral("Focus Colors..."));
  item(m, muMainPreferencesPrinters, "muMainPreferencesPrinters", QStringLiteral("Printers..."));
  item(m, muMainPreferencesOffsets, "muMainPreferencesOffsets",
       QStringLiteral("Laser, GDI Offsets..."));
  item(m, muMainPreferencesUSPS, "muMainPreferencesUSPS", QStringLiteral("US Postal Services..."));
  m->addSeparator();
  item(m, muMainPreferencesCheckForUpdates, "muMainPreferencesCheckForUpdates",
       QStringLiteral("Check for Updates at Startup..."));
  item(m, muMainPreferencesOkayToExit, "muMainPreferencesOkayToExit",
       QStringLiteral("Confirm \"Okay to Exit\" "));
  s = submenu(m, muMainPreferencesEMail, "muMainPreferencesEMail",
              QStringLiteral("E-Mail Delivery Interface"));
  item(s, muMainPreferencesMAPIMail, "muMainPreferencesMAPIMail", QStringLiteral("MAPI Mail"));
  item(s, muMainPreferencesWEBMail, "muMainPreferencesWEBMail", QStringLiteral("WEB Mail"));
  m->addSeparator();
  s = submenu(m, muMainPreferencesCreateShortcut, "muMainPreferencesCreateShortcut",
              QStringLiteral("Create Shortcut on the..."));
  item(s, muMainPreferencesCreateShortcutDesktop, "muMainPreferencesCreateShortcutDesktop",
       QStringLiteral("Desktop"));
  item(s, muMainPreferencesCreateShortcutStartMenu, "muMainPreferencesCreateShortcutStartMenu",
       QStringLiteral("Start Menu"));
  item(s, muMainPreferencesCreateShortcutProgramsMenu,
       "muMainPreferencesCreateShortcutProgramsMenu", QStringLiteral("Programs Menu"));
  s = submenu(m, muMainPreferencesDeleteShortcut, "muMainPreferencesDeleteShortcut",
              QStringLiteral("Delete Shortcut from the..."));
  item(s, muMainPreferencesDeleteShortcutDesktop, "muMainPreferencesDeleteShortcutDesktop",
       QStringLiteral("Desktop"));
  item(s, muMainPreferencesDeleteShortcutStartMenu, "muMainPreferencesDeleteShortcutStartMenu",
       QStringLiteral("Start Menu"));
  item(s, muMainPreferencesDeleteShortcutProgramsMenu,
       "muMainPreferencesDeleteShortcutProgramsMenu", QStringLiteral("Programs Menu"));

  m = menu(muMainForms, "muMainForms", QStringLiteral("&Forms"), nullptr);
  // Adds the actions that CreateFormActions stored, so that function has to run before this one.
  FillFormsMenu(m);
  // The states are computed as the menu is about to show, which spares an update each time a form
  // window opens or closes.
  connect(m, &QMenu::aboutToShow, this, fvui::guardSlot(this, &TfvMain::muMainFormsClick));
  popupForms = new QMenu(this);
  popupForms->setObjectName(QStringLiteral("popupForms"));
  // Added before the forms so that it stays above them. popupFormsPopup inserts the client list's
  // action in front of it and shows it only when there is such an action.
  popupFormsSeparator = popupForms->addSeparator();
  popupFormsSeparator->setObjectName(QStringLiteral("popupFormsSeparator"));
  popupFormsSeparator->setVisible(false);
  FillFormsMenu(popupForms);
  connect(popupForms, &QMenu::aboutToShow, this, fvui::guardSlot(this, &TfvMain::popupFormsPopup));

  m = menu(muMainWindow, "muMainWindow", QStringLiteral("&Window"), nullptr);
  item(m, muMainWindowCascade, "muMainWindowCascade", QStringLiteral("Cascade"));
  item(m, muMainWindowStack, "muMainWindowStack", QStringLiteral("Stack"));
  // Refills the window list as the menu opens, so titles that have changed since the last fill are
  // shown as they are now.
  connect(m, &QMenu::aboutToShow, this, fvui::guardSlot(this, &TfvMain::muMainWindowClick));
  connect(muMainWindowCascade, &QAction::triggered, this,
          fvui::guarded([this] { muMainWindowCascadeClick(); }));
  connect(muMainWindowStack, &QAction::triggered, this,
          fvui::guarded([this] { muMainWindowStackClick(); }));

  // A plain action that stands in the menu bar itself, without a menu of its own.
  muMainHelpDesk = new QAction(QStringLiteral("Help Desk"), this);
  muMainHelpDesk->setObjectName(QStringLiteral("muMainHelpDesk"));

  m = menu(muMainHelp, "muMainHelp", QStringLiteral("&Help"), nullptr);
  item(m, muMainHelpQuickStart, "muMainHelpQuickStart",
       QStringLiteral("Quick Start Guide for New Users"));
  item(m, muMainHelpACATCC, "muMainHelpACATCC",
       QStringLiteral("Application for ACA TCC Instructions"));
  item(m, muMainHelpACAUpload, "muMainHelpACAUpload",
       QStringLiteral("How to Upload an ACA Test Scenario"));
  m->addSeparator();
  item(m, muMainHelpTopics, "muMainHelpTopics", QStringLiteral("Help Topics"));
  s = submenu(m, muMainHelpManuals, "muMainHelpManuals",
              QStringLiteral("User Manuals && IRS Instructions"));
  item(s, muMainHelpUserManual, "muMainHelpUserManual", QStringLiteral("User Manual: Formvale"));
  item(s, muMainHelpImportMappingManual, "muMainHelpImportMappingManual",
       QStringLiteral("User Manual: Import Mapping Utility"));
  s->addSeparator();
  item(s, muMainHelpSimpleEfileIRS, "muMainHelpSimpleEfileIRS",
       QStringLiteral("Simple EFILE Instructions (IRS)"));
  item(s, muMainHelpSimpleEfileSSA, "muMainHelpSimpleEfileSSA",
       QStringLiteral("Simple EFILE Instructions (SSA)"));
  s->addSeparator();
  item(s, muMainHelpIRSGeneralInstructions, "muMainHelpIRSGeneralInstructions",
       QStringLiteral("IRS General Instructions"));
  item(s, muMainHelpIRSInstructions, "muMainHelpIRSInstructions",
       QStringLiteral("IRS Instructions"), QKeySequence(Qt::ALT | Qt::Key_F1));
  item(s, muMainHelpFIREOverview, "muMainHelpFIREOverview",
       QStringLiteral("IRS FIRE System - An Overview"));
  s->addSeparator();
  item(s, muMainHelpAcrobat, "muMainHelpAcrobat", QStringLiteral("Get Acrobat Reader"));
  m->addSeparator();
  item(m, muMainHelpEMailTechnicalSupport, "muMainHelpEMailTechnicalSupport",
       QStringLiteral("E-Mail Technical Support (Create Ticket)"));
  item(m, muMainHelpFAQ, "muMainHelpFAQ", QStringLiteral("Frequently Asked Questions"));
  item(m, muMainHelpFacebook, "muMainHelpFacebook", QStringLiteral("Follow Formvale on Facebook"));
  item(m, muMainHelpDeskSupport, "muMainHelpDeskSupport",
       QStringLiteral("Help Desk ( Remote ) Support"));
  m->addSeparator();
  item(m, muMainHelpVexmoForms, "muMainHelpVexmoForms", QStringLiteral("Formvale Forms Division"));
  item(m, muMainHelpHomePage, "muMainHelpHomePage", QStringLiteral("Formvale Home Page"));
  item(m, muMainHelpSupport, "muMainHelpSupport", QStringLiteral("Formvale Support"));
  item(m, muMainHelpOEMSupplies, "muMainHelpOEMSupplies",
       QStringLiteral("OEM Printer && Copier Supplies"));
  m->addSeparator();
  item(m, muMainHelpIRSFIRE, "muMainHelpIRSFIRE", QStringLiteral("IRS FIRE System"));
  item(m, muMainHelpSSABSO, "muMainHelpSSABSO", QStringLiteral("SSA Business Services Online"));
  m->addSeparator();
  item(m, muMainHelpPrintForm4419, "muMainHelpPrintForm4419",
       QStringLiteral("Form 4419 - Application for TCC"));
  item(m, muMainHelpPrintForm8809, "muMainHelpPrintForm8809",
       QStringLiteral("Form 8809 - Extension of Time to File"));
  item(m, muMainHelpPrintFormW7, "muMainHelpPrintFormW7",
       QStringLiteral("Form W-7 - Application for Individual Taxpayer Id"));
  item(m, muMainHelpPrintFormW9, "muMainHelpPrintFormW9",
       QStringLiteral("Form W-9 - Request for Taxpayer Id"));
  item(m, muMainHelpPrintFormW9S, "muMainHelpPrintFormW9S",
       QStringLiteral("Form W-9S - Request for Student's Taxpayer Id"));
  item(m, muMainHelpPrintFormSS4, "muMainHelpPrintFormSS4",
       QStringLiteral("Form SS-4 - Application for Employer Id"));
  m->addSeparator();
  item(m, muMainHelpUSPS, "muMainHelpUSPS", QStringLiteral("United States Postal Service"), {},
       QStringLiteral("Lookup Zip Codes, Delivery Points, etc."));
  item(m, muMainHelpFIPSCodes, "muMainHelpFIPSCodes", QStringLiteral("CF/SF, FIPS Codes"));
  item(m, muMainHelpCountryCodes, "muMainHelpCountryCodes", QStringLiteral("Country Codes"));
  m->addSeparator();
  item(m, muMainHelpSampleFiles, "muMainHelpSampleFiles",
       QStringLiteral("Sample ASCII Import Files"));
  item(m, muMainHelpTipoftheDay, "muMainHelpTipoftheDay", QStringLiteral("Tip of the Day"));
  m->addSeparator();
  item(m, muMainHelpAboutFV, "muMainHelpAboutFV",
       QStringLiteral("About Formvale (Check for Updates)"));
  item(m, muMainHelpAboutDB, "muMainHelpAboutDB", QStringLiteral("About Formvale's Database"));
  item(m, muMainHelpLocatePriorYear, "muMainHelpLocatePriorYear",
       QStringLiteral("Locate Prior Year Data"));

  // This is the main window's own share of the bar, from which each rebuild starts. Help Desk and
  // Help have the same group, so a form menu offered with group 110 would displace both.
  state->mainItems = {
      {kGroupSeparator, muMainSeparator},
      {kGroupModule, muMainModule->menuAction()},
      {kGroupPreferences, muMainPreferences->menuAction()},
      {kGroupForms, muMainForms->menuAction()},
      {kGroupWindow, muMainWindow->menuAction()},
      {kGroupHelp, muMainHelpDesk},
      {kGroupHelp, muMainHelp->menuAction()},
  };
  // The first build needs the list above complete. No form window is merged at this point, so the
  // bar shows the main items alone.
  RebuildMenuBar();
  // Goes through close() and not through quitting the application, so the main window's close
  // handling can still refuse.
  connect(muMainModuleExit, &QAction::triggered, this, [this] { close(); });

  // Form windows coming and going.
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, fvui::guarded([this](QMdiSubWindow* sub) {
            // The area reports null when it has no active child, for instance when the main window
            // loses the activation. The former value is kept then, so ActiveFormWindow can fall
            // back on it.
            if (sub) menuState_->lastActive = sub;
            ActiveChildChanged();
          }));
  // A click or a key into a form window makes it the one worked in, even when the MDI area
  // gave it no activation (the main window not active for the window manager).
  connect(qApp, &QApplication::focusChanged, this, fvui::guarded([this](QWidget*, QWidget* now) {
            if (!now || !menuState_ || !menuState_->MainWhole()) return;
            // Climbs from the focused widget to the frame that holds it and stops at the main
            // window, so focus in the toolbar changes nothing. Parents are followed across window
            // borders, so a dialog whose parent lies inside a form window counts as that form.
            for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
              if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                // Leaving here for the same window avoids a rebuild of the menu bar each time the
                // focus moves between two fields of one form.
                if (sub->mdiArea() != mdiArea_ || menuState_->lastActive == sub) return;
                menuState_->lastActive = sub;
                ActiveChildChanged();
                return;
              }
            }
          }));

  // Tray icon and its menu.
  // Image 28 of the menu images.
  TrayIcon->setIcon(fvshell::MenuImage(fvshell::miTray));
  TrayMenu = new QMenu(this);
  TrayMenu->setObjectName(QStringLiteral("TrayMenu"));
  QAction* restore = TrayMenu->addAction(QStringLiteral("&Restore"));
  restore->setObjectName(QStringLiteral("TrayRestore"));
  connect(restore, &QAction::triggered, this, [this] { RestoreFromTray(); });
  TrayMenu->addSeparator();
  // The same action object as in the Module menu, so its connection to close() serves both places.
  TrayMenu->addAction(muMainModuleExit);
  TrayIcon->setContextMenu(TrayMenu);
  connect(TrayIcon, &QSystemTrayIcon::activated, this,
          fvui::guarded([this](QSystemTrayIcon::ActivationReason reason) {
            // Trigger is the plain click. The menu needs no case of its own, because
            // setContextMenu makes Qt open it.
            if (reason == QSystemTrayIcon::Trigger) RestoreFromTray();
          }));
  if (QSystemTrayIcon::isSystemTrayAvailable()) TrayIcon->show();

  // These come last because the menu actions they connect have to exist.
  ConnectShellWindowActions();
  ConnectModuleActions();
}

// The tests for null allow a call before the panes have been made.
void TfvMain::ResetStatusPanes() {
  for (QLabel* pane : {pnMessages, pnReturnCount})
    if (pane) pane->clear();
}

// Called once while the bars are built and again from each refresh. The early return covers a
// refresh that comes before the key panes exist.
void TfvMain::UpdateKeyStatePanes() {
  if (!CapsLock) return;
  // A function set in env_ takes the place of the real key query, so the key state can be supplied
  // from outside.
  const bool caps = env_.CapsLockOn ? env_.CapsLockOn() : Vexmo::IsCapsLockOn();
  CapsLock->setEnabled(caps);  // a disabled pane shows dimmed
  NumLock->setEnabled(env_.NumLockOn ? env_.NumLockOn() : NumLockIsOn());
  // The caps-lock pane's timer event: the caps-lock notice goes once Caps Lock is off.
  CapsLockTimer();
}

// --- toolbar -----------------------------------------------------------------------------------

QToolButton* TfvMain::FormButton(int button) const {
  // Checks the state object and the range in one place; the binding, hint and enable functions
  // rely on its null to ignore a number such as -1 or FormButtonCount.
  if (!menuState_ || button < 0 || button >= FormButtonCount) return nullptr;
  return menuState_->formButtons[button];
}

// Replaces whatever command the button had, and an empty handler removes it. Binding does not
// enable the button; the form does that through SetFormButtonEnabled. Without an owner nothing
// clears the handler automatically, so the caller then has to unbind before whatever the handler
// uses is destroyed.
void TfvMain::SetFormButtonHandler(int button, std::function<void()> handler, QObject* owner) {
  if (!FormButton(button)) return;
  TMenuState::Binding& b = menuState_->bindings[button];
  // Cut before the new binding is stored. Suppose form A binds the print button, form B binds it
  // next and A is closed afterwards: with the old connection still in place, A's end would clear
  // B's handler.
  QObject::disconnect(b.ownerGone);
  b.handler = std::move(handler);
  b.owner = b.handler ? owner : nullptr;
  b.ownerGone = {};
  if (b.handler && owner) {
    TMenuState* state = menuState_;
    // The handler is dropped and the button disabled at the moment the owner is destroyed, without
    // waiting for the next refresh. With state as the receiver, the connection also ends if that
    // object goes first.
    b.ownerGone = connect(owner, &QObject::destroyed, state, [state, button] {
      state->bindings[button].handler = nullptr;
      state->formButtons[button]->setEnabled(false);
    });
  }
}

void TfvMain::SetFormButtonHint(int button, const QString& hint) {
  if (QToolButton* b = FormButton(button)) fvui::setHint(b, hint);
}

void TfvMain::SetFormButtonEnabled(int button, bool enabled) {
  if (QToolButton* b = FormButton(button)) b->setEnabled(enabled);
}

bool TfvMain::FormButtonBound(int button) const {
  return FormButton(button) && bool(menuState_->bindings[button].handler);
}

// An empty handler also cuts the link to the former owner, so the later end of that window no
// longer touches the buttons.
void TfvMain::UnbindFormButtons() {
  for (int i = 0; i < FormButtonCount; ++i) {
    SetFormButtonHandler(i, {});
    SetFormButtonHint(i, QString());
    SetFormButtonEnabled(i, false);
  }
}

void TfvMain::sbFormsClick() {
  // A click on the client pane arrives here as well, so an active client is enough even if the
  // button has not been enabled by a refresh yet.
  if (sbForms->isEnabled() || !ActiveClientId.isEmpty()) {
    popupForms->popup(sbForms->mapToGlobal(QPoint(-5, 0)));
  }
}

// The result is a visible child of the area or null. Null means that no form window is open or
// that those open are all hidden.
QMdiSubWindow* TfvMain::ActiveFormWindow() const {
  // The MDI area's active child; while the main window is not active for the window manager
  // (another window of the program has the focus, or the window manager never activated it),
  // the child the user last worked in; then the area's current child; then the frontmost one.
  // A form window is open: one of them is the active form window.
  const QList<QMdiSubWindow*> open = mdiArea_->subWindowList();
  // The remembered window may since have left the area or been hidden. Membership is tested by
  // pointer first, so the visibility is asked of a window that is still in the list.
  const auto usable = [&open](QMdiSubWindow* sub) {
    return sub && open.contains(sub) && !sub->isHidden();
  };
  QMdiSubWindow* sub = mdiArea_->activeSubWindow();
  if (!usable(sub) && menuState_) sub = menuState_->lastActive.data();
  if (!usable(sub)) sub = mdiArea_->currentSubWindow();
  if (!usable(sub)) {
    const QList<QMdiSubWindow*> stacked = mdiArea_->subWindowList(QMdiArea::StackingOrder);
    sub = nullptr;
    // The stacking list runs from the bottom to the top, so walking it backwards meets the
    // frontmost window first.
    for (auto it = stacked.crbegin(); it != stacked.crend() && !sub; ++it)
      if (usable(*it)) sub = *it;
  }
  return usable(sub) ? sub : nullptr;
}

// A null frame is ignored, which lets ShowTaxChild pass on the result of its cast even for a
// window that has no frame.
void TfvMain::FormWindowShown(QMdiSubWindow* sub) {
  if (!sub || !menuState_) return;
  menuState_->lastActive = sub;
  ActiveChildChanged();
}

// Follows the same choice of window as sbExitClick, so the hint names what the click will close.
// With a form window titled "1099-MISC" in front, the text is "Close 1099-MISC (F10)|Close (F10)".
QString TfvMain::ExitButtonHint() const {
  if (FormWindowCount() > 0) {
    QMdiSubWindow* active = ActiveFormWindow();
    const QString caption = active ? active->windowTitle() : QString();
    return QStringLiteral("Close ") + caption + QStringLiteral(" (F10)|Close (F10)");
  }
  return QStringLiteral("Exit Formvale");
}

// Closes one form window per click and reaches the main window when none is left to close. Either
// window can refuse through its close event.
void TfvMain::sbExitClick() {
  if (QMdiSubWindow* active = ActiveFormWindow()) {
    active->close();
  } else {
    close();
  }
}

// --- menu merging ------------------------------------------------------------------------------

void TfvMain::SetChildMenus(QWidget* window, const QList<TMergeMenu>& menus) {
  if (!window || !menuState_) return;
  // Menus are stored under the widget inside the frame, the same key ActiveChildChanged puts into
  // merged, so a frame passed here is exchanged for its widget.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->widget()) {
    window = sub->widget();
  }
  TMenuState* state = menuState_;
  state->MenusOf(window);  // drops the entries of windows that are gone
  // The former entry has to go first: MenusOf returns the first match, so an old entry left in the
  // list would win over the new one.
  state->childMenus.removeIf([window](const auto& entry) { return entry.first == window; });
  state->childMenus.append({QPointer<QWidget>(window), menus});
  // Ends in a rebuild of the bar, so the menus appear at once if this window is the active one;
  // otherwise they wait in the list until it is.
  ActiveChildChanged();
}

// Hidden actions are left out, such as the separator entry while no form window is open.
QList<QAction*> TfvMain::MenuBarItems() const {
  QList<QAction*> items;
  for (QAction* a : menuBar()->actions())
    if (a->isVisible()) items << a;
  return items;
}

// Brings the menu bar, the window list and the remembered window into line with ActiveFormWindow.
// Calling it again without a change rebuilds the same bar and sends no event, so callers need not
// find out first whether anything is different.
void TfvMain::ActiveChildChanged() {
  if (!menuState_ || !menuState_->MainWhole()) return;  // the window is being destroyed
  QMdiSubWindow* active = ActiveFormWindow();
  QWidget* child = active ? active->widget() : nullptr;
  if (active) menuState_->lastActive = active;
  const bool changed = menuState_->merged != child;
  // Stored before the event below is sent, because the form may answer it with SetChildMenus,
  // which comes back into this function. The nested call then finds merged equal to the child,
  // rebuilds the bar with the new menus and sends no second event.
  menuState_->merged = child;
  RebuildMenuBar();
  FillWindowList();
  // The program works with another form window: the window is told as an activation tells it,
  // so that it gives its menus and binds the toolbar to itself, whether or not the MDI area
  // activated it (it does not while the window manager has not activated the main window, and
  // an activation during the window's first showing comes before the window listens for it).
  if (changed && child) {
    QEvent chosen(kFormWindowChosenEvent);
    // Delivered synchronously, so the event object on the stack is enough and the form has reacted
    // by the time this returns.
    QCoreApplication::sendEvent(child, &chosen);
  }
}

// Composes the bar anew from the main items and the menus of the merged window. If a form offers
// groups 10 and 80, the main Forms menu is left out and the order becomes 10, 55, 60, 70, the
// form's 80, 90, 110, 110.
void TfvMain::RebuildMenuBar() {
  TMenuState* state = menuState_;
  QList<TMergeMenu> child;
  if (state->merged) {
    // An entry whose action is null is passed over, so it neither appears in the bar nor displaces
    // a main item of its group.
    for (const TMergeMenu& m : state->MenusOf(state->merged.data()))
      if (m.Item) child << m;
  }
  // A group the child offers replaces the main menu's items of that group.
  QList<TMergeMenu> items;
  for (const TMergeMenu& m : state->mainItems) {
    const bool replaced = std::any_of(child.begin(), child.end(), [&m](const TMergeMenu& c) {
      return c.GroupIndex == m.GroupIndex;
    });
    if (!replaced) items << m;
  }
  items << child;
  // The sort has to be stable: Help Desk and Help share a group and would otherwise have no fixed
  // order, and the same holds for several form menus with one number.
  std::stable_sort(items.begin(), items.end(), [](const TMergeMenu& a, const TMergeMenu& b) {
    return a.GroupIndex < b.GroupIndex;
  });
  QMenuBar* bar = menuBar();
  // The loop runs over a copy of the action list, so removing while walking is possible. Removing
  // takes an action out of the bar without deleting it, which lets the main items be added again
  // below.
  for (QAction* a : bar->actions()) bar->removeAction(a);
  for (const TMergeMenu& m : items) bar->addAction(m.Item.data());
}

// --- Window menu -------------------------------------------------------------------------------

void TfvMain::FillWindowList() {
  TMenuState* state = menuState_;
  for (QAction* a : state->windowItems) {
    muMainWindow->removeAction(a);
    // Deletion is postponed because this function can run inside the triggered signal of one of
    // these very actions: choosing an entry calls FormWindowShown, which leads back here.
    a->deleteLater();
  }
  state->windowItems.clear();
  const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList(QMdiArea::CreationOrder);
  QMdiSubWindow* active = ActiveFormWindow();
  int n = 0;
  for (QMdiSubWindow* sub : subs) {
    if (sub->isHidden()) continue;
    // Made along with the first visible window, so a menu without form windows does not end in a
    // bare separator.
    if (n == 0) state->windowItems << muMainWindow->addSeparator();
    ++n;
    QString title = sub->windowTitle();
    // A single ampersand would be taken as a keyboard mark and vanish from the display. Doubling
    // it keeps the title readable: "A & B" is passed on as "A && B".
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The number is the keyboard mark, so the second window reads "&2" and its title. The title is
    // filled in last, so a percent sign inside it is not taken for a placeholder.
    auto* a = new QAction(QStringLiteral("&%1 %2").arg(n).arg(title), muMainWindow);
    a->setCheckable(true);
    a->setChecked(sub == active);
    // The window can be destroyed while its entry still stands in the menu; the guarded pointer is
    // null then and the click does nothing.
    QPointer<QMdiSubWindow> target(sub);
    connect(a, &QAction::triggered, this, [this, target] {
      if (!target) return;
      if (target->isMinimized()) target->showNormal();
      mdiArea_->setActiveSubWindow(target);
      // Called in addition to the activation, because the area may not report one while the main
      // window itself is inactive.
      FormWindowShown(target);
    });
    muMainWindow->addAction(a);
    state->windowItems << a;
  }
}

void TfvMain::muMainWindowClick() {
  CloseAboutAndNotice();
  // Counts hidden windows too, unlike the list below, which passes them over.
  const bool any = FormWindowCount() > 0;
  muMainWindowCascade->setEnabled(any);
  muMainWindowStack->setEnabled(any);
  FillWindowList();
}

// Measures with the first form window as a sample, so a style that varies the title bar by widget
// can answer for the real one. With no window open the style gets null and gives its general
// value.
int TfvMain::CaptionHeight() const {
  const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
  const QWidget* sample = subs.isEmpty() ? nullptr : subs.constFirst();
  return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sample);
}

// Places each window one caption height below and 15 pixels to the right of the one before, so the
// title bars stay visible. With a caption height of 30 the first window goes to 0, 0 and the third
// to 30, 60.
void TfvMain::muMainWindowCascadeClick() {
  const int h = CaptionHeight();
  QMdiSubWindow* active = ActiveFormWindow();
  QList<QMdiSubWindow*> order;
  for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::StackingOrder))
    if (sub != active && !sub->isHidden()) order << sub;
  if (active) order << active;  // last, so that it ends on top
  int n = 0;
  for (QMdiSubWindow* sub : order) {
    // Restored before the move, since a minimised or maximised frame does not stand at its normal
    // position and size.
    if (sub->isMinimized() || sub->isMaximized()) sub->showNormal();
    sub->move(15 * n, h * n);
    sub->raise();
    ++n;
  }
  // Raising changes the stacking but gives no activation, so the window that was active is made
  // active again explicitly.
  if (active) mdiArea_->setActiveSubWindow(active);
}

// Puts the windows on top of each other in the upper left corner. Unlike the cascade it raises
// none of them and does not pass over hidden ones.
void TfvMain::muMainWindowStackClick() {
  for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
    if (sub->isMinimized() || sub->isMaximized()) sub->showNormal();
    sub->move(0, 0);
  }
}

// --- the timer's refresh -----------------------------------------------------------------------

void TfvMain::RefreshFormsMenuAndToolbar() {
  pnDateTime->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
  UpdateKeyStatePanes();

  // 1. Forms menu and button.
  const bool forms = !ActiveClientId.isEmpty() && StartupComplete;
  // Disabling the menu's own action blocks the whole Forms menu, so its items need no treatment of
  // their own here.
  muMainForms->menuAction()->setEnabled(forms);
  sbForms->setEnabled(forms);
  fvui::setHint(sbForms, forms ? QStringLiteral("Open a form for client \"") + ActiveClientId +
                                     QStringLiteral("\"|Open a form")
                               : QString());

  // 2. The client list's Release button.
  const int open = FormWindowCount();
  // The client list is reached through optional functions, so each one is tested before it is
  // called, and a list that is not visible is left alone.
  QWidget* clientList = ClientListHooks.Window ? ClientListHooks.Window() : nullptr;
  const bool listShowing = clientList && clientList->isVisible();
  if (listShowing && ClientListHooks.SetReleaseButton) {
    // Releasing is offered when a client is active and no form window is open, because an open
    // form still belongs to that client.
    const bool release = !ActiveClientId.isEmpty() && open == 0;
    ClientListHooks.SetReleaseButton(release, release ? QStringLiteral("Release client \"") +
                                                            ActiveClientId + QStringLiteral("\"|")
                                                      : QString());
  }

  // 3. The separator item.
  muMainSeparator->setVisible(open > 0);

  if (open == 0) {
    // 4.
    pnTINStatus->setEnabled(false);
    pnTINStatus->clear();
    fvui::setHint(pnTINStatus, QString());
    pnInformation->setEnabled(false);
    pnInformation->clear();
    fvui::setHint(pnInformation, QString());
    for (QToolButton* b : {sbInformation, sbDueDates, sbIRSInformation}) {
      b->setEnabled(false);
      fvui::setHint(b, QString());
    }
    // With the last form window gone the accepted passwords are forgotten, so opening a protected
    // form again brings the prompt back.
    AcceptedPasswords.clear();
    // Takes back the plain keyboard marks F, M and P, which the other branch gives up in favour of
    // R, U and E while a form window is open.
    muMainForms->setTitle(QStringLiteral("&Forms"));
    muMainModule->setTitle(QStringLiteral("&Module"));
    muMainPreferences->setTitle(QStringLiteral("&Preferences"));
    if (listShowing && ClientListHooks.UpdateActions) ClientListHooks.UpdateActions();
  } else {
    // 5. The form window's menus take F, M and P.
    muMainForms->setTitle(QStringLiteral("Fo&rms"));
    muMainModule->setTitle(QStringLiteral("Mod&ule"));
    muMainPreferences->setTitle(QStringLiteral("Pr&eferences"));
    pnInformation->setEnabled(true);
    pnInformation->setText(QStringLiteral("i"));
    for (QToolButton* b : {sbInformation, sbDueDates, sbIRSInformation}) b->setEnabled(true);
  }

  // 6. Form buttons without a handler.
  for (int i = 0; i < FormButtonCount; ++i)
    if (!FormButtonBound(i)) SetFormButtonEnabled(i, false);
}

// --- message window, first showing, tray ---------------------------------------------------------

void TfvMain::ShowMessageWindow(const QString& Text) {
  // The former setting is remembered and restored, not simply switched on again, so focus
  // colouring that was off before the message stays off.
  const bool colouring = FocusColor1 && FocusColor1->Active();
  if (FocusColor1) FocusColor1->setActive(false);
  // A message window that already exists is reused, so a further message appears in the same
  // window.
  if (!fmMsgWindow) new TfmMsgWindow(this);  // sets fmMsgWindow
  fmMsgWindow->ShowText(Text.trimmed());
  if (FocusColor1) FocusColor1->setActive(colouring);
}

// Runs once, from the first Show event, when the window can tell which screen it is on. Without a
// screen 96 is assumed, which brings no warning.
void TfvMain::FormShow() {
  const QScreen* screen = this->screen();
  const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
  // The limit itself still passes: 120 shows nothing, while 144 brings the warning with that
  // number in its text.
  if (dpi > 120) {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Formvale runs best for fonts sized at 96 DPI.\r\n\r\nNOTE: Fonts are "
                       "currently sized at ") +
            QString::number(dpi) + QStringLiteral(" DPI.") + QStringLiteral("\r\n\r\n") +
            QStringLiteral("See 'Help Topics, App. B' - Display Issues, on the 'Help' menu."),
        QStringLiteral("Large Fonts Detected"), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miWarning);
  }
}

// The argument is the state before the change, and isMinimized() gives the one after it. The
// filter calls this on a change into or out of the minimised state, so the else branch is a
// restore.
void TfvMain::WindowStateChanged(bool wasMinimized) {
  if (isMinimized()) {
    // The flag limits the notice to the first time the window is minimised; it is set here and not
    // reset in this function.
    if (!MinimizeNoticeShown) {
      ShowNotification(Vexmo::LoadResString(Vexmo::ResApplicationTitle),
                       QStringLiteral("To restore Formvale, click the flag icon below."));
      MinimizeNoticeShown = true;
    }
  } else if (wasMinimized && FormWindowCount() == 0) {
    // Reached when the main window is restored with no form window open; if there is one, the user
    // returns to it and client management is not triggered.
    muMainModuleClientManagement->trigger();
  }
}

// Each step covers another starting point: minimised, hidden, or covered by other windows.
// showNormal is kept to the minimised case, because it would otherwise shrink a maximised window
// to its normal size.
void TfvMain::RestoreFromTray() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}
