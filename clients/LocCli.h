// Unit LocCli: the client list window TfvLocateClient ("Client (Filer, Entity) Management").
// Every piece of work is done for one client at a time; this window is where the user picks
// it, and it owns the active-client protocol that several runs of the program on one shared
// database follow: each run has one ActiveUsers row (found by the Windows user and the run's
// session id) that names its active client; selecting writes the id there and into the main
// window's ActiveClientId, releasing clears both, and a selection holds the client row's lock
// while it runs. A run never changes another run's ActiveUsers row.
//
// The window also restores the last client and form window at start, orders, filters and
// searches the list, and hosts the client tasks. The tasks of other units (import, export,
// roll-forward, the reports) hang on the public actions below: their units connect them.
#pragma once

#include <QSize>

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/Table.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolBox;
class QToolButton;
class TfmErrorLog;
class TClientListReports;

namespace fvui {
class DataSource;
class DbGrid;
class DbSearchBox;
struct DbGridCell;
struct DbGridCellStyle;
}  // namespace fvui
namespace fvsettings {
class IniFile;
}

// The list's filter: "A" = active clients only; anything else = the complete list.
extern QString ClientListFilter;

class TfvLocateClient;
// The one client list of the run (set at creation, emptied at destruction).
extern TfvLocateClient* fvLocateClient;

// Registers the texts the client units cite by number (1009, 1016, 1032, 1033, 1053, ...).
void RegisterClientResStrings();

// What the window reads of its surroundings. Defaults come from the main window (fvMain)
// and the screen; tests replace them.
struct TLocateClientEnvironment {
  fvsettings::IniFile* Settings = nullptr;  // null: the main window's settings key
  std::function<int()> FormWindowCount;     // open form windows (null: the main window's)
  std::function<void(int)> OpenForm;        // opens a form window (null: the Forms action)
  std::function<void()> PopupFormsMenu;     // the main window's Forms menu (null: at the cursor)
  std::function<QSize()> ScreenSize;        // null: the primary screen
  double ScaleFactor = 0;                   // 0: the main window's display scale factor
};

class TfvLocateClient : public QDialog {
  Q_OBJECT

 public:
  // Runs FormCreate: opens the table and restores the last client and form (the data module
  // must exist). Errors of the restoration are kept from the caller, as the start-up wants.
  explicit TfvLocateClient(TLocateClientEnvironment environment = {}, QWidget* parent = nullptr);
  ~TfvLocateClient() override;  // FormDestroy

  // --- operations other windows call --------------------------------------------------------
  // Makes the client the active client of this run; a silent abort or an error box when it
  // cannot be (missing, inactive, of a later year, its row locked by another run).
  void SelectClient(const QString& id);
  void ReleaseClient();
  int CountClientStations(const QString& id);
  QString ListClientStations(const QString& id);
  bool IsClientSelectedHere(const QString& id);
  void OpenFormByIndex(QObject* sender, int formIndex);
  void SetAbortReport(bool value) { AbortReport = value; }
  void UpdateActions();
  // The "LocateClient" settings as the main window's settings save writes them (the same
  // values; the main window writes them itself through ClientListHooks).
  void SaveSettings();

  // --- window handlers -------------------------------------------------------------------------
  void FormCreate();
  void FormShow();
  void FormActivate();
  void ApplyFilter();
  void bSelectClick();
  void ClientGridDblClick();
  void ClientGridTitleButtonClick(const QString& fieldName);
  void PopupPopup();
  void popupActiveUsersClick();
  void ActionNewClientExecute();
  void ActionEditClientExecute();
  void ActionCopyClientExecute();
  void ActionDeleteClientExecute();
  void ActionClientNotesExecute();
  void ActionClientActiveFormsExecute();
  void bHelpClick();
  void UpdateHints();
  QString GridHint() const;  // the grid's hint of the current row ("|" + text, or empty)

