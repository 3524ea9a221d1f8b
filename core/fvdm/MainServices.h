// What the data module needs of the main window: the values the main window decides at
// start-up (folders, database paths and keys, the session id, the Windows user name) and the
// few services it calls back (status text, notices, settings, ending the program). The shell
// plugs its main window in through IMainServices; until it does, the null services below do
// nothing and the values come from the settings struct.
#pragma once

#include <QColor>
#include <QString>
#include <stdexcept>

#include "platform/ui/SilentAbort.h"

namespace fvdm {

// The values the main window hands to the data module before it is created.
struct TFVDMSettings {
  QString ProgramFolder;          // folder of the program file, no final separator
  QString DatabasePath;           // current-year database file ("FV2015" of ADS.INI)
  QString PriorYearDatabasePath;  // prior-year database file; empty when none is known
  QString AdsIniPath;             // the ADS.INI file of the program folder
  QString SessionId;              // this run's GUID, braced 38-character form
  QString PreviousSessionId;      // the previous run's id (setting "LastSession")
  QString WindowsUserName;        // GetWindowsUserName(): trimmed, "UNKNOWN", <= 32 chars
  QString ScenariosFolder;        // the work folder "SCENARIOS"
  // The installation's key (key file of the program folder); never logged or shown.
  QString DatabasePassword;
  // The prior-year database's key (a setting); empty means the installation's key.
  QString PriorYearPassword;
  // The maker's support telephone number shown in the failure boxes.
  QString SupportTelephone;
  QString ApplicationTitle = QStringLiteral("FORMVALE - Tax Form Preparation for 2015");
};

// Thrown after the main window was asked to end the program at once, so that nothing after
// that point runs even where the request returns (tests, or a shell that ends its loop). The
// event-loop guard lets it pass without a box.
class ProgramTerminated : public fvui::ProgramEnding {
 public:
  explicit ProgramTerminated(int code) : fvui::ProgramEnding(code) {}
};

// The main window's services the data module calls. Every method has a harmless default;
// the shell overrides them with the real main window.
class IMainServices {
 public:
  virtual ~IMainServices() = default;

  // Messages pane and notices.
  virtual void ShowStatusText(const QString& text) { (void)text; }
  virtual void ClearStatusText() {}
  virtual void SetStatusColor(const QColor& colour) { (void)colour; }
  virtual void ShowNotification(const QString& title, const QString& text) {
    (void)title;
    (void)text;
  }
  // Caps-lock flag of the password dialogs.
  virtual void SetCapsLockWarningShown(bool shown) { (void)shown; }
  // Settings groups of the main window ("LastSession" stores SessionId for the next run).
  virtual void SaveSettings(const QString& section) { (void)section; }
  // The installation check before any help call, then the help topic.
  virtual void ExplainBadInstallation(const QString& caption) { (void)caption; }
  virtual void ShowHelpContext(int context) { (void)context; }
  // The program's help launcher: the installation check, then the topic (or, where no help
  // is installed, the explanation of the installation alone). What every window's help
  // button, F1 and "What's this?" call.
  virtual void ShowHelpTopic(int context) {
    ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
    ShowHelpContext(context);
  }
  // The once-a-second main timer, enabled when the data module has opened the databases.
  virtual void EnableMainTimer() {}
  // The Intelligent Mail barcode ids of the indicia row.
  virtual void SetImbIds(const QString& bid, const QString& sid, const QString& mid) {
    (void)bid;
    (void)sid;
    (void)mid;
  }
  // Live values of the main window.
  virtual QString ActiveClientId() const { return {}; }
  virtual bool SuppressDashes() const { return false; }
  // Ends the program at once (the default really does); see ProgramTerminated.
  virtual void TerminateProgram(int exitCode);
};

}  // namespace fvdm
