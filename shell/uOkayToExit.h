// Unit uOkayToExit: the exit confirmation TfmOkayToExit ("Confirm"), asked by the main window
// before the program ends while the "OkayToExit" setting is on. Its check box decides whether
// it is asked next time; the main window stores that in the setting.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TfmOkayToExit : public QDialog {
  Q_OBJECT

 public:
  explicit TfmOkayToExit(QWidget* parent = nullptr);
  ~TfmOkayToExit() override;  // empties fmOkayToExit

  // The check box's state when the window last closed (the new "OkayToExit").
  bool ShowWindow() const { return showWindow_; }

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* btYes = nullptr;  // result Yes (6)
  QPushButton* btNo = nullptr;   // result No (7)
  QCheckBox* cbShowWindow = nullptr;

  void FormShow();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  bool showWindow_ = true;
};

extern TfmOkayToExit* fmOkayToExit;
