// The password prompt `TfmGetPasswordDlg`: asks for one password (the database password when
// the configured key is refused, a client's master password, a form password ...). Created once
// at start-up, before the data module, and kept in the global `fmGetPasswordDlg`. Callers show
// it with Execute() and read the trimmed `Password` text after OK; the entered text is never
// logged or kept by the dialog after the next showing.
#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfmGetPasswordDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TfmGetPasswordDlg(QWidget* parent = nullptr);

  // Caption for the next showing; the caption of creation comes back when the dialog closes.
  void SetTitle(const QString& title);
  // A sentence above the password for the next showing (what asks for it); gone on close.
  void SetPrompt(const QString& text);
  // Shows the dialog modally through the prompter's modal hook: FormShow, the modal run,
  // FormClose. Returns QDialog::Accepted or QDialog::Rejected.
  int Execute();
  // The entered text, trimmed (what every caller uses after OK).
  QString EnteredPassword() const;

  // Event handlers of the dialog.
  void FormShow();
  void PasswordChange();
  void FormClose();

  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* Password = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Prompt = nullptr;

 protected:
  void done(int result) override;

 private:
  QString savedCaption_;
  QString savedGroupCaption_;
  QString lastTitle_;
  QString prompt_;
  void PlaceControls();
};

// The one instance created at start-up (empty until then).
extern TfmGetPasswordDlg* fmGetPasswordDlg;
