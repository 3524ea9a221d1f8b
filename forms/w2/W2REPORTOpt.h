// TfmW2REPORT: the "W2REPORT (EFW2) Import Options" dialog, the options of the W-2 window's EFW2
// import. One instance is created at start-up (owner: the application), kept in fmW2REPORT and
// shown modally when it is needed; closing it only hides it. What start-up relies on is its
// creation; the dialog's controls and checks come with the rest of its subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;

class TfmW2REPORT : public QDialog {
  Q_OBJECT

 public:
  explicit TfmW2REPORT(QWidget* parent = nullptr);
  ~TfmW2REPORT() override;  // empties fmW2REPORT

  QDialogButtonBox* Buttons = nullptr;
};

extern TfmW2REPORT* fmW2REPORT;
