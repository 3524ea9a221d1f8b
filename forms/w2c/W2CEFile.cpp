// The W-2c e-file run. See W2CEFile.h.
#include "forms/w2c/W2CEFile.h"

#include <QApplication>
#include <QDir>
#include <QHash>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/MagW2c.h"
#include "efile/SelDriveW2c.h"
#include "efile/VendorInfo.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormRunScope.h"
#include "taxchild/FormWindow.h"

using fvdb::Currency;

int W2CTaxCodeFactor(const QString& taxCode, const QString& code) {
  const QString j = taxCode.left(1).toUpper();
  if (code.isEmpty())
    return j == "G" || j == "N" || j == "P" || j == "S" || j == "V" ? 0 : 1;
  return j == code ? 0 : 1;
}

namespace {

QVariant W2CClientValue(const QString& column) {
  if (!FVDM || !FVDM->Client.findField(column)) return {};
  return FVDM->Client.lookup(QStringLiteral("Id"), {::ActiveClientId}, column);
}
QString W2CClientText(const char* column) {
  return W2CClientValue(QLatin1String(column)).toString();
}
bool W2CClientFlag(const char* column) { return W2CClientValue(QLatin1String(column)).toBool(); }

void W2CFocusFirstName(fvform::TFormWindow& w) {
  QWidget* edit = w.Control(QStringLiteral("edFirstName"));
  if (!edit) edit = w.TINEdit;
  if (edit) edit->setFocus();
}

}  // namespace

