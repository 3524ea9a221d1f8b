// The form-image driver of the form windows: each checked copy is one document in which every
// return's page is composed from the copy's templates with their "~" tokens filled, or, for the
// copy without a template (Copy A on the pre-printed form), the values drawn as text on the
// print grid. The pass protocol (marks only after the last copy's document was written, a
// missing template ends the run naming it) is the printing subsystem's RunGdiPasses. On the
// PDF printer a pass the dialog set up for one PDF per recipient starts each return's own
// document (named by the chosen field); encrypted files are listed in the delivery index of
// the run's folder. The run never keeps the open password beyond the dialog's copy.
#include <QCheckBox>
#include <QFont>
#include <QPen>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "printing/CopyTable.h"
#include "printing/FormTemplate.h"
#include "printing/GDIDlg.h"
#include "printing/GdiRun.h"
#include "printing/PageComposition.h"
#include "printing/PdfOutput.h"
#include "printing/PrintError.h"
#include "printing/PrintGrid.h"
#include "printing/RecipientPdf.h"
#include "printing/TemplateCodes.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormFiles.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormPrintRun.h"
#include "taxchild/FormWindow.h"
#include "platform/ui/FontFaces.h"

namespace fvform {

namespace form_print_gdi_detail {

// Starts the current return's own PDF: named by the chosen field, combined with the other
// returns of the same recipient (same TIN) when combining, listed for delivery when encrypted
// (the recipient and number columns of the delivery row are the layout's).
void StartRecipientPdf(fvprint::TRecipientPdfTarget& target, const TPrintContext& ctx,
                       const TFormPrintLayout& layout, bool legal) {
  const QString& formName = layout.FormName;
  const QString tin = ctx.Trimmed(QStringLiteral("TIN"));
  const QString recipient =
      tin.isEmpty() ? QString() : ctx.Trimmed(QStringLiteral("TINType")) + ":" + tin;
  fvprint::DeliveryRow row;
  QStringList names;
  for (const QString& field : layout.DeliveryNameFields) names << ctx.Trimmed(field);
  row.Recipient = names.join(QLatin1Char(' '));
  row.Account = ctx.Trimmed(layout.DeliveryNumberField);
  row.EMail = ctx.Trimmed(QStringLiteral("Email"));
  row.Form = formName;
  row.Filer = ctx.ClientText(QStringLiteral("Name1")).trimmed();
  target.StartRecipient(ctx.Text(target.NamingField()), recipient, row, legal);
}

}  // namespace form_print_gdi_detail

namespace {

void SetPrinterFont(QPainter& painter, int points) {
  QFont f(fvui::FontFace(QStringLiteral("Courier")));
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(points);
  painter.setFont(f);
}

// Draws text items on the grid of the target (font 10 points unless the item has its own).
void DrawGridItems(fvprint::TPageTarget& target, const fvprint::PrintGrid& grid,
                   const QVector<TPrintItem>& items, const TPrintContext& ctx, bool suppressZero,
                   bool correctedFlag) {
  QPainter& p = target.Painter();
  const int clipBottom = target.Clip().bottom();
  for (const TPrintItem& i : items) {
    if (i.When && !i.When(ctx)) continue;
    QString text;
    if (i.Text)
      text = i.Text(ctx);
    else if (i.Amount && i.ShowZero)
      text = fvprint::FormatAmountIf(i.Amount(ctx), i.Mask, i.ShowZero(ctx), correctedFlag);
    else if (i.Amount)
      text = fvprint::FormatAmount(i.Amount(ctx), i.Mask, suppressZero, correctedFlag);
    if (text.trimmed().isEmpty()) continue;
    SetPrinterFont(p, i.Points > 0 ? i.Points : 10);
    grid.PrintAt(p, i.Line, i.Column, text, clipBottom);
  }
  SetPrinterFont(p, 10);
}

class TGdiPasses : public TFormPassDriver<fvprint::IGdiDriver> {
 public:
  TGdiPasses(TFormWindow& w, const TFormPrintLayout& layout, const TPrintRequest& q,
             const TGdiOptions& o, TPrintRunResult& r)
      : TFormPassDriver(w, layout, q, r), o_(o) {}

