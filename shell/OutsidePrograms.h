// Outside programs and shortcuts: the main window's items that start programs which are not
// part of this system (the SSA's wage-file checker, the import-mapping utility, a calculator,
// an XML viewer for the health-coverage transmittals, the remote-support tool), the program's
// own shortcuts on the desktop, the start menu and the Programs menu, the desktop shortcut to
// a downloaded service-pack set-up, and the reset of the PDF printer driver's settings.
//
// Programs are started as a program file and an argument list, never through a shell line;
// a shortcut is a desktop entry whose Exec line is split by the desktop-entry rules. Nothing
// downloaded is started or given a shortcut before its digest is checked (shell/Download.h).
// A missing outside program is never fatal: the user is offered its download page or told
// where its set-up lies.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TfvMain;

namespace fvoutside {

// One program start: the program file, its arguments, its working folder; `Watch` keeps an eye
// on the process and calls `Finished` when it ends (the second launcher), otherwise the
// program is started on its own and forgotten (the first launcher).
struct TLaunchRequest {
  QString Program;
  QStringList Arguments;
  QString WorkingFolder;
  bool Watch = false;
  std::function<void()> Finished;
};

// Starts a program; false when it could not be started. Tests install their own starter
// (an empty one restores the real one, which uses QProcess).
using TProgramStarter = std::function<bool(const TLaunchRequest&)>;
void SetProgramStarter(TProgramStarter starter);
bool StartProgram(const TLaunchRequest& request);

// Splits a desktop entry's Exec value into program and arguments (quoting and escapes of the
// desktop-entry rules; field codes such as %f and %U are dropped, "%%" is a percent sign).
QStringList SplitExecLine(const QString& exec);
// The command of a desktop entry file (its [Desktop Entry] Exec value, split), with its Path
// value as working folder; an empty list when the file is no desktop entry with an Exec.
QStringList DesktopEntryCommand(const QString& desktopFile, QString* workingFolder = nullptr);
// Starts the command of a desktop entry; false when it has none or it could not be started.
bool StartShortcut(const QString& desktopFile, bool watch, std::function<void()> finished = {});

// The extension of this platform's shortcut files.
inline QString ShortcutExtension() { return QStringLiteral(".desktop"); }

}  // namespace fvoutside

// Values of the outside programs that are settings of this system's choosing (settings key,
// section "Programs\FV2015"); nothing secret. Missing values take the defaults below.
struct TOutsideProgramSettings {
  QString AccuWageHost = QStringLiteral("www.ssa.gov");  // path "/employer/accuwage/"
  QString XmlViewerPage;      // download page of the XML viewer (full https address)
  QString RemoteSupportHost;  // download host of the remote-support tool
  QString RemoteSupportPath;  // its path on that host
  QString RemoteSupportFile = QStringLiteral("HelpDeskSupport");  // its executable file name
  QByteArray RemoteSupportSha256;  // the digest that proves a download genuine (hex)
  QString ImportMappingFile = QStringLiteral("ImportMapping");  // the utility's file name
  QString Calculator = QStringLiteral("gnome-calculator");      // the calculator program
};

class TOutsidePrograms {
 public:
  explicit TOutsidePrograms(TfvMain& main);
  ~TOutsidePrograms();

  TOutsideProgramSettings Settings() const;
  // The user's special folders (the shortcut writer's by default; tests name their own).
  std::function<bool(QString& path, int folderId)> SpecialFolder;
  // The running program's file, target of the program shortcuts.
  QString ProgramFile;

  // --- stored paths (the settings' AccuwagePath and ImportMappingPath; setting one saves
  // the section "Desktop", which keeps both)
  QString AccuwagePath() const;
  void SetAccuwagePath(const QString& path);
  QString ImportMappingPath() const;
  void SetImportMappingPath(const QString& path);

  // SSA AccuWage (W-2 or W-2c): puts the wage-file folder on the clipboard and starts the
  // checker's shortcut, or offers its web page.
  void AccuWage(bool w2c);
  // The shortcut the checker would have under its two names, in the order they are tried.
  QStringList AccuWageCandidates() const;
  // Import-mapping utility: finds (asks, locates) and starts it.
  void ImportMapping();
  // "Re-allocate" > import mapping: forgets the path and asks again.
  void ReallocateImportMapping();
  bool ImportMappingItemEnabled() const { return !ImportMappingPath().isEmpty(); }
  void Calculator();
  void XmlViewer();
  // The remote-support tool: the one already started comes first; otherwise the copy in the
  // resources folder or else a download, either of them copied into this user's own download
  // folder and started from there only when its digest matches (never without a digest). The
  // loading window (shell/HelpDeskLoading.h) shows until the tool's window is up.
  void RemoteSupport();

  // --- program shortcuts
  enum TShortcutPlace { spDesktop, spStartMenu, spPrograms };
  static QString ShortcutName();  // "Formvale 2015"
  static QString PlaceText(TShortcutPlace place);
  // The shortcut file of a place; empty when the folder cannot be found.
  QString ShortcutFile(TShortcutPlace place) const;
  void CreateProgramShortcut(TShortcutPlace place);
  void DeleteProgramShortcut(TShortcutPlace place);
  // The desktop shortcut to a downloaded service-pack set-up, and its removal.
  void MakeUpdateShortcut(const QString& SetupFile, const QString& VersionText);
  void DeleteUpdateShortcut();
  QString UpdateShortcutFile() const;

  // The PDF printer driver's own settings back to their neutral values (its INI file; the
  // default lies beside the settings key's folder).
  QString PdfDriverSettingsPath;
  void ResetPdfDriverSettings();

 private:
  TfvMain& main_;
  bool calculatorRunning_ = false;
  bool remoteSupportRunning_ = false;
};
