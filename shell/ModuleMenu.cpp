// The "Module" menu's opening and its file, folder and database items; see ModuleMenu.h.
#include "shell/ModuleMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QGuiApplication>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/TopMostDialogs.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/ServerSetting.h"
#include "core/vexmo/PrivateFiles.h"
#include "platform/db/Transfer.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/OutsidePrograms.h"
#include "shell/uDatabaseServer.h"
#include "shell/uLoggedUsers.h"

namespace {

// Carries out the menu's commands on transmittal files, on folders and on the database, and opens
// windows that other code registers as runners. A transmittal kind is turned into a settings name
// and a file name, from which the folder is found for copying, locating and renaming. Work on the
// whole database follows a fixed order: check for open forms or other users, let go of the client
// and the databases, do the work, then open them again. The moves between the embedded file and
// the server change the stored setting only after the copy reports no error, and reopen before
// showing the result, because reopening reads that setting.
struct TKindInfo {
  const char* ValueName;
  const char* Required;  // the transmittal's file name
};

// The two wage kinds share the file name W2REPORT and differ only in the settings value that holds
// their folder, so the name alone cannot tell a W-2 file from a W-2c file. The return after the
// switch covers a value outside the four cases and treats it as IRS.
TKindInfo InfoOf(TTransmittalKind kind) {
  switch (kind) {
    case TTransmittalKind::Irs:
      return {"IRSTAXDIR", "IRSTAX"};
    case TTransmittalKind::W2:
      return {"W2REPORTDIR", "W2REPORT"};
    case TTransmittalKind::W2c:
      return {"W2CREPORTDIR", "W2REPORT"};
    case TTransmittalKind::BulkTin:
      return {"BULKTINDIR", "BULKTIN.TXT"};
  }
  return {"IRSTAXDIR", "IRSTAX"};
}

// Also knows AIRTAXDIR, which no kind in InfoOf uses, because TransmittalFolder takes a value name
// directly. An unknown name gives an empty string, so a new value name needs a line here or its
// folder may come back empty.
QString DefaultFolderOf(const QString& valueName) {
  if (valueName == QLatin1String("IRSTAXDIR")) return IrsFolder;
  if (valueName == QLatin1String("W2REPORTDIR")) return SsaW2Folder;
  if (valueName == QLatin1String("W2CREPORTDIR")) return SsaW2cFolder;
  if (valueName == QLatin1String("BULKTINDIR")) return BulkTinFolder;
  if (valueName == QLatin1String("AIRTAXDIR")) return AirFolder;
  return QString();
}

const QString kDatabasesSection = QStringLiteral("databases");

// The runner lives in a function-local static, built at the first call, so it can be registered at
// any point of start-up. The reference lets the setter assign it and the caller test it: an empty
// runner means that the command has no window to open. The four functions below follow the same
// pattern.
TTransmittalManager& Manager() {
  static TTransmittalManager manager;
  return manager;
}

TBackupWindowRunner& ModuleBackupRunner() {
  static TBackupWindowRunner runner;
  return runner;
}

TNotesRunner& NotesRunner() {
  static TNotesRunner runner;
  return runner;
}

TTransmitterWindowRunner& TransmitterRunner() {
  static TTransmitterWindowRunner runner;
  return runner;
}

TPrepare4804Runner& Prepare4804Runner() {
  static TPrepare4804Runner runner;
  return runner;
}

}  // namespace

// Replaces the manager registered before; passing an empty one turns the window of
// ViewDeleteFilers off again.
void TModuleMenu::SetTransmittalManager(TTransmittalManager manager) {
  Manager() = std::move(manager);
}

void TModuleMenu::SetBackupWindowRunner(TBackupWindowRunner runner) {
  ModuleBackupRunner() = std::move(runner);
}

// Needs both a registered hook and a window from it; without either it does nothing, so callers
// need no test of their own. showNormal comes first because raising and activating a minimised
// window would not restore it.
void TModuleMenu::ShowClientList() {
  if (!ClientListHooks.Window) return;
  if (QWidget* list = ClientListHooks.Window()) {
    list->showNormal();
    list->raise();
    list->activateWindow();
  }
}

// The client list comes forward only when no form window is open; otherwise the user stays with
// the forms. TransmitterNotes and Transmitter end the same way.
void TModuleMenu::LoggedUsers() {
  ShowLoggedUsers();
  if (main_.FormWindowCount() == 0) ShowClientList();
}

void TModuleMenu::Backup() {
  // 1. Only the last user may back up or restore.
  if (FVDM && FVDM->CountLoggedUsers() > 1) {
    // The count has to be taken while the databases are open, so this test stands before the
    // closing below. A count of 1 passes. The steps that follow rely on ErrorAbort not returning.
    Vexmo::ErrorAbort(
        QStringLiteral("The Backup/Restore Utility is temporarily unavailable.\r\nThere are other "
                       "users currently using Formvale.\r\nHave these users exit Formvale and try "
                       "again.\r\n\r\nSee the \"Logged Users\" selection on the \"Module\" menu"));
  }
  // 2. Let go of the client and the databases.
  const QString remembered = ActiveClientId;
  // The client's ID was copied just above because this call releases the client; the copy is what
  // the reopening uses to choose it again.
  CloseForWholeDatabaseWork();
  // 3. The backup window.
  if (ModuleBackupRunner()) {
    // The hourglass while the window is made (it reads the data folder); it goes once the window
    // shows, where it would otherwise stay over the whole window.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The flag is shared by the timer and the guard below, so the cursor is restored once,
    // whichever comes first. It is held by a shared pointer because the timer may fire after this
    // method has returned, when a local variable would be gone.
    const auto restored = std::make_shared<bool>(false);
    const auto restore = [restored] {
      if (*restored) return;
      *restored = true;
      // Qt keeps override cursors on a stack. A second restore would take away a cursor set by
      // someone else, hence the flag.
      QGuiApplication::restoreOverrideCursor();
    };
    // A delay of 0 means the next turn of the event loop. The runner blocks this method, so that
    // turn comes from the loop the backup window runs, once the window has been made.
    QTimer::singleShot(0, &main_, restore);  // runs in the window's own event loop
    // Covers a runner that returns or throws before any event loop has run: the destructor then
    // restores the cursor. If the timer was first, the flag makes this call do nothing.
    struct AtEnd {
      std::function<void()> run;
      ~AtEnd() { run(); }
    } atEnd{restore};
    ModuleBackupRunner()(&main_, QStringLiteral("2015"), DatabasePath, false);
  }
  // 4, 5. The databases again (this session's row with them), the client chosen before, the
  // main window and the client list.
  ReopenAfterWholeDatabaseWork(remembered);
}

