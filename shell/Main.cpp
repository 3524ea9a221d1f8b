// The main window TfvMain: its components, its creation (installation kind, session id, screen
// factors, fixed formats, the work folders, the current-year database file, the settings and
// ADS.INI, the first-start notices) and its shutdown (exit question, settings, releasing the
// active client, the backup reminder).
// It never shows or logs the database key: the key goes from the key file to the database
// component and to the data module's settings, nowhere else.
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSysInfo>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

#include "controls/Balloon.h"
#include "controls/DrawHelpers.h"
#include "core/GuidGen.h"
#include "core/fvdm/DatabaseKey.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/ServerSetting.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/ResStrings.h"
#include "core/vexmo/RunFolders.h"
#include "platform/db/Database.h"
#include "platform/db/file/Preopen.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/About.h"
#include "shell/HelpMenu.h"
#include "shell/LeftoverSweep.h"
#include "shell/MenuImages.h"
#include "shell/OutsidePrograms.h"
#include "shell/ProgramIcon.h"
#include "shell/SoundPlayer.h"
#include "shell/common/Installation.h"
#include "shell/Startup.h"
#include "shell/uOkayToExit.h"

bool InstallationRecognised = false;
QString SessionId;
float DpiFactorX = 1.0f, DpiFactorY = 1.0f;
bool TrueColorDisplay = true;
QString ProgramFolder;
QString WindowsFolder, SystemFolder, WindowsDrive;
QString DataFolder, BackupFolder, PdfFolder, ExportFolder, PMailFolder, TempFolder, UserGuideFolder,
    ResourcesFolder, IrsFolder, AirFolder, ScenariosFolder, SsaW2Folder, SsaW2cFolder,
    BulkTinFolder;
QString DatabasePath;
bool LaserFontsQueued = true;
QString ActiveClientId;
QString ClientFilePrefix;
QString PMailFileStem;
bool ReleaseFailed = false;
bool CapsLockWarningShown = false;
TfvMain* fvMain = nullptr;
TClientListHooks ClientListHooks;

namespace {

const QString kDatabaseFileName = QStringLiteral("FV2015.abs");
const QString kTaxYear = QStringLiteral("2015");

TBackupWindowRunner& BackupRunner() {
  static TBackupWindowRunner runner;
  return runner;
}

// The folder with its symbolic links resolved where it exists ("network form": the one name
// every workstation of a shared installation sees), no final separator.
QString FullFolderName(const QString& folder) {
  QFileInfo info(folder);
  QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

}  // namespace

TfvMain::TfvMain(const TfvMainEnvironment& environment, QWidget* parent)
    : QMainWindow(parent), env_(environment) {
  fvMain = this;
  setObjectName(QStringLiteral("fvMain"));
  fvui::HintManager::instance();  // hints route their long parts from the first control on
  Vexmo::RegisterResStrings(
      {{121, QStringLiteral("MM/DD/YY")}, {505, QStringLiteral("Access denied!")}});
  settings_ = std::make_unique<fvsettings::SettingsStore>(
      env_.SettingsPath.isEmpty() ? fvsettings::SettingsStore::defaultPath() : env_.SettingsPath);
  settings_->setPrivate(true);
  CreateComponents();
  BuildMenusAndBars();
  // The sounds play on the desktop's player (tests put their own recorder in its place).
  PlaySoundFile = &PlaySoundWithDesktopPlayer;
}

TfvMain::~TfvMain() {
  fvui::runGuarded([this] { FormDestroy(); });
  // The MDI area (a child, deleted after this body) reports its sub-windows going while it is
  // destroyed; by then this is no longer a main window, so it must not reach our handlers.
  if (mdiArea_) mdiArea_->disconnect(this);
  if (fvMain == this) {
    fvMain = nullptr;
    fvui::SetContextHelpLauncher({});  // F1 is an ordinary key again without the program's help
  }
}

fvsettings::SettingsStore& TfvMain::SettingsKey() { return *settings_; }

QString TfvMain::AdsIniPath() const { return ProgramFolder + QStringLiteral("/ADS.INI"); }

void TfvMain::CreateComponents() {
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);

