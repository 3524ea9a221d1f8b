// The main window's "Module" menu: what the menu does when it opens (which items are enabled,
// checked and captioned), and the items that work on files, folders and databases - the
// transmittal paths and their copies to the clipboard, checking and renaming transmittals,
// the laser-font queue, the file manager on the program folder, locating the prior-year
// database and moving the current-year database (both rewrite ADS.INI).
//
// Every refusal is an ErrorAbort (an error box, then a silent abort with nothing changed);
// a declined question ends the handler silently. Paths typed or chosen by the user are only
// compared, checked and stored; they never become part of a command line.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>
#include <vector>

#include "shell/Main.h"

namespace fvdb {
class Database;
}

// A transmittal folder of the settings key (section "Efile\FV2015"): "IRSTAXDIR",
// "W2REPORTDIR", "W2CREPORTDIR", "BULKTINDIR" or "AIRTAXDIR", with its work folder as default.
QString TransmittalFolder(TfvMain& main, const QString& valueName);

// A web address from a host setting, a fixed path and query values: the scheme is https unless
// the host setting names one; every query value is percent-encoded (also "&", "=", "+", "#"
// and blanks), so that no value can add a parameter of its own. Invalid when the host is empty.
QUrl WebAddress(const QString& host, const QString& path,
                const std::vector<std::pair<QString, QString>>& query = {});

// What the "Module" menu shows when it opens, from the state it depends on.
struct TModuleMenuInputs {
  QString PrinterKind;        // ConfigLGD: "L", "G" or "D"
  bool AutoDownload = false;  // the laser fonts are sent automatically
  bool LaserFontsQueued = false;
  int FormWindowCount = 0;
  bool ActiveUsersOpen = false;    // the data module's ActiveUsers table
  bool DatabaseConnected = false;  // the current-year database
  QString TransmitterNotes;        // the transmitter row's "Notes"
};
struct TModuleMenuState {
  bool PrepareLaserEnabled = false, PrepareLaserChecked = false;
  bool BackupEnabled = false;
  QString BackupHint;  // "Backup/Restore Utility" when enabled, else empty
  bool LoggedUsersEnabled = false;
  bool BulkTinEnabled = false;
  QString NotesCaption;  // "See Notes..." or "Notes..."
  int NotesImage = 14;   // 86 with notes, 14 without
};
TModuleMenuState ModuleMenuState(const TModuleMenuInputs& in);

// One of the transmittal kinds the Module menu's items work on.
enum class TTransmittalKind { Irs, W2, W2c, BulkTin };

// The "Copy a Transmittal's Path" items: each folder (the item's hint) and whether its file
// exists (IRSTAX, W2REPORT, or any BULKTIN*.TXT).
struct TTransmittalPathItem {
  TTransmittalKind Kind;
  QString Caption;  // "Path to IRSTAX" ...
  QString Folder;
  bool Enabled = false;
};
std::vector<TTransmittalPathItem> TransmittalPathItems(TfvMain& main);

// The filer list of a transmittal for deleting filers (the e-file writers' manage mode),
// registered by the e-file subsystem: the kind and the transmittal's folder.
using TTransmittalManager = std::function<void(TTransmittalKind kind, const QString& folder)>;

// The transmitter window, registered by the e-file subsystem: shown modally, starting at the
// control code, the company, the submitter or the submitter contact when told so.
struct TTransmitterStart {
  bool AtTCC = false, AtCompany = false, AtSubmitter = false, AtSubmitterContact = false;
};
using TTransmitterWindowRunner = std::function<void(const TTransmitterStart& start)>;

// The global notes window (a notes dialog bound to the transmitter row's "Notes"), registered
// by the form-window framework: runs it with a caption and a read-only state, true on OK.
using TNotesRunner = std::function<bool(const QString& caption, bool readOnly)>;

// "Prepare IRS Transmittal 4804...": the transmittal viewer, registered by the e-file subsystem.
using TPrepare4804Runner = std::function<void()>;

class TModuleMenu {
 public:
  explicit TModuleMenu(TfvMain& main) : main_(main) {}

