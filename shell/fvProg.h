// fvProg: the progress window of jobs that end with a result the user must acknowledge (the Verify
// commands of the form windows). The caller creates it, shows it without making it modal, moves the
// bar from its own loop, calls Complete and then shows it modally; only OK closes it after that,
// and nothing closes it before.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TfvProgress : public QDialog {
  Q_OBJECT

 public:
  explicit TfvProgress(QWidget* parent = nullptr);
  ~TfvProgress() override;

  QLabel* Description;
  QLabel* Label1;
  QProgressBar* ProgressBar;
  QPushButton* bOK;
  QTimer* Timer1;

  QString CompleteCaption;
  bool MayClose = false;

  // Sets the bar's position and lets pending messages run (every change of the bar does).
  void SetPosition(int position);
  // The job is done: caption + " (Complete)" to blink, "Working" emptied, OK shown and focused,
  // the blinking timer started, the bar filled, the window hidden (the caller shows it modally next).
  void Complete();

  void reject() override;  // Escape: refused until OK allowed closing
  void Timer1Timer();      // a tick: the caption blinks

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void bOKClick();
};

// The window while one exists (empty otherwise).
extern TfvProgress* fvProgress;