  bool Legal(const fvprint::TCopySelection& copy) const {
    const fvprint::TemplateComposition* c = CompositionOf(copy.CopyName, copy.Templates.size());
    return c && c->Legal && !o_.SuppressPrintSet;
  }

  // The composition of a copy: the layout's own for the copy's name, else the one for its
  // number of templates (none: nullptr).
  const fvprint::TemplateComposition* CompositionOf(const QString& copyName,
                                                    qsizetype templates) const {
    const auto named = layout_.CopyCompositions.constFind(copyName);
    if (named != layout_.CopyCompositions.constEnd()) return &*named;
    const auto found = layout_.Compositions.constFind(static_cast<int>(templates));
    return found != layout_.Compositions.constEnd() ? &*found : nullptr;
  }

  int PrintPass(fvprint::TPageTarget& target, const fvprint::TCopySelection& copy,
                fvprint::ITemplateStore& store, QList<qint64>& printed) override {
    SayPrintStatus(r_, q_, "Printing copy " + copy.CopyName);
    QStringList templates = copy.Templates;
    if (copy.PressureSeal && q_.PressureSealTemplates) {
      const std::optional<QStringList> chosen = q_.PressureSealTemplates();
      if (!chosen) {
        cancelled_ = true;
        return 0;
      }
      templates = *chosen;
    }
    const bool textMode = templates.isEmpty();
    const bool fedCopyA = textMode && copy.CopyName == QLatin1String("A");
    const int nSlots = layout_.Slots;
    const bool legal = Legal(copy);
    const bool corrected = ActiveClientRow().fieldByName("CorrectedReturns").asBoolean();
    fvprint::PrintGrid grid = target.Grid();
    grid.RowOffset = o_.CopyARowOffset;
    grid.ColumnOffset = o_.CopyAColOffset;
    grid.FormHeight = layout_.TextFormHeight;
    if (fvMain) {
      grid.VReg = fvprint::ValidVReg(fvMain->Settings().VReg);
      grid.AdjustClipping = fvMain->Settings().AdjustClipping;
    }
    fvdb::Table& t = *w_.txForm;
    TPrintWalkGuard guard(t);
    auto* perRecipient = dynamic_cast<fvprint::TRecipientPdfTarget*>(&target);
    const QStringList payer = textMode && layout_.GdiTextPayerLines >= 0
                                  ? PayerLinesFor(layout_.GdiTextPayerLines)
                                  : CurrentPayerLines();
    int slot = 0, count = 0;
    ForEachPrintableReturn(
        t, q_.SingleCounter, [this] { return CancelRequested(); },
        [&](qint64 counter) {
          TPrintContext ctx = MakePrintContext(t, layout_, payer);
          ctx.SuppressDashes = q_.SuppressDashes;
          ctx.FedCopyA = fedCopyA;
          ctx.TruncateTIN = q_.TruncateTIN && !fedCopyA;
          if (perRecipient) {
            // Each recipient's pages are a document of their own, from the top of a page.
            form_print_gdi_detail::StartRecipientPdf(*perRecipient, ctx, layout_, legal);
            slot = 0;
          } else if (count > 0 && slot == 0) {
            target.NewPage(legal);
          }
          const bool zeros =
              layout_.ZeroRuleColumn.isEmpty() ? corrected : ctx.Flag(layout_.ZeroRuleColumn);
          if (textMode) {
            grid.FormIndex = static_cast<float>(slot);
            DrawGridItems(target, grid, layout_.GdiText, ctx, q_.SuppressZero, zeros);
            slot = (slot + 1) % (layout_.TextSlots > 0 ? layout_.TextSlots : nSlots);
          } else {
            const fvprint::TemplateComposition* found =
                CompositionOf(copy.CopyName, templates.size());
            if (found && found->OmitApartment) ctx.Recipient = RecipientLines(t, true);
            const auto tokens = TokenValues(layout_, ctx, q_.SuppressZero, zeros);
            PlaceTemplates(target, grid, store, copy.CopyName, templates, tokens, slot);
            slot = slot % nSlots;
          }
          ++count;
          printed << counter;
        },
        layout_.PrintsReturn, &q_);
    // A last sheet holding one copy of the layout's filler form in its upper half gets a blank
    // form in its lower half (every token empty).
    const bool filler = (!layout_.BlankFillerTemplate.isEmpty() && templates.size() == 1 &&
                         templates.first() == layout_.BlankFillerTemplate) ||
                        layout_.BlankFillerCopies.contains(copy.CopyName);
    if (!textMode && !perRecipient && count > 0 && slot > 0 && slot < nSlots && !cancelled_ &&
        filler) {
      QHash<QString, QString> tokens =
          TokenValues(layout_, MakePrintContext(t, layout_, CurrentPayerLines()), true, false);
      for (auto it = tokens.begin(); it != tokens.end(); ++it) it.value().clear();
      // Codes no table knows print as their own text: on the blank form they print nothing.
      const fvprint::TemplateComposition* c = CompositionOf(copy.CopyName, templates.size());
      if (c) {
        QSet<QString> codes;
        for (const QString& id : templates)
          for (const QString& code : fvprint::LoadTemplate(store, id).Tokens()) codes << code;
        for (const QString& code : codes) tokens.insert(code, QString());
      }
      while (slot > 0 && slot < nSlots)
        PlaceTemplates(target, grid, store, copy.CopyName, templates, tokens, slot);
    }
    r_.Printed = count;
    return count;
  }