  // --- state ---------------------------------------------------------------------------------
  QString BaseCaption;
  QStringList WorkList;
  int FirstShowDone = 0;
  bool AbortReport = false;
  bool ReportCancelRequested = false;
  bool ReportRunning = false;
  QString TaskHeader;  // the "Client Tasks" header text

  // --- components ----------------------------------------------------------------------------
  fvdb::Table Client;  // the list's own cursor on table Client; calculated TaxPayerID
  fvui::DataSource* ClientDS = nullptr;
  fvui::DbGrid* ClientGrid = nullptr;
  fvui::DbSearchBox* edSearch = nullptr;
  QLabel* imSearch = nullptr;  // the search picture beside "Locate:"
  QLabel* lbLocate = nullptr;
  QPushButton* bSelect = nullptr;
  QPushButton* bRelease = nullptr;
  QPushButton* bHelp = nullptr;
  QLabel* pnFirstClient = nullptr;  // "<= Click New... to add your first client."
  QToolBox* SideBar = nullptr;      // "Client Tasks", "Reports", "Import/Export"
  QMenu* Popup = nullptr;
  QMenu* IndexMenu = nullptr;
  TfmErrorLog* ErrorLog = nullptr;  // the warning log of the import and the roll-forward

  QAction* ActionNewClient = nullptr;
  QAction* ActionEditClient = nullptr;
  QAction* ActionDeleteClient = nullptr;
  QAction* ActionCopyClient = nullptr;
  QAction* ActionClientNotes = nullptr;
  QAction* ActionClientActiveForms = nullptr;
  QAction* ActionActiveUsers = nullptr;
  QAction* ActionRollForward = nullptr;
  QAction* ActionImportTextFile = nullptr;
  QAction* ActionClientExport = nullptr;
  QAction* ActionReportClientMaster = nullptr;
  QAction* ActionReportRecipientMaster = nullptr;
  QAction* ActionReportEmployeeMaster = nullptr;
  QAction* ActionActivityReport = nullptr;
  QAction* ActionExtensionOfTime = nullptr;
  // Popup items with checks.
  QAction* popupOrderId = nullptr;
  QAction* popupOrderName = nullptr;
  QAction* popupOrderTin = nullptr;
  QAction* popupCompleteList = nullptr;
  QAction* popupActiveOnly = nullptr;
  QAction* popupStayOnTop = nullptr;
  QAction* popupSelectClient = nullptr;
  QAction* popupActiveUsers = nullptr;

  // The client window of the New, Edit and Copy actions (mode 0, 3, 5). Replaceable so that
  // the list's tests need not drive that window.
  std::function<void(int mode)> RunClientWindow;
  // The active-forms window of the Active Forms action: shows it for (id, name) and returns
  // the chosen form index (-1: none). Empty: no window yet, nothing opens.
  std::function<int(const QString& id, const QString& name)> RunActiveForms;

  const TLocateClientEnvironment& Environment() const { return env_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void FitSideBar();
  QSize fittedSize_;  // the designed size, grown to what the side bar needs
  void BuildActions();
  void ConnectClientTasks();  // LocCliTasks.cpp
  bool FindOwnRow();
  void WriteOwnRow(const QString& clientId);
  void SetIndex(const QString& indexName);
  void CalcCellColors(const fvui::DbGridCell& cell, fvui::DbGridCellStyle& style);
  int FormWindows() const;
  // The main window's Forms pop-up (or the environment's), after a selection.
  void PopupFormsMenu();
  double Scale() const;
  QSize Screen() const;
  fvsettings::IniFile* Settings() const;
  void RunTaskWindow(int mode);
  // Refreshes the list and its actions when a task run from the list ends, however it ends.
  struct TaskRefresh {
    TfvLocateClient* w;
    ~TaskRefresh();
  };
  int PriorYearClientCount();
  QString RowText(const char* field) const;
  bool RowBool(const char* field) const;

  TLocateClientEnvironment env_;
  std::unique_ptr<TClientListReports> reports_;
  int designedHeight_ = 0;
  bool restoring_ = false;
};
