// The About window: splash at start-up, about box from the Help menu.
#include "shell/About.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <optional>

#include "core/vexmo/Messages.h"
#include "core/vexmo/ResStrings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/StandardIcons.h"
#include "shell/Download.h"
#include "shell/Main.h"
#include "shell/common/VerInfo.h"

// Builds a frameless top-most window that runs as a passive splash until SetAboutMode turns it
// into a clickable about box. The constructor lays labels over a picture, starts two timers, and
// has FormCreate read the version block and paint name and version into that picture. The labels
// then double as storage: the update check compares the fetched page with the text of lbVersion.
// AboutMode is the switch the mouse, key and filter handlers share. The update check runs from a
// question through VersionPageUrl and FetchVersionPage to a registered download callback, or to
// the web site when none is registered.
TfvAbout* fvAbout = nullptr;
// FormCreate reads this once, during construction, so a different file has to be named before the
// window is created.
QString TfvAbout::VersionFile;

namespace {

// The static is created on first use, so a registration made during start-up does not depend on
// the order in which globals are initialised. It is returned by reference so that
// SetServicePackDownload can assign to it; an empty function tests false in
// lbCheckForUpdatesClick.
TServicePackDownload& ServicePackDownload() {
  static TServicePackDownload download;
  return download;
}

// The href is a dummy: QLabel leaves external links closed by default and emits linkActivated
// instead, which the constructor connects to the handlers. The text is escaped because it may come
// from a setting, as MakerSite's does.
QLabel* Link(const QString& text, const QString& hint, QWidget* parent) {
  auto* label =
      new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
  label->setToolTip(hint);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A missing main window, a missing setting and one of nothing but blanks all end at the built-in
// address. The constructor uses the result as link text, and URLWebsiteClick asks again, so a
// setting changed in between takes effect on the click.
QString MakerSite() {
  QString site;
  if (fvMain)
    site = fvMain->SettingsKey().readString(QStringLiteral("Web"), QStringLiteral("Home"));
  site = site.trimmed();
  return site.isEmpty() ? QStringLiteral("https://www.formvale.com") : site;
}

}  // namespace

// Replaces whatever was registered before. Passing an empty function unregisters, and the update
// check then falls back to the web site.
void SetServicePackDownload(TServicePackDownload download) {
  ServicePackDownload() = std::move(download);
}

TfvAbout::TfvAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fvAbout"));
  setProperty("HelpContext", 5207);  // F1 anywhere in the window
  // close() therefore also deletes the window, through deleteLater, so it has to be created with
  // new, and code holding fvAbout must expect it to become null.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("About Formvale"));
  resize(534, 343);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  pnMainPanel = new QFrame(this);
  pnMainPanel->setObjectName(QStringLiteral("pnMainPanel"));
  pnMainPanel->setFrameShape(QFrame::Panel);
  pnMainPanel->setFrameShadow(QFrame::Raised);
  outer->addWidget(pnMainPanel);

  // The window paints its own background (no see-through black under a compositor).
  setAutoFillBackground(true);
  pnMainPanel->setAutoFillBackground(true);
  auto* panelLayout = new QVBoxLayout(pnMainPanel);
  panelLayout->setContentsMargins(15, 15, 15, 15);
  // The product picture: drawn here with the program's name and version (DrawProductPicture);
  // the other texts and the links sit on it.
  Image1 = new QLabel(pnMainPanel);
  Image1->setObjectName(QStringLiteral("Image1"));
  // With the two 15-pixel margins the picture takes 530 of the 534 pixels in width and 338 of the
  // 343 in height, which leaves a little for the panel's frame. A change to one of these sizes
  // needs the others checked.
  Image1->setFixedSize(500, 308);
  panelLayout->addWidget(Image1, 0, Qt::AlignCenter);
  QPalette onPicture = Image1->palette();
  onPicture.setColor(QPalette::WindowText, Qt::white);
  onPicture.setColor(QPalette::Link, QColor(255, 230, 120));
  Image1->setPalette(onPicture);
  // This layout belongs to the picture, so labels created below with pnMainPanel as parent become
  // children of Image1 once they are added, and are painted over it.
  auto* layout = new QVBoxLayout(Image1);
  auto* top = new QHBoxLayout();
  BurstImage = new QLabel(Image1);
  BurstImage->setObjectName(QStringLiteral("BurstImage"));
  BurstImage->setFixedSize(32, 32);
  top->addStretch();
  top->addWidget(BurstImage);
  layout->addLayout(top);

