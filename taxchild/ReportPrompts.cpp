// Report and print prompts, B-notices and user information. See ReportPrompts.h.
#include "taxchild/ReportPrompts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Dataset.h"
#include "platform/db/Values.h"
#include "platform/ui/HintText.h"
#include "platform/ui/SilentAbort.h"
#include "dialogs/CtrlRptDlg.h"

// Asks the questions that come before a print or report and supplies two small information
// dialogs. The option prompts all run through PromptReportOptions and hand back one bool, print at
// once or preview, while a cancelled or refused request leaves through an abort instead of a
// return value. Code placed after such a call therefore runs only once the user has gone ahead.
// The dialogs hold no return data: the form window pushes texts, dates and positions into them
// through setters before showing them, and for TfmUserInfo the record state has to be set first.
TfmBNotice* fmBNotice = nullptr;
TfmUserInfo* fmUserInfo = nullptr;

bool PromptReportOptions(const QString& caption, bool noTruncate, bool* truncateTINs) {
  // Stays empty when the shared dialog exists, so the shared one is not deleted here; a dialog
  // made for this call is freed when the function ends.
  std::unique_ptr<TfmControlReportDlg> own;
  TfmControlReportDlg* dlg = fmControlReportDlg;
  if (!dlg) {
    own = std::make_unique<TfmControlReportDlg>();
    dlg = own.get();
  }
  dlg->setWindowTitle(caption);
  if (noTruncate) dlg->SetNoTruncate(true);
  // On Cancel nothing below runs, so the caller's truncateTINs keeps the value it had before.
  if (dlg->Execute() != QDialog::Accepted) fvui::abortSilently();
  if (truncateTINs) *truncateTINs = dlg->Truncate();
  // Preference 1 is the print-at-once choice; any other value counts as preview.
  return dlg->Preference() == 1;
}

bool PromptControlReport(int tag, bool& reportTruncateTINs) {
  const bool wage = tag == fiW2 || tag == fiW2C;
  return PromptReportOptions(QStringLiteral("Control Report"), wage, &reportTruncateTINs);
}

// The register prompts pass no truncateTINs pointer, so only the choice between printing and
// previewing reaches the caller.
bool PromptRegisterListing() { return PromptReportOptions(QStringLiteral("Register Listing")); }
bool PromptMissingTINRegister() {
  return PromptReportOptions(QStringLiteral("Missing TIN Register"));
}
bool PromptCFSPExceptionRegister() {
  return PromptReportOptions(QStringLiteral("CFSP Exception Register"));
}
bool PromptTINMatchingErrorRegister() {
  return PromptReportOptions(QStringLiteral("TIN Matching Error Register"));
}

bool PromptPrintSelectedOnly(const fvdb::Dataset& returns, const QString& recipientNoun,
                             int& printOnlyCounter) {
  // A table without the field gives a null pointer, which counts as not set, so the same test
  // serves tables lacking Void or Printed.
  auto flag = [&](const char* name) {
    const fvdb::Field* f = returns.findField(QLatin1String(name));
    return f && f->asBoolean();
  };
  // Void is tested before Printed, so a return carrying both marks is reported as void. Both tests
  // come before the question, so a refused return leaves printOnlyCounter untouched.
  if (flag("Void"))
    Vexmo::ErrorAbort(
        QStringLiteral("The selected record has been marked \"VOID\"\r\n\r\nYou must "
                       "reset the \"VOID\" indicator and try again"));
  if (flag("Printed"))
    Vexmo::ErrorAbort(
        QStringLiteral("The selected record has been marked \"Printed\"\r\n\r\nYou "
                       "must reset the \"Printed\" indicator and try again"));
  if (Vexmo::ConfirmProceed(QStringLiteral("You are requesting to print forms for the selected ") +
                            recipientNoun + QStringLiteral(" only."))) {
    printOnlyCounter = returns.fieldByName(QStringLiteral("Counter")).asInteger();
  } else {
    // Zero clears a choice left from an earlier request; it also makes the result below false,
    // since only a positive Counter stands for one chosen return.
    printOnlyCounter = 0;
  }
  return printOnlyCounter > 0;
}

