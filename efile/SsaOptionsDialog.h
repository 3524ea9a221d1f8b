// TfmSelectDriveSsa: what the two SSA e-file options dialogs share, the wage file's
// (TfmSelectDriveW2, "Electronic Reporting Options") and the correction file's
// (TfmSelectDriveW2c, "W-2c Electronic Filing"): the submitter and correspondence labels read
// from the transmitter record with their "Edit" buttons, the destination folder (kept per user
// under a setting of each dialog's own) with its buttons, the resubmission box and its WFID, the
// list of states to leave out with its pop-up menu, the foreign box, the count pane, OK, Cancel
// and "&Help", the folder status line, F5 and "Refresh", and OK's check of the submitter data.
// Each dialog gives its captions and setting (TSsaOptionsSetup), reads the resubmission values
// from its own file, and decides who is left out and what OK refuses.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QVBoxLayout;

// The captions and the setting that tell one SSA options dialog from the other.
struct TSsaOptionsSetup {
  QString objectName, caption, folderCaption, resubCaption, stateListHint;
  int helpContext = 0;
  const char* folderValue;  // the setting of the chosen folder ("Efile\FV2015" section)
  std::function<QString()> defaultFolder;  // the program's folder for the file
};

class TfmSelectDriveSsa : public QDialog {
  Q_OBJECT

 public:
  TfmSelectDriveSsa(const TSsaOptionsSetup& setup, QWidget* parent);

  // Caption, form name and the count pane of the next showing.
  void SetFormName(const QString& formName) { FormName = formName; }
  QString FormName;

  // --- getters of the run ---------------------------------------------------------------------
  QString GetDestinationFolder() const;  // with a trailing "/"
  bool IsResubmission() const;
  QString GetResubmissionWFID() const;  // empty unless Resubmission is checked
  // Whether no state record is written for this state: it is empty, or checked.
  bool IsStateChecked(const QString& state) const;

  // --- operations (also the pop-up menu's) ----------------------------------------------------
  void SetFolder(const QString& folder);
  void SetStateExcluded(const QString& code, bool excluded);
  void ExcludeAllStates();
  void IncludeAllStates();
  QStringList StateCodes() const;
  void LoadSubmitterLabels();
  void UpdateOkButton();
  // The stored folder when it exists, else the program's folder for the file (created).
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
  // A click on the destination group focuses the folder edit, one on the list's label the list.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The resubmission values read again from the folder's file (show, folder change, F5,
  // "Refresh").
  virtual void ReloadResubmission() = 0;
  // OK's action.
  virtual void OkClicked() = 0;
  // The state list's pop-up menu at `pos` (list viewport coordinates).
  virtual void PopupStateMenu(const QPoint& pos);
  // How many states are checked; `unchecked` gets the last one that is not.
  int CheckedStates(QString* unchecked = nullptr) const;
  // Whether an employee with these own states (blank ones are none) is left out because each
  // of them is checked; one without any state is not.
  bool AllOwnStatesChecked(const QString& state1, const QString& state2) const;
  // Stops OK with the missing-information error at the first empty transmitter column.
  struct RequiredColumn {
    const char* column;
    const char* group;
    const char* text;
  };
  static void RequireSubmitter(std::initializer_list<RequiredColumn> required);
  // Shows the folder in the edit, its hint and the status line.
  void ShowFolder();

  QVBoxLayout* rightColumn_ = nullptr;  // the state list's column (for a dialog's additions)
  QWidget* gbDriveInfo = nullptr;
  QLabel* RzLabel1 = nullptr;  // "(Check each state to exclude)"
  QString folder_;

 private:
  void FormShow();

  TSsaOptionsSetup setup_;
};
