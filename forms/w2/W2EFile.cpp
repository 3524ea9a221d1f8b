// The W-2 e-file run. See W2EFile.h.
#include "forms/w2/W2EFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <memory>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/MagW2.h"
#include "efile/MagW2Dialogs.h"
#include "efile/SelDriveW2.h"
#include "efile/SsaRun.h"
#include "efile/VendorInfo.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormRunScope.h"

using fvdb::Currency;

int W2JurisdictionMultiplier(const QString& taxCode, const QString& code) {
  return ssarun::TaxCodeFactor(taxCode, code);
}

namespace {
using ssarun::ClientText;
using ssarun::ClientFlag;
}  // namespace

void W2EFileRun(TfvW2& w) {
  w.RefreshPayerHeader();
  // 1. An employer without a TIN cannot file.
  ssarun::RequireEmployerTin();
  // 2. Something to report.
  if (!w.CheckReturnsToReport(false, false)) return;
  // The submitter record needs the installation's SSA software vendor code.
  fvvendor::RequireSsaSoftwareVendorCode(QStringLiteral("wage file"));
  // 3. The options.
  if (!fmSelectDriveW2) fmSelectDriveW2 = new TfmSelectDriveW2(fvMain);
  TfmSelectDriveW2& options = *fmSelectDriveW2;
  options.ClientId = ::ActiveClientId;
  const QString taxYear = ClientText("TaxYear");
  if (w.ShowEFileOptions(taxYear) != QDialog::Accepted) {
    if (w.TINEdit) w.TINEdit->setFocus();
    fvui::abortSilently();
  }
  QCoreApplication::processEvents();
  // 4. The writer, named for the destination.
  TMagW2 writer;
  writer.SetManageMode(false);
  writer.StateCode = options.SpecificState;
  try {
    writer.SetFileName(options.GetDestinationFolder(), ::ActiveClientId);
  } catch (const TMagError& e) {
    Vexmo::ErrorAbort(e.text());
  }
  const QString stateFile = writer.StateCode;
  const QString title = QStringLiteral("Electronic Reporting: W-2");
  writer.OnExisting = W2ExistingFileHandler();
  writer.OnScanProgress = W2ScanWaitHandler();
  writer.OnMaryland = W2MarylandHandler();
  writer.OnIdaho = W2IdahoHandler();
  ssarun::PrepareWriter(writer, title);
  const QString taxCode = ClientText("MMREFTaxCode").left(1).toUpper();
  const int X = W2JurisdictionMultiplier(taxCode, QString());
  const int P = W2JurisdictionMultiplier(taxCode, QStringLiteral("P"));
  const int N = W2JurisdictionMultiplier(taxCode, QStringLiteral("N"));
  const bool puertoRico = taxCode == "P";
  const bool territory = taxCode == "V" || taxCode == "G" || taxCode == "S" || taxCode == "N";

  bool success = false;
  ssarun::TLeftOut leftOut;
  {
    fvform::TFormRunScope scope(*w.txForm);
    ssarun::RunWriter(writer, [&] {
      // 5. Open (the existing SSA file's append dialog).
      if (!writer.Open()) fvui::abortSilently();
      if (fvMain)
        fvMain->ShowNotification(title, (stateFile.isEmpty() ? QStringLiteral("Appending ")
                                                             : QStringLiteral("Writing ")) +
                                            QDir::toNativeSeparators(writer.FileName));
      QCoreApplication::processEvents();
      scope.Begin(w.RecordCount());
      // 8. Submitter and employer.
      ssarun::FillSubmitter(writer, options);
      TW2Employer& e = writer.Employer;
      e.TaxYear = taxYear;
      e.Tin = ClientText("TIN");
      e.AgentIndicator = ClientText("MMREFAgentIndicator");
      e.AgentEin = ClientText("MMREFAgentEIN");
      e.AgentForEin = ClientText("MMREFAgentForEIN");
      e.TerminatingBusiness = ClientFlag("MMREFTermBusiness");
      e.EstablishmentNumber = ClientText("W2EstablishmentNumber");
      e.OtherEin = ClientText("W3OtherEIN");
      e.Name = ClientText("Name1");
      e.Street1 = ClientText("Street1");
      e.Street2 = ClientText("Street2");
      e.Street3 = ClientText("Street3");
      e.City = ClientText("City");
      e.State = ClientText("State");
      e.Zip = ClientText("Zip");
      e.ZipExt = ClientText("ZipExt");
      e.Foreign = ClientFlag("Foreign");
      e.ForeignState = ClientText("MMREFForeignState");
      e.PostalCode = ClientText("MMREFPostalCode");
      e.CountryCode = ClientText("MMREFCountryCode");
      e.KindOfEmployer = ClientText("W2KindOfEmployer");
      e.EmploymentCode = ClientText("W2TypeOfEmployer");
      e.TaxCode = ClientText("MMREFTaxCode");
      e.ThirdPartySickPay = ClientFlag("W3ThirdPartySickPayPayer");
      e.Contact = ClientText("Contact");
      e.Telephone = ClientText("Telephone");
      e.Fax = ClientText("Fax");
      e.Email = ClientText("EMail");
      e.ThirdPartySickPayWithheld = ssarun::ClientCurrency("W3ThirdPartySickPayWH") * P;
      writer.WriteSubmitter();
      writer.WriteEmployer();

      // 9. The returns, in the window's order.
      fvdb::Table& table = *w.txForm;
      ssarun::TRowReader row(table);
      const auto text = [&row](const QString& c) { return row.Text(c); };
      const auto flag = [&row](const QString& c) { return row.Flag(c); };
      const auto money = [&row](const QString& c) { return row.Money(c); };
      ssarun::TStateFips fipsOf;
      QHash<QString, QString> stateIds;
      const auto stateId = [&stateIds](const QString& state) {
        const QString code = state.trimmed().toUpper();
        if (code.isEmpty()) return QString();
        auto it = stateIds.constFind(code);
        if (it == stateIds.constEnd()) {
          if (!FVDM->Csid.active()) FVDM->Csid.open();
          it = stateIds.insert(code, FVDM->Csid.lookup(QStringLiteral("ClientID;State"),
                                                       {::ActiveClientId, code},
                                                       QStringLiteral("StateID"))
                                         .toString()
                                         .trimmed());
        }
        return *it;
      };
      const QString fliPlan = stateId(QStringLiteral("99"));
      const auto box12 = [&](const char* code) {
        Currency amount;
        for (int i = 1; i <= 4; ++i)
          if (text(QStringLiteral("B12Code%1").arg(i)).trimmed().toUpper() == QLatin1String(code))
            amount = money(QStringLiteral("B12Amt%1").arg(i));
        return amount;
      };
      const auto visit = [&] {
        scope.Step();
        if (!flag(QStringLiteral("Mag")) || flag(QStringLiteral("Void"))) return;
        const QString state1 = text(QStringLiteral("State1")).trimmed().toUpper();
        const QString state2 = text(QStringLiteral("State2")).trimmed().toUpper();
        const bool foreign = flag(QStringLiteral("Foreign"));
        if (options.IsExcluded(state1, state2, foreign)) {
          leftOut.Add(foreign, options.IsExcluded(state1, state2, false));
          return;
        }
        TW2Employee& em = writer.Employee;
        em = TW2Employee();
        em.Label = row.EmployeeLabel();
        em.Ssn = text(QStringLiteral("TIN"));
        em.FirstName = text(QStringLiteral("FirstName"));
        em.MiddleName = text(QStringLiteral("MiddleInitial"));
        em.LastName = text(QStringLiteral("LastName"));
        em.Suffix = text(QStringLiteral("Suffix"));
        em.LocationAddress = text(QStringLiteral("Street2"));
        em.DeliveryAddress = text(QStringLiteral("Street"));
        em.City = text(QStringLiteral("City"));
        em.State = text(QStringLiteral("State"));
        em.Zip = text(QStringLiteral("Zip"));
        em.ZipExt = text(QStringLiteral("ZipExt"));
        em.Foreign = foreign;
        em.ForeignState = text(QStringLiteral("ForeignState"));
        em.PostalCode = text(QStringLiteral("ForeignPostalCode"));
        em.CountryCode = text(QStringLiteral("CountryCode"));
        em.StateFips = fipsOf(em.State);
        for (int i = 1; i <= 4; ++i) em.Box14Lines << text(QStringLiteral("B14Line%1").arg(i));
        em.Statutory = flag(QStringLiteral("StatutoryEmployee"));
        em.RetirementPlan = flag(QStringLiteral("RetirementPlan"));
        em.ThirdPartySickPay = flag(QStringLiteral("ThirdPartySickPay"));
        using namespace efw2;
        const Currency wages = money(QStringLiteral("Wages"));
        const Currency federal = money(QStringLiteral("Federal"));
        em.Rw[RwWages] = wages * X;
        em.Rw[RwFederal] = federal * X;
        em.Rw[RwSSWages] = money(QStringLiteral("SSWages"));
        em.Rw[RwSSTax] = money(QStringLiteral("SSTax"));
        em.Rw[RwMDWages] = money(QStringLiteral("MDWages"));
        em.Rw[RwMDTax] = money(QStringLiteral("MDTax"));
        em.Rw[RwSSTips] = money(QStringLiteral("SSTips"));
        em.Rw[RwDepCare] = money(QStringLiteral("DepCare")) * X;
        em.Rw[RwD] = box12("D") * P;
        em.Rw[RwE] = box12("E") * P;
        em.Rw[RwF] = box12("F") * P;
        em.Rw[RwG] = box12("G") * P;
        em.Rw[RwH] = box12("H") * P;
        em.Rw[RwNonqual457] = money(QStringLiteral("Nonqual")) * P;
        em.Rw[RwW] = box12("W") * P * N;
        em.Rw[RwNonqualNot457] = money(QStringLiteral("NonqualNot457")) * P;
        em.Rw[RwQ] = box12("Q") * P * N;
        em.Rw[RwC] = box12("C") * P;
        em.Rw[RwV] = box12("V") * P;
        em.Rw[RwY] = box12("Y") * P * N;
        em.Rw[RwAA] = box12("AA") * P;
        em.Rw[RwBB] = box12("BB") * P;
        em.Rw[RwDD] = box12("DD") * P * N;
        writer.WriteEmployee();
        em.Ro[RoAllTips] = money(QStringLiteral("AllTips")) * X;
        em.Ro[RoA] = box12("A");
        em.Ro[RoB] = box12("B");
        em.Ro[RoR] = box12("R") * P * N;
        em.Ro[RoS] = box12("S") * P;
        em.Ro[RoT] = box12("T") * P * N;
        em.Ro[RoM] = box12("M") * P;
        em.Ro[RoN] = box12("N") * P;
        em.Ro[RoZ] = box12("Z") * P * N;
        em.Ro[RoEE] = box12("EE") * P * N;
        em.Ro[RoPRWages] = puertoRico ? wages : Currency();
        em.Ro[RoPRTax] = puertoRico ? federal : Currency();
        em.Ro[RoTerritoryWages] = territory ? wages : Currency();
        em.Ro[RoTerritoryTax] = territory ? federal : Currency();
        bool optional = false;
        for (const Currency& c : em.Ro) optional = optional || c != Currency();
        if (optional) writer.WriteOptional();
        // Family leave insurance: the plan of the client's "99" entry and the "99" state's tax.
        em.FliPlanNumber = (state1 == "99" || state2 == "99") ? fliPlan : QString();
        em.FliAmount = Currency();
        if (state1 == "99") em.FliAmount = money(QStringLiteral("State1Tax"));
        if (state2 == "99") em.FliAmount = money(QStringLiteral("State2Tax"));
        for (int line : {1, 2}) {
          const QString state = line == 1 ? state1 : state2;
          if (options.IsStateChecked(state)) continue;
          const QString code = fipsOf(state);
          if (code.isEmpty()) continue;
          const QString n = QString::number(line);
          TW2StateWage& sw = writer.StateWage;
          sw = TW2StateWage();
          sw.StateCode = code;
          sw.ReportingPeriod = QStringLiteral("12") + taxYear;
          sw.AccountNumber = stateId(state);
          sw.Wages = money(QStringLiteral("State") + n + QStringLiteral("Wages"));
          sw.Tax = money(QStringLiteral("State") + n + QStringLiteral("Tax"));
          sw.Locality = text(QStringLiteral("Local") + n);
          sw.LocalType = text(QStringLiteral("Local") + n + QStringLiteral("Type"));
          sw.LocalWages = money(QStringLiteral("Local") + n + QStringLiteral("Wages"));
          sw.LocalTax = money(QStringLiteral("Local") + n + QStringLiteral("Tax"));
          writer.WriteStateWage();
        }
      };
      ssarun::ForEachRow(table, visit);
      // 10. The totals, the final record; the file is put in place here.
      writer.FinishReport();
      success = true;
    });
  }
  if (!success) return;
  // 11. The report of the file written.
  const QString shown = QDir::toNativeSeparators(writer.FileName);
  if (fvMain) fvMain->ShowNotification(title, shown + QStringLiteral(" successfully written"));
  if (stateFile.isEmpty()) {
    Vexmo::ShowInfoAt(
        w.windowTitle() + QStringLiteral(" has been successfully written to\r\r") + shown +
            QStringLiteral(".\r\rYou can continue appending W2s to this file.\rSend your completed "
                           "file to SSA BSO or Formvale's EFILE Service!\r\rVerify your file using "
                           "the SSA AccuWage (W-2) utility on the Module menu.") +
            (leftOut.ByStates > 0
                 ? QStringLiteral("\r\r%1 employee(s) whose states were all excluded were left out.")
                       .arg(leftOut.ByStates)
                 : QString()) +
            (leftOut.Foreign > 0
                 ? QStringLiteral("\r\r%1 foreign employee(s) were left out.").arg(leftOut.Foreign)
                 : QString()),
        -1, -1);
  } else {
    Vexmo::ShowInfoAt(w.windowTitle() + QStringLiteral(" has been successfully written to\r\r") +
                          shown + QStringLiteral(".\r\rSubmit this file to the filer's state (\"") +
                          stateFile +
                          QStringLiteral("\"), not the Social Security Administration.\r\rRefer "
                                         "to your state's Dept. of Revenue for delivery "
                                         "instructions."),
                      -1, -1);
    if (fvMain) fvMain->SetExploreFolder(QFileInfo(writer.FileName).absolutePath());
  }
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  if (w.TINEdit) w.TINEdit->setFocus();
}
