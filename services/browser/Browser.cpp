// The integrated browser window; see Browser.h.
#include "services/browser/Browser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "controls/Feedback.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/MainServices.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/vexmo/Messages.h"
#include "efile/TransmitterInfo.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"

// Shows the FIRE or BSO site in one window, fills its forms from the transmitter row and the
// credential store, and saves changed logins afterwards. OpenIntegratedBrowser sets the modes and
// start address, and showing the window loads it. The page's script reports field contents, which
// are merged into captured_ when a form is submitted or the main frame navigates. Closing the
// window, or opening another site in it, runs SaveCapturedValues. The modes steer filling,
// capturing and saving alike, so they must be set before the load and still be set when saving
// starts.
QPointer<TfvBrowser> fvBrowser;

namespace {

const char* const kCaption = "Formvale's Integrated Browser";

// Null when the data module is missing or the table is not open, so callers test the pointer. The
// table stays owned by FVDM.
fvdb::Table* Transmitter() {
  if (!FVDM || !FVDM->Transmitter.active()) return nullptr;
  return &FVDM->Transmitter;
}

// An empty table, a missing column and a blank value all give an empty string, so callers need one
// test for "nothing there".
QString FieldText(const fvdb::Table& t, const char* name) {
  if (t.isEmpty()) return QString();
  const fvdb::Field* f = t.findField(QLatin1String(name));
  return f ? f->asString() : QString();
}

// True while the row holds an unposted change. Callers use it to avoid refreshing over an edit and
// to cancel one that failed halfway.
bool Editing(const fvdb::Table& t) {
  return t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert;
}

}  // namespace

// The page: its navigations are the browser's "before navigate", its requests for new windows
// are answered here, and its console messages (which may quote what a page holds) are dropped.
class TBrowserPage : public QWebEnginePage {
 public:
  TBrowserPage(QWebEngineProfile* profile, TfvBrowser* owner)
      : QWebEnginePage(profile, owner), owner_(owner) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // Runs before the page is left, while pageFields_ still describes it. Navigations inside
    // frames are passed over because the main document stays.
    if (isMainFrame && owner_) owner_->WebBrowser1BeforeNavigate2();
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  }
  // The test reads the window's title, which WebBrowser1TitleChange builds from the page's title,
  // so it depends on that method keeping the page title in the text.
  QWebEnginePage* createWindow(WebWindowType) override {
    // After the BSO log-out a page's new windows are refused; otherwise they open here.
    if (owner_ && owner_->windowTitle().toUpper().contains(QLatin1String("LOG OUT OF BSO"))) {
      // With no page returned, Qt WebEngine drops the request for a new window.
      return nullptr;
    }
    // Returning this page loads the target in the same view, so it passes through the same
    // navigation, fill-in and capture steps as an ordinary link.
    return this;
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {}

 private:
  // Becomes null when the window is destroyed, hence the checks before each use.
  QPointer<TfvBrowser> owner_;
};

TBrowserCapture::TBrowserCapture(TfvBrowser* owner) : QObject(owner), owner_(owner) {}

void TBrowserCapture::report(const QString& json, bool submitted) {
  if (owner_) owner_->PageFieldsReported(json, submitted);
}

