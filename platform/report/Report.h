// The banded report engine. A report walks a record source and lays its pages out as
// display lists (ReportPage): a page header on every page ("Page " and the number at the
// left, the date and time of printing at the right, the centred title and subtitles), the
// column headings, a detail block per record built by a per-record handler (which may
// compute, hide lines or skip the record), continuation lines, group headers and footers on
// a change of key, and a summary with counts and sums (64-bit integers for money in
// ten-thousandths and hash totals, doubles for the rest). A record's block can be kept
// together on one page. Generation runs all at once or a few records at a time, so that a
// preview can show pages while the rest is being made. A report with no records makes no
// pages. The engine never changes the records it walks.
#pragma once

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "platform/report/RecordSource.h"
#include "platform/report/ReportPage.h"

class QPrinter;

namespace fvreport {

struct CellStyle {
  bool bold = false;
  bool italic = false;
  bool strikeOut = false;
  bool underline = false;
  qreal points = 0;  // the text's size; 0: the body font's
};

struct Cell {
  QString text;
  int column = 0;
  int span = 1;  // columns covered from `column` on; 0 or less: to the right margin
  std::optional<Qt::Alignment> align;  // default: the column's alignment
  CellStyle style;
};

// One printed line: cells placed in the report's columns.
struct ReportLine {
  QVector<Cell> cells;
  qreal heightFactor = 1.0;  // of the body line height; 0.5 makes a thin spacer line
  bool visible = true;       // a hidden line takes no room
  QColor fill;               // valid: the line's band is filled with it across the page

  ReportLine& set(int column, const QString& text, CellStyle style = {}, int span = 1);
  ReportLine& setAligned(int column, const QString& text, Qt::Alignment align, int span = 1);
  QString text(int column) const;  // the text of the cell placed at `column` ("" when none)
  Cell* cell(int column);
  static ReportLine spacer(qreal heightFactor = 0.5);
};

// Which lines of a column's caption are underlined.
enum class CaptionUnderline { None, LastLine, AllLines };

struct ReportColumn {
  QString caption;  // one heading line, or several with "\n" between them
  QString field;    // when set, the first detail line shows this field's value
  qreal width = 0;  // points; 0 = the width of the caption in the heading font
  Qt::Alignment align = Qt::AlignLeft;
  // Points from the content's left edge; < 0: after the previous column and the column gap.
  qreal left = -1;
  // The caption's own horizontal alignment (unset: the column's).
  std::optional<Qt::Alignment> captionAlign = std::nullopt;
  CaptionUnderline underline = CaptionUnderline::None;
};

// Counts and sums, by name. Integer sums are exact (money in ten-thousandths, hash totals).
class Totals {
 public:
  void clear();
  void add(const QString& name, qint64 value);
  void addReal(const QString& name, double value);
  qint64 value(const QString& name) const { return ints_.value(name, 0); }
  double real(const QString& name) const { return reals_.value(name, 0.0); }
  int records = 0;  // records printed (not skipped by the detail handler)

 private:
  QHash<QString, qint64> ints_;
  QHash<QString, double> reals_;
};

enum class SumKind { Integer, Real };

// What the detail handler sees and changes for one record.
class DetailContext {
 public:
  const RecordSource& record;
  int recordNo;               // 1-based among the records walked
  QVector<ReportLine> lines;  // prepared from the columns' fields; change, add or hide
  bool printRecord = true;    // false: the record is skipped (not printed, not counted)

  // Adds to the report's totals and to those of every open group.
  void add(const QString& name, qint64 value);
  void addReal(const QString& name, double value);
  const Totals& totals() const;

  DetailContext(const RecordSource& rec, int no, QVector<Totals*> sinks)
      : record(rec), recordNo(no), sinks_(std::move(sinks)) {}

 private:
  QVector<Totals*> sinks_;
};

struct GroupContext {
  const RecordSource* record;  // header: the group's first record; footer: none
  QString key;
  const Totals& totals;  // the group's own totals (footer)
  QVector<ReportLine> lines;
};

struct ReportGroup {
  QString keyField;                                 // the key is this field's text...
  std::function<QString(const RecordSource&)> key;  // ...or this function's result
  std::function<void(GroupContext&)> header;
  std::function<void(GroupContext&)> footer;
};

struct SummaryContext {
  const Totals& totals;
  int recordsWalked;
  QVector<ReportLine> lines;
};

class Report : public QObject {
  Q_OBJECT

 public:
  enum class Status { Idle, Generating, Finished, Cancelled };

  explicit Report(QObject* parent = nullptr);
  ~Report() override;

