// TfmExtensionOfTime ("Extension of Time to File"): the window that writes the electronic
// request for an extension of time to file information returns (Form 8809) for many payers at
// once. The user checks clients and kinds of returns; OK writes one record per client and kind
// into "IRS8809" in a chosen folder (the file layout is ExtensionOfTime.h's) and, when asked,
// prints the control report TrptExtOfTime listing the clients of the request. The client list
// window creates it; it frees itself when closed.
//
// What it must never do: build SQL from typed text (the client search only moves the
// selection), or leave a half-written request behind (the file is replaced whole).
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace fvreport {
class Report;
class MemoryRecordSource;
}  // namespace fvreport

// The control report of a request: one row per client (ID, NAME, TIN) and the summary lines.
struct TExtensionReportData {
  QString FileName;  // empty: "( IRS8809 )"
  QString TCC, TransmitterName;
  int RecordCount = 0;
  bool RecipientCopiesOnly = false;
  QStringList Kinds;           // the checked kinds' captions, in indicator order
  QList<QStringList> Clients;  // {Id, Name, TIN}
};
// The summary lines of the report, in print order.
QStringList ExtensionReportSummary(const TExtensionReportData& data);
// The report over an in-memory source of the clients (the caller keeps `source` alive).
std::unique_ptr<fvreport::Report> CreateExtensionReport(const TExtensionReportData& data,
                                                        fvreport::MemoryRecordSource& source);

class TfmExtensionOfTime : public QDialog {
  Q_OBJECT

 public:
  explicit TfmExtensionOfTime(QWidget* parent = nullptr);
  ~TfmExtensionOfTime() override;

  // Fills the client list from the data module (active clients with a TIN or foreign).
  void LoadClients();
  void UpdateCounts();
  void SelectAllClients(bool checked);
  void SearchChanged(const QString& text);
  // OK: folder, report question, the file; then the notice or the report.
  void bOKClick();
  // The control report of the last OK (or of the current checks).
  void PrintControlReport();

  void SetClientChecked(const QString& id, bool checked);
  void SetKindChecked(int indicator, bool checked);  // 1..9
  QList<int> CheckedKinds() const;
  QStringList CheckedClientIds() const;

  QList<QCheckBox*> cbKinds;  // indicator i + 1
  QTreeWidget* lvClients = nullptr;
  QMenu* pmClients = nullptr;
  QCheckBox* cbRecipientCopies = nullptr;
  QLabel* lbTCC = nullptr;
  QLabel* lbTName = nullptr;
  QLabel* lbTAddress = nullptr;
  QLabel* lbTCityLine = nullptr;
  QLineEdit* edSearch = nullptr;
  QPushButton* bSelectAll = nullptr;
  QPushButton* bSelectNone = nullptr;
  QPushButton* bReport = nullptr;
  QPushButton* bOK = nullptr;
  QPushButton* bCancel = nullptr;
  QLabel* pnClients = nullptr;  // "Total clients selected = %s"
  QLabel* pnRecords = nullptr;  // "Extension file record count = %s"

  QString FileName;  // the file of the last OK
  int RecordCount = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TExtensionReportData ReportData() const;
  QString startFolder_;
};
