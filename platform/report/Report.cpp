// The banded report engine: layout of header, headings, detail blocks, groups and summary
// into pages, generation all at once or step by step, and the report printer.
#include "platform/report/Report.h"

#include <QDate>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <algorithm>

#include "platform/report/ApplicationPrinter.h"
#include "platform/report/ReportOutput.h"

namespace fvreport {

namespace {

constexpr qreal kHeadingRuleGap = 3.0;  // points between the heading rule and the first line

QString fieldText(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("MM/dd/yy"));
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("MM/dd/yy"));
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
      return v.toString();
  }
}

}  // namespace

// ---------------------------------------------------------------- lines and totals

ReportLine& ReportLine::set(int column, const QString& text, CellStyle style, int span) {
  if (Cell* c = cell(column)) {
    c->text = text;
    c->style = style;
    c->span = span;
  } else {
    cells.append(Cell{text, column, span, std::nullopt, style});
  }
  return *this;
}

ReportLine& ReportLine::setAligned(int column, const QString& text, Qt::Alignment align, int span) {
  set(column, text, {}, span);
  cell(column)->align = align;
  return *this;
}

QString ReportLine::text(int column) const {
  for (const Cell& c : cells) {
    if (c.column == column) return c.text;
  }
  return {};
}

Cell* ReportLine::cell(int column) {
  for (Cell& c : cells) {
    if (c.column == column) return &c;
  }
  return nullptr;
}

ReportLine ReportLine::spacer(qreal heightFactor) {
  ReportLine line;
  line.heightFactor = heightFactor;
  return line;
}

void Totals::clear() {
  ints_.clear();
  reals_.clear();
  records = 0;
}

void Totals::add(const QString& name, qint64 value) { ints_[name] += value; }

void Totals::addReal(const QString& name, double value) { reals_[name] += value; }

void DetailContext::add(const QString& name, qint64 value) {
  for (Totals* t : sinks_) t->add(name, value);
}

void DetailContext::addReal(const QString& name, double value) {
  for (Totals* t : sinks_) t->addReal(name, value);
}

const Totals& DetailContext::totals() const { return *sinks_.first(); }

QString formatMoney(qint64 tenThousandths, int decimals) {
  const bool negative = tenThousandths < 0;
  // Round half away from zero to the wanted decimals without going through a double.
  quint64 magnitude = negative ? quint64(-(tenThousandths + 1)) + 1 : quint64(tenThousandths);
  decimals = std::clamp(decimals, 0, 4);
  quint64 unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  magnitude = (magnitude + unit / 2) / unit;
  quint64 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const quint64 whole = magnitude / scale;
  QString wholeText = QString::number(whole);
  for (int i = int(wholeText.size()) - 3; i > 0; i -= 3) wholeText.insert(i, QLatin1Char(','));
  QString text = wholeText;
  if (decimals > 0) {
    text += QLatin1Char('.') +
            QStringLiteral("%1").arg(magnitude % scale, decimals, 10, QLatin1Char('0'));
  }
  return negative && magnitude != 0 ? QLatin1Char('-') + text : text;
}

// ---------------------------------------------------------------- report

Report::Report(QObject* parent)
    : QObject(parent),
      bodyFont_(reportFont(9)),
      titleFont_(reportFont(12, true)),
      subtitleFont_(reportFont(10, true)),
      headingFont_(reportFont(9, true)),
      pageInfoFont_(reportFont(9)) {}

Report::~Report() = default;

void Report::sumField(const QString& total, const QString& field, SumKind kind) {
  sums_.append(SumDef{total, field, kind});
}

QPrinter* Report::printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageSize(QPageSize(setup_.paper));
    syncPrinter();
  }
  return printer_.get();
}

void Report::syncPrinter() {
  if (!printer_) return;
  QString wanted = applicationPrinterName();
  if (isPdfPrinter(wanted)) return;  // no queue: print() writes the file
  if (wanted.isEmpty()) wanted = QPrinterInfo::defaultPrinterName();
  if (!wanted.isEmpty() && printer_->printerName() != wanted) printer_->setPrinterName(wanted);
}

