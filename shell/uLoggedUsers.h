// Unit uLoggedUsers: the list of the users working in the shared database (TfmLoggedUsers,
// "Users Currently Working in Formvale") over the data module's `ActiveUsers` table, with
// Verify, which clears the rows that runs which ended without removing them left behind.
// Verify needs the table for this session alone, so it can never remove the row of a run
// that is still working; this session's own row is never removed.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class TFVDM;

namespace fvui {
class DataSource;
class DbGrid;
}  // namespace fvui

class TfmLoggedUsers : public QDialog {
  Q_OBJECT

 public:
  explicit TfmLoggedUsers(TFVDM& dm, QWidget* parent = nullptr);
  ~TfmLoggedUsers() override;  // stops the timer, empties fmLoggedUsers

  void FormCreate();
  void FormShow();
  void Timer1Timer();
  void bVerifyClick();

  fvui::DbGrid* UsersGrid = nullptr;
  fvui::DataSource* UsersDS = nullptr;
  QLabel* Legend = nullptr;
  QPushButton* bVerify = nullptr;
  QPushButton* bClose = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateLegend();
  TFVDM& dm_;
};

extern TfmLoggedUsers* fmLoggedUsers;

// Opens the list modally (Module menu "Logged Users...", the user pane of the status bar);
// the window is freed when it closes.
void ShowLoggedUsers();
