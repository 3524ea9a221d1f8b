// The 1098-C date-range options dialog. See uT98CDateRange.h.
#include "forms/1098c/uT98CDateRange.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Messages.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"

// Keeps two optional date ranges in widgets and turns them into a filter string and captions on
// request. The check boxes and pickers are the only store of the choices, so SetRangeEnd, Checked,
// the OK check and BuildDateFilter all work on them directly. OK refuses a reversed range, but
// BuildDateFilter does not check the order itself. The two field names must be set before
// BuildDateFilter runs, and the range texts are current only after it; T98CDateRangeLine then
// joins such texts into one line.
QPointer<TfmT98cDateRange> fmT98cDateRange;

namespace ut98cdaterange_detail {

// Shared by the pickers, the filter literals and the captions, so a change made for display also
// changes the filter text.
const QString kFormat = QStringLiteral("MM/dd/yyyy");
// The help topics of the date pickers (F1) and of the Help button.
constexpr int kPickerHelpContext = 3060;
constexpr int kDialogHelpContext = 3070;

// One end of a range: a date picker with a check box (unticked: the end is open).
fvui::DatePicker* RangeEnd(QWidget* parent, const char* name, QCheckBox*& box) {
  auto* edit = new fvui::DatePicker(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setDisplayFormat(kFormat);
  edit->setCalendarPopup(true);
  box = new QCheckBox(parent);
  box->setObjectName(QStringLiteral("ch") + QString::fromLatin1(name));
  // The box drives the picker from here on. A new box is unticked and has emitted nothing yet, so
  // the picker is disabled by hand to match.
  QObject::connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
  edit->setEnabled(false);
  return edit;
}

// The comparisons and the caption of one range.
void RangePart(const QString& field, bool fromOn, const QDate& from, bool toOn, const QDate& to,
               QString& condition, QString& caption) {
  // Writes one comparison with the date in double quotes: field F, ">=" and March 1, 2024 give F
  // >= "03/01/2024".
  const auto cmp = [&field](const char* op, const QDate& d) {
    return field + QLatin1Char(' ') + QLatin1String(op) + QStringLiteral(" \"") +
           d.toString(kFormat) + QLatin1Char('"');
  };
  // The caption passed in is a dialog member that outlives the call, so the old text must go
  // first; with both ends open both strings stay empty.
  condition.clear();
  caption.clear();
  if (fromOn && toOn) {
    condition = cmp(">=", from) + QStringLiteral(" AND ") + cmp("<=", to);
    // A range of one day shows that date once, while its condition still has both comparisons.
    caption = from == to ? from.toString(kFormat)
                         : from.toString(kFormat) + QStringLiteral(" - ") + to.toString(kFormat);
  } else if (fromOn) {
    condition = cmp(">=", from);
    caption = QStringLiteral("From ") + from.toString(kFormat);
  } else if (toOn) {
    condition = cmp("<=", to);
    caption = QStringLiteral("To ") + to.toString(kFormat);
  }
}

}  // namespace ut98cdaterange_detail

TfmT98cDateRange::TfmT98cDateRange(QWidget* parent) : QDialog(parent) {
  using namespace ut98cdaterange_detail;
  setObjectName(QStringLiteral("fmT98cDateRange"));
  setWindowTitle(QStringLiteral("1098-C Date Range Options"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* grid = new QGridLayout(this);
  // Fills the picker and box members through its reference parameters. They are unset pointers
  // until both calls below have run, so nothing may read them earlier.
  const auto group = [this](const QString& title, fvui::DatePicker*& from, QCheckBox*& fromBox,
                            const char* fromName, fvui::DatePicker*& to, QCheckBox*& toBox,
                            const char* toName) {
    auto* g = new QGroupBox(title, this);
    auto* l = new QGridLayout(g);
    from = RangeEnd(g, fromName, fromBox);
    to = RangeEnd(g, toName, toBox);
    l->addWidget(new QLabel(QStringLiteral("From:"), g), 0, 0);
    l->addWidget(fromBox, 0, 1);
    l->addWidget(from, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("To:"), g), 1, 0);
    l->addWidget(toBox, 1, 1);
    l->addWidget(to, 1, 2);
    return g;
  };
  grid->addWidget(group(QStringLiteral(" Date of &Contribution "), docFrom, chDocFrom, "docFrom",
                        docTo, chDocTo, "docTo"),
                  0, 0);
  grid->addWidget(group(QStringLiteral(" Date of &Sale "), dosFrom, chDosFrom, "dosFrom", dosTo,
                        chDosTo, "dosTo"),
                  1, 0);
  btOK = new QPushButton(QStringLiteral("&OK"), this);
  btOK->setObjectName(QStringLiteral("btOK"));
  btOK->setDefault(true);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  bHelp->setObjectName(QStringLiteral("bHelp"));
  bHelp->setIcon(fvshell::MenuImage(fvshell::miHelp));  // the help glyph of the dialogs
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  buttons->addWidget(bHelp);
  grid->addLayout(buttons, 2, 0);
  // The abort raised for a reversed range ends here, because an exception must not travel through
  // Qt's signal delivery. The dialog then stays open, since accept() was not reached.
  connect(btOK, &QPushButton::clicked, this, [this] {
    try {
      btOKClick();
    } catch (const fvui::SilentAbort&) {
    }
  });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bHelp, &QPushButton::clicked, this, [] {
    if (FVDM) FVDM->Main().ShowHelpTopic(kDialogHelpContext);
  });
  // F1 on a date picker opens the pickers' topic, anywhere else the dialog's.
  setProperty("HelpContext", kDialogHelpContext);
  for (fvui::DatePicker* e : {docFrom, docTo, dosFrom, dosTo})
    e->setProperty("HelpContext", kPickerHelpContext);
  // Enter moves to the next field as the user's settings say; the cursor follows the edit.
  InstallUserEntryKeys(this);
  Vexmo::InstallCursorFollow(this);
  fmT98cDateRange = this;
}

TfmT98cDateRange::~TfmT98cDateRange() {
  // A newer dialog may have taken over the global pointer, so it is cleared only if it still
  // points to this one.
  if (fmT98cDateRange == this) fmT98cDateRange = nullptr;
}

void TfmT98cDateRange::SetRangeEnd(fvui::DatePicker* edit, const QDate& date, bool checked) {
  edit->setDate(date);
  // The box is found by comparing pointers, and whatever is not one of the first three pickers
  // counts as dosTo. Checked uses the same mapping, so the two must change together.
  QCheckBox* box = edit == docFrom   ? chDocFrom
                   : edit == docTo   ? chDocTo
                   : edit == dosFrom ? chDosFrom
                                     : chDosTo;
  box->setChecked(checked);
  // Setting a box to the state it already has emits no toggled signal, so the picker is set
  // directly as well.
  edit->setEnabled(checked);
}

bool TfmT98cDateRange::Checked(const fvui::DatePicker* edit) const {
  const QCheckBox* box = edit == docFrom   ? chDocFrom
                         : edit == docTo   ? chDocTo
                         : edit == dosFrom ? chDosFrom
                                           : chDosTo;
  return box->isChecked();
}

QString TfmT98cDateRange::BuildDateFilter() {
  QString contribution, sale;
  ut98cdaterange_detail::RangePart(ContributionDateField, Checked(docFrom), docFrom->date(),
                                   Checked(docTo), docTo->date(), contribution,
                                   ContributionRangeText);
  ut98cdaterange_detail::RangePart(SaleDateField, Checked(dosFrom), dosFrom->date(), Checked(dosTo),
                                   dosTo->date(), sale, SaleRangeText);
  // An open range adds nothing, so AND appears only between two non-empty conditions; with all
  // four ends open the filter is empty.
  if (sale.isEmpty()) return contribution;
  return contribution.isEmpty() ? sale : contribution + QStringLiteral(" AND ") + sale;
}

void TfmT98cDateRange::btOKClick() {
  // Removes the yellow left by an earlier refused OK, so only the range now at fault is marked.
  for (fvui::DatePicker* e : {docFrom, docTo, dosFrom, dosTo}) e->setStyleSheet(QString());
  const struct {
    fvui::DatePicker *from, *to;
    const char* message;
  } ranges[] = {{docFrom, docTo, "Date of Contribution: Invalid Range"},
                {dosFrom, dosTo, "Date of Sale: Invalid Range"}};
  for (const auto& r : ranges) {
    // A range with an open end cannot be reversed, and equal dates pass as a single day. The
    // contribution range is tested first, so when both are reversed only its message appears.
    if (Checked(r.from) && Checked(r.to) && r.to->date() < r.from->date()) {
      for (fvui::DatePicker* e : {r.from, r.to}) e->setStyleSheet(QStringLiteral("background: yellow"));
      r.from->setFocus();
      Vexmo::ErrorAbort(QString::fromLatin1(r.message));
    }
  }
  accept();
}

void TfmT98cDateRange::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  QWidget* focus = btOK;
  // The loop runs on after a match, so the last ticked picker wins: with docFrom and dosFrom
  // ticked, dosFrom gets the focus. With none ticked it goes to OK.
  for (fvui::DatePicker* e : {docFrom, docTo, dosFrom, dosTo})
    if (Checked(e)) focus = e;
  focus->setFocus();
}

QString T98CDateRangeLine(const QString& contributionRange, const QString& saleRange) {
  if (contributionRange.isEmpty() && saleRange.isEmpty()) return QStringLiteral("Complete Listing");
  if (contributionRange.isEmpty()) return QStringLiteral("Sales ") + saleRange;
  if (saleRange.isEmpty()) return QStringLiteral("Contributions ") + contributionRange;
  // Sales come first here, although the filter puts the contribution condition first: "Sales From
  // 01/01/2024, Contributions To 06/30/2024".
  return QStringLiteral("Sales ") + saleRange + QStringLiteral(", Contributions ") +
         contributionRange;
}