// First half of a pair with ReopenAfterWholeDatabaseWork. The client and the list go first, as
// they may still use the tables. The session is then marked inactive while the databases are still
// open, and the databases are closed last.
void TModuleMenu::CloseForWholeDatabaseWork() {
  if (ClientListHooks.ReleaseClient) ClientListHooks.ReleaseClient();
  if (ClientListHooks.Window) {
    if (QWidget* list = ClientListHooks.Window()) list->close();
  }
  if (FVDM) {
    FVDM->SetSessionActive(false);
    FVDM->CloseDatabases();
  }
}

// Second half of the pair. An empty client means that none is chosen again, which is how the two
// moves use it.
void TModuleMenu::ReopenAfterWholeDatabaseWork(const QString& client) {
  // The databases again; no key for the file, or no connection to the server: nothing more.
  if (FVDM) {
    FVDM->OpenDatabase();
    // The two engines show failure differently: on a server the connection flag is read, while on
    // the embedded file an empty password means that no key was given. The throw also ends the
    // calling command, so its later steps do not run.
    const bool unusable = fvdm::InstallationServer().OnServer()
                              ? FVDM->ConnectFailed
                              : FVDM->ZADOVeroDoreBase.password().isEmpty();
    if (unusable) throw fvui::SilentAbort();
  }
  // Whether or not the client can be chosen again, the main window and the list come back.
  if (!client.isEmpty() && ClientListHooks.SelectClientAgain)
    ClientListHooks.SelectClientAgain(client);
  main_.show();
  ShowClientList();
}
void TModuleMenu::SetNotesRunner(TNotesRunner runner) { NotesRunner() = std::move(runner); }

void TModuleMenu::TransmitterNotes() {
  // Without the data module or a registered runner there is nothing to edit, and only the client
  // list is brought forward.
  if (FVDM && NotesRunner()) {
    fvdb::Table& transmitter = FVDM->Transmitter;
    // Guard that drops changes nobody saved: if the user cancels, or if the runner or post throws,
    // the table would otherwise stay in Edit or Insert state for the next user of it. After a
    // successful post the state is neither, and the guard does nothing.
    struct CancelLeftOver {
      fvdb::Table& table;
      ~CancelLeftOver() {
        // A destructor must not let an exception out: during the unwinding of another one it would
        // end the program. A failing cancel is therefore swallowed.
        try {
          if (table.state() == fvdb::DatasetState::Edit ||
              table.state() == fvdb::DatasetState::Insert) {
            table.cancel();
          }
        } catch (const std::exception&) {
        }
      }
    } cancel{transmitter};
    // The table's read-only state is handed to the window, so that it can show the notes without
    // offering to change them.
    const bool ok = NotesRunner()(QStringLiteral("Global Notes"), transmitter.readOnly());
    // Posts only in Edit state, since the user may accept without having changed anything, and a
    // table that is not being edited has nothing to post.
    if (ok && transmitter.state() == fvdb::DatasetState::Edit) transmitter.post();
  }
  if (main_.FormWindowCount() == 0) ShowClientList();
}

void TModuleMenu::SetTransmitterWindowRunner(TTransmitterWindowRunner runner) {
  TransmitterRunner() = std::move(runner);
}

void TModuleMenu::SetPrepare4804Runner(TPrepare4804Runner runner) {
  Prepare4804Runner() = std::move(runner);
}

// Does nothing until a runner is registered; unlike its neighbours it does not bring the client
// list forward afterwards.
void TModuleMenu::Prepare4804() {
  if (Prepare4804Runner()) Prepare4804Runner()();
}

// The name of the control that was clicked decides where the window opens. Another name leaves the
// three sender flags false, so renaming one of those buttons means changing the text here too.
void TModuleMenu::Transmitter(const QString& senderName) {
  TTransmitterStart start;
  // The Form 4419 item may ask through the window's property of the same name.
  start.AtTCC = main_.TransmitterAtTCC || main_.property("TransmitterAtTCC").toBool();
  // The request counts for one opening. Both forms of it are cleared before the window runs, so
  // the next opening starts in the ordinary place even if this one ends with an exception.
  main_.TransmitterAtTCC = false;
  main_.setProperty("TransmitterAtTCC", false);
  start.AtCompany = senderName == QLatin1String("bEditCorrespondenceInformation");
  start.AtSubmitter = senderName == QLatin1String("bEditSubmitter");
  start.AtSubmitterContact = senderName == QLatin1String("bEditSubmitterContact");
  if (TransmitterRunner()) TransmitterRunner()(start);
  if (main_.FormWindowCount() == 0) ShowClientList();
}

// An empty folder means the user cancelled the dialog. A file with the wrong name does not get
// this far, as LocateTransmittalToManage ends with ErrorAbort.
void TModuleMenu::ViewDeleteFilers(TTransmittalKind kind) {
  const QString folder = LocateTransmittalToManage(kind);
  if (!folder.isEmpty() && Manager()) Manager()(kind, folder);
}