  static void SetTransmittalManager(TTransmittalManager manager);
  // The backup window for "Backup/Restore..." (the backup subsystem registers the runner it
  // gives the main window for the reminder at exit; here it shows both pages).
  static void SetBackupWindowRunner(TBackupWindowRunner runner);
  static void SetTransmitterWindowRunner(TTransmitterWindowRunner runner);
  static void SetNotesRunner(TNotesRunner runner);
  static void SetPrepare4804Runner(TPrepare4804Runner runner);

  // "Prepare IRS Transmittal 4804...": the viewer of the e-file subsystem (nothing before it
  // registered).
  void Prepare4804();

  // "Transmitter / Submitter Information...": `senderName` is the object name of the button
  // that asked (other windows' buttons), empty for the menu item.
  void Transmitter(const QString& senderName);
  // "Notes...": the global notes; an OK posts the transmitter row, anything else cancels it.
  void TransmitterNotes();
  // "View/Delete Filers from a Transmittal" item: locate, check, hand to the filer list.
  void ViewDeleteFilers(TTransmittalKind kind);

  // "Path to ..." item: the folder to the clipboard with the notice.
  void CopyTransmittalPath(TTransmittalKind kind);
  // "View/Delete Filers from a Transmittal": the chosen file, checked by name; the file's
  // folder when it is the kind's transmittal (the filer list works on that folder).
  QString LocateTransmittalToManage(TTransmittalKind kind);
  // Checks a chosen transmittal's name: ErrorAbort "<NAME> is not an "IRSTAX" transmittal".
  static void CheckTransmittalName(TTransmittalKind kind, const QString& fileName);
  // "Rename an IRSTAX / IRS8809 File..." and the two W2REPORT items.
  void RenameTransmittal(TTransmittalKind kind);
  // The rename itself, after the dialog and the input box (exposed for the tests).
  void RenameTransmittalFile(const QString& oldPath, const QString& typedName);
  // "Backup/Restore...": refused while other users work; otherwise the databases are closed
  // around the backup window and opened again afterwards.
  void Backup();
  // "Logged Users..." and the current-user pane: the list, then the client list when no form
  // window is open.
  void LoggedUsers();
  // Shows the client list window at normal size (when it exists).
  void ShowClientList();
  // "Prepare Laser...".
  void PrepareLaser();
  // "Explore": the file manager on TfvMain::ExploreFolder or the program folder; clears it.
  void Explore();
  // Help > "Locate Prior Year Data".
  void LocatePriorYearData();
  // "Re-allocate" > "Database".
  void ReallocateDatabase();

  // "Database Server...": says which engine is in use, sets the server's connection string
  // (never a password) and tests it. On the embedded engine the string is only stored (the
  // move uses it); on the server a changed one is stored after a successful test and the
  // program must start again on it.
  void DatabaseServer();
  // "Move to a Database Server...": copies the embedded database into the empty server
  // database (one transaction, counts and digests checked), then switches the installation.
  // Any failure leaves the embedded database in use, ADS.INI unchanged and the server empty.
  void MoveToServer();
  // "Move to the Embedded Database...": the way back, into the installation's database file
  // (a new file; a file holding data is replaced only when the user says so, and kept beside).
  void MoveToEmbedded();

  // Expanded form of a chosen path (the system wrote UNC names; here the absolute path).
  static QString ExpandedPath(const QString& path);

 private:
  void WritePriorYearPath(const QString& path);
  // Whole-database work: refused under form windows or with other users logged in; the
  // client, the client list and the databases are let go of first, and opened again after.
  void CheckWholeDatabaseWork(const QString& what);
  void CloseForWholeDatabaseWork();
  // `client`: the client to choose again once the databases are back (none when empty).
  void ReopenAfterWholeDatabaseWork(const QString& client = QString());
  // Runs the copy with the main window's meter; the reason when it failed, else empty.
  QString CopyWithMeter(fvdb::Database& source, fvdb::Database& target);
  TfvMain& main_;
};
