// The tab-stop dialog and the store of released tab stops.
#include "dialogs/TabStops.h"

#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/HelpMenu.h"

// Asks whether a field should be a tab stop and stores the answers as value names in one settings
// section per form. A caller sets the caption, preset and position, runs Execute and then reads
// IsTabStop. In the store the presence of a name marks a control as released, whatever its value,
// so turning the tab stop on again deletes the name. This pointer is null until the dialog is
// created and assigned.
TfmCustomizeTabStops* fmCustomizeTabStops = nullptr;

TfmCustomizeTabStops::TfmCustomizeTabStops(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Designate Tab Stop"));
  setObjectName(QStringLiteral("fmCustomizeTabStops"));
  setProperty("HelpContext", 808);  // F1 anywhere in the window, as its Help button
  auto* layout = new QVBoxLayout(this);
  lbCaption = new QLabel(this);
  layout->addWidget(lbCaption);
  auto* group = new QGroupBox(QStringLiteral(" The selected box shown above "), this);
  auto* g = new QVBoxLayout(group);
  rbTabStop = new QRadioButton(QStringLiteral("Should be a tab stop"), group);
  rbNoTabStop = new QRadioButton(QStringLiteral("Should NOT be a tab stop"), group);
  g->addWidget(rbTabStop);
  g->addWidget(rbNoTabStop);
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, fvui::guarded([this] { bHelpClick(); }));
  // Clicking either answer closes with OK at once.
  connect(rbTabStop, &QRadioButton::clicked, this, &QDialog::accept);
  // Uses clicked, not toggled: the setChecked in SetCurrentTabStop emits no clicked, so a preset
  // cannot close the dialog, while clicking the answer already selected still does.
  connect(rbNoTabStop, &QRadioButton::clicked, this, &QDialog::accept);
}

void TfmCustomizeTabStops::SetFieldCaption(const QString& caption) {
  caption_ = caption.trimmed();
  if (caption_.isEmpty()) {
    lbCaption->setText(QStringLiteral("(no caption)"));
    // The dialog is reused, so the previous field's tooltip has to go.
    lbCaption->setToolTip(QString());
  } else {
    lbCaption->setText(caption_ + QStringLiteral("..."));
    lbCaption->setToolTip(caption_ + QStringLiteral("|"));
  }
}

// A dialog that would cross the right or bottom edge is flipped to the other side of the point:
// 300 wide at x 900 on a 1024 screen moves to 600. If the flip leaves zero or less, the edge is
// set to 10.
void TfmCustomizeTabStops::PlaceAt(const QPoint& point) {
  QSize screen = ScreenSize ? ScreenSize() : QSize();
  if (screen.isEmpty()) {
    QScreen* s = QGuiApplication::primaryScreen();
    screen = s ? s->size() : QSize(1024, 768);
  }
  int left = point.x(), top = point.y();
  if (left + width() >= screen.width()) left -= width();
  if (top + height() >= screen.height()) top -= height();
  if (left <= 0) left = 10;
  if (top <= 0) top = 10;
  move(left, top);
}

void TfmCustomizeTabStops::SetCurrentTabStop(bool tabStop) {
  // Once one radio button is checked the pair cannot go back to none, so a preset takes effect
  // only on a dialog without an answer.
  if (AnswerSelected()) return;
  (tabStop ? rbTabStop : rbNoTabStop)->setChecked(true);
}

bool TfmCustomizeTabStops::IsTabStop() const { return rbTabStop->isChecked(); }

bool TfmCustomizeTabStops::AnswerSelected() const {
  return rbTabStop->isChecked() || rbNoTabStop->isChecked();
}

void TfmCustomizeTabStops::FormShow() {
  raise();
  if (caption_.isEmpty()) lbCaption->setText(QStringLiteral("(no caption)"));
  OKBtn->setFocus();
  // Puts the mouse on OK, so a plain click confirms. The point depends on the dialog's position,
  // so PlaceAt has to be called before this.
  QCursor::setPos(OKBtn->mapToGlobal(OKBtn->rect().center()));
}

int TfmCustomizeTabStops::Execute() {
  FormShow();
  return fvui::prompter().execDialog(*this);
}

void TfmCustomizeTabStops::bHelpClick() { ShowProgramHelp(808); }

namespace fvtabstops {

QString TabStopSection(const QString& formName) {
  return QStringLiteral("Forms\\FV2015\\") + formName;
}

QStringList ReleasedTabStops(fvsettings::IniFile& settings, const QString& formName,
                             const QStringList& windowControls) {
  const QString section = TabStopSection(formName);
  QStringList names = settings.valueNames(section);
  // An existing but empty section means that the stops were turned back on, and the prior year
  // must not overwrite that choice.
  if (names.isEmpty() && !settings.sectionExists(section)) {
    const QStringList prior = settings.valueNames(QStringLiteral("Forms\\VO2014\\") + formName);
    if (!prior.isEmpty()) {
      // Walks this window's controls, so prior names without a control here are left behind. Case
      // is ignored and the current spelling is stored: a prior EDNAME matches edName and is
      // written as edName. The result is in reverse window order.
      for (auto it = windowControls.crbegin(); it != windowControls.crend(); ++it) {
        if (prior.contains(*it, Qt::CaseInsensitive)) {
          settings.writeString(section, *it, QString());
          names << *it;
        }
      }
    }
  }
  return names;
}

void StoreTabStop(fvsettings::IniFile& settings, const QString& formName,
                  const QStringList& controls, bool tabStop) {
  const QString section = TabStopSection(formName);
  for (const QString& name : controls) {
    if (tabStop) {
      settings.deleteValue(section, name);
    } else {
      settings.writeString(section, name, QString());
    }
  }
}

}  // namespace fvtabstops
