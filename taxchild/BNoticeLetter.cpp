// The second B-notice letter: data and printing (see BNoticeLetter.h).
#include "taxchild/BNoticeLetter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "controls/TopMostDialogs.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Printers.h"
#include "core/vexmo/Text.h"
#include "platform/db/Dataset.h"
#include "printing/FormsDbTemplates.h"
#include "printing/PrintGrid.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "taxchild/TaxChild.h"

namespace fvbnotice {

namespace {

// Gathers the values of the second B-notice letter and prints them through a template as one
// document. LetterPayer and SecondBNoticeValues turn the address records and the current return
// into sheet values, and PrintSecondBNoticeLetter draws them on the page target that the chosen
// printer hands out. LetterText reads the return's columns and gives an empty text for a column
// the table lacks.
QString LetterText(const fvdb::Dataset& ds, const QString& column) {
  const fvdb::Field* f = ds.findField(column);
  return f ? f->asString() : QString();
}

// A document on the system printer chosen in the set-up dialog.
class TPrinterPage : public fvprint::TPageTarget {
 public:
  // Beginning the painter starts the print job. A failure raises nothing here; it shows as IsOpen
  // being false.
  explicit TPrinterPage(QPrinter& printer) : printer_(printer) { painter_.begin(&printer_); }
  ~TPrinterPage() override {
    // After Finish or Abort the painter is normally inactive, so this ends only a document dropped
    // halfway.
    if (painter_.isActive()) painter_.end();
  }
  bool IsOpen() const { return painter_.isActive(); }
  QPainter& Painter() override { return painter_; }
  fvprint::PrintGrid Grid() const override {
    fvprint::PrintGrid g;
    g.PrinterPixelsPerInchX = printer_.logicalDpiX();
    g.PrinterPixelsPerInchY = printer_.logicalDpiY();
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
    // The offset is the page's distance from the paper's edge: at 600 dots per inch, a page
    // starting 0.25 inch in gives 150.
    g.PrinterOffsetX = static_cast<int>(page.left() - paper.left());
    g.PrinterOffsetY = static_cast<int>(page.top() - paper.top());
    return g;
  }
  QRect Clip() const override {
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    // Starts at 0, 0 because the coordinates count from the page's corner; the distance to the
    // paper's edge is reported by Grid.
    return QRect(0, 0, static_cast<int>(page.width()), static_cast<int>(page.height()));
  }
  void NewPage(bool) override { printer_.newPage(); }
  bool Finish() override { return painter_.isActive() && painter_.end(); }
  void Abort() override {
    // The job is cancelled before the painter ends, because ending it first would complete the
    // document and let it print.
    printer_.abort();
    if (painter_.isActive()) painter_.end();
  }

 private:
  QPrinter& printer_;
  QPainter painter_;
};

class TSystemLetterPrinter : public ILetterPrinter {
 public:
  explicit TSystemLetterPrinter(QPrinter& printer) : printer_(printer) {}
  QString PrinterName() const override { return printer_.printerName(); }
  std::unique_ptr<fvprint::TPageTarget> BeginDocument(const QString& title) override {
    printer_.setDocName(title);
    // Set before TPrinterPage begins painting, so that it holds for the document's first page.
    printer_.setPageOrientation(QPageLayout::Portrait);
    auto page = std::make_unique<TPrinterPage>(printer_);
    if (!page->IsOpen()) return nullptr;
    return page;
  }