bool Report::print(int fromPage, int toPage) {
  if (isPdfPrinter(applicationPrinterName())) {
    const int first = std::max(1, fromPage);
    const int last = toPage < 0 ? int(pages_.size()) : std::min(toPage, int(pages_.size()));
    if (first > last) return false;
    const QString path = pdfOutputFile(title_);
    if (!fvreport::writePdf(path, pages_.mid(first - 1, last - first + 1), title_)) return false;
    lastOutputFile_ = path;
    return true;
  }
  return printPages(*printer(), pages_, fromPage, toPage, title_);
}

bool Report::writePdf(const QString& path) const {
  return fvreport::writePdf(path, pages_, title_);
}

void Report::start() {
  status_ = Status::Generating;
  empty_ = false;
  pages_.clear();
  current_.reset();
  totals_.clear();
  groupTotals_ = QVector<Totals>(groups.size());
  groupKeys_ = QStringList();
  for (int i = 0; i < groups.size(); ++i) groupKeys_ << QString();
  groupOpen_ = QVector<bool>(groups.size(), false);
  walked_ = 0;
  progress_ = 0;
  printedAt_ = fixedPrintedAt_.isValid() ? fixedPrintedAt_ : QDateTime::currentDateTime();
  syncPrinter();
  if (onBeforeGenerate) onBeforeGenerate(*this);

  const QRectF content = setup_.contentRectPt();
  colLeft_.clear();
  colWidth_.clear();
  QVector<qreal> widths;
  bool flowing = true;  // every column placed after the one before it
  for (const ReportColumn& col : columns_) {
    qreal w = col.width;
    if (w <= 0) {
      for (const QString& line : col.caption.split(QLatin1Char('\n')))
        w = std::max(w, TextMeasure::width(headingFont_, line));
    }
    widths << w;
    flowing = flowing && col.left < 0;
  }
  // Flowing columns that would pass the right margin are drawn closer, the gaps first and then
  // the widths, so that nothing is printed beyond the margin (where a printer may cut it off).
  qreal gap = columnGap_;
  if (flowing && widths.size() > 1) {
    qreal sum = 0;
    for (qreal w : widths) sum += w;
    const qreal room = content.width();
    if (sum + gap * (widths.size() - 1) > room) {
      gap = std::max<qreal>(0, (room - sum) / (widths.size() - 1));
      if (sum > room)
        for (qreal& w : widths) w *= room / sum;
    }
  }
  qreal x = content.left();
  for (int c = 0; c < columns_.size(); ++c) {
    if (columns_[c].left >= 0) x = content.left() + columns_[c].left;
    colLeft_ << x;
    colWidth_ << widths[c];
    x += widths[c] + gap;
  }

  if (source_) source_->first();
  if (!source_ || source_->eof()) {
    empty_ = true;
    status_ = Status::Finished;
    emit finished();
    return;
  }
  expected_ = source_->recordCount();
}

bool Report::step(int maxRecords) {
  if (status_ != Status::Generating) return false;
  for (int i = 0; i < maxRecords && !source_->eof(); ++i) {
    walkRecord();
    if (status_ != Status::Generating) return false;  // cancelled from a handler or signal
    source_->next();
  }
  if (source_->eof()) {
    finishGeneration();
    return false;
  }
  if (expected_ > 0) setProgress(std::min(99, walked_ * 100 / expected_));
  return true;
}

int Report::generate() {
  start();
  while (step(1000)) {
  }
  return pageCount();
}

void Report::startAsync(int recordsPerStep) {
  recordsPerStep_ = std::max(1, recordsPerStep);
  start();
  if (status_ == Status::Generating) QTimer::singleShot(0, this, &Report::asyncStep);
}

void Report::asyncStep() {
  if (step(recordsPerStep_)) QTimer::singleShot(0, this, &Report::asyncStep);
}

void Report::cancel() {
  if (status_ != Status::Generating) return;
  status_ = Status::Cancelled;
  current_.reset();
}

void Report::setProgress(int percent) {
  if (percent == progress_) return;
  progress_ = percent;
  emit progress(percent);
}

QString Report::groupKey(int level) const {
  const ReportGroup& g = groups[level];
  if (g.key) return g.key(*source_);
  return fieldText(source_->fieldValue(g.keyField));
}

