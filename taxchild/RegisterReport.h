// The register listings of the form windows: the printed list of a form's returns for the
// active client, one block per return, with the count of returns and a hash total of the
// recipients' TINs. TrptRegister is the base of every register; Trpt1099Register, the base of
// the information-return registers, adds the Missing TIN, TIN Matching Error and CFSP
// Exception variants, which filter the window's own table for the walk and take the filter
// off as soon as the pages are made. Each form module derives its register, gives its title
// and, where it has them, its columns, sort subtitles and totals. A register never changes a
// return; its filter conditions are fixed texts compiled with bound values.
//
// The pages are made in one walk over the table before anything is shown or printed: the
// preview and the printout are the same pages, whatever the window does with its table once
// the walk is over (it goes back to the user's return; the user may move on while the preview
// stays open).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/report/RecordSource.h"
#include "platform/report/Report.h"

namespace fvdb {
class Dataset;
class Table;
}  // namespace fvdb

class TrptPreview;

// A dataset as the report engine walks it (its current order and filter).
class TDatasetRecordSource : public fvreport::RecordSource {
 public:
  explicit TDatasetRecordSource(fvdb::Dataset& dataset) : ds_(dataset) {}
  void first() override;
  void next() override;
  bool eof() const override;
  QVariant fieldValue(const QString& name) const override;
  int recordCount() const override;
  QString indexName() const override;

 private:
  fvdb::Dataset& ds_;
};

// The active client as the page header prints it.
struct TRegisterClient {
  QString Id, Name1, TaxYear, TINType, TIN;
};
TRegisterClient RegisterClientFrom(const fvdb::Dataset& client);

class TrptRegister : public QObject {
  Q_OBJECT

 public:
  TrptRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
               QObject* parent = nullptr);
  ~TrptRegister() override;

  QString Caption = QStringLiteral("Register Listing - Base Class");
  // False: a run that finds no records makes no pages and shows nothing (no preview, no
  // printout, no notice), as a control report does; true: a register's empty listing.
  bool PrintIfEmpty = true;
  // The words before the client's TIN in the page header ("Taxpayer ID ", "TIN ",
  // "Filer's TIN ": each form's report says it its own way).
  QString ClientTINCaption = QStringLiteral("Taxpayer ID ");
  // False: the page header holds only the client's name under the title (the report prints
  // the client's TIN line and the order in its summary).
  bool SubtitlesInHeader = true;
  fvreport::Report* Report() const { return report_; }
  fvdb::Table& Table() const { return table_; }
  void SetTitle(const QString& title) { title_ = title; }
  QString Title() const { return title_; }
  // The hash total of the last generation.
  qint64 HashTotal() const { return hash_; }

  // Builds the pages in one walk from the table's first record (the hash total set to 0
  // first; the window's controls do not follow the walk), then lets go of the table
  // (ReleaseTable); the page count.
  int Generate();
  bool WritePdf(const QString& path);
  // The preview window for the pages (not modal), made first when they are not yet; the
  // register frees itself with the window.
  TrptPreview* Preview(QWidget* owner);
  // Prints on the report printer at once.
  bool PrintNow();
  // After the preview closes or printing ends: the notice "There are no records to report"
  // when the walk found no records, else the notice cleared.
  void ReportFinished();
  // True until the preview has closed or printing has ended; a register whose preview closed
  // may still wait for its deferred deletion, and a new request for it is not held up by that.
  bool IsRunning() const { return !finished_; }

 protected:
  // The column headings, first and continuation lines of one return; subclasses replace them.
  virtual QVector<fvreport::ReportColumn> Columns() const;
  virtual void DetailLines(fvreport::DetailContext& detail);
  virtual QString SortSubtitle() const;
  virtual void SummaryLines(fvreport::SummaryContext& summary);
  // The page header's line under the client's name (by default "Taxpayer ID " and the client's
  // formatted TIN; a form may show something else there, such as the 1098-C date range).
  virtual QString ClientTINSubtitle() const;
  QString FormattedTIN(const QString& type, const QString& tin) const;
  QString CityLine() const;
  QString Text(const char* field) const;
  bool Flag(const char* field) const;
  void AddToHash(const QString& tin);
  void Prepare();
  // The walk is over: what the register did to the window's table for it (a filter) is
  // undone. Called after every generation and again when the register is freed.
  virtual void ReleaseTable() {}

  fvdb::Table& table_;
  TRegisterClient client_;
  bool suppressDashes_;
  QString title_;
  qint64 hash_ = 0;

 private:
  std::unique_ptr<TDatasetRecordSource> source_;
  fvreport::Report* report_;
  bool finished_ = false;
};

class Trpt1099Register : public TrptRegister {
  Q_OBJECT

 public:
  Trpt1099Register(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr);
  ~Trpt1099Register() override;

  // Each turns the register into its variant; false does nothing.
  void SetMissingTINMode(bool on);
  void SetTINMatchingErrorMode(bool on);
  void SetCFSPExceptionMode(bool on);
  // "1099-MISC Register Listing" gives "1099-MISC "; empty when the title has no blank.
  QString TitlePrefix() const;

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  // The second-TIN-notice text of the continuation line (empty in this base).
  virtual QString SecondTINNoticeText() const { return {}; }
  // The returns the missing-TIN variant lists (MissingTINFilter() in this base).
  virtual QString MissingTINFilterText() const;
  // Takes the variant's filter off the window's table.
  void ReleaseTable() override;
  // The account column's heading, padded with blanks so that its underline spans the column;
  // a form may name the column otherwise ("Account Number").
  QString AccountHeading = QStringLiteral("        Account        ");
  // Where a form's layout places the columns: their left edges in inches from the left margin,
  // in the order of the headings (name control, name, TIN, street, apartment, account); empty:
  // each column follows the one before it.
  QVector<qreal> ColumnInches;
  // The column of the delivery point on the second line (the apartment's; a form may put it
  // under the account).
  int DeliveryPointColumn = 4;

 private:
  void ApplyVariant(const QString& title, const QString& filter, bool continuation);
  bool continuation_ = true;
  bool filteredByMe_ = false;
};

// The filter texts of the three variants (the filter language of the datasets).
QString MissingTINFilter();
QString TINMatchingErrorFilter();
QString CFSPExceptionFilter();
