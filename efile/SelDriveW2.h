// TfmSelectDriveW2: the W-2 e-file options dialog, in which the user prepares a wage file run:
// the submitter's data from the transmitter record, the destination folder (kept per user), the
// states to leave out (or the one state whose state wage file is written), the foreign
// employees to leave out, and the resubmission flag with its wage file identifier (WFID), read
// back from the folder's "W2REPORT". One instance is created at start-up (owner: the
// application), kept in fmSelectDriveW2 and shown modally by the W-2 window's e-file command,
// which then reads its getters. OK refuses a run without the submitter data the RA record
// needs, and replaces (after asking) an existing state wage file of the chosen state.
//
// What it must never do: change the SSA file (it only reads its first record), or delete any
// file but the state wage file the user agreed to replace.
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

class TfmSelectDriveW2 : public QDialog {
  Q_OBJECT

 public:
  explicit TfmSelectDriveW2(QWidget* parent = nullptr);
  ~TfmSelectDriveW2() override;  // empties fmSelectDriveW2

  // Caption, form name and the count pane ("W-2s = 12") of the next showing.
  void SetFormName(const QString& formName) { FormName = formName; }
  QString FormName;
  // The client whose state wage file OK may replace (the active client by default).
  QString ClientId;

  // --- getters of the run ---------------------------------------------------------------------
  QString GetDestinationFolder() const;  // with a trailing "/"
  bool IsResubmission() const;
  QString GetResubmissionWFID() const;  // empty unless Resubmission is checked
  // Whether an employee with these states is left out of the file. Only an employee whose own
  // states are all excluded is left out; one without any state stays in.
  bool IsExcluded(const QString& state1, const QString& state2, bool foreign) const;
  // Whether no state wage record is written for this state: it is empty, or checked.
  bool IsStateChecked(const QString& state) const;
  // The state of a state wage file (set by OK when exactly one entry is left unchecked).
  QString SpecificState;

  // --- operations (also the pop-up menu's) ----------------------------------------------------
  void SetFolder(const QString& folder);
  void SetStateExcluded(const QString& code, bool excluded);
  void ExcludeAllStates();
  void IncludeAllStates();
  void ChooseSpecificState(const QString& code);
  QStringList StateCodes() const;
  void LoadResubmissionFromFile();
  void LoadSubmitterLabels();
  void bOkayClick();
  void UpdateOkButton();

  QLabel* pnOriginals = nullptr;
  // The SSA Business Services Online link: a click opens the BSO site in the browser.
  QLabel* Image2 = nullptr;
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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  QString folder_;
};

extern TfmSelectDriveW2* fmSelectDriveW2;
