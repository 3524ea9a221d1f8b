// Aggregate Copy B statements of the stock forms (see AggregateCopyB.h).
#include "forms/3921/AggregateCopyB.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/RunFolders.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/ImbBars.h"
#include "printing/PageTargets.h"
#include "printing/PdfOutput.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "shell/common/Imb.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormWindow.h"
#include "taxchild/PrinterSetup.h"

namespace stockforms {

namespace aggregate_detail {

// Prints Copy B statements of forms 3921 and 3922, one for each TIN, with the employee's returns
// listed as rows of a ledger. The menu command built at the end opens a reusable options dialog,
// whose Print button runs the job. The job picks and sorts the TINs, fills one ledger for each,
// draws it on a printer or PDF target and then marks its returns printed if asked. The dialog and
// the job share the Cancelled flag: the dialog sets it while the job processes events, and the job
// reads it between statements.
int gPauseMs = 3000;

// "Employee" from "employee".
QString Capitalised(const QString& noun) {
  // The empty case is passed through as it is; otherwise just the first letter changes and the
  // rest keeps its case.
  return noun.isEmpty() ? noun : noun.left(1).toUpper() + noun.mid(1);
}

// A null column counts as not corrected, because an empty QVariant converts to 0.
bool IsCorrected(const fvdb::Row& r, int column) { return r.value(column).toLongLong() != 0; }

}  // namespace aggregate_detail

// Applies to later pauses of the whole process, not to one dialog. Zero or less switches the wait
// after each statement off.
void SetAggregatePause(int milliseconds) { aggregate_detail::gPauseMs = milliseconds; }

// --- the options dialog ------------------------------------------------------------------------

TfmAggregateOptions::TfmAggregateOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmAggregateOptions"));
  setWindowTitle(QStringLiteral("Aggregate Options"));
  auto* v = new QVBoxLayout(this);
  gbRecordType = new QGroupBox(this);
  auto* gr = new QHBoxLayout(gbRecordType);
  cbRecipientName = new QCheckBox(gbRecordType);
  cbRecipientName->setObjectName(QStringLiteral("cbRecipientName"));
  gr->addWidget(cbRecipientName);
  auto* tinBox = new QGroupBox(QStringLiteral(" Taxpayer ID "), this);
  auto* tr = new QHBoxLayout(tinBox);
  lbTIN = new QLabel(tinBox);
  lbTIN->setObjectName(QStringLiteral("lbTIN"));
  lbTIN->setAlignment(Qt::AlignCenter);
  tr->addWidget(lbTIN);
  auto* top = new QHBoxLayout;
  top->addWidget(gbRecordType, 2);
  top->addWidget(tinBox, 1);
  v->addLayout(top);
  auto* options = new QGroupBox(QStringLiteral(" Options "), this);
  auto* ol = new QHBoxLayout(options);
  cbSuppressTIN = new QCheckBox(QStringLiteral("&Truncate social security numbers"), options);
  cbSuppressTIN->setObjectName(QStringLiteral("cbSuppressTIN"));
  cbMark = new QCheckBox(QStringLiteral("&Mark as printed"), options);
  cbMark->setObjectName(QStringLiteral("cbMark"));
  ol->addWidget(cbSuppressTIN);
  ol->addWidget(cbMark);
  v->addWidget(options);
  auto* sorting = new QGroupBox(QStringLiteral(" Sorting Preference "), this);
  sorting->setObjectName(QStringLiteral("rgSortingPreference"));
  auto* sl = new QHBoxLayout(sorting);
  const char* items[] = {"Taxpayer ID", "Name Control", "Employee Name"};
  for (int i = 0; i < 3; ++i) {
    rbSort[i] = new QRadioButton(QString::fromLatin1(items[i]), sorting);
    sl->addWidget(rbSort[i]);
  }
  // One button is checked from the start, so there is a sort order even when SetIndexName gets an
  // index it does not know.
  rbSort[0]->setChecked(true);
  v->addWidget(sorting);
  auto* buttons = new QHBoxLayout;
  pnPrinting = new QLabel(QStringLiteral("Printing..."), this);
  pnPrinting->setObjectName(QStringLiteral("pnPrinting"));
  pnPrinting->setVisible(false);
  bPrint = new QPushButton(QStringLiteral("&Print"), this);
  bPrint->setObjectName(QStringLiteral("bPrint"));
  bClose = new QPushButton(QStringLiteral("&Close"), this);
  bClose->setObjectName(QStringLiteral("bClose"));
  buttons->addWidget(pnPrinting);
  buttons->addStretch();
  buttons->addWidget(bPrint);
  buttons->addWidget(bClose);
  v->addLayout(buttons);
  // Blinks the "Printing..." label by flipping its visibility every 1.5 seconds. It is started by
  // BeginPrinting and stopped by EndPrinting, which also hides the label, whatever phase the blink
  // was in.
  blink_ = new QTimer(this);
  blink_->setInterval(1500);
  connect(blink_, &QTimer::timeout, this,
          [this] { pnPrinting->setVisible(!pnPrinting->isVisible()); });
  // Runs just while the label has no TIN to show. The tick tells its phase from the label text
  // itself: empty becomes "N/A" and anything else becomes empty, so a tick over a real TIN would
  // wipe it.
  tinBlink_ = new QTimer(this);
  tinBlink_->setObjectName(QStringLiteral("tmTINBlink"));
  tinBlink_->setInterval(1500);
  connect(tinBlink_, &QTimer::timeout, this,
          [this] { lbTIN->setText(lbTIN->text().isEmpty() ? QStringLiteral("N/A") : QString()); });
  // Ticking the box reformats the TIN at once, so the label shows the form in which it will be
  // printed.
  connect(cbSuppressTIN, &QCheckBox::toggled, this, [this] { ShowTIN(); });
  // With one employee chosen there is nothing to sort, so the sort buttons are disabled as long as
  // the box is ticked.
  connect(cbRecipientName, &QCheckBox::toggled, this, [this, sorting](bool on) {
    for (QRadioButton* r : rbSort) r->setEnabled(!on);
    (void)sorting;
  });
  // The dialog knows nothing of the job: the owner sets OnPrint, and without it the button does
  // nothing.
  connect(bPrint, &QPushButton::clicked, this, [this] {
    fvui::runGuarded([this] {
      if (OnPrint) OnPrint();
    });
  });
  connect(bClose, &QPushButton::clicked, this, [this] { bCloseClick(); });
  // A default title for the group until the owner sets its own noun.
  SetRecordNoun(QStringLiteral("employee"));
}