// Only asks; the numbering itself is up to the caller, which must act on a true result alone.
bool ConfirmAssignAccountNumbers(const QString& recipientNoun) {
  return Vexmo::ConfirmProceed(
      QStringLiteral("A unique 10 character account number will be assigned to each ") +
      recipientNoun + QStringLiteral(" ") + QStringLiteral("\r\n") +
      QStringLiteral("for whom an account number has not already been assigned."));
}

bool ConfirmUpdateTaxpayerDatabase(const QString& recipientNoun) {
  return Vexmo::ConfirmProceed(QStringLiteral("Each ") + recipientNoun +
                               QStringLiteral("'s record will be copied to the shared taxpayer "
                                              "database."));
}

QString SecondBNoticeJobTitle(const QString& name1) {
  return QStringLiteral("Second B-Notice - ") + Vexmo::Trim(name1);
}

// Sizes and margins are inches times the printer's resolution, and the offsets then shift the
// place left and up. At 600 by 600 pixels per inch with offsets of 100, width is 4497, height
// 6158, left 300 - 100 = 200 and top 210 - 100 = 110.
QRect SecondBNoticePlacement(int pixelsPerInchX, int pixelsPerInchY, int offsetX, int offsetY,
                             const QRect& clip) {
  const int width = int(std::lround(pixelsPerInchX * 7.4945));
  const int height = int(std::lround(pixelsPerInchY * 10.2638));
  const int left = int(std::lround(pixelsPerInchX * 0.5 - offsetX));
  const int top = int(std::lround(pixelsPerInchY * 0.35 - offsetY));
  // right and bottom are exclusive edges here, one past the last pixel, while QRect's own right()
  // and bottom() are inclusive; hence the + 1 on the clip and the - 1 when the result is built.
  const int right = qMin(left + width, clip.right() + 1);
  const int bottom = qMin(top + height, clip.bottom() + 1);
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QString BNoticeDateText(double dayNumber) {
  // Day 0 stands for no recorded date; without this test it would be printed as a real calendar
  // day.
  if (dayNumber == 0) return QStringLiteral("Date printed is unknown");
  return QStringLiteral("Printed ") + Vexmo::FormatDateTime(QStringLiteral("dddd, mmmm d, yyyy"),
                                                            fvdb::dateTimeFromDays(dayNumber));
}

QString UserInfoStamp(double dayNumber) {
  return Vexmo::FormatDateTime(QStringLiteral("dddd, mmmm d, yyyy @ hh:mm:ss ampm"),
                               fvdb::dateTimeFromDays(dayNumber));
}

// --- TfmBNotice --------------------------------------------------------------------------------

TfmBNotice::TfmBNotice(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmBNotice"));
  setProperty("HelpContext", 5225);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("B-Notice Information"));
  auto* first = new QGroupBox(QStringLiteral(" 1st B-Notice "), this);
  lbFirstDate = new QLabel(first);
  auto* firstText = new QLabel(
      QStringLiteral("1st B-Notices are printed from BULKTIN Response File processing (see \"TIN "
                     "Matching\" on the \"Module\" menu)."),
      first);
  // Without wrapping, the long sentence would force the dialog to the width of a single line.
  firstText->setWordWrap(true);
  auto* fl = new QVBoxLayout(first);
  fl->addWidget(lbFirstDate);
  fl->addWidget(firstText);
  auto* second = new QGroupBox(QStringLiteral(" 2nd B-Notice "), this);
  lbSecondDate = new QLabel(second);
  bPrintSecond = new QPushButton(QStringLiteral("&Print 2nd B-Notice"), second);
  fvui::setHint(bPrintSecond, QStringLiteral("|Print a Second B-Notice"));
  auto* sl = new QVBoxLayout(second);
  sl->addWidget(lbSecondDate);
  sl->addWidget(bPrintSecond);
  bClose = new QPushButton(QStringLiteral("Close"), this);
  connect(bClose, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(first);
  layout->addWidget(second);
  layout->addWidget(bClose, 0, Qt::AlignRight);
}

void TfmBNotice::SetFirstNoticeDate(double Date) { lbFirstDate->setText(BNoticeDateText(Date)); }
void TfmBNotice::SetSecondNoticeDate(double Date) { lbSecondDate->setText(BNoticeDateText(Date)); }
// Zero is kept, so a window at the screen's edge stays there. The stored position takes effect at
// the next show event; setting it does not move an open dialog.
void TfmBNotice::SetDialogLeft(int X) { left_ = X < 0 ? 100 : X; }
void TfmBNotice::SetDialogTop(int Y) { top_ = Y < 0 ? 100 : Y; }

void TfmBNotice::RaiseMissingTIN(const QString& Noun) {
  Vexmo::ErrorAbort(QStringLiteral("A Taxpayer ID has not been specified for this ") + Noun);
}

// Each show puts the dialog back at the stored position, even if the user had dragged it
// elsewhere.
void TfmBNotice::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  move(left_, top_);
}

