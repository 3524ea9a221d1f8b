// The client list and client window inside a program run whose start-up list makes the client
// list as the program's main block does: a double-click on the active client pops up the main
// window's Forms menu, the tasks' images, the state-id deletion asks as "Confirm All
// Deletions" says, the import starts in and keeps the main window's import folder, the user's
// settings reach the client window's edits, Global Notes, and the Help buttons reach the help
// mapper.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>

#include "clients/ClientReports.h"
#include "clients/FVCli.h"
#include "clients/LocCli.h"
#include "core/vexmo/Printers.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbSearchBox.h"
#include "platform/ui/HintText.h"
#include "shell/HelpMap.h"
#include "dialogs/MemoDlg.h"
#include "dialogs/TabStops.h"
#include "shell/MenuImages.h"
#include "shell/umsgwindow.h"
#include "platform/ui/Guard.h"
#include "core/schema/Schema.h"
#include <QFileInfo>
#include <stdexcept>
#include "tests/clients/clientdata_fixture.h"
#include "tests/shell/main_fixture.h"

namespace clientprogram {
namespace {

// Runs the client list and client window inside a started program, with ACME in the client table
// and the list standing on it. SetUp fills the start options, starts the run and diverts web pages
// and help topics into the lists pages and opened, where a test compares them. Boxes and dialogs
// are answered from script, so a test queues its answers first, triggers the action, then looks at
// the data, the widgets and the script. Windows share the data module FVDM and the settings of
// fvMain, so settings are changed before the window or action that reads them.
class ProgramTest : public shelltest::ShellTest {
 protected:
  // The options are filled in before Start(), which acts on them. The client row and the help
  // mapper come afterwards, because they need the running program's data module and list window.
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    // As the program's start-up list makes it.
    options.Windows.push_back(TStartupWindow{QStringLiteral("TfvLocateClient"), []() -> QObject* {
                                               fvLocateClient = new TfvLocateClient();
                                               return fvLocateClient;
                                             }});
    // The address as the browser gets it (fully encoded).
    options.Main.OpenUrl = [this](const QString& url) {
      // Full encoding keeps a space as %20, so a test can compare the address exactly as it would
      // be sent.
      pages << QUrl(url).toString(QUrl::FullyEncoded);
    };
    // A fatal failure in SetUp keeps the test body from running, so tests can use fvMain and
    // fvLocateClient without checking them again.
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    // Several tests process events; with the timer stopped, its ticks cannot run in the middle of
    // them.
    if (fvMain->Timer1) fvMain->Timer1->stop();
    ASSERT_TRUE(fvLocateClient);
    // Drops what the start-up left in the script, so that a later verify() or count concerns the
    // test's own boxes.
    script.clear();
    Client("ACME", "");
    ResetHelpMapper(QString(), [this](const QUrl& url) {
      // Just the file name is kept, so the expected values don't depend on the folder the guide
      // lies in.
      opened << url.fileName();
      return true;
    });
  }
  void TearDown() override {
    // The handler given in SetUp captures this fixture, so the mapper is reset before the program
    // is torn down.
    ResetHelpMapper(QString());
    shelltest::ShellTest::TearDown();
  }
  // A client row of this year, and the list on it.
  void Client(const QString& id, const QString& password) {
    AddClient(id);
    FVDM->ZADOVeroDoreBase.execSql(
        "UPDATE {Client} SET TaxYear = '2015', Name1 = :n, Password = :p, "
        "TelephoneForQuestions = '(555) 123-4567' WHERE Id = :id",
        {{"n", "Name of " + id}, {"p", password}, {"id", id}});
    // The row was written by SQL and not through the list's table, so the table is refreshed
    // before findKey looks for it. UpdateActions then brings the actions in line with the row that
    // is now current.
    fvLocateClient->Client.refresh();
    ASSERT_TRUE(fvLocateClient->Client.findKey({id}));
    fvLocateClient->UpdateActions();
  }
  // Emits the grid's signal directly, so neither a visible window nor a mouse position is needed.
  // The index passed is row 0, column 0, whichever client the list stands on.
  void DoubleClickList() {
    QAbstractItemView* grid = fvLocateClient->ClientGrid;
    emit grid->doubleClicked(grid->model()->index(0, 0));
  }
  // sendEvent delivers at once and leaves ownership with the caller, so the event can live on the
  // stack and its direct effects are there when Key returns.
  static void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  // Help pages by file name, in the order they were opened.
  QStringList opened;
  QStringList pages;  // web pages the program opened
};

TEST_F(ProgramTest, TheClientGridShowsEveryColumnWholeAtTheWindowsOpeningSize) {
  // Gives the taxpayer column a full value to measure: 361234567 with type EIN is listed as
  // 36-1234567, as the last check confirms.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {Client} SET TIN = '361234567', TINType = 'EIN' WHERE Id = 'ACME'");
  fvLocateClient->Client.refresh();
  fvLocateClient->show();
  // Lets the show and layout events run, so that the sizes measured below are those of the opened
  // window.
  QCoreApplication::processEvents();
  fvui::DbGrid* grid = fvLocateClient->ClientGrid;
  QHeaderView* head = grid->horizontalHeader();
  const int columns = grid->model()->columnCount();
  // Fatal, because with no columns the loop would check nothing and still pass.
  ASSERT_EQ(columns, 4);
  for (int c = 0; c < columns; ++c) {
    SCOPED_TRACE(grid->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    // Its title and its value fit the column, and the column ends inside the grid.
    const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
    // The title is measured in the header's font with a margin on both sides; the value below is
    // measured in the grid's own font.
    EXPECT_GE(head->sectionSize(c), head->fontMetrics().horizontalAdvance(title) +
                                        2 * head->style()->pixelMetric(QStyle::PM_HeaderMargin));
    const QString value = grid->model()->index(0, c).data().toString();
    EXPECT_GE(head->sectionSize(c), grid->fontMetrics().horizontalAdvance(value) + 6)
        << value.toStdString();
    // The position is counted from the viewport's left edge, so position plus size is the column's
    // right edge. Beyond the viewport's width, the column would be cut off or need scrolling.
    EXPECT_LE(head->sectionViewportPosition(c) + head->sectionSize(c), grid->viewport()->width());
  }
  EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "36-1234567");
}

TEST_F(ProgramTest, DoubleClickOnTheActiveClientPopsUpTheFormsMenu) {
  DoubleClickList();  // selects the client, then the Forms menu
  EXPECT_EQ(::ActiveClientId, "ACME");
  EXPECT_TRUE(fvMain->popupForms->isVisible());
  // Hidden before the second double-click; otherwise the menu would still be visible from the
  // first and the next check would prove nothing.
  fvMain->popupForms->hide();
  DoubleClickList();  // the active client: the Forms menu again
  EXPECT_TRUE(fvMain->popupForms->isVisible());
  fvMain->popupForms->hide();
  EXPECT_NO_THROW(script.verify());
}

TEST_F(ProgramTest, EditAndDeleteShowThePadlockOfAProtectedClientAndNotesAreMarked) {
  // QIcon has no equality operator, so icons are compared by cacheKey, which stays the same for
  // copies of one icon.
  const qint64 plainEdit = fvLocateClient->ActionEditClient->icon().cacheKey();
  const qint64 plainNotes = fvLocateClient->ActionClientNotes->icon().cacheKey();
  // Null icons share the key 0, so the comparisons mean something only if the plain icon exists.
  ASSERT_FALSE(fvLocateClient->ActionEditClient->icon().isNull());
  // Client() also moves the list onto SAFE, so from here on the actions describe SAFE and no
  // longer ACME.
  Client("SAFE", "stored verifier");
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {Client} SET Notes = 'call first' WHERE Id = 'SAFE'");
  fvLocateClient->Client.refresh();
  // The notes were written after Client() had updated the actions, so a second refresh and update
  // are needed. The checks rely on the refresh leaving the list on SAFE.
  fvLocateClient->UpdateActions();
  const qint64 lockedEdit = fvLocateClient->ActionEditClient->icon().cacheKey();
  EXPECT_NE(lockedEdit, plainEdit);
  EXPECT_EQ(fvLocateClient->ActionDeleteClient->icon().cacheKey(), lockedEdit)
      << "Edit and Delete show the same padlock";
  EXPECT_NE(fvLocateClient->ActionClientNotes->icon().cacheKey(), plainNotes);
  EXPECT_EQ(fvLocateClient->ActionClientNotes->text(), "See Notes...");
}

TEST_F(ProgramTest, StateIdDeletionAsksAsConfirmAllDeletionsSays) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    // As the preferences store the choice, and the main window reloads it.
    fvMain->Settings().ConfirmDeletes = confirm;
    // Saving and then loading makes the choice pass through the stored settings, so the test
    // covers more than the value in memory.
    fvMain->SaveSettings("Desktop");
    fvMain->LoadSettings();
    // Inserted in both passes, because the deletion in the first pass takes the row away.
    FVDM->ZADOVeroDoreBase.execSql(
        "INSERT INTO {CSID} (ClientID, State, StateID, StateIndicator) VALUES "
        "('ACME', 'NJ', '555', 1)");
    // Made anew in each pass, after the settings are reloaded, so that its hint and picture come
    // from the current choice.
    TfvClient w;
    w.SetMode(TfvClient::ModeEdit);
    w.FormShow();
    w.Pages->setCurrentWidget(w.pgStateId);
    EXPECT_EQ(fvui::hintOf(w.bDeleteState),
              confirm ? "(with confirmation)|" : "(without confirmation)|");
    // ... and its picture is the Delete of that kind.
    EXPECT_EQ(fvshell::MenuImageOf(w.bDeleteState),
              confirm ? fvshell::miDeleteConfirmed : fvshell::miDeleteUnconfirmed);
    // An answer is queued for the confirming pass alone; in the other, the row has to go without a
    // question.
    if (confirm) script.answer(fvui::DialogResult::Yes, "Okay to delete\r\nNJ?");
    Key(w.CsidGrid, Qt::Key_Delete);
    EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {CSID}").toInt(), 0);
    EXPECT_NO_THROW(script.verify());
    script.clear();
  }
}

