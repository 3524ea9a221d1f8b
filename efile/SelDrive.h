// TfmSelectDrive: the e-file options dialog of the IRS information-return forms. One instance
// is created at start-up (owner: the application), kept in fmSelectDrive and shown modally by
// a form window before it writes its transmittal: the window sets the caption, the form name
// and tax year, the three return counts, which types of file may be chosen and which one is
// preselected; OK goes on with the e-file command, Cancel stops it. The transmitter data, the
// destination folder and the state exclusions come with the rest of the e-file subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class TfmSelectDrive : public QDialog {
  Q_OBJECT

 public:
  explicit TfmSelectDrive(QWidget* parent = nullptr);
  ~TfmSelectDrive() override;  // empties fmSelectDrive

  QString FormName;
  QString TaxYear;
  QLabel* lbOriginals = nullptr;
  QLabel* lbCorrectedG = nullptr;
  QLabel* lbCorrectedC = nullptr;
  // Type of file: 0 originals, 1 CORR(G), 2 CORR(C).
  QGroupBox* rgPayerFileIndicator = nullptr;
  QButtonGroup* PayerFileIndicator = nullptr;
  void SetItemEnabled(int item, bool enabled);
  // Preselects item 0..2, or none (-1).
  void SetItemIndex(int item);
  int ItemIndex() const;
  QDialogButtonBox* Buttons = nullptr;
};

extern TfmSelectDrive* fmSelectDrive;