 private:
  // Places the return's templates by the layout's composition for their number, from `slot`
  // (set to the slot of the next return); a number without a composition stops the pass.
  void PlaceTemplates(fvprint::TPageTarget& target, const fvprint::PrintGrid& grid,
                      fvprint::ITemplateStore& store, const QString& copyName,
                      const QStringList& ids, const QHash<QString, QString>& tokens, int& slot) {
    const int nSlots = layout_.Slots;
    const fvprint::TemplateComposition* found = CompositionOf(copyName, ids.size());
    if (!found || found->Pieces.size() != ids.size())
      throw fvprint::ETemplateError(
          QStringLiteral("The %1 form has no page layout for a copy of %2 templates")
              .arg(layout_.FormName)
              .arg(ids.size()));
    const fvprint::TemplateComposition& composition = *found;
    for (int i = 0; i < composition.Pieces.size(); ++i) {
      const fvprint::TemplatePiece& piece = composition.Pieces.at(i);
      if (piece.OnlySlot >= 0 && piece.OnlySlot != slot) continue;
      const fvprint::PlacedPiece placed =
          fvprint::PlacePiece(piece, slot, nSlots, o_.NudgeHorizontal, o_.NudgeVertical);
      const QRect dest = fvprint::PiecePixels(grid, piece, placed, target.Clip());
      if (placed.CutLineY >= 0) DrawCutLine(target, grid, dest, placed.CutLineY);
      const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, ids.at(i));
      fvprint::ReplayTemplate(target.Painter(), tpl, dest, fvprint::TokenTable(tokens));
    }
    slot = fvprint::NextSlot(composition, slot, nSlots);
  }

  // The dotted cut line across the rectangle's width at `inches` from the paper's top (no
  // nudge), the pen then set back.
  static void DrawCutLine(fvprint::TPageTarget& target, const fvprint::PrintGrid& grid,
                          const QRect& across, double inches) {
    QPainter& p = target.Painter();
    const QPen old = p.pen();
    QPen dotted(Qt::black);
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    const int y = static_cast<int>(inches * grid.PrinterPixelsPerInchY - grid.PrinterOffsetY);
    p.drawLine(across.left(), y, across.right(), y);
    p.setPen(old);
  }