TEST_F(ProgramTest, AcaContactHintsShowInTheNavyMessagePaneWhileFocused) {
  TfvClient w;
  w.SetMode(TfvClient::ModeEdit);
  w.FormShow();
  // Fatal, because first() must not be called on an empty list.
  ASSERT_EQ(w.AcaContactEdits.size(), 5);
  QWidget* first = w.AcaContactEdits.first();
  // The focus events are sent by hand, so the test doesn't depend on the window system making the
  // window active.
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(first, &in);
  EXPECT_EQ(fvMain->pnMessages->text(), fvui::longHint(fvui::hintOf(first)));
  // Checked separately, since the comparison above would also hold if the hint and the pane were
  // both empty.
  EXPECT_FALSE(fvMain->pnMessages->text().isEmpty());
  EXPECT_EQ(fvMain->pnMessages->palette().color(QPalette::Window), QColor(0, 0, 128));
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(first, &out);
  EXPECT_TRUE(fvMain->pnMessages->text().isEmpty());
  EXPECT_NE(fvMain->pnMessages->palette().color(QPalette::Window), QColor(0, 0, 128));
}

TEST_F(ProgramTest, ClientImportStartsInAndKeepsTheMainWindowsImportFolder) {
  const QString start = dir.path() + "/start";
  const QString other = dir.path() + "/other";
  QDir().mkpath(start);
  QDir().mkpath(other);
  // The start folder is set in memory; the last folder check reads the stored key, so it shows
  // that the import itself saved the new folder.
  fvMain->Settings().TextImportFolder = start;
  QFile file(other + "/clients.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write((clientdata::ImportLine("NEW1") + "\r\n").toLatin1());
  // Closing writes the buffered line to disk before the import reads the file.
  file.close();
  QString shownIn;
  // The answers are queued in the order the import asks: the opening question, the file dialog,
  // then the record count.
  script.answer(fvui::DialogResult::Yes, "Only Clients can be imported!");
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        // The cast relies on the dialog being a QFileDialog, the class name given with this
        // answer. The start folder is read before selectFile, which may change the dialog's
        // directory.
        auto& open = static_cast<QFileDialog&>(d);
        shownIn = open.directory().absolutePath();
        open.selectFile(file.fileName());
      },
      "QFileDialog");
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  fvLocateClient->ActionImportTextFile->trigger();
  // Compared as QDir and not as text, so two spellings of the same folder count as equal.
  EXPECT_EQ(QDir(shownIn), QDir(start));
  EXPECT_EQ(QDir(fvMain->Settings().TextImportFolder), QDir(other));
  EXPECT_EQ(QDir(fvMain->SettingsKey().readString("Import\\FV2015", "TextDirectory")), QDir(other))
      << "kept for the next run";
  EXPECT_EQ(
      FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {Client} WHERE Id = 'NEW1'").toInt(),
      1);
}