  auto pane = [this](const char* name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
  };
  pnDateTime = pane("pnDateTime", QString());
  pnFVInstalled = pane("pnFVInstalled", QString());
  fvshell::SetMenuImage(pnFVInstalled, InstallationImage);
  fvui::setHint(pnFVInstalled, InstallationHint);
  pnReturnCount = pane("pnReturnCount", QString());
  QFont bold = pnReturnCount->font();
  bold.setBold(true);
  pnReturnCount->setFont(bold);
  pnReturnCount->setAutoFillBackground(true);
  pnCurrentUser = pane("pnCurrentUser", QString());
  // The user pane's glyph (image 55) stands left of the name.
  auto* userGlyph = new QLabel(pnCurrentUser);
  userGlyph->setObjectName(QStringLiteral("pnCurrentUserGlyph"));
  fvshell::SetMenuImage(userGlyph, fvshell::miCurrentUser);
  userGlyph->setGeometry(2, 1, 16, 16);
  pnCurrentUser->setContentsMargins(18, 0, 0, 0);
  Meter = new QProgressBar(this);
  Meter->setObjectName(QStringLiteral("Meter"));
  Meter->setFixedWidth(100);
  Meter->hide();
  pnMessages = pane("pnMessages", QStringLiteral("Messages"));
  pnMessages->setAutoFillBackground(true);
  pnMessages->setMinimumWidth(50);
  pnMessages->installEventFilter(this);
  pnReturnCount->installEventFilter(this);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(pnDateTime);
  statusBar()->addWidget(pnFVInstalled);
  statusBar()->addWidget(pnReturnCount);
  statusBar()->addWidget(pnCurrentUser);
  statusBar()->addWidget(Meter);
  statusBar()->addWidget(pnMessages, 1);
  pnReturnCount->setFixedWidth(109);

  TrayIcon = new QSystemTrayIcon(this);
  TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
  // The balloon in its own colours and font (those of the hint settings from start-up on),
  // with a one-pixel solid shadow; every hint asks the application's hint display first.
  BalloonHint1 = new TBalloonHint(this);
  BalloonHint1->setStyle(hsCustom);
  BalloonHint1->setColor(clInfoBk());
  BalloonHint1->setBorderColor(Qt::black);
  BalloonHint1->setFont(SharedHintFont());
  BalloonHint1->setFontColor(clWindowText());
  BalloonHint1->setShadowDepth(1);
  BalloonHint1->setShadowStyle(ssSolid);
  BalloonHint1->setPosition(bpAboveRight);
  BalloonHint1->setBehavior(bbNoShowMouseDown | bbUseRegions | bbHideOnPaint);
  BalloonHint1->OnShowHint = [this](QString& text, bool& canShow, QWidget* control) {
    PrepareHint(text, canShow, control);
  };

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, fvui::guardSlot(this, &TfvMain::Timer1Timer));

  CreateFormActions();
}

// --- creation ----------------------------------------------------------------------------------

