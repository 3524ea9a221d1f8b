// TFormPrintDlg: what the two form print dialogs share, the form-image "GDI Print Options"
// (TGDIDlg) and the PCL "PCL Print Options" (TLaserDlg): the printer and client labels, the
// copy boxes by key, the four offset labels, the single-record choice, the fed-copy-A and
// truncate choices, the progress meters (the dialog's and the main window's), the printing
// state and the status line. Each dialog lays out its own window (the base makes the shared
// copy boxes and labels when asked). It never prints, reads returns or marks anything printed.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <span>

#include "core/vexmo/Printers.h"
#include "printing/CopyTable.h"

class QAction;
class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;

namespace fvprint {
// The description a print dialog shows of a printer: read from the spooler when lookUp is on
// and the system lists the printer, else (or when it cannot be read) the name alone.
Vexmo::TPrinterInfo PrinterLabelInfo(const QString& printerName, bool lookUp = true);
// The " Target Printer " labels of a print dialog from that description: name, server, port and
// location.
void ShowPrinterLabels(const QString& printerName, bool lookUp, QLabel* name, QLabel* server,
                       QLabel* port, QLabel* location);
}  // namespace fvprint

class TFormPrintDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPrintDlg(QWidget* parent = nullptr);
  ~TFormPrintDlg() override;

  // --- set-up ------------------------------------------------------------------------------
  // 1 or more: only that return, "[ SINGLE RECORD ]" shown, blinking.
  void SetSingleRecord(int counter);
  static constexpr int kSingleRecordBlinkMs = 700;
  void SetClientInfo(const QString& id, const QString& name, const QString& contact,
                     const QString& telephone);
  void SetCopyARowOffset(float lines);
  void SetCopyAColOffset(float columns);
  void SetSummaryRowOffset(float lines);
  void SetSummaryColOffset(float columns);
  // "&Mark as printed" may be offered (the window's data can be modified).
  void SetAllowMarkPrinted(bool allow);
  // The window's driver, run by Print.
  std::function<void()> OnPrint;

  // --- used by the driver during a run -----------------------------------------------------
  void ShowStatus(const QString& text);
  // Print and the boxes locked while on; Cancel becomes the cancel request.
  void SetPrinting(bool on);
  void SetProgressTotal(int total);
  void StepProgress();
  void ResetProgress();
  bool IsRecordSelected(int counter) const;
  bool IsFedCopyA() const;
  // False when copy A and "Fed Copy A" are both checked, else the truncate box.
  bool TruncateTIN() const;
  float CopyARowOffset() const { return copyARow_; }
  float CopyAColOffset() const { return copyACol_; }
  float SummaryRowOffset() const { return summaryRow_; }
  float SummaryColOffset() const { return summaryCol_; }

  QString FormName;
  QString CopyName;
  bool FourUp = false;
  bool PrintingNow = false;
  bool Cancelled = false;

  // --- components (built by each dialog) ----------------------------------------------------
  QGroupBox *gbPrinter = nullptr, *gbClient = nullptr, *gbForms = nullptr;
  QLabel *lbPrinter = nullptr, *lbServer = nullptr, *lbPort = nullptr, *lbLocation = nullptr;
  QLabel *lbClientID = nullptr, *lbClientName = nullptr, *lbContact = nullptr,
         *lbTelephone = nullptr;
  QCheckBox *chA = nullptr, *chB = nullptr, *chC = nullptr, *chD = nullptr, *ch1 = nullptr,
            *ch2 = nullptr, *ch4 = nullptr, *chSummary = nullptr;
  QCheckBox *chIRSCopy = nullptr, *chMarkPrinted = nullptr, *chSuppressTIN = nullptr;
  QLabel *lbCopyARowOffset = nullptr, *lbCopyAColOffset = nullptr, *lbSummaryRowOffset = nullptr,
         *lbSummaryColOffset = nullptr, *lbSingleRecord = nullptr, *lbMessage = nullptr;
  QProgressBar* Meter = nullptr;
  QPushButton *bHelp = nullptr, *bPrint = nullptr, *bCancel = nullptr;
  QMenu* Popup = nullptr;
  QAction* FileSpec = nullptr;

  // The copy box of a key (nullptr for a copy the dialog does not offer).
  QCheckBox* CopyBox(fvprint::CopyKey key) const;

 protected:
  void closeEvent(QCloseEvent* event) override;  // refused while printing

  // A copy box of the "Designated Forms" group (its path in a context menu).
  QCheckBox* NewCopyBox(const QString& caption);
  // The copy boxes A, B, C, D, 1, 2 and 4-up of the group, captioned until SetupForForm names
  // them.
  void NewCopyBoxes();
  // The four offset labels and the (hidden) "[ SINGLE RECORD ]" label of the group.
  void NewOffsetLabels();
  // The context menu of a box shows its hint (the overlay or template names).
  void ShowHintMenuOf(QCheckBox* box);
  // The printer's name, server, port and location; a printer the system does not list (or
  // lookUp off), or one whose description cannot be read, shows its name only.
  void ShowPrinterLabels(const QString& printerName, bool lookUp = true);
  // Copy A and the summary always enabled; every other box of `keys` only when it has a hint
  // (its overlay or templates), else disabled and unchecked.
  void EnableCopyBoxes(std::span<const fvprint::CopyKey> keys);
  // The hint of "Fed Copy A" by the copy-A choice (shown when the mouse enters it).
  void UpdateFedCopyAHint();
  // The form-image dialog's pressure-seal box; none on the laser dialog.
  virtual QCheckBox* PressureSealBox() const { return nullptr; }
  // Print, the mark box and the fed-copy-A box by the boxes checked (each dialog its own rule).
  virtual void UpdateButtons() {}

  bool ProgressShowsValue = false;  // SetProgressTotal also shows the count ("%v")
  int singleRecord_ = 0;
  bool allowMark_ = false;

 private:
  float copyARow_ = 0, copyACol_ = 0, summaryRow_ = 0, summaryCol_ = 0;
};