void TfmAggregateOptions::SetFormName(const QString& formName) {
  formName_ = formName;
  setWindowTitle(formName + QStringLiteral(" Aggregate Options"));
}

void TfmAggregateOptions::SetRecordNoun(const QString& noun) {
  gbRecordType->setTitle(QStringLiteral(" Check to Print the Selected ") +
                         aggregate_detail::Capitalised(noun) + QStringLiteral(" Only "));
}

void TfmAggregateOptions::SetRecipientName(const QString& name) {
  cbRecipientName->setText(name);
  // The dialog is kept between openings, so the tick is cleared here; otherwise a choice made for
  // one employee would carry over to the next.
  cbRecipientName->setChecked(false);
}

// Preselects the sort that matches the table's index, compared without regard to case. An index
// other than these three leaves the current choice alone.
void TfmAggregateOptions::SetIndexName(const QString& indexName) {
  const QString ix = indexName.toUpper();
  if (ix == QLatin1String("IX_TIN")) rbSort[0]->setChecked(true);
  if (ix == QLatin1String("IX_NAMECONTROL")) rbSort[1]->setChecked(true);
  if (ix == QLatin1String("IX_NAME1")) rbSort[2]->setChecked(true);
}

// Formats or masks the TIN and uses the result as the test too: if nothing can be shown, the type
// is "N/A" or the TIN is empty, choosing the single employee is blocked. It must run after the
// name, TIN and type are set, and again whenever the truncation box changes.
void TfmAggregateOptions::ShowTIN() {
  const QString shown = cbSuppressTIN->isChecked() ? Vexmo::MaskTIN(tinType_, tin_)
                                                   : Vexmo::FormatTIN(tinType_, tin_, false);
  QFont f = cbRecipientName->font();
  if (shown.trimmed().isEmpty() || tinType_ == QLatin1String("N/A") || tin_.isEmpty()) {
    // Aggregate statements are made by TIN: without one the employee cannot be chosen.
    gbRecordType->setEnabled(false);
    // Clearing the tick also fires its toggled signal, which enables the sort buttons again for a
    // run over all employees.
    cbRecipientName->setChecked(false);
    f.setStrikeOut(true);
    lbTIN->setText(QStringLiteral("N/A"));
    lbTIN->setToolTip(QStringLiteral("Aggregate forms require a Taxpayer ID"));
    tinBlink_->start();
  } else {
    // The timer stops before the TIN is put in the label, since a later tick would replace it with
    // an empty text.
    tinBlink_->stop();
    gbRecordType->setEnabled(true);
    f.setStrikeOut(false);
    lbTIN->setText(shown);
    lbTIN->setToolTip(QString());
  }
  cbRecipientName->setFont(f);
}

bool TfmAggregateOptions::TruncateTIN() const { return cbSuppressTIN->isChecked(); }
bool TfmAggregateOptions::MarkAsPrinted() const {
  // A tick on a disabled box does not count, so a read-only table is not marked.
  return cbMark->isEnabled() && cbMark->isChecked();
}
bool TfmAggregateOptions::SelectedOnly() const {
  // Both conditions are needed: ShowTIN disables the group when there is no TIN, and the job must
  // then not be narrowed to an empty one.
  return gbRecordType->isEnabled() && cbRecipientName->isChecked();
}

// Gives the position of the checked button as text: "0" by TIN, "1" by name control, "2" by name.
// The job compares against these strings, so the order of the buttons in the constructor must not
// change alone.
QString TfmAggregateOptions::SortingPreference() const {
  for (int i = 0; i < 3; ++i)
    if (rbSort[i]->isChecked()) return QString::number(i);
  return QStringLiteral("0");
}

// Puts the dialog in its printing state. The disabled Print button is the flag for that state:
// bCloseClick and done both read it to tell a cancel from a close. Events are processed at the end
// so the new look is painted before the job takes over the thread.
void TfmAggregateOptions::BeginPrinting() {
  bPrint->setEnabled(false);
  bClose->setText(QStringLiteral("&Cancel"));
  Cancelled = false;
  pnPrinting->setVisible(true);
  blink_->start();
  QCoreApplication::processEvents();
}

// Undoes BeginPrinting and is also called on each showing, so it must be harmless when no job ran.
// It clears Cancelled, so the job has to act on that flag before this is called.
void TfmAggregateOptions::EndPrinting() {
  bPrint->setEnabled(true);
  bClose->setText(QStringLiteral("&Close"));
  Cancelled = false;
  blink_->stop();
  pnPrinting->setVisible(false);
  QCoreApplication::processEvents();
}

void TfmAggregateOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A box left ticked from an earlier opening is cleared if the table is now read-only.
  if (!cbMark->isEnabled()) cbMark->setChecked(false);
  if (fvMain) cbSuppressTIN->setChecked(fvMain->Settings().TruncateSSN);
  // Called explicitly because setChecked fires the toggled signal just when the value changes; a
  // new TIN with an unchanged setting would otherwise keep the old label.
  ShowTIN();
  EndPrinting();
  bPrint->setFocus();
}

// One button with two meanings. When idle it closes the dialog. While printing it asks the
// operator and only sets Cancelled: the job is still on the stack below this call and ends itself
// when it next reads the flag. Answering no sets the flag to false and the job goes on.
void TfmAggregateOptions::bCloseClick() {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  if (bPrint->isEnabled()) {
    reject();
    return;
  }
  Cancelled = Vexmo::ConfirmOperatorAbort();
  if (Cancelled && fvMain)
    fvMain->ShowNotification(windowTitle(), QStringLiteral("Printing aborted"));
}

void TfmAggregateOptions::done(int result) {
  // Escape or the close box while printing asks like the Cancel button.
  if (!bPrint->isEnabled()) {
    // This does not loop: with Print disabled, bCloseClick takes its cancel branch and does not
    // call reject. The dialog stays open.
    bCloseClick();
    return;
  }
  tinBlink_->stop();
  // The truncation choice is a program-wide setting, saved when the dialog closes and only if it
  // was changed.
  if (fvMain && cbSuppressTIN->isChecked() != fvMain->Settings().TruncateSSN) {
    fvMain->Settings().TruncateSSN = cbSuppressTIN->isChecked();
    fvMain->SaveSettings(QStringLiteral("Desktop"));
  }
  QDialog::done(result);
}

// --- the statement ------------------------------------------------------------------------------

