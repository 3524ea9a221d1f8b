// TfmParse: the "Formvale Name Parsing Utility" dialog, the name parsing of the W-2 import. One
// instance is created at start-up (owner: the application), kept in fmParse and shown modally when
// it is needed; closing it only hides it. What start-up relies on is its creation; the dialog's
// controls and checks come with the rest of its subsystem.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;

class TfmParse : public QDialog {
  Q_OBJECT

 public:
  explicit TfmParse(QWidget* parent = nullptr);
  ~TfmParse() override;  // empties fmParse

  QDialogButtonBox* Buttons = nullptr;
};

extern TfmParse* fmParse;
