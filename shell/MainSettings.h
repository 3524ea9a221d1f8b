// The user's settings as the main window holds them: every value TfvMain::LoadSettings reads from
// the settings key "FORMVALE", with its default, and the rules that bring a stored value back into
// range. Other windows read them through TfvMain::Settings(); the preferences window edits them
// there and stores a group with TfvMain::SaveSettings(section). Nothing here reads or writes the
// key itself (MainSettings.cpp does), and nothing here ever holds a password.
#pragma once

#include <QColor>
#include <QEvent>
#include <QString>
#include <array>

#include "core/FormCatalog.h"

// Posted to the active form window after the settings were loaded or saved: its hints and
// captions follow the settings again (the form window's WMRefreshHints).
inline constexpr QEvent::Type kRefreshHintsEvent = static_cast<QEvent::Type>(QEvent::User + 400);

// Sent to a form window that became the main window's active form window, whether or not the
// MDI area activated it (it does not while the window manager has not activated the main
// window): the window does what its activation does (gives its menus, binds the toolbar,
// refreshes its header and table).
inline constexpr QEvent::Type kFormWindowChosenEvent =
    static_cast<QEvent::Type>(QEvent::User + 402);

// The six print kinds of section "Printer\FV2015", in the order they are read and written.
enum TPrinterKind {
  pkDotReport = 0,
  pkDotForm,
  pkGDIReport,
  pkGDIForm,
  pkLaserReport,
  pkLaserForm,
};
inline constexpr int PrinterKindCount = 6;
// The value name of a print kind ("DotReport" ...).
QString PrinterKindName(int kind);

// The four offset sections, in the order of the offset arrays below.
inline constexpr const char* kOffsetSections[4] = {"RowOffset", "ColOffset", "GDIRowOffset",
                                                   "GDIColOffset"};

struct TfvSettings {
  // "Database"
  // (the prior-year path "VO2014" goes to TfvMain::PriorYearDatabasePath)

  // "Desktop" (and "Windows" "OkayToExit")
  bool EnterIsTab = true;
  bool TaskBarMessage8X6 = false;  // the low-resolution notice was shown
  bool SSAApproved = true;
  bool MAPIMail = false;  // after loading, never on together with WEBMail
  bool WEBMail = true;
  bool SuppressDashes = false;
  bool TruncateSSN = false;
  bool RealTimeMode = true;  // read only: never saved
  bool DupTINAlert = false;
  bool AutoSelect = true;
  bool ConfirmDeletes = true;
  bool CapitalizeFirst = true;
  bool RepeatCSZ = false;
  bool SuppressZero = true;
  bool AutoMaticReturn = false;
  bool ImpliedDecimal = false;
  bool AutoInsert = false;
  bool Background = true;         // background picture wanted
  bool BackupReminder = true;     // backup reminder at exit
  bool FormsDivision2015 = true;  // forms-shop window offered after start
  bool OkayToExit = true;         // "Windows": exit confirmation
  bool IntegratedBrowserDlg = true;
  bool IntegratedBrowser = true;
  bool CheckForUpdates = false;  // version check after start

  // "Hints". The byte values keep the low eight bits of what is stored; Corner above 3 is 3.
  bool HintsEnabled = true;
  int HintShape = 0;       // 0 rounded balloon, 1 rectangle
  int HintCorner = 3;      // 0 below left, 1 below right, 2 above left, 3 above right
  int HintShowDelay = 1;   // seconds before a hint shows
  int HintHideDelay = 30;  // seconds a hint stays
  QColor HintColor;        // default: the system's tool-tip background
  QString HintFontName = QStringLiteral("MS Sans Serif");
  int HintFontSize = 8;
  QColor HintFontColor;   // default: the system's window text
  int HintFontStyle = 0;  // bits: 1 strike-out, 2 underline, 4 italic, 8 bold

  // Folders and files of single sections.
  QString AccuwagePath;          // "Accuwage" "FV2015"
  QString ImportMappingPath;     // "Import" "FV2015"
  QString DatabaseBackupFolder;  // "Backup" "FV2015"; default BackupFolder
  QString ClientBackupFolder;    // "ClientBackup" "FV2015"; default BackupFolder
  QString PdfOutputFolder;       // "VexmoPDF" "FV2015"; default PdfFolder
  QString PreviousSessionId;     // "LastSession" "FV2015"

  // "FocusColors"
  QColor FocusBGColor = QColor(0, 255, 255);  // stored 16776960 ($FFFF00)
  QColor FocusFGColor = QColor(0, 0, 0);
  bool FocusActive = true;

  // "Printer"
  QString ConfigLGD = QStringLiteral("G");  // "D", "G" or "L"
  bool AdjustClipping = true;
  bool NewJobPerPage = false;
  int BatchSize = 1;
  int VReg = 0;      // 0..75
  int W2Width = 1;   // byte
  int W2Offset = 3;  // 0..3
  int OHOffset = 0;
  int OVOffset = 0;
  // "Printer\FV2015": the printer of each print kind (default: the selected printer).
  std::array<QString, PrinterKindCount> Printers;
  bool AutoRelease = true;
  bool SuppressPrintSet = false;
  bool SuppressPrintDlg = false;
  bool SuppressControlNumber = true;
  bool AutoDownload = true;
  int TimeDelay = 10;  // seconds

  // "Import" and "Import\FV2015"
  QString DOSDirectory;        // default ProgramFolder
  QString TextImportFolder;    // default ProgramFolder + "/SCHEMA/2015/"
  QString IrstaxImportFolder;  // default the root of the system drive

  // The four offsets of each form index, in the sections "RowOffset", "ColOffset",
  // "GDIRowOffset" and "GDIColOffset" under the form's name.
  std::array<double, FormCatalogRows> LaserRowOffsets{};
  std::array<double, FormCatalogRows> LaserColOffsets{};
  std::array<double, FormCatalogRows> GDIRowOffsets{};
  std::array<double, FormCatalogRows> GDIColOffsets{};

  // "Web" "Version": the maker's web server asked for the newest version ("host",
  // "host:port" or "https://host"). Read only: an administrator sets it.
  QString VersionHost = QStringLiteral("https://www.formvale.com");
};

// Colours as the settings store them: 0x00BBGGRR. A stored number outside 0..0xFFFFFF gives
// `fallback`.
QColor ColorFromStored(qint64 stored, const QColor& fallback);
int StoredFromColor(const QColor& colour);
// A real number as the settings store it: up to 15 significant digits, "." as separator.
QString StoredFromReal(double value);
// The text as a real number with "." as separator; nullopt when it is not one.
bool RealFromStored(const QString& text, double* value);
