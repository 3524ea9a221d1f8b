// The e-file run of a form window: the IRS FIRE transmittal of the window's returns through the
// one table-driven writer (TMagForm), filled as the form's registered e-file map says. It
// checks that the form has a map and the payer can file, shows the options dialog, hands the
// transmitter and payer data to the writer, walks the returns in the window's order, picks the
// ones of the run and fills their payee inputs, and reports the file written. The returns are
// read in one pass (fvdb::Table::forEachRow, as Verify and Totals read them) while the window is
// browsing, each column found once for the run (a column the table lacks too), and each record
// goes to the writer's new copy as it is made; of the calculated fields only those the map reads
// are worked out. Returns holding a
// value the file cannot carry (a negative amount the form does not allow, a number wider than
// its field) are listed by the writer when it finishes, and nothing is written.
//
// What it must never do: name a form (what differs is the map's); e-file a form without a map;
// leave the window detached or the cursor busy after an error, or touch the transmittal on disk
// before the whole run succeeded (the writer renames its new copy over the file only at its end,
// so a failed or cancelled run leaves the previous file as it was).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <array>
#include <cstring>
#include <memory>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/AppendDialog.h"
#include "efile/EFileMap.h"
#include "efile/FireChecks.h"
#include "efile/MagWriters.h"
#include "efile/PayeeInputs.h"
#include "efile/RunColumns.h"
#include "efile/SelDrive.h"
#include "efile/VendorInfo.h"
#include "platform/db/Table.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormRunScope.h"
#include "taxchild/FormWindow.h"

