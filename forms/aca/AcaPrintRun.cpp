// The Print Forms command of the 1095 windows: the GDI print dialog, the copy passes of the
// returns and the transmittal pages. See AcaPrint.h.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPainter>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "forms/aca/AcaPrint.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/FormTemplate.h"
#include "printing/FormsDbTemplates.h"
#include "printing/GDIDlg.h"
#include "printing/GdiRun.h"
#include "printing/PageTargets.h"
#include "printing/PrintError.h"
#include "printing/PrintGrid.h"
#include "printing/PrintPreferences.h"
#include "printing/RecipientPdf.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormFiles.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormPrintRun.h"
#include "taxchild/FormWindow.h"
#include "taxchild/PrinterSetup.h"
#include "taxchild/RecipientAddress.h"

namespace aca {

namespace {

// Draws a template at its place (top: the caller's when the place has none), the nudges
// added. A landscape template goes on a landscape page as it stands; on a portrait page (a
// target that cannot turn its pages) the sheet is turned a quarter and the place measured on it.
void AcaPlaceTemplate(fvprint::TPageTarget& target, fvprint::ITemplateStore& store,
                      const TAcaTemplatePlace& p, double top, double nudgeH, double nudgeV,
                      const QHash<QString, QString>& tokens, bool landscape) {
  // The template is loaded before the painter's state is saved, so an exception while loading
  // leaves no save without its restore.
  const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, p.Template);
  fvprint::PrintGrid g = target.Grid();
  QRect clip = target.Clip();
  QPainter& painter = target.Painter();
  painter.save();
  // Turns the sheet when the target's page stayed portrait. After the shift and the quarter turn,
  // a point (x, y) of the sheet lands at (clip width - y, x) on the page, so the sheet's top left
  // corner is the page's top right one. The shift must come before the turn, and the resolutions
  // and offsets change places because the sheet's width now runs down the paper. A clip of 2550 by
  // 3300 becomes 3300 by 2550.
  if (landscape && !target.Landscape()) {
    std::swap(g.PrinterPixelsPerInchX, g.PrinterPixelsPerInchY);
    std::swap(g.PrinterOffsetX, g.PrinterOffsetY);
    painter.translate(clip.width(), 0);
    painter.rotate(90);
    clip = QRect(0, 0, clip.height(), clip.width());
  }
  // A place with a Top of its own ignores the caller's top; the nudge is added in both cases. With
  // Top -1, a caller's top of 5.7 and a nudge of 0.1, the template starts at 5.8 inches.
  const QRect dest = fvprint::PlaceTemplate(g, nudgeH + p.Left, nudgeV + (p.Top < 0 ? top : p.Top),
                                            p.Width, p.Height, clip);
  fvprint::ReplayTemplate(painter, tpl, dest, fvprint::TokenTable(tokens));
  painter.restore();
}

QString AcaClientText(const char* column) {
  return ActiveClientRow().fieldByName(QString::fromLatin1(column)).asString().trimmed();
}

// Besides returning the six lines, this leaves the record in the global RecipientAddress, which
// therefore holds the address of the return handled last. Without FVDM the country name is empty.
QStringList AcaRecipientLines(const fvdb::Dataset& ret, const QString& name) {
  TRecipientAddressRecord r;
  BuildCountryAddress(
      ReturnColumnsOf(ret), name,
      [](const QString& code) { return FVDM ? FVDM->CountryName(code) : QString(); }, r);
  RecipientAddress = r;
  return {r.Line1, r.Line2, r.Line3, r.Line4, r.Line5, r.Line6};
}

// A document name as a file name.
QString AcaDocumentFileName(const QString& docName) {
  // Replaces characters one for one, so "A/B: C" becomes "A_B_ C". The blanks at the ends go last.
  QString name = docName;
  for (QChar& c : name)
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  return name.trimmed();
}

// One driver serves every pass of a print run. PrintPass overwrites Pages each time, while
// Overfull gathers returns over the passes. The window, the print table and the dialog are held by
// reference and must outlive it.
class TAcaGdiDriver : public fvprint::IGdiDriver {
 public:
  TAcaGdiDriver(fvform::TFormWindow& w, const TAcaPrintForm& form, TGDIDlg& dlg, int single)
      : w_(w), form_(form), dlg_(dlg), single_(single) {}

