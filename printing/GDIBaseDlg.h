// TGDIBaseDlg: the base of the simple "GDI Print Options" dialogs (the Form 4419 options
// dialog derives from it). It shows the target printer and the transmitter, offers "Forms"
// and "General &Instructions", and keeps the printing state and the cancel handling its
// descendants use: Cancel during a run asks the operator and becomes the cancel request;
// closing is refused while printing. It prints nothing itself: Print runs OnPrint.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "printing/PrintHelp.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TGDIBaseDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TGDIBaseDlg(QWidget* parent = nullptr);
  ~TGDIBaseDlg() override;

  // Stores the name and shows its name, server, location and port.
  void ShowPrinter(const QString& printerName);
  void SetTransmitterInfo(const QString& tin, const QString& name, const QString& contact,
                          const QString& telephone);
  void ShowStatus(const QString& text);
  void ClearStatus();
  // Print enabled (and a tab stop) while "Forms" or "General &Instructions" is checked and
  // no run is going on.
  void UpdatePrintButton();
  void SetPrinting(bool on);

  bool Cancelled = false;
  bool PrintingNow = false;
  QString PrinterName;
  std::function<void()> OnPrint;
  // The topic the Help button opens (a descendant sets its own; 0: none).
  int HelpContext = fvprint::kHelpGdiDialog;

  QGroupBox *gbPrinter = nullptr, *gbTransmitter = nullptr, *gbFormInfo = nullptr,
            *gbMessages = nullptr;
  QLabel *lbPrinter = nullptr, *lbServer = nullptr, *lbLocation = nullptr, *lbPort = nullptr;
  QLabel *lbClientID = nullptr, *lbClientName = nullptr, *lbContact = nullptr,
         *lbTelephone = nullptr;
  QCheckBox *chForm = nullptr, *chInstructions = nullptr, *chGeneral = nullptr;
  QLabel* lbMessage = nullptr;
  QPushButton *bPrint = nullptr, *bCancel = nullptr, *bHelp = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  virtual void bCancelClick();
};
