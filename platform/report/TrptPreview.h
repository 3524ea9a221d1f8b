// The program's preview window for every report. It shows the pages while the report is
// being generated (with progress), pages with buttons and keys, zooms in steps within its
// limits, to actual size or to the page width, goes to a typed page number, prints the
// generated pages on the report printer, runs the printer set-up (which changes the
// application's printer), and asks before abandoning an unfinished generation. It stays
// on top of the program's windows and frees itself when closed.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/report/Report.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QFrame;

class TrptPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kInitialZoom = 75;
  static constexpr int kMinZoom = 10;
  static constexpr int kMaxZoom = 200;
  static constexpr int kZoomStep = 10;

  // Creates the window for the report (starting its generation when it has not begun),
  // captioned "Preview - " + the report's title, placed at (10, 35) and sized to the screen
  // less 20 by 70 pixels. The caller shows it (not modally).
  static TrptPreview* CreateForReport(QWidget* owner, fvreport::Report* report);
  TrptPreview(QWidget* owner, fvreport::Report* report);
  ~TrptPreview() override;

  void UpdateNavigationButtons();
  void UpdatePageCount();
  void UpdatePrinterInfo();

  // Page shown (1-based; 0 while there is none) and page count so far.
  int pageShown() const { return page_; }
  int pageCount() const;
  void showPage(int page);
  int zoom() const { return zoom_; }
  void setZoom(int percent);
  void zoomToFit();
  bool isFinished() const { return finished_; }
  // The report whose pages are shown (none once it is gone).
  fvreport::Report* report() const { return report_; }
  // The image of the page shown at the current zoom.
  const QImage& pageImage() const { return image_; }

  // Components, named for tests and for the windows that adjust them.
  QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast, *btnGoTo, *btn1to1, *btnFit, *btnPrint,
      *btnSetup, *btnCancel;
  QLineEdit* edPageNo;
  QLabel *lbPageNo, *pnPageCount, *pnPrinterName, *pnPort, *pnServer, *pnLocation;
  QProgressBar* pbProgress;
  QScrollArea* scroll;
  QFrame* pnTools;
  QWidget* pageView;

 public slots:
  void First();
  void Prior();
  void Next();
  void Last();
  void GoTo();
  void ActualSize();
  void FitWidth();
  void Print();
  void Setup();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildUi();
  void onPageAdded(int count);
  void onProgress(int percent);
  void onFinished();
  void enterFinishedState();
  void render();
  void pageNumberEntered();
  void zoomStep(int delta);
  bool handlePreviewKey(QKeyEvent* event);
  qreal screenDpi() const;

  QPointer<fvreport::Report> report_;
  int page_ = 0;
  int zoom_ = kInitialZoom;
  bool zoomTouched_ = false;  // the user chose a zoom: generation no longer sets it
  bool fitMode_ = false;
  bool finished_ = false;
  QImage image_;
};

// The open preview window (none when no preview is open).
extern TrptPreview* rptPreview;
