// TfmSelectDriveW2c: the "W-2c Electronic Filing" dialog, the e-file options of the W-2c correction
// file run. One instance is created at start-up (owner: the application), kept in fmSelectDriveW2c
// and shown modally when it is needed; closing it only hides it. What start-up relies on is its
// creation; the dialog's controls and checks come with the rest of its subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QDialogButtonBox;

class TfmSelectDriveW2c : public QDialog {
  Q_OBJECT

 public:
  explicit TfmSelectDriveW2c(QWidget* parent = nullptr);
  ~TfmSelectDriveW2c() override;  // empties fmSelectDriveW2c

  // Caption, form name and the count pane ("W-2s = 12") of the next showing.
  void SetFormName(const QString& formName) { FormName = formName; }
  QString FormName;
  QLabel* pnOriginals = nullptr;

  QDialogButtonBox* Buttons = nullptr;
};

extern TfmSelectDriveW2c* fmSelectDriveW2c;