  const TGdiOptions& o_;
};

}  // namespace

void PrintGdi1096(TFormWindow& w, const TFormPrintLayout& layout, fvprint::TPageTarget& target,
                  fvprint::ITemplateStore& store, const TPrintRequest& q, float rowOffset,
                  float colOffset) {
  const fvdb::Table& client = ActiveClientRow();
  auto text = [&](const char* c) { return client.fieldByName(c).asString(); };
  auto flag = [&](const char* c) { return client.fieldByName(c).asBoolean(); };
  w.QuietTotals = true;
  w.muMainFileTotalsClick();
  const bool corrected = flag("CorrectedReturns");
  auto filer = [&](fvprint::Transmittal1096Filer& v) {
    v.Contact = text("ContactForQuestions");
    v.Phone = text("TelephoneForQuestions");
    v.EMail = text("EMail");
    v.Fax = text("Fax");
    v.TinFormatted = Vexmo::FormatTIN(text("TINType"), text("TIN"), q.SuppressDashes);
    v.TinType = text("TINType");
    v.TaxWithheld = w.SummaryTaxWithheld.toDouble();
    v.FinalReturn = flag("FinalReturn");
    v.SuppressZero = q.SuppressZero;
    v.CorrectedReturnsFlag = corrected;
  };
  if (q.InfoCopy1096) {
    fvprint::SummaryValues v;
    filer(v);
    v.CorrectedReturns = corrected;
    v.TodayShort = QDate::currentDate().toString("MM/dd/yy");
    v.PayerLines = CurrentPayerLines();
    v.FormCount = w.SummaryFormCount;
    v.TotalAmount = w.SummaryTotalAmount.toDouble();
    v.TypeOfReturn = layout.TypeOfReturn;
    const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, QStringLiteral("1096"));
    // The information copy stands 0.625 inch from the paper's left edge and 0.25 inch from
    // its top; the row and column offsets do not move a template.
    const QRect dest = fvprint::PlaceTemplate(target.Grid(), kInfoCopy1096Left, kInfoCopy1096Top,
                                              tpl.WidthIn, tpl.HeightIn, target.Clip());
    fvprint::ReplayTemplate(target.Painter(), tpl, dest,
                            fvprint::TokenTable(fvprint::SummaryCodes(v)));
    return;
  }
  fvprint::Preprinted1096Values v;
  filer(v);
  v.Name1 = text("Name1");
  v.Name2 = text("Name2");
  v.Street1 = text("Street1");
  v.Street2 = text("Street2");
  v.CityLine = flag("Foreign") ? Vexmo::FitCityLine40(text("Street3"), text("MMREFForeignState"),
                                                      text("MMREFPostalCode"), QString())
                               : Vexmo::FormatCityLine40(text("City"), text("State"), text("Zip"),
                                                         text("ZipExt"));
  v.Count = w.SummaryFormCount;
  v.TotalReported = w.SummaryTotalAmount.toDouble();
  v.FormName = layout.FormName;
  v.TypeColumn = layout.Gdi1096TypeColumn;
  fvprint::PrintGrid grid = target.Grid();
  grid.RowOffset = rowOffset;
  grid.ColumnOffset = colOffset;
  grid.FormIndex = 0;
  SetPrinterFont(target.Painter(), 10);
  for (const fvprint::GridText& item : fvprint::Preprinted1096Items(v))
    grid.PrintAt(target.Painter(), item.Line, item.Column, item.Text, target.Clip().bottom());
}