  // The passes run on the user interface's thread, so a click on Cancel is only seen when events
  // are processed here. Other waiting events are handled at the same moment, in the middle of a
  // pass.
  bool CancelRequested() override {
    QApplication::processEvents();
    return dlg_.Cancelled;
  }
  void MarkPrinted(const QList<qint64>& keys) override { fvform::MarkReturnsPrinted(w_, keys); }

  // The number of templates in the copy decides the layout, the marks and the paper. Each return
  // has its tokens built once and then drawn on one page or two. Its counter is only collected in
  // `printed`; marking is left to MarkPrinted.
  int PrintPass(fvprint::TPageTarget& target, const fvprint::TCopySelection& copy,
                fvprint::ITemplateStore& store, QList<qint64>& printed) override {
    dlg_.ShowStatus(QStringLiteral("Printing copy ") + copy.CopyName);
    const int n = static_cast<int>(copy.Templates.size());
    const bool irs = n == 1;
    // openPass in AcaPrintCopies works out the same condition for the document it opens. Change
    // both together, or the first page and the later ones may differ in paper size.
    const bool legal = n == 5 && !SuppressPrintSet();
    const bool page2 = irs && dlg_.IRSCopyPage2();
    const double nh = dlg_.NudgeHorizontal(), nv = dlg_.NudgeVertical();
    // Null for a target that takes all returns in one document; the page changes between returns
    // are then made below.
    auto* perRecipient = dynamic_cast<fvprint::TRecipientPdfTarget*>(&target);
    fvdb::Table& t = *w_.txForm;
    fvform::TPrintWalkGuard guard(t);
    const QString detailTable = w_.txFormD ? w_.txFormD->tableName() : QString();
    const QString detailIndex = w_.Description().Detail.IndexName;
    int pages = 0;
    fvform::ForEachPrintableReturn(
        t, single_, [this] { return CancelRequested(); }, [&](qint64 counter) {
          TAcaTokenContext c;
          c.Return = &t;
          c.Client = &ActiveClientRow();
          c.TruncateTIN = dlg_.TruncateTIN();
          c.SuppressDashes = fvMain && fvMain->Settings().SuppressDashes;
          // The marks must be set before the covered rows are read, because FillCoveredRows
          // already writes them into the lines.
          c.Marks = TAcaMarks::ForCopy(irs);
          const int covered = FillCoveredRows(t, detailTable, detailIndex, !form_.Employee,
                                              c.Marks, c.Lines);
          // A return with 20 covered individuals gives covered = 20 with 18 lines filled. The same
          // return comes by once in each pass, hence the test for a duplicate.
          if (covered > kCoveredLines && !Overfull.contains(counter)) Overfull << counter;
          if (form_.Employee) c.Offer = LoadOfferAndCoverage(t);
          const QString name = AcaName(t);
          c.Recipient = AcaRecipientLines(t, name);
          c.Payer = fvform::CurrentPayerLines();
          c.Indicia = {IndiciaLines.Line1, IndiciaLines.Line2, IndiciaLines.Line3,
                       IndiciaLines.Line4, IndiciaLines.Line5};
          const auto formTokens = form_.Employee ? Form1095CTokens(c) : Form1095BTokens(c);
          const auto sheetTokens = SheetTokens(c);
          // Only the IRS continuation of the 1095-C takes its own tokens. The other continuations,
          // and the whole 1095-B, use those of the form.
          const auto irsContinuationTokens =
              form_.Employee ? Continuation1095CTokens(c) : formTokens;
          if (perRecipient) StartRecipient(*perRecipient, t, name, legal);
          const bool needsContinuation = covered > kCoveredOnForm;
          // The first sheet goes on the page that is already open, and a recipient's own file
          // needs no page change here. When only continuation sheets are printed, a return without
          // one must not turn the page. With returns of 4, 9 and 8 covered individuals, the first
          // draws nothing, the second uses the open page and the third starts a new one.
          if (pages > 0 && !perRecipient && (!page2 || needsContinuation)) target.NewPage(legal);
          auto place = [&](const TAcaTemplatePlace& p, double top, const QHash<QString, QString>& k,
                           bool landscape = false) {
            AcaPlaceTemplate(target, store, p, top, nh, nv, k, landscape);
          };
          switch (n) {
            case 1:
              if (!page2) {
                place(form_.IRSForm, 0, formTokens, true);
                ++pages;
              } else if (needsContinuation) {
                place(form_.IRSContinuation, 0, irsContinuationTokens, true);
                ++pages;
              }
              break;
            case 2:
              place(form_.MailerTop, 0, sheetTokens);
              place(form_.Form, 5.7, formTokens);
              ++pages;
              // The seventh covered individual is the first to need this page; with six or fewer
              // the recipient's copy stays on one sheet.
              if (needsContinuation) {
                target.NewPage(legal);
                place(form_.Continuation, 0.5, formTokens);
                ++pages;
              }
              break;
            case 3:
              place(form_.Form, 0.5, formTokens);
              place(form_.Continuation, 5.7, formTokens);
              ++pages;
              break;
            // Unlike the two-template copy, this one prints the continuation for each return, even
            // with no lines on it, and always adds the instructions on a second page.
            case 4:
              place(form_.Form, 0.5, formTokens);
              place(form_.Continuation, 5.7, formTokens);
              target.NewPage(legal);
              place(form_.Instructions, 0, sheetTokens);
              ++pages;
              break;
            case 5:
              place(form_.SealForm, 0.55, formTokens);
              place(form_.SealContinuation, 5.25, formTokens);
              place(form_.SealLabel, 0, sheetTokens);
              ++pages;
              break;
            // A copy with another number of templates, none included, stops the pass instead of
            // being drawn with a wrong layout.
            default:
              throw fvprint::ETemplateError(
                  QStringLiteral("The %1 form has no page layout for a copy of %2 templates")
                      .arg(form_.FormName)
                      .arg(n));
          }
          // Added after the drawing, so a return whose drawing threw is not in the list.
          printed << counter;
        });
    Pages = pages;
    return pages;
  }

