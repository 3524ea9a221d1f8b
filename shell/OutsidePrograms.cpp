// Outside programs and shortcuts; see OutsidePrograms.h.
#include "shell/OutsidePrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include "controls/TopMostDialogs.h"
#include "core/Vexmo.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DesktopWindows.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Download.h"
#include "shell/HelpDeskLoading.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "shell/ModuleMenu.h"
#include "shell/common/ShellLnk.h"

namespace fvoutside {

namespace {

// A function-local static is built on first use, so a call made while other files' statics are
// still being set up finds a valid object. An empty function means no replacement is set and
// StartProgram uses RealStart.
fvoutside::TProgramStarter& Starter() {
  static TProgramStarter starter;
  return starter;
}

// Without Watch the program is detached: it outlives this one and request.Finished is never
// called. With Watch it becomes a QProcess child whose end is reported through Finished, which
// needs a running event loop. An empty program name fails before either way is tried.
bool RealStart(const TLaunchRequest& request) {
  if (request.Program.isEmpty()) return false;
  if (!request.Watch) {
    return QProcess::startDetached(request.Program, request.Arguments, request.WorkingFolder);
  }
  // The object must outlive this call, so the application owns it until the program ends. QProcess
  // kills a child still running when it is destroyed, so a watched program does not survive the
  // application object, unlike a detached one.
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(request.Program);
  process->setArguments(request.Arguments);
  if (!request.WorkingFolder.isEmpty()) process->setWorkingDirectory(request.WorkingFolder);
  // Nothing here reads the child's output. Forwarding it to this program's own channels keeps it
  // from piling up in QProcess's buffers.
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  // Copied out because `request` is the caller's and may be gone by the time the program ends.
  const auto finished = request.Finished;
  QObject::connect(process, &QProcess::finished, process, [process, finished] {
    if (finished) finished();
    // Deletion has to wait for the event loop: this runs inside a signal of the very object being
    // deleted.
    process->deleteLater();
  });
  process->start();
  // Blocks for up to ten seconds so that a missing or non-executable file shows up as a return
  // value here, while the caller can still report it.
  if (!process->waitForStarted(10000)) {
    delete process;
    return false;
  }
  return true;
}

}  // namespace

// Applies to the whole process and to every later start; an empty function brings the real
// launcher back.
void SetProgramStarter(TProgramStarter starter) { Starter() = std::move(starter); }

// The shortcuts, the calculator, the import mapping and the remote support tool all start through
// here. A replacement takes over the entire request, so it must call Finished itself if the
// callers' running flags are to be cleared.
bool StartProgram(const TLaunchRequest& request) {
  return Starter() ? Starter()(request) : RealStart(request);
}

// Splits an Exec value into program and arguments by its own quoting rules; no shell is involved,
// so shell characters have no effect. For example `"/opt/My App/run" --title "" %U 50%%` gives
// four words: `/opt/My App/run`, `--title`, an empty one and `50%`. A quote left open runs to the
// end of the line and still yields its word.
QStringList SplitExecLine(const QString& exec) {
  QStringList out;
  QString current;
  // haveWord is kept apart from `current` being non-empty: a quoted empty string is a real
  // argument, while a field code standing alone must leave no argument behind.
  bool inQuotes = false, haveWord = false;
  for (int i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (inQuotes) {
      if (c == QLatin1Char('"')) {
        inQuotes = false;
      } else if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                 QStringLiteral("\"`$\\").contains(exec[i + 1])) {
        // Inside quotes a backslash is dropped only before a quote, backtick, dollar sign or
        // backslash; before other characters it stays. Advancing i takes the escaped character
        // literally, so an escaped quote does not close the string.
        current += exec[++i];
      } else {
        current += c;
      }
      continue;
    }
    if (c == QLatin1Char('"')) {
      inQuotes = true;
      haveWord = true;
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      if (haveWord) out << current;
      current.clear();
      haveWord = false;
    } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
      // Field codes stand for files and addresses the launcher would pass: none are passed.
      if (exec[i + 1] == QLatin1Char('%')) {
        current += QLatin1Char('%');
        haveWord = true;
      }
      // Skips the code's letter along with the percent sign: `--file=%f` becomes `--file=`. A
      // percent sign at the very end of the line has no letter and is kept as text by the branch
      // below.
      ++i;
    } else {
      current += c;
      haveWord = true;
    }
  }
  if (haveWord) out << current;
  return out;
}

