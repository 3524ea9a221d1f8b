// The help-desk loading window; see HelpDeskLoading.h.
#include "shell/HelpDeskLoading.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/ui/DesktopWindows.h"

TfmHelpDeskLoading::TfmHelpDeskLoading(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmHelpDeskLoading"));
  setProperty("HelpContext", 5213);  // F1 anywhere in the window
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Connecting to remote server..."));
  setCursor(Qt::BusyCursor);
  auto* layout = new QVBoxLayout(this);
  lbText = new QLabel(QStringLiteral("A secure connection is now being created."), this);
  lbText->setObjectName(QStringLiteral("lbText"));
  layout->addWidget(lbText);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TfmHelpDeskLoading::Timer1Timer);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

const QStringList& TfmHelpDeskLoading::ToolWindowTitles() {
  static const QStringList titles{QStringLiteral("Help Desk Support"),
                                  QStringLiteral("TeamViewer")};
  return titles;
}

bool TfmHelpDeskLoading::TopLevelWindowExists(const QString& title) {
  return fvui::DesktopWindowExists(title);
}

void TfmHelpDeskLoading::FormShow() { Timer1->start(); }

void TfmHelpDeskLoading::Timer1Timer() {
  ++counter_;
  if (counter_ > 30) {
    close();
    return;
  }
  for (const QString& title : ToolWindowTitles()) {
    if (TopLevelWindowExists(title)) {
      close();
      return;
    }
  }
}

void TfmHelpDeskLoading::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfmHelpDeskLoading::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  QDialog::closeEvent(event);
}

TfmHelpDeskLoading* ShowHelpDeskLoading(QWidget* parent) {
  auto* window = new TfmHelpDeskLoading(parent);
  window->show();
  window->raise();
  return window;
}
