// The About window in its splash role.
#include "shell/About.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "core/vexmo/ResStrings.h"

TfvAbout* fvAbout = nullptr;

TfvAbout::TfvAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fvAbout"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("About Formvale"));
  resize(534, 343);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  pnMainPanel = new QFrame(this);
  pnMainPanel->setObjectName(QStringLiteral("pnMainPanel"));
  pnMainPanel->setFrameShape(QFrame::Panel);
  pnMainPanel->setFrameShadow(QFrame::Raised);
  outer->addWidget(pnMainPanel);

  auto* layout = new QVBoxLayout(pnMainPanel);
  lbTitle = new QLabel(Vexmo::LoadResString(Vexmo::ResApplicationTitle), pnMainPanel);
  QFont big = lbTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  lbTitle->setFont(big);
  lbTitle->setAlignment(Qt::AlignCenter);
  lbTitle->setWordWrap(true);
  lbVersion = new QLabel(QStringLiteral("??.??"), pnMainPanel);
  lbVersion->setObjectName(QStringLiteral("lbVersion"));
  lbVersion->setAlignment(Qt::AlignCenter);
  lbTaxYear = new QLabel(QStringLiteral("Reporting Year 2015"), pnMainPanel);
  lbTaxYear->setObjectName(QStringLiteral("lbTaxYear"));
  lbTaxYear->setAlignment(Qt::AlignCenter);
  layout->addStretch();
  layout->addWidget(lbTitle);
  layout->addWidget(lbTaxYear);
  layout->addWidget(lbVersion);
  layout->addStretch();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  fvAbout = this;
}

TfvAbout::~TfvAbout() {
  if (fvAbout == this) fvAbout = nullptr;
}

void TfvAbout::SetAboutMode() {
  AboutMode = true;
  lbTaxYear->setCursor(Qt::PointingHandCursor);
}

void TfvAbout::mousePressEvent(QMouseEvent* event) {
  if (AboutMode) {
    close();
    return;
  }
  event->accept();  // the splash ignores clicks
}

void TfvAbout::keyPressEvent(QKeyEvent* event) {
  if (AboutMode) {
    close();
    return;
  }
  event->accept();  // and keys, Escape included
}
