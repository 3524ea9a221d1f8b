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
#include <QUrl>

#include "clients/ClientReports.h"
#include "clients/FVCli.h"
#include "clients/LocCli.h"
#include "core/vexmo/Printers.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/HintText.h"
#include "shell/HelpMap.h"
#include "dialogs/MemoDlg.h"
#include "dialogs/TabStops.h"
#include "shell/MenuImages.h"
#include "tests/clients/clientdata_fixture.h"
#include "tests/shell/main_fixture.h"

namespace clientprogram {
namespace {

class ProgramTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    // As the program's start-up list makes it.
    options.Windows.push_back(TStartupWindow{QStringLiteral("TfvLocateClient"), []() -> QObject* {
                                               fvLocateClient = new TfvLocateClient();
                                               return fvLocateClient;
                                             }});
    // The address as the browser gets it (fully encoded).
    options.Main.OpenUrl = [this](const QString& url) {
      pages << QUrl(url).toString(QUrl::FullyEncoded);
    };
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    ASSERT_TRUE(fvLocateClient);
    script.clear();
    Client("ACME", "");
    ResetHelpMapper(QString(), [this](const QUrl& url) {
      opened << url.fileName();
      return true;
    });
  }
  void TearDown() override {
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
    fvLocateClient->Client.refresh();
    ASSERT_TRUE(fvLocateClient->Client.findKey({id}));
    fvLocateClient->UpdateActions();
  }
  void DoubleClickList() {
    QAbstractItemView* grid = fvLocateClient->ClientGrid;
    emit grid->doubleClicked(grid->model()->index(0, 0));
  }
  static void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  QStringList opened;
  QStringList pages;  // web pages the program opened
};

TEST_F(ProgramTest, TheClientGridShowsEveryColumnWholeAtTheWindowsOpeningSize) {
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {Client} SET TIN = '361234567', TINType = 'EIN' WHERE Id = 'ACME'");
  fvLocateClient->Client.refresh();
  fvLocateClient->show();
  QCoreApplication::processEvents();
  fvui::DbGrid* grid = fvLocateClient->ClientGrid;
  QHeaderView* head = grid->horizontalHeader();
  const int columns = grid->model()->columnCount();
  ASSERT_EQ(columns, 4);
  for (int c = 0; c < columns; ++c) {
    SCOPED_TRACE(grid->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    // Its title and its value fit the column, and the column ends inside the grid.
    const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_GE(head->sectionSize(c), head->fontMetrics().horizontalAdvance(title) +
                                        2 * head->style()->pixelMetric(QStyle::PM_HeaderMargin));
    const QString value = grid->model()->index(0, c).data().toString();
    EXPECT_GE(head->sectionSize(c), grid->fontMetrics().horizontalAdvance(value) + 6)
        << value.toStdString();
    EXPECT_LE(head->sectionViewportPosition(c) + head->sectionSize(c), grid->viewport()->width());
  }
  EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "36-1234567");
}

TEST_F(ProgramTest, DoubleClickOnTheActiveClientPopsUpTheFormsMenu) {
  DoubleClickList();  // selects the client, then the Forms menu
  EXPECT_EQ(::ActiveClientId, "ACME");
  EXPECT_TRUE(fvMain->popupForms->isVisible());
  fvMain->popupForms->hide();
  DoubleClickList();  // the active client: the Forms menu again
  EXPECT_TRUE(fvMain->popupForms->isVisible());
  fvMain->popupForms->hide();
  EXPECT_NO_THROW(script.verify());
}