// Returns the words of the entry's Exec line, or an empty list when the file cannot be opened or
// has no command. `workingFolder` is left untouched when the file cannot be opened; otherwise it
// is set, to empty when there is no Path.
QStringList DesktopEntryCommand(const QString& desktopFile, QString* workingFolder) {
  QFile file(desktopFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool inEntry = false;
  QString exec, path;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      // Only the main group counts. Other groups, such as those for extra actions, may carry Exec
      // lines of their own, which must not replace the main command.
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry) continue;
    // The prefix must start the line, so TryExec is not mistaken for Exec. If a key is repeated,
    // the last one wins.
    if (line.startsWith(QLatin1String("Exec="))) exec = line.mid(5);
    if (line.startsWith(QLatin1String("Path="))) path = line.mid(5);
  }
  // Values of the entry format escape \s \n \t \r \\ before the Exec rules apply.
  QString unescaped;
  // This is the outer of two escape layers; SplitExecLine removes the inner one. A quoted `\\$` in
  // the file becomes `\$` here and then a plain `$` there, so the order of the two passes matters.
  for (int i = 0; i < exec.size(); ++i) {
    if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size()) {
      const QChar n = exec[i + 1];
      if (n == QLatin1Char('s')) {
        unescaped += QLatin1Char(' ');
        ++i;
        continue;
      }
      if (n == QLatin1Char('\\')) {
        unescaped += QLatin1Char('\\');
        // Both backslashes are consumed together, so the second cannot begin another escape: `\\s`
        // becomes `\s`, not a blank.
        ++i;
        continue;
      }
    }
    unescaped += exec[i];
  }
  if (workingFolder) *workingFolder = path;
  return SplitExecLine(unescaped);
}

// False covers both an entry without a usable command and a program that did not start. With the
// real launcher, `finished` has an effect only when `watch` is set.
bool StartShortcut(const QString& desktopFile, bool watch, std::function<void()> finished) {
  QString folder;
  const QStringList command = DesktopEntryCommand(desktopFile, &folder);
  if (command.isEmpty()) return false;
  TLaunchRequest request;
  request.Program = command.first();
  request.Arguments = command.mid(1);
  request.WorkingFolder = folder;
  request.Watch = watch;
  request.Finished = std::move(finished);
  return StartProgram(request);
}

}  // namespace fvoutside

