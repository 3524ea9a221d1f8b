// The report preview window: pages shown as images at the chosen zoom, paging, go-to,
// zoom steps, printing and printer set-up, and the generation's progress.
#include "platform/report/TrptPreview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <functional>

#include "platform/report/ApplicationPrinter.h"
#include "platform/report/PrinterSetupDialog.h"
#include "platform/report/Prompts.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/HintText.h"

TrptPreview* rptPreview = nullptr;

namespace {

void applyHint(QWidget* w, const QString& hint) { fvui::setHint(w, hint); }

// The page image; clicks zoom (left in, right out).
class PageView : public QWidget {
 public:
  explicit PageView(TrptPreview* preview) : QWidget(nullptr), preview_(preview) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  std::function<void(Qt::MouseButton)> onClick;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    const QImage& img = preview_->pageImage();
    if (!img.isNull()) p.drawImage(QPoint((width() - img.width()) / 2, 0), img);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (onClick) onClick(e->button());
  }

 private:
  TrptPreview* preview_;
};

int digitsFor(int pageCount) {
  if (pageCount <= 9) return 1;
  if (pageCount < 100) return 2;
  if (pageCount < 1000) return 3;
  if (pageCount <= 9999) return 4;
  return 5;
}

}  // namespace

TrptPreview* TrptPreview::CreateForReport(QWidget* owner, fvreport::Report* report) {
  return new TrptPreview(owner, report);
}

TrptPreview::TrptPreview(QWidget* owner, fvreport::Report* report)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), report_(report) {
  setAttribute(Qt::WA_DeleteOnClose);
  buildUi();
  rptPreview = this;
  if (report) setWindowTitle(QStringLiteral("Preview - ") + report->title());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize s = screen->geometry().size();
    setGeometry(10, 35, s.width() - 20, s.height() - 70);
  }
  if (!report) return;
  connect(report, &fvreport::Report::pageAdded, this, &TrptPreview::onPageAdded);
  connect(report, &fvreport::Report::progress, this, &TrptPreview::onProgress);
  connect(report, &fvreport::Report::finished, this, &TrptPreview::onFinished);
  if (report->status() == fvreport::Report::Status::Idle) {
    report->startAsync();
  } else {
    if (report->pageCount() > 0) onPageAdded(report->pageCount());
    if (report->isFinished()) onFinished();
  }
}

TrptPreview::~TrptPreview() {
  // The children outlive this part of the window for a moment: no more calls into it.
  edPageNo->disconnect(this);
  for (QWidget* w : findChildren<QWidget*>()) w->removeEventFilter(this);
  pnTools->removeEventFilter(this);
  if (rptPreview == this) rptPreview = nullptr;
}

