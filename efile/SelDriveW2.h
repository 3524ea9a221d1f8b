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

#include <QString>
#include <QStringList>

#include "efile/SsaOptionsDialog.h"

// The form and its shared handling are TfmSelectDriveSsa's; this dialog adds the specific-state
// choice (a state wage file) and the BSO link.
class TfmSelectDriveW2 : public TfmSelectDriveSsa {
  Q_OBJECT

 public:
  explicit TfmSelectDriveW2(QWidget* parent = nullptr);
  ~TfmSelectDriveW2() override;  // empties fmSelectDriveW2

  // The client whose state wage file OK may replace (the active client by default).
  QString ClientId;

  // Whether an employee with these states is left out of the file. Only an employee whose own
  // states are all excluded is left out; one without any state stays in.
  bool IsExcluded(const QString& state1, const QString& state2, bool foreign) const;
  // The state of a state wage file (set by OK when exactly one entry is left unchecked).
  QString SpecificState;

  void ChooseSpecificState(const QString& code);
  void LoadResubmissionFromFile();
  void bOkayClick();

  // The SSA Business Services Online link: a click opens the BSO site in the browser.
  QLabel* Image2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ReloadResubmission() override { LoadResubmissionFromFile(); }
  void OkClicked() override { bOkayClick(); }
  void PopupStateMenu(const QPoint& pos) override;

 private:
  QAction* specificState_ = nullptr;
};

extern TfmSelectDriveW2* fmSelectDriveW2;
