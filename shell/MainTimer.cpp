// The main window's timer Timer1 and the work that waits until the program runs: every second it
// keeps the client pane current and lets the Forms menu and toolbar catch up; once per run it
// makes the optional version check (about twenty ticks after start), offers the forms-shop
// window and the tip of the day; and it carries out the requests other windows leave for it (a
// technical-support request, a web address to open). Also the application's hint handlers.
// The timer is stopped while the version request and the modal forms-shop window run, so no tick
// re-enters them. An answer of the version page is only ever compared and shown as text.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "shell/Tips.h"
#include "shell/VersionPage.h"
#include "shell/common/VerInfo.h"

namespace {

std::function<QDialog*()>& FormsShopFactory() {
  static std::function<QDialog*()> factory;
  return factory;
}

// The cursor shown from construction to destruction.
class OverrideCursor {
 public:
  explicit OverrideCursor(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(shape); }
  ~OverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
  OverrideCursor(const OverrideCursor&) = delete;
  OverrideCursor& operator=(const OverrideCursor&) = delete;
};

// The local version: "ProductVersion" followed by "ServicePack" of the file's version block
// (an empty file name: the block compiled into this program); false when the block cannot be
// read.
bool ReadLocalVersion(const QString& file, QString* version) {
  try {
    if (file.isEmpty()) {
      *version = FvVersionText(TVerInfoRes::Own());
      return true;
    }
    const TVerInfoRes info(file);
    *version = FvVersionText(info);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void RunVersionCheck(TfvMain& main) {
  main.Timer1->stop();
  QString local;
  if (!ReadLocalVersion(main.VersionFile, &local)) {
    main.UpdateCheckDone = true;
    main.Timer1->start();
    main.ClearStatusText();
    return;
  }

  QString answer;
  {
    OverrideCursor busy(Qt::BusyCursor);
    main.ShowStatusText(QStringLiteral("Checking for updates..."));
    const fvversion::TVersionAnswer page =
        fvversion::FetchVersionPage(fvversion::VersionPageUrl(main.Settings().VersionHost));
    main.Timer1->start();
    if (page.Ok) answer = page.Version;  // a failed request counts as an empty answer
  }
  QCoreApplication::processEvents();
  main.UpdateCheckDone = true;
  main.Timer1->start();
  main.ClearStatusText();

  if (local.isEmpty()) return;
  if (answer.isEmpty() || answer == QLatin1String("?")) answer = local;
  if (answer == local) return;
  const QString alert = ResourcesFolder + QStringLiteral("/alert.wav");
  if (main.PlaySoundFile && QFileInfo::exists(alert)) main.PlaySoundFile(alert);
  const QString text =
      QStringLiteral("A new version (") + answer + QStringLiteral(") is available!");
  main.ShowNotification(text, QStringLiteral("(see \"About Formvale\" on the 'Help' menu)"));
  main.ShowStatusText(text);
  QCoreApplication::processEvents();
}

void OfferFormsShop(TfvMain& main) {
  const auto& factory = FormsShopFactory();
  if (!factory) return;
  main.Timer1->stop();
  try {
    QPointer<QDialog> window = factory();
    if (window) {
      fvui::prompter().beep();
      fvui::prompter().execDialog(*window);
    }
    main.SaveSettings(QStringLiteral("Desktop"));  // the window may have turned it off
    delete window.data();
  } catch (const fvui::PromptScriptError&) {
    main.Timer1->start();
    throw;  // a test's script went wrong: let the test see it
  } catch (...) {
    // Errors of the forms shop never stop the timer's other work.
  }
  main.Timer1->start();
}

}  // namespace

void TfvMain::SetFormsShopWindowFactory(std::function<QDialog*()> factory) {
  FormsShopFactory() = std::move(factory);
}

void TfvMain::Timer1Timer() {
  // 1, 2. The client pane; the Forms menu and the toolbar follow the active window.
  ShowClientPane();
  RefreshFormsMenuAndToolbar();

  // 3. The version check, once, about twenty ticks after the timer started.
  if (settingsValues_.CheckForUpdates && !UpdateCheckDone) {
    if (++Timer1Tag > 20) Timer1Tag = 0;
    if (Timer1Tag == 20) RunVersionCheck(*this);
  }

  // 4. The forms shop, once, when no About window is up.
  if (!fvAbout && !FormsShopShown) {
    FormsShopShown = true;
    if (settingsValues_.FormsDivision2015) OfferFormsShop(*this);
  }

  // 5. The "Order Forms" pane.
  if (pnFormsDivision && !pnFormsDivision->isEnabled()) pnFormsDivision->setEnabled(true);

  // 6. The tip of the day, once, when no About window is up.
  if (!fvAbout && !TipShown) {
    TipShown = true;
    if (Tips1 && Tips1->ReadShowAtStart()) Tips1->Execute();
  }

  // 7. A technical-support request left by another window: as the Help item does it.
  if (SupportRequestPending) {
    SupportRequestPending = false;
    if (muMainHelpEMailTechnicalSupport) muMainHelpEMailTechnicalSupport->trigger();
  }

  // 8. A web address left by another window opens once.
  if (!PendingURL.isEmpty()) {
    const QString address = PendingURL;
    PendingURL.clear();
    OpenWebPage(address);
  }
}

void TfvMain::ShowClientPane() {
  QLabel* pane = pnClientOnLine;
  if (!pane) return;
  if (!::ActiveClientId.isEmpty()) {
    pane->setText(::ActiveClientId);
    fvui::setHint(pane, QStringLiteral("Active Client = ") + ::ActiveClientId +
                            QStringLiteral("|Client on line: ") + ::ActiveClientId);
  } else {
    pane->setText(QStringLiteral("NO CLIENT"));
    fvui::setHint(pane, QStringLiteral("NO CLIENT ACTIVE|No client on line"));
  }
  QFont bold = pane->font();
  bold.setBold(true);
  pane->setFont(bold);
  pane->setFixedWidth(QFontMetrics(bold).horizontalAdvance(pane->text() + QStringLiteral("XX")));
}
