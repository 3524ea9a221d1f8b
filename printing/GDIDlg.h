// TGDIDlg: the modal dialog "GDI Print Options" through which every form window prints on
// any printer from form templates, or as text on pre-printed forms. It holds the form's copy
// table (CopyTable.h), lets the user pick copies, the transmittal, instructions pages,
// pressure-seal mailers, truncated TINs and PDF output, and serves the window's driver pass by
// pass: it names the next copy and its templates, paces passes and batches, shows the nudge
// window and reports progress. It never reads or writes returns and never marks anything
// printed; the driver does, and only in the last pass. The open password of encrypted PDF
// output lives in this object's memory only (never in a setting or a file) and is wiped when
// the dialog goes.
//
// How a form window uses it:
//   auto* dlg = new TGDIDlg(window);            // GDIDlg points at it while it exists
//   dlg->SetTagOnCopy2(...); dlg->SetSingleRecord(counter); dlg->SetupForForm("1099-MISC");
//   dlg->SetAllowMarkPrinted(canModify); dlg->ShowPrinter(name); dlg->SetClientInfo(...);
//   dlg->SetCopyARowOffset(..) ...; dlg->OnPrint = [..] { driver(*dlg); };
//   fvui::prompter().execDialog(*dlg);         // the window frees the dialog afterwards
// and the driver, on Print:
//   dlg.SetPrinting(true);
//   int passes = dlg.CheckedCopyCount();
//   while (passes > 0 && !dlg.Cancelled) {
//     dlg.SelectNextCopy();                    // CopyName, Templates, FourUp, PressureSeal ...
//     ... print the selected returns (IsRecordSelected, TruncateTIN, Nudge*) ...
//     dlg.ClearCurrentCopy();
//     passes = printedInPass > 0 ? dlg.CheckedCopyCount() : 0;
//   }
//   dlg.SetPrinting(false);
// or hands the protocol to RunGdiDialogPasses (below) with an IGdiDriver.
//
// Tests: showing the dialog checks that the tax font family (TaxFontFamily) is installed and
// shows an error box when it is not; a scripted prompter must accept that notice, or the test
// sets TGDIDlg::TaxFontFamily empty (no check). Waits (SelectWaitMs, TickMs) can be shortened.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "printing/CopyTable.h"
#include "printing/FormPrintDlg.h"
#include "printing/GdiRun.h"
#include "printing/PrintPreferences.h"

class QTimer;
class QFileDialog;
class QSpinBox;
class TfmOffset;

class TGDIDlg : public TFormPrintDlg {
  Q_OBJECT

 public:
  explicit TGDIDlg(QWidget* parent = nullptr);
  ~TGDIDlg() override;  // wipes the PDF password, empties GDIDlg, closes the nudge window

  // --- set-up by the form window, in this order, before showing (with those of
  // TFormPrintDlg: SetSingleRecord, SetClientInfo, the offsets, OnPrint) --------------------
  void SetTagOnCopy2(bool on);  // the client asks for "Tag on Copy 2" (see CopiesForForm)
  void SetW2TagC(bool on);      // W-2: the client's notes contain "W2TAGC"
  void SetupForForm(const QString& formName);
  // The printer labels from the printer's description (Vexmo::GetPrinterInfo); an unknown
  // printer shows its name only.
  void ShowPrinter(const QString& printerName);
  void HideOffsetLabels();
  void HideFederalOptions();
  void SetIRSCopyPage2(bool on);  // 1095-B/C: page 2 of the IRS copy is printed

  // --- used by the driver during a run -----------------------------------------------------
  void ClearStatus();
  // Checked boxes among A, B, C, D, 1, 2, 4-up, plus Pressure Seal (not for W-2C).
  int CheckedCopyCount() const;
  // Waits SelectWaitMs (letting messages run), then takes the first checked copy. May ask
  // PressureSealChoice (on the pressure-seal copy) and the PDF options; false when no copy is
  // checked or the run was cancelled while choosing (Cancelled set, "Job canceled" shown).
  bool SelectNextCopy();
  // Unchecks the copy just printed; clears the meter, DistinctPDFs, FourUp, PressureSeal.
  void ClearCurrentCopy();
  // The current copy as the pass runner and IGdiDriver see it.
  const fvprint::TCopySelection& CurrentCopy() const { return current_; }

  QStringList Templates;
  bool PressureSeal = false;
  // The form's choice of the pressure-seal templates when that copy's pass is selected (an
  // addressee asked for); nullopt cancels the run with "Job canceled". Empty: the copy
  // table's templates.
  std::function<std::optional<QStringList>()> PressureSealChoice;
  bool InstructionsInCopy = false;

