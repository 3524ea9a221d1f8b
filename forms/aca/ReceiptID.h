// TfmReceiptID: the "Receipt ID" dialog, the earlier transmission a health-coverage correction
// refers to. One instance is created at start-up (owner: the application), kept in fmReceiptID and
// shown modally when it is needed; closing it only hides it. What start-up relies on is its
// creation; the dialog's controls and checks come with the rest of its subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;

class TfmReceiptID : public QDialog {
  Q_OBJECT

 public:
  explicit TfmReceiptID(QWidget* parent = nullptr);
  ~TfmReceiptID() override;  // empties fmReceiptID

  QDialogButtonBox* Buttons = nullptr;
};

extern TfmReceiptID* fmReceiptID;