  // Public because openPass needs it too: with this setting on, a five-template copy does not go
  // on legal paper.
  bool SuppressPrintSet() const { return fvMain && fvMain->Settings().SuppressPrintSet; }

  int Pages = 0;
  QList<qint64> Overfull;  // returns with covered individuals beyond the last line

 private:
  // Empty parts are left out, so a missing middle initial or suffix leaves no double blank.
  static QString AcaName(const fvdb::Dataset& r) {
    QStringList parts;
    for (const char* f : {"FirstName", "MiddleInitial", "LastName", "Suffix"}) {
      const QString v = r.fieldByName(QString::fromLatin1(f)).asString().trimmed();
      if (!v.isEmpty()) parts << v;
    }
    return parts.join(QLatin1Char(' '));
  }

  void StartRecipient(fvprint::TRecipientPdfTarget& target, const fvdb::Dataset& ret,
                      const QString& name, bool legal) {
    // The naming field may not exist in this table; an empty text is then passed for it.
    const fvdb::Field* naming = ret.findField(target.NamingField());
    const QString tin = ret.fieldByName(QStringLiteral("TIN")).asString().trimmed();
    fvprint::DeliveryRow row;
    row.Recipient = name;
    row.Account = ret.fieldByName(QStringLiteral("Control")).asString().trimmed();
    row.EMail = ret.fieldByName(QStringLiteral("Email")).asString().trimmed();
    row.Form = form_.FormName;
    row.Filer = AcaClientText("Name1");
    // The prefix is added only to a TIN that is there. An empty one stays empty, so the target can
    // tell that there is none.
    target.StartRecipient(naming ? naming->asString().trimmed() : QString(),
                          tin.isEmpty() ? QString() : QStringLiteral("SSN:") + tin, row, legal);
  }

