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

// W2EFileRun multiplies amounts by this 1 or 0, so a box that does not apply in the client's
// jurisdiction goes to the writer as zero instead of needing a branch of its own.
int W2JurisdictionMultiplier(const QString& taxCode, const QString& code) {
  return ssarun::TaxCodeFactor(taxCode, code);
}

namespace {
using ssarun::ClientText;
using ssarun::ClientFlag;
}  // namespace

// Runs in one pass: check the client, ask for options, name and open the file, write submitter and
// employer, then for each selected return an employee record, an optional record if needed and up
// to two state records, and last the totals. The checks come first so that a client who cannot
// file never reaches the dialog. A plain return or a silent abort ends the run early, and the
// closing messages depend on the success flag.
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
  // The dialog is made on first use and kept for later runs, so the client must be set again each
  // time.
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
    // Naming can fail with a TMagError, which is turned into an error message and an abort here,
    // before Open is called.
    writer.SetFileName(options.GetDestinationFolder(), ::ActiveClientId);
  } catch (const TMagError& e) {
    Vexmo::ErrorAbort(e.text());
  }
  // Empty means the SSA file, otherwise the state whose file is written. It decides the
  // notification's wording, whether box 14 is read and which closing message is shown.
  const QString stateFile = writer.StateCode;
  const QString title = QStringLiteral("Electronic Reporting: W-2");
  writer.OnExisting = W2ExistingFileHandler();
  writer.OnScanProgress = W2ScanWaitHandler();
  writer.OnMaryland = W2MarylandHandler();
  writer.OnIdaho = W2IdahoHandler();
  ssarun::PrepareWriter(writer, title);
  // Only the first letter counts, in upper case; a client without a code gives an empty string.
  const QString taxCode = ClientText("MMREFTaxCode").left(1).toUpper();
  // Three factors cover the jurisdictions. With no code all are 1. For "P", X and P are 0 and N is
  // 1; for "N", X and N are 0 and P is 1; for "V", "G" and "S" only X is 0.
  const int X = W2JurisdictionMultiplier(taxCode, QString());
  const int P = W2JurisdictionMultiplier(taxCode, QStringLiteral("P"));
  const int N = W2JurisdictionMultiplier(taxCode, QStringLiteral("N"));
  // These two flags together cover the same five letters for which X is 0. Box 1 and box 2 amounts
  // that X removes from the employee record are therefore placed in the optional record's Puerto
  // Rico or territory fields, never in both records.
  const bool puertoRico = taxCode == "P";
  const bool territory = taxCode == "V" || taxCode == "G" || taxCode == "S" || taxCode == "N";

  // Both outlive the block below because the closing messages need them after the run has ended.
  bool success = false;
  ssarun::TLeftOut leftOut;
  {
    // Declared outside RunWriter's callback and closed with this block, so the scope has ended
    // before a closing message is shown.
    fvform::TFormRunScope scope(*w.txForm);
    ssarun::RunWriter(writer, [&] {
      // 5. Open (the existing SSA file's append dialog).
      if (!writer.Open()) fvui::abortSilently();
      if (fvMain)
        fvMain->ShowNotification(title, (stateFile.isEmpty() ? QStringLiteral("Appending ")
                                                             : QStringLiteral("Writing ")) +
                                            QDir::toNativeSeparators(writer.FileName));
      QCoreApplication::processEvents();
      // The total for the progress steps is the window's whole record count, so visit must step
      // for skipped rows as well.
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
      // Multiplied by P, so a Puerto Rico employer reports zero here.
      e.ThirdPartySickPayWithheld = ssarun::ClientCurrency("W3ThirdPartySickPayWH") * P;
      // The submitter and employer records must precede the employee records, which belong to the
      // employer written before them. All fields of Employer have to be set by this point.
      writer.WriteSubmitter();
      writer.WriteEmployer();

      // 9. The returns, in the window's order.
      fvdb::Table& table = *w.txForm;
      ssarun::TRowReader row(table);
      // Every column the run reads, found once before the first return.
      const auto col = [&row](const char* c) { return row.Find(QString::fromLatin1(c)); };
      // A text is placed into a string kept from row to row (no new string per field).
      const auto text = [](const fvdb::Field* f, QString& into) {
        ssarun::TRowReader::TextInto(f, into);
      };
      const auto flag = [](const fvdb::Field* f) { return ssarun::TRowReader::Flag(f); };
      const auto money = [](const fvdb::Field* f) { return ssarun::TRowReader::Money(f); };
      // These are pointers to the table's fields, not values. Each call of visit reads the current
      // row through them, so the fields must stay in place until the run is over.
      const fvdb::Field *cMag = col("Mag"), *cVoid = col("Void"), *cForeign = col("Foreign"),
                        *cTin = col("TIN"), *cFirst = col("FirstName"),
                        *cMiddle = col("MiddleInitial"), *cLast = col("LastName"),
                        *cSuffix = col("Suffix"), *cStreet2 = col("Street2"),
                        *cStreet = col("Street"), *cCity = col("City"), *cState = col("State"),
                        *cZip = col("Zip"), *cZipExt = col("ZipExt"),
                        *cForeignState = col("ForeignState"),
                        *cPostal = col("ForeignPostalCode"), *cCountry = col("CountryCode"),
                        *cStatutory = col("StatutoryEmployee"),
                        *cRetirement = col("RetirementPlan"),
                        *cSickPay = col("ThirdPartySickPay"), *cWages = col("Wages"),
                        *cFederal = col("Federal"), *cSSWages = col("SSWages"),
                        *cSSTax = col("SSTax"), *cMDWages = col("MDWages"), *cMDTax = col("MDTax"),
                        *cSSTips = col("SSTips"), *cDepCare = col("DepCare"),
                        *cNonqual = col("Nonqual"), *cNonqualNot457 = col("NonqualNot457"),
                        *cAllTips = col("AllTips");
      const fvdb::Field* cB14[4];
      for (int i = 0; i < 4; ++i) cB14[i] = row.Find(QStringLiteral("B14Line") + QString::number(i + 1));
      ssarun::TBox12 b12;
      // The box 12 columns are located once here; Read then takes in each row's codes, and Amount
      // answers from what was read.
      b12.Find(row, QString());
      // The members are filled by position below, so their order must match the list of lookups.
      // For the first line the columns are State1, State1Wages, State1Tax, Local1, Local1Type,
      // Local1Wages and Local1Tax.
      struct StateLine {
        const fvdb::Field *state, *wages, *tax, *local, *localType, *localWages, *localTax;
      } lines[2];
      for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        lines[i] = {row.Find(QStringLiteral("State") + n),
                    row.Find(QStringLiteral("State") + n + QStringLiteral("Wages")),
                    row.Find(QStringLiteral("State") + n + QStringLiteral("Tax")),
                    row.Find(QStringLiteral("Local") + n),
                    row.Find(QStringLiteral("Local") + n + QStringLiteral("Type")),
                    row.Find(QStringLiteral("Local") + n + QStringLiteral("Wages")),
                    row.Find(QStringLiteral("Local") + n + QStringLiteral("Tax"))};
      }
      // The employee's label ("ID # ...") is made only for a record the writer refuses.
      writer.EmployeeLabelOf = [&row] { return row.EmployeeLabel(); };
      ssarun::TStateFips fipsOf;
      ssarun::TStateChoices choices(
          [&options](const QString& s1, const QString& s2, bool foreign) {
            return options.IsExcluded(s1, s2, foreign);
          },
          [&options](const QString& state) { return options.IsStateChecked(state); });
      // Remembers the client's state IDs for the run, so a state used by many employees costs one
      // database lookup.
      QHash<QString, QString> stateIds;
      const auto stateId = [&stateIds](const QString& state) {
        const QString code = state.trimmed().toUpper();
        // A blank state has no ID and is answered without a lookup. Trimming and upper-casing let
        // " ny" and "NY" share one entry.
        if (code.isEmpty()) return QString();
        auto it = stateIds.constFind(code);
        if (it == stateIds.constEnd()) {
          if (!FVDM->Csid.active()) FVDM->Csid.open();
          // The answer is stored even when it is empty, so a state without an ID is not searched
          // for again.
          it = stateIds.insert(code, FVDM->Csid.lookup(QStringLiteral("ClientID;State"),
                                                       {::ActiveClientId, code},
                                                       QStringLiteral("StateID"))
                                         .toString()
                                         .trimmed());
        }
        return *it;
      };
      const QString fliPlan = stateId(QStringLiteral("99"));
      // The box 12 amount of a code (the return's codes read once).
      const auto box12 = [&b12]<size_t N>(const char (&code)[N]) {
        // The array size counts the closing null character: "AA" has N = 3, and the view covers
        // its two letters.
        return b12.Amount(QLatin1StringView(code, N - 1));
      };
      QString state1, state2;
      // Month and year, with December for the full year: tax year 2015 gives "122015".
      const QString period = QStringLiteral("12") + taxYear;
      // A default-constructed line, the source for the fields this run does not supply.
      const TW2StateWage freshLine;
      // Handles the current row. A return from it skips only that row, and ForEachRow goes on to
      // the next.
      const auto visit = [&] {
        // Comes before the filters so that progress also advances over returns that are not
        // reported.
        scope.Step();
        // Only returns marked for e-filing and not void are reported. Rows dropped here are not
        // counted as left out.
        if (!flag(cMag) || flag(cVoid)) return;
        ssarun::TRowReader::CodeInto(lines[0].state, state1);
        ssarun::TRowReader::CodeInto(lines[1].state, state2);
        const bool foreign = flag(cForeign);
        if (choices.IsExcluded(state1, state2, foreign)) {
          // Asking again as if the employee were domestic shows whether the states alone would
          // have excluded the return. The two answers let the closing message give separate counts
          // for foreign employees and excluded states.
          leftOut.Add(foreign, choices.IsExcluded(state1, state2, false));
          return;
        }
        // Must come before the box12 calls below, which would otherwise answer with the previous
        // employee's codes.
        b12.Read();
        // The employee's texts go into the last employee's strings, every one of them set
        // below; the amounts start from nothing.
        TW2Employee& em = writer.Employee;
        em.Rw = {};
        em.Ro = {};
        text(cTin, em.Ssn);
        text(cFirst, em.FirstName);
        text(cMiddle, em.MiddleName);
        text(cLast, em.LastName);
        text(cSuffix, em.Suffix);
        text(cStreet2, em.LocationAddress);
        text(cStreet, em.DeliveryAddress);
        text(cCity, em.City);
        text(cState, em.State);
        text(cZip, em.Zip);
        text(cZipExt, em.ZipExt);
        em.Foreign = foreign;
        // A foreign address only for a foreign employee (no record carries a domestic one's),
        // box 14 only for a state's file (only a state's records carry it): the columns a run
        // does not need are not read.
        if (foreign) {
          text(cForeignState, em.ForeignState);
          text(cPostal, em.PostalCode);
          text(cCountry, em.CountryCode);
        } else {
          // The record is reused, so a foreign employee's address would otherwise carry over to
          // the next domestic one. Resizing to zero empties the strings but keeps their memory for
          // later rows.
          em.ForeignState.resize(0);
          em.PostalCode.resize(0);
          em.CountryCode.resize(0);
        }
        em.StateFips = fipsOf(em.State);
        if (!stateFile.isEmpty()) {
          em.Box14Lines.resize(std::size(cB14));
          for (qsizetype i = 0; i < em.Box14Lines.size(); ++i) text(cB14[i], em.Box14Lines[i]);
        }
        em.Statutory = flag(cStatutory);
        em.RetirementPlan = flag(cRetirement);
        em.ThirdPartySickPay = flag(cSickPay);
        using namespace efw2;
        // Kept without a factor because the optional record may need the full amounts further
        // down.
        const Currency wages = money(cWages);
        const Currency federal = money(cFederal);
        em.Rw[RwWages] = wages * X;
        em.Rw[RwFederal] = federal * X;
        // Social security and Medicare amounts carry no factor, as they are reported here whatever
        // the jurisdiction.
        em.Rw[RwSSWages] = money(cSSWages);
        em.Rw[RwSSTax] = money(cSSTax);
        em.Rw[RwMDWages] = money(cMDWages);
        em.Rw[RwMDTax] = money(cMDTax);
        em.Rw[RwSSTips] = money(cSSTips);
        em.Rw[RwDepCare] = money(cDepCare) * X;
        em.Rw[RwD] = box12("D") * P;
        em.Rw[RwE] = box12("E") * P;
        em.Rw[RwF] = box12("F") * P;
        em.Rw[RwG] = box12("G") * P;
        em.Rw[RwH] = box12("H") * P;
        em.Rw[RwNonqual457] = money(cNonqual) * P;
        // P * N is zero if either factor is. An amount of 500 under code W stays 500 for "V" (1 *
        // 1) but becomes 0 for "P" (0 * 1) and for "N" (1 * 0).
        em.Rw[RwW] = box12("W") * P * N;
        em.Rw[RwNonqualNot457] = money(cNonqualNot457) * P;
        em.Rw[RwQ] = box12("Q") * P * N;
        em.Rw[RwC] = box12("C") * P;
        em.Rw[RwV] = box12("V") * P;
        em.Rw[RwY] = box12("Y") * P * N;
        em.Rw[RwAA] = box12("AA") * P;
        em.Rw[RwBB] = box12("BB") * P;
        em.Rw[RwDD] = box12("DD") * P * N;
        // Written before the optional amounts are filled in, since the optional record follows the
        // employee record it adds to.
        writer.WriteEmployee();
        em.Ro[RoAllTips] = money(cAllTips) * X;
        // Codes A and B have no factor, so they are reported in every jurisdiction.
        em.Ro[RoA] = box12("A");
        em.Ro[RoB] = box12("B");
        em.Ro[RoR] = box12("R") * P * N;
        em.Ro[RoS] = box12("S") * P;
        em.Ro[RoT] = box12("T") * P * N;
        em.Ro[RoM] = box12("M") * P;
        em.Ro[RoN] = box12("N") * P;
        em.Ro[RoZ] = box12("Z") * P * N;
        em.Ro[RoEE] = box12("EE") * P * N;
        // Box 1 appears here for Puerto Rico only. With code "P" and wages of 30,000, the employee
        // record holds 30,000 * X = 0 and this field holds 30,000; without a code it is the other
        // way round.
        em.Ro[RoPRWages] = puertoRico ? wages : Currency();
        em.Ro[RoPRTax] = puertoRico ? federal : Currency();
        em.Ro[RoTerritoryWages] = territory ? wages : Currency();
        em.Ro[RoTerritoryTax] = territory ? federal : Currency();
        bool optional = false;
        // Any amount other than zero, negative ones included, calls for an optional record. Most
        // entries being zero is fine; all of them zero means no record is written.
        for (const Currency& c : em.Ro) optional = optional || c != Currency();
        if (optional) writer.WriteOptional();
        // Family leave insurance: the plan of the client's "99" entry and the "99" state's tax.
        em.FliPlanNumber = (state1 == "99" || state2 == "99") ? fliPlan : QString();
        // Starts from zero because the last employee's amount is still in the reused record. Plan
        // number and amount are ready before the state records below are written.
        em.FliAmount = Currency();
        if (state1 == "99") em.FliAmount = money(lines[0].tax);
        if (state2 == "99") em.FliAmount = money(lines[1].tax);
        // Each return has two state lines, and each can yield a state record of its own.
        for (int line : {1, 2}) {
          const QString state = line == 1 ? state1 : state2;
          // A checked state is one to leave out. An employee who also has an unchecked state still
          // gets the record for that other line.
          if (choices.IsStateChecked(state)) continue;
          const QString code = fipsOf(state);
          // A blank state or one without a FIPS code yields no state record.
          if (code.isEmpty()) continue;
          const StateLine& l = lines[line - 1];
          // The values the run gives are set in place (the texts keep their strings from
          // line to line); the others are a new line's.
          TW2StateWage& sw = writer.StateWage;
          sw.TaxingEntity = freshLine.TaxingEntity;
          sw.OptionalCode = freshLine.OptionalCode;
          sw.UiTotalWages = freshLine.UiTotalWages;
          sw.UiTaxableWages = freshLine.UiTaxableWages;
          sw.StateCode = code;
          sw.ReportingPeriod = period;
          // Goes through the cache above, so it is cheap to ask for every line.
          sw.AccountNumber = stateId(state);
          sw.Wages = money(l.wages);
          sw.Tax = money(l.tax);
          text(l.local, sw.Locality);
          text(l.localType, sw.LocalType);
          sw.LocalWages = money(l.localWages);
          sw.LocalTax = money(l.localTax);
          writer.WriteStateWage();
        }
      };
      ssarun::ForEachRow(table, visit);
      // 10. The totals, the final record; the file is put in place here.
      writer.FinishReport();
      // Reached only once the final record is done, so a run that stopped earlier cannot announce
      // a written file.
      success = true;
    });
  }
  if (!success) return;
  // 11. The report of the file written.
  const QString shown = QDir::toNativeSeparators(writer.FileName);
  if (fvMain) fvMain->ShowNotification(title, shown + QStringLiteral(" successfully written"));
  // The two kinds of file go to different recipients, so each has its own instructions; the
  // left-out counts are added only when above zero.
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
