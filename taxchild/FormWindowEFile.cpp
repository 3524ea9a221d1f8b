// The e-file run of a form window: the IRS FIRE transmittal of the window's returns through the
// form's writer (TMag1099MISC, TMag1099K, TMag1099LTC; any other IRS form through TMagForm). It
// checks that the payer can file, shows the options dialog, hands the transmitter and payer data
// to the writer, walks the returns in the window's order, picks the ones of the run and fills
// their payee inputs, and reports the file written. Returns holding a value the file cannot
// carry (a negative amount the form does not allow, a number wider than its field) are listed
// by the writer when it finishes, and nothing is written.
//
// What it must never do: leave the window detached or the cursor busy after an error, or
// touch the transmittal on disk before the whole run succeeded (the writer replaces the file
// only at its end, so a failed or cancelled run leaves the previous file as it was).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <memory>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/AppendDialog.h"
#include "efile/MagWriters.h"
#include "efile/PayeeInputs.h"
#include "efile/SelDrive.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"

namespace fvform {

namespace {

std::unique_ptr<TMagForm> MakeWriter(const QString& formName) {
  if (formName == QLatin1String("1099-MISC")) return std::make_unique<TMag1099MISC>();
  if (formName == QLatin1String("1099-K")) return std::make_unique<TMag1099K>();
  if (formName == QLatin1String("1099-LTC")) return std::make_unique<TMag1099LTC>();
  return std::make_unique<TMagForm>(formName);
}

// The forms whose returns carry two state boxes (State1/State2) with a state trailer and a
// Combined Federal/State code; the others are excluded by the address state.
bool HasStateBoxes(const QString& formName) {
  return formName == QLatin1String("1099-MISC") || formName == QLatin1String("1099-K");
}

// Restores the window whatever happens after the run started its pass over the table.
class RunScope {
 public:
  explicit RunScope(fvdb::Table& table) : table_(table) {}
  void Begin(int records) {
    bookmark_ = table_.bookmark();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursor_ = true;
    if (fvMain && fvMain->Meter) {
      fvMain->Meter->setRange(0, qMax(records, 1));
      fvMain->Meter->setValue(0);
      fvMain->Meter->show();
    }
    table_.disableControls();
    detached_ = true;
  }
  void Step() {
    if (fvMain && fvMain->Meter) fvMain->Meter->setValue(fvMain->Meter->value() + 1);
    QCoreApplication::processEvents();
  }
  ~RunScope() {
    try {
      if (detached_) {
        table_.enableControls();
        if (!table_.returnTo(bookmark_)) table_.refresh();
        if (table_.state() == fvdb::DatasetState::Edit ||
            table_.state() == fvdb::DatasetState::Insert)
          table_.cancel();
      }
    } catch (const std::exception&) {
      // The window is refreshed on its next move; nothing more can be done here.
    }
    if (cursor_) QApplication::restoreOverrideCursor();
    if (fvMain && fvMain->Meter) fvMain->Meter->hide();
  }

