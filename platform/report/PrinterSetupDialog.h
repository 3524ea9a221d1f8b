// The program's printer set-up ("Printer Setup"): the printer to use chosen by name among the
// system's printers and the program's own PDF output (always listed, on any machine), what is
// known of the chosen one (status, where it is, its comment), and the system's page set-up of a
// real printer under "Properties...". OK puts the chosen system printer on the printer object
// it was given; the PDF output is no queue, so the caller reads the chosen name (PrinterName).
//
// What it must never do: change the printer object when the user cancels; print anything.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace fvreport {

class TPrinterSetupDialog : public QDialog {
  Q_OBJECT

 public:
  // `selected`: the printer to show chosen; one the list does not hold shows the printer
  // object's own, else the system's default printer, else the first of the list.
  TPrinterSetupDialog(QPrinter* printer, const QString& selected, QWidget* parent = nullptr);

  // The printer chosen (as the list shows it).
  QString PrinterName() const;
  // The name the dialog opened with chosen.
  QString InitialName() const { return initial_; }

  QComboBox* cbPrinterName;
  QLabel *lbStatus, *lbWhere, *lbComment;
  QPushButton *bProperties, *bOK, *bCancel;

  void accept() override;

 private:
  void ShowPrinter();
  void PropertiesClick();

  QPrinter* printer_;
  QString initial_;
};

}  // namespace fvreport
