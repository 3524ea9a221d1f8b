// The report options dialog TfmControlReportDlg: before a control report or a register
// listing is produced it asks whether to preview or to print at once and, for control
// reports, whether taxpayer identification numbers are printed truncated. Created once at
// start-up and reached through its global; its choices stay from one showing to the next.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

class TfmControlReportDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TfmControlReportDlg(QWidget* parent = nullptr);

  // Disables truncation for the next showing only (the W-2 and W-2c control reports).
  void SetNoTruncate(bool value) { noTruncate_ = value; }
  // The chosen preference: 0 preview (print optional), 1 print now.
  int Preference() const;
  bool Truncate() const;
  // Runs the showing steps and the modal run through the prompter; QDialog::Accepted on OK.
  int Execute();
  void FormShow();

  QRadioButton* rbPreview = nullptr;
  QRadioButton* rbPrintNow = nullptr;
  QCheckBox* cbTruncate = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 private:
  bool noTruncate_ = false;
};

extern TfmControlReportDlg* fmControlReportDlg;
