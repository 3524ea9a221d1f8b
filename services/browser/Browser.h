// Unit Browser: TfvBrowser ("Formvale's Integrated Browser"), the stay-on-top window around the
// Qt WebEngine browser used for the IRS FIRE site (production and test) and the SSA Business
// Services Online site when the integrated browser is chosen. It shows the folder of the user's
// transmittals with a copy button, prints the page, and offers Fill-in of the transmitter's data,
// user ids, passwords and PINs into the site's forms; the user ids, passwords and PINs typed on
// the site are noted, and changed ones are recorded when the window closes.
//
// What it must never do: keep or log a password or PIN in the clear. The site passwords and PINs
// (TPSWD, TPIN, TTPSWD, TTPIN, SPSWD) are read from and written to the program's credential store
// only (efile/CredentialStore.h; a value still found in the transmitter row is read, then moved
// there); the fill-in password is compared with its salted digest (FPSWD). Page values reach the
// program through a web channel of the browser's own script world, which the site's scripts do
// not see.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "efile/CredentialStore.h"
#include "services/browser/BrowserForms.h"
#include "shell/Services.h"

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QWebEngineView;
class TNeatoMeter;
class TBrowserPage;
class TfvBrowser;

// The object the page script reports to, in the browser's own script world.
class TBrowserCapture : public QObject {
  Q_OBJECT
 public:
  explicit TBrowserCapture(TfvBrowser* owner);
  Q_INVOKABLE void report(const QString& json, bool submitted);

 private:
  QPointer<TfvBrowser> owner_;
};

class TfvBrowser : public QWidget {
  Q_OBJECT

 public:
  // credentialFolder: where the credential store lives (empty: the user's config folder).
  explicit TfvBrowser(QWidget* parent = nullptr, const QString& credentialFolder = QString());
  ~TfvBrowser() override;

  void SetStartURL(const QString& url) { startUrl_ = url; }
  void SetTransmittalPath(const QString& path);
  void SetFireMode(bool on);
  void SetBsoMode(bool on);
  void SetFireTestMode(bool on);

  QString StartURL() const { return startUrl_; }
  QString TransmittalPath() const { return transmittalPath_; }
  fvbrowser::TBrowserModes Modes() const { return modes_; }
  const fvbrowser::TCapturedValues& Captured() const { return captured_; }
  bool IntroShown() const { return introShown_; }
  // Pages completed in this window so far.
  int DocumentsCompleted() const { return documentsCompleted_; }
  // The control answers (it still has its page and its renderer is alive).
  bool ControlAlive() const;

  // Handlers of the window and its controls.
  void FormShow();
  void bFillClick();
  void bNextClick();
  void bPrevClick();
  void bRefreshClick();
  void bPrintClick();
  void bCopyClick();
  void bHelpClick();
  void Timer1Timer();
  // Records the values captured in this window (see the Part of the window's closing).
  void SaveCapturedValues();

  // Events of the browser control.
  void WebBrowser1TitleChange(const QString& title);
  void WebBrowser1NavigateComplete2();
  void WebBrowser1DocumentComplete(const QUrl& url);
  void WebBrowser1BeforeNavigate2();
  void WebBrowser1ProgressChange(int percent);
  // The page's script reports its forms' capture fields (as JSON).
  void PageFieldsReported(const QString& json, bool submitted);

  QWebEngineView* WebBrowser1 = nullptr;
  QPushButton* bFill = nullptr;
  QPushButton* bNext = nullptr;
  QPushButton* bPrev = nullptr;
  QPushButton* bRefresh = nullptr;
  QPushButton* bClose = nullptr;
  QPushButton* bHelp = nullptr;
  QToolButton* bPrint = nullptr;
  QToolButton* bCopy = nullptr;
  TNeatoMeter* NeatoMeter1 = nullptr;
  QLabel* pnPath = nullptr;
  QTimer* Timer1 = nullptr;

  // Runs after every Fill-in with the number of fields it set (the page script's answer).
  std::function<void(int fields)> FillInDone;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  fvbrowser::TTransmitterValues TransmitterValues() const;
  QString Secret(const QString& field) const;
  void StoreSecret(const QString& field, const QString& value);
  bool AnyLoginStored() const;
  void RunFillIn();
  void SetNavigationEnabled(bool on);

  TCredentialStore credentials_;
  QString startUrl_;
  QString transmittalPath_;
  fvbrowser::TBrowserModes modes_;
  QString fillInUnlocked_;  // the FPSWD digest last confirmed in this window
  bool introShown_ = false;
  int documentsCompleted_ = 0;
  bool busy_ = false;
  bool rendererGone_ = false;
  bool closing_ = false;
  fvbrowser::TCapturedValues captured_;
  QList<fvbrowser::TFormFields> pageFields_;
  TBrowserPage* page_ = nullptr;
  TBrowserCapture* capture_ = nullptr;
};

// The one browser window of the main window (reused while open; cleared when it is destroyed).
extern QPointer<TfvBrowser> fvBrowser;

// The main window's opening of an agency site in the integrated browser: creates or reuses the
// window, gives it the transmittal folder, the mode and the address, and shows it.
void OpenIntegratedBrowser(const TBrowserOpening& opening);
