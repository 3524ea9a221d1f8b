// The main window's services every window reports through: the Messages pane's status text
// and colour, notices (a tray balloon where the desktop shows them, else the Messages pane),
// progress notices, the return count, the clipboard, the caps-lock warning before password
// prompts, the installation check before help, and web pages in the default browser. Also the
// data module's view of the main window (fvdm::IMainServices).
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>

#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Messages.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/Prompter.h"
#include "shell/HelpMap.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"

namespace {

int ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 1024;
}

void FillPane(QLabel* pane, const QColor& background, const QColor& text) {
  QPalette p = pane->palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, text);
  pane->setPalette(p);
}

}  // namespace

// The data module's calls, handed to the main window.
class TfvMain::Services final : public fvdm::IMainServices {
 public:
  explicit Services(TfvMain* main) : main_(main) {}
  void ShowStatusText(const QString& text) override { main_->ShowStatusText(text); }
  void ClearStatusText() override { main_->ClearStatusText(); }
  void SetStatusColor(const QColor& colour) override { main_->SetStatusColor(colour); }
  void ShowNotification(const QString& title, const QString& text) override {
    main_->ShowNotification(title, text);
  }
  void SetCapsLockWarningShown(bool shown) override { CapsLockWarningShown = shown; }
  void SaveSettings(const QString& section) override { main_->SaveSettings(section); }
  void ExplainBadInstallation(const QString& caption) override {
    main_->ExplainBadInstallation(caption);
  }
  // The callers have explained a bad installation themselves; the topic opens through the
  // help mapper, as the main window's own Help items do.
  void ShowHelpContext(int context) override { HelpMapper().ShowContext(context); }
  // The Help menu's launcher, the one every help call of the program goes through.
  void ShowHelpTopic(int context) override { ShowProgramHelp(context); }
  void EnableMainTimer() override { main_->Timer1->start(); }
  QString ActiveClientId() const override { return ::ActiveClientId; }
  // "SuppressDashes" as the settings stand now: the data module's formatted TINs follow it.
  bool SuppressDashes() const override { return main_->Settings().SuppressDashes; }
  void TerminateProgram(int exitCode) override { main_->Terminate(exitCode); }

 private:
  TfvMain* main_;
};

fvdm::IMainServices* TfvMain::MainServices() {
  if (!services_) services_ = std::make_unique<Services>(this);
  return services_.get();
}

void TfvMain::ShowStatusText(const QString& Text) {
  pnMessages->setText(Text);
  fvui::LetEventsRun();
}

void TfvMain::StartStatusBlink(const QColor& Colour) {
  if (!pnMessages) return;
  if (!statusBlink_) {
    statusBlink_ = new QTimer(this);
    statusBlink_->setObjectName(QStringLiteral("StatusBlink"));
    statusBlink_->setInterval(500);
    connect(statusBlink_, &QTimer::timeout, this, [this] {
      // The pane's own fill and the blink colour by turns.
      QPalette p = pnMessages->palette();
      const bool showingBlink = p.color(QPalette::Window) == blinkColour_;
      p.setColor(QPalette::Window, showingBlink ? blinkFill_ : blinkColour_);
      pnMessages->setPalette(p);
    });
  }
  blinkColour_ = Colour;
  blinkFill_ = pnMessages->palette().color(QPalette::Window);
  statusBlink_->start();
}

void TfvMain::StopStatusBlink() {
  if (!statusBlink_ || !statusBlink_->isActive()) return;
  statusBlink_->stop();
  FillPane(pnMessages, blinkFill_, pnMessages->palette().color(QPalette::WindowText));
}

bool TfvMain::StatusBlinking() const { return statusBlink_ && statusBlink_->isActive(); }

void TfvMain::PlainMessagesPane() {
  // Blinking off; the plain look: button-face fill, black font, not bold.
  if (statusBlink_) statusBlink_->stop();
  FillPane(pnMessages, palette().color(QPalette::Button), Qt::black);
  QFont font = pnMessages->font();
  font.setBold(false);
  pnMessages->setFont(font);
}

void TfvMain::ClearStatusText() {
  PlainMessagesPane();
  ShowStatusText(QString());
}

void TfvMain::ShowNotification(const QString& Title, const QString& Text) {
  const int timeoutMs = FormsShopWindowExists ? 60000 : 30000;
  const bool complete = !Title.isEmpty() && !Text.isEmpty();
  if (ScreenWidth() <= 800 && !complete) ClearStatusText();

  const bool balloons =
      env_.TrayCanShowBalloons ? env_.TrayCanShowBalloons() : QSystemTrayIcon::supportsMessages();
  if (balloons) {
    if (complete) {
      const QString both = Title + QLatin1Char('\n') + Text;
      QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::Information;
      if (both.contains(QLatin1String("ERROR"), Qt::CaseInsensitive)) {
        icon = QSystemTrayIcon::Critical;
      } else if (both.contains(QLatin1String("WARNING"), Qt::CaseInsensitive)) {
        icon = QSystemTrayIcon::Warning;
      }
      notice_ = TNotice{true, Title.left(63), Text.left(255), int(icon), timeoutMs};
      TrayIcon->showMessage(notice_.Title, notice_.Text, icon, timeoutMs);
    } else {
      notice_ = TNotice{};  // the balloon goes away with the next one or its time-out
    }
    return;
  }
  if (complete) {
    notice_ = TNotice{true, Title, Text, int(QSystemTrayIcon::NoIcon), 0};
    ShowStatusText(Text);
  } else {
    notice_ = TNotice{};
    ClearStatusText();
  }
}

void TfvMain::ShowProgressNotice(const QString& Title, const QString& Text, int Count,
                                 int Threshold) {
  if (Count >= Threshold) {
    if (ScreenWidth() < 801) {
      ShowNotification(QString(), QString());
      ShowStatusText(Title);
    } else {
      ShowNotification(Title, Text);
    }
  }
  fvui::LetEventsRun();
}