QStringList LedgerCaptions(const QString& formName) {
  // Each caption holds three lines separated by "|". "||Corr" splits into two empty lines and
  // "Corr", which puts the word on the bottom line. The number and order of captions must match
  // ColumnsOf and the cells of a row, with the correction mark first: nine for 3922, seven for
  // 3921.
  if (formName == QLatin1String("3922"))
    return {"||Corr",
            "1. Date|Option|Granted",
            "2. Date|Option|Exercised",
            "3. FMV|on Date|Granted",
            "4. FMV|on Date|Exercised",
            "5. Exercise|Price|Per Share",
            "6. Number|of Shares|Transferred",
            "7. Date|Title|Transferred",
            "8. Discount|Price|Per Share"};
  return {"||Corr",
          "1. Date|Option|Granted",
          "2. Date|Option|Exercised",
          "3. Exercise|Price|Per Share",
          "4. FMV|on Date|Exercised",
          "5. Number|of Shares|Transferred",
          "6. Name of Corporation|Whose Stock is|Being Transferred"};
}

QVector<TLedgerTitle> LedgerTitles(const QString& formName) {
  // The second value is the distance from the top of the heading band in 1/96 inch. The last title
  // must end above the "Copy B" line: for 3922 it stands at 123 and copyTop is 152; for 3921 it
  // stands at 68 and copyTop is 86.
  if (formName == QLatin1String("3922"))
    return {{QStringLiteral("Transfer of Stock"), 50},
            {QStringLiteral("Acquired Through"), 68},
            {QStringLiteral("an Employee"), 87},
            {QStringLiteral("Stock Purchase Plan"), 105},
            {QStringLiteral("Under Section 423(c)"), 123}};
  return {{QStringLiteral("Exercise of an Incentive Stock"), 50},
          {QStringLiteral("Option Under Section 422(b)"), 68}};
}

QStringList LedgerInstructions(const QString& formName) {
  // One entry is a paragraph and an empty entry a blank line. The entry that is just "|" parts the
  // left column from the right; DrawLedger looks for it by exact match, so each form's list needs
  // exactly one.
  if (formName == QLatin1String("3922"))
    return {QStringLiteral("INSTRUCTIONS FOR EMPLOYEE"),
            QStringLiteral(
                "You have received this form because (1) your employer (or its transfer agent) has "
                "recorded a first transfer of legal title of stock you acquired pursuant to your "
                "exercise of an option granted under an employee stock purchase plan and (2) the "
                "exercise price was less than 100 percent of the value of the stock on the date "
                "shown in box 1 or was not fixed or determinable on that date."),
            QString(),
            QStringLiteral(
                "No income is recognized when you exercise an option under an employee stock "
                "purchase plan. However, you must recognize (report) gain or loss on your tax "
                "return for the year in which you sell or otherwise dispose of the stock. Keep "
                "this form and use it to figure the gain or loss. For more information, see Pub. "
                "525, Taxable and Nontaxable Income."),
            QString(),
            QStringLiteral("Account number. May show an account or other unique number your "
                           "employer assigned to distinguish your account. "),
            QStringLiteral("|"),
            QStringLiteral("Box 1. Shows the date the option to purchase the stock was granted "
                           "to you."),
            QStringLiteral("Box 2. Shows the date you exercised the option to purchase the "
                           "stock."),
            QStringLiteral("Box 3. Shows the fair market value (FMV) per share on the date the "
                           "option to purchase the stock was granted to you."),
            QStringLiteral("Box 4. Shows the FMV per share on the date you exercised the option "
                           "to purchase the stock."),
            QStringLiteral("Box 5. Shows the price paid per share on the date you exercised the "
                           "option to purchase the stock."),
            QStringLiteral("Box 6. Shows the number of shares to which legal title was "
                           "transferred by you."),
            QStringLiteral("Box 7. Shows the date legal title of the shares was first "
                           "transferred by you."),
            QStringLiteral(
                "Box 8. If the exercise price per share was not fixed or determinable on the date "
                "entered in box 1, box 8 shows the exercise price per share determined as if the "
                "option was exercised on the date in box 1. If the exercise price per share was "
                "fixed or determinable on the date shown in box 1, then box 8 will be blank.")};
  return {QStringLiteral("INSTRUCTIONS FOR EMPLOYEE"),
          QStringLiteral(
              "You have received this form because your employer (or transfer agent) "
              "transferred your employer\u2019s stock to you pursuant to your exercise of an "
              "incentive stock option (ISO). You must recognize (report) gain or loss on your "
              "tax return for the year in which you sell or otherwise dispose of the stock. Keep "
              "this form and use it to figure the gain or loss. For more information, see Pub. "
              "525, Taxable and Nontaxable Income."),
          QString(),
          QStringLiteral(
              "When you exercise an ISO, you may have to include in alternative minimum taxable "
              "income a portion of the fair market value of the stock acquired through the "
              "exercise of the option. For more information, see Form 6251, Alternative Minimum "
              "Tax - Individuals, and its instructions."),
          QStringLiteral("|"),
          QStringLiteral("Account number. May show an account or other unique number your "
                         "employer or transfer agent assigned to distinguish your account."),
          QString(),
          QStringLiteral("Box 1. Shows the date the option to purchase the stock was granted to "
                         "you."),
          QStringLiteral("Box 2. Shows the date you exercised the option to purchase the stock."),
          QStringLiteral("Box 3. Shows the exercise price per share of stock."),
          QStringLiteral("Box 4. Shows the fair market value (FMV) of a share of stock on the "
                         "date the option was exercised."),
          QStringLiteral("Box 5. Shows the number of shares of stock transferred to you pursuant "
                         "to the exercise of the option."),
          QStringLiteral(
              "Box 6. Shows the name, address, and employer identification number (EIN) of the "
              "corporation whose stock is being transferred (if other than the corporation shown "
              "in TRANSFEROR above).")};
}

