// Unit About: TfvAbout, the About window. At start-up it is the splash shown while the other
// windows are created (clicks and keys do nothing then); from the Help menu it becomes the
// about box, with the links to technical support and the maker's site, the installation
// folders, the burst animation and the check for a newer version. The version page is asked
// over HTTPS only (plain HTTP to the loopback host alone, for tests); the about box never
// starts anything it fetched itself: a newer version goes to the service-pack download window.
// At most one exists; its global is empty when none does.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QUrl>
#include <functional>
#include <optional>

class QLabel;
class QFrame;
class QTimer;

class TfvAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TfvAbout(QWidget* parent = nullptr);
  ~TfvAbout() override;  // empties fvAbout

  // Switches to about mode: links enabled, clicks and keys close the window.
  void SetAboutMode();
  bool AboutMode = false;
  // Draws the product picture (Image1) with the program's name and version as the labels
  // hold them.
  void DrawProductPicture();
  // Where the picture has its name and its version drawn (the labels stand below them).
  static QRect NameArea(const QSize& picture);
  static QRect VersionArea(const QSize& picture);

  // Animation counters (100 ms ticks).
  int DelayTicks = 0;
  int FrameTick = 0;
  int BurstCount = 0;
  void Timer1Timer();
  // The icon the burst picture shows now (-1: none).
  int BurstFrame() const { return burstFrame_; }

  // Handlers of the links.
  void lbTaxYearClick();
  void URLEmailClick();
  void URLWebsiteClick();
  void lbCheckForUpdatesClick();
  // The text of the installation-folders box.
  static QString InstallationFoldersText();

  // The version page's address: host (a setting: "host", "host:port" or "https://host") +
  // "/CheckVersion.php?Alias=FV2015". Invalid for anything but HTTPS, or plain HTTP to the
  // loopback host.
  static QUrl VersionPageUrl(const QString& host);
  // GETs the page (10 s connect time-out); nullopt when the request fails.
  static std::optional<QString> FetchVersionPage(const QUrl& url);

  // The file whose version block is read (empty: the program file); tests name their own.
  static QString VersionFile;

  QFrame* pnMainPanel = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* lbTitle = nullptr;
  QLabel* lbVersion = nullptr;
  QLabel* lbLegal = nullptr;
  QLabel* lbTaxYear = nullptr;
  QLabel* URLEmail = nullptr;
  QLabel* URLWebsite = nullptr;
  QLabel* lbCheckForUpdates = nullptr;
  QLabel* Marquee = nullptr;
  QLabel* BurstImage = nullptr;
  QList<QIcon> BurstImageList;
  QTimer* Timer1 = nullptr;
  QTimer* MarqueeTimer = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void SetBurstFrame(int index);
  int burstFrame_ = -1;
  QString marqueeText_;
  int marqueeOffset_ = 0;
};

// The About window of the moment (empty when none exists).
extern TfvAbout* fvAbout;

// The service-pack download window (TfmDownloadServicePack) for a newer version: created with
// the version, the alias "FV2015" and TempFolder as destination, shown modally, closed. It lives
// with the online services, which register it here; until they do, the about box tells the
// user the version that is available and opens the maker's web site.
using TServicePackDownload = std::function<void(QWidget* about, const QString& version,
                                                const QString& alias, const QString& destination)>;
void SetServicePackDownload(TServicePackDownload download);
