// Aggregate Copy B of the stock forms: one statement (the employee ledger) per employee TIN of
// the client's 3921 or 3922 table, listing every return of that TIN that is neither void nor
// printed, in order of the grant date, with the total of the shares transferred. Reached from
// File > "Print Aggregate Forms 3921" ("... 3922") of the window: the options dialog
// (TfmAggregateOptions: the current employee only, truncated TINs, mark as printed, the order of
// the statements) and its Print button, which prints the statements on the form printer, or
// writes one PDF file per employee that opens only with the employee's TIN when the form printer
// is the PDF printer.
//
// What it must never do: print a void or printed return, write a statement file without its
// password or with a mode wider than the private-file rule, mark a return that was not handed to
// the printer, or leave the window's table filtered.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>
#include <functional>

#include "taxchild/FormDescription.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace fvprint {
class TPageTarget;
}

namespace stockforms {

// The options dialog of one window ("3921 Aggregate Options").
class TfmAggregateOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TfmAggregateOptions(QWidget* parent = nullptr);

  void SetFormName(const QString& formName);
  void SetRecordNoun(const QString& noun);
  void SetRecipientName(const QString& name);
  void SetTIN(const QString& tin) { tin_ = tin.trimmed(); }
  void SetTINType(const QString& type) { tinType_ = type; }
  void SetIndexName(const QString& indexName);
  void ShowTIN();

  bool TruncateTIN() const;
  bool MarkAsPrinted() const;
  bool SelectedOnly() const;
  // "0" Taxpayer ID, "1" Name Control, "2" Employee Name.
  QString SortingPreference() const;
  QString TIN() const { return tin_; }
  bool Cancelled = false;

  void BeginPrinting();
  void EndPrinting();

  QGroupBox* gbRecordType = nullptr;
  QCheckBox* cbRecipientName = nullptr;
  QLabel* lbTIN = nullptr;
  QCheckBox* cbSuppressTIN = nullptr;
  QCheckBox* cbMark = nullptr;
  QRadioButton* rbSort[3] = {nullptr, nullptr, nullptr};
  QPushButton* bPrint = nullptr;
  QPushButton* bClose = nullptr;
  QLabel* pnPrinting = nullptr;
  std::function<void()> OnPrint;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void bCloseClick();
  QString formName_, tin_, tinType_;
  QTimer* blink_ = nullptr;
  QTimer* tinBlink_ = nullptr;  // the TIN pane's "N/A" while the return has no TIN
};

// One row of a statement (one return), its values as the ledger prints them.
struct TLedgerRow {
  QString Corr;       // "[ X ]" for a CORR (G) return
  QStringList Cells;  // the form's columns, in column order
  QString Account;    // "ACCT: ..." or empty
};

// One statement: the heading values and the rows.
struct TLedger {
  QString FormName;           // "3921" / "3922"
  QStringList PayerLines;     // five, upper-cased
  QString Telephone;          // upper-cased
  QString PayerTIN;           // "TRANSFEROR'S FEDERAL ID NO.  " + TIN
  QString Barcode;            // the Intelligent Mail bars
  QStringList EmployeeLines;  // five, upper-cased
  QString EmployeeTIN;
  QString TotalShares;  // formatted
  QVector<TLedgerRow> Rows;
};

// A title line of the statement's heading, right-aligned; its top in 1/96 inch below the top
// of the heading band.
struct TLedgerTitle {
  QString Text;
  int Top = 0;
};
QVector<TLedgerTitle> LedgerTitles(const QString& formName);

// The column captions (three lines each) and the instructions of a form's statement.
QStringList LedgerCaptions(const QString& formName);
QStringList LedgerInstructions(const QString& formName);

// Draws a statement on the target (new pages as the rows need).
void DrawLedger(fvprint::TPageTarget& target, const TLedger& ledger);

// The File-menu command "Print Aggregate Forms <form>" (Ctrl+Alt+A, while browsing returns).
fvform::TFileCommand AggregateCommand(const QString& formName);

// The wait after each statement handed to the printer, in milliseconds (3000); the Cancel
// button is served meanwhile.
void SetAggregatePause(int milliseconds);

// The whole run of the dialog's Print button on the window's table.
void PrintAggregateForms(fvform::TFormWindow& w, TfmAggregateOptions& dlg);

}  // namespace stockforms