namespace {

// Part of the shortcut file names as well as the captions. After a change, shortcuts made under
// the old year are no longer found by the delete methods.
const QString kOutsideYear = QStringLiteral("2015");
const QString kProgramsSection = QStringLiteral("Programs\\FV2015");

// An empty folder would turn into the root "/", so callers must rule that out first, as
// ShortcutFile and UpdateShortcutFile do.
QString WithSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

// The folder lookup, the program file and the driver's settings path are members set to their
// usual values here, so they can be replaced after construction. The driver's file sits in the
// same folder as the main settings file.
TOutsidePrograms::TOutsidePrograms(TfvMain& main) : main_(main) {
  SpecialFolder = [](QString& path, int id) { return GetSpecialFolderPath(path, id); };
  ProgramFile = QCoreApplication::applicationFilePath();
  PdfDriverSettingsPath =
      QFileInfo(main_.SettingsKey().path()).absolutePath() + QStringLiteral("/VexmoPDF.ini");
}

TOutsidePrograms::~TOutsidePrograms() = default;

// Read afresh on each call, so a changed setting counts from the next use. The struct's own value
// is handed in as the default, so a missing entry keeps it. The digest is read without such a
// default, and RemoteSupport refuses to go on when it is empty.
TOutsideProgramSettings TOutsidePrograms::Settings() const {
  const auto& store = main_.SettingsKey();
  TOutsideProgramSettings s;
  auto read = [&](const char* name, QString& value) {
    value = store.readString(kProgramsSection, QLatin1String(name), value).trimmed();
  };
  read("AccuWageHost", s.AccuWageHost);
  read("XmlViewerPage", s.XmlViewerPage);
  read("RemoteSupportHost", s.RemoteSupportHost);
  read("RemoteSupportPath", s.RemoteSupportPath);
  read("RemoteSupportFile", s.RemoteSupportFile);
  read("ImportMappingFile", s.ImportMappingFile);
  read("Calculator", s.Calculator);
  s.RemoteSupportSha256 = store.readString(kProgramsSection, QStringLiteral("RemoteSupportSha256"))
                              .trimmed()
                              .toLatin1();
  // File names only: a setting never names another folder.
  for (QString* name : {&s.RemoteSupportFile, &s.ImportMappingFile}) {
    // A bad name is emptied rather than replaced by the default; for the remote tool that leads to
    // the "not configured" refusal.
    if (!Vexmo::IsValidFileName(*name)) name->clear();
  }
  return s;
}

QString TOutsidePrograms::AccuwagePath() const { return main_.Settings().AccuwagePath; }

// Changes the value in memory and saves the "Desktop" settings in the same step.
void TOutsidePrograms::SetAccuwagePath(const QString& path) {
  main_.Settings().AccuwagePath = path;
  main_.SaveSettings(QStringLiteral("Desktop"));
}

QString TOutsidePrograms::ImportMappingPath() const { return main_.Settings().ImportMappingPath; }

void TOutsidePrograms::SetImportMappingPath(const QString& path) {
  main_.Settings().ImportMappingPath = path;
  main_.SaveSettings(QStringLiteral("Desktop"));
}

// The order matters, because AccuWage treats index 0 (the " Java 7" name) and index 1 (the plain
// name) differently. Folder and file share one name: "AccuWage 2015 Java 7/AccuWage 2015 Java 7"
// plus the extension, under the programs folder. The list is empty when that folder is unknown.
QStringList TOutsidePrograms::AccuWageCandidates() const {
  QString programs;
  if (!SpecialFolder || !SpecialFolder(programs, CSIDL_PROGRAMS)) return {};
  QStringList out;
  for (const QString& suffix : {QStringLiteral(" Java 7"), QString()}) {
    const QString name = QStringLiteral("AccuWage ") + kOutsideYear + suffix;
    out << WithSlash(programs) + name + QLatin1Char('/') + name + fvoutside::ShortcutExtension();
  }
  return out;
}

// The clipboard is filled before anything can fail or be declined, so the folder is there even
// when the user ends up on the web page or answers No.
void TOutsidePrograms::AccuWage(bool w2c) {
  // 1. The wage-file folder goes to the clipboard for the checker's open dialog.
  const QString folder = TransmittalFolder(
      main_, w2c ? QStringLiteral("W2CREPORTDIR") : QStringLiteral("W2REPORTDIR"));
  main_.CopyToClipboard(WithSlash(folder));
  // 2, 3. The shortcut under its names; a stored one that is gone is forgotten.
  const QStringList candidates = AccuWageCandidates();
  QString path = AccuwagePath();
  // The Java 7 shortcut wins even over a stored path that still exists. The plain name is tried
  // only when neither of those is left, so a stored path is not overridden by it.
  if (!candidates.isEmpty() && QFileInfo::exists(candidates[0])) path = candidates[0];
  if (!path.isEmpty() && !QFileInfo::exists(path)) path.clear();
  if (path.isEmpty() && candidates.size() > 1 && QFileInfo::exists(candidates[1])) {
    path = candidates[1];
  }
  // Saves only on a change. With no shortcut found, this is also where a stale stored path is
  // cleared.
  if (path != AccuwagePath()) SetAccuwagePath(path);
  // 4. Start it.
  if (!path.isEmpty()) {
    if (!fvoutside::StartShortcut(path, false)) {
      Vexmo::ErrorAbort(QStringLiteral("Unable to start ") + path);
    }
    return;
  }
  // 5. Offer the checker's page.
  const int answer =
      Vexmo::MessageBoxTopMost(QStringLiteral("Do you want to download?"),
                               QStringLiteral("SSA AccuWage Utility for ") + kOutsideYear,
                               Vexmo::mbsYesNoCancel, Vexmo::mdbFirst, Vexmo::miQuestion);
  // No and Cancel are treated alike: the handler ends without a message.
  if (answer != Vexmo::IDYES) throw fvui::SilentAbort();
  main_.OpenWebPage(WebAddress(Settings().AccuWageHost, QStringLiteral("/employer/accuwage/"))
                        .toString(QUrl::FullyEncoded));
}

// Works in three stages: drop a stale path, obtain a valid one from the user, start it. Every way
// out of the middle stage other than a located file throws, so the start below is reached only
// with a path.
void TOutsidePrograms::ImportMapping() {
  // 1. A stored path whose file is gone is forgotten.
  QString path = ImportMappingPath();
  if (!path.isEmpty() && !QFileInfo::exists(path)) {
    path.clear();
    // Saved at once, so the stale path stays forgotten even if the user cancels the question that
    // follows.
    SetImportMappingPath(path);
  }
  // 2. Ask, then locate.
  if (path.isEmpty()) {
    const int answer = Vexmo::MessageBoxTopMost(
        QStringLiteral("Have you installed the Import Mapping Utility on this workstation?"),
        QStringLiteral("Import Mapping Utility for ") + kOutsideYear, Vexmo::mbsYesNoCancel,
        Vexmo::mdbFirst, Vexmo::miQuestion);
    if (answer == Vexmo::IDNO) {
      const QString folder = ProgramFolder + QStringLiteral("/Import");
      // Prepares the Module menu's "Explore" item, which opens this folder next time; the
      // instructions shown below rely on it.
      main_.SetExploreFolder(folder);
      Vexmo::MessageBoxTopMost(
          QStringLiteral("Installation Instructions:\r\n\r\n1) Select \"Explore\" from the "
                         "\"Module\" menu\r\n2) Double-click the file \"setup.exe\"\r\n3) Follow "
                         "the installation instructions.\r\n\r\nIf the \"Explore\" selection "
                         "fails to run,\r\nyou will find the \"setup.exe\" in folder\r\n") +
              folder,
          QStringLiteral("Import Mapping Utility"), Vexmo::mbsOK, Vexmo::mdbFirst,
          Vexmo::miInformation);
      throw fvui::SilentAbort();
    }
    if (answer != Vexmo::IDYES) throw fvui::SilentAbort();
    // Another window (or the utility's set-up) may have stored it meanwhile.
    main_.LoadSettings();
    path = ImportMappingPath();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
      fvui::prompter().beep();
      const QString file = Settings().ImportMappingFile;
      TTopMostOpenDialog dialog;
      dialog.HelpContext = 5213;  // the Module menu's programs
      // Label and pattern are separated by the bar; the pattern is the configured file name
      // itself, so the dialog lists just that file.
      dialog.Filter = QStringLiteral("Import Mapping (") + file + QStringLiteral(")|") + file;
      dialog.Title = QStringLiteral("Locate the \"Import Mapping Utility\"...");
      dialog.InitialDir = ProgramFolder;
      if (!dialog.Execute(&main_)) throw fvui::SilentAbort();
      path = dialog.FileName;
    }
    // Also reached when the reload found a path, in which case the same value is simply written
    // back.
    SetImportMappingPath(path);
  }
  // 3. Start it, watched.
  fvoutside::TLaunchRequest request;
  request.Program = path;
  request.WorkingFolder = QFileInfo(path).absolutePath();
  request.Watch = true;
  // The program may end after the main window is gone. The QPointer is then null and the callback
  // does nothing.
  QPointer<TfvMain> main(&main_);
  request.Finished = [main] {
    if (main) main->ShowNotification(QString(), QString());
  };
  if (!fvoutside::StartProgram(request)) {
    Vexmo::ErrorAbort(QStringLiteral("Unable to start ") + path);
  }
}

