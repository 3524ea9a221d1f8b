// The warning log window.
#include "dialogs/ErrorLog.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "platform/report/ApplicationPrinter.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintPreferences.h"

TfmErrorLog::TfmErrorLog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Warning Log"));
  setObjectName(QStringLiteral("fmErrorLog"));
  setProperty("HelpContext", 5238);  // F1 anywhere in the window
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  muPrint = menu->addAction(QStringLiteral("&Print Warning Log"));
  muClose = menu->addAction(QStringLiteral("Close"));
  connect(muPrint, &QAction::triggered, this, fvui::guarded([this] { PrintLogClick(); }));
  connect(muClose, &QAction::triggered, this, [this] { close(); });
  layout->setMenuBar(menu);
  Log = new TLogLinesView(this);
  Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Log, 1);
  StatusBar = new QLabel(this);
  layout->addWidget(StatusBar);
}

namespace error_log_detail {

// Whether no two lines that are not empty can have the same text, shown without hashing the
// numbered ones: they come in runs of one number (a return's lines), no number in two runs,
// and no two texts alike in a run. The plain ones go into `plain` (as lines of `lines`) on the
// way. False when that cannot be shown; `plain` is then to be emptied.
bool LinesSeenToDiffer(const TLogLines& lines, TLogLineSet* plain) {
  constexpr qsizetype kLongestRun = 32;
  qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines.isNumbered(i)) {
      low = std::min(low, lines.counter(i));
      high = std::max(high, lines.counter(i));
    }
  const qint64 span = high >= low ? high - low + 1 : 0;
  if (span > 8 * lines.size() + 1024) return false;  // numbers too far apart for a bit each
  QVector<quint64> taken((span + 63) / 64, 0);
  qsizetype runStart = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines.isEmptyLine(i)) continue;
    if (!lines.isNumbered(i)) {
      if (lines.readsNumbered(i) || !plain->add(lines, lines, i, i)) return false;
      continue;
    }
    const qint64 counter = lines.counter(i);
    if (runStart >= 0 && lines.counter(runStart) == counter && i - runStart < kLongestRun) {
      // The same return: its texts differ from the run's earlier ones.
      for (qsizetype j = runStart; j < i; ++j)
        if (lines.isNumbered(j) && TLogLines::same(lines, j, lines, i)) return false;
      continue;
    }
    if (runStart >= 0 && lines.counter(runStart) == counter) return false;  // a long run
    const qint64 bit = counter - low;
    quint64& word = taken[bit / 64];
    if (word & (quint64(1) << (bit % 64))) return false;  // the number came before
    word |= quint64(1) << (bit % 64);
    runStart = i;
  }
  return true;
}

}  // namespace error_log_detail

bool TfmErrorLog::KeepLine(const TLogLines& from, qsizetype i) {
  if (from.isEmptyLine(i)) return true;
  const qsizetype index = Log->lineCount();
  if (!from.readsNumbered(i)) return plainSeen_.add(Log->store(), from, i, index);
  IndexNumberedLines();
  if (!numberedSeen_.add(Log->store(), from, i, index)) return false;  // already a line
  numberedIndexed_ = index + 1;
  return true;
}

void TfmErrorLog::IndexNumberedLines() {
  const TLogLines& store = Log->store();
  const qsizetype count = store.size();
  if (numberedIndexed_ >= count) return;
  numberedSeen_.reserve(count);
  for (qsizetype k = numberedIndexed_; k < count; ++k)
    if (!store.isEmptyLine(k) && store.readsNumbered(k)) numberedSeen_.add(store, store, k, k);
  numberedIndexed_ = count;
}

void TfmErrorLog::ForgetLines() {
  plainSeen_.clear();
  numberedSeen_.clear();
  numberedIndexed_ = 0;
}

void TfmErrorLog::AddLine(const QString& text) {
  TLogLines line;
  line.append(text);
  AddLines(line);
}

void TfmErrorLog::AddLines(const QStringList& texts) {
  TLogLines lines;
  for (const QString& text : texts) lines.append(text);
  AddLines(lines);
}

void TfmErrorLog::AddLines(const TLogLines& texts) {
  if (texts.isEmpty()) return;
  if (Log->lineCount() == 0) {
    // An empty log takes the lines as they are (shared, not copied) when none repeats another.
    ForgetLines();
    if (error_log_detail::LinesSeenToDiffer(texts, &plainSeen_)) {
      Log->appendLines(texts);
      return;
    }
    ForgetLines();
  }
  Log->appendLines(texts, [this](const TLogLines& from, qsizetype i) { return KeepLine(from, i); });
}

void TfmErrorLog::AddFooterLine(const QString& text) { footer_ << text; }

void TfmErrorLog::ClearLog() {
  ForgetLines();
  Log->clear();  // nothing left: the view is at the end
  close();
}

QString TfmErrorLog::StatusText() const { return StatusBar->text(); }

void TfmErrorLog::ShowLog() {
  show();
  raise();
}

void TfmErrorLog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fvui::runGuarded([this] { FormShow(); });
}

void TfmErrorLog::FormShow() {
  // 1.
  fvui::prompter().beep();
  raise();
  // 2.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const QSize size(area.width() * 5 / 6, area.height() * 5 / 6);
    resize(size);
    move(area.x() + (area.width() - size.width()) / 2,
         area.y() + (area.height() - size.height()) / 2);
  }
  // 3.
  StatusBar->setText(QStringLiteral(" TOTAL WARNINGS: ") + QString::number(LineCount()));
  // 4.
  AddLine(QString());
  if (!footer_.isEmpty()) {
    for (const QString& line : footer_) AddLine(line);
    AddLine(QString());
  }
  // 5.
  AddLine(QStringLiteral("End of ") + windowTitle());
  footer_.clear();
}

void TfmErrorLog::FormClose() {
  if (LineCount() > 0) {
    ForgetLines();
    Log->clear();
  }
  footer_.clear();
}

void TfmErrorLog::closeEvent(QCloseEvent* event) {
  FormClose();
  QDialog::closeEvent(event);
}

void TfmErrorLog::reject() {
  FormClose();
  QDialog::reject();
}

void TfmErrorLog::PrintLogClick() {
  QPrinter printer;
  // The run starts on the report printer of the configured kind (when it is installed).
  const QString name = fvprint::ConfiguredPrinterName(fvprint::TPrinterRole::Report);
  if (fvreport::isKnownPrinter(name)) printer.setPrinterName(name);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (fvui::prompter().execDialog(dialog) != QDialog::Accepted) return;
  PrintTo(printer);
}

void TfmErrorLog::PrintTo(QPrinter& printer) {
  printer.setDocName(windowTitle());
  QTextDocument doc;
  doc.setDefaultFont(Log->font());
  doc.setPlainText(Log->toPlainText());
  doc.print(&printer);
}
