// Print Forms of the form windows: picks the print path by the printer-kind preference, fills
// the payer lines, creates the path's printer and modal dialog and binds the dialog's Print
// button to the window's driver (FormPrint.h). Everything that prints happens inside the
// dialog, one click at a time; the window goes back to the return it showed afterwards.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/DotMatrixDlg.h"
#include "printing/FormsDbTemplates.h"
#include "printing/GDIDlg.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserDlg.h"
#include "printing/LaserPrinter.h"
#include "printing/PageTargets.h"
#include "printing/PrintError.h"
#include "printing/PrintGrid.h"
#include "printing/RawSink.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormWindow.h"
#include "taxchild/PrinterSetup.h"

namespace fvform {

namespace form_print_window_detail {

// A document name as a file name: characters a file name cannot hold become "_".
QString DocumentFileName(const QString& docName) {
  QString name = docName;
  for (QChar& c : name)
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  return name.trimmed();
}

// What a run on the PDF printer wrote, for the dialog's message: the files that are there (a
// few by name, more by their number) and their folder. Empty when nothing was written.
QString PdfWrittenText(const QStringList& files) {
  QStringList names;
  QString folder;
  for (const QString& f : files) {
    const QFileInfo info(f);
    if (!info.isFile()) continue;
    names << QLatin1Char('"') + info.fileName() + QLatin1Char('"');
    folder = info.absolutePath();
  }
  if (names.isEmpty()) return QString();
  const QString what = names.size() == 1 ? QStringLiteral("PDF file ") + names.first()
                       : names.size() <= 3
                           ? QStringLiteral("PDF files ") + names.join(QStringLiteral(", "))
                           : QString::number(names.size()) + QStringLiteral(" PDF files");
  return what + QStringLiteral(" in the folder\r\n") + QDir::toNativeSeparators(folder);
}

}  // namespace form_print_window_detail

namespace {

void FillClientAddress(const QStringList& lines) {
  ClientAddress.Line1 = lines.value(0);
  ClientAddress.Line2 = lines.value(1);
  ClientAddress.Line3 = lines.value(2);
  ClientAddress.Line4 = lines.value(3);
  ClientAddress.Line5 = lines.value(4);
}

QString ClientField(const char* column) {
  return ActiveClientRow().fieldByName(QString::fromLatin1(column)).asString();
}

// The raw channel of a printer kind: its CUPS queue, or a file when the preference names one
// ("file:<path>"). An empty or unusable name ends the operation with an error box.
std::unique_ptr<fvprint::TRawSink> RawSinkFor(const QString& printerName) {
  if (printerName.startsWith(QStringLiteral("file:")))
    return std::make_unique<fvprint::TFileRawSink>(printerName.mid(5));
  if (!fvprint::TCupsRawSink::ValidQueueName(printerName))
    Vexmo::ErrorAbort(
        QStringLiteral("The printer \"%1\" cannot be used for this print job").arg(printerName));
  return std::make_unique<fvprint::TCupsRawSink>(printerName);
}

TPrintRequest BaseRequest() {
  TPrintRequest q;
  if (fvMain) {
    q.SuppressZero = fvMain->Settings().SuppressZero;
    q.SuppressDashes = fvMain->Settings().SuppressDashes;
  }
  return q;
}

}  // namespace

void TFormWindow::muMainFilePrintFormsClick() {
  const TFormPrintLayout* layout = FormPrintLayout(desc_.ClassName);
  if (!layout || !layout->PrintsForms) {
    Vexmo::MessageBoxTopMost(QStringLiteral("Printing forms is not available for this form."),
                             QStringLiteral("Information"), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
    return;
  }
  if (layout->BeforePrint && !layout->BeforePrint(*this)) return;
  if (!txForm->active()) return;
  const QString configured = fvMain ? fvMain->Settings().ConfigLGD : QStringLiteral("G");
  if (!layout->PrinterKinds.isEmpty() &&
      (configured.size() != 1 || !layout->PrinterKinds.contains(configured)))
    return;
  const QChar kind = fvprint::PrinterKind(configured);
  const fvdb::Bookmark mark = txForm->bookmark();
  const int single = PrintOnlyCounter;
  const QString clientId = ClientField("Id");
  const QString clientName = ClientField("Name1");
  const QString contact = ClientField("ContactForQuestions");
  const QString phone = ClientField("TelephoneForQuestions");
  const bool canMark = CanModifyData();
  auto returnToMark = [&] {
    if (mark.isEmpty() || !txForm->active()) return;
    if (!txForm->returnTo(mark)) {
      txForm->refresh();
      throw fvui::SilentAbort();
    }
  };

  if (kind == 'D' && !layout->FormImagesOnly) {
    FillClientAddress(PayerLinesFor(layout->DotPayerLines));
    const QString printerName = fvMain ? fvMain->Settings().Printers[pkDotForm] : QString();
    fvprint::TGenericPrinter printer(RawSinkFor(printerName));
    printer.SuppressZero = fvMain && fvMain->Settings().SuppressZero;
    printer.LeftMargin = layout->DotLeftMargin ? layout->DotLeftMargin() : 0;
    const QStringList generalInfo = layout->DotGeneralInfo ? layout->DotGeneralInfo() : QStringList();
    TDotMatrixDlg dlg(this);
    dlg.SetSingleRecord(single);
    PrintOnlyCounter = 0;
    dlg.SetupForForm(desc_.FormName);
    dlg.SetAllowMarkPrinted(canMark);
    dlg.ShowPrinter(printerName);
    dlg.SetClientInfo(clientId, clientName, contact, phone);
    for (const QString& line : generalInfo) dlg.AddGeneralInfo(line);
    dlg.OnPrint = [&] {
      TPrintRequest q = BaseRequest();
      q.Summary = dlg.chSummary->isChecked();
      q.Forms = dlg.chForm->isChecked();
      q.Align = dlg.chAlign->isChecked();
      q.MarkPrinted = dlg.chMarkPrinted->isChecked() && canMark;
      q.SingleCounter = single;
      q.CancelRequested = [&dlg] { return dlg.Cancelled; };
      q.Status = [&dlg](const QString& t) {
        if (t.isEmpty())
          dlg.ClearStatus();
        else
          dlg.ShowStatus(t);
      };
      dlg.Cancelled = false;
      dlg.SetPrinting(true);
      TPrintRunResult r;
      try {
        r = RunDotMatrix(*this, *layout, printer, q);
      } catch (...) {
        // A failure in a job (the 1096's totals, say) leaves the printing state first, so
        // that the dialog can still be closed once its error box has shown it.
        dlg.SetPrinting(false);
        throw;
      }
      dlg.SetPrinting(false);
      if (!r.Error.isEmpty()) {
        // A job that cannot begin ("... (Starting Job)") or a write the spooler refused.
        fvprint::ShowPrintError(r.Error);
        return;
      }
      if (q.Align || q.Summary) dlg.AnnounceAlignment();
    };
    fvui::prompter().execDialog(dlg);
    returnToMark();
    return;
  }

  if (kind == 'L' && !layout->LaserUsesFormImages && !layout->FormImagesOnly) {
    FillClientAddress(PayerLinesFor(layout->LaserPayerLines));
    const QString printerName = fvMain ? fvMain->Settings().Printers[pkLaserForm] : QString();
    fvprint::TLaserPrinter printer(RawSinkFor(printerName));
    printer.SuppressZero = fvMain && fvMain->Settings().SuppressZero;
    // The soft fonts go once per program run, as a job of their own before the first dialog;
    // asked first unless AutoDownload, and left queued when the user declines.
    if (::LaserFontsQueued)
      ::LaserFontsQueued = !printer.DownloadFonts(!fvMain || fvMain->Settings().AutoDownload);
    TLaserDlg dlg(this);
    dlg.SetSingleRecord(single);
    PrintOnlyCounter = 0;
    dlg.SetupForForm(desc_.FormName, fvMain ? ::ProgramFolder : QString());
    if (layout->LaserInstructionsWithCopyC) dlg.SetInstructionsWithCopyC(true);
    dlg.SetAllowMarkPrinted(canMark);
    dlg.SetAutoRelease(!fvMain || fvMain->Settings().AutoRelease);
    dlg.ShowPrinter(printerName);
    dlg.SetClientInfo(clientId, clientName, contact, phone);
    if (fvMain) {
      const TfvSettings& s = fvMain->Settings();
      dlg.SetCopyARowOffset(static_cast<float>(s.LaserRowOffsets[layout->OffsetRow]));
      dlg.SetCopyAColOffset(static_cast<float>(s.LaserColOffsets[layout->OffsetRow]));
      dlg.SetSummaryRowOffset(static_cast<float>(s.LaserRowOffsets[layout->SummaryOffsetRow]));
      dlg.SetSummaryColOffset(static_cast<float>(s.LaserColOffsets[layout->SummaryOffsetRow]));
    }
    dlg.OnPrint = [&] {
      TPrintRequest q = BaseRequest();
      q.Summary = dlg.chSummary->isChecked();
      q.SingleCounter = single;
      q.TruncateTIN = dlg.TruncateTIN();
      q.FedCopyA = dlg.IsFedCopyA();
      q.Status = [&dlg](const QString& t) {
        if (t.isEmpty())
          dlg.ClearStatus();
        else
          dlg.ShowStatus(t);
      };
      RunLaserFromDialog(*this, *layout, dlg, printer, q);
    };
    fvui::prompter().execDialog(dlg);
    returnToMark();
    return;
  }

  // Form images: the printer set-up comes first (Cancel ends the request, nothing printed).
  FillClientAddress(PayerLinesFor(layout->GdiPayerLines));
  const QString printerName = SetupFormPrinter(*this);
  TGDIDlg dlg(this);
  if (!layout->TagOnCopy2Column.isEmpty())
    dlg.SetTagOnCopy2(ActiveClientRow().fieldByName(layout->TagOnCopy2Column).asBoolean());
  if (!layout->TagOnCopyCNote.isEmpty())
    dlg.SetW2TagC(ClientField("Notes").contains(layout->TagOnCopyCNote, Qt::CaseInsensitive));
  dlg.SetSingleRecord(single);
  PrintOnlyCounter = 0;
  dlg.SetupForForm(desc_.FormName);
  dlg.SetAllowMarkPrinted(canMark);
  dlg.ShowPrinter(printerName);
  dlg.SetClientInfo(clientId, clientName, contact, phone);
  if (fvMain) {
    const TfvSettings& s = fvMain->Settings();
    dlg.SetCopyARowOffset(static_cast<float>(s.GDIRowOffsets[layout->OffsetRow]));
    dlg.SetCopyAColOffset(static_cast<float>(s.GDIColOffsets[layout->OffsetRow]));
    dlg.SetSummaryRowOffset(static_cast<float>(s.GDIRowOffsets[layout->SummaryOffsetRow]));
    dlg.SetSummaryColOffset(static_cast<float>(s.GDIColOffsets[layout->SummaryOffsetRow]));
  }
  fvprint::TFormsDbTemplateStore store;
  dlg.OnPrint = [&] {
    TPrintRequest q = BaseRequest();
    q.Summary = dlg.chSummary->isChecked();
    q.InfoCopy1096 = dlg.chInfoCopy && dlg.chInfoCopy->isChecked();
    q.SingleCounter = single;
    q.TruncateTIN = dlg.TruncateTIN();
    q.PressureSealTemplates = layout->PressureSealTemplates;
    q.Status = [&dlg](const QString& t) {
      if (t.isEmpty())
        dlg.ClearStatus();
      else
        dlg.ShowStatus(t);
    };
    // On the PDF printer a document that is not split by recipient is one file of the PDF
    // folder named by the document.
    const QString pdfFolder = dlg.PdfOutputFolder();
    auto pdfFiles = std::make_shared<QStringList>();
    TOpenGdiTarget open = [printerName, pdfFolder, pdfFiles](const QString& docName, bool legal) {
      QString pdfFile;
      if (printerName.trimmed() == QLatin1String(fvprint::kPdfPrinterName)) {
        Vexmo::MakePrivateFolder(pdfFolder);
        pdfFile =
            QDir(pdfFolder).filePath(form_print_window_detail::DocumentFileName(docName) + ".pdf");
        if (!pdfFiles->contains(pdfFile)) *pdfFiles << pdfFile;
      }
      return fvprint::OpenPrinterTarget(printerName, docName, legal, pdfFile);
    };
    const TPrintRunResult r = RunGdiFromDialog(*this, *layout, dlg, store, open, q);
    // On the PDF printer the message names what was written and where.
    if (!r.Cancelled && r.Error.isEmpty() && dlg.IsPDFPrinter()) {
      const QString where = form_print_window_detail::PdfWrittenText(*pdfFiles + r.PdfFiles);
      if (!where.isEmpty())
        dlg.ShowStatus(r.Statuses.value(r.Statuses.size() - 1) + QStringLiteral("\r\n") + where);
    }
  };
  fvui::prompter().execDialog(dlg);
  returnToMark();
}

}  // namespace fvform