// With the stored path cleared, ImportMapping has to ask and locate again. Cancelling there leaves
// no path stored; the old one is not restored.
void TOutsidePrograms::ReallocateImportMapping() {
  SetImportMappingPath(QString());
  ImportMapping();
}

void TOutsidePrograms::Calculator() {
  // A calculator on the screen (this program's or one the user opened) comes up: no second one.
  if (fvui::BringDesktopWindowUp(QStringLiteral("Calculator"))) return;
  // The one this program started is still starting (its window not up yet).
  if (calculatorRunning_) return;
  fvoutside::TLaunchRequest request;
  request.Program = Settings().Calculator;
  request.Watch = true;
  // Points into this object but is guarded only by the main window's QPointer, so this object must
  // live at least as long as the main window.
  bool* running = &calculatorRunning_;
  QPointer<TfvMain> main(&main_);
  request.Finished = [main, running] {
    if (main) *running = false;
  };
  if (request.Program.isEmpty() || !fvoutside::StartProgram(request)) {
    Vexmo::ErrorAbort(QStringLiteral("Calculator not found"));
  }
  // Set only after a successful start, because ErrorAbort leaves the method by throwing. After a
  // failure the flag stays false and the user can try again.
  calculatorRunning_ = true;
}

// Prefers an installed shortcut, tried only when the programs folder is known and the file exists.
// Otherwise it offers the configured page, whose setting is checked only after the user says Yes.
void TOutsidePrograms::XmlViewer() {
  QString programs;
  if (SpecialFolder && SpecialFolder(programs, CSIDL_PROGRAMS)) {
    const QString shortcut = WithSlash(programs) +
                             QStringLiteral("XML Notepad 2007/XML Notepad 2007") +
                             fvoutside::ShortcutExtension();
    if (QFileInfo::exists(shortcut)) {
      if (!fvoutside::StartShortcut(shortcut, false)) {
        Vexmo::ErrorAbort(QStringLiteral("Unable to start ") + shortcut);
      }
      return;
    }
  }
  const int answer = Vexmo::MessageBoxTopMost(
      QStringLiteral("Do you want to download?"), QStringLiteral("Microsoft XML Notepad 2007"),
      Vexmo::mbsYesNoCancel, Vexmo::mdbFirst, Vexmo::miQuestion);
  if (answer != Vexmo::IDYES) throw fvui::SilentAbort();
  const QString page = Settings().XmlViewerPage;
  if (page.isEmpty()) {
    Vexmo::ErrorAbort(QStringLiteral(
        "No download page is set for the XML viewer.\r\n\r\nAsk your IT manager to enter its "
        "address as \"XmlViewerPage\" in the section \"Programs\\FV2015\" of the settings."));
  }
  // fromUserInput completes loosely typed text: a bare host name gets http and passes, while a
  // local path turns into a file address and is refused.
  const QString scheme = QUrl::fromUserInput(page).scheme().toLower();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
    Vexmo::ErrorAbort(QStringLiteral("The XML viewer's download page \"") + page +
                      QStringLiteral("\" is no web address."));
  }
  main_.OpenWebPage(page);  // a browser that does not take it is reported there
}

