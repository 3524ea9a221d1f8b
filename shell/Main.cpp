// The main window TfvMain: creation, the folder layout and the current-year database file,
// ADS.INI, and shutdown.
#include "shell/Main.h"

#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>

#include "platform/settings/SettingsStore.h"

bool InstallationRecognised = false;
QString SessionId;
float DpiFactorX = 1.0f, DpiFactorY = 1.0f;
bool TrueColorDisplay = true;
QString ProgramFolder;
QString WindowsFolder, SystemFolder, WindowsDrive;
QString DataFolder, BackupFolder, PdfFolder, ExportFolder, PMailFolder, TempFolder,
    UserGuideFolder, ResourcesFolder, IrsFolder, AirFolder, ScenariosFolder, SsaW2Folder,
    SsaW2cFolder, BulkTinFolder;
QString DatabasePath;
bool LaserFontsQueued = true;
QString ActiveClientId;
QString ClientFilePrefix;
QString PMailFileStem;
bool ReleaseFailed = false;
bool CapsLockWarningShown = false;
TfvMain* fvMain = nullptr;

TfvMain::TfvMain(const TfvMainEnvironment& environment, QWidget* parent)
    : QMainWindow(parent), env_(environment) {
  fvMain = this;
}

TfvMain::~TfvMain() {
  if (fvMain == this) fvMain = nullptr;
}
