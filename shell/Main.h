// Unit Main: the program's main window TfvMain, an MDI frame holding at most five form windows.
// Its creation decides what the rest of the run relies on (program and work folders, the
// current-year database file and ADS.INI, the session id, fixed date and money formats, the
// user settings); its form openers open the form windows for the active client; its services
// (status text, notices, progress notices, return count, caps-lock warning, installation check,
// web pages) are what every window reports through; its close decides how the program ends
// (exit question, settings saved, client released, backup reminder).
//
// The unit variables below are the program's shared state: other subsystems read them (and the
// client list writes ActiveClientId). The main window never holds a database key longer than it
// takes to hand it to the data module, and never logs one.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "core/FormCatalog.h"
#include "core/fvdm/MainServices.h"
#include "shell/MainSettings.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class QToolButton;
class TBalloonHint;
class TFocusColor;
class TTips;
class TFVDM;
class TModuleMenu;
class TOutsidePrograms;
class TServiceRequests;

namespace fvsettings {
class SettingsStore;
class IniFile;
}  // namespace fvsettings

// --- unit variables of unit Main -------------------------------------------------------------
// Set by TfvMain::FormCreate unless said otherwise.
extern bool InstallationRecognised;   // an installation record of the program was found
extern QString SessionId;             // this run's GUID, braced 38-character form
extern float DpiFactorX, DpiFactorY;  // screen dots per inch / 96; 1.0 outside 1.0..1.25
extern bool TrueColorDisplay;         // the screen shows more than 256 colours
extern QString ProgramFolder;         // folder of the program file, no final separator
extern QString WindowsFolder, SystemFolder, WindowsDrive;
// The fourteen work folders under ProgramFolder.
extern QString DataFolder;       // "2015DATA"
extern QString BackupFolder;     // "BACKUP"
extern QString PdfFolder;        // "PDF"
extern QString ExportFolder;     // "EXPORT"
extern QString PMailFolder;      // "PMAIL"
extern QString TempFolder;       // "TEMP"
extern QString UserGuideFolder;  // "USERGUIDE"
extern QString ResourcesFolder;  // "RESOURCES"
extern QString IrsFolder;        // "IRS"
extern QString AirFolder;        // "AIR"
extern QString ScenariosFolder;  // "SCENARIOS"
extern QString SsaW2Folder;      // "SSA_W2"
extern QString SsaW2cFolder;     // "SSA_W2C"
extern QString BulkTinFolder;    // "BULK_TIN"
extern QString DatabasePath;     // current-year database file (ADS.INI, else the default)
extern bool LaserFontsQueued;
// The active client (written by the client list) and the file-name stems of its files.
extern QString ActiveClientId;
extern QString ClientFilePrefix;   // "FV2015_" + id + "_"
extern QString PMailFileStem;      // print-and-mail code + "_" + id, or empty
extern bool ReleaseFailed;         // releasing the active client at exit raised an error
extern bool CapsLockWarningShown;  // the caps-lock notice is showing

class TfvMain;
// The main window of the run (set by its constructor, emptied by its destructor).
extern TfvMain* fvMain;

// The user's entry keys in a window or dialog: Enter moves to the next control while the
// preference "EnterIsTab" is on (on without a main window), and a full fixed-length edit moves
// on by itself under "AutoMaticReturn"; both are read at each key.
void InstallUserEntryKeys(QWidget* form);

// Where the main window finds its surroundings. The program uses the defaults; tests name a
// fresh program folder and settings file.
struct TfvMainEnvironment {
  QString ProgramFolder;  // empty: the folder of the program file
  QString SettingsPath;   // empty: the per-user settings key's file
  // Ends the program at once with an exit code (the data module's TerminateProgram). Empty:
  // the program's own end (RequestProgramEnd, Startup.h): during start-up the start unwinds with
  // fvdm::ProgramTerminated before the loop runs; once the loop runs, every loop ends and the
  // run frees its windows, without the main window's close.
  std::function<void(int)> Terminate;
  // Opens a web address in the default browser (empty: QDesktopServices).
  std::function<void(const QString&)> OpenUrl;
  // Folders of the desktop entries that stand for the system's list of installed programs
  // (empty: the standard application folders).
  QStringList ApplicationEntryFolders;
  // Whether the tray can show balloons (empty: QSystemTrayIcon::supportsMessages()).
  std::function<bool()> TrayCanShowBalloons;
  // The Caps Lock and Num Lock states (empty: the keyboard's states).
  std::function<bool()> CapsLockOn;
  std::function<bool()> NumLockOn;
};

// A form window type the openers can create: the form module registers it at start-up.
struct TFormWindowClass {
  // Creates the window (owner: the application); it becomes an MDI child of the main window.
  std::function<QWidget*()> Create;
  // The window of its global (fvMISC ...), or null when none exists.
  std::function<QWidget*()> Instance;
};