  lbTitle = new QLabel(Vexmo::LoadResString(Vexmo::ResApplicationTitle), pnMainPanel);
  QFont big = lbTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  lbTitle->setFont(big);
  lbTitle->setAlignment(Qt::AlignCenter);
  lbTitle->setWordWrap(true);
  // The question marks are a marker as well as a placeholder: FormCreate takes them as proof that
  // no version could be read.
  lbVersion = new QLabel(QStringLiteral("??.??"), pnMainPanel);
  lbVersion->setObjectName(QStringLiteral("lbVersion"));
  lbVersion->setAlignment(Qt::AlignCenter);
  lbTaxYear = new QLabel(QStringLiteral("Reporting Year 2015"), pnMainPanel);
  lbTaxYear->setObjectName(QStringLiteral("lbTaxYear"));
  lbTaxYear->setAlignment(Qt::AlignCenter);
  lbLegal = new QLabel(pnMainPanel);
  lbLegal->setObjectName(QStringLiteral("lbLegal"));
  lbLegal->setAlignment(Qt::AlignCenter);
  lbLegal->setWordWrap(true);

  URLEmail = Link(QStringLiteral("Email Tech Support"),
                  QStringLiteral("E-Mail your technical support questions...|"), pnMainPanel);
  URLEmail->setObjectName(QStringLiteral("URLEmail"));
  URLWebsite = Link(MakerSite(), QStringLiteral("Visit our website|"), pnMainPanel);
  URLWebsite->setObjectName(QStringLiteral("URLWebsite"));
  lbCheckForUpdates =
      Link(QStringLiteral("Check for Updates"),
           QStringLiteral("Check the Vexmo website for available updates|"), pnMainPanel);
  lbCheckForUpdates->setObjectName(QStringLiteral("lbCheckForUpdates"));
  // Splash mode: the links are off.
  URLEmail->setEnabled(false);
  URLWebsite->setEnabled(false);
  lbCheckForUpdates->setEnabled(false);
  lbCheckForUpdates->setVisible(false);
  connect(URLEmail, &QLabel::linkActivated, this, [this] { URLEmailClick(); });
  connect(URLWebsite, &QLabel::linkActivated, this, [this] { URLWebsiteClick(); });
  connect(lbCheckForUpdates, &QLabel::linkActivated, this, [this] { lbCheckForUpdatesClick(); });

  marqueeText_ = QStringLiteral(
      "Need forms?  Click the \"Order Forms\" link (displayed in red) on the status bar. . .");
  Marquee = new QLabel(marqueeText_, pnMainPanel);
  Marquee->setObjectName(QStringLiteral("Marquee"));

  // The name and version are drawn in the picture; the labels below start under them, whatever
  // the length of the legal notice (a stretch here let the year rise into the version).
  // (No spacing is set beside a spacer: one between the burst row and the year.)
  layout->addSpacing(VersionArea(Image1->size()).bottom() + 6 - BurstImage->height() -
                     layout->spacing() - layout->contentsMargins().top());
  layout->addWidget(lbTitle);
  layout->addWidget(lbVersion);
  // Both labels stay hidden because DrawProductPicture paints their texts. They must still exist,
  // since the picture and the update check read from them.
  lbTitle->hide();
  lbVersion->hide();
  layout->addWidget(lbTaxYear);
  layout->addWidget(lbLegal);
  auto* links = new QHBoxLayout();
  links->addWidget(URLEmail);
  links->addWidget(URLWebsite);
  links->addWidget(lbCheckForUpdates);
  layout->addLayout(links);
  layout->addStretch();
  layout->addWidget(Marquee);

  // Clicks on the panel, the pictures and the plain labels close an about box.
  for (QWidget* w : std::initializer_list<QWidget*>{pnMainPanel, Image1, BurstImage, lbTitle,
                                                    lbVersion, lbLegal, lbTaxYear, Marquee}) {
    // The three link labels are left out of this list, so the filter does not swallow the presses
    // that their linkActivated signals depend on.
    w->installEventFilter(this);
  }

  Timer1 = new QTimer(this);
  // DelayTicks and FrameTick count these 100 ms steps, so another interval would change the speed
  // of the whole burst animation.
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  MarqueeTimer = new QTimer(this);
  MarqueeTimer->setInterval(25 * 4);
  connect(MarqueeTimer, &QTimer::timeout, this, [this] {
    // The offset runs over the text plus the four blanks appended below, so the last character and
    // the first are kept apart as the line wraps. At offset 1 the label shows everything from the
    // second character on, followed by the first one.
    marqueeOffset_ = (marqueeOffset_ + 1) % (marqueeText_.size() + 4);
    const QString padded = marqueeText_ + QStringLiteral("    ");
    Marquee->setText(padded.mid(marqueeOffset_) + padded.left(marqueeOffset_));
  });
  MarqueeTimer->start();