void TfvMain::FormCreate() {
  // 1. Flags; balloons at most half the screen wide.
  InstallationRecognised = false;
  UpdateCheckDone = false;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  BalloonHint1->setMaxWidth(screenRect.width() / 2);

  // 2. Installation kind.
  RecogniseInstallation();

  // 3. Meter hidden; the string lists empty.
  Meter->hide();
  AcceptedPasswords.clear();
  SharedList.clear();
  SharedList2.clear();

  // 4. This run's session id.
  TGUID guid;
  GenerateGuid(guid);
  SessionId = GuidToString(guid);

  // 5. Current-user pane.
  const QString user = Vexmo::GetWindowsUserName();
  pnCurrentUser->setText(user);
  // As wide as the name and one "W" more, beside the glyph.
  pnCurrentUser->setFixedWidth(pnCurrentUser->contentsMargins().left() +
                               fontMetrics().horizontalAdvance(QString(user.size() + 1, 'W')));
  fvui::setHint(pnCurrentUser, QStringLiteral("Session ID = ") + SessionId +
                                   QStringLiteral("|Logged User: ") + user);

  // 6. The system's version.
  OsVersionInfo.PlatformId = 0;
  OsVersionInfo.MajorVersion = QSysInfo::kernelVersion().section(QLatin1Char('.'), 0, 0).toInt();

  // 9. Screen factors and colours.
  const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
  const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
  DpiFactorX = DpiFactor(dpiX);
  DpiFactorY = DpiFactor(dpiY);
  TrueColorDisplay = !screen || screen->depth() > 8;

  // 10. Fixed formats for the whole run, whatever the locale: "/" dates "MM/DD/YY", "$" before
  // the amount, negatives in parentheses, "," thousands, "." decimals (the helper unit's
  // conversions); Qt's own widgets follow the US conventions.
  QLocale us(QLocale::English, QLocale::UnitedStates);
  us.setNumberOptions(QLocale::DefaultNumberOptions);
  QLocale::setDefault(us);

  // 11. Laser fonts queued; the date pane's width.
  LaserFontsQueued = true;
  pnDateTime->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("99/99/9999XX")));

  // 12. The application's activation: coming back to the program brings its dialog or its
  // active window forward (queued, so the window system's activation is done first). The
  // panes emptied.
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) fvui::runGuarded([this] { AppActivate(); });
          },
          Qt::QueuedConnection);
  ResetStatusPanes();

  // 13. Titles.
  const QString title = Vexmo::LoadResString(Vexmo::ResApplicationTitle);
  fvui::setApplicationTitle(title);
  setWindowTitle(title);

  // 14. Program folder; the installation pane names it on its hint's first line.
  ProgramFolder = FullFolderName(
      env_.ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : env_.ProgramFolder);
  Vexmo::SetInstallationFolder(ProgramFolder);  // its group set-up decides who reads TIN files
  fvui::setHint(pnFVInstalled, QStringLiteral("Program folder: ") + ProgramFolder +
                                   QStringLiteral("/~") + InstallationHint);

  // 16. The system folders (no Windows folder here: the root stands for it, no drive letter).
  WindowsFolder = QDir::rootPath();
  SystemFolder = QStringLiteral("/usr/lib");
  WindowsDrive = QStringLiteral("C");

  // 17. Work folders; the run folders left in TEMP by runs that died (pages of per-recipient
  // PDF files and Aggregate Copy B statements) go, and so do the other copies killed runs left.
  MakeWorkFolders();
  Vexmo::RemoveDeadRunFolders(TempFolder);
  Vexmo::RemoveDeadRunFolders(QDir::tempPath());  // where a user who may not write TEMP ran
  RunLeftoverSweep();

  // 18, 20. The current-year database file.
  LocateDatabase();

  // 19. Private fonts of the resources folder.
  for (const char* font : {"VexmoTax.ttf", "usps4cb.ttf"}) {
    const QString file = ResourcesFolder + QLatin1Char('/') + QLatin1String(font);
    if (QFileInfo::exists(file)) {
      const int id = QFontDatabase::addApplicationFont(file);
      if (id >= 0) privateFonts_ << id;
    }
  }
  // The faces the forms print in, shipped beside them (the system's serve when they are not).
  fvui::LoadPrivateFontFaces(ResourcesFolder);

  // 21. User settings.
  StartupComplete = false;
  LoadSettings();
  StartupComplete = true;

  // 22. ADS.INI.
  ReadAdsIni();

  // 24. The program's icon, for every window of the run (the form windows inside this one too).
  QApplication::setWindowIcon(fvshell::ProgramIcon());

  // 25. Low resolution notice, once per user.
  if (screenRect.width() <= 800 && screenRect.height() <= 600 && !LowResolutionNoticeShown()) {
    fvui::prompter().beep(fvui::BeepKind::Information);
    fvui::prompter().message(
        fvui::MessageKind::Information, title,
        QStringLiteral("Formvale is best run on a screen resolution of 1024 X 768 pixels.\r\n"
                       "Refer to \"Help Topics, Appendix B - Display Issues\", on the 'Help' "
                       "menu."));
    SetLowResolutionNoticeShown();
    SaveSettings(QStringLiteral("Desktop"));
    if (fvAbout && fvAbout->isVisible()) fvAbout->repaint();
  }

  // 26. Welcome notice at the first start.
  if (WelcomePending) {
    fvui::prompter().beep(fvui::BeepKind::Information);
    fvui::prompter().message(
        fvui::MessageKind::Information, title,
        QStringLiteral("Welcome to \r\n\r\n") + title + QStringLiteral("\r\n\r\n") +
            QStringLiteral("User manuals are available in PDF format on the \"Help\" menu."));
    WelcomePending = false;
    setWindowState(windowState() | Qt::WindowMaximized);
    QCoreApplication::processEvents();
  }

  // 27. The tray icon's hint is the caption.
  TrayIcon->setToolTip(windowTitle());
}

