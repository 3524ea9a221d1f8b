// TfmStateLocalDialog: the "State/Local Reporting Filter" dialog, the state and local filter of the
// W-2 window. One instance is created at start-up (owner: the application), kept in
// fmStateLocalDialog and shown modally when it is needed; closing it only hides it. What start-up
// relies on is its creation; the dialog's controls and checks come with the rest of its subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;

class TfmStateLocalDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TfmStateLocalDialog(QWidget* parent = nullptr);
  ~TfmStateLocalDialog() override;  // empties fmStateLocalDialog

  QDialogButtonBox* Buttons = nullptr;
};

extern TfmStateLocalDialog* fmStateLocalDialog;