namespace aggregate_detail {

// Column places of the ledger in 1/96 inch: left edge and width (values right-aligned when
// `right`).
// The caption of a column stands at its own place (captionLeft), above values that may end
// further right.
struct LedgerColumn {
  // Offsets count from the left edge of the table, not of the page; the drawing code adds the
  // margin.
  int left, width;
  bool right;
  int captionLeft;
};

QVector<LedgerColumn> ColumnsOf(const QString& formName) {
  // For 3922 column 6 has its values in 426 to 526, right-aligned, while its caption begins at
  // 462, so the wide number may run out to the left of its caption.
  if (formName == QLatin1String("3922"))
    return {{5, 31, false, 3},     {44, 72, false, 44},   {122, 72, false, 122},
            {188, 60, true, 207},  {270, 67, true, 284},  {352, 69, true, 368},
            {426, 100, true, 462}, {554, 66, false, 554}, {628, 67, true, 642}};
  return {{5, 31, false, 3},    {44, 74, false, 44},  {134, 73, false, 134}, {210, 74, true, 231},
          {300, 88, true, 337}, {410, 85, true, 431}, {530, 186, false, 530}};
}

// The statement's title lines and the tops of the copy, page and boxes of each form.
struct HeadingPlaces {
  // The values below are filled in by position, so the order of these members is part of the data:
  // a swap would compile and move text on the page. The tops count from the top of the heading
  // band; the two heights and the width are sizes in the same 1/96 inch.
  int copyTop, forTop, pageTop, noticeTop, noticeWidth, noticeHeight, totalTop, tinTop,
      summaryHeight;
  QString notice;
};

HeadingPlaces HeadingOf(const QString& formName) {
  if (formName == QLatin1String("3922"))
    return {152,
            176,
            203,
            157,
            417,
            17,
            227,
            273,
            245,
            "This is important tax information and is being furnished to the Internal Revenue "
            "Service."};
  return {86,
          110,
          144,
          143,
          472,
          40,
          175,
          240,
          190,
          "This is important tax information and is being furnished to the Internal Revenue "
          "Service. If you are required to file a return, a negligence penalty or other sanction "
          "may be imposed on you if this income is taxable and the Internal Revenue Service "
          "determines that it has not been reported."};
}

QFont Font(const QString& family, qreal points, bool bold = false) {
  QFont f(fvui::FontFace(family));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

}  // namespace aggregate_detail

// Draws one whole statement from the ledger and leaves finishing the target to the caller. It
// works down the page with y: heading, one row a return, then the instructions, each time starting
// a page with a repeated heading when the next piece would pass the bottom. All places are in 1/96
// inch, scaled once to the device.
void DrawLedger(fvprint::TPageTarget& target, const TLedger& l) {
  namespace x = aggregate_detail;
  QPainter& p = target.Painter();
  const fvprint::PrintGrid grid = target.Grid();
  // At 600 pixels an inch the scale is 6.25, so a place 96 units along falls 600 pixels, one inch,
  // along.
  const qreal scale = grid.PrinterPixelsPerInchX / 96.0;
  const x::HeadingPlaces h = x::HeadingOf(l.FormName);
  const QVector<x::LedgerColumn> columns = x::ColumnsOf(l.FormName);
  const QStringList captions = LedgerCaptions(l.FormName);
  // The page in 1/96 inch: half an inch margins, 7.5 inches wide.
  const int left = 48, top = 48, width = 720, pageBottom = 1056 - 48;
  p.save();
  p.scale(scale, scale);
  p.setPen(Qt::black);
  // Fonts are sized in points of the device; the painter's units are 1/96 inch, so a size is
  // taken back by the device's resolution.
  const qreal fontScale = p.device() ? 96.0 / p.device()->logicalDpiY() : 1.0;
  // Takes the font by value and scales that copy, so callers pass plain point sizes; one already
  // scaled would come out tiny.
  auto text = [&p, fontScale](const QRectF& r, int flags, const QString& t, QFont f) {
    f.setPointSizeF(f.pointSizeF() * fontScale);
    p.setFont(f);
    p.drawText(r, flags, t);
  };
  int page = 0;
  int y = top;
  // Draws the band, 336 high, and the caption row, 59 high, from the current y and moves y below
  // them. Every caller sets y to the page top first. On a page starting at 48 the first row thus
  // begins at 443, which leaves 565 units: 28 rows without an account line.
  auto header = [&] {
    ++page;
    const int bandTop = y;
    p.drawRect(QRect(left, bandTop, width, 336));
    const QFont bold10 = x::Font("Arial", 10, true), bold9 = x::Font("Arial", 9, true);
    // The box ends 711 units from the table's left edge, 9 short of its right edge, so the text
    // keeps clear of the frame.
    auto right = [&](int t, const QString& s, const QFont& f) {
      text(QRectF(left, bandTop + t, 711, 24), Qt::AlignRight | Qt::AlignTop, s, f);
    };
    right(8, QStringLiteral("OMB No. 1545-2129"), bold10);
    right(26, QStringLiteral("2015 Form ") + l.FormName, x::Font("Arial", 14, true));
    for (const TLedgerTitle& title : LedgerTitles(l.FormName)) right(title.Top, title.Text, bold10);
    right(h.copyTop, QStringLiteral("Copy B"), x::Font("Arial", 14, true));
    right(h.forTop, QStringLiteral("For Employee"), bold10);
    right(h.pageTop, QStringLiteral("Page %1").arg(page), bold10);
    text(QRectF(left, bandTop + 319, 712, 14), Qt::AlignRight | Qt::AlignTop,
         QStringLiteral("Department of the Treasury - Internal Revenue Service"),
         x::Font("Arial", 7));
    // Five places for five payer lines; value(i) gives an empty text for a missing one, so a short
    // list draws nothing there.
    const int payerTops[] = {8, 26, 44, 62, 80};
    for (int i = 0; i < 5; ++i)
      text(QRectF(left + 10, bandTop + payerTops[i], 480, 18), Qt::AlignLeft | Qt::AlignTop,
           l.PayerLines.value(i), bold9);
    text(QRectF(left + 10, bandTop + 104, 480, 18), Qt::AlignLeft | Qt::AlignTop, l.Telephone,
         bold9);
    text(QRectF(left + 10, bandTop + 123, 480, 18), Qt::AlignLeft | Qt::AlignTop, l.PayerTIN,
         bold9);
    text(QRectF(left + 10, bandTop + h.noticeTop, h.noticeWidth, h.noticeHeight),
         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, h.notice, x::Font("Sans Serif", 8));
    // The employee's barcode as bars (1/96-inch units here), standing on the line above the
    // address.
    if (!l.Barcode.isEmpty())
      fvprint::DrawImbBars(p, QPointF(left + 10, bandTop + 212), 96, l.Barcode);
    const int employeeTops[] = {215, 233, 253, 272, 291};
    for (int i = 0; i < 5; ++i)
      text(QRectF(left + 10, bandTop + employeeTops[i], 480, 18), Qt::AlignLeft | Qt::AlignTop,
           l.EmployeeLines.value(i), bold9);
    // A grey caption bar with its value centred 21 units below the bar's top. The fill comes
    // before the outline, which it would otherwise cover.
    auto box = [&](int t, const QString& caption, const QString& value) {
      const QRect r(left + 511, bandTop + t, 200, 17);
      p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
      p.drawRect(r);
      text(r, Qt::AlignCenter, caption, bold9);
      text(QRectF(left + 511, bandTop + t + 21, 200, 18), Qt::AlignHCenter | Qt::AlignTop, value,
           bold9);
    };
    box(h.totalTop, QStringLiteral("TOTAL SHARES TRANSFERRED"), l.TotalShares);
    box(h.tinTop, QStringLiteral("EMPLOYEE IDENTIFICATION NO"), l.EmployeeTIN);
    y = bandTop + 336;
    // Column header: silver, three caption lines.
    const QRect band(left, y, width, 59);
    p.fillRect(band, QColor(0xC0, 0xC0, 0xC0));
    p.drawLine(band.bottomLeft(), band.bottomRight());
    p.drawLine(band.topLeft(), band.bottomLeft());
    p.drawLine(band.topRight(), band.bottomRight());
    // The loop stops at the shorter of the two lists, so a mismatch drops columns instead of
    // reading past the end. The caption box is 40 wider than the column because captions may be
    // wider than the values below them.
    for (int c = 0; c < captions.size() && c < columns.size(); ++c) {
      const QStringList lines = captions[c].split(QLatin1Char('|'));
      for (int i = 0; i < lines.size(); ++i)
        text(QRectF(left + columns[c].captionLeft, y + 1 + 19 * i, columns[c].width + 40, 19),
             Qt::AlignLeft | Qt::AlignTop, lines[i], bold9);
    }
    y += 59;
  };
  // Draws just the left and right edges over the given height. Each row adds its own piece, so the
  // frame grows with the rows and the bottom line is drawn where a page or the table ends.
  auto sides = [&](int from, int height) {
    p.drawLine(left, from, left, from + height);
    p.drawLine(left + width, from, left + width, from + height);
  };
  header();
  const QFont body = x::Font("Arial", 9);
  for (const TLedgerRow& row : l.Rows) {
    // Must equal what the row adds to y below: 20, or 39 with an account line. Both lines are
    // tested together, so an account line is not parted from its row by a page break.
    const int need = 20 + (row.Account.isEmpty() ? 0 : 19);
    if (y + need > pageBottom) {
      // The rows have no bottom line of their own, so the frame is closed before the page is left.
      // After that y goes back to the top before header(), which starts drawing at y.
      p.drawLine(left, y, left + width, y);
      target.NewPage(false);
      y = top;
      header();
    }
    sides(y, 20);
    QStringList cells = row.Cells;
    // The correction mark becomes cell 0, which brings the cells in step with the columns and
    // captions.
    cells.prepend(row.Corr);
    for (int c = 0; c < cells.size() && c < columns.size(); ++c)
      text(QRectF(left + columns[c].left, y + 3, columns[c].width, 17),
           (columns[c].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, cells[c], body);
    y += 20;
    if (!row.Account.isEmpty()) {
      sides(y, 19);
      text(QRectF(left + 44, y + 2, 400, 17), Qt::AlignLeft | Qt::AlignTop, row.Account, body);
      y += 19;
    }
  }
  // Summary: the instructions in two columns, the band as high as the layout has it or as
  // the text needs on this device, whichever is more.
  const QStringList memo = LedgerInstructions(l.FormName);
  const int split = memo.indexOf(QStringLiteral("|"));
  const QString leftMemo = memo.mid(0, split).join(QLatin1Char('\n'));
  const QString rightMemo = memo.mid(split + 1).join(QLatin1Char('\n'));
  const bool espp = l.FormName == QLatin1String("3922");
  // The boxes are 4000 high only so that measuring the wrapped text is not limited by height;
  // their widths are the real ones, as they decide where lines break.
  const QRectF leftBox(left + (espp ? 3 : 2), 0, espp ? 328 : 343, 4000);
  const QRectF rightBox(left + (espp ? 333 : 347), 0, espp ? 383 : 371, 4000);
  const int memoFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  QFont memoFont = x::Font("Arial", 8);
  // The measuring font is scaled by hand since boundingRect does not go through the text helper.
  // It must be the same 8-point Arial as in the drawing below, or the height would not fit the
  // text.
  memoFont.setPointSizeF(memoFont.pointSizeF() * fontScale);
  p.setFont(memoFont);
  const qreal needed = std::max(p.boundingRect(leftBox, memoFlags, leftMemo).height(),
                                p.boundingRect(rightBox, memoFlags, rightMemo).height());
  // If the longer column needs 250.2 units, this gives 251 + 6 = 257, which beats the 245 of form
  // 3922. If it needs 200, the 245 stands.
  const int summaryHeight = std::max(h.summaryHeight, static_cast<int>(std::ceil(needed)) + 6);
  // The instructions are kept in one piece: if they do not fit under the last row, they go on a
  // new page below a repeated heading.
  if (y + summaryHeight > pageBottom) {
    p.drawLine(left, y, left + width, y);
    target.NewPage(false);
    y = top;
    header();
  }
  p.drawRect(QRect(left, y, width, summaryHeight));
  // The adjustment turns the measuring height of 4000 into summaryHeight - 4, which leaves 2 units
  // free above and below inside the frame. The font goes in unscaled because the helper scales it.
  text(leftBox.translated(0, y + 2).adjusted(0, 0, 0, summaryHeight - 4 - 4000), memoFlags,
       leftMemo, x::Font("Arial", 8));
  text(rightBox.translated(0, y + 2).adjusted(0, 0, 0, summaryHeight - 4 - 4000), memoFlags,
       rightMemo, x::Font("Arial", 8));
  p.restore();
}

// --- the run --------------------------------------------------------------------------------

namespace aggregate_detail {

// A money cell in the program's currency display ("$", thousands and two decimals, a negative
// amount in parentheses); blank for a zero unless `showZero`.
QString MoneyCell(qint64 stored, bool showZero) {
  // On a corrected return the caller asks for zeros to be shown, as a zero there may be the
  // corrected figure; elsewhere a zero leaves the cell blank.
  if (stored == 0 && !showZero) return QString();
  return Vexmo::Format(QStringLiteral("%m"), {fvdb::Currency::fromStored(stored).toDouble()});
}

// Gives the share count as text, blank for a zero unless asked for. The total gets a mask with one
// more group of three digits than a row, as the sum can outgrow its parts.
QString SharesCell(double shares, bool showZero, bool total) {
  if (shares == 0 && !showZero) return QString();
  const QString whole = total ? QStringLiteral("###,###,###,###") : QStringLiteral("###,###,###");
  const QString fraction = whole + QStringLiteral(".000");
  const QString t = Vexmo::FormatFloat(Vexmo::ChooseNumberMask(fraction, whole, shares), shares);
  // The masks hold no compulsory digit before the decimal point, so a zero may format to nothing;
  // "0" stands in for it.
  return t.isEmpty() ? QStringLiteral("0") : t;
}

QString ShortDate(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return QString();
  // Dates are stored as days since 30 December 1899, with the time of day as the fraction, which
  // floor drops. 42005 gives 01/01/15. Null and 0 both mean no date and give a blank.
  const double day = v.toDouble();
  if (day == 0) return QString();
  const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(day)));
  return d.toString(QStringLiteral("MM/dd/yy"));
}

// The address lines of a statement: the recipient's lines without the apartment line, closed up
// with no gaps, upper-cased.
QStringList EmployeeLines(const fvdb::Dataset& ret) {
  QStringList lines;
  for (const QString& s : fvform::RecipientLines(ret, true))
    if (!s.trimmed().isEmpty()) lines << s.trimmed().toUpper();
  while (lines.size() < 5) lines << QString();
  // Brings the list to exactly five lines, the number the heading has places for: short lists were
  // padded above and longer ones are cut here.
  return lines.mid(0, 5);
}

// The counter, padded to eight digits, keeps two employees with the same name from getting the
// same file: counter 42 ends the name with "-00000042". Characters are cleaned last, over the
// whole name, as the name line may hold some that a file name cannot.
QString DocumentName(const QString& formName, const QString& line1, qint64 counter) {
  QString name = formName + QLatin1Char('-') + line1 + QLatin1Char('-') +
                 Vexmo::PadZeroLeft(8, QString::number(counter));
  Vexmo::CleanNameChars(name);
  return name;
}

// Waits after a statement while still handling events, so the operator can press Cancel in that
// time. The wait ends early once Cancelled is set; the job's loop then acts on it.
void Pause(TfmAggregateOptions& dlg) {
  if (gPauseMs <= 0) return;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < gPauseMs && !dlg.Cancelled)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace aggregate_detail

// Runs the whole job. It first settles everything the statements share (order, payer, mailer ids,
// printer or folder), so a cancel in those dialogs comes before anything is printed. Then it
// handles the employees one at a time: select, build, draw, hand over, mark. Problems end the run
// by an abort, so later steps may rely on earlier ones having worked.
void PrintAggregateForms(fvform::TFormWindow& w, TfmAggregateOptions& dlg) {
  namespace x = aggregate_detail;
  fvdb::Table& table = *w.txForm;
  fvdb::Database& db = table.database();
  const QString formName = w.FormName;
  const bool espp = formName == QLatin1String("3922");
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  dlg.BeginPrinting();
  dlg.bClose->setFocus();
  bool pdfMode = false;
  // Cleans up on every way out, a normal end or an exception: the dialog leaves its printing state
  // and one override cursor is removed. It is declared before the cursor is set, so nothing can
  // fall between the two.
  struct EndRun {
    TfmAggregateOptions& d;
    ~EndRun() {
      d.EndPrinting();
      QGuiApplication::restoreOverrideCursor();
    }
  } endRun{dlg};
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);