 private:
  fvdb::Table& table_;
  fvdb::Bookmark bookmark_;
  bool cursor_ = false;
  bool detached_ = false;
};

}  // namespace

void TFormWindow::muMainFileMagMediaClick() {
  RefreshPayerHeader();
  const QString formName = desc_.FormName;
  // 1. A payer without a TIN cannot file.
  if (ClientText(QStringLiteral("TIN")).trimmed().isEmpty())
    Vexmo::ErrorAbort(QStringLiteral("A Taxpayed ID is required for\r\n\r\n") +
                      ClientText(QStringLiteral("Name1")) +
                      QStringLiteral("\r\n\r\nSee Edit Filer \"") + ::ActiveClientId +
                      QStringLiteral("\" on the 'File' menu"));
  // 2. The form's own refusal (1099-K: no filer type).
  if (desc_.OutputAllowed && !desc_.OutputAllowed(*this)) return;
  // 3. Something to report.
  if (!CheckReturnsToReport(true, CorrectionsClient())) return;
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
  std::unique_ptr<TMagForm> writer;
  try {
    writer = MakeWriter(formName);
    writer->SetFileName(options.GetDestinationFolder(), EFileStateCode, ::ActiveClientId, formName);
  } catch (const TMagError& e) {
    Vexmo::ErrorAbort(e.text());
  }
  writer->OnExisting = ExistingTransmittalHandler();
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
    RunScope scope(*txForm);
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
      const QString payerTinType = ClientText(QStringLiteral("TINType"));
      writer->APaymentYear = taxYear;
      writer->ACombinedFedState = cfspClient;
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
      TPayeeContext context;
      context.TaxYear = taxYear;
      context.OfficeCode = ClientText(QStringLiteral("OfficeCode"));
      fvdb::Table& table = *txForm;
      const TColumnGetter row = [&table](const QString& column) -> QVariant {
        const fvdb::Field* f = table.findField(column);
        if (!f || f->isNull()) return {};
        if (f->dataType() == fvdb::FieldType::Currency) return QVariant::fromValue(f->asCurrency());
        return f->value();
      };
      const auto text = [&row](const char* column) {
        return row(QLatin1String(column)).toString();
      };
      const auto flag = [&row](const char* column) { return row(QLatin1String(column)).toBool(); };
      const bool stateBoxes = HasStateBoxes(formName);
      QString filerType;  // 1099-K: "1" PSE, "2" EPF or TPP (the last that holds wins)
      if (ClientFlag(QStringLiteral("T99KPSE"))) filerType = QStringLiteral("1");
      if (ClientFlag(QStringLiteral("T99KEPF"))) filerType = QStringLiteral("2");
      if (ClientFlag(QStringLiteral("T99KTPP"))) filerType = QStringLiteral("2");
      if (!FVDM->CFSPPS.active()) FVDM->CFSPPS.open();
      for (table.first(); !table.eof(); table.next()) {
        scope.Step();
        if (!ReturnIsReported(row, kind)) continue;
        const bool foreign = flag("Foreign");
        if (stateBoxes) {
          if (options.IsStateExcluded(text("State1"), foreign) &&
              options.IsStateExcluded(text("State2"), foreign))
            continue;
        } else if (options.IsStateExcluded(text("State"), foreign)) {
          continue;
        }
        // The Combined Federal/State code of the return's program state.
        context.StateCode = 0;
        if (stateBoxes && !foreign && cfspClient && !text("CFSP").trimmed().isEmpty()) {
          FVDM->CFSPPS.setIndexName(QStringLiteral("CFSPPS"));
          if (FVDM->CFSPPS.findKey({text("CFSP").trimmed().toUpper()}))
            context.StateCode =
                FVDM->CFSPPS.fieldByName(QStringLiteral("CFSP")).asString().trimmed().toInt();
        }
        FillPayee(*writer, row, context);
        if (auto* misc = dynamic_cast<TMag1099MISC*>(writer.get())) {
          misc->SpecialDataEntries = writer->StateTrailer(
              text("State1"), text("PayerState1Number"),
              row(QStringLiteral("State1Income")).value<fvdb::Currency>(), payerTinType);
          if (misc->SpecialDataEntries.isEmpty())
            misc->SpecialDataEntries = writer->StateTrailer(
                text("State2"), text("PayerState2Number"),
                row(QStringLiteral("State2Income")).value<fvdb::Currency>(), payerTinType);
        } else if (auto* k = dynamic_cast<TMag1099K*>(writer.get())) {
          k->FilerType = filerType;
          k->PSENameAndPhone =
              text("PSENameToUse").left(29) + ' ' + fire::DigitsOnly(text("PSEPhoneToUse"));
          k->MerchantCategoryCode = text("MCC").trimmed().toInt();
          k->SpecialDataEntries = writer->StateTrailer(text("State1"), text("PayerState1Number"),
                                                       fvdb::Currency(), payerTinType);
          if (k->SpecialDataEntries.isEmpty())
            k->SpecialDataEntries = writer->StateTrailer(text("State2"), text("PayerState2Number"),
                                                         fvdb::Currency(), payerTinType);
        } else if (auto* ltc = dynamic_cast<TMag1099LTC*>(writer.get())) {
          ltc->PerDiem = flag("PerDiem");
          ltc->Reimbursed = flag("Reimbursed");
          ltc->InsuredSSN = text("InsTIN");
          ltc->InsuredName = text("InsName1").toUpper();
          ltc->InsuredStreetAddress = text("InsStreet").toUpper();
          ltc->InsuredCity = text("InsCity").toUpper();
          ltc->InsuredState = text("InsState").toUpper();
          ltc->InsuredZip = text("InsZip");
          ltc->InsuredForeignAddress = text("InsStreet3").toUpper();
          ltc->ChronicallyIll = flag("Chronic");
          ltc->TerminallyIll = flag("Terminal");
          ltc->DateCertified = row(QStringLiteral("Certified")).toDate();
          ltc->QualifiedContract = flag("Qualified");
        }
        writer->WritePayee();
      }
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
                                         "System or Formvale's EFILE Service!"),
                      -1, -1);
  }
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  if (TINEdit) TINEdit->setFocus();
}

}  // namespace fvform