TPrintRunResult RunGdi(TFormWindow& w, const TFormPrintLayout& layout,
                       fvprint::TCopySelection& copies, fvprint::ITemplateStore& store,
                       const TOpenGdiTarget& open, const TPrintRequest& q, const TGdiOptions& o) {
  TPrintRunResult r;
  SayPrintStatus(r, q, QString());
  if (q.Summary) {
    const QString name = layout.TransmittalName;
    if (layout.TransmittalOptions && !layout.TransmittalOptions(w)) return r;
    SayPrintStatus(r, q, !layout.TransmittalPreparing.isEmpty()
                             ? layout.TransmittalPreparing
                             : QStringLiteral("Preparing Transmittal ") + name);
    if (layout.BeforeTransmittal) {
      QString why;
      if (!layout.BeforeTransmittal(w, why)) {
        if (!why.isEmpty()) {
          r.Error = why;
          SayPrintStatus(r, q, why);
        }
        return r;
      }
    }
    std::unique_ptr<fvprint::TPageTarget> target = open(w.windowTitle() + " " + name, false);
    if (!target || !target->ErrorText().isEmpty()) {
      r.Error = target ? target->ErrorText()
                       : QStringLiteral("Unable to open the document for the ") + name;
      if (target) target->Abort();
      return r;
    }
    w.Printing = true;
    try {
      if (layout.GdiTransmittal)
        layout.GdiTransmittal(w, *target, store, q.SummaryTemplates, q, o.SummaryRowOffset,
                              o.SummaryColOffset);
      else
        PrintGdi1096(w, layout, *target, store, q, o.SummaryRowOffset, o.SummaryColOffset);
    } catch (const fvprint::ETemplateError& e) {
      w.Printing = false;
      target->Abort();
      r.Error = e.Message;
      return r;
    } catch (...) {
      w.Printing = false;
      target->Abort();
      throw;
    }
    w.Printing = false;
    if (!target->Finish()) {
      r.Error = QStringLiteral("Unable to write the document for the ") + name;
      return r;
    }
    ++r.Passes;
    SayPrintStatus(r, q,
                   !layout.TransmittalComplete.isEmpty()
                       ? layout.TransmittalComplete
                       : QStringLiteral("Transmittal %1 is complete and is now printing").arg(name));
    return r;
  }
  if (layout.ChooseReturns && !layout.ChooseReturns(w, q.SingleCounter != 0)) return r;
  TGdiPasses driver(w, layout, q, o, r);
  auto openPass = [&](const QString& copyName) {
    return open(w.windowTitle() + " (" + copyName + ")", driver.Legal(copies));
  };
  w.Printing = true;
  fvprint::GdiRunResult run;
  try {
    run = fvprint::RunGdiPasses(copies, driver, store, openPass, q.MarkPrinted);
  } catch (...) {
    w.Printing = false;
    throw;
  }
  w.Printing = false;
  EndPassRun(r, q, run.Passes, run.Cancelled, run.Error);
  return r;
}