  // 1. The employees: every TIN of the table that is not blank.
  const QString logical = QLatin1Char('{') + table.tableName() + QLatin1Char('}');
  // Void and printed returns are not left out here, so a TIN may be listed that has nothing to
  // print; the loop below skips it.
  const QVector<fvdb::Row> tins = db.select(QStringLiteral("SELECT DISTINCT TIN FROM ") + logical +
                                            QStringLiteral(" WHERE TIN IS NOT NULL AND TIN <> ''"));
  // The wait cursor is taken off before the busy one is put on. Qt stacks override cursors, and
  // EndRun removes just one.
  QGuiApplication::restoreOverrideCursor();
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  if (tins.isEmpty())
    Vexmo::ErrorAbort(QStringLiteral("There are no ") + w.RecipientNoun +
                      QStringLiteral("s to report"));
  // 2. Their order: by TIN, by name control then TIN, or by the first name line then TIN.
  QStringList keys;
  const QString sorting = dlg.SortingPreference();
  for (const fvdb::Row& r : tins) {
    const QString tin = r.value(0).toString();
    if (sorting == QLatin1String("0")) {
      keys << tin;
      continue;
    }
    // Names may differ between the returns of one TIN; the return with the lowest Counter decides
    // where the employee is sorted.
    const QVector<fvdb::Row> first =
        db.select(QStringLiteral("SELECT NameControl, Name1 FROM ") + logical +
                      QStringLiteral(" WHERE TIN = :tin ORDER BY Counter LIMIT 1"),
                  {{QStringLiteral("tin"), tin}});
    const fvdb::Row f = first.value(0);
    // The name part has a fixed width, 4 or 40, so names are compared before TINs: name control
    // "AB" gives "AB", two spaces and the TIN. The TIN stands last because the loop below takes it
    // back from the end of the key.
    keys << (sorting == QLatin1String("1") ? Vexmo::PadRight(4, f.value(0).toString()).left(4)
                                           : Vexmo::PadRight(40, f.value(1).toString()).left(40)) +
                tin;
  }
  std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  // The key is then the bare TIN, which the loop reads the same way as a sorted key.
  if (dlg.SelectedOnly()) keys = QStringList{dlg.TIN()};

