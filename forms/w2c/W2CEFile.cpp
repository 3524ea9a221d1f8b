// The W-2c e-file run. See W2CEFile.h.
#include "forms/w2c/W2CEFile.h"

#include <QApplication>
#include <QDir>
#include <QHash>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/MagW2c.h"
#include "efile/SelDriveW2c.h"
#include "efile/SsaRun.h"
#include "efile/VendorInfo.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormRunScope.h"
#include "taxchild/FormWindow.h"

using fvdb::Currency;

int W2CTaxCodeFactor(const QString& taxCode, const QString& code) {
  return ssarun::TaxCodeFactor(taxCode, code);
}

namespace {
using ssarun::ClientText;
using ssarun::ClientFlag;

void W2CFocusFirstName(fvform::TFormWindow& w) {
  QWidget* edit = w.Control(QStringLiteral("edFirstName"));
  if (!edit) edit = w.TINEdit;
  if (edit) edit->setFocus();
}

}  // namespace

void W2CEFileRun(fvform::TFormWindow& w) {
  w.RefreshPayerHeader();
  // 1. An employer without a TIN cannot file.
  ssarun::RequireEmployerTin();
  // 2. Something to report.
  if (!w.CheckReturnsToReport(false, false)) return;
  // The submitter record needs the installation's SSA software vendor code.
  fvvendor::RequireSsaSoftwareVendorCode(QStringLiteral("correction file"));
  // 3. The options.
  if (!fmSelectDriveW2c) fmSelectDriveW2c = new TfmSelectDriveW2c(fvMain);
  TfmSelectDriveW2c& options = *fmSelectDriveW2c;
  const QString taxYear = ClientText("TaxYear");
  if (w.ShowEFileOptions(taxYear) != QDialog::Accepted) {
    W2CFocusFirstName(w);
    fvui::abortSilently();
  }
  QCoreApplication::processEvents();
  // 4. The writer, named for the destination.
  TMagW2C writer;
  writer.SetManageMode(false);
  writer.SetFileName(options.GetDestinationFolder());
  const QString title = QStringLiteral("Electronic Reporting: W-2C");
  writer.OnExisting = W2cExistingFileHandler();
  ssarun::PrepareWriter(writer, title);
  const QString taxCode = ClientText("MMREFTaxCode");
  const int f = W2CTaxCodeFactor(taxCode, QString());
  const int fP = W2CTaxCodeFactor(taxCode, QStringLiteral("P"));
  const int fN = W2CTaxCodeFactor(taxCode, QStringLiteral("N"));
  // HIRE exempt wages (code CC) exist only for 2010, and never for a household employer.
  const bool hire = ClientText("W2TypeOfEmployer").trimmed().toUpper() != "H" &&
                    taxYear.trimmed() == "2010";

  bool success = false;
  ssarun::TLeftOut leftOut;
  {
    fvform::TFormRunScope scope(*w.txForm);
    ssarun::RunWriter(writer, [&] {
      // 5. Open (the existing file's append dialog).
      if (!writer.Open()) fvui::abortSilently();
      if (fvMain)
        fvMain->ShowNotification(
            title, QStringLiteral("Appending ") + QDir::toNativeSeparators(writer.FileName));
      QCoreApplication::processEvents();
      scope.Begin(w.RecordCount());
      // 6. Submitter and employer.
      ssarun::FillSubmitter(writer, options);
      TW2cEmployer& e = writer.Employer;
      e.TaxYear = taxYear;
      e.Tin = ClientText("TIN");
      e.AgentIndicator = ClientText("MMREFAgentIndicator");
      e.AgentForEin = ClientText("MMREFAgentForEIN");
      e.EstablishmentNumber = ClientText("W2EstablishmentNumber");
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
      e.EmploymentCode = ClientText("W2TypeOfEmployer");
      e.KindOfEmployer = ClientText("W2KindOfEmployer");
      e.PrevThirdPartySickPay = e.ThirdPartySickPay = ClientFlag("W3ThirdPartySickPayPayer");
      e.Contact = ClientText("Contact");
      e.Telephone = ClientText("Telephone");
      e.Fax = ClientText("Fax");
      e.Email = ClientText("EMail");
      writer.WriteSubmitter();
      writer.WriteEmployer();

      // 7. The returns, in the window's order.
      fvdb::Table& table = *w.txForm;
      ssarun::TRowReader row(table);
      const auto text = [&row](const QString& c) { return row.Text(c); };
      const auto flag = [&row](const QString& c) { return row.Flag(c); };
      const auto money = [&row](const QString& c) { return row.Money(c); };
      ssarun::TStateFips fipsOf;
      // The amount of the last of the four box-12 slots of a side ("P" or "C") with the code.
      const auto box12 = [&](const char* side, const char* code) {
        Currency amount;
        for (int i = 1; i <= 4; ++i)
          if (text(QLatin1String(side) + QStringLiteral("B12Code%1").arg(i)).trimmed().toUpper() ==
              QLatin1String(code))
            amount = money(QLatin1String(side) + QStringLiteral("B12Amt%1").arg(i));
        return amount;
      };
      const auto visit = [&] {
        scope.Step();
        if (!flag(QStringLiteral("Mag")) || flag(QStringLiteral("Void"))) return;
        const QString state1 = text(QStringLiteral("PState1"));
        const QString state2 = text(QStringLiteral("PState2"));
        const bool foreign = flag(QStringLiteral("Foreign"));
        if (options.IsExcluded(state1, state2, foreign)) {
          leftOut.Add(foreign, options.IsExcluded(state1, state2, false));
          return;
        }
        TW2cEmployee& em = writer.Employee;
        em = TW2cEmployee();
        em.Label = row.EmployeeLabel();
        em.PrevSsn = text(QStringLiteral("IncorrectSSN"));
        em.Ssn = text(QStringLiteral("SSN"));
        em.PrevFirstName = text(QStringLiteral("PFirstName"));
        em.PrevMiddleName = text(QStringLiteral("PMiddleInitial"));
        em.PrevLastName = text(QStringLiteral("PLastName"));
        em.FirstName = text(QStringLiteral("FirstName"));
        em.MiddleName = text(QStringLiteral("MiddleInitial"));
        em.LastName = text(QStringLiteral("LastName"));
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
        em.PrevStatutory = flag(QStringLiteral("PSTA"));
        em.Statutory = flag(QStringLiteral("CSTA"));
        em.PrevRetirementPlan = flag(QStringLiteral("PRET"));
        em.RetirementPlan = flag(QStringLiteral("CRET"));
        em.PrevThirdPartySickPay = flag(QStringLiteral("PTPS"));
        em.ThirdPartySickPay = flag(QStringLiteral("CTPS"));
        using namespace efw2c;
        struct Column {
          int amount;
          const char* column;
          int factor;
        };
        const Column columns[] = {
            {RcwWages, "Wages", f},     {RcwFederal, "Federal", f}, {RcwSSWages, "SSWages", 1},
            {RcwSSTax, "SSTax", 1},     {RcwMDWages, "MDWages", 1}, {RcwMDTax, "MDTax", 1},
            {RcwSSTips, "SSTips", 1},   {RcwDepCare, "DepCare", f}, {RcwNonqual, "Nonqual", fP}};
        for (const Column& c : columns) {
          em.PrevRcw[c.amount] = money(QStringLiteral("P") + QLatin1String(c.column)) * c.factor;
          em.Rcw[c.amount] = money(QStringLiteral("C") + QLatin1String(c.column)) * c.factor;
        }
        const Column codes[] = {{RcwD, "D", fP},       {RcwE, "E", fP},      {RcwF, "F", fP},
                                {RcwG, "G", fP},       {RcwH, "H", fP},      {RcwW, "W", fP * fN},
                                {RcwQ, "Q", fP * fN},  {RcwC, "C", fP},      {RcwV, "V", fP},
                                {RcwY, "Y", fP * fN},  {RcwAA, "AA", fP},    {RcwBB, "BB", fP},
                                {RcwDD, "DD", fP * fN}};
        for (const Column& c : codes) {
          em.PrevRcw[c.amount] = box12("P", c.column) * c.factor;
          em.Rcw[c.amount] = box12("C", c.column) * c.factor;
        }
        writer.WriteEmployee();
        em.PrevRco[RcoAllTips] = money(QStringLiteral("PAllTips")) * f;
        em.Rco[RcoAllTips] = money(QStringLiteral("CAllTips")) * f;
        const Column optional[] = {{RcoA, "A", 1},       {RcoB, "B", 1},       {RcoR, "R", fP * fN},
                                   {RcoS, "S", fP},      {RcoT, "T", fP * fN}, {RcoM, "M", fP},
                                   {RcoN, "N", fP},      {RcoZ, "Z", fP * fN}, {RcoEE, "EE", fP * fN},
                                   {RcoCC, "CC", hire ? 1 : 0}};
        for (const Column& c : optional) {
          em.PrevRco[c.amount] = box12("P", c.column) * c.factor;
          em.Rco[c.amount] = box12("C", c.column) * c.factor;
        }
        bool any = false;
        for (int i = 0; i < RcoCount; ++i)
          any = any || em.PrevRco[i] != Currency() || em.Rco[i] != Currency();
        if (any) writer.WriteOptional();
        for (const char* n : {"1", "2"}) {
          const QString state = text(QStringLiteral("PState") + QLatin1String(n));
          if (options.IsStateChecked(state)) continue;
          const QString code = fipsOf(state);
          if (code.isEmpty()) continue;
          TW2cStateWage& sw = writer.StateWage;
          sw = TW2cStateWage();
          sw.StateCode = code;
          const QString slot = QLatin1String(n);
          sw.PrevWages = money(QStringLiteral("PState") + slot + QStringLiteral("Wages"));
          sw.Wages = money(QStringLiteral("CState") + slot + QStringLiteral("Wages"));
          sw.PrevTax = money(QStringLiteral("PState") + slot + QStringLiteral("Tax"));
          sw.Tax = money(QStringLiteral("CState") + slot + QStringLiteral("Tax"));
          sw.PrevLocalWages = money(QStringLiteral("PLocal") + slot + QStringLiteral("Wages"));
          sw.LocalWages = money(QStringLiteral("CLocal") + slot + QStringLiteral("Wages"));
          const Currency zero;
          if (sw.PrevWages == zero && sw.Wages == zero && sw.PrevTax == zero &&
              sw.Tax == zero && sw.PrevLocalWages == zero && sw.LocalWages == zero)
            continue;
          writer.WriteStateWage();
        }
      };
      ssarun::ForEachRow(table, visit);
      // 8. The totals, the final record; the file is put in place here.
      writer.FinishReport();
      success = true;
    });
  }
  if (!success) return;
  // 10. The report of the file written, with the corrections the options left out.
  const QString shown = QDir::toNativeSeparators(writer.FileName);
  if (fvMain) fvMain->ShowNotification(title, shown + QStringLiteral(" successfully written"));
  QString leftOutText;
  if (leftOut.ByStates > 0)
    leftOutText += QStringLiteral("\r\r%1 correction(s) whose states were all excluded were left out.")
                       .arg(leftOut.ByStates);
  if (leftOut.Foreign > 0)
    leftOutText += QStringLiteral("\r\r%1 correction(s) of foreign employees were left out.")
                       .arg(leftOut.Foreign);
  Vexmo::ShowInfoAt(
      w.windowTitle() + QStringLiteral(" has been successfully written to\r\r") + shown +
          QStringLiteral(".\r\rYou can continue appending W2Cs to this file.\rSend your completed "
                         "file to SSA BSO or Formvale's EFILE Service!\r\rVerify your file using "
                         "the SSA AccuWage (W-2c) utility on the Module menu.") +
          leftOutText,
      -1, -1);
  // 11.
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  W2CFocusFirstName(w);
}