  bool IRSCopyPage2() const { return irsCopyPage2_; }
  // The nudge in inches (1/32-inch steps of the preferences), added to every template place.
  float NudgeHorizontal() const;
  float NudgeVertical() const;
  // Seconds between batches: the knob when it lies in 1..60, else 10.
  int TimeDelay() const;
  // Shows the countdown; returns when it reaches 0 or the run is cancelled.
  void WaitBetweenJobs();
  // Batching of the run: a new document every BatchSize pages when NewJobPerPage is on.
  bool NewJobPerPage() const { return prefs_.NewJobPerPage; }
  int BatchSize() const { return prefs_.BatchSize; }
  bool AdjustClipping() const { return prefs_.AdjustClipping; }
  int VReg() const { return prefs_.VReg; }

  // PDF output of the run.
  bool IsPDFPrinter() const;
  // The dialog's help topic: the PDF output's when the PDF printer prints, else the dialog's.
  int DialogHelp() const;
  void PreparePDFOutput(bool offer);
  void SetPDFNaming(const QString& field) { PDFNaming = field; }
  void SetPDFCombine(bool on) { PDFCombine = on; }
  void SetPDFEncrypted(bool on) { PDFEncrypted = on; }
  bool DistinctPDFs = false;
  QString PDFNaming;
  bool PDFCombine = false;
  bool PDFEncrypted = false;
  bool PDFFullTIN = false;  // files named by TIN carry the whole number
  const QString& PDFPassword() const { return pdfPassword_; }
  // The folder of this run's per-recipient PDFs (PdfJobFolder).
  QString PdfJobFolder;

  int SecondsLeft = 0;

  // --- tuning and hooks --------------------------------------------------------------------
  int SelectWaitMs = 1000;  // the wait before each pass
  int TickMs = 1000;        // one countdown second
  // The font family the templates' box marks need; empty: not checked.
  static QString TaxFontFamily;
  // Where the proposed PDF folder lives (default: the preferences' PdfOutputFolder, else the
  // program's PDF folder).
  QString PdfOutputFolder() const;

  // --- components (and those of TFormPrintDlg) ----------------------------------------------
  QGroupBox* gbMessages = nullptr;
  QLabel *lbNewJobPerPage = nullptr, *lbClipping = nullptr, *lbTimeDelay = nullptr,
         *lbSec = nullptr, *lbVReg = nullptr;
  QSpinBox* RotaryKnob = nullptr;  // 10..60
  QLabel *Image1 = nullptr, *lbTimeOut = nullptr;
  QCheckBox* chPressureSeal = nullptr;
  QCheckBox *chBInstructions = nullptr, *chCInstructions = nullptr, *ch2Instructions = nullptr;
  QCheckBox *chInfoCopy = nullptr, *chApproved = nullptr;
  QLabel* imRedArrow = nullptr;
  QPushButton* btNudge = nullptr;
  QTimer* Timer1 = nullptr;
  QPointer<TfmOffset> Nudge;  // the nudge window while the dialog is shown

  // The hint that names a copy's templates ("MISB|"; empty: none).
  QString TemplateHint(fvprint::CopyKey key) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;  // refused while printing; saves the changed preferences
  bool eventFilter(QObject* watched, QEvent* event) override;
  QCheckBox* PressureSealBox() const override { return chPressureSeal; }
  void UpdateButtons() override;

 private:
  void BuildComponents();
  void BoxClicked(fvprint::CopyKey key, bool on);
  void UpdateInstructionBoxes();
  void CancelClicked();
  void StartDelay();
  void StopDelay();
  void TimerTick();
  void CancelRun(const QString& message);
  bool ChoosePressureSealTemplates();
  void SavePreferences();
  fvprint::TCopySelection SelectionFromBoxes() const;
  QCheckBox* InstructionsBox(fvprint::CopyKey key) const;
  bool HasTemplates(fvprint::CopyKey key) const;

  fvprint::FormCopies copies_;
  fvprint::TCopySelection current_{fvprint::FormCopies{}};
  fvprint::TPrintPreferences prefs_;
  QString pdfPassword_;
  bool tagOnCopy2_ = false, w2TagC_ = false, irsCopyPage2_ = false;
  int frame_ = 0;
};

// The dialog while it exists.
extern TGDIDlg* GDIDlg;

namespace fvprint {

// The pass protocol of the form-image path driven by the dialog: SetPrinting, one pass per
// checked copy (SelectNextCopy with its wait, a document opened by `open` per pass, the
// driver's PrintPass, ClearCurrentCopy), a pass that prints nothing ends the run, and the
// returns of the last pass are marked (driver.MarkPrinted) only when "&Mark as printed" is
// checked and that pass's document was really written. A cancel (the dialog's Cancelled or
// the driver's CancelRequested) aborts the document of the pass and marks nothing; a missing
// template ends the run with its error. The dialog shows "Job canceled"/the error/the count.
GdiRunResult RunGdiDialogPasses(TGDIDlg& dlg, IGdiDriver& driver, ITemplateStore& store,
                                const OpenPageTarget& open);

}  // namespace fvprint