  // Has to follow the creation of the labels and the picture, because it fills the former and
  // paints their texts into the latter.
  FormCreate();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The window's own centre is (266, 171) for 534 by 343. On a free area of 1920 by 1080 at the
    // origin, whose centre is (959, 539), the window lands at (693, 368).
    move(screen->availableGeometry().center() - rect().center());
  }
  // Set last: when FormCreate throws, the destructor of this class does not run, and the global
  // must not be left pointing at a half-built window.
  fvAbout = this;
}

TfvAbout::~TfvAbout() {
  // The test keeps a window that has since taken over the global from being forgotten when an
  // older one is deleted.
  if (fvAbout == this) fvAbout = nullptr;
}

// Fills the legal and version labels, then paints the picture from them. Without a version the
// program is ended: the user is told, the main window, if there is one, is asked to terminate, and
// the exception leaves the constructor.
void TfvAbout::FormCreate() {
  try {
    // The program's own block is compiled in: no need to read the program file for it.
    std::optional<TVerInfoRes> fromFile;
    if (!VersionFile.isEmpty()) fromFile.emplace(VersionFile);
    // The reference may point into fromFile, so that optional has to live as long as info is used.
    const TVerInfoRes& info = fromFile ? *fromFile : TVerInfoRes::Own();
    lbLegal->setText(info.GetString(TVerInfoRes::viLegalCopyright));
    lbVersion->setText(FvVersionText(info));
  } catch (const std::exception&) {
    // read errors leave the design text
  }
  // Reached after a read error as well as after a normal read, since the handler above swallows
  // the exception. The throw below stands outside the try block, so it is not swallowed too.
  if (lbVersion->text().trimmed() == QLatin1String("??.??")) {
    fvui::prompter().beep();
    fvui::prompter().message(fvui::MessageKind::Plain, QString(),
                             QStringLiteral("Version information unavailable?"));
    if (fvMain) fvMain->Terminate(1);
    throw fvdm::ProgramTerminated(1);
  }
  DrawProductPicture();
  // The burst icons are read when the first burst shows (SetBurstFrame), seconds after start.
}

// Paints in logical pixels onto a pixmap scaled for the screen: at a ratio of 2 the 500 by 308
// picture has 1000 by 616 real pixels, while the coordinates below stay the same. Call it again
// after changing lbTitle or lbVersion, because the picture holds a painted copy of their texts.
void TfvAbout::DrawProductPicture() {
  const QSize size = Image1->size();
  const qreal ratio = Image1->devicePixelRatioF();
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF area(QPointF(0, 0), QSizeF(size));
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0.0, QColor(16, 48, 112));
  sky.setColorAt(1.0, QColor(70, 130, 200));
  p.fillRect(area, sky);
  p.setPen(QPen(QColor(255, 255, 255, 160), 2));
  p.drawRoundedRect(area.adjusted(6, 6, -6, -6), 12, 12);
  // The program's name in the upper part, the version under it.
  QFont name = font();
  name.setBold(true);
  name.setPixelSize(34);
  p.setFont(name);
  p.setPen(Qt::white);
  p.drawText(QRectF(NameArea(size)), Qt::AlignCenter | Qt::TextWordWrap, lbTitle->text());
  QFont version = font();
  version.setPixelSize(18);
  p.setFont(version);
  p.setPen(QColor(255, 230, 120));
  p.drawText(QRectF(VersionArea(size)), Qt::AlignCenter,
             QStringLiteral("Version ") + lbVersion->text().trimmed());
  // Painting has to end before the pixmap is handed to the label.
  p.end();
  Image1->setPixmap(picture);
}

QRect TfvAbout::NameArea(const QSize& picture) { return QRect(20, 40, picture.width() - 40, 90); }

// QRect counts its last row, so bottom() is 135 + 30 - 1 = 164. The constructor starts the visible
// labels 6 pixels further down, at about 170, so moving this area moves them too.
QRect TfvAbout::VersionArea(const QSize& picture) {
  return QRect(20, 135, picture.width() - 40, 30);
}

// The update link needs both calls because the constructor hides it as well as disabling it.
// Nothing here switches back to splash mode.
void TfvAbout::SetAboutMode() {
  URLEmail->setEnabled(true);
  URLWebsite->setEnabled(true);
  lbCheckForUpdates->setVisible(true);
  lbCheckForUpdates->setEnabled(true);
  AboutMode = true;
  lbTaxYear->setCursor(Qt::PointingHandCursor);
}

// --- animation ---------------------------------------------------------------------------------