  // --- definition
  void setTitle(const QString& title) { title_ = title; }
  QString title() const { return title_; }
  void setSubtitles(const QStringList& subtitles) { subtitles_ = subtitles; }
  QStringList subtitles() const { return subtitles_; }
  void setColumns(const QVector<ReportColumn>& columns) { columns_ = columns; }
  const QVector<ReportColumn>& columns() const { return columns_; }
  void setColumnGap(qreal points) { columnGap_ = points; }
  void setSource(RecordSource* source) { source_ = source; }
  RecordSource* source() const { return source_; }
  PageSetup& pageSetup() { return setup_; }
  void setPageSetup(const PageSetup& setup) { setup_ = setup; }
  void setBodyFont(const QFont& f) { bodyFont_ = f; }
  void setTitleFont(const QFont& f) { titleFont_ = f; }
  void setSubtitleFont(const QFont& f) { subtitleFont_ = f; }
  void setHeadingFont(const QFont& f) { headingFont_ = f; }
  // The page header's first line ("Page " and the number, the date and time): its own font, so
  // that a report of smaller body lines keeps it.
  void setPageInfoFont(const QFont& f) { pageInfoFont_ = f; }
  const QFont& bodyFont() const { return bodyFont_; }
  // A record's lines are not split over two pages unless they are longer than a page.
  void setKeepTogether(bool on) { keepTogether_ = on; }
  // A spacer line of this height factor after each record's block (0: none).
  void setRecordSpacing(qreal heightFactor) { recordSpacing_ = heightFactor; }
  // The distance of two body lines in points (a line's height factor multiplies it); 0: the
  // body font's line height.
  void setBodyLinePitch(qreal points) { bodyLinePitch_ = points; }
  // The date and time printed in the page header; unset: the time generation starts.
  void setPrintedAt(const QDateTime& when) { fixedPrintedAt_ = when; }
  QDateTime printedAt() const { return printedAt_; }
  // Sums every printed record's field into the named total (and the open groups' totals).
  void sumField(const QString& total, const QString& field, SumKind kind = SumKind::Integer);

  std::function<void(Report&)> onBeforeGenerate;  // reset own counters, set subtitles ...
  std::function<void(DetailContext&)> onDetail;
  std::function<void(SummaryContext&)> onSummary;
  QVector<ReportGroup> groups;  // outermost first

  // --- generation
  // Starts a generation; with no records the report is finished at once with no pages.
  void start();
  // Walks up to maxRecords records; returns true while there is more to do.
  bool step(int maxRecords = 50);
  // start() and every step at once; returns the number of pages.
  int generate();
  // start(), then the remaining steps from the event loop.
  void startAsync(int recordsPerStep = 25);
  void cancel();

  Status status() const { return status_; }
  bool isFinished() const { return status_ == Status::Finished; }
  bool isEmpty() const { return empty_; }  // the last generation found no records
  int pageCount() const { return int(pages_.size()); }
  const QVector<ReportPage>& pages() const { return pages_; }
  const ReportPage& page(int index) const { return pages_.at(index); }
  int progressPercent() const { return progress_; }
  const Totals& totals() const { return totals_; }
  int recordsWalked() const { return walked_; }

  // The report printer: it takes the application's printer at every start.
  QPrinter* printer();
  // Prints the generated pages on the report printer (from/to are 1-based; to -1 = last).
  // On the program's PDF output the pages become a PDF file named by the title in the PDF
  // output folder (lastOutputFile()).
  bool print(int fromPage = 1, int toPage = -1);
  QString lastOutputFile() const { return lastOutputFile_; }
  // Writes the generated pages to a PDF file; false (and no file) when there are none.
  bool writePdf(const QString& path) const;

 signals:
  void pageAdded(int pageCount);
  void progress(int percent);
  void finished();

 private:
  struct SumDef {
    QString total, field;
    SumKind kind;
  };

  void beginPage();
  void finishPage();
  void placeBlock(const QVector<ReportLine>& lines, bool keepTogether);
  void placeLine(const ReportLine& line);
  qreal lineHeight(const ReportLine& line) const;
  qreal blockHeight(const QVector<ReportLine>& lines) const;
  QString groupKey(int level) const;
  void openGroups(int fromLevel, QVector<ReportLine>& into);
  void closeGroups(int fromLevel, QVector<ReportLine>& into);
  void walkRecord();
  void finishGeneration();
  void asyncStep();
  void syncPrinter();
  void setProgress(int percent);
  QFont styled(const CellStyle& style) const;

  QString title_;
  QStringList subtitles_;
  QVector<ReportColumn> columns_;
  qreal columnGap_ = 6.0;
  RecordSource* source_ = nullptr;
  PageSetup setup_;
  QFont bodyFont_, titleFont_, subtitleFont_, headingFont_, pageInfoFont_;
  bool keepTogether_ = false;
  qreal recordSpacing_ = 0;
  qreal bodyLinePitch_ = 0;
  QDateTime fixedPrintedAt_, printedAt_;
  QVector<SumDef> sums_;

  Status status_ = Status::Idle;
  bool empty_ = false;
  QVector<ReportPage> pages_;
  std::unique_ptr<ReportPage> current_;
  QVector<qreal> colLeft_, colWidth_;
  qreal y_ = 0, bodyTop_ = 0;
  bool pageHasBody_ = false;
  Totals totals_;
  QVector<Totals> groupTotals_;
  QStringList groupKeys_;
  QVector<bool> groupOpen_;
  int walked_ = 0, expected_ = -1, progress_ = 0;
  int recordsPerStep_ = 25;
  std::unique_ptr<QPrinter> printer_;
  QString lastOutputFile_;
};

// Money in ten-thousandths as text with thousands separators and two decimals ("1,234.50").
QString formatMoney(qint64 tenThousandths, int decimals = 2);

}  // namespace fvreport