// Nothing is started until a verified file lies in the user's own download folder, whether copied
// or downloaded. Each failed check throws through ErrorAbort, so later steps may rely on the
// earlier ones having passed.
void TOutsidePrograms::RemoteSupport() {
  // 1, 2. The tool's window on the screen comes up; the tool this program started is still
  // starting.
  for (const QString& title : TfmHelpDeskLoading::ToolWindowTitles())
    if (fvui::BringDesktopWindowUp(title)) return;
  if (remoteSupportRunning_) return;
  const TOutsideProgramSettings s = Settings();
  if (s.RemoteSupportFile.isEmpty()) {
    Vexmo::ErrorAbort(QStringLiteral("No remote-support tool is configured"));
  }
  // What runs is checked first, in a folder no one else can write: the program folder of a
  // shared installation is writable by the whole group, so its copy is never started there.
  if (s.RemoteSupportSha256.trimmed().isEmpty()) {
    Vexmo::ErrorAbort(
        QStringLiteral("The remote support tool cannot be verified: no digest is configured "
                       "for it, so it is not started"));
  }
  const QString folder = fvdownload::UserDownloadFolder();
  QString folderError;
  if (!fvdownload::UserOnlyFolder(folder, &folderError)) Vexmo::ErrorAbort(folderError);
  // One request serves both the copy and the download, so both meet the same target and digest;
  // only the address is added later.
  fvdownload::TDownloadRequest request;
  request.TargetFile = folder + QLatin1Char('/') + s.RemoteSupportFile;
  request.Sha256 = s.RemoteSupportSha256;
  request.Executable = true;

  // 3. The copy in the resources folder, when it is the genuine tool.
  const QString local = ResourcesFolder + QLatin1Char('/') + s.RemoteSupportFile;
  const bool haveLocal = QFileInfo::exists(local);
  // Starting from a failed status makes a missing local copy take the same route as one that did
  // not verify: on to the download.
  fvdownload::TDownloadResult result{fvdownload::TDownloadStatus::NotVerified, QString()};
  if (haveLocal) result = fvdownload::CopyVerified(local, request);
  // 4. Otherwise a download, verified the same way.
  if (!result.ok()) {
    request.Url = fvdownload::DownloadUrl(s.RemoteSupportHost, s.RemoteSupportPath);
    // With no download possible, the message depends on what went before: a local copy that failed
    // its check, or none at all.
    if (!request.Url.isValid()) {
      Vexmo::ErrorAbort(haveLocal ? QStringLiteral("The remote support tool in the program folder "
                                                   "could not be verified and was not started")
                                  : QStringLiteral("No secure download address is configured for "
                                                   "the remote support tool"));
    }
    main_.ShowNotification(QStringLiteral("Help Desk Support"),
                           QStringLiteral("Connecting to remote server..."));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    result = fvdownload::DownloadVerified(request);
    // Cursor and notice are put back before the result is looked at, since the errors below throw
    // and would otherwise leave the wait cursor on.
    QGuiApplication::restoreOverrideCursor();
    main_.ShowNotification(QString(), QString());
    if (!result.ok()) {
      if (result.Status == fvdownload::TDownloadStatus::NotVerified) {
        Vexmo::ErrorAbort(
            QStringLiteral("The downloaded remote support tool could not be verified "
                           "and was deleted"));
      }
      Vexmo::ErrorAbort(result.Error);
    }
  }

  // 5. The loading window keeps the user informed until the tool's window is up.
  QPointer<TfmHelpDeskLoading> loading = ShowHelpDeskLoading(&main_);
  fvoutside::TLaunchRequest launch;
  // The file in the user's folder is started, not `local`, even when the local copy was the
  // source.
  launch.Program = request.TargetFile;
  launch.WorkingFolder = folder;
  launch.Watch = true;
  bool* running = &remoteSupportRunning_;
  QPointer<TfvMain> main(&main_);
  // The watching launcher: when the tool ends, its notice goes.
  launch.Finished = [main, running] {
    if (!main) return;
    *running = false;
    main->ShowNotification(QString(), QString());
  };
  if (!fvoutside::StartProgram(launch)) {
    // The loading window may already have closed itself, hence the null check. It has to go before
    // ErrorAbort throws.
    if (loading) loading->close();
    Vexmo::ErrorAbort(QStringLiteral("Unable to start ") + request.TargetFile);
  }
  remoteSupportRunning_ = true;
}