void TfvAbout::showEvent(QShowEvent* event) {
  // Runs on every show, so the hide and show in lbCheckForUpdatesClick also restart the wait.
  // Timer1Timer clears its counters during the wait, and a new series of ten bursts follows.
  DelayTicks = 50;  // five seconds before the first burst
  QDialog::showEvent(event);
}

// Loads the icons on first use and keeps them. An index outside the list clears the picture and is
// stored as -1, which is how Timer1Timer ends a burst.
void TfvAbout::SetBurstFrame(int index) {
  if (BurstImageList.isEmpty()) {
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_MessageBoxInformation, QStyle::SP_DialogYesButton, QStyle::SP_DialogApplyButton,
        QStyle::SP_DialogOkButton};
    for (QStyle::StandardPixmap p : icons) BurstImageList << fvui::standardIcon(p, this);
  }
  burstFrame_ = index;
  if (index < 0 || index >= BurstImageList.size()) {
    burstFrame_ = -1;
    BurstImage->clear();
  } else {
    BurstImage->setPixmap(BurstImageList[index].pixmap(32, 32));
  }
}

// Waits out DelayTicks, then plays ten bursts with growing pauses. Ticks 1 to 3 show an icon, 4
// clears it and 5 counts the burst.
void TfvAbout::Timer1Timer() {
  if (DelayTicks > 0) {
    --DelayTicks;
    FrameTick = 0;
    BurstCount = 0;
    return;
  }
  if (BurstCount >= 10) return;
  // The limit grows with the count. After the first burst it is 54, so FrameTick runs to 55 and
  // the second burst starts 55 ticks, or 5.5 seconds, after the first; the third follows 105 ticks
  // after the second.
  if (FrameTick > 50 * BurstCount + 4) FrameTick = 0;
  ++FrameTick;
  switch (FrameTick) {
    case 1:
    case 2:
    case 3:
      SetBurstFrame(FrameTick);
      break;
    case 4:
      SetBurstFrame(-1);
      break;
    case 5:
      ++BurstCount;
      break;
    default:
      break;
  }
}

// --- closing -----------------------------------------------------------------------------------

void TfvAbout::mousePressEvent(QMouseEvent* event) {
  if (AboutMode) {
    close();
    return;
  }
  event->accept();  // the splash ignores clicks
}

// Neither branch hands the key to QDialog, whose own handling would dismiss the splash on Escape.
void TfvAbout::keyPressEvent(QKeyEvent* event) {
  if (AboutMode) {
    close();
    return;
  }
  event->accept();  // and keys, Escape included
}

// In about mode the year label acts as a link: it is underlined under the pointer, and a press
// shows the folders instead of closing the window. On the other watched widgets, and on the year
// label in splash mode, a press is consumed here and closes the window only in about mode.
bool TfvAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbTaxYear && AboutMode) {
    QFont f = lbTaxYear->font();
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
      f.setUnderline(event->type() == QEvent::Enter);
      lbTaxYear->setFont(f);
    } else if (event->type() == QEvent::MouseButtonPress) {
      fvui::runGuarded([this] { lbTaxYearClick(); });
      // Returning true stops the press here, so it cannot travel on to mousePressEvent and close
      // the window.
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseButtonPress) {
    if (AboutMode) close();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// --- links -------------------------------------------------------------------------------------

QString TfvAbout::InstallationFoldersText() {
  // The help folder of this installation: where the user guide's compressed help is found.
  const bool guide = !UserGuideFolder.isEmpty() &&
                     QFileInfo(QDir(UserGuideFolder).filePath(QStringLiteral("fvhelp.qch"))).isFile();
  const QString help = !guide ? QStringLiteral("NOT INSTALLED PROPERLY?")
                           : QDir::toNativeSeparators(UserGuideFolder + QLatin1Char('/'));
  return QStringLiteral("INSTALLATION FOLDERS:\r\n\r\nSERVER: ") +
         QDir::toNativeSeparators(ProgramFolder + QLatin1Char('/')) + QStringLiteral("\r\n") +
         QStringLiteral("C-USER: ") + help;
}

void TfvAbout::lbTaxYearClick() {
  fvui::prompter().message(fvui::MessageKind::Information,
                           Vexmo::LoadResString(Vexmo::ResApplicationTitle),
                           InstallationFoldersText());
}

void TfvAbout::URLEmailClick() {
  if (!URLEmail->isEnabled()) return;
  // The main timer starts the request on its next tick, once this window is gone.
  if (fvMain) fvMain->SetSupportRequestPending(true);
  close();
}

void TfvAbout::URLWebsiteClick() {
  if (fvMain) fvMain->OpenWebPage(MakerSite());
}

QUrl TfvAbout::VersionPageUrl(const QString& host) {
  QString text = host.trimmed();
  if (text.isEmpty()) return QUrl();
  // Without a scheme in front, the host in "host:8443" could be parsed as the scheme.
  if (!text.contains(QStringLiteral("://"))) text = QStringLiteral("https://") + text;
  QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
      url.hasFragment() || (url.path() != QString() && url.path() != QLatin1String("/"))) {
    return QUrl();
  }
  const QString scheme = url.scheme().toLower();
  const QHostAddress address(url.host());
  const bool loopback = url.host() == QLatin1String("localhost") || address.isLoopback();
  if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && loopback)) {
    return QUrl();
  }
  url.setPath(QStringLiteral("/CheckVersion.php"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("Alias"), QStringLiteral("FV2015"));
  url.setQuery(query);
  return url;
}

