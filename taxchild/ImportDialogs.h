// The dialogs that confirm and shape a form window's imports: "Filtering Option"
// (TfmASCImportDialog, the text import's choice to take only the active client's lines),
// "Rollup Option" (TfmTwoPass, append or roll up, erase first), "IRSTAX Import Options"
// (TfmIRSTAX) and "Roll Forward" (TfvRollForwardDlg). They hold only what their setters show;
// the caller reads their controls after the dialog closes. The first three are created once
// at start-up and reused.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

// The plain OK / Cancel dialog the import dialogs stand on.
class TOKRightDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TOKRightDlg(QWidget* parent = nullptr);
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  QWidget* Frame;  // the dialog's own controls go here
};

class TfmASCImportDialog : public TOKRightDlg {
  Q_OBJECT

 public:
  explicit TfmASCImportDialog(QWidget* parent = nullptr);

  QLabel* lbTaxForm;
  QLabel* lbImportPath;
  QLabel* lbImportFile;
  QLabel* lbTotalCount;
  QLabel* lbFilteredCaption;  // "Filtered:"
  QLabel* lbFilteredCount;
  QLabel* pnAllRecords;  // "All records selected"
  QCheckBox* cbFilter;
  QTimer* BlinkTimer;

  void SetTaxForm(const QString& Text);
  void SetImportPath(const QString& Text);
  void SetImportFile(const QString& Text);
  void SetClientId(const QString& Id);
  void SetTotalCount(int N);
  void SetFilteredCount(int N);
  // Checked: only the lines of the active client are imported.
  bool FilterChecked() const;

 protected:
  void showEvent(QShowEvent* event) override;
};

class TfmTwoPass : public TOKRightDlg {
  Q_OBJECT

 public:
  explicit TfmTwoPass(QWidget* parent = nullptr);

  QRadioButton* rbAppend;  // item 0
  QRadioButton* rbRollup;  // item 1
  QCheckBox* cbErase;      // "&Erase existing records"

  bool GetEraseExisting() const;
  // The chosen item: 0 append, 1 roll up; -1 none.
  int Choice() const;
  void SetVINMode();
  void DisableRollupChoice();
  // Roll-up offered or not (the dialog is shared by every form: each import says which);
  // without it Append is chosen.
  void SetRollupAllowed(bool allowed);

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void UpdateEraseHint();
  QString appendCaption_, rollupCaption_;
  bool vinMode_ = false;
};

class TfmIRSTAX : public TOKRightDlg {
  Q_OBJECT

 public:
  explicit TfmIRSTAX(QWidget* parent = nullptr);

  QLabel* lbPayerCount;
  QLabel* lbPayeeCount;
  QLabel* lbFileName;
  QCheckBox* cbAmounts;  // "Include payment amount information"

  void SetPayerCount(int N);
  void SetPayeeCount(int N);
  void SetFileName(const QString& Text);
  bool IncludeAmounts() const;

 protected:
  void showEvent(QShowEvent* event) override;
};

class TfvRollForwardDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TfvRollForwardDlg(QWidget* parent = nullptr);

  QLabel* lbTaxForm;
  QLabel* lbDatabase;
  QLabel* lbRecords;
  QLabel* lbNoReturns;
  QCheckBox* chExcludeVoids;
  QCheckBox* chZeroNumerics;
  QCheckBox* chErase1098Box4;
  QCheckBox* chEraseNotes;
  QPushButton* bBegin;
  QPushButton* bCancel;
  QPushButton* bHelp;
  QTimer* BlinkTimer;

  // The help topic of the dialog's Help button, and the width in pixels the database label
  // shortens the path to.
  static constexpr int kRollForwardHelpContext = 1780;
  static constexpr int kDatabaseLabelWidth = 280;

  void SetCaption(const QString& Text);
  // The labels the window fills before showing it.
  void SetTaxForm(const QString& FormName);
  void SetDatabase(const QString& Path);
  void SetRecordCount(int N);
  // A click on the database label: a beep, then the whole path in a box captioned "Prior Year
  // Database".
  void ShowDatabasePath();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int records_ = 0;
  QString databasePath_;
};

extern TfmASCImportDialog* fmASCImportDialog;
extern TfmTwoPass* fmTwoPass;
extern TfmIRSTAX* fmIRSTAX;

// The forms whose roll-forward leaves "Initialize for a new calendar year." unchecked.
bool RollForwardKeepsNumerics(const QString& formName);
