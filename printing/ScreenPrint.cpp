// Screen print of a window (see ScreenPrint.h).
#include "printing/ScreenPrint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "controls/TopMostDialogs.h"
#include "core/vexmo/Printers.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/ui/Prompter.h"
#include "printing/PageTargets.h"

// Captures a window as an image and prints it on one page. Execute builds a TPrintWindow, gives it
// the window and then the printer name, and runs it modally. OK leads to PrintImage, which opens a
// page target through OpenTarget, has DrawImageFitted paint the captured image and then finishes
// or aborts the job. wanted_ holds the name asked for and selected_ the printer it resolved to,
// which is the one printed on. The pointer here follows the print window constructed last.
TPrintWindow* PrintWindow = nullptr;

namespace fvprint {

QRect DrawImageFitted(TPageTarget& target, const QImage& image,
                      const std::function<bool(int done, int total)>& progress) {
  const QRect area = target.Clip();
  if (image.isNull() || area.isEmpty()) return QRect();
  // The smaller ratio wins so that both sides fit. An 800 x 600 image on a 2400 x 3000 area has
  // the ratios 3 and 5, so it becomes 2400 x 1800 with 600 free rows above and below.
  const double scale =
      std::min(double(area.width()) / image.width(), double(area.height()) / image.height());
  const QSize size(qMax(1, int(image.width() * scale)), qMax(1, int(image.height() * scale)));
  const QRect dest(area.left() + (area.width() - size.width()) / 2,
                   area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
  QPainter& painter = target.Painter();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Bands of whole source rows, each to the rows of the page it covers.
  const int bands = std::min(kScreenPrintBands, image.height());
  for (int band = 0; band < bands; ++band) {
    const int top = image.height() * band / bands;
    const int bottom = image.height() * (band + 1) / bands;
    // Both edges are computed from the whole image, so one band's bottom is the next one's top and
    // rounding leaves no gap or overlap. With 100 source rows on 250 page rows, the second band
    // takes source rows 6 to 12 and covers page rows 15 to 30.
    const int y0 = dest.top() + int(std::lround(double(dest.height()) * top / image.height()));
    const int y1 = dest.top() + int(std::lround(double(dest.height()) * bottom / image.height()));
    painter.drawImage(QRect(dest.left(), y0, dest.width(), y1 - y0), image,
                      QRect(0, top, image.width(), bottom - top));
    // Asked after each band, the last included, so a cancel at the very end still gives the empty
    // rectangle that PrintImage takes as failure.
    if (progress && !progress(band + 1, bands)) return QRect();
  }
  return dest;
}

}  // namespace fvprint

TPrintWindow::TPrintWindow(QWidget* parent) : QDialog(parent) {
  PrintWindow = this;
  setObjectName(QStringLiteral("PrintWindow"));
  setProperty("HelpContext", 5217);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Print Window (Screen Print)"));
  auto* layout = new QVBoxLayout(this);
  lbPartial = new QLabel(QStringLiteral("(partial view of window)"), this);
  layout->addWidget(lbPartial);
  gbWindowToPrint = new QGroupBox(this);
  gbWindowToPrint->setObjectName(QStringLiteral("gbWindowToPrint"));
  auto* wg = new QVBoxLayout(gbWindowToPrint);
  imFormToPrint = new QLabel(gbWindowToPrint);
  imFormToPrint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  imFormToPrint->setMinimumSize(320, 200);
  imFormToPrint->setMaximumSize(480, 300);
  wg->addWidget(imFormToPrint);
  layout->addWidget(gbWindowToPrint, 1);
  gbPrinter = new QGroupBox(QStringLiteral(" Printer Selected "), this);
  auto* pg = new QHBoxLayout(gbPrinter);
  lbPrinterToUse = new QLabel(gbPrinter);
  sbPrinterSetup = new QPushButton(QStringLiteral("..."), gbPrinter);
  sbPrinterSetup->setToolTip(QStringLiteral("Printer setup|"));
  pg->addWidget(lbPrinterToUse, 1);
  pg->addWidget(sbPrinterSetup);
  layout->addWidget(gbPrinter);
  auto* buttons = new QHBoxLayout;
  pbOK = new QPushButton(QStringLiteral("OK"), this);
  pbOK->setDefault(true);
  pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addStretch(1);
  buttons->addWidget(pbOK);
  buttons->addWidget(pbCancel);
  layout->addLayout(buttons);
  OpenTarget = [](const QString& printer, const QString& docName) {
    // The PDF output: a file named by the document in the PDF output folder.
    const QString pdf =
        fvreport::isPdfPrinter(printer) ? fvreport::pdfOutputFile(docName) : QString();
    auto target = fvprint::OpenPrinterTarget(
        fvreport::isPdfPrinter(printer) ? QString::fromLatin1(fvprint::kPdfPrinterName) : printer,
        docName, false, pdf);
    // A target that opened with an error is turned into null, the one sign of failure PrintImage
    // looks for.
    if (target && !target->ErrorText().isEmpty()) target.reset();
    return target;
  };
  connect(sbPrinterSetup, &QPushButton::clicked, this, [this] { PrinterSetupClicked(); });
  connect(pbOK, &QPushButton::clicked, this, [this] {
    PrintImage();
    accept();
  });
  connect(pbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TPrintWindow::~TPrintWindow() {
  // A window constructed later may have taken the pointer over; it must then stay.
  if (PrintWindow == this) PrintWindow = nullptr;
}

void TPrintWindow::SetWindow(QWidget* form) {
  form_ = form;
  captured_ = QImage();
  if (!form) return;
  // A control its window marks as no part of a window print (a command button such as a
  // compute key) is hidden while the image is taken.
  QList<QPointer<QWidget>> hidden;
  // Only controls visible now are hidden and remembered, so one that was already hidden is not
  // shown afterwards. The QPointers guard against a control destroyed in between.
  for (QWidget* child : form->findChildren<QWidget*>()) {
    if (child->property(kLeftOutOfWindowPrints).toBool() && child->isVisible()) {
      hidden << child;
      child->hide();
    }
  }
  captured_ = form->grab().toImage();
  for (const QPointer<QWidget>& child : hidden)
    if (child) child->show();
  const double dpi = form->logicalDpiX() > 0 ? form->logicalDpiX() : 96;
  // Dots per inch become dots per metre: 96 / 0.0254 rounds to 3780.
  captured_.setDotsPerMeterX(qRound(dpi / 0.0254));
  captured_.setDotsPerMeterY(qRound(dpi / 0.0254));
  imFormToPrint->setPixmap(QPixmap::fromImage(captured_));
  gbWindowToPrint->setTitle(" " + form->windowTitle() + " ");
}

void TPrintWindow::SetPrinterName(const QString& name) {
  wanted_ = name;
  // The PDF printer is exempt from the check against the installed names. After the warning the
  // unknown name stays in wanted_, and SelectPrinter settles what is used instead.
  if (!name.isEmpty() && !fvreport::isPdfPrinter(name) && !Vexmo::PrinterNames().contains(name)) {
    fvui::prompter().beep(fvui::BeepKind::Information);
    fvui::prompter().warning(QStringLiteral("Warning"),
                             "Printer not found: \r\r" + name + "\r\rThe default will be used!");
  }
  SelectPrinter();
}

void TPrintWindow::SelectPrinter() {
  if (fvreport::isPdfPrinter(wanted_)) {
    selected_ = fvreport::pdfPrinterName();
  } else {
    const int index = Vexmo::SelectPrinter(wanted_);
    // A negative index means no printer was found; selected_ is then empty and shown as the
    // default printer.
    selected_ = index >= 0 ? Vexmo::PrinterNames().value(index) : QString();
  }
  const QString shown = selected_.isEmpty() ? QStringLiteral("(default printer)") : selected_;
  lbPrinterToUse->setText(shown);
  lbPrinterToUse->setToolTip(shown + "|");
}

void TPrintWindow::PrinterSetupClicked() {
  TTopMostPrinterSetupDialog setup(&Vexmo::Printer());
  setup.PrinterName = selected_;
  // Going through SetPrinterName puts the choice in wanted_, so it is still there when showEvent
  // selects again.
  if (setup.Execute(this)) SetPrinterName(setup.PrinterName);
}

bool TPrintWindow::PrintImage() {
  // The event loop runs while the bands are drawn, so the buttons are disabled to keep a second
  // click from starting another job or closing the window.
  pbOK->setEnabled(false);
  pbCancel->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString caption = form_ ? form_->windowTitle() : QString();
  bool ok = false;
  std::unique_ptr<fvprint::TPageTarget> target =
      OpenTarget ? OpenTarget(selected_, "SCREEN PRINT: " + caption) : nullptr;
  if (target) {
    // The job's progress, which the user may cancel: the page is then not printed.
    QProgressDialog progress(QStringLiteral("Printing ") + caption + QStringLiteral("..."),
                             QStringLiteral("Cancel"), 0, fvprint::kScreenPrintBands, this);
    progress.setObjectName(QStringLiteral("ScreenPrintProgress"));
    progress.setWindowTitle(QStringLiteral("SCREEN PRINT: ") + caption);
    progress.setWindowModality(Qt::WindowModal);
    // Shown at once rather than after Qt's usual delay.
    progress.setMinimumDuration(0);
    // With the defaults the dialog would reset and hide itself on reaching its maximum, before the
    // job is finished or aborted.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    QCoreApplication::processEvents();
    ok = !fvprint::DrawImageFitted(*target, captured_,
                                   [&progress](int done, int total) {
                                     // An image of fewer than 16 rows has fewer bands than the
                                     // maximum set at the start.
                                     progress.setMaximum(total);
                                     progress.setValue(done);
                                     QCoreApplication::processEvents();
                                     return !progress.wasCanceled();
                                   })
              .isEmpty() &&
         !progress.wasCanceled();
    // An opened target is either finished or aborted, never both. Without a captured image the
    // rectangle is empty, so the job is aborted.
    if (ok)
      ok = target->Finish();
    else
      target->Abort();
  }
  QApplication::restoreOverrideCursor();
  if (!ok)
    fvui::prompter().error(QStringLiteral("Error"),
                           QStringLiteral("Job aborted or printer error!"));
  pbOK->setEnabled(true);
  pbCancel->setEnabled(true);
  return ok;
}

void TPrintWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Resolves wanted_ at each showing, so selected_ and the label are filled even if SetPrinterName
  // was never called.
  SelectPrinter();
}

void TPrintWindow::closeEvent(QCloseEvent* event) {
  form_ = nullptr;
  captured_ = QImage();
  imFormToPrint->clear();
  QDialog::closeEvent(event);
}

TPrintWindowDialog::TPrintWindowDialog(QObject* owner) : QObject(owner) {
  if (auto* w = qobject_cast<QWidget*>(owner)) Window = w;
}

bool TPrintWindowDialog::Execute() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors are stacked, so each one set needs its own restore; the destructor does it on
  // every way out, exceptions included.
  struct RestoreCursor {
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
  } restore;
  TPrintWindow window;
  // An empty opener must not replace the default one set by the constructor, or PrintImage would
  // have no target.
  if (OpenTarget) window.OpenTarget = OpenTarget;
  window.SetWindow(Window);
  window.SetPrinterName(Printer);
  const int result = fvui::prompter().execDialog(window);
  return result == QDialog::Accepted;
}