TfvBrowser::TfvBrowser(QWidget* parent, const QString& credentialFolder)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), credentials_(credentialFolder) {
  setObjectName(QStringLiteral("fvBrowser"));
  setProperty("HelpContext", 3360);  // F1 anywhere in the window, as its Help button
  // An accepted close deletes the window, so anything to be saved must be saved in closeEvent.
  // fvBrowser then becomes null and the next opening builds a new window.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromLatin1(kCaption));

  // A profile of this window alone that keeps nothing on disk (cookies, cache, form data).
  auto* profile = new QWebEngineProfile(this);
  page_ = new TBrowserPage(profile, this);
  page_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
  auto* channel = new QWebChannel(page_);
  capture_ = new TBrowserCapture(this);
  channel->registerObject(QStringLiteral("fvCapture"), capture_);
  // The channel exists in the application world, apart from the world in which the page's own
  // scripts run. The capture script below must be given the same world or it will not find the
  // channel.
  page_->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
  QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QString source;
  if (channelScript.open(QIODevice::ReadOnly)) source = QString::fromUtf8(channelScript.readAll());
  QWebEngineScript script;
  script.setName(QStringLiteral("fvCapture"));
  // Qt's channel client goes in front of the capture script, so its definitions exist by the time
  // that script runs.
  script.setSourceCode(source + QLatin1Char('\n') + fvbrowser::CaptureScript());
  // At this point the document has been parsed, so its form fields can be found, though images and
  // the like may still be loading.
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  page_->scripts().insert(script);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  WebBrowser1 = new QWebEngineView(this);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  WebBrowser1->setPage(page_);
  layout->addWidget(WebBrowser1, 1);

  auto* bar = new QHBoxLayout();
  // Adds the button to the bar as it creates it, so the order of the calls below is the order from
  // left to right.
  auto button = [this, bar](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QLatin1String(name));
    bar->addWidget(b);
    return b;
  };
  bFill = button("bFill", "Fill-in");
  bNext = button("bNext", "Next");
  bPrev = button("bPrev", "Prev");
  bRefresh = button("bRefresh", "Refresh");
  bClose = button("bClose", "Close");
  bHelp = button("bHelp", "Help");
  bPrint = new QToolButton(this);
  bPrint->setObjectName(QStringLiteral("bPrint"));
  bPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  fvui::setHint(bPrint, QStringLiteral("Print|"));
  bar->addWidget(bPrint);
  bCopy = new QToolButton(this);
  bCopy->setObjectName(QStringLiteral("bCopy"));
  bCopy->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  fvui::setHint(bCopy, QStringLiteral("Copy path to clipboard|"));
  bar->addWidget(bCopy);
  NeatoMeter1 = new TNeatoMeter(this);
  NeatoMeter1->setObjectName(QStringLiteral("NeatoMeter1"));
  NeatoMeter1->setTotal(100);
  NeatoMeter1->setCompleted(0);
  NeatoMeter1->setShowPercent(false);
  NeatoMeter1->setFixedWidth(120);
  bar->addWidget(NeatoMeter1);
  pnPath = new QLabel(this);
  pnPath->setObjectName(QStringLiteral("pnPath"));
  pnPath->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fvui::setHint(pnPath, QStringLiteral("Path to transmittal file|"));
  bar->addWidget(pnPath, 1);
  layout->addLayout(bar);

  // The handlers can leave by exception, as bFillClick does with SilentAbort when the password is
  // cancelled. The guard wraps them because an exception must not pass through Qt's event loop.
  connect(bFill, &QPushButton::clicked, this, fvui::guarded([this] { bFillClick(); }));
  connect(bNext, &QPushButton::clicked, this, fvui::guarded([this] { bNextClick(); }));
  connect(bPrev, &QPushButton::clicked, this, fvui::guarded([this] { bPrevClick(); }));
  connect(bRefresh, &QPushButton::clicked, this, fvui::guarded([this] { bRefreshClick(); }));
  connect(bClose, &QPushButton::clicked, this, [this] { close(); });
  connect(bHelp, &QPushButton::clicked, this, fvui::guarded([this] { bHelpClick(); }));
  connect(bPrint, &QToolButton::clicked, this, fvui::guarded([this] { bPrintClick(); }));
  connect(bCopy, &QToolButton::clicked, this, fvui::guarded([this] { bCopyClick(); }));

  connect(page_, &QWebEnginePage::titleChanged, this,
          fvui::guarded([this](const QString& title) { WebBrowser1TitleChange(title); }));
  // busy_ stays set until loadFinished, and closeEvent asks before ending the session while it is
  // set.
  connect(page_, &QWebEnginePage::loadStarted, this, [this] { busy_ = true; });
  connect(page_, &QWebEnginePage::urlChanged, this,
          fvui::guarded([this](const QUrl&) { WebBrowser1NavigateComplete2(); }));
  // The success flag is ignored: a failed load also clears the busy state and goes through
  // WebBrowser1DocumentComplete.
  connect(page_, &QWebEnginePage::loadFinished, this, fvui::guarded([this](bool) {
            busy_ = false;
            // Undoes the wait cursor set by FormShow. Loads started by a link set none, and Qt
            // ignores a restore when no override is active.
            QApplication::restoreOverrideCursor();
            WebBrowser1DocumentComplete(page_->url());
          }));
  connect(page_, &QWebEnginePage::loadProgress, this,
          [this](int percent) { WebBrowser1ProgressChange(percent); });
  connect(page_, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            // An abnormal end of the render process makes ControlAlive false, and the next timer
            // tick closes the window.
            if (status != QWebEnginePage::NormalTerminationStatus) rendererGone_ = true;
          });

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(5000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();

  // FormCreate: placed at top 50, left 10, the screen's size less 100 and 20.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // On a 1920 by 1080 screen at the origin this gives left 10, top 50, width 1900 and height
    // 980. The lower limits of 400 and 300 keep the window usable on a very small screen.
    setGeometry(area.left() + 10, area.top() + 50, std::max(area.width() - 20, 400),
                std::max(area.height() - 100, 300));
  }
}