QString TOutsidePrograms::ShortcutName() { return QStringLiteral("Formvale ") + kOutsideYear; }

// The wording completes messages such as "created on" and "deleted from". The empty string after
// the switch is for values outside the enum.
QString TOutsidePrograms::PlaceText(TShortcutPlace place) {
  switch (place) {
    case spDesktop:
      return QStringLiteral("your desktop");
    case spStartMenu:
      return QStringLiteral("your start menu");
    case spPrograms:
      return QStringLiteral("your programs menu");
  }
  return QString();
}

// `ids` is indexed by the enum value, so its order must match TShortcutPlace: desktop, start menu,
// programs. An empty result means the folder could not be found. Creating and deleting both use
// this path, so they agree on the file.
QString TOutsidePrograms::ShortcutFile(TShortcutPlace place) const {
  static const int ids[] = {CSIDL_DESKTOPDIRECTORY, CSIDL_STARTMENU, CSIDL_PROGRAMS};
  QString folder;
  if (!SpecialFolder || !SpecialFolder(folder, ids[place]) || folder.isEmpty()) return QString();
  return WithSlash(folder) + ShortcutName() + fvoutside::ShortcutExtension();
}

// An unknown folder aborts with an error, whereas a link that cannot be written only shows a
// message and returns normally.
void TOutsidePrograms::CreateProgramShortcut(TShortcutPlace place) {
  const QString link = ShortcutFile(place);
  if (link.isEmpty()) {
    Vexmo::ErrorAbort(QStringLiteral("Unable to locate the folder for ") + PlaceText(place));
  }
  const QString target = QFileInfo(ProgramFile).absoluteFilePath();
  QDir().mkpath(QFileInfo(link).absolutePath());  // the Programs folder may not be made yet
  const bool ok = CreateShellLink(ShortcutName(), target, QFileInfo(target).absolutePath(),
                                  QString(), target, link, 0);
  if (ok) {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Shortcut successfully created on ") + PlaceText(place) + QLatin1Char('.'),
        QStringLiteral("Shortcut to ") + ShortcutName(), Vexmo::mbsOK, Vexmo::mdbFirst,
        Vexmo::miInformation);
  } else {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Unable to create a shortcut on ") + PlaceText(place) + QLatin1Char('.'),
        QStringLiteral("Information"), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miError);
  }
}