  fvform::TFormWindow& w_;
  const TAcaPrintForm& form_;
  TGDIDlg& dlg_;
  int single_;
};

// Opens the document of a pass or a transmittal page on the form printer.
class TAcaOpener {
 public:
  // The printer's name is copied but the dialog is only referred to, and its PDF folder is read at
  // each opening.
  TAcaOpener(const QString& printerName, TGDIDlg& dlg) : printer_(printerName), dlg_(dlg) {}
  std::unique_ptr<fvprint::TPageTarget> operator()(const QString& docName, bool legal,
                                                   bool landscape = false) const {
    QString pdfFile;
    // For any other printer pdfFile stays empty. The folder has to be made before the target is
    // opened on a file in it. Two documents with the same name get the same path.
    if (printer_.trimmed() == QLatin1String(fvprint::kPdfPrinterName)) {
      const QString folder = dlg_.PdfOutputFolder();
      Vexmo::MakePrivateFolder(folder);
      pdfFile = QDir(folder).filePath(AcaDocumentFileName(docName) + QStringLiteral(".pdf"));
    }
    return fvprint::OpenPrinterTarget(printer_, docName, legal, pdfFile, QString(), landscape);
  }

 private:
  QString printer_;
  TGDIDlg& dlg_;
};

// The client's T94C row (null when it has none).
std::unique_ptr<fvdb::Table> AcaOptionsRow() {
  // Null comes back in three cases: no FVDM, no T94C table, or no row for the client. Otherwise
  // the table stays open on the client's row for as long as the caller keeps the pointer. It is a
  // table object of its own, opened read-only.
  if (!FVDM || !FVDM->ZADOVeroDoreBase.tableExists(QStringLiteral("T94C"))) return nullptr;
  auto t = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
  t->setTableName(QStringLiteral("T94C"));
  t->setIndexName(QStringLiteral("IX_ID"));
  t->setReadOnly(true);
  t->open();
  if (!t->findKey({ActiveClientId})) return nullptr;
  return t;
}

// Asks the signer's title and keeps it, trimmed and in capitals, in the client's row.
void AcaAskTitle() {
  fvdb::Table& client = ActiveClientRow();
  const std::optional<QString> title = fvui::prompter().inputBox(
      QStringLiteral("ACA Transmittal 1094"), QStringLiteral("Enter your job title:"),
      client.fieldByName(QStringLiteral("A94Title")).asString().trimmed());
  // Cancel ends the job, but an empty answer is accepted and stored. The lines below read `title`
  // without a further test and so rely on ErrorAbort not returning.
  if (!title) Vexmo::ErrorAbort(QStringLiteral("Job aborted"));
  try {
    client.edit();
    client.fieldByName(QStringLiteral("A94Title")).setAsString(title->trimmed().toUpper());
    client.post();
  } catch (...) {
    // Takes the client's row out of edit when the change or the post failed, then passes the error
    // on. The state is tested because the failure may have come before the row was in edit.
    if (client.state() != fvdb::DatasetState::Browse) client.cancel();
    throw;
  }
}

// The transmittal of the run: the 1094-C pages (options first) or the 1094-B page.
void AcaPrintTransmittal(fvform::TFormWindow& w, const TAcaPrintForm& form, TGDIDlg& dlg,
                         const TAcaOpener& open) {
  // Declining the options ends the transmittal before a title is asked or a document opened. A
  // form without such options goes straight on.
  if (form.TransmittalOptions && !form.TransmittalOptions(w)) {
    Vexmo::MessageBoxTopMost(QStringLiteral("Canceled by user."),
                             QStringLiteral("ACA Transmittal 1094"), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
    return;
  }
  TAca1094Context c;
  // The returns of the transmittal (not void, with the 1094 indicator), counted by the window.
  w.CountTransmittalReturns(false);
  c.TransmittalCount = w.TransmittalCount;
  // Asked before any tokens are built, so the client's row they are given already holds the new
  // title.
  AcaAskTitle();
  // This choice settles the marks, the orientation, the template of each page pair and whether
  // pages share one document. Without the box the IRS copy is printed.
  const bool info = dlg.chInfoCopy && dlg.chInfoCopy->isChecked();
  c.Marks = TAcaMarks::ForCopy(!info);
  c.Client = &ActiveClientRow();
  c.SuppressDashes = fvMain && fvMain->Settings().SuppressDashes;
  // Owns the table that c.Options only points to, so it must live until the last page is drawn.
  const std::unique_ptr<fvdb::Table> options = AcaOptionsRow();
  c.Options = options.get();
  const bool employee = form.Employee;
  // The IRS copy of the 1094-C asks for each page's form to be mounted; the 1094-B does not.
  auto mount = [&](const QString& page) {
    return info || !employee ||
           Vexmo::ConfirmProceed(
                       QStringLiteral("Mount IRS Form %1 %2").arg(form.TransmittalName, page));
  };
  if (!mount(QString())) return;
  const QString docName = w.windowTitle() + QStringLiteral(" ") + dlg.chSummary->text();
  fvprint::TFormsDbTemplateStore db;
  fvprint::TTemplateCache cache(db);
  std::unique_ptr<fvprint::TPageTarget> target;
  // Runs on every way out from here, exceptions included. It is declared after `target` and so is
  // destroyed before it, while the pointer can still be used. A document still held at that point
  // is aborted.
  struct Cleanup {
    fvform::TFormWindow& w;
    std::unique_ptr<fvprint::TPageTarget>& target;
    ~Cleanup() {
      w.Printing = false;
      if (target) target->Abort();
    }
  } cleanup{w, target};
  // Each job of the IRS copy is a document of its own (on the PDF printer, a file of its own).
  auto begin = [&](const QString& pageName) {
    // The IRS copy's pages are landscape; the information copy is portrait.
    target = open(pageName.isEmpty() ? docName : docName + QLatin1Char(' ') + pageName, false,
                  !info);
    if (!target || !target->ErrorText().isEmpty())
      Vexmo::ErrorAbort(target ? target->ErrorText()
                               : QStringLiteral("Unable to open the document for the transmittal"));
  };
  auto end = [&] {
    // Emptying `target` first means that Cleanup does not abort a document that has already been
    // through Finish, even when Finish fails.
    std::unique_ptr<fvprint::TPageTarget> done = std::move(target);
    if (!done->Finish())
      Vexmo::ErrorAbort(QStringLiteral("Unable to write the document for the transmittal"));
  };
  auto page = [&](int i) {
    const auto& p = form.TransmittalPages.at(i);
    // The tokens are built anew for each page because the monthly data and the members are put
    // into `c` between the pages.
    const auto tokens = employee ? Transmittal1094CTokens(c) : Transmittal1094BTokens(c);
    AcaPlaceTemplate(*target, cache, info ? p.first : p.second, 0, dlg.NudgeHorizontal(),
                     dlg.NudgeVertical(), tokens, !info);
  };
  w.Printing = true;
  begin(QString());
  page(0);
  const bool atran = options && options->fieldByName(QStringLiteral("ATran")).asBoolean();
  const bool group = options && options->fieldByName(QStringLiteral("MGroup")).asBoolean();
  // Pages 2 and 3 need the ATran option, and page 3 also needs MGroup. With both set, the
  // information copy is one document of three pages and the IRS copy is three documents. The size
  // test covers both later uses of the page list.
  if (employee && atran && form.TransmittalPages.size() >= 3) {
    auto next = [&](const QString& pageName) {
      if (info) {
        target->NewPage(false);
        return true;
      }
      // The page before is finished before the user is asked to mount the next form. If that is
      // refused, `target` is empty and no further page follows.
      end();
      if (!mount(pageName)) return false;
      begin(pageName);
      return true;
    };
    if (next(QStringLiteral("Page 2"))) {
      if (options) c.Monthly = Load1094CMonthlyInformation(*options, c.Marks);
      page(1);
      if (group && next(QStringLiteral("Page 3"))) {
        if (form.LoadMembers) form.LoadMembers(c.Members);
        page(2);
      }
    }
  }
  // Empty when the user refused to mount a later page; the pages before it are already finished.
  if (target) end();
  // A client without a T94C row counts as not authoritative and gets this notice too.
  if (employee && !atran && fvMain)
    fvMain->ShowNotification(QStringLiteral("Printing ") + "ACA Transmittal 1094",
                             QStringLiteral("This is not the ") + "Authoritative Transmittal");
  dlg.ShowStatus(QStringLiteral("Transmittal %1 is now printing").arg(form.TransmittalName));
}

void AcaPrintCopies(fvform::TFormWindow& w, const TAcaPrintForm& form, TGDIDlg& dlg,
                    const TAcaOpener& open, int single) {
  // The IRS copy: the form or its continuation sheets.
  if (dlg.chA->isChecked()) {
    // Asks until the answer is 1 or 2, so "3" brings the question back. Cancel or an empty answer
    // ends the whole print, including other copies that are ticked.
    for (;;) {
      QApplication::beep();
      const std::optional<QString> answer = fvui::prompter().inputBox(
          QStringLiteral("Indicate the IRS Copy to print:"),
          QStringLiteral("1=Form %1, 2=Continuation Sheet").arg(form.FormName), QString());
      const QString a = answer ? answer->trimmed().toUpper() : QString();
      if (a.isEmpty()) return;
      if (a == QLatin1String("1") || a == QLatin1String("2")) {
        dlg.SetIRSCopyPage2(a == QLatin1String("2"));
        break;
      }
    }
  }
  TAcaGdiDriver driver(w, form, dlg, single);
  // The target of each pass gets a pointer to this one object, so it must outlive the passes. The
  // delivery index is written from it afterwards.
  fvprint::TRecipientPdfRun pdfRun;
  auto openPass = [&](const QString& copyName) -> std::unique_ptr<fvprint::TPageTarget> {
    const bool legal = dlg.CurrentCopy().Templates.size() == 5 && !driver.SuppressPrintSet();
    // This only asks for landscape. If the target's pages stay portrait, AcaPlaceTemplate turns
    // the sheet itself.
    const bool landscape = dlg.CurrentCopy().Templates.size() == 1;  // the IRS copy
    // Separate files need all three: the PDF printer, the option and a naming. Otherwise the pass
    // is a single document.
    if (dlg.IsPDFPrinter() && dlg.DistinctPDFs && !dlg.PDFNaming.isEmpty()) {
      auto target = std::make_unique<fvprint::TRecipientPdfTarget>(
          dlg.PdfJobFolder, fvform::PdfNamingFieldOf(w.Description(), dlg.PDFNaming), dlg.PDFCombine,
          dlg.PDFEncrypted, dlg.PDFPassword(),
          &pdfRun);
      target->SetFullTinNames(dlg.PDFFullTIN);
      target->SetLandscape(landscape);
      return target;
    }
    // A window titled "1095-C" and a copy named "B" give "1095-C (B)", on the PDF printer the file
    // "1095-C (B).pdf".
    return open(w.windowTitle() + " (" + copyName + ")", legal, landscape);
  };
  fvprint::TFormsDbTemplateStore store;
  // Qt stacks override cursors, so each way out must restore this one exactly once.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  w.Printing = true;
  fvprint::GdiRunResult run;
  try {
    run = fvprint::RunGdiDialogPasses(dlg, driver, store, openPass);
  } catch (...) {
    w.Printing = false;
    QApplication::restoreOverrideCursor();
    dlg.SetPrinting(false);
    throw;
  }
  w.Printing = false;
  QApplication::restoreOverrideCursor();
  // Taken before the delivery index can set run.Error, so that the test below can tell the two
  // kinds of failure apart.
  const bool passesFailed = !run.Error.isEmpty();
  // The index is written only after a complete run with encrypted files. Its header goes first, so
  // three delivery rows make a list of four.
  if (run.Error.isEmpty() && !run.Cancelled && pdfRun.Encrypted && !pdfRun.Delivery.isEmpty()) {
    QStringList list = QStringList{fvprint::TRecipientPdfOutput::DeliveryHeader()} + pdfRun.Delivery;
    QStringList list2;
    if (!taxfiles::WritePDFDeliveryIndex(true, true, dlg.FormName, AcaClientText("Id"),
                                         dlg.PdfJobFolder, list, list2))
      run.Error = QStringLiteral("Unable to write the PDF delivery index in ") + dlg.PdfJobFolder;
  }
  // Stands before the return below so that it also runs after an error or a cancel.
  if (dlg.IsPDFPrinter() && fvMain) fvMain->ResetPdfDriverSettings();
  // The pass runner has told its own failures; the delivery index's is told here.
  if (!run.Error.isEmpty() && !passesFailed) fvprint::ShowPrintError(run.Error);
  if (!run.Error.isEmpty() || run.Cancelled) return;
  // This happens, for example, when only continuation sheets were asked for and no return has more
  // than six covered individuals.
  if (driver.Pages == 0) {
    QApplication::beep();
    dlg.ShowStatus(QStringLiteral("Nothing to print?"));
  } else {
    dlg.ShowStatus(
        QStringLiteral("Total returns printed for each designated form: %1").arg(driver.Pages));
  }
  if (!driver.Overfull.isEmpty()) {
    QStringList ids;
    for (qint64 id : driver.Overfull) ids << QStringLiteral("ID # %1").arg(id);
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Covered individuals beyond the %1th of a return were not printed:\r\n")
                .arg(kCoveredLines) +
            ids.join(QStringLiteral(", ")),
        QStringLiteral("Covered Individuals"), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miWarning);
  }
}

}  // namespace