void TrptPreview::buildUi() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  pnTools = new QFrame(this);
  pnTools->setObjectName(QStringLiteral("pnTools"));
  pnTools->setFrameShape(QFrame::StyledPanel);
  auto* tools = new QHBoxLayout(pnTools);
  auto button = [&](const QString& caption, const QString& hint, void (TrptPreview::*slot)()) {
    auto* b = new QPushButton(caption, pnTools);
    applyHint(b, hint);
    if (slot) connect(b, &QPushButton::clicked, this, slot);
    tools->addWidget(b);
    return b;
  };
  btnFirst = button(QStringLiteral("&First"), QStringLiteral("First page|"), &TrptPreview::First);
  btnPrior = button(QStringLiteral("&Prior"), QStringLiteral("Prior page|"), &TrptPreview::Prior);
  btnNext = button(QStringLiteral("&Next"), QStringLiteral("Next page|"), &TrptPreview::Next);
  btnLast = button(QStringLiteral("&Last"), QStringLiteral("Last page|"), &TrptPreview::Last);
  btnGoTo = button(QStringLiteral("&Go To"), QString(), &TrptPreview::GoTo);
  auto* pageBox = new QVBoxLayout;
  lbPageNo = new QLabel(QStringLiteral("Page #"), pnTools);
  edPageNo = new QLineEdit(pnTools);
  edPageNo->setFixedWidth(48);
  lbPageNo->setBuddy(edPageNo);
  pageBox->addWidget(lbPageNo);
  pageBox->addWidget(edPageNo);
  tools->addLayout(pageBox);
  btn1to1 =
      button(QStringLiteral("&1-1"), QStringLiteral("Actual size|"), &TrptPreview::ActualSize);
  btnFit =
      button(QStringLiteral("Fi&t"), QStringLiteral("Fit page width|"), &TrptPreview::FitWidth);
  btnPrint = button(QStringLiteral("P&rint"), QString(), &TrptPreview::Print);
  btnSetup = button(QStringLiteral("&Setup"), QString(), &TrptPreview::Setup);
  btnCancel =
      button(QStringLiteral("&Cancel"), QStringLiteral("Cancel processing and exit...|"), nullptr);
  connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
  tools->addStretch(1);
  root->addWidget(pnTools);

  auto* view = new PageView(this);
  view->onClick = [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) {
      if (zoom_ < kMaxZoom) zoomStep(kZoomStep);
    } else if (b == Qt::RightButton) {
      zoomStep(-kZoomStep);
    }
    btn1to1->setEnabled(true);
    btnFit->setEnabled(true);
  };
  pageView = view;
  scroll = new QScrollArea(this);
  scroll->setWidget(pageView);
  scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  root->addWidget(scroll, 1);

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  pnPageCount = new QLabel(status);
  pnPageCount->setVisible(false);
  pbProgress = new QProgressBar(status);
  pbProgress->setRange(0, 100);
  pbProgress->setValue(0);
  pnPrinterName = new QLabel(status);
  applyHint(pnPrinterName, QStringLiteral("Name of printer to be used|"));
  pnPort = new QLabel(status);
  applyHint(pnPort, QStringLiteral("Port to which this printer is connected|"));
  pnServer = new QLabel(status);
  applyHint(pnServer, QStringLiteral("Server that controls the selected printer|"));
  pnLocation = new QLabel(status);
  applyHint(pnLocation, QStringLiteral("WinNT - Printer location~Win32 - Printer comment|"));
  status->addWidget(pnPageCount);
  status->addWidget(pbProgress);
  status->addWidget(pnPrinterName);
  status->addWidget(pnPort);
  status->addWidget(pnServer);
  status->addWidget(pnLocation, 1);
  root->addWidget(status);

  // Generating: no printing, set-up or go-to yet.
  for (QWidget* w : {static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnSetup),
                     static_cast<QWidget*>(btnGoTo), static_cast<QWidget*>(edPageNo)}) {
    w->setEnabled(false);
  }
  for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) b->setEnabled(false);

  connect(edPageNo, &QLineEdit::textEdited, this, [this] { pageNumberEntered(); });
  connect(edPageNo, &QLineEdit::editingFinished, this, [this] { pageNumberEntered(); });

  // The window sees every key first, as the paging keys work wherever the focus is.
  pnTools->installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

int TrptPreview::pageCount() const { return report_ ? report_->pageCount() : 0; }

qreal TrptPreview::screenDpi() const {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? s->logicalDotsPerInchX() : 96.0;
}

void TrptPreview::render() {
  if (!report_ || page_ < 1 || page_ > report_->pageCount()) {
    image_ = QImage();
  } else {
    image_ = fvreport::renderPageImage(report_->page(page_ - 1), screenDpi() * zoom_ / 100.0);
  }
  const QSize size = image_.isNull() ? QSize(1, 1) : image_.size();
  pageView->resize(std::max(size.width(), scroll->viewport()->width()), size.height());
  pageView->update();
}

void TrptPreview::showPage(int page) {
  const int count = pageCount();
  if (count == 0) return;
  page_ = std::clamp(page, 1, count);
  render();
}

void TrptPreview::setZoom(int percent) {
  zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
  render();
}

void TrptPreview::zoomStep(int delta) {
  zoomTouched_ = true;
  fitMode_ = false;
  setZoom(zoom_ + delta);
}

void TrptPreview::zoomToFit() {
  const int count = pageCount();
  if (count == 0 || page_ < 1) return;
  const qreal pageWidthPx = report_->page(page_ - 1).sizePt.width() / 72.0 * screenDpi();
  const int avail = scroll->viewport()->width() - scroll->verticalScrollBar()->sizeHint().width();
  setZoom(int(avail * 100 / pageWidthPx));
}