// What the main window asks of the client list window (TfvLocateClient); the client list
// fills these in when it is created and empties them when it is destroyed.
struct TClientListHooks {
  std::function<QWidget*()> Window;          // the window, or null when none exists
  std::function<void()> ReleaseClient;       // releases the active client in ActiveUsers
  std::function<void(bool)> SetAbortReport;  // stops a running activity report
  // What the "Windows" settings keep of the list: its client table's index name and filter.
  std::function<QString()> IndexName;
  std::function<QString()> FilterText;
  // The main timer's refresh (MainMenus.cpp): the Release button's state and hint, and the
  // list's actions brought up to date while no form window is open.
  std::function<void(bool enabled, const QString& hint)> SetReleaseButton;
  std::function<void()> UpdateActions;
  // The list's "Active Forms..." action, offered above a separator in the Forms pop-up (it
  // keeps its own enabling).
  std::function<QAction*()> ActiveFormsAction;
  // The list's own client cursor let go of and opened again, around a move of the installation
  // to the other database engine (its statements belong to the engine it was opened on).
  std::function<void()> CloseTable;
  std::function<void()> OpenTable;
  // The client chosen again after the databases came back (Backup/Restore): its table opened
  // and refreshed, the client selected when it can be (a failure says why and leaves none).
  std::function<void(const QString& id)> SelectClientAgain;
};
extern TClientListHooks ClientListHooks;

// The backup window (TfvBackup) as the reminder at exit runs it: year text, database file,
// backup page only. The backup subsystem registers it at start-up.
using TBackupWindowRunner = std::function<void(QWidget* owner, const QString& taxYear,
                                               const QString& sourceFile, bool backupPageOnly)>;

class TfvMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfvMain(const TfvMainEnvironment& environment = {}, QWidget* parent = nullptr);
  ~TfvMain() override;  // runs FormDestroy

  // --- creation (Main.cpp) -------------------------------------------------------------------
  // Run by the constructor's caller right after construction (the start-up does it).
  void FormCreate();
  // Windows version record; on this platform the kernel's name and major release.
  struct TOsVersionInfo {
    int PlatformId = 0;  // 2: the NT line; 1: the 9x line; 0 other (here always 0)
    int MajorVersion = 0;
  };
  TOsVersionInfo OsVersionInfo;
  QString GetPlatformName() const;  // "WIN32", "WINNT" or empty
  int GetMajorVersion() const;
  // Dots per inch / 96, or 1.0 when that falls outside 1.0..1.25.
  static float DpiFactor(qreal dotsPerInch);

  QString PriorYearDatabasePath;  // prior-year database file (settings, then ADS.INI)
  QStringList AcceptedPasswords;  // form passwords accepted in this run (stored texts)
  QStringList SharedList, SharedList2;
  bool UpdateCheckDone = false;  // the version check ran (or was given up) this run
  bool StartupComplete = false;  // the settings are loaded
  bool WelcomePending = false;   // ADS.INI had no current-year entry: the welcome box follows
  // Set by the backup window after a successful backup in this run and cleared after a failed
  // one (the reminder at exit is offered all the same: work may have been entered since).
  bool BackupDone = false;

  // The settings key "FORMVALE" and the ADS.INI of the program folder.
  fvsettings::SettingsStore& SettingsKey();
  QString AdsIniPath() const;
  const TfvMainEnvironment& Environment() const { return env_; }

  // The data module's view of this window (handed to TFVDM when it is created).
  fvdm::IMainServices* MainServices();
  // What the data module needs from the main window before it exists. The database key is
  // read from (or created in) the key file of the program folder.
  fvdm::TFVDMSettings DataModuleSettings() const;

  // --- form openers (MainForms.cpp) -----------------------------------------------------------
  static void RegisterFormWindowClass(int formIndex, TFormWindowClass windowClass);
  static void ClearFormWindowClasses();  // tests
  static bool FormWindowClassKnown(int formIndex);
  // The Forms menu's items, one per form window (rows 28 and 29 have none), in menu order.
  // Each item's data is its FormCatalog row; the same action serves the menu and the pop-up.
  QList<QAction*> FormActions() const;
  QAction* FormAction(int formIndex) const;
  // Fills a menu with the form items in the Forms menu's order.
  void FillFormsMenu(QMenu* menu) const;
  // Forms menu or pop-up opening: checks and enables the form items.
  void muMainFormsClick();
  void popupFormsPopup();
  // Opens the form window of a FormCatalog row (the steps every item runs).
  void OpenFormWindow(int formIndex);
  void PrepareActiveClient();
  void CheckClientPassword(int FormIndex, const QString& StoredPassword, const QString& ClientId);
  void ShowTaxChild(QWidget* Window);
  // The MDI children: form windows open now.
  QMdiArea* MdiArea() const { return mdiArea_; }
  int FormWindowCount() const;
  // The Client table's password column of a form ("PasswordA" ...); empty for rows 28, 29.
  static QString FormPasswordColumn(int formIndex);
  // Starts opening the database the start will connect to (the ADS.INI entry of the program
  // folder, when its file and the installation's key file exist) on a worker thread, so that
  // the key derivation runs while the windows are built; the data module's connect takes the
  // handle over (fvdb::beginPreopen). Nothing when either is missing or unreadable.
  static void BeginDatabasePreopen(const TfvMainEnvironment& environment);

  void muMainForms1099MISCClick();
  void muMainForms1099DIVClick();
  void muMainForms1099INTClick();
  void muMainForms1099KClick();
  void muMainForms1099OIDClick();
  void muMainForms1099PATRClick();
  void muMainForms1099AClick();
  void muMainForms1099BClick();
  void muMainForms1099CClick();
  void muMainForms1099CAPClick();
  void muMainForms1099GClick();
  void muMainForms1099QClick();
  void muMainForms1099RClick();
  void muMainForms1099SClick();
  void muMainForms1099LTCClick();
  void muMainForms1099SAClick();
  void muMainForms1098Click();
  void muMainForms1098CClick();
  void muMainForms1098EClick();
  void muMainForms1098TClick();
  void muMainForms3921Click();
  void muMainForms3922Click();
  void muMainForms5498Click();
  void muMainForms5498ESAClick();
  void muMainForms5498SAClick();
  void muMainFormsW2Click();
  void muMainFormsW2CClick();
  void muMainFormsW2GClick();
  void muMainForms1095BClick();
  void muMainForms1095CClick();

  // --- main window services (MainNotices.cpp) -----------------------------------------------
  void ShowStatusText(const QString& Text);
  void ClearStatusText();
  void ShowNotification(const QString& Title, const QString& Text);
  void ShowProgressNotice(const QString& Title, const QString& Text, int Count, int Threshold);
  void ShowReturnCount(int Count);
  void SetStatusColor(const QColor& Colour);
  // The Messages pane's blinking: its fill alternates with Colour every half second until
  // ClearStatusText (or StopStatusBlink) ends it.
  void StartStatusBlink(const QColor& Colour);
  void StopStatusBlink();
  bool StatusBlinking() const;
  void CopyToClipboard(const QString& Text);
  void CopyToClipboardNotify(const QString& Text);
  void WarnCapsLock();
  // The caps-lock pane's timer event: clears the caps-lock notice once Caps Lock is off.
  void CapsLockTimer();
  void ExplainBadInstallation(const QString& Caption);
  // The explanation box itself, whatever start-up found (the help launcher shows it where no
  // help is installed).
  void ShowBadInstallation(const QString& Caption);
  // Opens a web page in the default browser (the hidden link label's click); false when the
  // address is no web page or the desktop could not open it.
  bool OpenWebPage(const QString& Address);
  // Hints of the Messages and return-count panes, as set when the mouse enters them.
  QString MessagesPaneHint() const;
  QString ReturnCountPaneHint() const;
  // The notice now up (tests; the tray balloon or the Messages pane).
  struct TNotice {
    bool Visible = false;
    QString Title, Text;
    int Icon = 0;  // QSystemTrayIcon::MessageIcon
    int TimeoutMs = 0;
  };
  const TNotice& CurrentNotice() const { return notice_; }
  // True while the forms-shop window exists (notices stay 60 s instead of 30); the forms
  // shop sets it.
  bool FormsShopWindowExists = false;

  // --- shutdown (Main.cpp) -------------------------------------------------------------------
  void FormCloseQuery(bool& CanClose);
  // Whether a run is working (hourglass, a modal window or a run's nested loop): no quit then.
  static bool RunUnderWay();
  void FormDestroy();
  // The backup window of the reminder (registered by the backup subsystem).
  static void SetBackupWindowRunner(TBackupWindowRunner runner);
  // Whether the reminder is due now: no failed release, "BackupReminder" on, this the only
  // logged session, at most one form window open.
  bool BackupReminderDue();
  // Ends the program at once (the environment's Terminate, else RequestProgramEnd; then
  // fvdm::ProgramTerminated).
  [[noreturn]] void Terminate(int exitCode);

  // --- components ------------------------------------------------------------------------------
  // Status panes of 3.102/3.115; the status bar's other panes and their order belong to
  // MainMenus.cpp, which places these among them.
  QLabel* pnDateTime = nullptr;
  QLabel* pnFVInstalled = nullptr;
  QLabel* pnReturnCount = nullptr;
  QLabel* pnCurrentUser = nullptr;
  QProgressBar* Meter = nullptr;
  QLabel* pnMessages = nullptr;
  QSystemTrayIcon* TrayIcon = nullptr;
  TBalloonHint* BalloonHint1 = nullptr;
  // The main timer: interval 1000 ms, disabled at creation, enabled by the data module; its
  // tick handler is MainTimer.cpp's Timer1Timer (connected there).
  QTimer* Timer1 = nullptr;
  // The installation pane's hint ("short|long") and image number.
  QString InstallationHint =
      QStringLiteral("(Bad Installation)|Formvale is not installed correctly");
  int InstallationImage = 82;

  // --- settings, timer, menus: see MainSettings.cpp, MainTimer.cpp, MainMenus.cpp ----------
  // (this block belongs to those files; Main.cpp calls the members listed first, and reads
  // the loaded values of "Windows" "OkayToExit", "Desktop" "BackupReminder" and
  // "TaskBarMessage8X6", "Backup" "FV2015" (DatabaseBackupFolder) and "LastSession" "FV2015"
  // (PreviousSessionId) from MainSettings.h)
  // Called by the constructor after the components above exist: menus, toolbar, the status
  // bar's own panes (placing the panes above among them), tray menu, Window menu, timer slot.
  void BuildMenusAndBars();
  void LoadSettings();
  void SaveSettings(const QString& Section);
  void ApplySettingsToUI();
  // The work space's background picture, shown or replaced by the plain work-space colour.
  void ShowBackground(bool on);
  bool BackgroundShown() const { return backgroundShown_; }
  void ResetStatusPanes();
  void CloseAboutAndNotice();

  // --- menus, toolbar, status bar, tray and Window menu (MainMenus.cpp) ---------------------
  // Status bar, left to right: pnDateTime, pnClientOnLine, CapsLock, NumLock, pnTINStatus,
  // pnFVInstalled, pnFacebook, pnInformation, pnFormsDivision, pnReturnCount, pnCurrentUser,
  // Meter, pnMessages. Clicks: pnClientOnLine opens the Forms pop-up (active client) or runs
  // muMainModuleClientManagement; pnFacebook runs muMainHelpFacebook; pnInformation clicks
  // sbInformation; pnFormsDivision runs muMainHelpVexmoForms; pnCurrentUser runs
  // muMainModuleLoggedUsers; a double click on pnTINStatus runs OnTINStatusDoubleClick.
  QLabel* pnClientOnLine = nullptr;
  QLabel* CapsLock = nullptr;
  QLabel* NumLock = nullptr;
  QLabel* pnTINStatus = nullptr;
  QLabel* pnFacebook = nullptr;
  QLabel* pnInformation = nullptr;
  QLabel* pnFormsDivision = nullptr;
  std::function<void()> OnTINStatusDoubleClick;
  // The TIN-matching pane for a form window's current return: does not apply (glyph 79); blank
  // for control number -1; else the response code's text (glyph 76 matched, 77 another code)
  // or, for no code or "5", ready for testing (glyph 78), with the Bulk TIN control number.
  // The pane's "fvGlyph" property names the glyph shown (0 for none).
  void ShowTINStatus(bool Applies, const QString& ResultCode, int ControlNumber);
  // The long text of a response code, registered by the TIN-matching subsystem.
  static void SetTinResultTexts(std::function<QString(const QString& code)> texts);
  // Paints the key-state panes from the keyboard (the main timer calls it).
  void UpdateKeyStatePanes();

  // The toolbar on the right edge, top to bottom.
  QToolBar* MainToolBar = nullptr;
  QToolButton* sbClientManagement = nullptr;  // runs muMainModuleClientManagement
  QToolButton* sbForms = nullptr;             // the Forms pop-up
  QToolButton* sbNewRecipient = nullptr;
  QToolButton* sbLocateRecipient = nullptr;
  QToolButton* sbDeleteRecipient = nullptr;
  QToolButton* sbTotals = nullptr;
  QToolButton* sbFirst = nullptr;
  QToolButton* sbPrior = nullptr;
  QToolButton* sbNext = nullptr;
  QToolButton* sbLast = nullptr;
  QToolButton* sbPrint = nullptr;
  QToolButton* sbPrintForms = nullptr;
  QToolButton* sbMagMedia = nullptr;
  QToolButton* sbOK = nullptr;
  QToolButton* sbCancel = nullptr;
  QToolButton* sbExit = nullptr;  // closes the active form window, else the main window
  QToolButton* sbCalculator = nullptr;
  QToolButton* sbDueDates = nullptr;
  QToolButton* sbIRSInformation = nullptr;
  QToolButton* sbInformation = nullptr;
  // The Forms pop-up of sbForms and pnClientOnLine (the Forms menu's items).
  QMenu* popupForms = nullptr;
  QAction* popupFormsSeparator = nullptr;  // below the client list's "Active Forms..."
  void sbFormsClick();
  void sbExitClick();
  QString ExitButtonHint() const;  // as set when the mouse moves over sbExit

  // The thirteen form buttons as the active form window binds them. The numbers are the
  // form windows' handler numbers (0 New ... 8 Cancel), then the four moves.
  enum TFormButton {
    fbNewRecipient = 0,
    fbLocateRecipient,
    fbDeleteRecipient,
    fbTotals,
    fbPrint,
    fbPrintForms,
    fbMagMedia,
    fbOK,
    fbCancel,
    fbFirst,
    fbPrior,
    fbNext,
    fbLast
  };
  static constexpr int FormButtonCount = 13;
  QToolButton* FormButton(int button) const;  // null outside 0..12
  // A click on the button runs the handler (under the event-loop guard); an empty handler
  // leaves the button without one. The handler is dropped when `owner` is destroyed, so a
  // form window that dies without unbinding leaves no dangling handler behind.
  void SetFormButtonHandler(int button, std::function<void()> handler, QObject* owner = nullptr);
  // "short|long" hint (the long part goes to the Messages pane); empty removes it.
  void SetFormButtonHint(int button, const QString& hint);
  void SetFormButtonEnabled(int button, bool enabled);
  bool FormButtonBound(int button) const;
  // Handlers and hints of all thirteen removed, the buttons disabled.
  void UnbindFormButtons();

  // Menu-bar items with their merge groups: "||" 55, Module 60, Preferences 70, Forms 80,
  // Window 90, Help Desk 110, Help 110. The items' actions are named as below; other files
  // connect them (ConnectShellWindowActions, ConnectModuleActions); a submenu's opening is its
  // QMenu's aboutToShow.
  QAction* muMainSeparator = nullptr;  // "||": visible only while a form window is open
  QMenu* muMainModule = nullptr;
  QAction* muMainModuleTransmitter = nullptr;
  QAction* muMainModuleClientManagement = nullptr;
  QAction* muMainModuleImportMapping = nullptr;  // F2
  QAction* muMainModuleTransmitterNotes = nullptr;
  QMenu* muMainModuleCopyPath = nullptr;
  QAction* muMainModuleCopyPathIRSTAX = nullptr;
  QAction* muMainModuleCopyPathW2REPORT = nullptr;
  QAction* muMainModuleCopyPathW2CREPORT = nullptr;
  QAction* muMainModuleCopyPathBulkTin = nullptr;
  QMenu* muMainModuleViewDelete = nullptr;
  QAction* muMainModuleViewIRSTAX = nullptr;
  QAction* muMainModuleViewW2REPORT = nullptr;
  QAction* muMainModuleViewW2CREPORT = nullptr;
  QAction* muMainModuleIRSFIRE = nullptr;
  QAction* muMainModuleIRSFIRETest = nullptr;
  QAction* muMainModuleRenameIRSTAX = nullptr;
  QAction* muMainModulePrepare4804 = nullptr;
  QAction* muMainModuleManifest = nullptr;
  QAction* muMainModuleACAAIR = nullptr;
  QAction* muMainModuleACAAIRLogin = nullptr;
  QAction* muMainModuleXMLNotepad = nullptr;
  QAction* muMainModuleAccuwageW2 = nullptr;   // F3
  QAction* muMainModuleAccuwageW2C = nullptr;  // F4
  QAction* muMainModuleSSABSO = nullptr;
  QAction* muMainModuleRenameW2REPORT = nullptr;
  QAction* muMainModuleRenameW2CREPORT = nullptr;
  QMenu* muMainModuleTINMatching = nullptr;
  QAction* muMainModuleIRSEServices = nullptr;
  QAction* muMainModuleCreateBULKTIN = nullptr;
  QAction* muMainModuleRenameBULKTIN = nullptr;
  QAction* muMainModuleProcessBULKTINResponse = nullptr;
  QAction* muMainModuleCreateMissingTIN = nullptr;
  QAction* muMainModuleOpenMissingTIN = nullptr;
  QAction* muMainModuleTINMatchingHelp = nullptr;
  QMenu* muMainModuleOutsourcing = nullptr;
  QAction* muMainModuleIRSEFileService = nullptr;
  QAction* muMainModuleSSAW2EFileService = nullptr;
  QAction* muMainModuleSSAW2CEFileService = nullptr;
  QAction* muMainModuleIRSTINTestingService = nullptr;
  QAction* muMainModulePrintandMailService = nullptr;
  QMenu* muMainModuleReallocate = nullptr;
  QAction* muMainModuleReallocateImportMapping = nullptr;
  QAction* muMainModuleReallocateDatabase = nullptr;
  QAction* muMainModulePrepareLaser = nullptr;
  QAction* muMainModuleLaunchExplorer = nullptr;
  QAction* muMainModuleLoggedUsers = nullptr;
  QAction* muMainModuleBackup = nullptr;
  QAction* muMainModuleExit = nullptr;  // closes the main window (connected here)
  QMenu* muMainPreferences = nullptr;
  QAction* muMainPreferencesDesktop = nullptr;
  QAction* muMainPreferencesFocusColors = nullptr;
  QAction* muMainPreferencesPrinters = nullptr;
  QAction* muMainPreferencesOffsets = nullptr;
  QAction* muMainPreferencesUSPS = nullptr;
  QAction* muMainPreferencesCheckForUpdates = nullptr;
  QAction* muMainPreferencesOkayToExit = nullptr;
  QMenu* muMainPreferencesEMail = nullptr;
  QAction* muMainPreferencesMAPIMail = nullptr;
  QAction* muMainPreferencesWEBMail = nullptr;
  QMenu* muMainPreferencesCreateShortcut = nullptr;
  QAction* muMainPreferencesCreateShortcutDesktop = nullptr;
  QAction* muMainPreferencesCreateShortcutStartMenu = nullptr;
  QAction* muMainPreferencesCreateShortcutProgramsMenu = nullptr;
  QMenu* muMainPreferencesDeleteShortcut = nullptr;
  QAction* muMainPreferencesDeleteShortcutDesktop = nullptr;
  QAction* muMainPreferencesDeleteShortcutStartMenu = nullptr;
  QAction* muMainPreferencesDeleteShortcutProgramsMenu = nullptr;
  QMenu* muMainForms = nullptr;  // FormActions(); its opening runs muMainFormsClick
  QMenu* muMainWindow = nullptr;
  QAction* muMainWindowCascade = nullptr;
  QAction* muMainWindowStack = nullptr;
  QAction* muMainHelpDesk = nullptr;  // menu-bar item without submenu
  QMenu* muMainHelp = nullptr;
  QAction* muMainHelpQuickStart = nullptr;
  QAction* muMainHelpACATCC = nullptr;
  QAction* muMainHelpACAUpload = nullptr;
  QAction* muMainHelpTopics = nullptr;
  QMenu* muMainHelpManuals = nullptr;
  QAction* muMainHelpUserManual = nullptr;
  QAction* muMainHelpImportMappingManual = nullptr;
  QAction* muMainHelpSimpleEfileIRS = nullptr;
  QAction* muMainHelpSimpleEfileSSA = nullptr;
  QAction* muMainHelpIRSGeneralInstructions = nullptr;
  QAction* muMainHelpIRSInstructions = nullptr;  // Alt+F1
  QAction* muMainHelpFIREOverview = nullptr;
  QAction* muMainHelpAcrobat = nullptr;
  QAction* muMainHelpEMailTechnicalSupport = nullptr;
  QAction* muMainHelpFAQ = nullptr;
  QAction* muMainHelpFacebook = nullptr;
  QAction* muMainHelpDeskSupport = nullptr;
  QAction* muMainHelpVexmoForms = nullptr;
  QAction* muMainHelpHomePage = nullptr;
  QAction* muMainHelpSupport = nullptr;
  QAction* muMainHelpOEMSupplies = nullptr;
  QAction* muMainHelpIRSFIRE = nullptr;
  QAction* muMainHelpSSABSO = nullptr;
  QAction* muMainHelpPrintForm4419 = nullptr;
  QAction* muMainHelpPrintForm8809 = nullptr;
  QAction* muMainHelpPrintFormW7 = nullptr;
  QAction* muMainHelpPrintFormW9 = nullptr;
  QAction* muMainHelpPrintFormW9S = nullptr;
  QAction* muMainHelpPrintFormSS4 = nullptr;
  QAction* muMainHelpUSPS = nullptr;
  QAction* muMainHelpFIPSCodes = nullptr;
  QAction* muMainHelpCountryCodes = nullptr;
  QAction* muMainHelpSampleFiles = nullptr;
  QAction* muMainHelpTipoftheDay = nullptr;
  QAction* muMainHelpAboutFV = nullptr;
  QAction* muMainHelpAboutDB = nullptr;
  QAction* muMainHelpLocatePriorYear = nullptr;

  // Menu merging: a form window offers its menus with their groups; they join the menu bar
  // while its MDI child is the active one (an item of a group the main menu also has takes
  // that group's place; other groups go in group order) and leave when another child becomes
  // active or the window closes. The menus stay the window's own (owned and enabled by it).
  struct TMergeMenu {
    int GroupIndex = 0;
    QPointer<QAction> Item;  // a menu's menuAction(), or a menu-bar item without submenu
  };
  static TMergeMenu MergeMenu(int groupIndex, QMenu* menu);
  // `window` is the form window (the MDI child's widget) or its QMdiSubWindow.
  void SetChildMenus(QWidget* window, const QList<TMergeMenu>& menus);
  // The menu-bar items as they stand now, in order, hidden ones left out (tests).
  QList<QAction*> MenuBarItems() const;

  // Window menu: the form windows are listed after "Cascade" and "Stack", the active one
  // checked; choosing one activates it.
  void muMainWindowClick();  // the menu's opening
  void muMainWindowCascadeClick();
  void muMainWindowStackClick();
  int CaptionHeight() const;  // of a form window's caption

  // Run by the main timer every tick (and when a form window opens or closes).
  void RefreshFormsMenuAndToolbar();
  // The non-modal message window: the trimmed text, or closed when it is empty.
  void ShowMessageWindow(const QString& Text);
  // "Large Fonts Detected" above 120 dots per inch (the first showing of the window).
  void FormShow();
  bool MinimizeNoticeShown = false;
  QMenu* TrayMenu = nullptr;

  // Requests one window leaves for the next window it opens: the setter sets, the reader
  // clears. (PendingURL, SupportRequestPending, FormsShopShown and UpdateCheckDone, which the
  // timer reads, are with the timer's members.)
  bool ClientPage1098TInstructions = false;
  bool ClientPage1098Setup = false;
  bool ClientPageCustomize = false;
  bool ClientPageRTN = false;
  bool ClientPageStateID = false;
  bool ClientPageSponsor = false;
  bool ClientPageALEGroup = false;
  bool ClientPageDGE = false;
  bool ClientPageACAContact = false;
  bool KeepClipboard = false;
  QString ExploreFolder;
  QString FormsShopSearch;
  int HelpTopicsImage = 0;
  void SetClientPage1098TInstructions(bool Value) { ClientPage1098TInstructions = Value; }
  void SetClientPage1098Setup(bool Value) { ClientPage1098Setup = Value; }
  void SetClientPageCustomize(bool Value) { ClientPageCustomize = Value; }
  void SetClientPageRTN(bool Value) { ClientPageRTN = Value; }
  void SetClientPageStateID(bool Value) { ClientPageStateID = Value; }
  void SetClientPageSponsor(bool Value) { ClientPageSponsor = Value; }
  void SetClientPageALEGroup(bool Value) { ClientPageALEGroup = Value; }
  void SetClientPageDGE(bool Value) { ClientPageDGE = Value; }
  void SetClientPageACAContact(bool Value) { ClientPageACAContact = Value; }
  void SetKeepClipboard(bool Value) { KeepClipboard = Value; }
  void SetExploreFolder(const QString& Value) { ExploreFolder = Value; }
  void SetFormsShopSearch(const QString& Value) { FormsShopSearch = Value; }
  void SetHelpTopicsImage(int Value) { HelpTopicsImage = Value; }
  void SetPriorYearDatabasePath(const QString& Value) { PriorYearDatabasePath = Value; }

 private:
  class TMenuState;  // MainMenus.cpp: bindings, merged menus, event filter (a child QObject)
  TMenuState* menuState_ = nullptr;
  QMdiSubWindow* ActiveFormWindow() const;  // the active MDI child (kept while the app is away)
  // A form window was opened or chosen (Window menu, Forms menu): it is the one worked in.
  void FormWindowShown(QMdiSubWindow* sub);
  void ActiveChildChanged();
  void RebuildMenuBar();
  void FillWindowList();
  void WindowStateChanged(bool wasMinimized);
  void RestoreFromTray();

 public:
  // --- end of the menus block ------------------------------------------------------------------

  // Settings (MainSettings.cpp). Settings() holds every loaded value (MainSettings.h); a window
  // that changes one stores its group with SaveSettings: "Desktop", "Windows", "Import",
  // "LastSession", or "*" for the first three.
  TfvSettings& Settings() { return settingsValues_; }
  // The system's printer names and the selected printer (empty: the print system's); a
  // stored printer that is not in the list reads as the selected one.
  std::function<QStringList()> SystemPrinterNames;
  std::function<QString()> SelectedPrinterName;
  TFocusColor* FocusColor1 = nullptr;  // focus colouring of edits, set from "FocusColors"
  // The glyph resource each settings-dependent tool button shows (Delete: 1004 / 1005,
  // New: 1007 / 1008); also set as the property "GlyphResource" of the buttons
  // "sbDeleteRecipient" and "sbNewRecipient" where they exist.
  int DeleteGlyph = 1004;
  int NewGlyph = 1008;
  // Application hints: whether a hint may show (and the balloon's shape and corner, "~" as a
  // line break), and the long part of the hint under the mouse in the Messages pane.
  void PrepareHint(QString& HintText, bool& CanShow, QWidget* HintControl);
  void ShowLongHint(const QString& Hint);
  // Coming back to the program (the application becomes active): the common dialog shown now
  // is brought to the top, else the active window (a modal window, the main window and its
  // active form window) is shown again.
  void AppActivate();

  // Timer (MainTimer.cpp): Timer1's tick and what it carries out once the program runs.
  void Timer1Timer();
  void ShowClientPane();
  void SetUpdateCheckDone(bool Done) { UpdateCheckDone = Done; }
  void SetFormsShopShown(bool Shown) { FormsShopShown = Shown; }
  void SetSupportRequestPending(bool Pending) { SupportRequestPending = Pending; }
  void SetPendingURL(const QString& Address) { PendingURL = Address; }
  bool FormsShopShown = false;
  bool TipShown = false;
  bool SupportRequestPending = false;
  QString PendingURL;
  int Timer1Tag = 0;  // ticks counted towards the version check
  // The file whose version block gives the local version (empty: the program file).
  QString VersionFile;
  // The forms-shop window (TfmFormsDivision), registered by its subsystem; the timer shows
  // it once after start.
  static void SetFormsShopWindowFactory(std::function<QDialog*()> factory);
  // Plays a sound file without waiting (empty: no sound); the version notice's alert.
  std::function<void(const QString&)> PlaySoundFile;
  // The tip-of-the-day component (made with the Help menu's actions); once after start the
  // timer shows the tip when the component's ReadShowAtStart says so.
  TTips* Tips1 = nullptr;
  // --- end of the settings, timer and menus block --------------------------------------------

  // --- the shell's other windows (MainShellWindows.cpp, MainModule.cpp) ----------------------
  // Called at the end of BuildMenusAndBars, once every action exists: each connects the
  // actions of its windows (about, tips, preferences, Help menu; Module menu, services,
  // web sites, outside programs).
  void ConnectShellWindowActions();
  void ConnectModuleActions();
  // The Module menu, services and outside programs (MainModule.cpp): their helpers, made on
  // first use and owned by this window.
  TModuleMenu& ModuleMenu();
  TServiceRequests& ServiceRequests();
  TOutsidePrograms& OutsidePrograms();
  // The Module menu's opening; the opening of the path and view/delete submenus.
  void muMainModuleClick();
  void muMainModuleCopyPathClick();
  // Items whose work is not part of this version stay disabled with the hint below, whatever
  // the menu openings enable (run after them).
  void DisableUnbuiltItems();
  // The hint of a menu item whose work is not part of this version.
  static QString NotBuiltHint() { return QStringLiteral("Not available in this version|"); }
  // The object names of those items (less those a subsystem registered a command for).
  static QStringList UnbuiltItemNames();
  // The work of a menu item that a subsystem above the shell gives (the TIN-matching items):
  // registered before the main window is made, connected when its menus are, and no longer
  // counted among the unbuilt items.
  static void SetMenuCommand(const QString& actionName, std::function<void()> work);
  // The next transmitter window starts at the control code (set by the Form 4419 item).
  bool TransmitterAtTCC = false;
  void muMainModuleTransmitterClick(const QString& SenderName = QString());
  // The desktop shortcut to a downloaded service-pack set-up, and its removal.
  void MakeUpdateShortcut(const QString& SetupFile, const QString& VersionText);
  void DeleteUpdateShortcut();
  // The PDF printer driver's settings back to neutral (after PDF output and at the end).
  void ResetPdfDriverSettings();
  // --- end of the shell's other windows block --------------------------------------------

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Services;
  void CreateComponents();
  void CreateFormActions();
  void RecogniseInstallation();
  void MakeWorkFolders();
  void LocateDatabase();
  void ReadAdsIni();
  bool ConfirmExit();
  void ReleaseActiveClient();
  void OfferBackup();
  QMdiSubWindow* SubWindowOf(QWidget* window) const;
  // Loaded settings this file reads (MainSettings.h keeps them).
  bool OkayToExitSetting() const;
  bool BackupReminderSetting() const;
  QString BackupFolderSetting() const;
  QString PreviousSessionIdSetting() const;
  bool LowResolutionNoticeShown() const;
  void SetLowResolutionNoticeShown();

  TfvMainEnvironment env_;
  std::unique_ptr<fvsettings::SettingsStore> settings_;
  std::unique_ptr<fvdm::IMainServices> services_;
  QMdiArea* mdiArea_ = nullptr;
  bool backgroundShown_ = false;
  std::array<QAction*, FormCatalogRows> formActions_{};
  TNotice notice_;
  QTimer* statusBlink_ = nullptr;  // the Messages pane's blink (MainNotices.cpp)
  void PlainMessagesPane();        // ClearStatusText's look, without the text
  QColor blinkColour_, blinkFill_;
  TfvSettings settingsValues_;  // MainSettings.cpp
  QList<int> privateFonts_;
  QString defaultDatabaseFile_;  // the component's file: DataFolder + "FV2015.abs"
  bool destroyed_ = false;
};