TfvBrowser::~TfvBrowser() {
  // FormDestroy.
  if (fvMain) fvMain->ClearStatusText();
  // Cleared at once, so code running during the rest of the teardown does not find a
  // half-destroyed window.
  if (fvBrowser == this) fvBrowser = nullptr;
  // The page goes before its profile.
  WebBrowser1->setPage(nullptr);
  // Both are children of the window and the profile was added first, so leaving them to Qt's child
  // deletion would take the profile first, while the page still needs it.
  delete page_;
}

// The two added spaces only pad the label. bCopyClick uses the unpadded path kept in
// transmittalPath_.
void TfvBrowser::SetTransmittalPath(const QString& path) {
  transmittalPath_ = path;
  pnPath->setText(path + QStringLiteral("  "));
}

void TfvBrowser::SetNavigationEnabled(bool on) {
  for (QPushButton* b : {bNext, bPrev, bRefresh}) b->setEnabled(on);
}

// Leaves FireTest as it is, so a caller ending a test session must clear that flag itself.
void TfvBrowser::SetFireMode(bool on) {
  modes_.Fire = on;
  SetNavigationEnabled(on);
}

// The buttons follow the opposite of the flag: BSO turns Next, Prev and Refresh off. Since
// SetFireMode sets the same buttons, the last of these calls decides their state.
void TfvBrowser::SetBsoMode(bool on) {
  modes_.Bso = on;
  SetNavigationEnabled(!on);
}

// Test mode is FIRE mode with one more flag, so switching it on or off does the same to Fire.
void TfvBrowser::SetFireTestMode(bool on) {
  modes_.FireTest = on;
  SetFireMode(on);
}

// False once the view is gone, shows another page, or its render process has died. The timer,
// closeEvent and OpenIntegratedBrowser rely on it.
bool TfvBrowser::ControlAlive() const {
  return WebBrowser1 && WebBrowser1->page() == page_ && !rendererGone_;
}

void TfvBrowser::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // window. Loading on those would throw the user back to the start page.
  if (!event->spontaneous()) fvui::runGuarded([this] { FormShow(); });
}

void TfvBrowser::FormShow() {
  if (fvMain) bHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  if (startUrl_.isEmpty()) {
    Vexmo::MessageBoxTopMost(QStringLiteral("URL not specified"),
                             QStringLiteral("Integrated Browser"), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miWarning);
    return;
  }
  // Stays in force until loadFinished or closeEvent restores it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  WebBrowser1->load(QUrl(startUrl_));
}

void TfvBrowser::WebBrowser1TitleChange(const QString& title) {
  setWindowTitle(QStringLiteral("Integrated Browser: ") + title);
}

void TfvBrowser::bNextClick() {
  if (!page_->history()->canGoForward()) {
    fvui::prompter().beep();
    return;
  }
  WebBrowser1->forward();
}