TEST_F(ProgramTest, ClientWindowEditsFollowTheUsersSettings) {
  struct Case {
    bool capitalize, enterIsTab;
    const char* stored;
  };
  // With capitalizing on, typing "acme supply" gives "Acme Supply", the first letter of both words
  // raised; with it off, the text stays as typed.
  const Case cases[] = {{true, true, "Acme Supply"}, {false, false, "acme supply"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    fvMain->Settings().CapitalizeFirst = c.capitalize;
    fvMain->Settings().EnterIsTab = c.enterIsTab;
    TfvClient w;
    w.SetMode(TfvClient::ModeEdit);
    w.FormShow();
    w.show();
    // The focus check further down needs an active window, since hasFocus is false for an edit in
    // an inactive one.
    w.activateWindow();
    QApplication::processEvents();
    FVDM->Client.edit();
    // Emptied first, so that the edit holds nothing but the typed letters when it is compared.
    FVDM->Client.fieldByName("Name1").setAsString("");
    w.edName1->setFocus();
    for (QChar ch : QString("acme supply")) {
      // The key code is 0, so the letter reaches the edit through the event's text alone.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w.edName1, &press);
    }
    EXPECT_EQ(w.edName1->text(), c.stored);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(w.edName1, &enter);
    QApplication::processEvents();
    // With EnterIsTab on, Enter moves the focus away from the name; with it off, the focus stays
    // there.
    EXPECT_EQ(w.edName1->hasFocus(), !c.enterIsTab);
    // Discards the typed name, so ACME's row is unchanged and the next pass starts from a closed
    // edit.
    FVDM->Client.cancel();
    w.hide();
  }
}

TEST_F(ProgramTest, ALayoutStockNumberOpensTheFormsShopsListOfIt) {
  // The shop's address and the stock numbers are stored before the window is made and shown, so
  // that it can pick them up.
  fvMain->SettingsKey().writeString("Web", "FormsShop", "https://shop.test");
  fvMain->SettingsKey().writeString("FormsShop", "PressureSeal", "PS 100");
  fvMain->SettingsKey().writeString("FormsShop", "OnePerPageSuppressed", "OP-2");
  TfvClient w;
  w.SetMode(TfvClient::ModeEdit);
  w.FormShow();
  auto click = [](QWidget* target) {
    // The stock labels act on the button's release, so no press is sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  };
  EXPECT_EQ(w.lbPressureSealStock->text(), "PS 100");
  click(w.lbPressureSealStock);
  w.cbSuppressInstructions->click();  // the suppressed layouts' numbers
  EXPECT_EQ(w.lbOnePerPageStock->text(), "OP-2");
  click(w.lbOnePerPageStock);
  // The stock number becomes the filter text of the address: "PS 100" is encoded as PS%20100,
  // while OP-2 needs no encoding.
  EXPECT_EQ(pages, (QStringList{"https://shop.test/FormsListItems.php?FilterText=PS%20100",
                                "https://shop.test/FormsListItems.php?FilterText=OP-2"}));
  FVDM->Client.cancel();
}

TEST_F(ProgramTest, ReportsCheckTheReportPrinterOfTheChosenKind) {
  TfvSettings& s = fvMain->Settings();
  // All six names differ, so a mix-up of two kinds, or of a report and a form printer, shows in
  // the result.
  s.Printers[pkDotReport] = "Dot report";
  s.Printers[pkDotForm] = "Dot form";
  s.Printers[pkGDIReport] = "Image report";
  s.Printers[pkGDIForm] = "Image form";
  s.Printers[pkLaserReport] = "Laser report";
  s.Printers[pkLaserForm] = "Laser form";
  const std::pair<const char*, const char*> cases[] = {
      {"L", "Laser report"}, {"G", "Image report"}, {"D", "Dot report"}};
  for (const auto& [kind, printer] : cases) {
    s.ConfigLGD = kind;
    EXPECT_EQ(TClientListReports::ReportPrinterName(), printer) << kind;
  }
  // ConfigLGD is still "D" from the last case, so clearing the dot report printer is what leads to
  // the fallback.
  s.Printers[pkDotReport].clear();
  EXPECT_EQ(TClientListReports::ReportPrinterName(), Vexmo::GetCurrentPrinterName())
      << "a kind without a printer of its own uses the selected printer";
}

// "Activity Report" pressed again while the counts are being made beeps and asks whether to
// stop; Yes stops the run before the next client.
TEST_F(ProgramTest, ActivityReportPressedAgainDuringTheRunAsksAndStopsIt) {
  // With ACME this makes two clients, so there is a next client for the run to stop before.
  Client("BETA", "");
  QToolButton* button = nullptr;
  // The test presses the button and not the action, so it looks for the tool button that carries
  // the action.
  for (QToolButton* b : fvLocateClient->findChildren<QToolButton*>())
    if (b->defaultAction() == fvLocateClient->ActionActivityReport) button = b;
  ASSERT_TRUE(button);
  // The first answer is for the question at the start of the run, the second for the box raised by
  // the press during it.
  script.answer(fvui::DialogResult::Yes, "exclude void returns");
  script.answer(fvui::DialogResult::Yes, "Activity report\r\nhas not finished!");
  // The second press comes while the run lets window messages through.
  bool pressed = false;
  qsizetype beeps = 0;
  // A zero timer fires when events are next processed. Nothing between here and the first click
  // does that, so the second press falls inside the run, and pressed records whether it really
  // did.
  QTimer::singleShot(0, button, [&] {
    pressed = fvLocateClient->ReportRunning;
    // Holds the count before the press, then becomes the difference, so beeps made earlier in the
    // run aren't counted.
    beeps = script.beeps().size();
    button->click();
    beeps = script.beeps().size() - beeps;
  });
  // Returns when the run has ended; the timer's press is handled inside this call.
  button->click();
  EXPECT_TRUE(pressed) << "the second press came after the run";
  EXPECT_EQ(beeps, 1) << "the second press beeps";
  EXPECT_TRUE(script.texts().contains("Activity report has been terminated."));
  EXPECT_NO_THROW(script.verify());
  // Both flags have to be down again, or the next press would be taken for one during a run.
  EXPECT_FALSE(fvLocateClient->ReportRunning);
  EXPECT_FALSE(fvLocateClient->ReportCancelRequested);
}

TEST_F(ProgramTest, GlobalNotesOpenTheNotesOfTheTransmitter) {
  bool shown = false;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        // Proves that the dialog came up; the title check sits in this handler and would otherwise
        // be skipped unnoticed.
        shown = true;
        EXPECT_EQ(d.windowTitle(), "Global Notes");
      },
      "TMemodg");
  fvMain->findChild<QAction*>("muMainModuleTransmitterNotes")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_NO_THROW(script.verify());
}

