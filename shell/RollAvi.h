// RollAvi: the animated progress window of imports, exports and files being written (print-and-mail
// file, client backup, master file). Created once at start-up and kept; the caller's loop reads
// Cancelled on every record and calls Finish at the end, which tells the counts in a box by mode.
// The window refuses to close while a job runs except through Cancel.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// A small looping animation in place of the system's file-copy clip: frames From..To, painted as
// a page moving between two folders.
class TAnimate : public QWidget {
  Q_OBJECT

 public:
  explicit TAnimate(QWidget* parent = nullptr);
  int StartFrame = 0;
  int StopFrame = 20;
  // Plays from the first frame; repeat 0 = without end, otherwise that many times.
  void Play(int repeat);
  void Stop();
  bool Active() const;
  int Frame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Tick();
  QTimer* timer_;
  int frame_ = 0;
  int repeatsLeft_ = 0;
};

class TRollForwardAvi : public QDialog {
  Q_OBJECT

 public:
  enum { ModeImport = 0, ModeExport = 1, ModePrintAndMail = 2, ModeClientBackup = 3, ModeMaster = 4 };

  explicit TRollForwardAvi(QWidget* parent = nullptr);
  ~TRollForwardAvi() override;

  TAnimate* Animate1;
  QProgressBar* ProgressBar;
  QLabel* Label1;  // "Working on: "
  QLabel* lbWorkingOn;
  QPushButton* bCancel;

  int Mode = ModeImport;
  bool Cancelled = false;
  int ProcessedCount = 0;
  int ExcludedCount = 0;
  bool MayClose = false;

  void SetMode(int mode) { Mode = mode; }
  void SetWorkingOn(const QString& text);
  // The end of a job (also after a cancel): the completion box by mode unless cancelled, then
  // the window is hidden and the mode returns to import.
  void Finish();
  // The completion text of the current mode and counts.
  QString CompletionText() const;

  void bCancelClick();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

extern TRollForwardAvi* RollForwardAvi;
