// The main window's menus and bars: the menu tree with its captions and shortcuts, a form
// window's menus merged into the menu bar while it is the active child, the Window menu's list
// and its Cascade and Stack, the status panes' order, the form buttons a form window binds,
// the timer's refresh of menus and buttons, the exit button and the minimise notice.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/HintText.h"
#include "shell/MenuImages.h"
#include "tests/shell/main_fixture.h"

namespace shelltest {
namespace {

class MenusTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();  // no tip of the day inside a scripted dialog
    script.clear();
    AddClient("ACME");
    ::ActiveClientId = "ACME";
  }
  QMdiSubWindow* Open(int row) {
    fvMain->FormAction(row)->trigger();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
      if (sub->widget() == windows[row].data()) return sub;
    return nullptr;
  }
  QAction* Action(const char* name) const { return fvMain->findChild<QAction*>(name); }
  static QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* a : actions) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
  }
  // A menu a form window offers, with one item.
  QMenu* ChildMenu(QWidget* window, const QString& caption) {
    auto* menu = new QMenu(caption, window);
    menu->addAction(caption + " item");
    return menu;
  }
};

// --- the menu tree
// ---------------------------------------------------------------------------------

TEST_F(MenusTest, TheMenuBarHoldsTheMainMenusInTheirOrder) {
  EXPECT_EQ(Texts(fvMain->MenuBarItems()),
            (QStringList{"&Module", "&Preferences", "&Forms", "&Window", "Help Desk", "&Help"}));
  // The separator item is there, hidden and disabled, until a form window opens.
  ASSERT_TRUE(fvMain->menuBar()->actions().contains(fvMain->muMainSeparator));
  EXPECT_FALSE(fvMain->muMainSeparator->isVisible());
  EXPECT_FALSE(fvMain->muMainSeparator->isEnabled());
}