TEST_F(ProgramTest, HelpButtonsOpenTheirTopicsThroughTheHelpMapper) {
  ::InstallationRecognised = true;
  const QString guide = ::UserGuideFolder;
  QDir().mkpath(guide);
  QFile map(guide + "/" + THelpMapper::MapFileName);
  ASSERT_TRUE(map.open(QIODevice::WriteOnly));
  // A line pairs a help number with a page, so the list's Help button has to lead through 1130 to
  // clients.html.
  map.write("[Topics]\n1130=clients.html\n808=tabstops.html\n1430=stateids.html\n");
  map.close();
  // The pages are created empty, because nothing but their names is compared.
  for (const char* page : {"clients.html", "tabstops.html", "stateids.html"}) {
    QFile f(guide + "/" + page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Set again now that the map and the pages are on disk, this time with the guide's folder.
  ResetHelpMapper(guide, [this](const QUrl& url) {
    opened << url.fileName();
    return true;
  });
  fvLocateClient->bHelp->click();
  TfmCustomizeTabStops tabStops;
  tabStops.HelpBtn->click();
  TfvClient w;
  w.SetMode(TfvClient::ModeEdit);
  w.FormShow();
  // The topic follows the page in front: with the state ids showing, Help opens stateids.html and
  // not the page opened from the list.
  w.Pages->setCurrentWidget(w.pgStateId);
  w.bHelp->click();
  EXPECT_EQ(opened, (QStringList{"clients.html", "tabstops.html", "stateids.html"}));
}

// The Forms pop-up of the main window offers the client list's "Active Forms..." above a
// separator, enabled as the list enables it; choosing it shows the client's active forms.
TEST_F(ProgramTest, TheFormsPopupOffersTheListsActiveForms) {
  QStringList shownFor;
  // Stands in for the active forms window and notes the client it was asked for. It holds a
  // reference to the local shownFor, so it must not be called once the test has ended.
  fvLocateClient->RunActiveForms = [&](const QString& id, const QString&) {
    shownFor << id;
    return -1;
  };
  // The menu gets its items when it is about to show; emitting the signal fills it without putting
  // it on the screen.
  emit fvMain->popupForms->aboutToShow();
  const QList<QAction*> items = fvMain->popupForms->actions();
  ASSERT_GE(items.size(), 3);
  EXPECT_EQ(items[0]->text(), "Active Forms...");
  EXPECT_EQ(items[0], fvLocateClient->ActionClientActiveForms);
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_TRUE(items[1]->isVisible());
  // After the list's action and the separator, the rest has to be the main window's own form
  // actions in their order.
  EXPECT_EQ(items.mid(2), fvMain->FormActions());
  EXPECT_TRUE(items[0]->isEnabled());
  items[0]->trigger();
  EXPECT_EQ(shownFor, QStringList{"ACME"});
  // Opened again: still once.
  emit fvMain->popupForms->aboutToShow();
  EXPECT_EQ(fvMain->popupForms->actions().count(fvLocateClient->ActionClientActiveForms), 1);
}

// With the focus in the search box (as the list is shown), Ctrl+C, Ctrl+A and Ctrl+X run Copy,
// Active Forms and Export; the search text is left as it is.
TEST_F(ProgramTest, CommandKeysRunTheirCommandsFromTheSearchBox) {
  fvLocateClient->show();
  QApplication::setActiveWindow(fvLocateClient);
  fvLocateClient->activateWindow();
  // Key commands reach their actions in an active window, so the test stops here if activation
  // fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(fvLocateClient));
  QLineEdit* search = fvLocateClient->edSearch;
  const struct {
    Qt::Key key;
    // A pointer to member, so the table names the action and the running list window supplies it
    // in the loop.
    QAction* TfvLocateClient::*action;
  } cases[] = {{Qt::Key_C, &TfvLocateClient::ActionCopyClient},
               {Qt::Key_A, &TfvLocateClient::ActionClientActiveForms},
               {Qt::Key_X, &TfvLocateClient::ActionClientExport}};
  for (const auto& c : cases) {
    QAction* action = fvLocateClient->*c.action;
    SCOPED_TRACE(action->text().toStdString());
    action->disconnect();  // the command's own work is another test's
    int runs = 0;
    QObject::connect(action, &QAction::triggered, [&runs] { ++runs; });
    search->setFocus();
    search->setText("AC");
    // With the text selected, a Ctrl+X handled by the edit itself would empty it, so the unchanged
    // "AC" shows that the command took the key.
    search->selectAll();
    QTest::keyClick(search, c.key, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(search->text(), "AC");
  }
  fvLocateClient->hide();
}

// "SuppressDashes" reaches the data module: the list's "Taxpayer ID" and the transmitter's
// submitter EIN follow the setting as it stands.
TEST_F(ProgramTest, SuppressDashesReachesTheListAndTheTransmitter) {
  FVDM->ZADOVeroDoreBase.execSql(
      "UPDATE {Client} SET TINType = 'EIN', TIN = '123456789' WHERE Id = 'ACME'");
  fvdb::Table& t = FVDM->Transmitter;
  if (!t.active()) t.open();
  // The transmitter may have no record yet, so one is appended if the table is empty and the
  // current one is edited otherwise.
  if (t.isEmpty()) t.append(); else t.edit();
  t.fieldByName("EIN").setAsString("987654321");
  t.post();
  const struct {
    bool suppress;
    const char* listed;
    const char* submitter;
  } cases[] = {{false, "12-3456789", "98-7654321"}, {true, "123456789", "987654321"}};
  for (const auto& c : cases) {
    fvMain->Settings().SuppressDashes = c.suppress;
    // The listed text is worked out when the rows are read, so both tables are refreshed after the
    // setting changes: 123456789 is listed as 12-3456789 with dashes and unchanged without.
    fvLocateClient->Client.refresh();
    ASSERT_TRUE(fvLocateClient->Client.findKey({"ACME"}));
    EXPECT_EQ(fvLocateClient->Client.fieldByName("TaxPayerID").asString(), c.listed);
    t.refresh();
    EXPECT_EQ(t.fieldByName("SubmitterEIN").asString(), c.submitter);
  }
  fvMain->Settings().SuppressDashes = false;
}

// A prompter that notes, at each box, what the floating message window and the Messages pane
// show beside it.
class NotingPrompter : public fvui::ScriptedPrompter {
 public:
  // Both lists get one entry per message box, in order; beside gets an empty string while the
  // floating window is hidden or not made.
  QStringList beside, pane;

 protected:
  // Notes both texts before handing over to the scripted answer, since the offer is withdrawn once
  // the question is answered.
  fvui::DialogResult doMessage(const fvui::MessageRequest& request) override {
    beside << (fmMsgWindow && fmMsgWindow->isVisible() ? fmMsgWindow->Text() : QString());
    pane << (fvMain ? fvMain->pnMessages->text() : QString());
    return ScriptedPrompter::doMessage(request);
  }
};

// The first showing of an empty list offers last year's clients: the offer stands in the floating
// message window beside the question (not in the Messages pane) and goes with it.
TEST_F(ProgramTest, TheFirstShowingOffersTheRollForwardBesideItsQuestion) {
  const QString path = dir.file("2014DATA/VO2014.ABS");
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    // The inner block closes last year's database and destroys its object before the program looks
    // into the file.
    fvdb::Database prior;
    prior.setFileName(path);
    // The file gets the prior-year password if one is set, and this year's database password
    // otherwise.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    CreateClientTable(prior);
    prior.execSql("INSERT INTO {Client} (Id, Name1, TaxYear) VALUES ('P1', 'One', '2014'), "
                  "('P2', 'Two', '2014')");
    prior.disconnect();
  }
  FVDM->Settings().PriorYearDatabasePath = path;
  FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {Client}");
  fvLocateClient->Client.refresh();
  // The flag is put back so that FormShow treats this as the first showing.
  fvLocateClient->FirstShowDone = 0;
  NotingPrompter noting;
  // Takes the place of the fixture's script until the end of the test, so the question reaches
  // noting.
  fvui::ScopedPrompter use(noting);
  noting.answer(fvui::DialogResult::No, "Do you want to roll forward to 2015?");
  fvLocateClient->FormShow();
  ASSERT_EQ(noting.prompts().size(), 1);
  // The count comes from the two rows, P1 and P2, put into last year's table.
  EXPECT_EQ(noting.prompts()[0].caption, "Total Clients Found = 2");
  EXPECT_EQ(noting.beside, QStringList{"Roll Forward Clients from 2014 to 2015"});
  EXPECT_NE(noting.pane.value(0), "Roll Forward Clients from 2014 to 2015");
  // The window may never have been made, so a null pointer counts as not showing.
  EXPECT_TRUE(!fmMsgWindow || !fmMsgWindow->isVisible());
}

// The client table that cannot be opened: the box names the failure's class as its caption.
TEST(ClientListFailure, TheClassNameOfAFailure) {
  // The name comes without its namespace: fvdb::DbError gives "DbError" and std::runtime_error
  // gives "runtime_error".
  EXPECT_EQ(fvui::failureClassName(fvdb::DbError(fvdb::ErrorCode::General, "x")), "DbError");
  EXPECT_EQ(fvui::failureClassName(std::runtime_error("x")), "runtime_error");
}

}  // namespace
}  // namespace clientprogram
