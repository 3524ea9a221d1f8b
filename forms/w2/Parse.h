// TfmParse: the "Formvale Name Parsing Utility" dialog, the name parsing of the W-2 import. One
// instance is created at start-up (owner: the application), kept in fmParse and shown modally when
// a full name cannot be split without the user: the name format chosen stays for the rest of the
// import (Reset forgets it), the parts shown can be corrected, Accept takes them and Abort ends
// the import.
#pragma once

#include <QDialog>
#include <QString>

#include "forms/w2/W2Import.h"

class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfmParse : public QDialog {
  Q_OBJECT

 public:
  explicit TfmParse(QWidget* parent = nullptr);
  ~TfmParse() override;  // empties fmParse

  QDialogButtonBox* Buttons = nullptr;
  QLineEdit* Fullname = nullptr;
  QLineEdit* Firstname = nullptr;
  QLineEdit* Middlename = nullptr;
  QLineEdit* Lastname = nullptr;
  QGroupBox* NameFormat = nullptr;            // " Name format "
  QRadioButton* rbFirstMiddleLast = nullptr;  // "First Middle Last"
  QRadioButton* rbLastFirstMiddle = nullptr;  // "Last First Middle"
  QPushButton* bReformat = nullptr;
  QPushButton* bAccept = nullptr;
  QPushButton* bAbort = nullptr;
  QPlainTextEdit* Memo = nullptr;

  // Empties the edits, forgets the format, hides the note.
  void Reset();
  TW2NameFormat Format() const;
  // Shows the name for the user (parsed with the format chosen, if any); true with the parts
  // accepted in `name`, false when the user aborts.
  bool Ask(TW2Name& name);
  void bReformatClick();
  // Accept with no format chosen beeps, says so and highlights the format group (window
  // colour) until a format is picked (NameFormatClick gives it the button face again).
  void bAcceptClick();
  void NameFormatClick();
  // The group's highlight after an Accept without a format.
  bool NameFormatHighlighted() const;

 protected:
  // Each showing comes to the front, beeps and puts the focus on Accept.
  void showEvent(QShowEvent* event) override;
};

extern TfmParse* fmParse;
