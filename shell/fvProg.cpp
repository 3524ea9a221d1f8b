// The acknowledge-at-the-end progress window.
#include "shell/fvProg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/Guard.h"
#include "platform/ui/ProgressThrottle.h"

TfvProgress* fvProgress = nullptr;

TfvProgress::TfvProgress(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fvProgress"));
  setProperty("HelpContext", 5236);  // F1 anywhere in the window
  setAttribute(Qt::WA_DeleteOnClose);
  // Dialog border without system menu buttons, above every window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  setFixedSize(326, 94);

  Description = new QLabel(this);
  Description->setObjectName(QStringLiteral("Description"));
  Description->setGeometry(12, 8, 302, 16);
  Label1 = new QLabel(QStringLiteral("Working"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(12, 28, 120, 16);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setGeometry(12, 50, 220, 18);
  ProgressBar->setTextVisible(false);
  QPalette pal = ProgressBar->palette();
  pal.setColor(QPalette::Highlight, palette().color(QPalette::Highlight));  // active caption
  ProgressBar->setPalette(pal);
  bOK = new QPushButton(QStringLiteral("OK"), this);
  bOK->setObjectName(QStringLiteral("bOK"));
  bOK->setGeometry(240, 46, 75, 25);
  bOK->hide();
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);

  // The bar paints itself as it moves; the rest of the screen follows a few times a second.
  connect(ProgressBar, &QProgressBar::valueChanged, this,
          fvui::guarded([] { fvui::LetEventsRun(); }));
  connect(Timer1, &QTimer::timeout, this, fvui::guardSlot(this, &TfvProgress::Timer1Timer));
  connect(bOK, &QPushButton::clicked, this, fvui::guardSlot(this, &TfvProgress::bOKClick));
}

TfvProgress::~TfvProgress() {
  Timer1->stop();
  if (fvProgress == this) fvProgress = nullptr;
}

void TfvProgress::SetPosition(int position) { ProgressBar->setValue(position); }

void TfvProgress::Complete() {
  CompleteCaption = windowTitle() + QStringLiteral(" (Complete)");
  Label1->setText(QString());
  bOK->show();
  bOK->setDefault(true);
  bOK->setFocus();
  Timer1->start();
  ProgressBar->setValue(ProgressBar->maximum());
  hide();
}

void TfvProgress::Timer1Timer() {
  setWindowTitle(windowTitle().isEmpty() ? CompleteCaption : QString());
}

void TfvProgress::bOKClick() {
  MayClose = true;
  Timer1->stop();
  setWindowTitle(CompleteCaption);
  accept();  // closes the window (which frees itself unless a modal run holds it)
}

void TfvProgress::reject() {
  if (MayClose) QDialog::reject();
}

void TfvProgress::closeEvent(QCloseEvent* event) {
  if (!MayClose) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
