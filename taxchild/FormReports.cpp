// The control report and the register listings of the form windows: the report options, the
// report object of the form's print layout over the window's own table, its pages made in one
// walk, the window back on the return the user stood on, then a preview or the pages printed
// at once. One report of each kind runs at a time per window.
#include "taxchild/FormReports.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <memory>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/TrptPreview.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormWindow.h"
#include "taxchild/PrinterSetup.h"
#include "taxchild/RegisterReport.h"
#include "taxchild/ReportPrompts.h"
#include "taxchild/ToolbarBinding.h"
#include "platform/ui/DataSource.h"

void CompactAddressLines(QStringList& l) {
  while (l.size() < 5) l << QString();
  for (int i = 1; i <= 3; ++i) {
    if (!l[i].isEmpty()) continue;
    for (int j = i; j < 4; ++j) l[j] = l[j + 1];
    l[4].clear();
  }
}

QStringList ControlReportAddressLines(const fvdb::Dataset& t, bool trim) {
  auto text = [&](const char* f) {
    const fvdb::Field* x = t.findField(QLatin1String(f));
    const QString s = x ? x->asString() : QString();
    return trim ? s.trimmed() : s;
  };
  QStringList l = {text("Name1"), text("Name2"), text("Street"), text("Street2")};
  const QString apt = text("Apartment").trimmed();
  if (!apt.isEmpty()) l[2] = l[2] + " # " + apt;
  const fvdb::Field* foreign = t.findField(QStringLiteral("Foreign"));
  l << ((foreign && foreign->asBoolean())
            ? text("Street3")
            : Vexmo::FormatCityLine40(text("City"), text("State"), text("Zip"), text("ZipExt")));
  CompactAddressLines(l);
  return l;
}

QString ControlReportSubtitle(const QString& indexName, const QString& nameText) {
  const QString ix = indexName.toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAMECONTROL") return QStringLiteral("Sorted by Name Control");
  if (ix == "IX_TIN") return QStringLiteral("Sorted by Taxpayer ID");
  if (ix == "IX_APARTMENT") return QStringLiteral("Sorted by Apartment");
  if (ix == "IX_NAME1") return nameText;
  if (ix == "IX_ACCOUNT") return QStringLiteral("Sorted by Account Number");
  if (ix == "IX_ZIP") return QStringLiteral("Sorted by ZIP Code");
  return {};
}

namespace fvform {

namespace {

// The live control report and register listing of each form window class (its description's
// ClassName): a request for a report of a class while that class's report is being made or
// previewed does nothing; the other forms' reports are not held up by it.
QHash<QString, QPointer<TrptRegister>> RunningControlReports;
QHash<QString, QPointer<TrptRegister>> RunningRegisters;

// A return being edited is saved before a report reads the table. A save its checks refuse
// ends the request there (the check has said why): the user's edit stays as it was typed.
void PostBeforeReport(TFormWindow& w) {
  fvdb::Table& t = *w.txForm;
  if (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert) {
    t.post();
    if (t.state() != fvdb::DatasetState::Browse) throw fvui::SilentAbort();
  }
}

}  // namespace

// The form window held still while one of its reports is made, printed or previewed: the
// window busy (Printing: the commands that add, delete, sort or change returns are off), the main
// toolbar's buttons off, the window's boxes detached from the table and closed to typing.
// Released once (at the end of a printout, or when the preview closes): the window back on the
// user's return, its boxes and the toolbar following the table again, the TIN edit (or the
// control the report names) focused.
class TReportWindowLock {
 public:
  TReportWindowLock(TFormWindow& w, const QByteArray& mark, const QString& focusAfter)
      : w_(&w), mark_(mark), focusAfter_(focusAfter) {
    w.Printing = true;
    IMainToolbar& bar = MainToolbar();
    for (int b = 0; b < ToolbarButtonCount; ++b) bar.SetButtonEnabled(TToolbarButton(b), false);
    if (w.txForm) w.txForm->disableControls();
    if (w.DataSource) {
      autoEdit_ = w.DataSource->autoEdit();
      w.DataSource->setAutoEdit(false);
    }
  }
  ~TReportWindowLock() {
    try {
      Release();
    } catch (...) {
      // the window's table may be closed already; nothing is left to put back then
    }
  }
  TReportWindowLock(const TReportWindowLock&) = delete;
  TReportWindowLock& operator=(const TReportWindowLock&) = delete;

  // The window goes back to the user's return (refreshed when it is gone) and leaves an edit.
  void ReturnToMark() {
    if (!w_ || !w_->txForm) return;
    fvdb::Table& t = *w_->txForm;
    if (t.active() && !mark_.isEmpty() && !t.returnTo(mark_)) t.refresh();
    if (t.state() != fvdb::DatasetState::Browse && t.active()) t.cancel();
  }