  // 3. The payer.
  TClientAddressRecord payer;
  FVDM->GetClientAddress(payer, true);
  QStringList payerLines;
  // Empty lines are dropped so the payer's block closes up; the list is then padded to five.
  for (const QString& s : {payer.Line1, payer.Line2, payer.Line3, payer.Line4, payer.Line5})
    if (!s.trimmed().isEmpty()) payerLines << s.toUpper();
  while (payerLines.size() < 5) payerLines << QString();
  fvdb::Table& client = FVDM->Client;
  QString phone;
  FVDM->GetTelephoneLine(client.fieldByName(QStringLiteral("PrintTelephone")).asBoolean(), phone);
  const QString payerTIN =
      QStringLiteral("TRANSFEROR'S FEDERAL ID NO.  ") +
      Vexmo::FormatTIN(client.fieldByName(QStringLiteral("TINType")).asString(),
                       client.fieldByName(QStringLiteral("TIN")).asString(), false);
  QString bid, sid, mid;
  // Opens the table if it is closed and goes on in either case, because the comma expression
  // yields true. With no record the three ids stay empty.
  if (FVDM->Indicia.active() || (FVDM->Indicia.open(), true)) {
    FVDM->Indicia.first();
    if (!FVDM->Indicia.eof()) {
      bid = FVDM->Indicia.fieldByName(QStringLiteral("IMBBID")).asString().trimmed();
      sid = FVDM->Indicia.fieldByName(QStringLiteral("IMBSID")).asString().trimmed();
      mid = FVDM->Indicia.fieldByName(QStringLiteral("IMBMID")).asString().trimmed();
    }
  }

