// TfmPDFOptions: the "PDF Output Options" dialog, the options of the next PDF written by the form
// printing code. One instance is created at start-up (owner: the application), kept in fmPDFOptions
// and shown modally when it is needed; closing it only hides it. What start-up relies on is its
// creation; the dialog's controls and checks come with the rest of its subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;

class TfmPDFOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TfmPDFOptions(QWidget* parent = nullptr);
  ~TfmPDFOptions() override;  // empties fmPDFOptions

  QDialogButtonBox* Buttons = nullptr;
};

extern TfmPDFOptions* fmPDFOptions;