 private:
  QPrinter& printer_;
};

// The form printer of the configured kind ("L" laser, "D" dot matrix, else GDI), its set-up
// dialog, portrait, and the device fields of the window.
std::unique_ptr<ILetterPrinter> SetupSystemPrinter(TTaxChild& window) {
  // Without a main window the kind stays pkGDIForm and the name stays empty.
  int kind = pkGDIForm;
  QString name;
  if (fvMain) {
    const QChar k = fvprint::PrinterKind(fvMain->Settings().ConfigLGD);
    kind = k == QLatin1Char('L') ? pkLaserForm : k == QLatin1Char('D') ? pkDotForm : pkGDIForm;
    name = fvMain->Settings().Printers[kind];
  }
  Vexmo::SelectPrinter(name);
  QPrinter& printer = Vexmo::Printer();
  TTopMostPrinterSetupDialog dialog(&printer);
  dialog.HelpContext = 5216;  // how printing works
  // Cancelling leaves the window's device fields and offsets as they were.
  if (!dialog.Execute(&window)) return nullptr;
  // Set after the dialog, where the user may have chosen landscape, and before the rectangles are
  // read, since they change with the orientation.
  printer.setPageOrientation(QPageLayout::Portrait);
  window.PrinterPixelsPerInchX = printer.logicalDpiX();
  window.PrinterPixelsPerInchY = printer.logicalDpiY();
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  window.PrinterOffsetX = static_cast<int>(page.left() - paper.left());
  window.PrinterOffsetY = static_cast<int>(page.top() - paper.top());
  window.RowOffset = 0;
  window.ColumnOffset = 0;
  Vexmo::TPrinterInfo info;
  Vexmo::GetPrinterInfo(printer.printerName(), info);
  // The wrapper keeps only a reference, so the printer object must outlive it.
  return std::make_unique<TSystemLetterPrinter>(printer);
}

}  // namespace

std::function<std::unique_ptr<ILetterPrinter>(TTaxChild&)> SetupLetterPrinter = SetupSystemPrinter;

// Each call makes a new store, which the caller owns.
std::function<std::unique_ptr<fvprint::ITemplateStore>()> LetterTemplateStore = [] {
  return std::unique_ptr<fvprint::ITemplateStore>(new fvprint::TFormsDbTemplateStore);
};

TLetterPayer LetterPayer(const TClientAddressRecord& lines, const QString& phone,
                         const QString& fax) {
  TLetterPayer p;
  // Blank lines keep their places, so the list has five entries whatever the address.
  p.Lines = {lines.Line1, lines.Line2, lines.Line3, lines.Line4, lines.Line5};
  p.Phone = phone;
  p.Fax = fax;
  return p;
}

fvprint::SheetValues SecondBNoticeValues(const fvdb::Dataset& ret, const QString& name,
                                         const QString& formName, const QString& clientId,
                                         const TLetterPayer& payer,
                                         const TRecipientAddressRecord& recipient,
                                         const QDate& today) {
  fvprint::SheetValues v;
  v.PayerLines = payer.Lines;
  v.Phone = payer.Phone;
  v.Fax = payer.Fax;
  v.RecipientLines = {recipient.Line1, recipient.Line2, recipient.Line3,
                      recipient.Line4, recipient.Line5, recipient.Line6};
  v.Name = name.trimmed();
  v.Account = LetterText(ret, QStringLiteral("Account"));
  v.Tin = LetterText(ret, QStringLiteral("TaxpayerID"));
  v.ClientId = clientId;
  v.FormName = formName;
  v.DueDate = Vexmo::NextWeekdayText(kAnswerDays, today);
  return v;
}

bool PrintSecondBNoticeLetter(ILetterPrinter& printer, fvprint::ITemplateStore& store,
                              const QString& title, const fvprint::SheetValues& values) {
  const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, kSecondBNoticeTemplate);
  std::unique_ptr<fvprint::TPageTarget> target = printer.BeginDocument(title);
  // The template is already loaded here, but nothing has been drawn, so there is nothing to abort.
  if (!target) return false;
  try {
    // In inches, the letter runs from 0.5 to 7.9945 across and from 0.35 to 10.6138 down.
    const QRect dest = fvprint::PlaceTemplate(target->Grid(), kLetterLeft, kLetterTop, kLetterWidth,
                                              kLetterHeight, target->Clip());
    fvprint::ReplayTemplate(target->Painter(), tpl, dest,
                            fvprint::TokenTable(fvprint::SheetCodes(values)));
  } catch (...) {
    // Without this, the target's destructor would end the painter normally during unwinding and a
    // half-drawn letter could be printed.
    target->Abort();
    throw;
  }
  return target->Finish();
}

}  // namespace fvbnotice