void W2CEFileRun(fvform::TFormWindow& w) {
  w.RefreshPayerHeader();
  // 1. An employer without a TIN cannot file.
  if (W2CClientText("TIN").trimmed().isEmpty())
    Vexmo::ErrorAbort(QStringLiteral("A Taxpayed ID is required for\r\n\r\n") +
                      W2CClientText("Name1") + QStringLiteral("\r\n\r\nSee Edit Filer \"") +
                      ::ActiveClientId + QStringLiteral("\" on the 'File' menu"));
  // 2. Something to report.
  if (!w.CheckReturnsToReport(false, false)) return;
  // 3. The options.
  if (!fmSelectDriveW2c) fmSelectDriveW2c = new TfmSelectDriveW2c(fvMain);
  TfmSelectDriveW2c& options = *fmSelectDriveW2c;
  const QString taxYear = W2CClientText("TaxYear");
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
  writer.CurrentEmployerTin = W2CClientText("TIN");
  writer.CurrentEstablishment = W2CClientText("W2EstablishmentNumber");
  writer.OnLockWait = [title, file = writer.FileName, shown = QString()](const QString& holder) mutable {
    if (fvMain && holder != shown)
      fvMain->ShowNotification(title, QStringLiteral("Waiting for ") + holder +
                                          QStringLiteral(" to finish writing ") +
                                          QDir::toNativeSeparators(file));
    shown = holder;
    QCoreApplication::processEvents();
  };
  const QString taxCode = W2CClientText("MMREFTaxCode");
  const int f = W2CTaxCodeFactor(taxCode, QString());
  const int fP = W2CTaxCodeFactor(taxCode, QStringLiteral("P"));
  const int fN = W2CTaxCodeFactor(taxCode, QStringLiteral("N"));
  // HIRE exempt wages (code CC) exist only for 2010, and never for a household employer.
  const bool hire = W2CClientText("W2TypeOfEmployer").trimmed().toUpper() != "H" &&
                    taxYear.trimmed() == "2010";

  bool success = false;
  int leftOutByState = 0, leftOutForeign = 0;
  {
    fvform::TFormRunScope scope(*w.txForm);
    try {
      // 5. Open (the existing file's append dialog).
      if (!writer.Open()) fvui::abortSilently();
      if (fvMain)
        fvMain->ShowNotification(
            title, QStringLiteral("Appending ") + QDir::toNativeSeparators(writer.FileName));
      QCoreApplication::processEvents();
      scope.Begin(w.RecordCount());
      // 6. Submitter and employer.
      fvdb::Table& tr = FVDM->Transmitter;
      if (!tr.active()) tr.open();
      const auto t = [&tr](const char* column) {
        return tr.recordCount() > 0 ? tr.fieldByName(QLatin1String(column)).asString() : QString();
      };
      TW2Submitter& s = writer.Submitter;
      s.Ein = t("EIN");
      s.UserId = t("PIN");
      s.VendorCode = fvvendor::SsaSoftwareVendorCode();
      s.Resubmission = options.IsResubmission();
      s.Wfid = options.GetResubmissionWFID();
      s.Name = t("SubmitterName");
      s.LocationAddress = t("SubmitterLocationAddress");
      s.DeliveryAddress = t("SubmitterDeliveryAddress");
      s.City = t("SubmitterCity");
      s.State = t("SubmitterState");
      s.Zip = t("SubmitterZip");
      s.Contact = t("SubmitterContact");
      s.Telephone = t("SubmitterTelephone");
      s.Email = t("SubmitterEmail");
      s.Fax = t("SubmitterFax");
      s.PreparerCode = t("PreparerCode");
      TW2cEmployer& e = writer.Employer;
      e.TaxYear = taxYear;
      e.Tin = W2CClientText("TIN");
      e.AgentIndicator = W2CClientText("MMREFAgentIndicator");
      e.AgentForEin = W2CClientText("MMREFAgentForEIN");
      e.EstablishmentNumber = W2CClientText("W2EstablishmentNumber");
      e.Name = W2CClientText("Name1");
      e.Street1 = W2CClientText("Street1");
      e.Street2 = W2CClientText("Street2");
      e.Street3 = W2CClientText("Street3");
      e.City = W2CClientText("City");
      e.State = W2CClientText("State");
      e.Zip = W2CClientText("Zip");
      e.ZipExt = W2CClientText("ZipExt");
      e.Foreign = W2CClientFlag("Foreign");
      e.ForeignState = W2CClientText("MMREFForeignState");
      e.PostalCode = W2CClientText("MMREFPostalCode");
      e.CountryCode = W2CClientText("MMREFCountryCode");
      e.EmploymentCode = W2CClientText("W2TypeOfEmployer");
      e.KindOfEmployer = W2CClientText("W2KindOfEmployer");
      e.PrevThirdPartySickPay = e.ThirdPartySickPay = W2CClientFlag("W3ThirdPartySickPayPayer");
      e.Contact = W2CClientText("Contact");
      e.Telephone = W2CClientText("Telephone");
      e.Fax = W2CClientText("Fax");
      e.Email = W2CClientText("EMail");
      writer.WriteSubmitter();
      writer.WriteEmployer();

      // 7. The returns, in the window's order.
      fvdb::Table& table = *w.txForm;
      QHash<QString, const fvdb::Field*> fields;
      const auto field = [&](const QString& c) -> const fvdb::Field* {
        auto it = fields.constFind(c);
        if (it == fields.constEnd()) it = fields.insert(c, table.findField(c));
        return *it;
      };
      const auto text = [&](const QString& c) {
        const fvdb::Field* fl = field(c);
        return fl && !fl->isNull() ? fl->asString() : QString();
      };
      const auto flag = [&](const QString& c) {
        const fvdb::Field* fl = field(c);
        return fl && !fl->isNull() && fl->asBoolean();
      };
      const auto money = [&](const QString& c) {
        const fvdb::Field* fl = field(c);
        return fl && !fl->isNull() ? fl->asCurrency() : Currency();
      };
      QHash<QString, QString> fips;
      const auto fipsOf = [&fips](const QString& state) {
        const QString code = state.trimmed().toUpper();
        if (code.isEmpty()) return QString();
        auto it = fips.constFind(code);
        if (it == fips.constEnd()) {
          if (!FVDM->States.active()) FVDM->States.open();
          it = fips.insert(code, FVDM->States.lookup(QStringLiteral("Id"), {code},
                                                     QStringLiteral("FIPSCode"))
                                     .toString()
                                     .trimmed());
        }
        return *it;
      };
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
          if (foreign && options.IsExcluded(QString(), QString(), true) &&
              !options.IsExcluded(state1, state2, false))
            ++leftOutForeign;
          else
            ++leftOutByState;
          return;
        }
        TW2cEmployee& em = writer.Employee;
        em = TW2cEmployee();
        em.Label = QStringLiteral("ID # ") + text(QStringLiteral("Counter")) + ' ' +
                   text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                   text(QStringLiteral("FirstName")).trimmed();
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
      if (table.state() == fvdb::DatasetState::Browse) {
        table.forEachRow([&] {
          visit();
          return true;
        });
      } else {
        for (table.first(); !table.eof(); table.next()) visit();
      }
      // 8. The totals, the final record; the file is put in place here.
      writer.FinishReport();
      success = true;
    } catch (const TMagError& err) {
      writer.CloseFile();
      if (fvMain) fvMain->ShowNotification(QString(), QString());
      Vexmo::ErrorAbort(err.text());
    } catch (...) {
      writer.CloseFile();
      if (fvMain) fvMain->ShowNotification(QString(), QString());
      throw;
    }
    writer.CloseFile();
  }
  if (!success) return;
  // 10. The report of the file written, with the corrections the options left out.
  const QString shown = QDir::toNativeSeparators(writer.FileName);
  if (fvMain) fvMain->ShowNotification(title, shown + QStringLiteral(" successfully written"));
  QString leftOut;
  if (leftOutByState > 0)
    leftOut += QStringLiteral("\r\r%1 correction(s) whose states were all excluded were left out.")
                   .arg(leftOutByState);
  if (leftOutForeign > 0)
    leftOut += QStringLiteral("\r\r%1 correction(s) of foreign employees were left out.")
                   .arg(leftOutForeign);
  Vexmo::ShowInfoAt(
      w.windowTitle() + QStringLiteral(" has been successfully written to\r\r") + shown +
          QStringLiteral(".\r\rYou can continue appending W2Cs to this file.\rSend your completed "
                         "file to SSA BSO or Formvale's EFILE Service!\r\rVerify your file using "
                         "the SSA AccuWage (W-2c) utility on the Module menu.") +
          leftOut,
      -1, -1);
  // 11.
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  W2CFocusFirstName(w);
}