// Reads the settings on each call, so a folder changed meanwhile is seen at once. A value of
// blanks counts as not set and gives the default. The folder is not checked for existence;
// RenameTransmittal does that for itself.
QString TransmittalFolder(TfvMain& main, const QString& valueName) {
  const QString folder =
      main.SettingsKey().readString(QStringLiteral("Efile\\FV2015"), valueName).trimmed();
  return folder.isEmpty() ? DefaultFolderOf(valueName) : folder;
}

// Builds the address in parts, so that text typed by a user cannot break its structure. An empty
// or unusable host gives an empty QUrl, which callers can test with isEmpty.
QUrl WebAddress(const QString& host, const QString& path,
                const std::vector<std::pair<QString, QString>>& query) {
  QString text = host.trimmed();
  if (text.isEmpty()) return QUrl();
  // Without a scheme, a strict QUrl would read the host as a relative path and leave host() empty,
  // and the test below would refuse it. A scheme already given is kept.
  if (!text.contains(QLatin1String("://"))) text.prepend(QLatin1String("https://"));
  QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return QUrl();
  if (!path.isEmpty())
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
  if (!query.empty()) {
    QStringList pairs;
    for (const auto& [key, value] : query) {
      // Key and value are encoded separately, so that separators inside them stay data: the pair q
      // and A&B becomes q=A%26B. Joined unencoded, the & would start a second pair.
      pairs << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                   QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    // The text is already encoded, and strict mode takes it as it stands instead of correcting it.
    url.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
  }
  return url;
}

// Works from its inputs alone and touches no window, so the menu's state can be worked out and
// tested without one. The caller must gather fresh inputs each time the menu opens.
TModuleMenuState ModuleMenuState(const TModuleMenuInputs& in) {
  TModuleMenuState s;
  s.PrepareLaserEnabled = in.PrinterKind == QLatin1String("L") && in.AutoDownload;
  s.PrepareLaserChecked = s.PrepareLaserEnabled && !in.LaserFontsQueued;
  // Backup needs the databases closed, which is not possible under open forms; the hint goes away
  // together with the item.
  s.BackupEnabled = in.FormWindowCount == 0;
  s.BackupHint = s.BackupEnabled ? QStringLiteral("Backup/Restore Utility") : QString();
  s.LoggedUsersEnabled = in.ActiveUsersOpen;
  s.BulkTinEnabled = in.DatabaseConnected;
  // Notes made of blanks or line breaks count as none, so they give the caption "Notes..." and
  // image 14.
  const bool hasNotes = !in.TransmitterNotes.trimmed().isEmpty();
  s.NotesCaption = hasNotes ? QStringLiteral("See Notes...") : QStringLiteral("Notes...");
  // These are image numbers of the main window's list: 86 is miNotesWritten and 14 is miNotes.
  // They must stay in step with that enum.
  s.NotesImage = hasNotes ? 86 : 14;
  return s;
}

std::vector<TTransmittalPathItem> TransmittalPathItems(TfvMain& main) {
  std::vector<TTransmittalPathItem> items = {
      {TTransmittalKind::Irs, QStringLiteral("Path to IRSTAX"), {}, false},
      {TTransmittalKind::W2, QStringLiteral("Path to W2REPORT (W-2)"), {}, false},
      {TTransmittalKind::W2c, QStringLiteral("Path to W2REPORT (W-2c)"), {}, false},
      {TTransmittalKind::BulkTin, QStringLiteral("Path to BULKTIN.TXT"), {}, false},
  };
  // An item is enabled only if its transmittal is there now. The disk is read on each call, so the
  // answer holds for this opening of the menu only.
  for (auto& item : items) {
    item.Folder = TransmittalFolder(main, QLatin1String(InfoOf(item.Kind).ValueName));
    if (item.Kind == TTransmittalKind::BulkTin) {
      const QDir dir(item.Folder);
      // Any file of the pattern will do here: BULKTIN2.TXT enables the item even if BULKTIN.TXT
      // itself is absent. QDir ignores case in name filters unless told otherwise.
      item.Enabled = !dir.entryList({QStringLiteral("BULKTIN*.TXT")}, QDir::Files).isEmpty();
    } else {
      item.Enabled =
          QFileInfo(item.Folder + QLatin1Char('/') + QLatin1String(InfoOf(item.Kind).Required))
              .isFile();
    }
  }
  return items;
}

QString TModuleMenu::ExpandedPath(const QString& path) {
  // Works on the text of the path and does not need the file to exist: /data/old/../FV2015.ABS
  // becomes /data/FV2015.ABS. Symbolic links are not resolved, so two links to one file stay
  // different paths.
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void TModuleMenu::CopyTransmittalPath(TTransmittalKind kind) {
  // Copies the folder and not the full file name, whether or not the folder exists.
  main_.CopyToClipboardNotify(TransmittalFolder(main_, QLatin1String(InfoOf(kind).ValueName)));
}

void TModuleMenu::CheckTransmittalName(TTransmittalKind kind, const QString& fileName) {
  // The name is cut from the path and put in capitals, so /out/irstax passes for the IRS kind,
  // while IRSTAX.BAK does not because its extension is part of the name.
  const QString name = QFileInfo(fileName.trimmed()).fileName().trimmed().toUpper();
  const QString required = QLatin1String(InfoOf(kind).Required);
  if (name == required) return;
  Vexmo::ErrorAbort(name + (kind == TTransmittalKind::Irs
                                ? QStringLiteral(" is not an \"IRSTAX\" transmittal")
                                : QStringLiteral(" is not a \"W2REPORT\" transmittal")));
}

// Returns the folder of the chosen file, or an empty string when the user cancels. The dialog's
// filter is only a help to the user; the name is checked again after the choice.
QString TModuleMenu::LocateTransmittalToManage(TTransmittalKind kind) {
  TTopMostOpenDialog dialog;
  dialog.HelpContext = 5210;  // the filers of an existing transmittal
  switch (kind) {
    case TTransmittalKind::W2:
      dialog.Filter = QStringLiteral("W2 Transmittal (\"W2REPORT\")|W2REPORT");
      dialog.Title = QStringLiteral("Locate (W2) Transmittal W2REPORT");
      break;
    case TTransmittalKind::W2c:
      dialog.Filter = QStringLiteral("W2C Transmittal (\"W2REPORT\")|W2REPORT");
      dialog.Title = QStringLiteral("Locate (W2C) Transmittal W2REPORT");
      break;
    default:
      dialog.Filter = QStringLiteral("IRS Transmittal (\"IRSTAX\")|IRSTAX");
      dialog.Title = QStringLiteral("Locate Transmittal IRSTAX");
      break;
  }
  // The dialog starts where this kind was last stored, so W-2 and W-2c begin in their own folders
  // although their files have the same name.
  dialog.InitialDir = TransmittalFolder(main_, QLatin1String(InfoOf(kind).ValueName));
  if (!dialog.Execute(&main_) || dialog.FileName.trimmed().isEmpty()) return QString();
  CheckTransmittalName(kind, dialog.FileName);
  return QFileInfo(dialog.FileName).absolutePath();
}

void TModuleMenu::RenameTransmittal(TTransmittalKind kind) {
  const QString valueName = QLatin1String(InfoOf(kind).ValueName);
  QString folder = TransmittalFolder(main_, valueName);
  // A stored folder may have been removed or be on a drive that is not mounted; the dialog then
  // starts in the default folder for the kind.
  if (!QDir(folder).exists()) folder = DefaultFolderOf(valueName);
  TTopMostOpenDialog dialog;
  dialog.HelpContext = 5211;  // managing transmittal files
  dialog.InitialDir = folder;
  QString titleArgument, prompt;
  if (kind == TTransmittalKind::Irs) {
    dialog.Filter =
        QStringLiteral("IRSTAX, IRS8809 (Pub. 1220 compliant)|IRSTAX;IRS8809|All files (*.*)|*.*");
    titleArgument = QStringLiteral("IRSTAX, IRS8809");
    prompt = QStringLiteral("Enter the IRS FILE NAME:");
  } else {
    // Only the wording depends on the wage kind: W-2c shows EFW2C and the other EFW2, while the
    // file pattern is the same for both.
    dialog.Filter =
        QStringLiteral("W2REPORT (%1 compliant)|W2REPORT|All files (*.*)|*.*")
            .arg(kind == TTransmittalKind::W2c ? QStringLiteral("EFW2C") : QStringLiteral("EFW2"));
    titleArgument = QStringLiteral("W2REPORT");
    prompt = QStringLiteral("Enter the WAGE FILE IDENTIFIER (WFID):");
  }
  dialog.Title = QStringLiteral("Locate the %1 transmittal to be renamed...").arg(titleArgument);
  if (!dialog.Execute(&main_)) return;
  const QString oldPath = dialog.FileName;
  const QString oldName = QFileInfo(oldPath).fileName();
  // The present name is offered as the answer, so the user can edit it. No answer means cancelled
  // and is not the same as an empty one, which RenameTransmittalFile deals with.
  const auto answer =
      fvui::prompter().inputBox(QStringLiteral("Rename ") + oldName, prompt, oldName);
  if (!answer) return;
  RenameTransmittalFile(oldPath, *answer);
}

void TModuleMenu::RenameTransmittalFile(const QString& oldPath, const QString& typedName) {
  // Names are stored in capitals: " irstax01 " becomes IRSTAX01. A name that is empty after
  // trimming ends the command quietly, as a cancel would.
  const QString name = typedName.trimmed().toUpper();
  if (name.isEmpty()) return;
  // A name only: the file keeps its folder.
  if (!Vexmo::IsValidFileName(name) || name == QLatin1String(".") || name == QLatin1String("..")) {
    // The name is joined to the folder below, so one that points elsewhere must stop here. The two
    // dot names are tested separately because they stand for folders.
    Vexmo::ErrorAbort(name + QStringLiteral(" is not a valid file name"));
  }
  const QFileInfo old(oldPath);
  const QString newPath = old.absolutePath() + QLatin1Char('/') + name;
  // Unchanged name: leave before the next test, which would otherwise find the file itself and
  // report that it already exists. The comparison respects case, so irstax and IRSTAX count as
  // different here.
  if (newPath == old.absoluteFilePath()) return;
  if (QFileInfo::exists(newPath)) Vexmo::ErrorAbort(newPath + QStringLiteral(" already exists"));
  // QFile::rename does not overwrite an existing file, so a file that appears after the test above
  // makes this fail instead of being lost.
  if (!QFile::rename(old.absoluteFilePath(), newPath)) {
    Vexmo::ErrorAbort(QStringLiteral("Unable to rename %1").arg(old.absoluteFilePath()));
  }
  Vexmo::MessageBoxTopMost(old.fileName() + QStringLiteral(" renamed to ") + name,
                           QStringLiteral("Success"), Vexmo::mbsOK, Vexmo::mdbFirst,
                           Vexmo::miInformation);
}

void TModuleMenu::PrepareLaser() {
  const QString caption = QStringLiteral("Initialize Laser");
  const int answer =
      Vexmo::MessageBoxTopMost(QStringLiteral("Do you want to queue Vexmo fonts for downloading?"),
                               caption, Vexmo::mbsYesNo, Vexmo::mdbFirst, Vexmo::miQuestion);
  // Both answers change the state: No takes fonts queued earlier out of the queue again, which is
  // why the second message has two wordings. Nothing is sent to a printer here.
  LaserFontsQueued = answer == Vexmo::IDYES;
  Vexmo::MessageBoxTopMost(LaserFontsQueued
                               ? QStringLiteral("Vexmo fonts have been queued for downloading.")
                               : QStringLiteral("Vexmo fonts have been removed from the download "
                                                "queue."),
                           caption, Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
}

void TModuleMenu::Explore() {
  // The folder is copied before SetExploreFolder is called with an empty string below, since the
  // launch and the error message both need it. With no folder set, the program's own is opened.
  const QString folder = main_.ExploreFolder.isEmpty() ? ProgramFolder : main_.ExploreFolder;
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  fvoutside::TLaunchRequest request;
  request.Program = QStringLiteral("xdg-open");
  request.Arguments = {folder};
  request.WorkingFolder = folder;
  // The result is kept in a variable, so that the cursor is restored and the folder cleared on
  // success and failure alike, before any message appears.
  const bool started = fvoutside::StartProgram(request);
  QGuiApplication::restoreOverrideCursor();
  main_.SetExploreFolder(QString());
  if (!started) {
    fvui::prompter().beep();
    fvui::prompter().message(
        fvui::MessageKind::Plain, QString(),
        QStringLiteral("Error:\r\nUnable to open the file manager on ") + folder);
  }
}

// The path is held in three places: the main window, the data module's settings and the ini file.
// Changing them together here keeps the running program and the next start in agreement.
// LocatePriorYearData also calls it with the old path to undo a change.
void TModuleMenu::WritePriorYearPath(const QString& path) {
  main_.PriorYearDatabasePath = path;
  if (FVDM) FVDM->Settings().PriorYearDatabasePath = path;
  fvsettings::IniFile ads(main_.AdsIniPath());
  ads.writeString(kDatabasesSection, QStringLiteral("VO2014"), path);
}

void TModuleMenu::LocatePriorYearData() {
  // 1. The dialog, starting at the current location.
  const QString kept = main_.PriorYearDatabasePath;
  TTopMostOpenDialog dialog;
  dialog.HelpContext = 5214;  // where the databases are
  dialog.FileName = kept;
  if (!kept.isEmpty()) dialog.InitialDir = QFileInfo(kept).absolutePath();
  dialog.Filter = QStringLiteral("Prior Year Database (VO2014.ABS)|VO2014.ABS");
  dialog.Title = QStringLiteral("Locate prior year database VO2014.ABS");
  if (!dialog.Execute(&main_)) return;
  const QString chosen = dialog.FileName;
  // 2. Only the prior year's database file.
  if (QFileInfo(chosen).fileName().toUpper() != QLatin1String("VO2014.ABS")) {
    Vexmo::ErrorAbort(chosen + QStringLiteral(" is an invalid ") + QStringLiteral("2014") +
                      QStringLiteral(" database"));
  }
  // 3, 4. Confirmed, it is used from now on.
  const QString path = ExpandedPath(chosen);
  if (!Vexmo::ConfirmProceed(QStringLiteral("Formvale will use 2014 database\r\n\r\n") + path)) {
    return;
  }
  // Stored before the test. A user who declines the test therefore keeps the new path unverified;
  // only a failed test undoes it.
  WritePriorYearPath(path);
  // 5, 6. The connectivity test; a failure puts the previous location back.
  if (!Vexmo::ConfirmQuestion(QStringLiteral("Do you want to verify connectivity to \r\n\r\n") +
                              path)) {
    return;
  }
  // Stays false when there is no data module, so a test that could not be made is reported as a
  // failure and the old path returns.
  bool connected = false;
  if (FVDM) {
    // A database of another installation asks for its key (kept as the setting once it opens).
    connected = FVDM->ConnectPriorYear(path, /*askAgain=*/true);
    // The connection was opened only for the test and is closed again. An error in closing is
    // ignored, because the outcome is already in connected.
    fvdb::Database& db = FVDM->ABSPYearDataBase;
    try {
      if (db.isConnected()) db.disconnect();
    } catch (const std::exception&) {
    }
  }
  if (connected) {
    main_.ShowNotification(QStringLiteral("Successful Connection"), path);
  } else {
    fvui::prompter().beep(fvui::BeepKind::Error);
    main_.ShowNotification(QStringLiteral("ERROR: Connection Failed"), path);
    WritePriorYearPath(kept);
  }
}

// Points the program at another database file; no data is copied or moved. The choice takes effect
// through the ini file at the next start.
void TModuleMenu::ReallocateDatabase() {
  // 1. Not under open form windows.
  if (main_.FormWindowCount() > 0) {
    Vexmo::ErrorAbort(
        QStringLiteral("Re-allocation is not possible while there are tax forms open"));
  }
  // 2. The dialog.
  TTopMostOpenDialog dialog;
  // The dialog starts on the database in use, so accepting it unchanged is a normal case and is
  // met by the quiet return below.
  dialog.HelpContext = 5214;
  dialog.FileName = DatabasePath;
  dialog.InitialDir = QFileInfo(DatabasePath).absolutePath();
  dialog.Filter = QStringLiteral("Absolute Database  (FV2015.ABS)|FV2015.ABS");
  dialog.Title = QStringLiteral("Where should Formvale look for database FV2015.ABS?");
  if (!dialog.Execute(&main_)) return;
  const QString chosen = dialog.FileName;
  // 3. The database in use: nothing to do; anything but the year's database file: refused.
  if (chosen.toUpper() == DatabasePath.toUpper() ||
      ExpandedPath(chosen).toUpper() == ExpandedPath(DatabasePath).toUpper()) {
    return;
  }
  // Comes after the test for the file in use, so choosing the current database never brings up
  // this error, whatever its name is.
  if (QFileInfo(chosen).fileName().toUpper() != QLatin1String("FV2015.ABS")) {
    Vexmo::ErrorAbort(chosen + QStringLiteral(" is an invalid ") + QStringLiteral("2015") +
                      QStringLiteral(" database"));
  }
  // 4. Confirmed.
  const QString path = ExpandedPath(chosen);
  if (!Vexmo::ConfirmProceed(QStringLiteral("Formvale will use database\r\n\r\n") + path)) return;
  // 5. Stored; the program must start again on it.
  DatabasePath = path;
  // FVDM is not reopened on the new file here. That is why the path has to be in the ini file
  // before the program ends, and why the user is told to restart.
  fvsettings::IniFile ads(main_.AdsIniPath());
  ads.writeString(kDatabasesSection, QStringLiteral("FV2015"), path);
  main_.SaveSettings(QStringLiteral("*"));
  fvui::prompter().beep();
  Vexmo::MessageBoxTopMost(QStringLiteral("New Database: \r\n") + path +
                               QStringLiteral("\r\n\r\nIt is necessary to restart Formvale!"),
                           QStringLiteral("Database Re-allocation"), Vexmo::mbsOK, Vexmo::mdbFirst,
                           Vexmo::miInformation);
  main_.Terminate(0);
}

// --- the database server ------------------------------------------------------------------

namespace {

const QString kServerCaption = QStringLiteral("Database Server");

// Runs the Database Server window; the accepted connection string, or nothing.
std::optional<QString> AskServer(QWidget* owner, const QString& title,
                                 const fvdm::TServerSetting& setting) {
  // The window starts with the stored server. Cancelling gives no value at all, while accepting an
  // empty field gives an empty string; DatabaseServer treats the two differently.
  TfmDatabaseServer dlg(title, fvdm::EngineDescription(setting), setting.Server, owner);
  if (fvui::prompter().execDialog(dlg) != QDialog::Accepted) return std::nullopt;
  return dlg.Server();
}

}  // namespace

// Shared precondition of both moves. The argument begins the sentence shown, so it must read well
// before "is not possible". It must run before CloseForWholeDatabaseWork, as counting the users
// needs the open databases.
void TModuleMenu::CheckWholeDatabaseWork(const QString& what) {
  if (main_.FormWindowCount() > 0) {
    Vexmo::ErrorAbort(what + QStringLiteral(" is not possible while there are tax forms open"));
  }
  if (FVDM && FVDM->CountLoggedUsers() > 1) {
    Vexmo::ErrorAbort(what + QStringLiteral(
                                 " is not possible while other users are using Formvale.\r\nHave "
                                 "these users exit Formvale and try again.\r\n\r\nSee the "
                                 "\"Logged Users\" selection on the \"Module\" menu"));
  }
}

// Copies between two databases that are already connected and returns an empty string on success
// or the error text. Failures come back as text, so the moves can still reopen the databases
// before they report anything.
QString TModuleMenu::CopyWithMeter(fvdb::Database& source, fvdb::Database& target) {
  QProgressBar* meter = main_.Meter;
  if (meter) {
    // The range 0 to 1 shows an empty bar until the first report arrives. A range of 0 to 0 would
    // make Qt show a moving busy bar instead.
    meter->setRange(0, 1);
    meter->setValue(0);
    meter->show();
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Puts the cursor, the meter and the status text back on each way out, including the returns
  // inside the catch blocks. It is declared after the cursor is set, so that there is one to
  // restore.
  struct Restore {
    TfvMain& main;
    QProgressBar* meter;
    ~Restore() {
      QGuiApplication::restoreOverrideCursor();
      if (meter) meter->hide();
      main.ClearStatusText();
    }
  } restore{main_, meter};
  try {
    fvdb::copyDatabase(source, target, [this, meter](const fvdb::TransferProgress& p) {
      if (meter) {
        // The total is held at 1 or more and the value at no more than the total: 0 tables give
        // the range 0 to 1, and 6 done of 5 shows 5.
        meter->setRange(0, qMax(1, p.tablesTotal));
        meter->setValue(qMin(p.tablesDone, qMax(1, p.tablesTotal)));
      }
      main_.ShowStatusText(QStringLiteral("Copying ") + p.table + QStringLiteral("..."));
      // Lets the window repaint during the copy, which blocks the event loop. User input is held
      // back, so that no other command can start while both databases are in use.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return true;
    });
  } catch (const fvdb::DbError& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

void TModuleMenu::DatabaseServer() {
  const fvdm::TServerSetting current = fvdm::InstallationServer();
  const std::optional<QString> chosen = AskServer(&main_, kServerCaption, current);
  // Ends here on a cancel or an unchanged server, which spares a connection test and a needless
  // restart.
  if (!chosen || *chosen == fvdm::ServerDisplay(current.Server)) return;
  const QString reason = CheckDatabaseServer(*chosen);
  // On the embedded engine an empty string only forgets the server; any other must answer.
  if (!reason.isEmpty() && !(chosen->isEmpty() && !current.OnServer())) {
    Vexmo::ErrorAbort(QStringLiteral("Connection to the database server failed:\r\n\r\n") +
                      reason + QStringLiteral("\r\n\r\nNothing was changed"));
  }
  // Starts from a copy of the current setting, so the engine stays as it is and only the server
  // text changes. Changing the engine is left to the two moves.
  fvdm::TServerSetting changed = current;
  changed.Server = *chosen;
  // The file is written first; if that throws, the setting in memory still matches what is stored.
  fvdm::WriteServerSetting(main_.AdsIniPath(), changed);
  fvdm::InstallationServer() = changed;
  if (!current.OnServer()) {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("The database server is stored:\r\n\r\n") + fvdm::ServerDisplay(*chosen) +
            QStringLiteral("\r\n\r\nThis installation still uses the embedded database file; "
                           "\"Move to a Database Server...\" moves its data there."),
        kServerCaption, Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
    return;
  }
  // The server in use changed: the program must start again on it.
  main_.SaveSettings(QStringLiteral("*"));
  fvui::prompter().beep();
  Vexmo::MessageBoxTopMost(QStringLiteral("New Database Server: \r\n") +
                               fvdm::ServerDisplay(*chosen) +
                               QStringLiteral("\r\n\r\nIt is necessary to restart Formvale!"),
                           kServerCaption, Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
  main_.Terminate(0);
}

void TModuleMenu::MoveToServer() {
  const QString caption = QStringLiteral("Move to a Database Server");
  if (fvdm::InstallationServer().OnServer()) {
    Vexmo::ErrorAbort(QStringLiteral("This installation already uses the database server ") +
                      fvdm::ServerDisplay(fvdm::InstallationServer().Server));
  }
  // Asked before the server window opens, so the user does not fill it in only to be refused
  // afterwards.
  CheckWholeDatabaseWork(QStringLiteral("Moving the database"));
  // 1. The server: the stored one, confirmed or changed in the Database Server window.
  const std::optional<QString> chosen = AskServer(&main_, caption, fvdm::InstallationServer());
  if (!chosen) return;
  const QString server = *chosen;
  // The server must answer before the user is asked to confirm and before anything is closed, so a
  // wrong address costs nothing.
  if (const QString reason = CheckDatabaseServer(server); !reason.isEmpty()) {
    Vexmo::ErrorAbort(QStringLiteral("Connection to the database server failed:\r\n\r\n") +
                      reason + QStringLiteral("\r\n\r\nNothing was changed"));
  }
  if (!Vexmo::ConfirmProceed(
          QStringLiteral("Formvale will copy every client, return and setting of\r\n\r\n") +
          DatabasePath + QStringLiteral("\r\n\r\ninto the empty database of the server\r\n\r\n") +
          fvdm::ServerDisplay(server) +
          QStringLiteral("\r\n\r\nand then use the server."))) {
    return;
  }
  // 2. Windows and databases let go of; the copy.
  CloseForWholeDatabaseWork();
  if (ClientListHooks.CloseTable) ClientListHooks.CloseTable();
  QString reason;
  {
    // Connections of their own, apart from FVDM's, which are closed by now. The inner block ends
    // their lives before FVDM opens its databases again.
    fvdb::Database source;
    fvdb::Database target;
    try {
      source.setFileName(DatabasePath);
      source.setPassword(FVDM ? FVDM->Settings().DatabasePassword : QString());
      // The embedded file is only read, so it stays as it was whatever becomes of the copy, and
      // the program can go on with it after a failure.
      source.setReadOnly(true);
      source.connect(/*createIfMissing=*/false);
      target.setEngine(fvdb::Engine::Server);
      target.setServer(server);
      // Must come before connect, which is where the password request set below may be called.
      fvdm::TServerPasswords::BeginAttempt(server);
      target.onServerPasswordRequest = [server](QString& password) {
        return fvdm::TServerPasswords::Ask(server, password);
      };
      target.connect(/*createIfMissing=*/false);
      reason = CopyWithMeter(source, target);
    } catch (const fvdb::DbError& e) {
      reason = e.message();
    } catch (const std::exception& e) {
      reason = QString::fromUtf8(e.what());
    }
    // Closing is tried after success and failure alike. Its own errors are ignored, so they cannot
    // replace the copy's result in reason.
    try {
      target.disconnect();
      source.disconnect();
    } catch (const std::exception&) {
    }
  }
  // 3. Only a checked copy switches the installation.
  if (reason.isEmpty()) {
    fvdm::TServerSetting changed{fvdb::Engine::Server, server};
    try {
      // A setting that cannot be written counts as a failed move: the copy exists on the server,
      // but this installation stays with the embedded file.
      fvdm::WriteServerSetting(main_.AdsIniPath(), changed);
    } catch (const std::exception& e) {
      reason = QStringLiteral("ADS.INI cannot be written: ") + QString::fromUtf8(e.what());
    }
    if (reason.isEmpty()) {
      // Changed in memory only after the file has been written, and before the reopening, which
      // reads this setting to decide how to judge the connection.
      fvdm::InstallationServer() = changed;
    }
  }
  // Runs after success and failure alike and opens whichever database the setting now names. The
  // list's table is opened after it, the reverse of the closing order.
  ReopenAfterWholeDatabaseWork();
  if (ClientListHooks.OpenTable) ClientListHooks.OpenTable();
  // Raised last, so the user is back in a working program when the message appears.
  if (!reason.isEmpty()) {
    Vexmo::ErrorAbort(QStringLiteral("The move to the database server failed:\r\n\r\n") + reason +
                      QStringLiteral("\r\n\r\nFormvale goes on with the embedded database ") +
                      DatabasePath);
  }
  Vexmo::MessageBoxTopMost(QStringLiteral("Every client and return was copied and checked.\r\n\r\n"
                                          "This installation now uses the database server\r\n\r\n") +
                               fvdm::ServerDisplay(server),
                           caption, Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
}

void TModuleMenu::MoveToEmbedded() {
  const QString caption = QStringLiteral("Move to the Embedded Database");
  if (!fvdm::InstallationServer().OnServer()) {
    Vexmo::ErrorAbort(QStringLiteral("This installation already uses the embedded database ") +
                      DatabasePath);
  }
  CheckWholeDatabaseWork(QStringLiteral("Moving the database"));
  const QString target = DatabasePath;
  // Read before the databases are closed. The same key opens the existing file for the test and
  // protects the new copy.
  const QString key = FVDM ? FVDM->Settings().DatabasePassword : QString();
  // 1. A file that holds data is replaced only when the user says so; it is kept beside.
  bool replace = false;
  if (QFileInfo::exists(target)) {
    // Assumes data until the file is shown to have no tables, so that a doubtful file leads to the
    // question and is not replaced unasked.
    bool holdsData = true;
    try {
      fvdb::Database existing;
      existing.setFileName(target);
      existing.setPassword(key);
      existing.setReadOnly(true);
      // Refuses to ask for a key. A file with another key then fails to open and counts as holding
      // data, and the user sees the question below instead of a password window.
      existing.onPasswordRequest = [](QString&) { return false; };
      existing.connect(/*createIfMissing=*/false);
      holdsData = !existing.tableNames().isEmpty();
      existing.disconnect();
    } catch (const std::exception&) {
      holdsData = true;  // unreadable: treated as holding data
    }
    if (holdsData) {
      if (!Vexmo::ConfirmQuestion(
              QStringLiteral("The database file\r\n\r\n") + target +
              QStringLiteral("\r\n\r\nholds data. It is kept beside it as ") +
              QFileInfo(target).fileName() +
              QStringLiteral(".old-<date and time>.\r\n\r\nReplace it with the data of the "
                             "database server"))) {
        return;
      }
    }
    // Also set for a file without tables: the question is skipped, but the file is still moved
    // aside, because its name must be free for the copy.
    replace = true;
  }
  // Up to this point the method has only read, the existing file included, so declining leaves
  // everything as it was.
  if (!Vexmo::ConfirmProceed(
          QStringLiteral("Formvale will copy every client, return and setting of the database "
                         "server\r\n\r\n") +
          fvdm::ServerDisplay(fvdm::InstallationServer().Server) +
          QStringLiteral("\r\n\r\ninto the database file\r\n\r\n") + target +
          QStringLiteral("\r\n\r\nand then use that file."))) {
    return;
  }
  // 2. The copy goes into a new file beside the target; the target is untouched until it is
  // checked.
  CloseForWholeDatabaseWork();
  if (ClientListHooks.CloseTable) ClientListHooks.CloseTable();
  // In the same folder as the target, so that the later rename is a change of name and not a
  // second copy: FV2015.ABS is first written as FV2015.ABS.new.
  const QString fresh = target + QStringLiteral(".new");
  QString reason;
  {
    fvdb::Database source;
    fvdb::Database copy;
    try {
      // A file left by an interrupted move would be opened by the connect below, which creates one
      // only if it is missing, and old tables would mix with the copy. If it cannot be removed,
      // the move stops.
      if (QFileInfo::exists(fresh) && !QFile::remove(fresh))
        throw std::runtime_error(("cannot remove " + fresh).toStdString());
      QDir().mkpath(QFileInfo(fresh).absolutePath());
      source.setEngine(fvdb::Engine::Server);
      source.setServer(fvdm::InstallationServer().Server);
      const QString server = fvdm::InstallationServer().Server;
      fvdm::TServerPasswords::BeginAttempt(server);
      source.onServerPasswordRequest = [server](QString& password) {
        return fvdm::TServerPasswords::Ask(server, password);
      };
      source.connect(/*createIfMissing=*/false);
      copy.setFileName(fresh);
      copy.setPassword(key);
      copy.connect(/*createIfMissing=*/true);
      // The file exists once connect has made it, and no client data is in it yet, so this is the
      // moment to call it.
      Vexmo::MakePrivatePath(fresh);
      reason = CopyWithMeter(source, copy);
    } catch (const fvdb::DbError& e) {
      reason = e.message();
    } catch (const std::exception& e) {
      reason = QString::fromUtf8(e.what());
    }
    try {
      copy.disconnect();
      source.disconnect();
    } catch (const std::exception&) {
    }
  }
  // 3. The checked copy takes the target's place; the old file stays beside it.
  QString kept;
  // Moves the old file out of the way, as QFile::rename will not write over it. The suffix is
  // .old- and 14 digits of date and time, so earlier kept files are not disturbed.
  if (reason.isEmpty() && replace) {
    kept = target + QStringLiteral(".old-") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (!QFile::rename(target, kept)) {
      reason = QStringLiteral("Unable to rename ") + target;
      // Emptied because nothing was moved: a filled kept tells the next step that there is a file
      // to put back.
      kept.clear();
    }
  }
  // The first moment at which the target's name holds the new data. If it fails, the old file gets
  // its name back, so the folder looks as it did before the move.
  if (reason.isEmpty() && !QFile::rename(fresh, target)) {
    reason = QStringLiteral("Unable to rename ") + fresh;
    if (!kept.isEmpty()) QFile::rename(kept, target);  // the old file back in its place
  }
  if (reason.isEmpty()) {
    Vexmo::MakePrivatePath(target);
    // Only the engine changes; the server's text is kept, so a later move back to the server
    // starts with it filled in.
    fvdm::TServerSetting changed{fvdb::Engine::Embedded, fvdm::InstallationServer().Server};
    try {
      fvdm::WriteServerSetting(main_.AdsIniPath(), changed);
      fvsettings::IniFile(main_.AdsIniPath())
          .writeString(kDatabasesSection, QStringLiteral("FV2015"), target);
      // Reached only if both writes to the ini file went through; otherwise memory still names the
      // server, and the reopening below goes there.
      fvdm::InstallationServer() = changed;
    } catch (const std::exception& e) {
      reason = QStringLiteral("ADS.INI cannot be written: ") + QString::fromUtf8(e.what());
    }
  }
  // Removes a copy that did not take the target's place. After a successful rename nothing has
  // that name any more, and the call does nothing.
  if (!reason.isEmpty()) QFile::remove(fresh);
  ReopenAfterWholeDatabaseWork();
  if (ClientListHooks.OpenTable) ClientListHooks.OpenTable();
  if (!reason.isEmpty()) {
    // The server is read from the setting again; on a failure it was not changed, so the message
    // names the database that was just reopened.
    Vexmo::ErrorAbort(QStringLiteral("The move to the embedded database failed:\r\n\r\n") + reason +
                      QStringLiteral("\r\n\r\nFormvale goes on with the database server ") +
                      fvdm::ServerDisplay(fvdm::InstallationServer().Server));
  }
  Vexmo::MessageBoxTopMost(QStringLiteral("Every client and return was copied and checked.\r\n\r\n"
                                          "This installation now uses the embedded database\r\n\r\n") +
                               target,
                           caption, Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
}
