// The warning log window.
#include "taxchild/common/ErrorLog.h"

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

#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

// Collects warning lines in a modeless window, keeping each non-empty line once, and prints them.
// Lines and footers are added first; showing the window then runs FormShow, which sets the total
// and appends the footers and the end line. Closing empties everything. The set seen_ refers to
// lines by their place in Log, so the two must be emptied together.
TfmErrorLog::TfmErrorLog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Warning Log"));
  setObjectName(QStringLiteral("fmErrorLog"));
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

// Empty lines bypass the set and may repeat. For the others, the current line count is recorded as
// the line's place in the log.
bool TfmErrorLog::KeepLine(const TLogLines& from, qsizetype i) {
  if (from.isEmptyLine(i)) return true;
  return seen_.add(Log->store(), from, i, Log->lineCount());  // false: already a line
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
  seen_.reserve(Log->lineCount() + texts.size());
  if (Log->lineCount() == 0) {
    // An empty log takes the lines as they are (shared, not copied) when none repeats another;
    // the set then knows them by the places they keep in the log.
    bool repeats = false;
    // With "A", "", "A" the first enters at place 0, the blank is skipped and the third is found
    // again, so the filtered path below runs and keeps "A" and "".
    for (qsizetype i = 0; i < texts.size() && !repeats; ++i)
      repeats = !texts.isEmptyLine(i) && !seen_.add(texts, texts, i, i);
    if (!repeats) {
      Log->appendLines(texts);
      return;
    }
    // The trial entries must go, or KeepLine would take these very lines for repeats and drop
    // them.
    seen_.clear();
    seen_.reserve(texts.size());
  }
  Log->appendLines(texts, [this](const TLogLines& from, qsizetype i) { return KeepLine(from, i); });
}

void TfmErrorLog::AddFooterLine(const QString& text) { footer_ << text; }

void TfmErrorLog::ClearLog() {
  seen_.clear();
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
    // Five sixths of the screen, centred: 1920 x 1080 gives 1600 x 900 at an offset of 160, 90.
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
    // Footers pass through the same filter, so one equal to a line already in the log is not added
    // again.
    for (const QString& line : footer_) AddLine(line);
    AddLine(QString());
  }
  // 5.
  AddLine(QStringLiteral("End of ") + windowTitle());
  footer_.clear();
}

// Closing a visible dialog comes here twice, since QDialog::closeEvent calls reject(); the second
// pass finds nothing left to clear.
void TfmErrorLog::FormClose() {
  if (LineCount() > 0) {
    seen_.clear();
    Log->clear();
  }
  footer_.clear();
}

void TfmErrorLog::closeEvent(QCloseEvent* event) {
  FormClose();
  QDialog::closeEvent(event);
}

// Escape rejects a dialog without a close event, so the log is emptied here too.
void TfmErrorLog::reject() {
  FormClose();
  QDialog::reject();
}

void TfmErrorLog::PrintLogClick() {
  QPrinter printer;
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
