// Tmw508: the "Maryland MW508 Reconciliation" dialog, the Maryland reconciliation of the W-2 file.
// One instance is created at start-up (owner: the application), kept in mw508 and shown modally
// when it is needed; closing it only hides it. What start-up relies on is its creation; the
// dialog's controls and checks come with the rest of its subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;

class Tmw508 : public QDialog {
  Q_OBJECT

 public:
  explicit Tmw508(QWidget* parent = nullptr);
  ~Tmw508() override;  // empties mw508

  QDialogButtonBox* Buttons = nullptr;
};

extern Tmw508* mw508;
