// TfmSelectDriveW2c: the "W-2c Electronic Filing" dialog, the e-file options of the W-2c
// correction file run: the submitter's data from the transmitter record, the destination folder
// (kept per user as "W2CREPORTDIR"), the states to leave out, the foreign employees to leave out,
// and the resubmission flag with its wage file identifier (WFID), read back from the folder's
// "W2REPORT". One instance is created at start-up (owner: the application), kept in
// fmSelectDriveW2c and shown modally by the W-2c window's e-file command, which then reads its
// getters. There is no state correction file: the run always writes the SSA file.
//
// OK refuses a folder whose "W2REPORT" is not a correction file (no RCA record first), so an
// EFW2 wage file is never appended to, and a run without the submitter data the RCA needs.
// What it must never do: change or delete any file (it only reads the first record).
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

class TfmSelectDriveW2c : public QDialog {
  Q_OBJECT

 public:
  explicit TfmSelectDriveW2c(QWidget* parent = nullptr);
  ~TfmSelectDriveW2c() override;  // empties fmSelectDriveW2c

  // Caption, form name and the count pane ("W-2Cs = 12") of the next showing.
  void SetFormName(const QString& formName) { FormName = formName; }
  QString FormName;

  // --- getters of the run ---------------------------------------------------------------------
  QString GetDestinationFolder() const;  // with a trailing "/"
  bool IsResubmission() const;
  QString GetResubmissionWFID() const;  // empty unless Resubmission is checked
  // Whether a correction with these previously reported states is left out of the file. Only
  // one whose own states (those not blank) are all excluded is left out; one without any state
  // stays in whatever is checked.
  bool IsExcluded(const QString& state1, const QString& state2, bool foreign) const;
  // Whether no state record is written for this state: it is blank, or checked.
  bool IsStateChecked(const QString& state) const;

  // --- operations (also the pop-up menu's) ----------------------------------------------------
  void SetFolder(const QString& folder);
  void SetStateExcluded(const QString& code, bool excluded);
  void ExcludeAllStates();
  void IncludeAllStates();
  QStringList StateCodes() const;
  // False when the folder's "W2REPORT" exists and is no correction file (the warning shown).
  bool LoadResubmissionFromFile();
  void LoadSubmitterLabels();
  void bOkayClick();
  void UpdateOkButton();
  // The stored folder when it exists, else the program's "SSA_W2C" folder (created).
  QString LoadFolderSetting() const;
  void SaveFolderSetting(const QString& folder) const;

  QLabel* pnOriginals = nullptr;
  QLabel *lbSubmitterName = nullptr, *lbSubmitterLocation = nullptr, *lbSubmitterDelivery = nullptr,
         *lbSubmitterCityLine = nullptr, *lbSubmitterEIN = nullptr, *lbPIN = nullptr;
  QLabel *lbContact = nullptr, *lbTelephone = nullptr, *lbEmail = nullptr, *lbFax = nullptr;
  QLineEdit* edDestinationFolder = nullptr;
  QPushButton *bFolder = nullptr, *bExplore = nullptr, *bFetchSubmitterRecord = nullptr,
              *bFormat = nullptr, *bEditSubmitter = nullptr, *bEditSubmitterContact = nullptr;
  QLabel* statbarDestinationFolder = nullptr;
  QListWidget* StateList = nullptr;
  QMenu* StateListPopup = nullptr;
  QCheckBox* chExcludeForeign = nullptr;
  QCheckBox* chWFID = nullptr;
  QLabel* lbWFID = nullptr;
  QLineEdit* edWFID = nullptr;
  QPushButton* bOkay = nullptr;
  QDialogButtonBox* Buttons = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();
  void ShowFolder();
  // The first record of the folder's "W2REPORT" (empty when there is none).
  QByteArray ReadFirstRecord() const;
  QString folder_;
};

extern TfmSelectDriveW2c* fmSelectDriveW2c;