float TfvMain::DpiFactor(qreal dotsPerInch) {
  const float factor = static_cast<float>(dotsPerInch / 96.0);
  return (factor < 1.0f || factor > 1.25f) ? 1.0f : factor;
}

void TfvMain::RecogniseInstallation() {
  // The installation's entries stand for the system's list of installed programs: the record
  // the installation wrote into the program folder for its machine, and the entries of the
  // user's and the system's application folders (Installation.h). Unreadable entries count as
  // unnamed.
  QStringList folders = env_.ApplicationEntryFolders;
  if (folders.isEmpty()) {
    folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
  }
  const QString programFolder = FullFolderName(
      env_.ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : env_.ProgramFolder);
  const QStringList names = fvinstall::InstallationEntryNames(programFolder, folders);
  auto listed = [&names](const char* wanted) {
    for (const QString& n : names) {
      if (n.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  };
  if (listed(fvinstall::kServerInstallationName)) {
    InstallationRecognised = true;
    InstallationImage = 72;
    InstallationHint = QStringLiteral("Installation|Server installation");
  } else if (listed(fvinstall::kWorkstationInstallationName)) {
    InstallationRecognised = true;
    InstallationImage = 71;
    InstallationHint = QStringLiteral("Installation|Concurrent user installation");
  }
  fvshell::SetMenuImage(pnFVInstalled, InstallationImage);
  fvui::setHint(pnFVInstalled, InstallationHint);
}

void TfvMain::MakeWorkFolders() {
  const QString base = ProgramFolder + QLatin1Char('/');
  const std::pair<QString*, const char*> folders[] = {
      {&DataFolder, "2015DATA"},
      {&BackupFolder, "BACKUP"},
      {&PdfFolder, "PDF"},
      {&ExportFolder, "EXPORT"},
      {&PMailFolder, "PMAIL"},
      {&TempFolder, "TEMP"},
      {&UserGuideFolder, "USERGUIDE"},
      {&ResourcesFolder, "RESOURCES"},
      {&IrsFolder, "IRS"},
      {&AirFolder, "AIR"},
      {&ScenariosFolder, "SCENARIOS"},
      {&SsaW2Folder, "SSA_W2"},
      {&SsaW2cFolder, "SSA_W2C"},
      {&BulkTinFolder, "BULK_TIN"},
  };
  for (const auto& [variable, name] : folders) {
    *variable = base + QLatin1String(name);
    // Private to the installation's users (its group when the program folder is shared);
    // failures are ignored.
    Vexmo::MakePrivateFolder(*variable);
  }
}

void TfvMain::BeginDatabasePreopen(const TfvMainEnvironment& environment) {
  try {
    const QString folder =
        FullFolderName(environment.ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : environment.ProgramFolder);
    const QString adsIni = folder + QStringLiteral("/ADS.INI");
    if (!QFileInfo::exists(adsIni) ||
        !QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(fvdm::kDatabaseKeyFileName))))
      return;
    if (fvdm::ReadServerSetting(adsIni).OnServer()) return;
    const fvsettings::IniFile ads(adsIni);
    const QString file = ads.readString(QStringLiteral("databases"), QStringLiteral("FV2015"));
    if (!file.isEmpty() && QFileInfo::exists(file))
      fvdb::beginPreopen(file, fvdm::LoadOrCreateInstallationKey(folder));
  } catch (const std::exception&) {
    // Only a head start: the start-up reads the same files again and reports what fails.
  }
}

