// TfmXMLOptionsDlg: the "XML Output Options" dialog, the destination folder and jurat signer of a
// health-coverage XML transmittal. One instance is created at start-up (owner: the application),
// kept in fmXMLOptionsDlg and shown modally when it is needed; closing it only hides it. What
// start-up relies on is its creation; the dialog's controls and checks come with the rest of its
// subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;

class TfmXMLOptionsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TfmXMLOptionsDlg(QWidget* parent = nullptr);
  ~TfmXMLOptionsDlg() override;  // empties fmXMLOptionsDlg

  QDialogButtonBox* Buttons = nullptr;
};

extern TfmXMLOptionsDlg* fmXMLOptionsDlg;
