// TIDW2: the "State of Idaho - Reconciliation" dialog, the Idaho reconciliation of the W-2 file.
// One instance is created at start-up (owner: the application), kept in IDW2 and shown modally when
// it is needed; closing it only hides it. What start-up relies on is its creation; the dialog's
// controls and checks come with the rest of its subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;

class TIDW2 : public QDialog {
  Q_OBJECT

 public:
  explicit TIDW2(QWidget* parent = nullptr);
  ~TIDW2() override;  // empties IDW2

  QDialogButtonBox* Buttons = nullptr;
};

extern TIDW2* IDW2;