void TfvBrowser::bPrevClick() {
  if (!page_->history()->canGoBack()) {
    fvui::prompter().beep();
    return;
  }
  WebBrowser1->back();
}

void TfvBrowser::bRefreshClick() { WebBrowser1->reload(); }

void TfvBrowser::bCopyClick() {
  if (fvMain) fvMain->CopyToClipboardNotify(transmittalPath_);
}

void TfvBrowser::bPrintClick() {
  const QUrl url = page_->url();
  if (url.isEmpty() || url.toString() == QLatin1String("about:blank")) {
    Vexmo::ErrorAbort(QStringLiteral("Unable to convert the WebBrowser to an IHTMLDocument2"));
  }
  // Lives on the heap because printing runs on after this method returns. It is deleted when
  // printFinished arrives, or above if the dialog is cancelled.
  auto* printer = new QPrinter(QPrinter::HighResolution);
  QPrintDialog dialog(printer, this);
  if (fvui::prompter().execDialog(dialog) != QDialog::Accepted) {
    delete printer;
    return;
  }
  // The shared handle lets the handler disconnect itself. Without that, a second print would run
  // the first handler again and delete its printer twice.
  auto done = std::make_shared<QMetaObject::Connection>();
  *done = connect(WebBrowser1, &QWebEngineView::printFinished, this, [printer, done](bool) {
    QObject::disconnect(*done);
    delete printer;
  });
  WebBrowser1->print(printer);
}

void TfvBrowser::bHelpClick() {
  if (!fvMain) return;
  fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  if (FVDM) FVDM->Main().ShowHelpContext(3360);
}

// The figure is shown from 1 to 99 percent and hidden at 0 and 100, so an idle meter carries no
// text.
void TfvBrowser::WebBrowser1ProgressChange(int percent) {
  NeatoMeter1->setTotal(100);
  NeatoMeter1->setCompleted(percent);
  NeatoMeter1->setShowPercent(percent > 0 && percent < 100);
}

QString TfvBrowser::Secret(const QString& field) const {
  // The credential store first; a value still found in the row's column (rolled forward or
  // restored from an older copy) is read too.
  QString value;
  // A store that cannot be read counts as having no value, so the column is still tried.
  try {
    value = credentials_.Retrieve(field);
  } catch (const std::exception&) {
  }
  if (value.isEmpty()) {
    if (const fvdb::Table* t = Transmitter()) value = FieldText(*t, field.toLatin1().constData());
  }
  return value;
}

void TfvBrowser::StoreSecret(const QString& field, const QString& value) {
  credentials_.Store(field, value);
}

// Reads everything afresh on each call, so a fill-in sees the latest edits. Without a transmitter
// table the column values stay empty, but the secrets are still looked up in the store.
fvbrowser::TTransmitterValues TfvBrowser::TransmitterValues() const {
  fvbrowser::TTransmitterValues v;
  const fvdb::Table* t = Transmitter();
  if (t) {
    v.TIN = FieldText(*t, "TIN");
    v.TCC = FieldText(*t, "TCC");
    v.TUID = FieldText(*t, "TUID");
    v.TTUID = FieldText(*t, "TTUID");
    v.Name1 = FieldText(*t, "Name1");
    v.Address = FieldText(*t, "Address");
    v.City = FieldText(*t, "City");
    v.State = FieldText(*t, "State");
    v.Zip = FieldText(*t, "Zip");
    v.ContactName = FieldText(*t, "ContactName");
    v.ContactTelephone = FieldText(*t, "ContactTelephone");
    v.ContactEmail = FieldText(*t, "ContactEmail");
    v.PIN = FieldText(*t, "PIN");
  }
  v.TPSWD = Secret(QStringLiteral("TPSWD"));
  v.TPIN = Secret(QStringLiteral("TPIN"));
  v.TTPSWD = Secret(QStringLiteral("TTPSWD"));
  v.TTPIN = Secret(QStringLiteral("TTPIN"));
  v.SPSWD = Secret(QStringLiteral("SPSWD"));
  return v;
}