namespace fvform {

TPayeeContext TFormWindow::FirePayeeContext() const {
  TPayeeContext context;
  context.TaxYear = ClientText(QStringLiteral("TaxYear"));
  context.OfficeCode = ClientText(QStringLiteral("OfficeCode"));
  context.Payer.Client = [](const QString& column) -> QVariant {
    const fvdb::Field* f = FVDM->Client.findField(column);
    return f && !f->isNull() ? f->value() : QVariant();
  };
  context.Payer.TINType = ClientText(QStringLiteral("TINType"));
  context.Payer.TIN = ClientText(QStringLiteral("TIN"));
  return context;
}

// The returns a run of this client would report (its originals, or a correction client's
// corrected returns) whose values the file cannot carry, each "ID # n: " and the writer's own
// words; the run's writer refuses them at its end, so the user is told before the options.
bool TFormWindow::WarnFireRefusals() {
  const std::unique_ptr<fire::TReturnCheck> check =
      fire::TReturnCheck::ForForm(desc_.FormName, FirePayeeContext());
  if (!check || !txForm) return true;
  const bool corrections = CorrectionsClient();
  QStringList lines;
  {
    TFormRunScope scope(*txForm);
    const StateIdRunCache stateIds(*this);
    scope.Begin(RecordCount());
    fvdb::Table& table = *txForm;
    fvefile::TRunColumns columns(table);
    const TColumnGetter row = columns.Getter();
    // Only the returns the screen cannot clear are asked (most often none).
    check->PreparePass(table, &FVDM->Client, {PayerStateIdColumns(), PayerStateIds()});
    const auto visit = [&] {
      scope.Step();
      const bool reported = corrections ? ReturnIsReported(row, TEFileKind::CorrectionG) ||
                                              ReturnIsReported(row, TEFileKind::CorrectionC)
                                        : ReturnIsReported(row, TEFileKind::Originals);
      if (!reported) return;
      if (!check->MayRefuse()) return;
      const QStringList problems = check->Problems(row);
      if (problems.isEmpty()) return;
      const QString id = QStringLiteral("ID # %1: ").arg(row(QStringLiteral("Counter")).toInt());
      for (const QString& p : problems) lines << id + p;
    };
    WalkReturns(table, visit);
  }
  if (lines.isEmpty()) return true;
  const QString caption = QStringLiteral("CAUTION: Form \"") + windowTitle() +
                          QStringLiteral("\" holds values the IRS electronic file cannot carry");
  const QString text =
      QStringLiteral("These returns hold values the IRS electronic file cannot carry:\r\n") +
      fire::RefusalListText(lines) +
      QStringLiteral(
          "\r\n\r\nNo file is written while one of them is reported. Correct them, or uncheck "
          "their \"Efile\" indicator (or exclude their state), and run again.\r\n\r\nDo you "
          "still want to continue?");
  return fvui::prompter().message(fvui::MessageKind::Warning, caption, text, fvui::ButtonSet::YesNo,
                                  1, true) == fvui::DialogResult::Yes;
}

void TFormWindow::muMainFileMagMediaClick() {
  if (desc_.EFileRun) {  // a form with a filing file of its own
    desc_.EFileRun(*this);
    return;
  }
  RefreshPayerHeader();
  const QString formName = desc_.FormName;
  // 0. A form without an e-file map cannot be e-filed: nothing is asked, opened or written.
  const fvefile::TEFileMap* const map = fvefile::EFileMapOf(formName);
  if (!map)
    Vexmo::ErrorAbort(QStringLiteral("Electronic reporting is not available for Form ") + formName +
                      QStringLiteral(".\r\n\r\nNo file has been written."));
  // A map the writer cannot follow would write a wrong file: refused the same way.
  if (const QStringList problems = fire::MapProblems(*map); !problems.isEmpty())
    Vexmo::ErrorAbort(QStringLiteral("Electronic reporting is not available for Form ") + formName +
                      QStringLiteral(":\r\n\r\n") + problems.join(QStringLiteral("\r\n")) +
                      QStringLiteral("\r\n\r\nNo file has been written."));
  // 1. A payer without a TIN cannot file.
  if (ClientText(QStringLiteral("TIN")).trimmed().isEmpty())
    Vexmo::ErrorAbort(QStringLiteral("A Taxpayed ID is required for\r\n\r\n") +
                      ClientText(QStringLiteral("Name1")) +
                      QStringLiteral("\r\n\r\nSee Edit Filer \"") + ::ActiveClientId +
                      QStringLiteral("\" on the 'File' menu"));
  // 2. The form's own refusal (a client setting the form needs, say).
  if (desc_.OutputAllowed && !desc_.OutputAllowed(*this)) return;
  // 3. Something to report.
  if (!CheckReturnsToReport(true, CorrectionsClient())) return;
  // 3a. Returns the file cannot carry are told of now, before anything is chosen or begun.
  if (!WarnFireRefusals()) {
    if (TINEdit) TINEdit->setFocus();
    return;
  }
  // 4. The options.
  if (!fmSelectDrive) fmSelectDrive = new TfmSelectDrive(fvMain);
  if (ShowEFileOptions(ClientText(QStringLiteral("TaxYear"))) != QDialog::Accepted) {
    if (TINEdit) TINEdit->setFocus();
    fvui::abortSilently();
  }
  TfmSelectDrive& options = *fmSelectDrive;
  // 5./6. The writer of the form, named for the destination.
  EFileFormName = formName;
  QCoreApplication::processEvents();
  bool success = false;
  QString fileName;
  int leftOut = 0;  // returns of the run the options' state exclusion left out
  std::unique_ptr<TMagForm> writer;
  try {
    writer = std::make_unique<TMagForm>(formName);
    writer->SetFileName(options.GetDestinationFolder(), EFileStateCode, ::ActiveClientId, formName);
  } catch (const TMagError& e) {
    Vexmo::ErrorAbort(e.text());
  }
  // The software vendor of the transmitter record: the installation's settings. Not set, the
  // file names no vendor, and the user is told what is missing and where it comes from.
  writer->TVendor = fvvendor::FireVendor();
  if (!writer->TVendor.IsComplete())
    fvui::prompter().information(QStringLiteral("Electronic Reporting: ") + formName,
                                 fvvendor::FireVendorMissingText(writer->TVendor));
  writer->OnExisting = ExistingTransmittalHandler();
  writer->OnScanProgress = ScanWaitHandler();
  writer->OnCannotCreate = CannotCreateHandler();
  writer->CurrentPayerTIN = ClientText(QStringLiteral("TIN"));
  // Another user's run on the same transmittal: this one waits for it, and says so.
  writer->OnLockWait = [formName, file = writer->FileName,
                        shown = QString()](const QString& holder) mutable {
    if (fvMain && holder != shown)  // once per holder, not at every attempt
      fvMain->ShowNotification(QStringLiteral("Electronic Reporting: ") + formName,
                               QStringLiteral("Waiting for ") + holder +
                                   QStringLiteral(" to finish writing ") +
                                   QDir::toNativeSeparators(file));
    shown = holder;
    QCoreApplication::processEvents();
  };
  const TEFileKind kind = options.IsCorrectionG()   ? TEFileKind::CorrectionG
                          : options.IsCorrectionC() ? TEFileKind::CorrectionC
                                                    : TEFileKind::Originals;
  {
    TFormRunScope scope(*txForm);
    const StateIdRunCache stateIds(*this);
    try {
      // 7. Open (scan and append dialog of an existing transmittal).
      if (!writer->Open()) fvui::abortSilently();
      if (fvMain)
        fvMain->ShowNotification(
            QStringLiteral("Electronic Reporting: ") + formName,
            QStringLiteral("Appending ") + QDir::toNativeSeparators(writer->FileName));
      QCoreApplication::processEvents();
      // 8. The pass over the table.
      scope.Begin(RecordCount());
      // 9. Transmitter and payer.
      const auto t = [](const char* column) {
        return FVDM->Transmitter.fieldByName(QLatin1String(column)).asString();
      };
      if (!FVDM->Transmitter.active()) FVDM->Transmitter.open();
      writer->TPaymentYear = options.ReportingYear;
      writer->TPriorYearData = options.IsPriorYear();
      writer->TTransmitterTIN = t("TIN");
      writer->TTransmitterControlCode = t("TCC");
      writer->TTestFile = options.IsTestFile();
      writer->TForeignEntity =
          FVDM->Transmitter.fieldByName(QStringLiteral("ForeignEntity")).asBoolean();
      writer->TTransmitterName = t("Name1").toUpper();
      writer->TTransmitterName2 = t("Name2").toUpper();
      writer->TCompanyName = t("CompanyName1").toUpper();
      writer->TCompanyName2 = t("CompanyName2").toUpper();
      writer->TCompanyAddress = t("CompanyAddress").toUpper();
      writer->TCompanyCity = t("CompanyCity").toUpper();
      writer->TCompanyState = t("CompanyState").toUpper();
      writer->TCompanyZip = t("CompanyZip").toUpper();
      writer->TContactName = t("ContactName").toUpper();
      writer->TContactPhone = t("ContactTelephone").toUpper();
      writer->TContactEmail = t("ContactEmail").toUpper();
      const QString taxYear = ClientText(QStringLiteral("TaxYear"));
      const bool cfspClient = ClientFlag(QStringLiteral("CFSP"));
      writer->APaymentYear = taxYear;
      const bool stateFileCfsp = map->Cfsp == fvefile::TCfspRule::StateFile &&
                                 !EFileStateCode.isEmpty() &&
                                 map->CfspStateFiles.contains(EFileStateCode.toUpper());
      writer->ACombinedFedState = stateFileCfsp || (map->PayerCombinedFiler && cfspClient);
      writer->APayerTIN = ClientText(QStringLiteral("TIN"));
      writer->ANameControl = ClientText(QStringLiteral("NameControl"));
      writer->ALastFiling = ClientFlag(QStringLiteral("FinalReturn"));
      writer->AForeignEntity = FVDM->EffectiveForeign();
      writer->APayerName = FVDM->EffectiveName1().toUpper();
      writer->APayerName2 = FVDM->EffectiveName2().toUpper();
      writer->ATransferAgent = FVDM->EffectiveTransferAgent();
      writer->AShippingAddress = FVDM->EffectiveStreet1().toUpper();
      writer->ACity = FVDM->EffectiveCity().toUpper();
      writer->AState = FVDM->EffectiveState();
      writer->AZip = FVDM->EffectiveZip() + FVDM->EffectiveZipExt();
      writer->AForeignAddress = FVDM->EffectiveStreet3().toUpper();
      writer->APhone = ClientText(QStringLiteral("TelephoneForQuestions"));
      writer->WritePayer();

      // 10. One payee record per return of the run.
      TPayeeContext context = FirePayeeContext();
      fvdb::Table& table = *txForm;
      fvefile::TRunColumns columns(table);
      const TColumnGetter row = columns.Getter();
      const auto text = [&row](const char* column) {
        return row(QLatin1String(column)).toString();
      };
      // The options do not change during the run: each state's answer is asked once.
      QHash<QString, bool> excludedStates;
      const auto excluded = [&options, &excludedStates](const QString& state, bool foreign) {
        if (foreign) return options.IsStateExcluded(state, true);
        auto known = excludedStates.constFind(state);
        if (known == excludedStates.constEnd())
          known = excludedStates.insert(state, options.IsStateExcluded(state, false));
        return *known;
      };
      const bool programState = map->Cfsp == fvefile::TCfspRule::ProgramState;
      if (!FVDM->CFSPPS.active()) FVDM->CFSPPS.open();
      FVDM->CFSPPS.setIndexName(QStringLiteral("CFSPPS"));
      // The codes of the program states, looked up once per state for the run.
      QHash<QString, int> cfspCodes;
      const auto visit = [&] {
        scope.Step();
        if (!ReturnIsReported(row, kind)) return;
        if (EFileStateCode.isEmpty() ? FederalReturnStateExcluded(*map, row, excluded)
                                     : ReturnStateExcluded(*map, row, excluded)) {
          ++leftOut;
          return;
        }
        // The Combined Federal/State code of the return's program state.
        context.StateCode = 0;
        if (programState && !row(QStringLiteral("Foreign")).toBool() && cfspClient &&
            !text("CFSP").trimmed().isEmpty()) {
          const QString state = text("CFSP").trimmed().toUpper();
          auto code = cfspCodes.constFind(state);
          if (code == cfspCodes.constEnd()) {
            int found = 0;
            if (FVDM->CFSPPS.findKey({state}))
              found = FVDM->CFSPPS.fieldByName(QStringLiteral("CFSP")).asString().trimmed().toInt();
            code = cfspCodes.insert(state, found);
          }
          context.StateCode = *code;
        }
        // A combined state file: the code of its state for the returns of that state.
        if (stateFileCfsp &&
            row(map->CfspStateColumn).toString().trimmed().toUpper() ==
                EFileStateCode.toUpper()) {
          const QString state = EFileStateCode.toUpper();
          auto code = cfspCodes.constFind(state);
          if (code == cfspCodes.constEnd()) {
            int found = 0;
            if (FVDM->CFSPPS.findKey({state}))
              found = FVDM->CFSPPS.fieldByName(QStringLiteral("CFSP")).asString().trimmed().toInt();
            code = cfspCodes.insert(state, found);
          }
          context.StateCode = *code;
        }
        FillPayee(*writer, *map, row, context);
        writer->WritePayee();
        writer->ReleasePayeeText();
      };
      // Only the calculated fields the map reads are worked out for each return.
      WalkReturns(table, visit);
      // 11. End of payer, state totals, end of transmission: the file is put in place here.
      writer->WriteEndOfPayer();
      writer->WriteStateTotals();
      writer->FinishTransmittal();
      fileName = writer->FileName;
      success = true;
    } catch (const TMagError& e) {
      writer->CloseFile();
      if (fvMain) fvMain->ShowNotification(QString(), QString());
      Vexmo::ErrorAbort(e.text());
    } catch (...) {
      writer->CloseFile();
      if (fvMain) fvMain->ShowNotification(QString(), QString());
      throw;
    }
    writer->CloseFile();
  }
  writer.reset();
  if (!success) return;
  // 12. The report of the file written.
  const QString shown = QDir::toNativeSeparators(fileName);
  if (fvMain)
    fvMain->ShowNotification(QStringLiteral("Electronic Reporting: ") + formName,
                             shown + QStringLiteral(" successfully written"));
  if (!EFileStateCode.isEmpty()) {
    Vexmo::ShowInfoAt(windowTitle() + QStringLiteral(" has been successfully written to\r\r") +
                          shown + QStringLiteral(".\r\rSubmit this file to the filer's state (\"") +
                          EFileStateCode +
                          QStringLiteral("\"), not the Internal Revenue Service.\r\rRefer to "
                                         "your state's Dept. of Revenue for delivery "
                                         "instructions."),
                      -1, -1);
    if (fvMain) fvMain->SetExploreFolder(QFileInfo(fileName).absolutePath());
  } else {
    Vexmo::ShowInfoAt(windowTitle() + QStringLiteral(" has been successfully written to\r\r") +
                          shown +
                          QStringLiteral(".\r\rYou can continue appending information returns to "
                                         "this file.\rSend your completed file to the IRS FIRE "
                                         "System or Formvale's EFILE Service!") +
                          (leftOut > 0 ? QStringLiteral("\r\r%1 return(s) excluded for their "
                                                        "state were left out.")
                                             .arg(leftOut)
                                       : QString()),
                      -1, -1);
  }
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  if (TINEdit) TINEdit->setFocus();
}

}  // namespace fvform
