// The form windows' features around the recipient's taxpayer identification: the B-Notices
// pane (blinking while shown; when the first and second B-notices were printed; the second
// notice's letter), the W-9 status button, and the double-click on the TIN edit that fills the
// return from the shared recipient list. Members of TFormWindow (FormWindow.h).
//
// What it must never do: stamp B2Date when the letter was not printed, print a letter for a
// locked form, a return without TIN or a recipient whose TIN matches IRS records, or leave a
// changed TIN with the TIN-matching result of the old one.
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/FormTemplate.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/BNoticeLetter.h"
#include "taxchild/FormWindow.h"
#include "taxchild/RecipientAddress.h"
#include "taxchild/ReportPrompts.h"
#include "taxchild/W9Status.h"

namespace fvform {

namespace {

// The B-Notices pane's blink timer (a child of the pane).
const QString kBNoticesBlinkName = QStringLiteral("BNoticesBlink");

// A stored date of a return as a day number; null reads as 0, the zero date.
double ReturnDay(const fvdb::Dataset& ds, const char* column) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(column));
  return f ? f->asDateTime() : 0;
}

// The one B-notice dialog of the run, created at its first use and owned by the main window.
TfmBNotice* BNoticeDialog() {
  if (!fmBNotice) {
    fmBNotice = new TfmBNotice(fvMain);
    QObject::connect(fmBNotice, &QObject::destroyed, [] { fmBNotice = nullptr; });
  }
  return fmBNotice;
}

QString BNoticeTrimmed(const fvdb::Dataset& ds, const char* column) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(column));
  return f ? f->asString().trimmed() : QString();
}

void Guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const fvui::SilentAbort&) {
  }
}

// The pane blinks while it is shown: 1500 ms in its own colours, 1500 ms in the highlight's.
constexpr int kBNoticesBlinkMs = 1500;

// The pane's frame in its flat colour; in the other half of the blink the pane turns to the
// highlight colours (its caption in the highlighted-text colour), so the caption is always
// there to read.
void ApplyPaneStyle(QLabel* pane) {
  const QColor flat = pane->property("FlatColor").value<QColor>();
  const bool off = pane->property("BlinkOff").toBool();
  pane->setStyleSheet(
      QStringLiteral("QLabel#pnBNotices { border: 1px solid %1; %2}")
          .arg(flat.name(), off ? QStringLiteral("background-color: palette(highlight); "
                                                 "color: palette(highlighted-text); ")
                                : QString()));
}

void SetPaneLook(QLabel* pane, const QColor& flat, bool bold) {
  pane->setProperty("FlatColor", flat);
  ApplyPaneStyle(pane);
  QFont f = pane->font();
  f.setBold(bold);
  pane->setFont(f);
}

void SetPaneBlinkOff(QLabel* pane, bool off) {
  if (pane->property("BlinkOff").toBool() == off) return;
  pane->setProperty("BlinkOff", off);
  ApplyPaneStyle(pane);
}

// Mouse events of the B-Notices pane and the TIN edit, passed to the window's handlers.
class TRecipientIdEvents : public QObject {
 public:
  explicit TRecipientIdEvents(TFormWindow* window) : QObject(window), window_(window) {
    setObjectName(kRecipientIdEventsName);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_->pnBNotices) {
      switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
          // The pane blinks only while it is on the screen; hidden, it rests in its own colours.
          if (auto* blink = window_->pnBNotices->findChild<QTimer*>(kBNoticesBlinkName)) {
            SetPaneBlinkOff(window_->pnBNotices, false);
            if (event->type() == QEvent::Show)
              blink->start();
            else
              blink->stop();
          }
          break;
        case QEvent::Enter:
          window_->pnBNoticesMouseEnter();
          break;
        case QEvent::Leave:
          window_->pnBNoticesMouseLeave();
          break;
        case QEvent::MouseButtonRelease:
          if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
              window_->pnBNotices->isEnabled()) {
            Guarded([this] { window_->pnBNoticesClick(); });
            return true;
          }
          break;
        default:
          break;
      }
    } else if (watched == window_->TINEdit && event->type() == QEvent::MouseButtonDblClick) {
      Guarded([this] { window_->edTINDblClick(); });
      return true;
    }
    return false;
  }

 private:
  TFormWindow* window_;
};


}  // namespace

void TFormWindow::BuildRecipientIdControls(QBoxLayout* row) {
  auto* events = new TRecipientIdEvents(this);
  int at = row->indexOf(RzDBStateStatus1);
  if (at < 0) at = row->count();
  if (FormCatalogText(desc_.CatalogRow, fcBNotices) == QLatin1String("1")) {
    pnBNotices = new QLabel(QStringLiteral("B-Notices"), this);
    pnBNotices->setObjectName(QStringLiteral("pnBNotices"));
    pnBNotices->setAlignment(Qt::AlignCenter);
    pnBNotices->setToolTip(QStringLiteral("1st and 2nd B-Notice information"));
    pnBNotices->setCursor(Qt::PointingHandCursor);
    pnBNotices->setAttribute(Qt::WA_Hover);
    SetPaneLook(pnBNotices, palette().color(QPalette::Dark), false);
    auto* blink = new QTimer(pnBNotices);
    blink->setObjectName(kBNoticesBlinkName);
    blink->setInterval(kBNoticesBlinkMs);
    QLabel* pane = pnBNotices;
    connect(blink, &QTimer::timeout, pane,
            [pane] { SetPaneBlinkOff(pane, !pane->property("BlinkOff").toBool()); });
    pnBNotices->installEventFilter(events);
    row->insertWidget(at++, pnBNotices);
  }
  if (desc_.W9Button) {
    sbW9 = new QToolButton(this);
    sbW9->setObjectName(QStringLiteral("sbW9"));
    sbW9->setText(QStringLiteral("W-9"));
    sbW9->setToolTip(QStringLiteral("W-9 status"));
    fvshell::SetMenuImage(sbW9, fvshell::miW9);
    sbW9->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbW9->setFocusPolicy(Qt::NoFocus);
    connect(sbW9, &QToolButton::clicked, this, [this] { Guarded([this] { sbW9Click(); }); });
    row->insertWidget(at, sbW9);
  }
  if (TINEdit) TINEdit->installEventFilter(events);
}