// Blanks alone do not count as a login. One non-blank value, test or production, is enough.
bool TfvBrowser::AnyLoginStored() const {
  const fvbrowser::TTransmitterValues v = TransmitterValues();
  for (const QString* s : {&v.TTUID, &v.TTPSWD, &v.TUID, &v.TPSWD, &v.TTPIN, &v.TPIN, &v.SPSWD}) {
    if (!s->trimmed().isEmpty()) return true;
  }
  return false;
}

// Until a login is stored this returns without setting introShown_, so a later navigation tries
// again.
void TfvBrowser::WebBrowser1NavigateComplete2() {
  if (introShown_ || !AnyLoginStored()) return;
  // Set before the message opens, because the box runs its own event loop and another address
  // change could otherwise bring up a second one.
  introShown_ = true;
  if (!fvMain || !fvMain->Settings().IntegratedBrowserDlg) return;
  const QString text = QStringLiteral(
      "Formvale's Integrated Browser (\"Browser\")\n"
      "is used in place of your computer's web browser when\n"
      "connecting to the IRS FIRE System and/or SSA BSO.\n"
      "\n"
      "The Browser's \"Fill-in\" button (shown below) eliminates\n"
      "the need to remember User Ids, Passwords, PINs, etc.\n"
      "\n"
      "For complete details, click the \"Help\" button below.\n"
      "\n"
      "Do you want to display this message in the future?");
  const bool again = Vexmo::MessageBoxTopMost(
                         text, QStringLiteral("Formvale's Integrated Browser < Please Read >"),
                         Vexmo::mbsYesNo, Vexmo::mdbFirst, Vexmo::miInformation) == Vexmo::IDYES;
  fvMain->Settings().IntegratedBrowserDlg = again;
  // Only a No needs saving: the message was shown because the setting was already on.
  if (!again) fvMain->SaveSettings(QStringLiteral("Desktop"));
}

void TfvBrowser::WebBrowser1DocumentComplete(const QUrl& url) {
  ++documentsCompleted_;
  const QString address = url.toString();
  if (fvMain) fvMain->ShowStatusText(address);
  const QString upper = address.toUpper();
  // The FIRE error page ends Fill-in and capture for the rest of the session.
  if (upper.contains(QLatin1String("/FIREERROR/"))) {
    // Cleared first, since SetFireMode leaves it alone. With Fire off as well, the registration
    // test below fails and SaveCapturedValues skips the FIRE values.
    modes_.FireTest = false;
    SetFireMode(false);
  }
  // The registration page is filled without a click only when no fill-in password is set. With one
  // set, the user must press Fill-in and pass the check there. The address was upper-cased, so
  // "Register.aspx" matches too.
  if (upper.contains(QLatin1String("REGISTER.ASPX")) && modes_.Fire) {
    const fvdb::Table* t = Transmitter();
    if (!t || FieldText(*t, "FPSWD").trimmed().isEmpty()) RunFillIn();
  }
}

void TfvBrowser::bFillClick() {
  // 1. The transmitter's values as they are now.
  fvdb::Table* t = Transmitter();
  // A row being edited is left alone. If the refresh fails, the values already loaded are used.
  if (t && !Editing(*t)) {
    try {
      t->refresh();
      t->first();
    } catch (const std::exception&) {
    }
  }
  // 2. The fill-in password, asked once per window.
  const QString digest = t ? FieldText(*t, "FPSWD").trimmed() : QString();
  // An empty value means no password is set and nothing is asked. Comparing with the remembered
  // value, not a plain flag, makes the question return if the password is changed while the window
  // is open.
  if (!digest.isEmpty() && digest != fillInUnlocked_) {
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    TfmGetPasswordDlg own;
    // Uses the application's dialog if there is one, otherwise the local one, which lasts for this
    // call.
    TfmGetPasswordDlg& dialog = fmGetPasswordDlg ? *fmGetPasswordDlg : own;
    dialog.SetTitle(QStringLiteral("Browser Fill-in Security"));
    dialog.setProperty("HelpContext", 3360);  // the integrated browser's topic
    if (dialog.Execute() != QDialog::Accepted) throw fvui::SilentAbort();
    // The entry is trimmed and upper-cased before the comparison, so " abc " is checked as "ABC".
    if (!FillInMatches(digest, dialog.EnteredPassword().trimmed().toUpper())) {
      // The lines below unlock the fill-in, so they rely on this call not returning.
      Vexmo::ErrorAbortRes(505);  // "Access denied!"
    }
    fillInUnlocked_ = digest;
    // A password found in the clear is kept as its digest from now on.
    if (!IsFillInDigest(digest) && t) {
      try {
        MoveTransmitterSecretsOut(credentials_);
        // The column's text may have changed in the move. Reading it again keeps the next click
        // from asking for the password once more.
        fillInUnlocked_ = FieldText(*t, "FPSWD").trimmed();
      } catch (const std::exception&) {
        // Drops a half-made change to the row. The unlock above stands, so the fill-in still goes
        // ahead.
        if (Editing(*t)) t->cancel();
      }
    }
  }
  // 3.
  RunFillIn();
}

