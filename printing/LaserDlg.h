// TLaserDlg: the modal dialog "PCL Print Options" through which a form window prints on a PCL
// laser printer. It holds the form's copy table of overlay files (one overlay per copy under
// the program's "FORMS/2015" folder), lets the user pick copies, the summary, the instructions
// page, 4-up on pre-printed stock and truncated TINs, shows whether the printer is released
// after each pass, and serves the window's laser driver pass by pass (no wait between passes).
// It never reads or writes returns and never marks anything printed.
//
// Use: create, SetSingleRecord, SetupForForm(formName), SetAllowMarkPrinted, SetAutoRelease,
// ShowPrinter, SetClientInfo, the offsets, OnPrint := the driver, then
// fvui::prompter().execDialog(*dlg); the window frees it afterwards. The driver:
//   SetPrinting(true); passes = CheckedCopyCount();
//   while (passes > 0) { QString ovr; SelectNextCopy(ovr); printer.OverlayFile = ovr;
//     geometry = FullPage ? 66 x 1 : the form's; print; ClearCurrentCopy();
//     passes = printed ? CheckedCopyCount() : 0; }
// PassList() gives the same passes as a list for RunLaserPasses (PassRunner.h).
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "printing/CopyTable.h"
#include "printing/FormPrintDlg.h"
#include "printing/PassRunner.h"

// One copy row of the laser copy table.
struct TLaserCopy {
  QString Caption;  // "N/A": not offered
  QString Code;     // overlay code ("MISB"); empty: no overlay
  bool Offered() const { return !Caption.isEmpty() && Caption != "N/A"; }
};

struct TLaserCopies {
  QString FormName;
  QHash<fvprint::CopyKey, TLaserCopy> Boxes;  // A, B, C, D, One, Two, FourUp, Summary
  QString InstructionsCode;                   // empty: the INSTRUCTIONS box is not allowed
  bool FedCopyAVisible = true;
  bool PreprintedFourUpAllowed = true;
  bool TruncateAllowed = true;  // W-2: unchecked and disabled
};

// The laser copy table of a form (empty boxes for a form the table does not know).
TLaserCopies LaserCopiesForForm(const QString& formName);
// The overlay path of a code: programFolder + "/FORMS/2015/" + code + ".OVR".
QString LaserOverlayPath(const QString& programFolder, const QString& code);

class TLaserDlg : public TFormPrintDlg {
  Q_OBJECT

 public:
  explicit TLaserDlg(QWidget* parent = nullptr);
  ~TLaserDlg() override;  // empties LaserDlg

  // --- set-up (and those of TFormPrintDlg) -----------------------------------------------
  // Fills the boxes from the copy table; overlay paths under programFolder (empty: the
  // program's folder).
  void SetupForForm(const QString& formName, const QString& programFolder = QString());
  void SetAutoRelease(bool on);
  void ShowPrinter(const QString& printerName);
  void SetInstructionsWithCopyC(bool on);

  // --- the driver ------------------------------------------------------------------------------
  void ClearStatus();
  // Checked boxes among A, B, C, D, 1, 2, 4-up (Summary not counted).
  int CheckedCopyCount() const;
  // Names the next copy and gives its overlay path; false when no box is checked.
  bool SelectNextCopy(QString& overlayFile);
  void ClearCurrentCopy();
  // The checked copies as passes, in order, without changing the boxes (for RunLaserPasses).
  QList<fvprint::PassInfo> PassList() const;
  void SetFullPage(bool on) { FullPage = on; }

  bool FullPage = false;  // one form a page (66 x 1) on the instructions overlay
  bool AutoRelease = true;

  // --- components (and those of TFormPrintDlg) ---------------------------------------------
  QLabel* lbAutoRelease = nullptr;
  QCheckBox *chInstructions = nullptr, *chPrePrinted = nullptr;

  // The overlay hint of a box ("<path>|"; empty: no overlay).
  QString OverlayHint(fvprint::CopyKey key) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;  // refused while printing; keeps the truncate choice
  bool eventFilter(QObject* watched, QEvent* event) override;
  void UpdateButtons() override;

 private:
  void BoxClicked(fvprint::CopyKey key, bool on);
  void UpdateInstructions();
  void CancelClicked();
  QString OverlayOf(fvprint::CopyKey key) const;
  QCheckBox* InstructionsCarrier() const;

  TLaserCopies copies_;
  QString instructionsOverlay_;
  bool instructionsWithC_ = false;
};

extern TLaserDlg* LaserDlg;

namespace fvprint {

// The laser pass protocol driven by the dialog: SetPrinting, one job per checked copy in the
// dialog's order (PassList: overlay and FullPage per pass; the driver sets the page geometry
// from FullPage and the offsets from the dialog), the printer released after each pass by
// AutoRelease, the dialog's cancel request honoured between returns, the returns of the last
// pass marked only when "&Mark as printed" is checked and enabled and every job ended. Each
// pass unchecks its box when it ends (also the pass that found nothing to print); a cancelled
// or failed pass keeps it. The run's end is shown in the dialog; a failed job (a job that
// cannot begin, an overlay that cannot be read) in the error box, after the printing state.
PassRunResult RunLaserDialogPasses(TLaserDlg& dlg, TLaserPrinter& printer, ILaserDriver& driver,
                                   const QString& docName);

}  // namespace fvprint