void Report::closeGroups(int fromLevel, QVector<ReportLine>& into) {
  for (int level = int(groups.size()) - 1; level >= fromLevel; --level) {
    if (!groupOpen_[level]) continue;
    groupOpen_[level] = false;
    if (!groups[level].footer) continue;
    GroupContext ctx{nullptr, groupKeys_[level], groupTotals_[level], {}};
    groups[level].footer(ctx);
    into += ctx.lines;
  }
}

void Report::openGroups(int fromLevel, QVector<ReportLine>& into) {
  for (int level = fromLevel; level < groups.size(); ++level) {
    groupKeys_[level] = groupKey(level);
    groupTotals_[level].clear();
    groupOpen_[level] = true;
    if (!groups[level].header) continue;
    GroupContext ctx{source_, groupKeys_[level], groupTotals_[level], {}};
    groups[level].header(ctx);
    into += ctx.lines;
  }
}

void Report::walkRecord() {
  ++walked_;
  QVector<ReportLine> block;
  for (int level = 0; level < groups.size(); ++level) {
    if (!groupOpen_[level] || groupKey(level) != groupKeys_[level]) {
      closeGroups(level, block);
      openGroups(level, block);
      break;
    }
  }

  QVector<Totals*> sinks{&totals_};
  for (Totals& t : groupTotals_) sinks << &t;
  DetailContext ctx(*source_, walked_, sinks);
  ReportLine first;
  bool anyField = false;
  for (int c = 0; c < columns_.size(); ++c) {
    if (columns_[c].field.isEmpty()) continue;
    anyField = true;
    first.set(c, fieldText(source_->fieldValue(columns_[c].field)));
  }
  if (anyField) ctx.lines << first;
  if (onDetail) onDetail(ctx);

  if (ctx.printRecord) {
    for (Totals* t : sinks) ++t->records;
    for (const SumDef& s : sums_) {
      const QVariant v = source_->fieldValue(s.field);
      if (s.kind == SumKind::Integer) {
        ctx.add(s.total, v.toLongLong());
      } else {
        ctx.addReal(s.total, v.toDouble());
      }
    }
    block += ctx.lines;
    if (recordSpacing_ > 0) block << ReportLine::spacer(recordSpacing_);
  }
  if (!block.isEmpty()) placeBlock(block, keepTogether_);
}

void Report::finishGeneration() {
  QVector<ReportLine> footers;
  closeGroups(0, footers);
  if (!footers.isEmpty()) placeBlock(footers, true);
  if (onSummary) {
    SummaryContext ctx{totals_, walked_, {}};
    onSummary(ctx);
    if (!ctx.lines.isEmpty()) placeBlock(ctx.lines, true);
  }
  if (!current_) beginPage();  // records were walked: the report has at least its header
  finishPage();
  status_ = Status::Finished;
  setProgress(100);
  emit finished();
}

qreal Report::lineHeight(const ReportLine& line) const {
  if (!line.visible) return 0.0;
  const qreal pitch = bodyLinePitch_ > 0 ? bodyLinePitch_ : TextMeasure::lineHeight(bodyFont_);
  return pitch * line.heightFactor;
}

qreal Report::blockHeight(const QVector<ReportLine>& lines) const {
  qreal h = 0;
  for (const ReportLine& l : lines) h += lineHeight(l);
  return h;
}

void Report::placeBlock(const QVector<ReportLine>& lines, bool keepTogether) {
  if (!current_) beginPage();
  const qreal bottom = setup_.contentRectPt().bottom();
  const qreal h = blockHeight(lines);
  if (keepTogether && pageHasBody_ && y_ + h > bottom && h <= bottom - bodyTop_) {
    finishPage();
    beginPage();
  }
  for (const ReportLine& line : lines) {
    if (line.visible) placeLine(line);
  }
}

QFont Report::styled(const CellStyle& style) const {
  QFont f = bodyFont_;
  if (style.bold) f.setBold(true);
  if (style.italic) f.setItalic(true);
  if (style.strikeOut) f.setStrikeOut(true);
  if (style.underline) f.setUnderline(true);
  if (style.points > 0) f.setPointSizeF(style.points);
  return f;
}