  void Release() {
    if (released_) return;
    released_ = true;
    if (!w_) return;
    TFormWindow& w = *w_;
    w.Printing = false;
    if (w.DataSource) w.DataSource->setAutoEdit(autoEdit_);
    if (w.txForm) w.txForm->enableControls();
    ReturnToMark();
    w.UpdateToolbarButtons();
    w.UpdateCommandStates();
    QWidget* focus = focusAfter_.isEmpty() ? nullptr : w.Control(focusAfter_);
    if (!focus) focus = w.TINEdit;
    if (focus) focus->setFocus();
  }

 private:
  QPointer<TFormWindow> w_;
  QByteArray mark_;
  QString focusAfter_;
  bool autoEdit_ = true;
  bool released_ = false;
};

void RunWindowReport(TFormWindow& w, TrptRegister* report, bool printNow,
                     QPointer<TrptRegister>& slot, const QByteArray& mark,
                     const QString& focusAfter) {
  slot = report;
  QApplication::setOverrideCursor(printNow ? Qt::BusyCursor : Qt::WaitCursor);
  auto lock = std::make_unique<TReportWindowLock>(w, mark, focusAfter);
  try {
    // The pages first, from the table as the command found it; then the window goes back.
    report->Generate();
  } catch (...) {
    lock.reset();
    QApplication::restoreOverrideCursor();
    delete report;
    throw;
  }
  lock->ReturnToMark();
  QApplication::restoreOverrideCursor();
  // A report that prints nothing for an empty table (a control report) ends here: no pages,
  // no preview, nothing said.
  if (!report->PrintIfEmpty && report->Report()->isEmpty()) {
    lock.reset();
    delete report;
    return;
  }
  if (printNow) {
    const std::unique_ptr<TrptRegister> owned(report);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    struct Cursor {
      ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    owned->PrintNow();
  } else {
    // The preview frees the report with itself; the window stays held until it closes.
    TrptPreview* preview = report->Preview(QApplication::activeWindow());
    TReportWindowLock* held = lock.release();
    QObject::connect(preview, &QObject::destroyed, [held] { delete held; });
  }
}

void TFormWindow::muMainFilePrintControlClick() {
  if (auto running = RunningControlReports.value(desc_.ClassName); running && running->IsRunning())
    return;
  const TFormPrintLayout* layout = FormPrintLayout(desc_.ClassName);
  if (!layout || !layout->ControlReport) {
    Vexmo::MessageBoxTopMost(QStringLiteral("The control report is not available for this form."),
                             QStringLiteral("Information"), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
    return;
  }
  if (layout->BeforePrint && !layout->BeforePrint(*this)) return;
  fvdb::Bookmark mark = txForm->bookmark();  // before a layout's own filter moves the table
  if (layout->BeforeControlReport && !layout->BeforeControlReport(*this)) return;
  struct Abandon {
    const TFormPrintLayout& layout;
    TFormWindow& window;
    bool created = false;
    ~Abandon() {
      if (!created && layout.ControlReportAbandoned) layout.ControlReportAbandoned(window);
    }
  } abandon{*layout, *this};
  SetupReportPrinter(*this);
  const bool printNow = PromptControlReport(Tag(), ReportTruncateTINs);
  PostBeforeReport(*this);
  if (mark.isEmpty() && !txForm->filtered()) mark = txForm->bookmark();  // a new return, saved
  const bool dashes = fvMain && fvMain->Settings().SuppressDashes;
  TrptRegister* report = layout->ControlReport(*txForm, RegisterClientFrom(ActiveClientRow()),
                                               dashes, ReportTruncateTINs);
  abandon.created = true;
  report->PrintIfEmpty = false;  // a control report of no returns makes no pages
  RunWindowReport(*this, report, printNow, RunningControlReports[desc_.ClassName], mark);
}

void TFormWindow::muMainFileRegisterListingClick(int mode) {
  if (auto running = RunningRegisters.value(desc_.ClassName); running && running->IsRunning()) return;
  const TFormPrintLayout* layout = FormPrintLayout(desc_.ClassName);
  if (!layout || !layout->RegisterListing) {
    Vexmo::MessageBoxTopMost(QStringLiteral("The register listing is not available for this form."),
                             QStringLiteral("Information"), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
    return;
  }
  if (mode == 2 && !TINMatchingApplies)
    Vexmo::ErrorAbort(QStringLiteral("Pursuant to IRS Publication 2108A, TIN Matching\r\n"
                                     "does not apply to recipients of Form %1")
                          .arg(desc_.FormName));
  SetupReportPrinter(*this);
  bool printNow = false;
  switch (mode) {
    case 1:
      printNow = PromptMissingTINRegister();
      break;
    case 2:
      printNow = PromptTINMatchingErrorRegister();
      break;
    case 3:
      printNow = PromptCFSPExceptionRegister();
      break;
    default:
      printNow = PromptRegisterListing();
      break;
  }
  PostBeforeReport(*this);
  const fvdb::Bookmark mark = txForm->bookmark();  // the user's return, before a mode filters
  const bool dashes = fvMain && fvMain->Settings().SuppressDashes;
  Trpt1099Register* report =
      layout->RegisterListing(*txForm, RegisterClientFrom(ActiveClientRow()), dashes);
  report->SetMissingTINMode(mode == 1);
  report->SetTINMatchingErrorMode(mode == 2);
  report->SetCFSPExceptionMode(mode == 3);
  // Afterwards the cursor stands in the box of the return's taxpayer id.
  RunWindowReport(*this, report, printNow, RunningRegisters[desc_.ClassName], mark, desc_.IdEdit);
}

}  // namespace fvform

qint64 ReturnAmount(const fvdb::Dataset& t, const char* field) {
  const fvdb::Field* f = t.findField(QLatin1String(field));
  return f ? f->asCurrency().stored() : 0;
}

QString ReportMoneyText(qint64 stored) {
  return Vexmo::Format(QStringLiteral("%m"),
                       {QVariant::fromValue(fvdb::Currency::fromStored(stored))});
}

QString ReportMoneyTextNoDollar(qint64 stored) {
  QString text = ReportMoneyText(stored);
  Vexmo::BlankDollarSign(text);
  return text;
}

fvreport::ReportColumn ReportColumnOf(const QString& caption, qreal width, Qt::Alignment align) {
  fvreport::ReportColumn c;
  c.caption = caption;
  c.width = width;
  c.align = align;
  return c;
}

fvreport::ReportColumn ReportColumnAt(const QString& caption, qreal left, qreal width,
                                      Qt::Alignment align,
                                      std::optional<Qt::Alignment> captionAlign) {
  constexpr qreal kPointsPerInch = 72.0;
  fvreport::ReportColumn c = ReportColumnOf(caption, width * kPointsPerInch, align);
  c.left = left * kPointsPerInch;
  c.captionAlign = captionAlign;
  c.underline = fvreport::CaptionUnderline::AllLines;
  return c;
}

QVector<fvreport::ReportColumn> TwoBoxColumnLayout(qreal tinWidth, const TBoxColumnPlace& first,
                                                   const TBoxColumnPlace& second,
                                                   const QString& heading) {
  constexpr qreal kLabelGap = 0.03;  // inches between a box label and its amount's column
  QVector<fvreport::ReportColumn> c = {
      ReportColumnAt(QStringLiteral("Name"), 0, 0.58),
      ReportColumnAt(QStringLiteral("Name and Address"), 0.60, 2.50),
      ReportColumnAt(QStringLiteral("Taxpayer ID"), 3.16, tinWidth)};
  for (const TBoxColumnPlace& p : {first, second}) {
    const qreal amountLeft = p.label + p.labelWidth + kLabelGap;
    c << ReportColumnAt(QString(), p.label, p.labelWidth)
      << ReportColumnAt(QString(), amountLeft, p.right - amountLeft, Qt::AlignRight);
  }
  c << ReportColumnAt(heading, first.label, second.right - first.label, Qt::AlignLeft,
                      Qt::AlignHCenter);
  return c;
}

fvreport::ReportColumn ReportColumnEndingAt(const QString& caption, qreal right, qreal width) {
  return ReportColumnAt(caption, right - width, width, Qt::AlignRight);
}

fvreport::ReportColumn ReportColumnCentredOn(const QString& caption, qreal centre, qreal width) {
  return ReportColumnAt(caption, centre - width / 2, width, Qt::AlignHCenter);
}

fvreport::ReportColumn StackedCaption(fvreport::ReportColumn column) {
  column.captionAlign = Qt::AlignLeft;
  column.underline = fvreport::CaptionUnderline::LastLine;
  return column;
}

namespace {
constexpr qreal kInchLinePitch = 0.18;  // inches between two lines of an inch layout
}  // namespace

void UseInchLayout(fvreport::Report& report) {
  report.setBodyLinePitch(kInchLinePitch * 72);
  report.setHeadingFont(fvreport::reportFont(10));
}

qreal InchLines(qreal inches) { return inches / kInchLinePitch; }

fvreport::ReportLine SpacerInches(qreal inches) {
  return fvreport::ReportLine::spacer(inches / kInchLinePitch);
}

fvreport::ReportLine SilverRuleInches(qreal inches) {
  fvreport::ReportLine rule = SpacerInches(inches);
  rule.fill = QColor(0xC0, 0xC0, 0xC0);  // silver
  return rule;
}