TEST_F(MenusTest, ItemsSitInTheirMenusWithTheirCaptionsAndShortcuts) {
  struct Case {
    const char* item;
    const char* menu;  // object name of the menu holding it
    const char* caption;
    QKeySequence shortcut;
  };
  const Case cases[] = {
      {"muMainModuleTransmitter", "muMainModule", "Transmitter / Submitter Information...", {}},
      {"muMainModuleImportMapping", "muMainModule", "Import Mapping Utility ", Qt::Key_F2},
      {"muMainModuleAccuwageW2", "muMainModule", "SSA AccuWage (W-2) Utility", Qt::Key_F3},
      {"muMainModuleAccuwageW2C", "muMainModule", "SSA AccuWage (W-2c) Utility", Qt::Key_F4},
      {"muMainModuleCopyPathBulkTin", "muMainModuleCopyPath", "Path to BULKTIN.TXT", {}},
      {"muMainModuleViewW2CREPORT", "muMainModuleViewDelete", "W2REPORT (W-2c)", {}},
      {"muMainModuleProcessBULKTINResponse",
       "muMainModuleTINMatching",
       "Open a BULKTIN Response File...",
       {}},
      {"muMainModuleIRSTINTestingService",
       "muMainModuleOutsourcing",
       "TIN Matching Service...",
       {}},
      {"muMainModuleReallocateDatabase", "muMainModuleReallocate", "Formvale's 2015 Database",
       {}},
      {"muMainModuleReallocateImportMapping",
       "muMainModuleReallocate",
       "Import Mapping Utility ",
       {}},
      {"muMainModuleDatabaseServer", "muMainModule", "Database Server...", {}},
      {"muMainModuleMoveToServer", "muMainModule", "Move to a Database Server...", {}},
      {"muMainModuleMoveToEmbedded", "muMainModule", "Move to the Embedded Database...", {}},
      {"muMainModuleSsaVendorCode", "muMainModule", "SSA Software Vendor Code...", {}},
      {"muMainModuleLoggedUsers", "muMainModule", "Logged Users...", {}},
      {"muMainModuleExit", "muMainModule", "Exit Formvale", {}},
      {"muMainPreferencesOkayToExit", "muMainPreferences", "Confirm \"Okay to Exit\" ", {}},
      {"muMainPreferencesWEBMail", "muMainPreferencesEMail", "WEB Mail", {}},
      {"muMainPreferencesDeleteShortcutProgramsMenu",
       "muMainPreferencesDeleteShortcut",
       "Programs Menu",
       {}},
      {"muMainWindowCascade", "muMainWindow", "Cascade", {}},
      {"muMainWindowStack", "muMainWindow", "Stack", {}},
      {"muMainHelpIRSInstructions", "muMainHelpManuals", "IRS Instructions",
       QKeySequence(Qt::ALT | Qt::Key_F1)},
      {"muMainHelpOEMSupplies", "muMainHelp", "OEM Printer && Copier Supplies", {}},
      {"muMainHelpCountryCodes", "muMainHelp", "Country Codes", {}},
      {"muMainHelpLocatePriorYear", "muMainHelp", "Locate Prior Year Data", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* item = Action(c.item);
    auto* menu = fvMain->findChild<QMenu*>(c.menu);
    ASSERT_TRUE(item && menu);
    EXPECT_TRUE(menu->actions().contains(item));
    EXPECT_EQ(item->text(), c.caption);
    EXPECT_EQ(item->shortcut(), c.shortcut);
  }
  EXPECT_EQ(fvui::hintOf(Action("muMainModuleReallocateDatabase")),
            "Specify a new folder for FV2015.abs");
  // The items' fixed hints (the "Messages" pane shows them while an item is pointed at).
  const std::pair<const char*, const char*> hints[] = {
      {"muMainModuleTransmitterNotes", "Global Notes"},
      {"muMainModuleCopyPath", "Copy path to the clipboard"},
      {"muMainModuleIRSFIRETest", "IRS TEST file submissions only"},
      {"muMainModuleAccuwageW2", "Verify a W-2 (EFW2) transmittal"},
      {"muMainModuleAccuwageW2C", "Verify a W-2c (EFW2C) transmittal"},
      {"muMainModulePrepareLaser", "Queue Vexmo fonts for downloading"},
      {"muMainModuleLaunchExplorer", "Launch Window's Explorer"},
      {"muMainHelpUSPS", "Lookup Zip Codes, Delivery Points, etc."},
  };
  for (const auto& [name, hint] : hints) {
    QAction* item = Action(name);
    if (!item) {
      if (auto* menu = fvMain->findChild<QMenu*>(name)) item = menu->menuAction();
    }
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(fvui::hintOf(item), hint) << name;
    EXPECT_EQ(item->statusTip(), hint) << name;
  }
}

TEST_F(MenusTest, MenusAreGroupedBySeparatorsAsDesigned) {
  EXPECT_EQ(Texts(fvMain->muMainPreferences->actions()),
            (QStringList{"Desktop...", "Focus Colors...", "Printers...", "Laser, GDI Offsets...",
                         "US Postal Services...", "-", "Check for Updates at Startup...",
                         "Confirm \"Okay to Exit\" ", "E-Mail Delivery Interface", "-",
                         "Create Shortcut on the...", "Delete Shortcut from the..."}));
  EXPECT_EQ(
      Texts(fvMain->muMainModuleTINMatching->actions()),
      (QStringList{"IRS e-Services Login/Registration", "-", "Create a BULKTIN Transmittal...",
                   "Rename a BULKTIN Transmittal...", "Open a BULKTIN Response File...", "-",
                   "Create a Missing TIN Response File...", "Open a Missing TIN Response File...",
                   "-", "Help Topics - IRS TIN Matching"}));
  // The Forms menu and the Forms pop-up hold the same form items.
  EXPECT_EQ(fvMain->muMainForms->actions(), fvMain->FormActions());
  // The pop-up: a separator first (below the client list's "Active Forms...", which a client
  // list adds when the pop-up opens), then the same form items.
  EXPECT_EQ(fvMain->popupForms->actions().mid(1), fvMain->FormActions());
  EXPECT_TRUE(fvMain->popupForms->actions().value(0)->isSeparator());
  // Help Desk is a menu-bar item of its own, without a submenu.
  EXPECT_EQ(fvMain->muMainHelpDesk->menu(), nullptr);
}

// --- merging a form window's menus ------------------------------------------------------------

TEST_F(MenusTest, AFormWindowsMenusJoinWhileItIsActiveAndLeaveWhenItCloses) {
  RegisterFormWindows({fi1099MISC, fi1099DIV});
  QMdiSubWindow* misc = Open(fi1099MISC);
  ASSERT_TRUE(misc);
  QWidget* w = windows[fi1099MISC];
  fvMain->SetChildMenus(w, {TfvMain::MergeMenu(0, ChildMenu(w, "&File")),
                            TfvMain::MergeMenu(1, ChildMenu(w, "&Order By")),
                            TfvMain::MergeMenu(1, ChildMenu(w, "&Tools"))});
  fvMain->RefreshFormsMenuAndToolbar();
  EXPECT_EQ(Texts(fvMain->MenuBarItems()),
            (QStringList{"&File", "&Order By", "&Tools", "||", "Mod&ule", "Pr&eferences", "Fo&rms",
                         "&Window", "Help Desk", "&Help"}));

  // Another window becomes the active one: its menus (none) take the place of the first's.
  QMdiSubWindow* div = Open(fi1099DIV);
  ASSERT_TRUE(div);
  fvMain->MdiArea()->setActiveSubWindow(div);
  EXPECT_EQ(Texts(fvMain->MenuBarItems()), (QStringList{"||", "Mod&ule", "Pr&eferences", "Fo&rms",
                                                        "&Window", "Help Desk", "&Help"}));
  fvMain->MdiArea()->setActiveSubWindow(misc);
  EXPECT_EQ(Texts(fvMain->MenuBarItems()).first(), "&File");

  // Closed: its menus leave with it.
  CloseFormWindow(fi1099MISC);
  CloseFormWindow(fi1099DIV);
  fvMain->RefreshFormsMenuAndToolbar();
  EXPECT_EQ(Texts(fvMain->MenuBarItems()),
            (QStringList{"&Module", "&Preferences", "&Forms", "&Window", "Help Desk", "&Help"}));
}

TEST_F(MenusTest, AGroupTheFormWindowAlsoHasReplacesTheMainMenusOfThatGroup) {
  RegisterFormWindows({fi1099MISC});
  ASSERT_TRUE(Open(fi1099MISC));
  QWidget* w = windows[fi1099MISC];
  fvMain->SetChildMenus(w, {TfvMain::MergeMenu(110, ChildMenu(w, "&Help")),
                            TfvMain::MergeMenu(0, ChildMenu(w, "&File"))});
  const QList<QAction*> items = fvMain->MenuBarItems();
  EXPECT_EQ(Texts(items),
            (QStringList{"&File", "&Module", "&Preferences", "&Forms", "&Window", "&Help"}));
  EXPECT_FALSE(items.contains(fvMain->muMainHelp->menuAction()));
  EXPECT_FALSE(items.contains(fvMain->muMainHelpDesk));
}

// --- Window menu
// ------------------------------------------------------------------------------------

TEST_F(MenusTest, TheWindowMenuListsTheOpenFormWindowsAndActivatesTheChosenOne) {
  fvMain->muMainWindowClick();
  EXPECT_FALSE(fvMain->muMainWindowCascade->isEnabled());
  EXPECT_FALSE(fvMain->muMainWindowStack->isEnabled());
  EXPECT_EQ(Texts(fvMain->muMainWindow->actions()), (QStringList{"Cascade", "Stack"}));

  RegisterFormWindows({fi1099MISC, fi1099DIV});
  QMdiSubWindow* misc = Open(fi1099MISC);
  QMdiSubWindow* div = Open(fi1099DIV);
  fvMain->MdiArea()->setActiveSubWindow(div);
  fvMain->muMainWindowClick();
  EXPECT_TRUE(fvMain->muMainWindowCascade->isEnabled());
  EXPECT_TRUE(fvMain->muMainWindowStack->isEnabled());
  const QList<QAction*> items = fvMain->muMainWindow->actions();
  ASSERT_EQ(Texts(items), (QStringList{"Cascade", "Stack", "-", "&1 1099-MISC", "&2 1099-DIV"}));
  EXPECT_FALSE(items[3]->isChecked());
  EXPECT_TRUE(items[4]->isChecked());

  items[3]->trigger();
  EXPECT_EQ(fvMain->MdiArea()->activeSubWindow(), misc);

  CloseFormWindow(fi1099MISC);
  fvMain->muMainWindowClick();
  EXPECT_EQ(Texts(fvMain->muMainWindow->actions()),
            (QStringList{"Cascade", "Stack", "-", "&1 1099-DIV"}));
}

TEST_F(MenusTest, CascadePutsTheActiveWindowLastAndOnTopAndStackPutsAllAtTheOrigin) {
  RegisterFormWindows({fi1099MISC, fi1099DIV, fi1099INT});
  QMdiSubWindow* misc = Open(fi1099MISC);
  QMdiSubWindow* div = Open(fi1099DIV);
  QMdiSubWindow* intr = Open(fi1099INT);
  ASSERT_TRUE(misc && div && intr);
  fvMain->MdiArea()->setActiveSubWindow(misc);
  const int h = fvMain->CaptionHeight();
  ASSERT_GT(h, 0);

  fvMain->muMainWindowCascadeClick();
  EXPECT_EQ(misc->pos(), QPoint(30, 2 * h));
  EXPECT_EQ(fvMain->MdiArea()->activeSubWindow(), misc);
  EXPECT_EQ(fvMain->MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), misc);
  // The others keep their stacking order, one caption apart.
  QList<QPoint> others = {div->pos(), intr->pos()};
  std::sort(others.begin(), others.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
  EXPECT_EQ(others, (QList<QPoint>{QPoint(0, 0), QPoint(15, h)}));

  fvMain->muMainWindowStackClick();
  for (QMdiSubWindow* sub : {misc, div, intr}) EXPECT_EQ(sub->pos(), QPoint(0, 0));
}

// --- status bar ---------------------------------------------------------------------------------

TEST_F(MenusTest, StatusPanesStandInTheirOrderLeftToRight) {
  fvMain->showNormal();
  fvMain->resize(1800, 600);
  fvMain->Meter->show();  // shown while an operation runs
  QCoreApplication::processEvents();
  const QList<QWidget*> expected = {
      fvMain->pnDateTime,      fvMain->pnClientOnLine, fvMain->CapsLock,      fvMain->NumLock,
      fvMain->pnTINStatus,     fvMain->pnFVInstalled,  fvMain->pnFacebook,    fvMain->pnInformation,
      fvMain->pnFormsDivision, fvMain->pnReturnCount,  fvMain->pnCurrentUser, fvMain->Meter,
      fvMain->pnMessages};
  QList<QWidget*> byPosition = expected;
  for (QWidget* w : byPosition) {
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parentWidget() ? w->window() : nullptr, fvMain);
  }
  std::stable_sort(byPosition.begin(), byPosition.end(),
                   [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
  EXPECT_EQ(byPosition, expected);
  // The Messages pane takes the rest of the bar.
  EXPECT_GT(fvMain->pnMessages->width(), fvMain->pnFormsDivision->width());
  fvMain->Meter->hide();
}

TEST_F(MenusTest, PaneClicksRunTheirMenuItems) {
  struct Case {
    QLabel* pane;
    QAction* item;
  };
  ::ActiveClientId.clear();  // the client pane then opens the client list
  const Case cases[] = {{fvMain->pnClientOnLine, fvMain->muMainModuleClientManagement},
                        {fvMain->pnFacebook, fvMain->muMainHelpFacebook},
                        {fvMain->pnFormsDivision, fvMain->muMainHelpVexmoForms},
                        {fvMain->pnCurrentUser, fvMain->muMainModuleLoggedUsers}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pane->objectName().toStdString());
    // Only the click is under test: the item's own work (browser, dialogs) stays out.
    QObject::disconnect(c.item, &QAction::triggered, nullptr, nullptr);
    int runs = 0;
    const auto connection =
        QObject::connect(c.item, &QAction::triggered, fvMain, [&runs] { ++runs; });
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, c.pane->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, at, c.pane->mapToGlobal(at), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.pane, &press);
    QCoreApplication::sendEvent(c.pane, &up);
    EXPECT_EQ(runs, 1);
    QObject::disconnect(connection);
  }
}