  // 4. The printer: the form printer through the printer set-up (Cancel ends the run); the PDF
  // printer writes one file per employee.
  const QString printerName = fvform::SetupFormPrinter(w);
  pdfMode = printerName.trimmed() == QLatin1String(fvprint::kPdfPrinterName);
  QString pdfFolder;
  if (pdfMode) {
    // The folder in the settings comes first, then the program's PDF folder. Below it a folder is
    // proposed from the client id and form, such as "T01_3921" for a client "T01".
    QString base = fvMain ? fvMain->Settings().PdfOutputFolder : QString();
    if (base.isEmpty()) base = ::PdfFolder;
    const QString proposed =
        QDir(base).filePath(::ActiveClientId.trimmed() + QLatin1Char('_') + formName);
    // The proposed folder is made before the dialog opens, so that it can start there.
    QDir().mkpath(proposed);
    QFileDialog folder(&dlg, QStringLiteral("Select the Folder for PDF Files"), proposed);
    folder.setFileMode(QFileDialog::Directory);
    folder.setOption(QFileDialog::ShowDirsOnly, true);
    folder.setOption(QFileDialog::DontUseNativeDialog, true);
    if (fvui::prompter().execDialog(folder) != QDialog::Accepted) fvui::abortSilently();
    const QStringList chosen = folder.selectedFiles();
    pdfFolder = chosen.isEmpty() ? proposed : chosen.first();
    if (fvMain) fvMain->SetExploreFolder(pdfFolder);
  }
  if (fvMain) {
    fvMain->Meter->setRange(0, static_cast<int>(keys.size()));
    fvMain->Meter->setValue(0);
    fvMain->Meter->setVisible(true);
    fvMain->ShowNotification(w.windowTitle(), QStringLiteral("Printing aggregate forms"));
  }