void Report::placeLine(const ReportLine& line) {
  const QRectF content = setup_.contentRectPt();
  const qreal h = lineHeight(line);
  if (pageHasBody_ && y_ + h > content.bottom() + 0.01) {
    finishPage();
    beginPage();
  }
  if (line.fill.isValid() && h > 0)
    current_->addRect(QRectF(content.left(), y_, content.width(), h), line.fill, line.fill);
  for (const Cell& cell : line.cells) {
    if (cell.text.isEmpty()) continue;
    qreal x = content.left(), w = content.width();
    Qt::Alignment align = Qt::AlignLeft;
    if (!columns_.isEmpty()) {
      if (cell.column < 0 || cell.column >= columns_.size()) continue;
      x = colLeft_[cell.column];
      align = columns_[cell.column].align;
      if (cell.span <= 0) {
        w = content.right() - x;
      } else {
        const int last = std::min(int(columns_.size()) - 1, cell.column + cell.span - 1);
        w = colLeft_[last] + colWidth_[last] - x;
      }
    }
    if (cell.align) align = *cell.align;
    const Qt::Alignment horizontal = align & Qt::AlignHorizontal_Mask;
    current_->addText(QRectF(x, y_, w, h), cell.text, styled(cell.style),
                      horizontal | Qt::AlignTop);
  }
  y_ += h;
  pageHasBody_ = true;
}

void Report::beginPage() {
  current_ = std::make_unique<ReportPage>();
  current_->sizePt = setup_.paperSizePt();
  current_->landscape = setup_.landscape;
  const QRectF content = setup_.contentRectPt();
  y_ = content.top();

  const qreal lh = TextMeasure::lineHeight(pageInfoFont_);
  const QRectF firstRow(content.left(), y_, content.width(), lh);
  current_->addText(firstRow, QStringLiteral("Page ") + QString::number(pages_.size() + 1),
                    pageInfoFont_, Qt::AlignLeft | Qt::AlignTop);
  current_->addText(firstRow, printedAt_.toString(QStringLiteral("MM/dd/yy h:mm:ss AP")),
                    pageInfoFont_, Qt::AlignRight | Qt::AlignTop);
  y_ += lh;
  auto centred = [&](const QString& text, const QFont& font) {
    const qreal h = TextMeasure::lineHeight(font);
    current_->addText(QRectF(content.left(), y_, content.width(), h), text, font,
                      Qt::AlignHCenter | Qt::AlignTop);
    y_ += h;
  };
  if (!title_.isEmpty()) centred(title_, titleFont_);
  for (const QString& sub : subtitles_) centred(sub, subtitleFont_);
  y_ += lh / 2;

  bool anyCaption = false;
  for (const ReportColumn& col : columns_) anyCaption = anyCaption || !col.caption.isEmpty();
  if (anyCaption) {
    // A caption of several lines ("\n") takes as many heading rows, its last line on the last
    // row: the one-line captions stand on the row just above the rule.
    const qreal hh = TextMeasure::lineHeight(headingFont_);
    QVector<QStringList> captions;
    qsizetype rows = 1;
    for (const ReportColumn& col : columns_) {
      captions << col.caption.split(QLatin1Char('\n'));
      rows = std::max(rows, captions.last().size());
    }
    QFont underlined = headingFont_;
    underlined.setUnderline(true);
    for (qsizetype row = 0; row < rows; ++row) {
      for (int c = 0; c < columns_.size(); ++c) {
        const ReportColumn& col = columns_[c];
        const qsizetype line = row - (rows - captions[c].size());
        if (line < 0) continue;
        const bool under =
            col.underline == CaptionUnderline::AllLines ||
            (col.underline == CaptionUnderline::LastLine && line + 1 == captions[c].size());
        current_->addText(QRectF(colLeft_[c], y_, colWidth_[c], hh), captions[c][line],
                          under ? underlined : headingFont_,
                          (col.captionAlign.value_or(col.align) & Qt::AlignHorizontal_Mask) |
                              Qt::AlignTop);
      }
      if (row + 1 < rows) y_ += hh;
    }
    y_ += hh + 1;
    current_->addLine(QLineF(content.left(), y_, content.right(), y_), 0.75);
    y_ += kHeadingRuleGap;
  }
  bodyTop_ = y_;
  pageHasBody_ = false;
}

void Report::finishPage() {
  if (!current_) return;
  pages_.append(std::move(*current_));
  current_.reset();
  emit pageAdded(int(pages_.size()));
}

}  // namespace fvreport
