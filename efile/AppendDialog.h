// TfrmAppend, the existing-transmittal dialog: lists the payer groups of a transmittal that
// already holds records and lets the user append to it or cancel; in manage mode it offers the
// deletion of one group instead. TfrmFVWait is the small progress window shown while a file is
// scanned. ExistingTransmittalHandler() connects the dialog to a writer's OnExisting.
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
  QPushButton* PrintButton = nullptr;  // "Print this list|"
  QPushButton* DeleteButton = nullptr;
  QPushButton* AppendButton = nullptr;
  QPushButton* CancelButton = nullptr;
  // The printer set-up before the list prints (the top-most set-up dialog, started on the report
  // printer of the configured kind); false: nothing is printed. Tests put their own here.
  std::function<bool(QPrinter&, QWidget*)> ChoosePrinter;

 private:
  void DeleteClicked();
  void PrintClicked();
  void done(int result) override;  // every close clears the main window's notice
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