TEST_F(ProgramTest, EditAndDeleteShowThePadlockOfAProtectedClientAndNotesAreMarked) {
  const qint64 plainEdit = fvLocateClient->ActionEditClient->icon().cacheKey();
  const qint64 plainNotes = fvLocateClient->ActionClientNotes->icon().cacheKey();
  ASSERT_FALSE(fvLocateClient->ActionEditClient->icon().isNull());
  Client("SAFE", "stored verifier");
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {Client} SET Notes = 'call first' WHERE Id = 'SAFE'");
  fvLocateClient->Client.refresh();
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
    fvMain->SaveSettings("Desktop");
    fvMain->LoadSettings();
    FVDM->ZADOVeroDoreBase.execSql(
        "INSERT INTO {CSID} (ClientID, State, StateID, StateIndicator) VALUES "
        "('ACME', 'NJ', '555', 1)");
    TfvClient w;
    w.SetMode(TfvClient::ModeEdit);
    w.FormShow();
    w.Pages->setCurrentWidget(w.pgStateId);
    EXPECT_EQ(fvui::hintOf(w.bDeleteState),
              confirm ? "(with confirmation)|" : "(without confirmation)|");
    // ... and its picture is the Delete of that kind.
    EXPECT_EQ(fvshell::MenuImageOf(w.bDeleteState),
              confirm ? fvshell::miDeleteConfirmed : fvshell::miDeleteUnconfirmed);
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
  ASSERT_EQ(w.AcaContactEdits.size(), 5);
  QWidget* first = w.AcaContactEdits.first();
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(first, &in);
  EXPECT_EQ(fvMain->pnMessages->text(), fvui::longHint(fvui::hintOf(first)));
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
  fvMain->Settings().TextImportFolder = start;
  QFile file(other + "/clients.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write((clientdata::ImportLine("NEW1") + "\r\n").toLatin1());
  file.close();
  QString shownIn;
  script.answer(fvui::DialogResult::Yes, "Only Clients can be imported!");
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& open = static_cast<QFileDialog&>(d);
        shownIn = open.directory().absolutePath();
        open.selectFile(file.fileName());
      },
      "QFileDialog");
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  fvLocateClient->ActionImportTextFile->trigger();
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
  const Case cases[] = {{true, true, "Acme Supply"}, {false, false, "acme supply"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    fvMain->Settings().CapitalizeFirst = c.capitalize;
    fvMain->Settings().EnterIsTab = c.enterIsTab;
    TfvClient w;
    w.SetMode(TfvClient::ModeEdit);
    w.FormShow();
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    FVDM->Client.edit();
    FVDM->Client.fieldByName("Name1").setAsString("");
    w.edName1->setFocus();
    for (QChar ch : QString("acme supply")) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w.edName1, &press);
    }
    EXPECT_EQ(w.edName1->text(), c.stored);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(w.edName1, &enter);
    QApplication::processEvents();
    EXPECT_EQ(w.edName1->hasFocus(), !c.enterIsTab);
    FVDM->Client.cancel();
    w.hide();
  }
}

TEST_F(ProgramTest, ALayoutStockNumberOpensTheFormsShopsListOfIt) {
  fvMain->SettingsKey().writeString("Web", "FormsShop", "https://shop.test");
  fvMain->SettingsKey().writeString("FormsShop", "PressureSeal", "PS 100");
  fvMain->SettingsKey().writeString("FormsShop", "OnePerPageSuppressed", "OP-2");
  TfvClient w;
  w.SetMode(TfvClient::ModeEdit);
  w.FormShow();
  auto click = [](QWidget* target) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  };
  EXPECT_EQ(w.lbPressureSealStock->text(), "PS 100");
  click(w.lbPressureSealStock);
  w.cbSuppressInstructions->click();  // the suppressed layouts' numbers
  EXPECT_EQ(w.lbOnePerPageStock->text(), "OP-2");
  click(w.lbOnePerPageStock);
  EXPECT_EQ(pages, (QStringList{"https://shop.test/FormsListItems.php?FilterText=PS%20100",
                                "https://shop.test/FormsListItems.php?FilterText=OP-2"}));
  FVDM->Client.cancel();
}

TEST_F(ProgramTest, ReportsCheckTheReportPrinterOfTheChosenKind) {
  TfvSettings& s = fvMain->Settings();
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
  s.Printers[pkDotReport].clear();
  EXPECT_EQ(TClientListReports::ReportPrinterName(), Vexmo::GetCurrentPrinterName())
      << "a kind without a printer of its own uses the selected printer";
}

TEST_F(ProgramTest, GlobalNotesOpenTheNotesOfTheTransmitter) {
  bool shown = false;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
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
  map.write("[Topics]\n1130=clients.html\n808=tabstops.html\n1430=stateids.html\n");
  map.close();
  for (const char* page : {"clients.html", "tabstops.html", "stateids.html"}) {
    QFile f(guide + "/" + page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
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
  w.Pages->setCurrentWidget(w.pgStateId);
  w.bHelp->click();
  EXPECT_EQ(opened, (QStringList{"clients.html", "tabstops.html", "stateids.html"}));
}

}  // namespace
}  // namespace clientprogram