void RunAcaPrintForms(fvform::TFormWindow& w) {
  if (!w.txForm || !w.txForm->active()) return;
  const TAcaPrintForm& form = AcaPrintFormFor(w.Description().FormName);
  // The transmittals and forms name the ACA contact's telephone.
  if (AcaClientText("ACATelephone").isEmpty()) {
    Vexmo::MessageBoxTopMost(QStringLiteral("Depress OK to update contact information."),
                             QStringLiteral("ACA Contact Information Required"), Vexmo::mbsOK,
                             Vexmo::mdbFirst, Vexmo::miWarning);
    if (fvMain) fvMain->SetClientPageACAContact(true);
    w.EditCurrentClient();
    w.RefreshPayerHeader();
    if (AcaClientText("ACATelephone").isEmpty()) return;
  }
  if (FVDM) FVDM->GetClientAddress(ClientAddress, true);
  // The form printer of the configured kind through the printer set-up; Cancel ends the run.
  const QString printerName = fvform::SetupFormPrinter(w);
  // The passes move the window's own cursor, so the user's return is remembered here and sought
  // again after the dialog.
  const fvdb::Bookmark mark = w.txForm->bookmark();
  TGDIDlg dlg(&w);
  // The request for one return holds for this run only: it is read, then reset to 0. The print
  // handler uses the local copy, so a second Print in the same dialog keeps the same choice.
  const int single = w.PrintOnlyCounter;
  dlg.SetSingleRecord(single);
  w.PrintOnlyCounter = 0;
  dlg.SetupForForm(form.FormName);
  dlg.SetAllowMarkPrinted(w.CanModifyData());
  dlg.ShowPrinter(printerName);
  dlg.SetClientInfo(AcaClientText("Id"), AcaClientText("Name1"), AcaClientText("ACAContact"),
                    AcaClientText("TelephoneForQuestions"));
  dlg.HideOffsetLabels();
  // The information copy of the transmittal stays on offer; the federal copy boxes do not.
  dlg.chIRSCopy->setVisible(false);
  // The box is unticked as well as hidden, so that a tick the user cannot see has no effect.
  dlg.chIRSCopy->setChecked(false);
  dlg.chApproved->setVisible(false);
  const TAcaOpener open(printerName, dlg);
  // Can run several times while the dialog is open, hence the reset of an earlier cancel. It
  // captures local variables by reference, which holds because execDialog returns before they go.
  // With the summary ticked only the transmittal prints.
  dlg.OnPrint = [&] {
    dlg.Cancelled = false;
    dlg.ClearStatus();
    if (fvMain) fvMain->ClearStatusText();
    if (dlg.chSummary->isChecked()) {
      dlg.SetPrinting(true);
      // Gives the dialog back after an error too, and after the early returns of
      // AcaPrintTransmittal.
      struct Done {
        TGDIDlg& d;
        ~Done() { d.SetPrinting(false); }
      } done{dlg};
      AcaPrintTransmittal(w, form, dlg, open);
      return;
    }
    AcaPrintCopies(w, form, dlg, open, single);
  };
  fvui::prompter().execDialog(dlg);
  // If the return cannot be found again the table is read anew and the command ends silently. An
  // empty mark means there was no place to go back to.
  if (!mark.isEmpty() && w.txForm->active() && !w.txForm->returnTo(mark)) {
    w.txForm->refresh();
    throw fvui::SilentAbort();
  }
}

}  // namespace aca
