// The W-2G date-of-winnings filter dialog. See uW2GDateRange.h.
#include "forms/w2g/uW2GDateRange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/DatePicker.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"

// Turns two optional dates, a type of wager and a single-winner tick into a filter string and a
// period title for the W-2G control report. The constructor builds the widgets and records the
// dialog in this global pointer, which the destructor clears. The setters load the current
// return's data and the type list, and the OK click checks the range before it accepts.
// BuildFilter then reads the widgets as they stand and writes PeriodTitle as it goes, so it has to
// run before the title is used.
QPointer<TfmW2GDateRange> fmW2GDateRange;

namespace uw2gdaterange_detail {

const QString kFormat = QStringLiteral("MM/dd/yyyy");

// Doubles the quotes inside the value so that none of them can end the literal early: A"B becomes
// "A""B".
QString Quoted(QString value) {
  value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + value + QLatin1Char('"');
}

}  // namespace uw2gdaterange_detail

TfmW2GDateRange::TfmW2GDateRange(QWidget* parent) : QDialog(parent) {
  using namespace uw2gdaterange_detail;
  setObjectName(QStringLiteral("fmW2GDateRange"));
  setProperty("HelpContext", 3110);  // F1 anywhere in the dialog, as its Help button
  setWindowTitle(QStringLiteral("W-2G Date of Winnings Filter"));
  auto* grid = new QGridLayout(this);
  auto* winner = new QGroupBox(QStringLiteral(" Check for the Selected Winner Only "), this);
  winner->setObjectName(QStringLiteral("GroupBox2"));
  auto* wl = new QHBoxLayout(winner);
  cbWinnerName = new QCheckBox(winner);
  cbWinnerName->setObjectName(QStringLiteral("cbWinnerName"));
  wl->addWidget(cbWinnerName);
  grid->addWidget(winner, 0, 0);

  auto* filters = new QGroupBox(QStringLiteral(" Date of Winnings / Type of Wager "), this);
  filters->setObjectName(QStringLiteral("GroupBox1"));
  auto* fl = new QGridLayout(filters);
  // Makes one end of the range. The box is taken by reference, so the call itself fills in chFrom
  // or chTo, and its tick then drives the date field. The field is disabled by hand because a new
  // box starts unticked and emits no toggled signal until it changes.
  const auto end = [filters](const char* name, QCheckBox*& box) {
    auto* edit = new fvui::DatePicker(filters);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(kFormat);
    edit->setCalendarPopup(true);
    box = new QCheckBox(filters);
    box->setObjectName(QStringLiteral("ch") + QString::fromLatin1(name));
    QObject::connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
    edit->setEnabled(false);
    return edit;
  };
  dowFrom = end("dowFrom", chFrom);
  dowTo = end("dowTo", chTo);
  fl->addWidget(new QLabel(QStringLiteral("From"), filters), 0, 0);
  fl->addWidget(chFrom, 0, 1);
  fl->addWidget(dowFrom, 0, 2);
  fl->addWidget(new QLabel(QStringLiteral("To"), filters), 1, 0);
  fl->addWidget(chTo, 1, 1);
  fl->addWidget(dowTo, 1, 2);
  Label3 = new QLabel(QStringLiteral("<u>Type of Wager</u>"), filters);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter watches the label for the mouse release and
  // opens the list.
  Label3->installEventFilter(this);
  cbType = new QComboBox(filters);
  cbType->setObjectName(QStringLiteral("cbType"));
  cbType->setMaxVisibleItems(15);
  fl->addWidget(Label3, 2, 0, 1, 2);
  fl->addWidget(cbType, 2, 2);
  grid->addWidget(filters, 1, 0);

  btOK = new QPushButton(QStringLiteral("&OK"), this);
  btOK->setObjectName(QStringLiteral("btOK"));
  btOK->setDefault(true);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  bHelp->setObjectName(QStringLiteral("bHelp"));
  fvshell::SetMenuImage(bHelp, fvshell::miHelp);  // the help glyph of the dialogs
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  buttons->addWidget(bHelp);
  grid->addLayout(buttons, 2, 0);
  connect(btOK, &QPushButton::clicked, this, [this] {
    // The abort raised for a reversed range ends here, because an exception must not travel out
    // through Qt's signal delivery. accept() has not run by then, so the dialog stays open.
    try {
      btOKClick();
    } catch (const fvui::SilentAbort&) {
    }
  });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bHelp, &QPushButton::clicked, this, [] {
    if (FVDM) FVDM->Main().ShowHelpTopic(3110);
  });
  // Even an empty list gets its "All Wager Types" item, so the combo box and TypeValues both hold
  // entry 0 before the real types arrive.
  SetWagerTypes({});
  InstallUserEntryKeys(this);  // Enter moves to the next field, as the user's settings say
  fmW2GDateRange = this;
}

// Clears the pointer only when it still names this dialog, so destroying an older one does not
// drop a newer one.
TfmW2GDateRange::~TfmW2GDateRange() {
  if (fmW2GDateRange == this) fmW2GDateRange = nullptr;
}