// Waits in a local event loop, so timers and other events of the program keep running until it
// returns. The reply belongs to the local manager and cannot outlive this call.
std::optional<QString> TfvAbout::FetchVersionPage(const QUrl& url) {
  if (!url.isValid()) return std::nullopt;
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setTransferTimeout(10000);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(15000, &loop, &QEventLoop::quit);  // a last guard
  // A reply that is already finished will not emit the signal again, so entering the loop then
  // would wait for the 15-second guard.
  if (!reply->isFinished()) loop.exec();
  std::optional<QString> result;
  if (reply->isFinished() && reply->error() == QNetworkReply::NoError) {
    // At most 65536 bytes are taken; a longer page is cut there, not refused.
    result = QString::fromUtf8(reply->read(64 * 1024));
  }
  reply->abort();
  reply->deleteLater();
  return result;
}

void TfvAbout::lbCheckForUpdatesClick() {
  // This window stays on top of others, so it is hidden while the question is open.
  hide();
  const int answer = Vexmo::MessageBoxTopMost(
      QStringLiteral("This will require an Internet connection.\r\n\r\nDo you want to proceed?"),
      QStringLiteral("Check for Update"), Vexmo::mbsYesNo, Vexmo::mdbFirst, Vexmo::miQuestion);
  show();
  if (answer != Vexmo::IDYES) return;

  Marquee->hide();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QCoreApplication::processEvents();
  // Without a main window the host is empty, which gives an invalid address, then no page, and so
  // ends in the same connection message as a failed request.
  const QString host = fvMain ? fvMain->Settings().VersionHost : QString();
  const std::optional<QString> page = FetchVersionPage(VersionPageUrl(host));
  QApplication::restoreOverrideCursor();
  if (!page) {
    hide();
    // The destructor brings back the window and its marquee however this block is left, also when
    // an exception passes through.
    struct Restore {
      TfvAbout* about;
      ~Restore() {
        about->Marquee->show();
        about->show();
      }
    } restore{this};
    // The code after this block reads page without another test, so it relies on this call not
    // returning normally.
    Vexmo::ErrorAbort(QStringLiteral("Failed to connect. Try again later"));
  }
  Marquee->show();
  show();

  const QString version = page->trimmed();
  if (version.isEmpty()) return;
  // The texts are compared for equality, not order: whatever differs from the shown version, apart
  // from "?", is treated as an available update.
  if (version == QLatin1String("?") || version == lbVersion->text().trimmed()) {
    fvui::prompter().message(fvui::MessageKind::Information,
                             Vexmo::LoadResString(Vexmo::ResApplicationTitle),
                             QStringLiteral("No new updates are available."));
    return;
  }
  if (!InstallationRecognised) {
    if (fvMain) {
      fvMain->ExplainBadInstallation(QStringLiteral("Unable to install Service Pack ") + version);
    }
    close();
    throw fvui::SilentAbort();
  }
  if (ServicePackDownload()) {
    // Moves this top-most window out of the way of the download window. Front raises it again when
    // the callback returns or throws.
    lower();
    struct Front {
      TfvAbout* about;
      ~Front() { about->raise(); }
    } front{this};
    // The set-up goes to this user's own download folder, which no one else can write.
    ServicePackDownload()(this, version, QStringLiteral("FV2015"),
                          fvdownload::UserDownloadFolder());
    return;
  }
  // No download window in this build: say what is available and open the maker's site.
  fvui::prompter().message(fvui::MessageKind::Information,
                           Vexmo::LoadResString(Vexmo::ResApplicationTitle),
                           QStringLiteral("Version %1 is available.\r\n\r\nThe Formvale web site "
                                          "will be opened so that you can download it.")
                               .arg(version));
  if (fvMain) fvMain->OpenWebPage(MakerSite());
}