void TfvMain::LocateDatabase() {
  defaultDatabaseFile_ = FullFolderName(DataFolder) + QLatin1Char('/') + kDatabaseFileName;
  if (QFileInfo::exists(defaultDatabaseFile_)) return;
  // A missing database file is created at the default place; a failure ends the program.
  try {
    const QString key = fvdm::LoadOrCreateInstallationKey(ProgramFolder);
    fvdb::Database db;
    db.setFileName(defaultDatabaseFile_);
    db.setPassword(key);
    db.connect(true);
    db.disconnect();
  } catch (const std::exception& e) {
    fvui::showExceptionBox(QString::fromUtf8(e.what()));
    Terminate(1);
  }
}

void TfvMain::ReadAdsIni() {
  fvsettings::IniFile ads(AdsIniPath());
  const QString section = QStringLiteral("databases");
  // 1. The current-year entry must name an existing file.
  DatabasePath = ads.readString(section, QStringLiteral("FV2015"));
  if (!DatabasePath.isEmpty() && !QFileInfo::exists(DatabasePath)) {
    fvui::prompter().message(fvui::MessageKind::Warning, QStringLiteral("Database Not Found"),
                             QStringLiteral("FV2015: ") + DatabasePath);
    fvui::prompter().message(
        fvui::MessageKind::Information, QStringLiteral("Re-allocating Database"),
        defaultDatabaseFile_ +
            QStringLiteral("\r\n(see the \"Re-allocate\" selection on the \"Module\" menu)"));
    DatabasePath.clear();
  }
  // 2. None: the default file, written back; the welcome notice follows.
  if (DatabasePath.isEmpty()) {
    DatabasePath = defaultDatabaseFile_;
    WelcomePending = true;
    ads.writeString(section, QStringLiteral("FV2015"), DatabasePath);
  }
  // 3. The prior-year entry counts only when its file exists.
  const QString prior = ads.readString(section, QStringLiteral("VO2014")).trimmed();
  if (!prior.isEmpty() && QFileInfo::exists(prior)) PriorYearDatabasePath = prior;
  // 4. A prior-year path known only from the settings goes into ADS.INI.
  PriorYearDatabasePath = PriorYearDatabasePath.trimmed();
  if (!PriorYearDatabasePath.isEmpty() && PriorYearDatabasePath != prior) {
    ads.writeString(section, QStringLiteral("VO2014"), PriorYearDatabasePath);
  }
  // 5. The engine: the embedded file above, or the database server of section "Database".
  fvdm::InstallationServer() = fvdm::ReadServerSetting(AdsIniPath());
  // Every user of the installation reads and rewrites it (and its lock file) alike.
  Vexmo::MakePrivatePath(AdsIniPath());
  Vexmo::MakePrivatePath(AdsIniPath() + QStringLiteral(".lock"));
}