void TFormWindow::pnBNoticesClick() {
  QWidget* anchor = Box(QStringLiteral("pnNameControl"));
  if (!anchor) anchor = pnBNotices ? static_cast<QWidget*>(pnBNotices) : this;
  const QPoint at = anchor->mapToGlobal(QPoint(5, 0));
  if (QWidget* name = Control(QStringLiteral("edName1"))) name->setFocus();
  TfmBNotice* dialog = BNoticeDialog();
  dialog->SetDialogLeft(at.x());
  dialog->SetDialogTop(at.y());
  const bool open = txForm && txForm->active();
  dialog->SetFirstNoticeDate(open ? ReturnDay(*txForm, "B1Date") : 0);
  dialog->SetSecondNoticeDate(open ? ReturnDay(*txForm, "B2Date") : 0);
  // The print button runs this window's PrintSecondBNotice while the dialog is shown from
  // here; a refusal ends only the click, the dialog stays open.
  const QMetaObject::Connection bound =
      connect(dialog->bPrintSecond, &QPushButton::clicked, this,
              [this] { Guarded([this] { PrintSecondBNotice(); }); });
  try {
    fvui::prompter().execDialog(*dialog);
  } catch (...) {
    disconnect(bound);
    throw;
  }
  disconnect(bound);
  if (TINEdit) TINEdit->setFocus();
}

void TFormWindow::pnBNoticesMouseEnter() {
  if (!pnBNotices || !pnBNotices->isEnabled()) return;
  SetPaneLook(pnBNotices, Qt::red, true);
}

void TFormWindow::pnBNoticesMouseLeave() {
  if (!pnBNotices || !pnBNotices->isEnabled()) return;
  SetPaneLook(pnBNotices, palette().color(QPalette::Dark), false);
}

void TFormWindow::PrintSecondBNotice() {
  fvdb::Table& t = *txForm;
  if (t.readOnly()) Vexmo::ErrorAbort(QStringLiteral("File is locked and cannot be altered"));
  const fvdb::Field* tin = t.findField(TinColumnOf(desc_));
  if (!tin || tin->asString().trimmed().isEmpty()) BNoticeDialog()->RaiseMissingTIN(RecipientNoun);
  if (BNoticeTrimmed(t, "BulkTinResult") == QLatin1String("0"))
    Vexmo::ErrorAbort(
        QStringLiteral("NOTE: A Second B-Notice is not required.\r\nThis recipient's TIN "
                       "matches IRS Records"));
  std::unique_ptr<fvbnotice::ILetterPrinter> printer = fvbnotice::SetupLetterPrinter(*this);
  if (!printer) fvui::abortSilently();
  fvdb::Table& client = ActiveClientRow();
  FVDM->GetClientAddress(ClientAddress, true);
  BuildRecipientAddress(ReturnColumnsOf(t), false, false);
  const fvbnotice::TLetterPayer payer = fvbnotice::LetterPayer(
      ClientAddress, client.fieldByName(QStringLiteral("TelephoneForQuestions")).asString(),
      client.fieldByName(QStringLiteral("Fax")).asString());
  const fvprint::SheetValues values = fvbnotice::SecondBNoticeValues(
      t, RecipientName(), FormName, ActiveClientId, payer, RecipientAddress, QDate::currentDate());
  std::unique_ptr<fvprint::ITemplateStore> store = fvbnotice::LetterTemplateStore();
  bool printed = false;
  try {
    printed = fvbnotice::PrintSecondBNoticeLetter(*printer, *store,
                                                  SecondBNoticeJobTitle(RecipientName()), values);
  } catch (const fvprint::ETemplateError& e) {
    Vexmo::ErrorAbort(e.Message);
  }
  if (!printed)
    Vexmo::ErrorAbort(QStringLiteral("The second B-Notice could not be printed on ") +
                      printer->PrinterName());
  if (t.state() == fvdb::DatasetState::Browse) t.edit();
  t.fieldByName(QStringLiteral("B2Date")).setAsDate(QDate::currentDate());
  t.post();
  if (fmBNotice) fmBNotice->SetSecondNoticeDate(ReturnDay(t, "B2Date"));
}

void TFormWindow::sbW9Click() {
  const fvdb::Field* f =
      txForm && txForm->active() ? txForm->findField(QStringLiteral("W9Date")) : nullptr;
  const QString text =
      W9StatusText(f && !f->isNull() && f->asDateTime() != 0 ? f->asDate() : QDate());
  if (!fvMain) return;
  fvMain->ShowNotification(kW9StatusTitle, text);
  fvMain->ShowStatusText(text);
}

void TFormWindow::edTINDblClick() {
  if (!txForm || !txForm->active()) return;
  if (desc_.EmployeeLookup) {
    // The employee's name and address come from the entry chosen; the cursor stays in the TIN.
    if (FVDM->PickEmployee(*txForm) && TINEdit && TINEdit->isEnabled()) TINEdit->setFocus();
    return;
  }
  FVDM->PickRecipient(*txForm);
  if (txForm->state() == fvdb::DatasetState::Insert) SetTINMatchKey(TinMatchKeyOf(*txForm));
}

}  // namespace fvform
