// TDotMatrixDlg: the "Dot Matrix Print Options" dialog from which a form window's dot-matrix
// driver prints the forms, the summary page and an alignment form. The dialog only holds the
// choices and the printing state; the window's driver (bound to Print) does the printing and
// reads the boxes and the cancel request. Closing is refused while printing.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class TDotMatrixDlg : public QDialog {
  Q_OBJECT

 public:
  // How long "[ SINGLE RECORD ]" stays shown and then hidden while it blinks.
  static constexpr int kSingleRecordBlinkMs = 700;

  explicit TDotMatrixDlg(QWidget* parent = nullptr);
  ~TDotMatrixDlg() override;  // empties DotMatrixDlg

  void SetSingleRecord(int counter);
  // The labels of " Target Printer " (name, server, port and location of the printer the jobs
  // go to) and of " Client Information ".
  void ShowPrinter(const QString& printerName);
  void SetClientInfo(const QString& id, const QString& name, const QString& contact,
                     const QString& telephone);
  void SetupForForm(const QString& formName);
  void SetAllowMarkPrinted(bool allow);
  void AddGeneralInfo(const QString& text);
  void SetPrinting(bool on);
  void ShowStatus(const QString& text);
  void ClearStatus();
  bool IsRecordSelected(int counter) const;
  void AnnounceAlignment();
  // The window's dot-matrix driver, run by Print.
  std::function<void()> OnPrint;

  bool PrintingNow = false;
  bool Cancelled = false;
  QString GeneralInfo;

  QCheckBox *chForm = nullptr, *chSummary = nullptr, *chMarkPrinted = nullptr, *chAlign = nullptr;
  QLabel *lbMessage = nullptr, *lbSingleRecord = nullptr, *lbGeneral = nullptr,
         *pnAlignNotice = nullptr;
  QPushButton *bPrint = nullptr, *bCancel = nullptr, *bHelp = nullptr;
  QLabel *lbPrinter = nullptr, *lbServer = nullptr, *lbPort = nullptr, *lbLocation = nullptr;
  QLabel *lbClientID = nullptr, *lbClientName = nullptr, *lbContact = nullptr,
         *lbTelephone = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void UpdateButtons();
  void CancelClicked();
  bool allowMark_ = false;
  int singleRecord_ = 0;
};

extern TDotMatrixDlg* DotMatrixDlg;
