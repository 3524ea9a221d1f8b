// TfrmAppend, the existing-transmittal dialog: lists the payer groups of a transmittal that
// already holds records and lets the user append to it or cancel; in manage mode it offers the
// deletion of one group instead; the list can be printed. TfrmFVWait is the small progress
// window shown while a file is scanned. ExistingTransmittalHandler() connects the dialog to a
// writer's OnExisting; ScanWaitHandler() and CannotCreateHandler() give a writer the wait window
// and the Retry/Cancel box.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "efile/MagBase.h"

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

class TfrmAppend : public QDialog {
  Q_OBJECT

 public:
  enum Result { AppendResult = 1, CancelResult = 2 };
  explicit TfrmAppend(QWidget* parent = nullptr);

  void SetManageMode(bool on);
  bool ManageMode() const { return manageMode_; }
  void SetFilers(const QList<TFilerListItem>& filers);
  // Any other list of an existing file: its own column captions, rows and count text; `marked`
  // shows the "already exists" mark.
  void SetRows(const QStringList& headers, const QList<QStringList>& rows,
               const QString& countText, bool marked);
  void MarkFilerOnFile();
  void SetDeleteIndex(int row) { deleteIndex_ = row; }
  int DeleteIndex() const { return deleteIndex_; }

  QTreeWidget* List = nullptr;
  QLabel* CountLabel = nullptr;
  QLabel* Indicator = nullptr;
  QPushButton* PrintButton = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* AppendButton = nullptr;
  QPushButton* CancelButton = nullptr;
  // The print button: the printer set-up, then the list on the chosen printer titled with the
  // file name and the count. A test may print elsewhere.
  std::function<bool(QPrinter& printer, const QString& title, const QTreeWidget& list)> PrintList;
  void PrintClicked();

  // Esc and closing give the cancel result, as "&Cancel" (or "&Close") does.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void DeleteClicked();
  bool manageMode_ = false;
  int deleteIndex_ = 0;
  QTimer* blink_ = nullptr;
};

class TfrmFVWait : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmFVWait(QWidget* parent = nullptr);
  QProgressBar* Bar = nullptr;
};

// The handler a form window gives its writer: shows TfrmAppend through the prompter.
TMagBase::ExistingHandler ExistingTransmittalHandler();
// A writer's scan of an existing file: the "Loading..." window with its bar over the records,
// shown when the scan begins and closed when it ends (before the existing-file dialog shows).
std::function<void(int done, int total)> ScanWaitHandler();
// A writer's file that cannot be created or read: "Cannot create <file>" with Retry and Cancel
// (caption "Electronic Reporting"); Retry gives true, Cancel ends the run silently.
std::function<bool(const QString& fileName)> CannotCreateHandler();