TPrintRunResult RunGdiFromDialog(TFormWindow& w, const TFormPrintLayout& layout, TGDIDlg& dlg,
                                 fvprint::ITemplateStore& store, const TOpenGdiTarget& open,
                                 const TPrintRequest& request) {
  TPrintRequest q = request;
  q.CancelRequested = [&dlg] { return dlg.Cancelled; };
  q.ProgressTotal = [&dlg](int total) { dlg.SetProgressTotal(total); };
  q.ProgressStep = [&dlg] { dlg.StepProgress(); };
  dlg.Cancelled = false;
  TGdiOptions o;
  o.NudgeHorizontal = dlg.NudgeHorizontal();
  o.NudgeVertical = dlg.NudgeVertical();
  o.CopyARowOffset = dlg.CopyARowOffset();
  o.CopyAColOffset = dlg.CopyAColOffset();
  o.SummaryRowOffset = dlg.SummaryRowOffset();
  o.SummaryColOffset = dlg.SummaryColOffset();
  o.SuppressPrintSet = fvMain && fvMain->Settings().SuppressPrintSet;
  if (dlg.chSummary->isChecked()) {
    q.Summary = true;
    q.SummaryTemplates = fvprint::CopiesForForm(dlg.FormName, false,
                                                !dlg.chApproved || dlg.chApproved->isChecked())
                             .Boxes.value(fvprint::CopyKey::Summary)
                             .Templates;
    fvprint::TCopySelection none{fvprint::FormCopies{}};
    dlg.SetPrinting(true);
    TPrintRunResult r;
    try {
      r = RunGdi(w, layout, none, store, open, q, o);
    } catch (...) {
      dlg.SetPrinting(false);  // closable again before the error box shows the failure
      throw;
    }
    dlg.SetPrinting(false);
    // A job that failed is told in the error box, once the dialog can be closed again.
    if (r.Error.isEmpty())
      dlg.ShowStatus(r.Statuses.value(r.Statuses.size() - 1));
    else
      fvprint::ShowPrintError(r.Error);
    return r;
  }
  TPrintRunResult r;
  if (layout.ChooseReturns && !layout.ChooseReturns(w, q.SingleCounter != 0)) return r;
  SayPrintStatus(r, q, QString());
  if (fvMain) fvMain->ClearStatusText();
  // The dialog asks the pressure-seal templates when it selects that copy, before the pass's
  // document opens; the driver does not ask again.
  dlg.PressureSealChoice = q.PressureSealTemplates;
  q.PressureSealTemplates = nullptr;
  TGdiPasses driver(w, layout, q, o, r);
  fvprint::TRecipientPdfRun pdfRun;
  auto openPass = [&](const QString& copyName) -> std::unique_ptr<fvprint::TPageTarget> {
    if (dlg.IsPDFPrinter() && dlg.DistinctPDFs && !dlg.PDFNaming.isEmpty()) {
      auto target = std::make_unique<fvprint::TRecipientPdfTarget>(
          dlg.PdfJobFolder, PdfNamingFieldOf(w.Description(), dlg.PDFNaming), dlg.PDFCombine,
          dlg.PDFEncrypted, dlg.PDFPassword(),
          &pdfRun);
      target->SetFullTinNames(dlg.PDFFullTIN);
      return target;
    }
    return open(w.windowTitle() + " (" + copyName + ")", driver.Legal(dlg.CurrentCopy()));
  };
  w.Printing = true;
  fvprint::GdiRunResult run;
  try {
    run = fvprint::RunGdiDialogPasses(dlg, driver, store, openPass);
  } catch (...) {
    w.Printing = false;
    dlg.SetPrinting(false);
    throw;
  }
  w.Printing = false;
  // The delivery index of the encrypted files: written only after a run that ended well.
  const bool passesFailed = !run.Error.isEmpty();  // the pass runner has told it
  if (run.Error.isEmpty() && !run.Cancelled && pdfRun.Encrypted && !pdfRun.Delivery.isEmpty()) {
    QStringList list =
        QStringList{fvprint::TRecipientPdfOutput::DeliveryHeader()} + pdfRun.Delivery;
    QStringList list2;
    const QString clientId = ActiveClientRow().fieldByName("Id").asString().trimmed();
    if (!taxfiles::WritePDFDeliveryIndex(true, true, dlg.FormName, clientId, dlg.PdfJobFolder, list,
                                         list2))
      run.Error = QStringLiteral("Unable to write the PDF delivery index in ") + dlg.PdfJobFolder;
  }
  if (dlg.IsPDFPrinter() && fvMain) fvMain->ResetPdfDriverSettings();
  r.PdfFiles = QStringList(pdfRun.Taken.cbegin(), pdfRun.Taken.cend());
  r.PdfFiles.sort();
  EndPassRun(r, q, run.Passes, run.Cancelled, run.Error);
  if (!run.Error.isEmpty() && !passesFailed) fvprint::ShowPrintError(run.Error);
  return r;
}

}  // namespace fvform