void TrptPreview::onPageAdded(int count) {
  if (page_ == 0 && count >= 1) {
    showPage(1);
    UpdatePrinterInfo();
  }
  if (!finished_ && !zoomTouched_) {
    if (count <= 2 && zoom_ != 100) {
      setZoom(100);
    } else if (count > 2 && zoom_ != kInitialZoom) {
      setZoom(kInitialZoom);
    }
  }
  UpdatePageCount();
  if (!btnGoTo->isEnabled()) UpdateNavigationButtons();
}

void TrptPreview::onProgress(int percent) {
  UpdatePageCount();
  pbProgress->setValue(percent);
  if (!btnGoTo->isEnabled()) UpdateNavigationButtons();
}

void TrptPreview::onFinished() {
  if (!report_) return;
  if (report_->pageCount() > 0 && page_ == 0) onPageAdded(report_->pageCount());
  enterFinishedState();
}

void TrptPreview::enterFinishedState() {
  applyHint(btnPrint, QStringLiteral("Print this report|"));
  applyHint(btnSetup, QStringLiteral("Printer setup|"));
  applyHint(btnGoTo, QStringLiteral("Go to a specific page|"));
  btnPrint->setEnabled(true);
  btnSetup->setEnabled(true);
  btnGoTo->setEnabled(true);
  edPageNo->setEnabled(true);
  QPalette pal = edPageNo->palette();
  pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::Active, QPalette::Base));
  edPageNo->setPalette(pal);
  btnCancel->setText(QStringLiteral("E&xit"));
  applyHint(btnCancel, QStringLiteral("Exit this preview|"));
  pbProgress->setValue(0);
  pnPageCount->setVisible(true);
  finished_ = true;
  UpdatePrinterInfo();
}

void TrptPreview::UpdateNavigationButtons() {
  const int count = pageCount();
  btnFirst->setEnabled(page_ > 1);
  btnPrior->setEnabled(page_ > 1);
  btnNext->setEnabled(page_ >= 1 && page_ < count);
  btnLast->setEnabled(page_ >= 1 && page_ < count);
}

void TrptPreview::UpdatePageCount() {
  const QString text =
      QStringLiteral("Page %1 of %2").arg(QString::number(page_), QString::number(pageCount()));
  pnPageCount->setText(text);
  pnPageCount->setFixedWidth(pnPageCount->fontMetrics().horizontalAdvance(text) + 6);
  if (!finished_ && !zoomTouched_ && pageCount() <= 2 && zoom_ != 100) setZoom(100);
}

void TrptPreview::UpdatePrinterInfo() {
  UpdatePageCount();
  const fvreport::PrinterPanes panes = fvreport::printerPanes(fvreport::applicationPrinterName());
  auto pane = [](QLabel* label, const QString& text) {
    label->setText(text);
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(text) + 6);
  };
  pane(pnPrinterName, panes.name);
  pane(pnServer, panes.server);
  pane(pnPort, panes.port);
  pnLocation->setText(panes.location);
  UpdateNavigationButtons();
}

void TrptPreview::First() {
  QApplication::processEvents();
  showPage(1);
  UpdatePrinterInfo();
}

void TrptPreview::Prior() {
  QApplication::processEvents();
  showPage(page_ - 1);
  UpdatePrinterInfo();
}

void TrptPreview::Next() {
  QApplication::processEvents();
  showPage(page_ + 1);
  UpdatePrinterInfo();
}

void TrptPreview::Last() {
  QApplication::processEvents();
  showPage(pageCount());
  UpdatePrinterInfo();
}

void TrptPreview::GoTo() {
  edPageNo->setMaxLength(digitsFor(pageCount()));
  edPageNo->setEnabled(true);
  edPageNo->setFocus();
}

void TrptPreview::pageNumberEntered() {
  const QString text = edPageNo->text();
  if (text.isEmpty()) return;
  bool ok = false;
  const int n = text.toInt(&ok);
  if (ok && n >= 1 && n <= pageCount() && !text.contains(QLatin1Char('+')) &&
      !text.contains(QLatin1Char('-'))) {
    showPage(n);
  } else {
    fvreport::beep();
    edPageNo->clear();
  }
  UpdatePrinterInfo();
}

