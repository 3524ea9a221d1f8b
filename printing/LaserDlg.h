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

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "printing/CopyTable.h"
#include "printing/PassRunner.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;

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

class TLaserDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TLaserDlg(QWidget* parent = nullptr);
  ~TLaserDlg() override;  // empties LaserDlg

  // --- set-up ------------------------------------------------------------------------------
  void SetSingleRecord(int counter);
  // Fills the boxes from the copy table; overlay paths under programFolder (empty: the
  // program's folder).
  void SetupForForm(const QString& formName, const QString& programFolder = QString());
  void SetAllowMarkPrinted(bool allow);
  void SetAutoRelease(bool on);
  void ShowPrinter(const QString& printerName);
  void SetClientInfo(const QString& id, const QString& name, const QString& contact,
                     const QString& telephone);
  void SetCopyARowOffset(float lines);
  void SetCopyAColOffset(float columns);
  void SetSummaryRowOffset(float lines);
  void SetSummaryColOffset(float columns);
  void SetInstructionsWithCopyC(bool on);
  std::function<void()> OnPrint;

  // --- the driver ------------------------------------------------------------------------------
  void ClearStatus();
  void ShowStatus(const QString& text);
  void SetPrinting(bool on);
  // Checked boxes among A, B, C, D, 1, 2, 4-up (Summary not counted).
  int CheckedCopyCount() const;
  // Names the next copy and gives its overlay path; false when no box is checked.
  bool SelectNextCopy(QString& overlayFile);
  void ClearCurrentCopy();
  // The checked copies as passes, in order, without changing the boxes (for RunLaserPasses).
  QList<fvprint::PassInfo> PassList() const;
  void SetFullPage(bool on) { FullPage = on; }

  QString CopyName;
  bool FourUp = false;
  bool FullPage = false;  // one form a page (66 x 1) on the instructions overlay
  bool AutoRelease = true;

  void SetProgressTotal(int total);
  void StepProgress();
  void ResetProgress();
  bool IsRecordSelected(int counter) const;
  bool IsFedCopyA() const;
  bool TruncateTIN() const;
  float CopyARowOffset() const { return copyARow_; }
  float CopyAColOffset() const { return copyACol_; }
  float SummaryRowOffset() const { return summaryRow_; }
  float SummaryColOffset() const { return summaryCol_; }

  QString FormName;
  bool PrintingNow = false;
  bool Cancelled = false;

  // --- components -----------------------------------------------------------------------------
  QGroupBox *gbPrinter = nullptr, *gbClient = nullptr, *gbForms = nullptr;
  QLabel *lbPrinter = nullptr, *lbServer = nullptr, *lbPort = nullptr, *lbLocation = nullptr,
         *lbAutoRelease = nullptr;
  QLabel *lbClientID = nullptr, *lbClientName = nullptr, *lbContact = nullptr,
         *lbTelephone = nullptr;
  QCheckBox *chA = nullptr, *chB = nullptr, *chC = nullptr, *chD = nullptr, *ch1 = nullptr,
            *ch2 = nullptr, *ch4 = nullptr, *chSummary = nullptr;
  QCheckBox *chInstructions = nullptr, *chPrePrinted = nullptr, *chIRSCopy = nullptr,
            *chMarkPrinted = nullptr, *chSuppressTIN = nullptr;
  QLabel *lbCopyARowOffset = nullptr, *lbCopyAColOffset = nullptr, *lbSummaryRowOffset = nullptr,
         *lbSummaryColOffset = nullptr, *lbSingleRecord = nullptr, *lbMessage = nullptr;
  QProgressBar* Meter = nullptr;
  QPushButton *bHelp = nullptr, *bPrint = nullptr, *bCancel = nullptr;
  QMenu* Popup = nullptr;
  QAction* FileSpec = nullptr;

  QCheckBox* CopyBox(fvprint::CopyKey key) const;
  // The overlay hint of a box ("<path>|"; empty: no overlay).
  QString OverlayHint(fvprint::CopyKey key) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;  // refused while printing; keeps the truncate choice
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BoxClicked(fvprint::CopyKey key, bool on);
  void UpdateButtons();
  void UpdateInstructions();
  void CancelClicked();
  QString OverlayOf(fvprint::CopyKey key) const;
  QCheckBox* InstructionsCarrier() const;

  TLaserCopies copies_;
  QString instructionsOverlay_;
  bool allowMark_ = false, instructionsWithC_ = false;
  int singleRecord_ = 0;
  float copyARow_ = 0, copyACol_ = 0, summaryRow_ = 0, summaryCol_ = 0;
};

extern TLaserDlg* LaserDlg;

namespace fvprint {

// The laser pass protocol driven by the dialog: SetPrinting, one job per checked copy in the
// dialog's order (PassList: overlay and FullPage per pass; the driver sets the page geometry
// from FullPage and the offsets from the dialog), the printer released after each pass by
// AutoRelease, the dialog's cancel request honoured between returns, the returns of the last
// pass marked only when "&Mark as printed" is checked and enabled and every job ended. The
// boxes of the passes that were printed are cleared; the run's end is shown in the dialog.
PassRunResult RunLaserDialogPasses(TLaserDlg& dlg, TLaserPrinter& printer, ILaserDriver& driver,
                                   const QString& docName);

}  // namespace fvprint
