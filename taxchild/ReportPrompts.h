// The small shared steps a form window takes before printing or reporting: the option prompts
// of the control report and the four register listings, printing one selected return only,
// the confirmations of two bulk tools, the placement of the second B-notice letter, and the
// two information dialogs TfmBNotice ("B-Notice Information") and TfmUserInfo ("User
// Information"). Every prompt goes through the prompter; a Cancel ends the command with the
// silent abort.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

namespace fvdb {
class Dataset;
}

// The report options dialog under the caption; true for "Print now (no preview)", false for
// "Preview (print optional)"; Cancel raises the silent abort.
bool PromptReportOptions(const QString& caption, bool noTruncate = false,
                         bool* truncateTINs = nullptr);
// "Control Report": the W-2 and W-2C windows (tag) hide the truncation choice first;
// reportTruncateTINs takes "&Truncate Taxpayer ID Numbers".
bool PromptControlReport(int tag, bool& reportTruncateTINs);
bool PromptRegisterListing();
bool PromptMissingTINRegister();
bool PromptCFSPExceptionRegister();
bool PromptTINMatchingErrorRegister();

// A void or printed current return is refused (error box, silent abort); otherwise the
// question "You are requesting to print forms for the selected <noun> only.": Yes keeps the
// return's Counter in printOnlyCounter, No sets it to 0. True when one return is chosen.
bool PromptPrintSelectedOnly(const fvdb::Dataset& returns, const QString& recipientNoun,
                             int& printOnlyCounter);
bool ConfirmAssignAccountNumbers(const QString& recipientNoun);
bool ConfirmUpdateTaxpayerDatabase(const QString& recipientNoun);

// The second B-notice letter: its job title and the template's place on the printer page, in
// printer pixels, cut to the printer canvas's clipping rectangle.
QString SecondBNoticeJobTitle(const QString& name1);
QRect SecondBNoticePlacement(int pixelsPerInchX, int pixelsPerInchY, int offsetX, int offsetY,
                             const QRect& clip);

// A date as the information dialogs show it.
QString BNoticeDateText(double dayNumber);
QString UserInfoStamp(double dayNumber);

class TfmBNotice : public QDialog {
  Q_OBJECT

 public:
  explicit TfmBNotice(QWidget* parent = nullptr);

  QLabel* lbFirstDate;
  QLabel* lbSecondDate;
  QPushButton* bPrintSecond;  // "&Print 2nd B-Notice"; the window binds its click
  QPushButton* bClose;

  void SetFirstNoticeDate(double Date);
  void SetSecondNoticeDate(double Date);
  void SetDialogLeft(int X);  // a negative value is stored as 100
  void SetDialogTop(int Y);
  QPoint NextPosition() const { return {left_, top_}; }
  // Error "A Taxpayer ID has not been specified for this <noun>", then the silent abort.
  [[noreturn]] void RaiseMissingTIN(const QString& Noun);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int left_ = 100, top_ = 100;
};

class TfmUserInfo : public QDialog {
  Q_OBJECT

 public:
  explicit TfmUserInfo(QWidget* parent = nullptr);

  QLabel* lbCreateUser;
  QLabel* lbCreateDate;
  QLabel* lbUpdateUser;
  QLabel* lbUpdateDate;

  // Called in this order, then shown modally. State 3: a return being inserted.
  void SetRecordState(int State);
  void SetCreateUser(const QString& Text);
  void SetCreateDate(double DateTime);
  void SetUpdateUser(const QString& Text);
  void SetUpdateDate(double DateTime);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString shown(const QString& text) const;
  int state_ = 0;
};

extern TfmBNotice* fmBNotice;
extern TfmUserInfo* fmUserInfo;
