// Screen print: a picture of a window printed fitted to the page. TPrintWindowDialog is the
// small component a form window keeps; its Execute shows TPrintWindow ("Print Window (Screen
// Print)") with a partial view of the window and the printer to use; OK prints the captured
// image centred and scaled to the printable area, keeping its proportions. The image is drawn
// through a page target, so it goes to a printer, a file or an image alike.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "printing/PdfOutput.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The property (a true bool) by which a window marks a control of its own that a window print
// leaves out (it is hidden while the image is taken).
inline constexpr const char* kLeftOutOfWindowPrints = "LeftOutOfWindowPrints";

namespace fvprint {
// Draws the image centred and fitted into the target's printable area: scaled up or down until
// it fills the area's width or height, proportions kept. It is drawn in bands; after each band
// `progress` (when given) hears how many of `total` bands are drawn and returns false to stop
// (the rest is not drawn). Returns the rectangle drawn to in device pixels; empty when nothing
// could be drawn or the drawing was stopped.
QRect DrawImageFitted(TPageTarget& target, const QImage& image,
                      const std::function<bool(int done, int total)>& progress = {});
// The bands an image is drawn in.
inline constexpr int kScreenPrintBands = 16;
}  // namespace fvprint

class TPrintWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TPrintWindow(QWidget* parent = nullptr);
  ~TPrintWindow() override;  // empties PrintWindow

  // Remembers the window and captures its image into imFormToPrint.
  void SetWindow(QWidget* form);
  // Remembers the printer name; a name that is not installed warns and uses the default.
  void SetPrinterName(const QString& name);
  // Selects the remembered printer (the default when empty or unknown) and shows it.
  void SelectPrinter();
  QString SelectedPrinter() const { return selected_; }
  const QImage& Captured() const { return captured_; }

  // Opens the document of the screen print ("SCREEN PRINT: " + caption) on the printer;
  // replaceable (tests and print-to-file).
  std::function<std::unique_ptr<fvprint::TPageTarget>(const QString& printer,
                                                      const QString& docName)>
      OpenTarget;
  // OK: prints the image; false (with "Job aborted or printer error!") on failure.
  bool PrintImage();

  QLabel* lbPartial = nullptr;
  QGroupBox* gbWindowToPrint = nullptr;
  QLabel* imFormToPrint = nullptr;
  QGroupBox* gbPrinter = nullptr;
  QLabel* lbPrinterToUse = nullptr;
  QPushButton *sbPrinterSetup = nullptr, *pbOK = nullptr, *pbCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PrinterSetupClicked();
  QPointer<QWidget> form_;
  QString wanted_, selected_;
  QImage captured_;
};

extern TPrintWindow* PrintWindow;

class TPrintWindowDialog : public QObject {
  Q_OBJECT

 public:
  explicit TPrintWindowDialog(QObject* owner = nullptr);

  QPointer<QWidget> Window;  // the window to print (the owner when it is a widget)
  QString Printer;           // printer name; empty: the default printer
  // Replaces the print window's document opener (tests, print-to-file).
  std::function<std::unique_ptr<fvprint::TPageTarget>(const QString& printer,
                                                      const QString& docName)>
      OpenTarget;
  // Shows the print window modally (through the prompter); true when the user printed.
  bool Execute();
};
