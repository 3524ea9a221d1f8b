// The lookup dialogs `RecipientLookup` and `EmployeeLookup`: a list over the shared table
// `Recipient` or `Employee` with an incremental search, from which the user picks the entry
// to copy into a return. OK ("&Select") leaves the list on the chosen row.
#pragma once

#include <QDialog>

class TFVDM;
class QLineEdit;
class QPushButton;

namespace fvdb {
class Table;
}

namespace fvdm {

class TLookupDialog : public QDialog {
  Q_OBJECT

 public:
  TLookupDialog(TFVDM& dm, fvdb::Table& list, bool employees, QWidget* parent = nullptr);

  // Dialog events.
  void InitDialog();
  void PerformCustomSearch(const QString& text);
  void CloseDialog();
  void DeleteClick();
  void HelpClick();

  QLineEdit* SearchEdit = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* DeleteBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

 protected:
  void done(int result) override;

 private:
  TFVDM& dm_;
  fvdb::Table& list_;
  bool employees_;
};

// Shows the dialog of the list modally (through the prompter); true when a row was chosen.
bool RunLookupDialog(TFVDM& dm, fvdb::Table& list, bool employees);

}  // namespace fvdm