void TfvBrowser::RunFillIn() {
  const QList<fvbrowser::TFieldValue> values =
      fvbrowser::FillInValues(TransmitterValues(), modes_);
  // With nothing to fill, no script runs and FillInDone is not called.
  if (values.isEmpty()) return;
  // The script's result arrives later, possibly after the window has been closed and deleted.
  QPointer<TfvBrowser> self(this);
  page_->runJavaScript(fvbrowser::FillInScript(values), QWebEngineScript::ApplicationWorld,
                       [self](const QVariant& result) {
                         if (self && self->FillInDone) self->FillInDone(result.toInt());
                       });
}

// Expects an array with one object per form, mapping field to value. A value that is not a string
// becomes empty: {"A":"x","B":12} gives A "x" and B "". Text that cannot be parsed gives an empty
// list.
void TfvBrowser::PageFieldsReported(const QString& json, bool submitted) {
  QList<fvbrowser::TFormFields> forms;
  const QJsonArray list = QJsonDocument::fromJson(json.toUtf8()).array();
  for (const QJsonValue& form : list) {
    fvbrowser::TFormFields fields;
    const QJsonObject object = form.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      fields.insert(it.key(), it.value().toString());
    }
    forms.append(fields);
  }
  // Replaces the previous report: this holds the latest state of the page, while captured_ carries
  // values across pages.
  pageFields_ = forms;
  // A submitted form is taken at once (its page is about to be left).
  if (submitted) WebBrowser1BeforeNavigate2();
}

// Reached from a submitted form and again from the navigation that follows, so the same fields may
// be merged twice.
void TfvBrowser::WebBrowser1BeforeNavigate2() {
  fvbrowser::CaptureValues(captured_, pageFields_, modes_);
}

void TfvBrowser::SaveCapturedValues() {
  fvdb::Table* t = Transmitter();
  bool recorded = false;
  if (t && !t->isEmpty()) {
    try {
      t->first();
    } catch (const std::exception&) {
    }
    // A user id goes to its column, a password or PIN to the credential store only.
    auto record = [&](const QString& value, const char* field) {
      // Empty means nothing was captured for this field, so the stored value is kept.
      if (value.isEmpty()) return;
      const QString name = QLatin1String(field);
      const bool secret = TransmitterSecretFields().contains(name);
      const QString stored = secret ? Secret(name) : FieldText(*t, field);
      // Unchanged values are not written, which also keeps the closing notice from appearing. A
      // stored "ABC " equals a captured "ABC".
      if (value == stored.trimmed()) return;
      try {
        if (secret) {
          StoreSecret(name, value);
        } else {
          // Each value is edited and posted separately, so one that fails is cancelled without
          // losing the others.
          t->edit();
          t->fieldByName(name).setAsString(value);
          t->post();
        }
        recorded = true;
      } catch (const std::exception&) {
        if (Editing(*t)) t->cancel();
      }
    };
    // 1-3. FIRE (test mode writes the test columns only).
    if (modes_.Fire) {
      const bool test = modes_.FireTest;
      record(captured_.FireUserId, test ? "TTUID" : "TUID");
      record(captured_.FirePassword, test ? "TTPSWD" : "TPSWD");
      record(captured_.FirePin, test ? "TTPIN" : "TPIN");
      if (Editing(*t)) t->cancel();
    }
    // 4. BSO.
    if (modes_.Bso) record(captured_.BsoPassword, "SPSWD");
    // A value still in the row's column has its newer copy in the store now: the column goes.
    try {
      MoveTransmitterSecretsOut(credentials_);
    } catch (const std::exception&) {
    }
  }
  // 5. (What was captured is done with: a site opened next in this window starts afresh.)
  modes_ = fvbrowser::TBrowserModes{};
  captured_ = fvbrowser::TCapturedValues{};
  if (recorded && fvMain) {
    fvMain->ShowNotification(QStringLiteral("Integrated Browser"),
                             QStringLiteral("Changes have been successfully recorded"));
  }
}

