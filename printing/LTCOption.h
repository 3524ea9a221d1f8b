// TfmLTCOption: the "1099-LTC Addressee Option" dialog, the addressee choice of the 1099-LTC print
// run. One instance is created at start-up (owner: the application), kept in fmLTCOption and shown
// modally when it is needed; closing it only hides it. What start-up relies on is its creation; the
// dialog's controls and checks come with the rest of its subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;

class TfmLTCOption : public QDialog {
  Q_OBJECT

 public:
  explicit TfmLTCOption(QWidget* parent = nullptr);
  ~TfmLTCOption() override;  // empties fmLTCOption

  QDialogButtonBox* Buttons = nullptr;
};

extern TfmLTCOption* fmLTCOption;