QString TfvMain::GetPlatformName() const {
  switch (OsVersionInfo.PlatformId) {
    case 1:
      return QStringLiteral("WIN32");
    case 2:
      return QStringLiteral("WINNT");
    default:
      return QString();
  }
}

int TfvMain::GetMajorVersion() const { return OsVersionInfo.MajorVersion; }

fvdm::TFVDMSettings TfvMain::DataModuleSettings() const {
  fvdm::TFVDMSettings s;
  s.ProgramFolder = ProgramFolder;
  s.DatabasePath = DatabasePath;
  s.PriorYearDatabasePath = PriorYearDatabasePath;
  s.AdsIniPath = AdsIniPath();
  s.SessionId = SessionId;
  s.PreviousSessionId = PreviousSessionIdSetting();
  s.WindowsUserName = Vexmo::GetWindowsUserName();
  s.ScenariosFolder = ScenariosFolder;
  s.DatabasePassword = fvdm::LoadOrCreateInstallationKey(ProgramFolder);
  // Last year's database may come from another installation, with a key of its own.
  try {
    s.PriorYearPassword = fvdm::LoadPriorYearKey(ProgramFolder);
  } catch (const fvdm::DatabaseKeyError&) {
    s.PriorYearPassword.clear();  // unreadable: the installation's key, then the prompt
  }
  s.ApplicationTitle = Vexmo::LoadResString(Vexmo::ResApplicationTitle);
  s.SupportTelephone = TWebSites::Read(*settings_).SupportTelephone;
  return s;
}

void TfvMain::Terminate(int exitCode) {
  if (env_.Terminate)
    env_.Terminate(exitCode);
  else
    RequestProgramEnd(exitCode);
  throw fvdm::ProgramTerminated(exitCode);
}

// --- shutdown ----------------------------------------------------------------------------------

void TfvMain::SetBackupWindowRunner(TBackupWindowRunner runner) {
  BackupRunner() = std::move(runner);
}

bool TfvMain::RunUnderWay() {
  // A run shows the hourglass while it works, or runs inside a window of its own (a modal
  // dialog, a question) whose loop is still on the stack.
  return QGuiApplication::overrideCursor() || QApplication::activeModalWidget() ||
         QThread::currentThread()->loopLevel() > 1;
}

void TfvMain::closeEvent(QCloseEvent* event) {
  // No quit starts while a run works (it would end the program under the run, or close the
  // databases a backup is copying): the close is refused as a busy form window refuses it.
  if (RunUnderWay()) {
    event->ignore();
    return;
  }
  bool canClose = false;
  const bool ran = fvui::runGuarded([&] { FormCloseQuery(canClose); });
  if (ran && canClose) {
    event->accept();
    QCoreApplication::quit();  // the loop ends with the main window (no effect without one)
  } else {
    event->ignore();
  }
}

void TfvMain::FormCloseQuery(bool& CanClose) {
  // 1.
  CloseAboutAndNotice();
  CanClose = false;

  // 2. Top-most windows of the program step back while the user is asked.
  QList<QPointer<QWidget>> topMost;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
      topMost << w;
      w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
      w->show();
    }
  }
  auto restoreTopMost = [&topMost] {
    for (const QPointer<QWidget>& w : topMost) {
      if (w) {
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w->show();
      }
    }
  };

  // 4. Exit question.
  if (OkayToExitSetting() && !ConfirmExit()) {
    show();
    restoreTopMost();
    return;
  }

  // 5. Settings that change during a run.
  SaveSettings(QStringLiteral("Windows"));
  SaveSettings(QStringLiteral("Import"));

  // 6. Without a connected current-year database there is nothing to release or back up.
  if (!FVDM || !FVDM->ZADOVeroDoreBase.isConnected()) {
    CanClose = true;
    return;
  }

  // 7. Release the active client through the client list.
  ReleaseActiveClient();

  // 8.
  CanClose = true;
  Timer1->stop();

  // 9. Backup reminder.
  OfferBackup();
}