void TfvBrowser::Timer1Timer() {
  if (!ControlAlive()) {
    // Stopped before closing, so no further tick calls close again. closeEvent skips its question
    // here because the control is no longer alive.
    Timer1->stop();
    close();
  }
}

void TfvBrowser::closeEvent(QCloseEvent* event) {
  // FormCloseQuery: a page still loading is stopped only when the user agrees.
  if (busy_ && ControlAlive() && !closing_) {
    // The window stays on top of others, so it is lowered to keep it from covering the question
    // and raised again afterwards.
    lower();
    const int answer = Vexmo::MessageBoxTopMost(
        QStringLiteral("Are you sure you want to end this session?"),
        QStringLiteral("Browser is Busy"), Vexmo::mbsYesNo, Vexmo::mdbSecond, Vexmo::miQuestion);
    raise();
    // Nothing has been stopped or saved yet, so after a No the load simply carries on.
    if (answer != Vexmo::IDYES) {
      event->ignore();
      return;
    }
  }
  // From here on a repeated close event does not ask again.
  closing_ = true;
  WebBrowser1->stop();
  // Covers a load that was stopped before loadFinished could restore the cursor.
  QApplication::restoreOverrideCursor();
  // FormClose.
  if (modes_.Any()) fvui::runGuarded([this] { SaveCapturedValues(); });
  // Reached even if saving failed, because the guard above keeps its exception from stopping the
  // close.
  Timer1->stop();
  QWidget::closeEvent(event);
}

void OpenIntegratedBrowser(const TBrowserOpening& opening) {
  if (fvBrowser && !fvBrowser->ControlAlive()) {
    // Closing still records what was captured. The opening is then given up with the message, and
    // the user's next request starts with a new window.
    fvBrowser->close();
    Vexmo::ErrorAbort(QStringLiteral("It is necessary to restart the integrated browser"));
  }
  // A window open on another site first records what that site captured: its modes are
  // replaced by the new site's.
  if (fvBrowser && fvBrowser->Modes().Any())
    fvui::runGuarded([b = fvBrowser.data()] { b->SaveCapturedValues(); });
  if (!fvBrowser) fvBrowser = new TfvBrowser();
  TfvBrowser* b = fvBrowser;
  b->SetTransmittalPath(opening.TransmittalPath);
  // These two calls clear all three mode flags, so nothing of the previous site's modes remains.
  // They leave the navigation buttons on, and the case chosen below then settles them: BSO, for
  // example, turns them off.
  b->SetFireTestMode(false);
  b->SetBsoMode(false);
  switch (opening.Mode) {
    case TBrowserOpening::FireProduction:
      b->SetFireMode(true);
      break;
    case TBrowserOpening::FireTest:
      b->SetFireTestMode(true);
      break;
    case TBrowserOpening::Bso:
      b->SetBsoMode(true);
      break;
  }
  // Must come before the window is shown, because FormShow reads the address and only warns if it
  // is empty.
  b->SetStartURL(opening.StartURL);
  // A window already on screen gets no new show event, so its load is started directly.
  if (b->isVisible()) {
    b->FormShow();
  } else {
    b->show();
  }
  b->raise();
  b->activateWindow();
}