// An unknown folder and a file that is missing or cannot be removed give the same message; neither
// throws. A shortcut the user has renamed is not found.
void TOutsidePrograms::DeleteProgramShortcut(TShortcutPlace place) {
  const QString link = ShortcutFile(place);
  const bool ok = !link.isEmpty() && QFile::remove(link);
  const QString caption = QStringLiteral("Shortcut to ") + ShortcutName();
  if (ok) {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Shortcut successfully deleted from ") + PlaceText(place) + QLatin1Char('.'),
        caption, Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
  } else {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Unable to delete the shortcut from ") + PlaceText(place) + QLatin1Char('.'),
        caption, Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miError);
  }
}

// Uses a name of its own on the desktop, so the update shortcut never collides with the program's
// shortcut there.
QString TOutsidePrograms::UpdateShortcutFile() const {
  QString desktop;
  if (!SpecialFolder || !SpecialFolder(desktop, CSIDL_DESKTOPDIRECTORY) || desktop.isEmpty()) {
    return QString();
  }
  return WithSlash(desktop) + QStringLiteral("Update Formvale ") + kOutsideYear +
         fvoutside::ShortcutExtension();
}

// Gives up without a message when the desktop is unknown or the link cannot be made; the
// instructions appear only when there is a shortcut for them to refer to.
void TOutsidePrograms::MakeUpdateShortcut(const QString& SetupFile, const QString& VersionText) {
  const QString link = UpdateShortcutFile();
  if (link.isEmpty()) return;
  const QString name = QStringLiteral("Update Formvale ") + kOutsideYear;
  const QString target = QFileInfo(SetupFile).absoluteFilePath();
  if (!CreateShellLink(name, target, QFileInfo(target).absolutePath(), QString(), target, link,
                       0)) {
    return;
  }
  Vexmo::MessageBoxTopMost(
      QStringLiteral("The following shortcut has been created on your Desktop\r\n\r\n\"") + name +
          QStringLiteral("\"\r\n\r\n1) Have all users exit Formvale.\r\n2) Double-click the "
                         "shortcut shown above.\r\n3) When done, start Formvale.\r\n4) Select "
                         "\"About Formvale\" on the \"Help\" menu.\r\n5) The version should then "
                         "read ") +
          VersionText,
      QStringLiteral("Installation Instructions"), Vexmo::mbsOK, Vexmo::mdbFirst,
      Vexmo::miInformation);
}

// The result of the removal is ignored, because having no update shortcut is an ordinary case.
void TOutsidePrograms::DeleteUpdateShortcut() {
  const QString link = UpdateShortcutFile();
  if (!link.isEmpty()) QFile::remove(link);
}

// Puts the driver's file back to neutral values, so that an output file, passwords or document
// details left from an earlier job do not carry over. The file is marked private before the first
// write, and the writes are grouped in a batch committed at the end. A settings error does not
// reach the caller.
void TOutsidePrograms::ResetPdfDriverSettings() {
  try {
    fvsettings::IniFile ini(PdfDriverSettingsPath);
    ini.setPrivate(true);
    fvsettings::IniFile::Batch batch(ini);
    const QString section = QStringLiteral("VexmoPDF");
    ini.writeString(section, QStringLiteral("BypassSaveAs"), QStringLiteral("0"));
    ini.writeString(section, QStringLiteral("OutputFile"), QString());
    ini.writeString(section, QStringLiteral("AddSecurity"), QStringLiteral("0"));
    ini.writeString(section, QStringLiteral("Level"), QStringLiteral("1"));
    for (const char* name :
         {"UserPassword", "MasterPassword", "Author", "Title", "Subject", "Creator", "Producer"}) {
      ini.writeString(section, QLatin1String(name), QString());
    }
    batch.commit();
  } catch (const fvsettings::SettingsError&) {
    // The driver keeps its previous values; printing goes on.
  }
}