void TrptPreview::ActualSize() {
  zoomTouched_ = true;
  fitMode_ = false;
  setZoom(100);
  btn1to1->setEnabled(false);
  btnFit->setEnabled(true);
  UpdateNavigationButtons();
}

void TrptPreview::FitWidth() {
  zoomTouched_ = true;
  fitMode_ = true;
  zoomToFit();
  btnFit->setEnabled(false);
  btn1to1->setEnabled(true);
}

void TrptPreview::Print() {
  if (!report_) return;
  QVector<QPair<QWidget*, bool>> states;
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    states.append({w, w->isEnabled()});
    w->setEnabled(false);
  }
  struct Restore {
    QVector<QPair<QWidget*, bool>>& states;
    ~Restore() {
      for (const auto& [w, enabled] : states) w->setEnabled(enabled);
    }
  } restore{states};
  report_->print();
}

void TrptPreview::Setup() {
  if (!report_) return;
  lower();
  raise();
  const QSize saved = size();
  resize(saved / 2);
  QString chosen;
  bool accepted = false;
  try {
    fvreport::TPrinterSetupDialog dialog(report_->printer(), fvreport::applicationPrinterName(),
                                         this);
    accepted = fvreport::execModal(dialog) == QDialog::Accepted;
    chosen = dialog.PrinterName();
  } catch (...) {
    // A set-up dialog that fails leaves the printer as it was.
  }
  resize(saved);
  if (accepted) {
    if (!chosen.isEmpty() && (fvreport::isKnownPrinter(chosen) || fvreport::isPdfPrinter(chosen))) {
      fvreport::setApplicationPrinterName(chosen);
    } else {
      fvreport::setApplicationPrinterName(QPrinterInfo::defaultPrinterName());
    }
  }
  UpdatePrinterInfo();
}

void TrptPreview::closeEvent(QCloseEvent* event) {
  if (finished_ || !report_ || report_->status() != fvreport::Report::Status::Generating) {
    event->accept();
    return;
  }
  lower();
  raise();
  const QString text = windowTitle() + QStringLiteral("\r\n") +
                       QStringLiteral("has not finished!") + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("Do you want to abort?");
  // The confirmation of an unfinished task: Yes and No under the caption "Confirm".
  if (fvreport::askYesNo(QStringLiteral("Confirm"), text)) {
    report_->cancel();
    event->accept();
  } else {
    event->ignore();
  }
}

bool TrptPreview::handlePreviewKey(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  QScrollBar* h = scroll->horizontalScrollBar();
  QScrollBar* v = scroll->verticalScrollBar();
  switch (e->key()) {
    case Qt::Key_PageUp:
      ctrl ? First() : Prior();
      return true;
    case Qt::Key_PageDown:
      ctrl ? Last() : Next();
      return true;
    case Qt::Key_Home:
      First();
      return true;
    case Qt::Key_End:
      Last();
      return true;
    case Qt::Key_Left:
      h->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return true;
    case Qt::Key_Right:
      h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return true;
    case Qt::Key_Up:
      v->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return true;
    case Qt::Key_Down:
      v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return true;
    case Qt::Key_Plus:
      if (zoom_ < kMaxZoom) zoomStep(kZoomStep);
      btn1to1->setEnabled(true);
      btnFit->setEnabled(true);
      return true;
    case Qt::Key_Minus:
      zoomStep(-kZoomStep);
      btn1to1->setEnabled(true);
      btnFit->setEnabled(true);
      return true;
    default:
      return false;
  }
}

void TrptPreview::keyPressEvent(QKeyEvent* event) {
  if (!handlePreviewKey(event)) QWidget::keyPressEvent(event);
}

bool TrptPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == edPageNo) {
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        edPageNo->setFocus();
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        edPageNo->clear();
        edPageNo->setFocus();
        return true;
      }
    }
    return handlePreviewKey(key);
  }
  if (watched == pnTools && event->type() == QEvent::MouseButtonDblClick) {
    isMaximized() ? showNormal() : showMaximized();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TrptPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitMode_) {
    zoomToFit();
  } else {
    render();
  }
}
