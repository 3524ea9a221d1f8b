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

#include <QByteArray>
#include <QString>

#include "efile/SsaOptionsDialog.h"

// The form and its shared handling are TfmSelectDriveSsa's.
class TfmSelectDriveW2c : public TfmSelectDriveSsa {
  Q_OBJECT

 public:
  explicit TfmSelectDriveW2c(QWidget* parent = nullptr);
  ~TfmSelectDriveW2c() override;  // empties fmSelectDriveW2c

  // Whether a correction with these previously reported states is left out of the file. Only
  // one whose own states (those not blank) are all excluded is left out; one without any state
  // stays in whatever is checked.
  bool IsExcluded(const QString& state1, const QString& state2, bool foreign) const;

  // False when the folder's "W2REPORT" exists and is no correction file (the warning shown).
  bool LoadResubmissionFromFile();
  void bOkayClick();

 protected:
  void ReloadResubmission() override { LoadResubmissionFromFile(); }
  void OkClicked() override { bOkayClick(); }

 private:
  // The first record of the folder's "W2REPORT" (empty when there is none).
  QByteArray ReadFirstRecord() const;
};

extern TfmSelectDriveW2c* fmSelectDriveW2c;