void TfvMain::ShowReturnCount(int Count) {
  const QString text = Count == 0 ? QString()
                                  : QString::number(Count) + QStringLiteral(" Return") +
                                        (Count > 1 ? QStringLiteral("s") : QString());
  const QColor background = palette().color(Count == 0 ? QPalette::Button : QPalette::ToolTipBase);
  // The count shown already (a command's end settles the record label again and again): the
  // pane needs no paint, and the event loop is not run for it.
  const QPalette& shown = pnReturnCount->palette();
  if (pnReturnCount->text() == text && shown.color(QPalette::Window) == background &&
      shown.color(QPalette::WindowText) == QColor(Qt::black))
    return;
  pnReturnCount->setText(text);
  FillPane(pnReturnCount, background, Qt::black);
  fvui::LetEventsRun();
}

void TfvMain::SetStatusColor(const QColor& Colour) {
  const QPalette p = pnMessages->palette();
  if (p.color(QPalette::Window) == Colour && p.color(QPalette::WindowText) == QColor(Qt::white)) {
    return;
  }
  FillPane(pnMessages, Colour, Qt::white);
}

QString TfvMain::MessagesPaneHint() const {
  const QString caption = pnMessages->text();
  if (caption.isEmpty()) {
    return QStringLiteral("Message Panel:~Helpful hints and messages display here|");
  }
  return caption + QLatin1Char('|');
}

QString TfvMain::ReturnCountPaneHint() const {
  if (pnReturnCount->text().isEmpty()) return QString();
  QString formName;
  if (QMdiSubWindow* active = mdiArea_->activeSubWindow(); active && active->widget()) {
    formName = active->widget()->property("FormName").toString();
  } else if (!mdiArea_->subWindowList().isEmpty()) {
    if (QWidget* w = mdiArea_->subWindowList().constLast()->widget()) {
      formName = w->property("FormName").toString();
    }
  }
  return QStringLiteral("Total ") + (formName.isEmpty() ? QString() : formName + QLatin1Char(' ')) +
         QStringLiteral("returns recorded for client \"") + ::ActiveClientId +
         QStringLiteral("\"|");
}

bool TfvMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    if (watched == pnMessages) pnMessages->setToolTip(MessagesPaneHint());
    if (watched == pnReturnCount) pnReturnCount->setToolTip(ReturnCountPaneHint());
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfvMain::CopyToClipboard(const QString& Text) { QGuiApplication::clipboard()->setText(Text); }

void TfvMain::CopyToClipboardNotify(const QString& Text) {
  CopyToClipboard(Text);
  ShowNotification(QStringLiteral("Copied to Clipboard"), Text);
}

namespace {
bool CapsLockIsOn(const TfvMainEnvironment& env) {
  return env.CapsLockOn ? env.CapsLockOn() : Vexmo::IsCapsLockOn();
}
}  // namespace

void TfvMain::WarnCapsLock() {
  if (!CapsLockIsOn(env_)) return;
  CapsLockWarningShown = true;
  ShowNotification(QStringLiteral("Caps Lock is ON"),
                   QStringLiteral("Passwords are case sensitive"));
}

void TfvMain::CapsLockTimer() {
  if (CapsLockWarningShown && !CapsLockIsOn(env_)) {
    ShowNotification(QString(), QString());
    CapsLockWarningShown = false;
  }
}

void TfvMain::ExplainBadInstallation(const QString& Caption) {
  if (InstallationRecognised) return;
  ShowBadInstallation(Caption);
}

QString BadInstallationText() {
  // Built from the installation pane's design hint.
  QString text = QStringLiteral("(Bad Installation)|Formvale is not installed correctly");
  text.replace(QLatin1Char('|'), QLatin1Char('\n'));
  const int paren = text.indexOf(QLatin1Char('('));
  if (paren >= 0) text.insert(paren, QLatin1Char('\n'));
  text += QStringLiteral(".") + QStringLiteral("\r\n\r\n") +
          QStringLiteral("Solution (Show to your IT manager):") + QStringLiteral("\r\n\r\n") +
          QStringLiteral("1) Select 'Explore' on the 'Module' menu.") + QStringLiteral("\r\n") +
          QStringLiteral("2) Run the setup.exe in the 'Client' folder.") + QStringLiteral("\r\n") +
          QStringLiteral("3) Restart Formvale and try again.");
  return text;
}

void TfvMain::ShowBadInstallation(const QString& Caption) {
  Vexmo::MessageBoxTopMost(BadInstallationText(), Caption, Vexmo::mbsOK, Vexmo::mdbFirst,
                           Vexmo::miWarning);
}

bool TfvMain::OpenWebPage(const QString& Address) {
  // Web pages only: an address of another kind (a file, a program) is never opened.
  const QUrl url = QUrl::fromUserInput(Address);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return false;
  }
  if (env_.OpenUrl) {
    env_.OpenUrl(url.toString());
    return true;
  }
  if (QDesktopServices::openUrl(url)) return true;
  // No browser took it (none set up on this computer): the user is told, with the address.
  fvui::prompter().message(fvui::MessageKind::Warning, windowTitle(),
                           QStringLiteral("Unable to open the web page\r\n\r\n") + url.toString() +
                               QStringLiteral("\r\n\r\nNo web browser is set up to open it on "
                                              "this computer; open the address in a browser."));
  return false;
}

void InstallUserEntryKeys(QWidget* form) {
  Vexmo::InstallEnterAsTab(
      form, [] { return !fvMain || fvMain->Settings().EnterIsTab; },
      [] { return fvMain && fvMain->Settings().AutoMaticReturn; });
}