  // 5. One statement per employee.
  const QString columns = espp ? QStringLiteral(
                                     "Counter, CorrectedG, OptionGranted, OptionExercised, FMVG, "
                                     "FMVE, SharePrice, SharesTransferred, TransferDate, "
                                     "SharePriceDetermined, Account")
                               : QStringLiteral(
                                     "Counter, CorrectedG, OptionGranted, OptionExercised, "
                                     "SharePrice, FMV, SharesTransferred, Other1, Account");
  // A second cursor on the same table, ordered by TIN for findKey, so looking up employees does
  // not move the window's own record.
  fvdb::Table first(db);
  first.setTableName(table.tableName());
  first.setIndexName(QStringLiteral("IX_TIN"));
  first.open();
  // A statement's plain page waits for its encrypted copy in a run folder, removed with the run
  // however it ends, and by the next start after a crash.
  std::unique_ptr<Vexmo::TRunFolder> parts;
  if (pdfMode) {
    parts = Vexmo::OpenRunFolder();
    if (!parts->IsValid())
      Vexmo::ErrorAbort(QStringLiteral("Unable to create a work folder in ") +
                        QDir::toNativeSeparators(Vexmo::RunFolderRoot()));
  }
  // Counts employees looked at, not printed: it rises before the skips below, so the meter still
  // reaches its end when some have nothing to print.
  int n = 0;
  for (const QString& key : std::as_const(keys)) {
    QCoreApplication::processEvents();
    // Cancel is acted on between statements, so one that has been started is completed and marked.
    if (dlg.Cancelled) fvui::abortSilently();
    if (fvMain) fvMain->Meter->setValue(++n);
    // The key's last nine characters are the TIN, whichever sort built it. This relies on TINs
    // being stored as nine characters without dashes.
    const QString tin = key.right(9);
    if (!first.findKey({tin})) continue;
    // Null counts as not void and not printed. Since printed returns are left out, a second run
    // repeats the statements unless the first one marked them; with marking on it lists just what
    // is new.
    const QVector<fvdb::Row> rows = db.select(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + logical +
            QStringLiteral(" WHERE TIN = :tin AND COALESCE(Void, 0) = 0 AND COALESCE(Printed, 0) "
                           "= 0 ORDER BY OptionGranted, Counter"),
        {{QStringLiteral("tin"), tin}});
    if (rows.isEmpty()) continue;  // every return of the employee is void or printed

    TLedger l;
    l.FormName = formName;
    l.PayerLines = payerLines;
    l.Telephone = phone.toUpper();
    l.PayerTIN = payerTIN;
    // Name, address, TIN type and barcode come from the record found by findKey, while the figures
    // come from the rows selected above.
    l.EmployeeLines = x::EmployeeLines(first);
    const QString tinType = first.fieldByName(QStringLiteral("TINType")).asString();
    l.EmployeeTIN =
        dlg.TruncateTIN() ? Vexmo::MaskTIN(tinType, tin) : Vexmo::FormatTIN(tinType, tin, false);
    const bool foreign = first.fieldByName(QStringLiteral("Foreign")).asBoolean();
    l.Barcode = EncodeIntelligentMailBarcode(
        bid, sid, mid, first.fieldByName(QStringLiteral("Zip")).asString(),
        first.fieldByName(QStringLiteral("ZipExt")).asString(),
        first.fieldByName(QStringLiteral("DeliveryPoint")).asString(), foreign);
    double total = 0;
    // Decides whether a total of zero is printed: with a corrected return the box shows "0",
    // otherwise it stays blank.
    bool anyCorrected = false;
    QList<qint64> counters;
    for (const fvdb::Row& r : rows) {
      counters << r.value(0).toLongLong();
      const bool corr = x::IsCorrected(r, 1);
      anyCorrected = anyCorrected || corr;
      TLedgerRow row;
      row.Corr = corr ? QStringLiteral("[ X ]") : QString();
      // The numbers are positions in the column list above: the shares are value 7 and the account
      // value 10 on form 3922, but 6 and 8 on form 3921. A column added to one list shifts all
      // that follow. The order of the cells must in turn match the captions.
      if (espp) {
        const double shares = r.value(7).toDouble();
        total += shares;
        row.Cells = {x::ShortDate(r.value(2)),
                     x::ShortDate(r.value(3)),
                     x::MoneyCell(r.value(4).toLongLong(), corr),
                     x::MoneyCell(r.value(5).toLongLong(), corr),
                     x::MoneyCell(r.value(6).toLongLong(), corr),
                     x::SharesCell(shares, corr, false),
                     x::ShortDate(r.value(8)),
                     x::MoneyCell(r.value(9).toLongLong(), false)};
        row.Account = r.value(10).toString().trimmed();
      } else {
        const double shares = r.value(6).toDouble();
        total += shares;
        row.Cells = {x::ShortDate(r.value(2)),
                     x::ShortDate(r.value(3)),
                     x::MoneyCell(r.value(4).toLongLong(), corr),
                     x::MoneyCell(r.value(5).toLongLong(), corr),
                     x::SharesCell(shares, corr, false),
                     r.value(7).toString().toUpper()};
        row.Account = r.value(8).toString().trimmed();
      }
      // The prefix is added only to a real account, because DrawLedger gives any text that is not
      // empty a line of its own.
      if (!row.Account.isEmpty()) row.Account = QStringLiteral("ACCT: ") + row.Account.toUpper();
      l.Rows << row;
    }
    l.TotalShares = x::SharesCell(total, anyCorrected, true);
    const QString docName = x::DocumentName(formName, l.EmployeeLines.value(0),
                                            first.fieldByName("Counter").asInteger());

    // The statement goes to the printer (or into the employee's PDF file); only what was handed
    // over is marked printed.
    bool handedOver = false;
    if (pdfMode) {
      const QString part = parts->FilePath(QStringLiteral("part.pdf"));
      {
        // The inner block ends the document's life before WritePdfPages reads the file it wrote.
        fvprint::TPdfDocument doc(part, false);
        if (!doc.IsOpen()) Vexmo::ErrorAbort(doc.ErrorText());
        DrawLedger(doc, l);
        if (!doc.Finish()) Vexmo::ErrorAbort(doc.ErrorText());
      }
      const QString file = QDir(pdfFolder).filePath(docName + QStringLiteral(".pdf"));
      QString error;
      const bool merged = fvprint::WritePdfPages({part}, file, tin, &error);
      // Removed before the result is tested, so the plain page goes even when the merge failed and
      // the run aborts.
      QFile::remove(part);
      if (!merged)
        Vexmo::ErrorAbort(QStringLiteral("Unable to write ") + QDir::toNativeSeparators(file) +
                          (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
      QFile written(file);
      if (written.open(QIODevice::ReadOnly)) Vexmo::MakePrivate(written);
      handedOver = true;
    } else {
      // Each employee is a print job of its own, titled with the form and the first name line.
      std::unique_ptr<fvprint::TPageTarget> target = fvprint::OpenPrinterTarget(
          printerName, formName + QLatin1Char(' ') + l.EmployeeLines.value(0), false, QString());
      // There are two ways to fail, no target at all or a target carrying an error text, and each
      // has its own message.
      if (!target || !target->ErrorText().isEmpty())
        Vexmo::ErrorAbort(target ? target->ErrorText()
                                 : QStringLiteral("Unable to open printer ") + printerName);
      DrawLedger(*target, l);
      if (!target->Finish()) Vexmo::ErrorAbort(target->ErrorText());
      handedOver = true;
    }
    // Reached only after the target was finished without error. Marking goes statement by
    // statement, so a cancelled run leaves the finished employees marked and the rest to be picked
    // up by the next run. The counters are those of the rows just drawn, not all returns of the
    // TIN.
    if (handedOver && dlg.MarkAsPrinted()) fvform::MarkReturnsPrinted(w, counters);
    x::Pause(dlg);
  }
  if (fvMain)
    fvMain->ShowNotification(w.windowTitle(), QStringLiteral("Aggregate forms have been printed"));
}

// Builds the menu entry that ties window, dialog and job together. Its Run keeps the window's
// place in the table: it notes record and index, holds back the display while the dialog is open,
// and restores them afterwards.
fvform::TFileCommand AggregateCommand(const QString& formName) {
  fvform::TFileCommand c;
  c.Caption = QStringLiteral("Print Aggregate Forms ") + formName;
  c.After = QStringLiteral("Print Forms for Selected Record...");
  c.Shortcut = QKeySequence(QStringLiteral("Ctrl+Alt+A"));
  c.Image = fvshell::miPrintForms;  // the Print Forms picture
  // The table must be open, not empty and in browse state, so the job does not start in the middle
  // of an edit.
  c.Enabled = [](const fvform::TFormWindow& w) {
    return w.txForm && w.txForm->active() && w.txForm->state() == fvdb::DatasetState::Browse &&
           !w.txForm->isEmpty();
  };
  c.Run = [](fvform::TFormWindow& w) {
    fvdb::Table& t = *w.txForm;
    const QByteArray mark = t.bookmark();
    const QString index = t.indexName();
    // The dialog is made once for each window and found again by its object name, which its
    // constructor sets. Its sort and mark choices thus last between openings, while name and TIN
    // are set anew each time.
    auto* dlg = w.findChild<TfmAggregateOptions*>(QStringLiteral("fmAggregateOptions"));
    if (!dlg) {
      dlg = new TfmAggregateOptions(&w);
      dlg->SetFormName(w.FormName);
      dlg->SetRecordNoun(w.RecipientNoun);
      TfmAggregateOptions* d = dlg;
      fvform::TFormWindow* win = &w;
      // Plain pointers are enough here: the dialog is a child of the window and owns this
      // function, so it goes when they go.
      dlg->OnPrint = [win, d] { PrintAggregateForms(*win, *d); };
    }
    dlg->SetRecipientName(t.fieldByName(QStringLiteral("Name1")).asString());
    // TIN and type are set before the dialog is shown, because its showEvent works out the label
    // and the single-employee choice from them.
    dlg->SetTIN(t.fieldByName(QStringLiteral("TIN")).asString());
    dlg->SetTINType(t.fieldByName(QStringLiteral("TINType")).asString());
    dlg->SetIndexName(index);
    // Marking writes to the returns, so it is not offered on a read-only table.
    dlg->cbMark->setEnabled(!t.readOnly());
    t.disableControls();
    // disableControls must be matched by one enableControls on each path, or the window would stop
    // following its table; the exception is passed on after that.
    try {
      fvui::prompter().execDialog(*dlg);
    } catch (...) {
      t.enableControls();
      throw;
    }
    if (fvMain) {
      // The job leaves the meter showing, even when cancelled, so it is hidden and reset here.
      fvMain->Meter->setVisible(false);
      fvMain->Meter->setValue(0);
    }
    t.enableControls();
    if (t.indexName() != index) t.setIndexName(index);
    // Brings in the printed marks the job has written. Then the earlier record is sought again; if
    // it cannot be found, the table is refreshed once more.
    t.refresh();
    if (!mark.isEmpty() && !t.returnTo(mark)) t.refresh();
    if (fvMain) fvMain->ShowNotification(QString(), QString());
  };
  return c;
}

}  // namespace stockforms
