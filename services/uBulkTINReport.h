// Unit uBulkTINReport: TfmBulkTINReport, the "BULKTIN Test Response Processing" window. It shows
// one Bulk TIN (or Missing TIN) response file as a grid - Client ID, Tax Form, Recipient, Type,
// TIN and the result in words and colour - sorts it by a column title (a second click returns to
// the file's order), hides IRS matches, exports the rows to CSV beside the response file, shows
// a row's properties and posts the response codes into the form tables and the recipient list.
// An incremental search box finds a row by the active sort's column. After posting and after
// letters are printed, the open form windows read their returns again, so the TIN-matching pane
// shows the new status.
//
// Posting runs in one transaction; statements that fail are counted and named, and the user
// chooses to keep what was posted or undo all of it, so a partial post is never reported as
// complete.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "services/BulkTin.h"

namespace fvreport {
class Report;
class MemoryRecordSource;
}  // namespace fvreport

class QCheckBox;
class QPrinter;
class TfmW9Options;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfmBulkTINReport : public QDialog {
  Q_OBJECT

 public:
  explicit TfmBulkTINReport(QWidget* parent = nullptr);

  void SetSourceFile(const QString& fileName);
  // The text file to show: loads its lines.
  void OpenResponse(const QString& fileName);
  void SetMissingTinMode(bool on);

  // Columns of the grid.
  enum Column { colClient, colForm, colRecipient, colType, colTin, colResult, ColumnCount };
  // Sorting by a column's title: Description, Client ID, Recipient or TIN; a second click on the
  // active one returns to natural order.
  void TitleClick(int column);
  void bPostClick();
  void ExportToCSVClick();
  void popupPropertiesClick();
  void SetSuppressIRSMatches(bool on);
  // The incremental search box: the first shown row whose value in the active sort's column
  // (the file's line number in natural order) begins with the text, in capitals, becomes current.
  void imIncrementalSearchChange(const QString& text);
  // "&Help": the help of the response codes.
  void bHelpClick();
  // "Print &W-9": the options, the printer, then the letters.
  void bPrintW9Click();
  // The letters the options chose, on a printer already set up; the number of letters printed.
  int PrintLetters(QPrinter& printer, const TfmW9Options& options);
  // Close ("&Close"); while letters print it reads "&Cancel" and asks the operator-abort
  // question, whose Yes stops the run after the current row ("Job aborted").
  void bCloseClick();
  bool PrintingLetters() const { return printingLetters_; }
  void reject() override;
  // "&Print": the results report ("Response File Processing Report") previewed in the program's
  // report preview, from which it prints on the report printer or the one the user sets up
  // there (the program's PDF output writes a private PDF file). One at a time.
  void bPrintClick();
  // The results report of the shown rows in the grid's order, over `source` (filled here): the
  // page header of every report ("Page " and the number, date and time, the title) and the
  // response file, the listing kind and the sort order as subtitles.
  std::unique_ptr<fvreport::Report> MakeResultsReport(fvreport::MemoryRecordSource& source) const;
  // The report while it is previewed (none otherwise).
  fvreport::Report* ResultsReport() const { return report_; }
  // The TIN column of the report: SSNs that matched are masked, a missing TIN is described.
  static QString ReportTin(const bulktin::TResponseRow& row);
  // The printer choice of a letter run: the print dialog opened on `formPrinter`, the form
  // printer of the configured printer kind (tests give a PDF file).
  std::function<bool(QPrinter&, const QString& formPrinter)> ChoosePrinter;
  // The row the letters of "Selected Recipient Only" go to (the grid's current row).
  int CurrentRow() const;

  QString CsvFileName() const { return csvFile_; }
  const QList<bulktin::TResponseRow>& Rows() const { return rows_; }
  // The rows as shown (sorted and filtered).
  QList<bulktin::TResponseRow> ShownRows() const { return shown_; }
  QString ActiveSort() const { return sort_; }

  QTableView* BulkTinGrid = nullptr;
  QStandardItemModel* Model = nullptr;
  QCheckBox* cbSuppressIRSMatches = nullptr;
  QPushButton* bPost = nullptr;
  QPushButton* bExport = nullptr;
  QPushButton* bPrintW9 = nullptr;
  QPushButton* bPrint = nullptr;
  QPushButton* bClose = nullptr;
  QPushButton* bHelp = nullptr;
  QLineEdit* imIncrementalSearch = nullptr;
  QLabel* lbRecords = nullptr;
  QLabel* lbFileName = nullptr;
  // The status panes: "ID #" and the current row's line number in the file (window-coloured in
  // natural order, button-coloured in any other), and the name of the viewer's internal table.
  QLabel* pnIdNo = nullptr;
  QLabel* pnTableName = nullptr;
  // The internal table's name: a random number below 100,000,000 in 8 digits and "B", drawn
  // for each response opened.
  QString TableName() const { return tableName_; }

 private:
  // Fills the grid with the rows shown; the current row is the one of line `keepCounter` when it
  // is shown, else the first.
  void Refill(int keepCounter = 0);
  void ShowIdNo();
  QString CurrentCaption() const;
  QString tableName_;
  fvreport::Report* report_ = nullptr;

  QString sourceFile_, responseFile_, csvFile_;
  bool missingTin_ = false;
  QList<bulktin::TResponseRow> rows_;
  QList<bulktin::TResponseRow> shown_;
  QString sort_ = QStringLiteral("IX_TIN");
  bool printingLetters_ = false;
  bool abortRequested_ = false;
};

// The main window's TIN-matching commands, registered with the shell's menu items.
void RegisterBulkTinCommands();
namespace bulktin {
void CreateBulkTinClick(bool missingTin);
void ProcessBulkTinResponseClick(bool missingTin);
void RenameBulkTinClick();
void TinMatchingServiceClick();
void IrsEServicesClick();
void CopyPathBulkTinClick();
void PrintFormW7Click();
// Checks a response file's lines: the first fault ends with its ErrorAbort message.
void CheckResponseLines(const QStringList& lines, const QString& fileName);
// Extracts a response archive (transfer password) into its folder; names inside it are reduced
// to their file names. The text file to read (the archive's name with ".TXT").
QString ExtractResponseArchive(const QString& zipFile, const QString& password);
}  // namespace bulktin