// --- TfmUserInfo -------------------------------------------------------------------------------

TfmUserInfo::TfmUserInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmUserInfo"));
  setProperty("HelpContext", 5219);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("User Information"));
  // The labels start as children of the dialog; adding them to a group box's layout below makes
  // that box their parent.
  lbCreateUser = new QLabel(this);
  fvui::setHint(lbCreateUser, QStringLiteral("User who created the selected form|"));
  lbCreateDate = new QLabel(this);
  fvui::setHint(lbCreateDate, QStringLiteral("Creation date|"));
  lbUpdateUser = new QLabel(this);
  fvui::setHint(lbUpdateUser, QStringLiteral("User who last updated the selected form|"));
  lbUpdateDate = new QLabel(this);
  fvui::setHint(lbUpdateDate, QStringLiteral("Date last updated|"));
  auto* created = new QGroupBox(QStringLiteral(" Created by "), this);
  auto* cl = new QVBoxLayout(created);
  cl->addWidget(lbCreateUser);
  cl->addWidget(lbCreateDate);
  auto* updated = new QGroupBox(QStringLiteral(" Updated by "), this);
  auto* ul = new QVBoxLayout(updated);
  ul->addWidget(lbUpdateUser);
  ul->addWidget(lbUpdateDate);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(created);
  layout->addWidget(updated);
  layout->addWidget(ok, 0, Qt::AlignRight);
}

void TfmUserInfo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the screen and brought to the front.
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    // Half of the spare space goes on each side: in a 1920 by 1040 area starting at 0,0 a 400 by
    // 300 dialog lands at 760,370. Adding the area's left and top keeps it on its own screen when
    // there are several.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  raise();
  activateWindow();
}

// The substitution happens when a text is set, not when it is painted, so the state must be known
// before the four setters run.
QString TfmUserInfo::shown(const QString& text) const {
  return state_ == 3 ? QStringLiteral("NOT YET POSTED") : text;
}

// Leaves the labels as they are; when the dialog is used again for another return, all four texts
// must be set anew after this call.
void TfmUserInfo::SetRecordState(int State) { state_ = State; }
void TfmUserInfo::SetCreateUser(const QString& Text) { lbCreateUser->setText(shown(Text)); }
void TfmUserInfo::SetCreateDate(double DateTime) {
  // In state 3 the date value is not formatted at all, as the placeholder replaces whatever text
  // is passed.
  lbCreateDate->setText(shown(state_ == 3 ? QString() : UserInfoStamp(DateTime)));
}
void TfmUserInfo::SetUpdateUser(const QString& Text) { lbUpdateUser->setText(shown(Text)); }
void TfmUserInfo::SetUpdateDate(double DateTime) {
  lbUpdateDate->setText(shown(state_ == 3 ? QString() : UserInfoStamp(DateTime)));
}