void TfmW2GDateRange::SetTIN(const QString& tin) {
  TIN = tin.trimmed();
  cbWinnerName->setEnabled(!TIN.isEmpty());
  cbWinnerName->setToolTip(TIN.isEmpty() ? QString() : QStringLiteral("TIN: ") + TIN);
  // A disabled box can stay ticked, so the tick is taken away along with the TIN.
  if (TIN.isEmpty()) cbWinnerName->setChecked(false);
}

void TfmW2GDateRange::SetRecipientName(const QString& name) {
  RecipientName = name.trimmed();
  cbWinnerName->setText(RecipientName);
  cbWinnerName->setChecked(false);
}

void TfmW2GDateRange::SetWagerTypes(const QVector<QPair<QString, QString>>& types) {
  // The choice is kept by its text, since an index could mean another type once the list is
  // rebuilt.
  const QString chosen = cbType->currentText();
  cbType->clear();
  TypeValues.clear();
  cbType->addItem(QStringLiteral("All Wager Types"));
  TypeValues << QString();
  for (const auto& t : types) {
    cbType->addItem(t.first);
    TypeValues << t.second;
  }
  // findText gives -1 for a name no longer listed, and also on the first call, when nothing was
  // chosen; both fall back to item 0.
  const int again = cbType->findText(chosen);
  cbType->setCurrentIndex(again < 0 ? 0 : again);
}

void TfmW2GDateRange::SetRange(const QDate& from, bool fromOn, const QDate& to, bool toOn) {
  dowFrom->setDate(from);
  dowTo->setDate(to);
  chFrom->setChecked(fromOn);
  chTo->setChecked(toOn);
  // Set explicitly because setChecked emits toggled only on a change; a box that already has the
  // wanted state would leave its field as it was.
  dowFrom->setEnabled(fromOn);
  dowTo->setEnabled(toOn);
}

QString TfmW2GDateRange::BuildFilter() {
  using namespace uw2gdaterange_detail;
  const bool fromOn = chFrom->isChecked(), toOn = chTo->isChecked();
  const QString from = dowFrom->date().toString(kFormat), to = dowTo->date().toString(kFormat);
  // value() returns an empty string for an index outside the list, which counts as all types.
  const QString code = TypeValues.value(cbType->currentIndex());
  const QString typePart =
      code.isEmpty() ? QString() : QStringLiteral("Box3Type = ") + Quoted(code);
  const QString suffix = QStringLiteral(" : ") + cbType->currentText();
  QStringList parts;
  if (fromOn) parts << DateField + QStringLiteral(" >= ") + Quoted(from);
  if (toOn) parts << DateField + QStringLiteral(" <= ") + Quoted(to);
  // Equal ends print one date: 03/05/2024 twice gives "For the Period 03/05/2024 : All Wager
  // Types". With no dates and no type the title is empty.
  if (fromOn && toOn)
    PeriodTitle = QStringLiteral("For the Period ") +
                  (from == to ? from : from + QStringLiteral(" - ") + to) + suffix;
  else if (fromOn)
    PeriodTitle = QStringLiteral("For the Period On or After ") + from + suffix;
  else if (toOn)
    PeriodTitle = QStringLiteral("For the Period On or Before ") + to + suffix;
  else
    PeriodTitle = typePart.isEmpty() ? QString() : QStringLiteral("All Periods") + suffix;
  if (!typePart.isEmpty()) parts << typePart;
  // The winner does not show in PeriodTitle; WinnerMark makes the same test, so the mark appears
  // exactly when this condition is in the filter.
  if (cbWinnerName->isChecked() && !TIN.isEmpty()) parts << QStringLiteral("TIN=") + Quoted(TIN);
  return parts.join(QStringLiteral(" AND "));
}

QString TfmW2GDateRange::WinnerMark() const {
  return cbWinnerName->isChecked() && !TIN.isEmpty()
             ? QStringLiteral("*** SINGLE WINNER DETAIL ***")
             : QString();
}

void TfmW2GDateRange::btOKClick() {
  // Removes the yellow left by an earlier refused attempt before the range is checked again.
  for (fvui::DatePicker* e : {dowFrom, dowTo}) e->setStyleSheet(QString());
  // The order matters only when both ends are ticked; equal dates pass as a one-day range.
  if (chFrom->isChecked() && chTo->isChecked() && dowTo->date() < dowFrom->date()) {
    for (fvui::DatePicker* e : {dowFrom, dowTo}) e->setStyleSheet(QStringLiteral("background: yellow"));
    dowFrom->setFocus();
    Vexmo::ErrorAbort(QStringLiteral("Invalid date range"));
  }
  accept();
}

void TfmW2GDateRange::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  // When both ends are ticked the second call wins and the focus lands on the To date.
  if (chFrom->isChecked()) dowFrom->setFocus();
  if (chTo->isChecked()) dowTo->setFocus();
}

bool TfmW2GDateRange::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
    cbType->showPopup();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
