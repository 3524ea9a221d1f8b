// Unit RollCli: the client roll-forward. A new reporting year starts with an empty database;
// the roll-forward copies the clients of last year's database into this year's, with their
// state identification numbers, as the options dialog TfvRollClientDlg chooses: which clients
// to leave out (inactive, terminated, final return, an older tax year, corrected returns only,
// all but one chosen id) and what to reset (the note register, the passwords).
//
// It only reads last year's database. A client that cannot be added becomes a warning line;
// its state ids are only ever posted after the client row itself was posted, so they never land
// under an id that already belongs to another client of this year.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <QStringList>

#include "clients/ClientImport.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The specific-client list: refuses to open when every prior-year id is already assigned.
class TRollClientCombo : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  // Whether there is an id to choose; otherwise the focus goes to `cancel` and ErrorAbort
  // "All prior year Client IDs have been assigned".
  bool CheckDropDown();
  QWidget* CancelButton = nullptr;
  void showPopup() override;
};

class TfvRollClientDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TfvRollClientDlg(QWidget* parent = nullptr);

  // The information labels and the candidate ids (the first item empty).
  void SetPriorYearInfo(const QString& tableName, const QString& databaseFile, int records);
  void SetCandidates(const QStringList& ids);
  // The three captions that hold "%s" get the prior year.
  void FormatCaptions(const QString& priorYear);
  // The chosen id (empty when none).
  QString SpecificClient() const;
  void lbDatabaseClick();

  QCheckBox* chExcludeInactive;
  QCheckBox* chExcludeTerminated;
  QCheckBox* chExcludeFinalReturn;
  QCheckBox* chExcludeTaxReportPrior;
  QCheckBox* chExcludeCorrectedReturns;
  QCheckBox* chDoNotCopyNotes;
  QCheckBox* chMaintainSecurity;
  TRollClientCombo* cbSpecificClient;
  QLabel* lbFileName;
  QLabel* lbDatabase;
  QLabel* lbRecords;
  QPushButton* bBegin;
  QPushButton* bCancel;
  QPushButton* bHelp;

 protected:
  void showEvent(QShowEvent* event) override;
  // The database label: underlined while the mouse is over it; a click shows the path.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString databaseFile_;
};

// The 32 password columns of table Client.
const QStringList& ClientPasswordColumns();

struct TRollForwardResult {
  bool Ran = false;  // the dialog was confirmed
  int Rolled = 0;
  int Excluded = 0;  // refused by the options or failed
  bool Cancelled = false;
};

// The client list's "Roll Forward..." command, the whole operation.
TRollForwardResult ActionRollForwardExecute(TClientBatchContext& context);
