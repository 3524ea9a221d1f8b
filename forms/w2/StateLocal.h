// TfmStateLocalDialog: the "State/Local Reporting Filter" dialog, with which a W-2 print run is
// restricted to one reporting state and/or one locality. One instance is created at start-up
// (owner: the application), kept in fmStateLocalDialog and shown modally by the W-2 print
// paths; closing it only hides it. The filter is the trimmed, upper-cased text of its two
// boxes (empty: no restriction); "Load" lists the states and localities of the W-2 window's
// returns; the W-2 window empties it when it closes.
//
// What it must never do: restrict a run the user left unrestricted (an empty box passes every
// return), or read any table but the W-2 window's own.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class TfmStateLocalDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TfmStateLocalDialog(QWidget* parent = nullptr);
  ~TfmStateLocalDialog() override;  // empties fmStateLocalDialog

  QComboBox* edState = nullptr;  // "Reporting &State:"
  QComboBox* edLocal = nullptr;  // "&Locality:"
  QPushButton* bOkay = nullptr;  // OK
  QPushButton* bClear = nullptr;  // empties both boxes and lists
  QPushButton* bAbort = nullptr;  // cancels the print session (the dialog's result: Abort)
  QPushButton* bLoad = nullptr;   // lists the W-2 window's states and localities
  QPlainTextEdit* Memo1 = nullptr;

  // The dialog's result when "Cancel" ends the print session.
  static constexpr int AbortResult = 3;

  QString GetStateFilter() const;
  QString GetLocalFilter() const;
  // Whether a return with these state and local lines passes the filter.
  bool AcceptsReturn(const QString& state1, const QString& state2, const QString& local1,
                     const QString& local2) const;
  // Both boxes and their lists emptied, Clear disabled.
  void ClearFilter();
  // The distinct non-blank states and localities of the W-2 window's returns into the lists.
  void bLoadClick();
  void bClearClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateClear();
};

extern TfmStateLocalDialog* fmStateLocalDialog;