bool TfvMain::ConfirmExit() {
  // The window the start-up made, else one for this question.
  std::unique_ptr<TfmOkayToExit> own;
  TfmOkayToExit* dialog = fmOkayToExit;
  if (!dialog) {
    own = std::make_unique<TfmOkayToExit>();
    dialog = own.get();
  }
  const int result = fvui::prompter().execDialog(*dialog);
  Settings().OkayToExit = dialog->ShowWindow();  // kept even when the answer is No
  return result == int(fvui::DialogResult::Yes);
}

void TfvMain::ReleaseActiveClient() {
  if (!ClientListHooks.Window || !ClientListHooks.Window()) return;
  try {
    if (ClientListHooks.ReleaseClient) ClientListHooks.ReleaseClient();
    if (ClientListHooks.SetAbortReport) ClientListHooks.SetAbortReport(true);
    ClientListHooks.Window()->close();
  } catch (...) {
    ReleaseFailed = true;
  }
}

bool TfvMain::BackupReminderDue() {
  // A backup made earlier in the run does not count: work may have been entered since.
  if (ReleaseFailed || !BackupReminderSetting()) return false;
  if (!FVDM || FVDM->CountLoggedUsers() != 1) return false;
  return FormWindowCount() <= 1;
}

void TfvMain::OfferBackup() {
  if (!BackupReminderDue()) return;
  fvui::prompter().beep(fvui::BeepKind::Question);
  fvui::MessageRequest ask;
  ask.kind = fvui::MessageKind::Confirmation;
  ask.caption = QStringLiteral("Confirm");
  ask.text = QStringLiteral("BACKUP REMINDER!\r\n\r\nDo you want to backup your ") + kTaxYear +
             QStringLiteral(" database?");
  ask.buttons = fvui::buttonsOf(fvui::ButtonSet::YesNo);
  if (fvui::prompter().message(ask) != fvui::DialogResult::Yes) return;

  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  struct CursorBack {
    ~CursorBack() { QGuiApplication::restoreOverrideCursor(); }
  } cursorBack;
  FVDM->SetSessionActive(false);
  FVDM->CloseDatabases();
  const QString folderBefore = BackupFolderSetting();
  if (BackupRunner()) {
    BackupRunner()(this, kTaxYear, DatabasePath, true);
  } else {
    fvui::prompter().message(fvui::MessageKind::Information, windowTitle(),
                             QStringLiteral("The Backup/Restore window is not available in this "
                                            "version."));
  }
  if (BackupFolderSetting() != folderBefore) SaveSettings(QStringLiteral("Import"));
}

void TfvMain::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // 1. The PDF printer driver's values go back to their defaults, so that a print this run left
  // half-way hands no output file or document password to the driver's next user.
  if (QFileInfo::exists(OutsidePrograms().PdfDriverSettingsPath)) ResetPdfDriverSettings();
  // 2. The private fonts.
  for (int id : privateFonts_) QFontDatabase::removeApplicationFont(id);
  privateFonts_.clear();
  // 3. The string lists.
  AcceptedPasswords.clear();
  SharedList.clear();
  SharedList2.clear();
}

// --- loaded settings read here ---------------------------------------------------------------

bool TfvMain::OkayToExitSetting() const { return settingsValues_.OkayToExit; }

bool TfvMain::BackupReminderSetting() const { return settingsValues_.BackupReminder; }

QString TfvMain::BackupFolderSetting() const { return settingsValues_.DatabaseBackupFolder; }

QString TfvMain::PreviousSessionIdSetting() const { return settingsValues_.PreviousSessionId; }

bool TfvMain::LowResolutionNoticeShown() const { return settingsValues_.TaskBarMessage8X6; }

void TfvMain::SetLowResolutionNoticeShown() { settingsValues_.TaskBarMessage8X6 = true; }
