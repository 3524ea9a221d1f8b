// The animated import/export progress window.
#include "shell/RollAvi.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/vexmo/Messages.h"
#include "platform/ui/Guard.h"

TRollForwardAvi* RollForwardAvi = nullptr;

TAnimate::TAnimate(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  timer_->setInterval(60);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void TAnimate::Play(int repeat) {
  frame_ = StartFrame;
  repeatsLeft_ = repeat;
  timer_->start();
  update();
}

void TAnimate::Stop() { timer_->stop(); }

bool TAnimate::Active() const { return timer_->isActive(); }

void TAnimate::Tick() {
  if (frame_ < StopFrame) {
    ++frame_;
  } else if (repeatsLeft_ == 0 || --repeatsLeft_ > 0) {
    frame_ = StartFrame;
  } else {
    timer_->stop();
  }
  update();
}

void TAnimate::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  p.setBrush(QColor(0xE0, 0xC0, 0x40));
  p.drawRect(4, h / 3, w / 6, h / 2);               // the source folder
  p.drawRect(w - 4 - w / 6, h / 3, w / 6, h / 2);   // the target folder
  const int span = std::max(1, StopFrame - StartFrame);
  const int x = 4 + w / 12 + (w - 8 - w / 6) * (frame_ - StartFrame) / span;
  p.setBrush(Qt::white);
  p.drawRect(x, h / 6, 10, 14);                     // the page on its way
}

TRollForwardAvi::TRollForwardAvi(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RollForwardAvi"));
  setWindowTitle(QStringLiteral("Importing"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  setFixedSize(289, 167);

  Animate1 = new TAnimate(this);
  Animate1->setObjectName(QStringLiteral("Animate1"));
  Animate1->setGeometry(0, 0, 289, 60);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setGeometry(16, 70, 257, 16);
  ProgressBar->setTextVisible(false);
  Label1 = new QLabel(QStringLiteral("Working on: "), this);
  Label1->setGeometry(16, 94, 70, 16);
  Label1->hide();
  lbWorkingOn = new QLabel(this);
  lbWorkingOn->setObjectName(QStringLiteral("lbWorkingOn"));
  lbWorkingOn->setGeometry(86, 94, 187, 16);
  lbWorkingOn->hide();
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  bCancel->setGeometry(107, 126, 75, 25);
  connect(bCancel, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TRollForwardAvi::bCancelClick));
}

TRollForwardAvi::~TRollForwardAvi() {
  if (RollForwardAvi == this) RollForwardAvi = nullptr;
}

void TRollForwardAvi::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  ProgressBar->setValue(0);
  ProcessedCount = 0;
  ExcludedCount = 0;
  lbWorkingOn->setText(QString());
  Cancelled = false;
  switch (Mode) {
    case ModeExport: setWindowTitle(QStringLiteral("Exporting")); break;
    case ModePrintAndMail: setWindowTitle(QStringLiteral("Creating...")); break;
    case ModeClientBackup: setWindowTitle(QStringLiteral("Creating backup...")); break;
    default: setWindowTitle(QStringLiteral("Importing")); break;
  }
  bCancel->setText(QStringLiteral("Cancel"));
  Animate1->Play(0);
  MayClose = false;
}

void TRollForwardAvi::SetWorkingOn(const QString& text) {
  if (!Cancelled) lbWorkingOn->setText(text);
}

void TRollForwardAvi::bCancelClick() {
  if (!Vexmo::ConfirmCancelProcess()) return;
  lbWorkingOn->setText(QStringLiteral("Canceling..."));
  bCancel->setText(QStringLiteral("Wait"));
  Cancelled = true;
}

QString TRollForwardAvi::CompletionText() const {
  const QString p = QString::number(ProcessedCount);
  const QString e = QString::number(ExcludedCount);
  const QString counts = QStringLiteral("Total records exported = ") + p + QStringLiteral("\r\n") +
                         QStringLiteral("Total records excluded = ") + e;
  switch (Mode) {
    case ModeImport:
      return QStringLiteral("Import complete!\r\n\r\nTotal records imported = ") + p +
             QStringLiteral("\r\n") + QStringLiteral("Total records excluded = ") + e;
    case ModeExport:
      return QStringLiteral("Export complete") + QStringLiteral("!") + QStringLiteral("\r\n\r\n") +
             counts;
    case ModePrintAndMail:
      return QStringLiteral("Print and Mail file successfully created!\r\n\r\n") + counts +
             QStringLiteral("\r\n\r\n") +
             QStringLiteral("In order to transmit your file to Formvale's Print and Mail Dept., "
                            "select") +
             QStringLiteral("\r\n") +
             QStringLiteral("\"Outsourcing Services => Print and Mail Service\" from the "
                            "\"Module\" menu.") +
             QStringLiteral("\r\n\r\n") +
             QStringLiteral("IMPORTANT: If you ordered a 1-page or 2-page letter insert, be sure "
                            "to") +
             QStringLiteral("\r\n") +
             QStringLiteral("create your letter using Microsoft Word and include it with your "
                            "transmittal.");
    case ModeClientBackup:
      return QStringLiteral("Client backup file successfully created!\r\n\r\n") + counts +
             QStringLiteral("\r\n\r\n") +
             QStringLiteral("To restore this backup, select \"Restore\" from the \"File\" menu.");
    case ModeMaster:
      return QStringLiteral(
          "Master file has been successfully created!\r\n\r\nClick OK to create the detail file.");
    default:
      return QString();
  }
}

void TRollForwardAvi::Finish() {
  Animate1->Stop();
  Animate1->Play(1);
  MayClose = true;
  if (!Cancelled) {
    QPoint at;
    if (Mode == ModePrintAndMail || Mode == ModeMaster) {
      at = frameGeometry().topLeft() + QPoint(15, 15);
    } else {
      at = bCancel->mapToGlobal(QPoint(0, 0)) + QPoint(0, 15);
    }
    Vexmo::ShowInfoAt(CompletionText(), at.x(), at.y());
  }
  Animate1->Stop();
  close();
}

void TRollForwardAvi::reject() {
  if (MayClose) QDialog::reject();
}

void TRollForwardAvi::closeEvent(QCloseEvent* event) {
  if (!MayClose) {
    event->ignore();
    return;
  }
  Mode = ModeImport;
  QDialog::closeEvent(event);
}