TEST_F(MenusTest, KeyStatePanesAreDimmedWhenOffAndSayTheStateWhenTheMouseMoves) {
  fvMain->UpdateKeyStatePanes();
  EXPECT_FALSE(fvMain->CapsLock->isEnabled());  // the fixture's keyboard has Caps Lock off
  QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), fvMain->CapsLock->mapToGlobal(QPoint(1, 1)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(fvMain->CapsLock, &move);
  EXPECT_EQ(fvui::hintOf(fvMain->CapsLock), "CAPS Lock is OFF|");
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(fvMain->pnDateTime, &enter);
  EXPECT_EQ(fvui::hintOf(fvMain->pnDateTime),
            "|" + QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
  EXPECT_EQ(fvMain->pnDateTime->text(), QDate::currentDate().toString("MM/dd/yyyy"));
}

// --- toolbar ----------------------------------------------------------------------------------

TEST_F(MenusTest, AFormButtonRunsWhatTheFormWindowBoundUntilItsOwnerIsGone) {
  auto owner = std::make_unique<QObject>();
  int clicks = 0;
  fvMain->SetFormButtonHandler(
      TfvMain::fbNewRecipient, [&clicks] { ++clicks; }, owner.get());
  fvMain->SetFormButtonHint(TfvMain::fbNewRecipient, "[1099-MISC] Add a new recipient|New");
  fvMain->SetFormButtonEnabled(TfvMain::fbNewRecipient, true);
  fvMain->SetFormButtonEnabled(TfvMain::fbTotals, true);  // enabled but nothing bound
  QToolButton* button = fvMain->FormButton(TfvMain::fbNewRecipient);
  ASSERT_EQ(button, fvMain->sbNewRecipient);
  EXPECT_EQ(fvMain->FormButton(TfvMain::fbLast), fvMain->sbLast);
  EXPECT_EQ(fvMain->FormButton(TfvMain::fbOK), fvMain->sbOK);
  EXPECT_EQ(fvui::hintOf(button), "[1099-MISC] Add a new recipient|New");

  // The timer keeps a bound button as the window set it and disables an unbound one.
  fvMain->RefreshFormsMenuAndToolbar();
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(fvMain->sbTotals->isEnabled());
  button->click();
  EXPECT_EQ(clicks, 1);

  // A window destroyed without unbinding leaves nothing behind to call.
  owner.reset();
  EXPECT_FALSE(fvMain->FormButtonBound(TfvMain::fbNewRecipient));
  EXPECT_FALSE(button->isEnabled());
  button->setEnabled(true);
  button->click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(MenusTest, UnbindingEmptiesHandlersAndHintsOfAllThirteenButtons) {
  for (int i = 0; i < TfvMain::FormButtonCount; ++i) {
    fvMain->SetFormButtonHandler(i, [] {});
    fvMain->SetFormButtonHint(i, "hint|long");
    fvMain->SetFormButtonEnabled(i, true);
  }
  fvMain->UnbindFormButtons();
  for (int i = 0; i < TfvMain::FormButtonCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(fvMain->FormButtonBound(i));
    EXPECT_TRUE(fvui::hintOf(fvMain->FormButton(i)).isEmpty());
    EXPECT_FALSE(fvMain->FormButton(i)->isEnabled());
  }
  EXPECT_EQ(fvMain->FormButton(TfvMain::FormButtonCount), nullptr);
  EXPECT_EQ(fvMain->FormButton(-1), nullptr);
}

TEST_F(MenusTest, TheTimersRefreshFollowsTheOpenFormWindowsAndTheActiveClient) {
  RegisterFormWindows({fi1099MISC});
  fvMain->AcceptedPasswords << "stored";
  fvMain->RefreshFormsMenuAndToolbar();
  // No form window: accelerators on F, M and P, information buttons off, passwords forgotten.
  EXPECT_EQ(fvMain->muMainForms->title(), "&Forms");
  EXPECT_EQ(fvMain->muMainModule->title(), "&Module");
  EXPECT_EQ(fvMain->muMainPreferences->title(), "&Preferences");
  EXPECT_FALSE(fvMain->sbInformation->isEnabled());
  EXPECT_FALSE(fvMain->sbDueDates->isEnabled());
  EXPECT_FALSE(fvMain->sbIRSInformation->isEnabled());
  EXPECT_FALSE(fvMain->pnInformation->isEnabled());
  EXPECT_TRUE(fvMain->AcceptedPasswords.isEmpty());
  EXPECT_TRUE(fvMain->sbForms->isEnabled());
  EXPECT_EQ(fvui::hintOf(fvMain->sbForms), "Open a form for client \"ACME\"|Open a form");

  ASSERT_TRUE(Open(fi1099MISC));
  fvMain->AcceptedPasswords << "stored";
  fvMain->RefreshFormsMenuAndToolbar();
  EXPECT_EQ(fvMain->muMainForms->title(), "Fo&rms");
  EXPECT_EQ(fvMain->muMainModule->title(), "Mod&ule");
  EXPECT_EQ(fvMain->muMainPreferences->title(), "Pr&eferences");
  EXPECT_TRUE(fvMain->sbInformation->isEnabled());
  EXPECT_TRUE(fvMain->sbDueDates->isEnabled());
  EXPECT_TRUE(fvMain->sbIRSInformation->isEnabled());
  EXPECT_TRUE(fvMain->pnInformation->isEnabled());
  EXPECT_TRUE(fvMain->muMainSeparator->isVisible());
  EXPECT_EQ(fvMain->AcceptedPasswords, QStringList{"stored"});

  // The last one closed, no client active: back as at the start, Forms off.
  CloseFormWindow(fi1099MISC);
  ::ActiveClientId.clear();
  fvMain->RefreshFormsMenuAndToolbar();
  EXPECT_EQ(fvMain->muMainForms->title(), "&Forms");
  EXPECT_FALSE(fvMain->sbInformation->isEnabled());
  EXPECT_FALSE(fvMain->muMainSeparator->isVisible());
  EXPECT_FALSE(fvMain->sbForms->isEnabled());
  EXPECT_FALSE(fvMain->muMainForms->menuAction()->isEnabled());
  EXPECT_TRUE(fvui::hintOf(fvMain->sbForms).isEmpty());
}

TEST_F(MenusTest, TheRefreshKeepsTheClientListsReleaseButtonAndActionsUpToDate) {
  QWidget list;
  QList<std::pair<bool, QString>> release;
  int updates = 0;
  const TClientListHooks saved = ClientListHooks;
  ClientListHooks.Window = [&list] { return &list; };
  ClientListHooks.SetReleaseButton = [&release](bool on, const QString& hint) {
    release.append({on, hint});
  };
  ClientListHooks.UpdateActions = [&updates] { ++updates; };
  struct Restore {
    TClientListHooks hooks;
    ~Restore() { ClientListHooks = hooks; }
  } restore{saved};

  // Hidden list: left alone.
  fvMain->RefreshFormsMenuAndToolbar();
  EXPECT_TRUE(release.isEmpty());
  EXPECT_EQ(updates, 0);

  list.show();
  fvMain->RefreshFormsMenuAndToolbar();
  ASSERT_EQ(release.size(), 1);
  EXPECT_EQ(release[0], std::make_pair(true, QString("Release client \"ACME\"|")));
  EXPECT_EQ(updates, 1);

  // A form window open: no release, and the list's actions are not refreshed.
  RegisterFormWindows({fi1099MISC});
  ASSERT_TRUE(Open(fi1099MISC));
  list.show();  // the opener had closed it
  fvMain->RefreshFormsMenuAndToolbar();
  ASSERT_EQ(release.size(), 2);
  EXPECT_EQ(release[1], std::make_pair(false, QString()));
  EXPECT_EQ(updates, 1);
}

TEST_F(MenusTest, TheFormsButtonOpensTheFormsPopupOnlyForAnActiveClient) {
  RegisterFormWindows({fi1099MISC});  // a form whose window this version has
  fvMain->RefreshFormsMenuAndToolbar();
  fvMain->sbForms->click();
  EXPECT_TRUE(fvMain->popupForms->isVisible());
  // Opening the pop-up checks and enables its items as the Forms menu does.
  EXPECT_TRUE(fvMain->FormAction(fi1099MISC)->isEnabled());
  fvMain->popupForms->hide();

  ::ActiveClientId.clear();
  fvMain->RefreshFormsMenuAndToolbar();
  EXPECT_FALSE(fvMain->sbForms->isEnabled());
  fvMain->sbFormsClick();
  EXPECT_FALSE(fvMain->popupForms->isVisible());
}

TEST_F(MenusTest, TheExitButtonClosesTheActiveFormWindowFirst) {
  EXPECT_EQ(fvMain->ExitButtonHint(), "Exit Formvale");
  RegisterFormWindows({fi1099MISC});
  QMdiSubWindow* misc = Open(fi1099MISC);
  ASSERT_TRUE(misc);
  EXPECT_EQ(fvMain->ExitButtonHint(), "Close 1099-MISC (F10)|Close (F10)");
  fvMain->sbExit->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(fvMain->FormWindowCount(), 0);
  EXPECT_TRUE(windows[fi1099MISC].isNull());
}

// --- tray -----------------------------------------------------------------------------------

TEST_F(MenusTest, TheMinimiseNoticeShowsOncePerRunAndRestoringOpensTheClientList) {
  // The tray shows image 28 of the menu images.
  ASSERT_NE(fvMain->TrayIcon, nullptr);
  EXPECT_EQ(fvMain->TrayIcon->icon().pixmap(16, 16).toImage(),
            fvshell::MenuImage(28).pixmap(16, 16).toImage());
  int clientListOpened = 0;
  QObject::connect(fvMain->muMainModuleClientManagement, &QAction::triggered, fvMain,
                   [&clientListOpened] { ++clientListOpened; });
  // Each change settles before the next (the platform reports it back later).
  auto setState = [](Qt::WindowStates state) {
    fvMain->setWindowState(state);
    QCoreApplication::processEvents();
  };
  fvMain->showNormal();
  QCoreApplication::processEvents();
  setState(Qt::WindowMinimized);
  EXPECT_TRUE(fvMain->CurrentNotice().Visible);
  EXPECT_EQ(fvMain->CurrentNotice().Text, "To restore Formvale, click the flag icon below.");
  EXPECT_TRUE(fvMain->MinimizeNoticeShown);

  setState(Qt::WindowNoState);
  EXPECT_EQ(clientListOpened, 1);

  fvMain->ShowNotification(QString(), QString());
  setState(Qt::WindowMinimized);
  EXPECT_FALSE(fvMain->CurrentNotice().Visible);
  setState(Qt::WindowMaximized);
  EXPECT_EQ(clientListOpened, 2);

  // With a form window open, restoring leaves the client list alone.
  RegisterFormWindows({fi1099MISC});
  ASSERT_TRUE(Open(fi1099MISC));
  setState(Qt::WindowMinimized);
  setState(Qt::WindowMaximized);
  EXPECT_EQ(clientListOpened, 2);
}

}  // namespace
}  // namespace shelltest
