// The "Nudge" window (see OffsetWindow.h).
#include "printing/OffsetWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "printing/Nudge.h"
#include "printing/PrintPreferences.h"

// Lets the user shift printed forms with two spinners and keeps the result in the print
// preferences. The current steps live in oh_ and ov_: SpinChanged copies them from the spinners
// and RefreshPane shows them. Showing the window reloads them from the preferences, and closing it
// writes them back only if changed_ is set. The loading_ flag surrounds setValue calls made by the
// code, so that loading does not count as a change. This pointer refers to the window constructed
// last.
TfmOffset* fmOffset = nullptr;

namespace {
const char* const kHorizontalHint = "|Horizontal nudge";
const char* const kVerticalHint = "|Vertical nudge";
}  // namespace

TfmOffset::TfmOffset(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  fmOffset = this;
  setObjectName(QStringLiteral("fmOffset"));
  setProperty("HelpContext", 5233);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Nudge"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  auto* grid = new QGridLayout(this);
  hSpin = new QSpinBox(this);
  vSpin = new QSpinBox(this);
  for (QSpinBox* s : {hSpin, vSpin}) {
    s->setRange(-16, 16);
    s->setSingleStep(1);
  }
  hSpin->setToolTip(QString::fromLatin1(kHorizontalHint));
  vSpin->setToolTip(QString::fromLatin1(kVerticalHint));
  hPane = new QLabel(QStringLiteral("0 in"), this);
  vPane = new QLabel(QStringLiteral("0 in"), this);
  bResetH = new QPushButton(QStringLiteral("Reset horizontal nudge"), this);
  bResetV = new QPushButton(QStringLiteral("Reset vertical nudge"), this);
  grid->addWidget(hSpin, 0, 0);
  grid->addWidget(hPane, 0, 1);
  grid->addWidget(bResetH, 0, 2);
  grid->addWidget(vSpin, 1, 0);
  grid->addWidget(vPane, 1, 1);
  grid->addWidget(bResetV, 1, 2);
  BlinkTimer = new QTimer(this);
  BlinkTimer->setInterval(2500);
  connect(BlinkTimer, &QTimer::timeout, this, [this] {
    // Each timeout flips the pane of a nonzero value, so it is shown for 2.5 seconds and hidden
    // for 2.5. A pane at zero stays visible.
    for (auto [pane, value] : {std::pair{hPane, oh_}, std::pair{vPane, ov_}}) {
      if (value != 0)
        pane->setVisible(!pane->isVisible());
      else
        pane->setVisible(true);
    }
  });
  BlinkTimer->start();
  connect(hSpin, &QSpinBox::valueChanged, this, [this](int v) { SpinChanged(true, v); });
  connect(vSpin, &QSpinBox::valueChanged, this, [this](int v) { SpinChanged(false, v); });
  // Resetting goes through the spinner, so SpinChanged updates value, pane and changed_. At 0
  // already, the spinner sends no signal and nothing is marked changed.
  connect(bResetH, &QPushButton::clicked, this, [this] { hSpin->setValue(0); });
  connect(bResetV, &QPushButton::clicked, this, [this] { vSpin->setValue(0); });
  // FormCreate: stored values out of range read as 0.
  const fvprint::TPrintPreferences p = fvprint::ReadPrintPreferences();
  oh_ = fvprint::ValidNudgeSteps(p.OHOffset);
  ov_ = fvprint::ValidNudgeSteps(p.OVOffset);
  // setValue emits valueChanged at once, before it returns; without the flag, merely opening the
  // window would mark the values as changed.
  loading_ = true;
  hSpin->setValue(oh_);
  vSpin->setValue(ov_);
  loading_ = false;
  RefreshPane(true);
  RefreshPane(false);
}

TfmOffset::~TfmOffset() {
  // A later window may have taken over the pointer, which must then be left alone.
  if (fmOffset == this) fmOffset = nullptr;
}

void TfmOffset::SetFormName(const QString& formName) {
  formName_ = formName;
  // The active caption depends on the form name, so the title is set again here and not only when
  // activation changes.
  setWindowTitle(isActiveWindow() ? ActiveCaption() : QStringLiteral("Nudge "));
}

QString TfmOffset::ActiveCaption() const {
  return formName_ == "1095-B" || formName_ == "1095-C"
             ? QStringLiteral("Nudge all printed output")
             : QStringLiteral("Nudge computer drawn forms");
}

float TfmOffset::HorizontalInches() const { return fvprint::NudgeInches(oh_); }
float TfmOffset::VerticalInches() const { return fvprint::NudgeInches(ov_); }

void TfmOffset::showEvent(QShowEvent* event) {
  // FormShow: the spinners take the stored values; nothing is changed yet.
  const fvprint::TPrintPreferences p = fvprint::ReadPrintPreferences();
  loading_ = true;
  oh_ = p.OHOffset;
  ov_ = p.OVOffset;
  hSpin->setValue(oh_);
  vSpin->setValue(ov_);
  loading_ = false;
  RefreshPane(true);
  RefreshPane(false);
  changed_ = false;
  QWidget::showEvent(event);
}

void TfmOffset::SpinChanged(bool horizontal, int value) {
  (horizontal ? oh_ : ov_) = value;
  RefreshPane(horizontal);
  if (!loading_) changed_ = true;
}

void TfmOffset::RefreshPane(bool horizontal) {
  const fvprint::NudgePaneText t =
      fvprint::NudgePane(horizontal ? oh_ : ov_, horizontal,
                         QString::fromLatin1(horizontal ? kHorizontalHint : kVerticalHint));
  QLabel* pane = horizontal ? hPane : vPane;
  pane->setText(t.Caption);
  pane->setStyleSheet(t.Red ? QStringLiteral("color: red") : QStringLiteral("color: black"));
  pane->setToolTip(t.Hint);
  // The blink may have just hidden the pane. Without this, a value set back to 0 could stay
  // invisible until the next timeout.
  if (!t.Blinking) pane->setVisible(true);
}

void TfmOffset::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange)
    setWindowTitle(isActiveWindow() ? ActiveCaption() : QStringLiteral("Nudge "));
  QWidget::changeEvent(event);
}

void TfmOffset::closeEvent(QCloseEvent* event) {
  if (changed_) {
    // Reads the preferences afresh and replaces only the two offsets, so other settings saved
    // while the window was open are kept.
    fvprint::TPrintPreferences p = fvprint::ReadPrintPreferences();
    p.OHOffset = oh_;
    p.OVOffset = ov_;
    fvprint::SavePrintPreferences(p);
    changed_ = false;
  }
  QWidget::closeEvent(event);
}
