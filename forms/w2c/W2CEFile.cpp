// The W-2c e-file run. See W2CEFile.h.
#include "forms/w2c/W2CEFile.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <iterator>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/MagW2Dialogs.h"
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

// Puts the focus back in the entry form after a cancel or a finished run. A window without a
// first-name edit uses its TIN edit, and one with neither keeps the focus where it is.
void W2CFocusFirstName(fvform::TFormWindow& w) {
  QWidget* edit = w.Control(QStringLiteral("edFirstName"));
  if (!edit) edit = w.TINEdit;
  if (edit) edit->setFocus();
}

}  // namespace

// The checks run from the cheapest refusal to the longest work: employer, returns, vendor code,
// options, and only then the writer. A run refused in one of the first four steps has therefore
// not created a writer or named a file.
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
  // The dialog is made at the first run and kept in the global pointer, so later runs meet the
  // same object. Its choices are read again further down, for the submitter and for each return's
  // states.
  TfmSelectDriveW2c& options = *fmSelectDriveW2c;
  const QString taxYear = ClientText("TaxYear");
  // Any result but Accepted ends the run here. The abort must not come back, because nothing below
  // tests the dialog's answer again.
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
  // Both handlers have to be in place before Open, which is where an existing file is met and
  // read.
  writer.OnExisting = W2cExistingFileHandler();
  writer.OnScanProgress = W2ScanWaitHandler();  // "Loading..." while the old file is read
  ssarun::PrepareWriter(writer, title);
  const QString taxCode = ClientText("MMREFTaxCode");
  // The three factors are 1 or 0 and multiply amounts later. For "P", f = 0, fP = 0 and fN = 1:
  // Wages and code D become zero while SSWages, with its fixed factor 1, stays. For "N", f = 0, fP
  // = 1 and fN = 0: code D stays, and code W, with fP * fN = 0, becomes zero. A jurisdiction code
  // outside the special ones gives 1 for all three, and every amount passes.
  const int f = W2CTaxCodeFactor(taxCode, QString());
  const int fP = W2CTaxCodeFactor(taxCode, QStringLiteral("P"));
  const int fN = W2CTaxCodeFactor(taxCode, QStringLiteral("N"));
  // HIRE exempt wages (code CC) are handed over only for tax year 2010, and never by a household
  // employer ("H"), who could not take the exemption.
  const bool hire =
      ClientText("W2TypeOfEmployer").trimmed().toUpper() != "H" && taxYear.trimmed() == "2010";

  // Becomes true only as the last step of the writer's body, so a run that stopped early can be
  // told from a finished one.
  bool success = false;
  ssarun::TLeftOut leftOut;
  {
    // The scope lives in its own block so that it has ended before the closing messages are shown.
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
      // The client has one flag for both sides, so the previous and the corrected indicator are
      // equal and no change of it is reported.
      e.PrevThirdPartySickPay = e.ThirdPartySickPay = ClientFlag("W3ThirdPartySickPayPayer");
      e.Contact = ClientText("Contact");
      e.Telephone = ClientText("Telephone");
      e.Fax = ClientText("Fax");
      e.Email = ClientText("EMail");
      // The file's record order is fixed: submitter, employer, then the employees with the records
      // that belong to them. Both records must be filled before these calls.
      writer.WriteSubmitter();
      writer.WriteEmployer();

      // 7. The returns, in the window's order.
      fvdb::Table& table = *w.txForm;
      ssarun::TRowReader row(table);
      // Every column the run reads, found once before the first return.
      const auto col = [&row](const QString& c) { return row.Find(c); };
      // A text is placed into a string kept from row to row (no new string per field).
      const auto text = [](const fvdb::Field* f, QString& into) {
        ssarun::TRowReader::TextInto(f, into);
      };
      const auto flag = [](const fvdb::Field* f) { return ssarun::TRowReader::Flag(f); };
      const auto money = [](const fvdb::Field* f) { return ssarun::TRowReader::Money(f); };
      // The employee's columns, in the order TW2cEmployee takes them.
      enum Named {
        nPrevSsn, nSsn, nPrevFirst, nPrevMiddle, nPrevLast, nFirst, nMiddle, nLast, nStreet2,
        nStreet, nCity, nState, nZip, nZipExt, nForeignState, nPostal, nCountry, nMag, nVoid,
        nForeign, nPSTA, nCSTA, nPRET, nCRET, nPTPS, nCTPS, nPAllTips, nCAllTips, nCount
      };
      // This list runs parallel to the enum: nPrevSsn is 0 and finds "IncorrectSSN", nSsn is 1 and
      // finds "SSN". A new column must go in at the same place in both. A missing name at the end
      // would still compile and leave a null entry, while one too many does not compile.
      static const char* const kNamed[nCount] = {
          "IncorrectSSN", "SSN", "PFirstName", "PMiddleInitial", "PLastName", "FirstName",
          "MiddleInitial", "LastName", "Street2", "Street", "City", "State", "Zip", "ZipExt",
          "ForeignState", "ForeignPostalCode", "CountryCode", "Mag", "Void", "Foreign", "PSTA",
          "CSTA", "PRET", "CRET", "PTPS", "CTPS", "PAllTips", "CAllTips"};
      const fvdb::Field* named[nCount];
      for (int i = 0; i < nCount; ++i) named[i] = col(QLatin1String(kNamed[i]));
      const fvdb::Field *cMag = named[nMag], *cVoid = named[nVoid], *cForeign = named[nForeign];
      // The box 12 slots of each side ("P", "C"), and each side's state lines.
      ssarun::TBox12 b12[2];
      // The index is the side, 0 for previous and 1 for corrected, as in sides[] and b12[]. With s
      // = 1 and l = 0 the loop below finds CState1, CState1Wages, CState1Tax and CLocal1Wages.
      struct StateLine {
        const fvdb::Field *state[2], *wages[2], *tax[2], *localWages[2];
      } lines[2];
      const QString sides[2] = {QStringLiteral("P"), QStringLiteral("C")};
      for (int s = 0; s < 2; ++s) {
        b12[s].Find(row, sides[s]);
        for (int l = 0; l < 2; ++l) {
          const QString n = QString::number(l + 1);
          lines[l].state[s] = col(sides[s] + QStringLiteral("State") + n);
          lines[l].wages[s] = col(sides[s] + QStringLiteral("State") + n + QStringLiteral("Wages"));
          lines[l].tax[s] = col(sides[s] + QStringLiteral("State") + n + QStringLiteral("Tax"));
          lines[l].localWages[s] =
              col(sides[s] + QStringLiteral("Local") + n + QStringLiteral("Wages"));
        }
      }
      ssarun::TStateFips fipsOf;
      ssarun::TStateChoices choices(
          [&options](const QString& s1, const QString& s2, bool foreign) {
            return options.IsExcluded(s1, s2, foreign);
          },
          [&options](const QString& state) { return options.IsStateChecked(state); });
      // The employee's label ("ID # ...") is made only for a record the writer refuses.
      writer.EmployeeLabelOf = [&row] { return row.EmployeeLabel(); };
      QString state1, state2;
      // A column of each side or a box 12 code of each side ("P": 0, "C": 1).
      struct Column {
        // The amount is the index into the record's previous and corrected arrays, the column is
        // either a column name without its side letter or a box 12 code, and the factor is the 0
        // or 1 of the jurisdiction.
        Column(int a, const char* c, int f) : amount(a), column(c), factor(f) {}
        int amount;
        QLatin1StringView column;  // its length found once, not at every return
        int factor;
      };
      const auto box12 = [&b12](const char* side, QLatin1StringView code) {
        return b12[*side == 'P' ? 0 : 1].Amount(code);
      };
      using namespace efw2c;
      // Social security and Medicare amounts have the factor 1 because they are reported in every
      // jurisdiction. The others follow f, except Nonqual, which only "P" sets to zero.
      const Column columns[] = {
          {RcwWages, "Wages", f},     {RcwFederal, "Federal", f}, {RcwSSWages, "SSWages", 1},
          {RcwSSTax, "SSTax", 1},     {RcwMDWages, "MDWages", 1}, {RcwMDTax, "MDTax", 1},
          {RcwSSTips, "SSTips", 1},   {RcwDepCare, "DepCare", f}, {RcwNonqual, "Nonqual", fP}};
      const fvdb::Field* cColumn[2][std::size(columns)];
      // The side letter is put before the name once here, as in "P" + "Wages" for PWages, so the
      // loop over the returns builds no names.
      for (int s = 0; s < 2; ++s)
        for (size_t i = 0; i < std::size(columns); ++i)
          cColumn[s][i] = col(sides[s] + columns[i].column);
      const Column codeColumns[] = {{RcwD, "D", fP},       {RcwE, "E", fP},      {RcwF, "F", fP},
                                    {RcwG, "G", fP},       {RcwH, "H", fP},      {RcwW, "W", fP * fN},
                                    {RcwQ, "Q", fP * fN},  {RcwC, "C", fP},      {RcwV, "V", fP},
                                    {RcwY, "Y", fP * fN},  {RcwAA, "AA", fP},    {RcwBB, "BB", fP},
                                    {RcwDD, "DD", fP * fN}};
      // These go to the optional record, which is written apart from the employee's own. With hire
      // false, code CC gets the factor 0 and cannot cause such a record by itself.
      const Column optional[] = {{RcoA, "A", 1},       {RcoB, "B", 1},       {RcoR, "R", fP * fN},
                                 {RcoS, "S", fP},      {RcoT, "T", fP * fN}, {RcoM, "M", fP},
                                 {RcoN, "N", fP},      {RcoZ, "Z", fP * fN}, {RcoEE, "EE", fP * fN},
                                 {RcoCC, "CC", hire ? 1 : 0}};
      // Handles one return: it is skipped, left out and counted, or written as an employee record
      // followed by its optional and state records. The step is taken before any skip, so skipped
      // rows also count towards the total given to Begin.
      const auto visit = [&] {
        scope.Step();
        // A return without the e-file indicator, or a void one, is passed over without entering
        // the left-out counts, which are for the options' exclusions alone.
        if (!flag(cMag) || flag(cVoid)) return;
        text(lines[0].state[0], state1);
        text(lines[1].state[0], state2);
        const bool foreign = flag(cForeign);
        if (choices.IsExcluded(state1, state2, foreign)) {
          // The second question leaves the foreign flag out, so the count can tell a foreign
          // return whose states were excluded anyway from one left out for being foreign.
          leftOut.Add(foreign, choices.IsExcluded(state1, state2, false));
          return;
        }
        for (ssarun::TBox12& side : b12) side.Read();
        // The employee's texts go into the last employee's strings, every one of them set
        // below; the amounts start from nothing.
        TW2cEmployee& em = writer.Employee;
        em.PrevRcw = {};
        em.Rcw = {};
        em.PrevRco = {};
        em.Rco = {};
        text(named[nPrevSsn], em.PrevSsn);
        text(named[nSsn], em.Ssn);
        text(named[nPrevFirst], em.PrevFirstName);
        text(named[nPrevMiddle], em.PrevMiddleName);
        text(named[nPrevLast], em.PrevLastName);
        text(named[nFirst], em.FirstName);
        text(named[nMiddle], em.MiddleName);
        text(named[nLast], em.LastName);
        text(named[nStreet2], em.LocationAddress);
        text(named[nStreet], em.DeliveryAddress);
        text(named[nCity], em.City);
        text(named[nState], em.State);
        text(named[nZip], em.Zip);
        text(named[nZipExt], em.ZipExt);
        em.Foreign = foreign;
        // A foreign address only for a foreign employee: no record carries a domestic one's.
        if (foreign) {
          text(named[nForeignState], em.ForeignState);
          text(named[nPostal], em.PostalCode);
          text(named[nCountry], em.CountryCode);
        } else {
          // The strings still hold the last foreign employee's values, which would otherwise go
          // into this domestic record. resize(0) empties them but keeps their memory for the next
          // use.
          em.ForeignState.resize(0);
          em.PostalCode.resize(0);
          em.CountryCode.resize(0);
        }
        em.PrevStatutory = flag(named[nPSTA]);
        em.Statutory = flag(named[nCSTA]);
        em.PrevRetirementPlan = flag(named[nPRET]);
        em.RetirementPlan = flag(named[nCRET]);
        em.PrevThirdPartySickPay = flag(named[nPTPS]);
        em.ThirdPartySickPay = flag(named[nCTPS]);
        for (size_t i = 0; i < std::size(columns); ++i) {
          // A factor of 0 clears the previous and the corrected amount alike, so the record shows
          // no correction of an amount the jurisdiction does not report.
          em.PrevRcw[columns[i].amount] = money(cColumn[0][i]) * columns[i].factor;
          em.Rcw[columns[i].amount] = money(cColumn[1][i]) * columns[i].factor;
        }
        for (const Column& c : codeColumns) {
          em.PrevRcw[c.amount] = box12("P", c.column) * c.factor;
          em.Rcw[c.amount] = box12("C", c.column) * c.factor;
        }
        // The employee's record goes out before the optional and state records, which belong to
        // the employee written last.
        writer.WriteEmployee();
        em.PrevRco[RcoAllTips] = money(named[nPAllTips]) * f;
        em.Rco[RcoAllTips] = money(named[nCAllTips]) * f;
        for (const Column& c : optional) {
          em.PrevRco[c.amount] = box12("P", c.column) * c.factor;
          em.Rco[c.amount] = box12("C", c.column) * c.factor;
        }
        bool any = false;
        // One nonzero amount on either side is enough: a correction from 50.00 to 0.00 still needs
        // the record. The test sees the amounts after their factors, so 50.00 under code R for "P"
        // becomes 0 and asks for none.
        for (int i = 0; i < RcoCount; ++i)
          any = any || em.PrevRco[i] != Currency() || em.Rco[i] != Currency();
        if (any) writer.WriteOptional();
        for (int l = 0; l < 2; ++l) {
          const QString& state = l == 0 ? state1 : state2;
          // A state checked in the options gets no state record. The other line of the same return
          // is still tried, and the employee record already written stays.
          if (choices.IsStateChecked(state)) continue;
          const QString code = fipsOf(state);
          // A state text without a numeric code has nothing to identify its record, so the line is
          // passed over.
          if (code.isEmpty()) continue;
          TW2cStateWage& sw = writer.StateWage;
          sw.StateCode = code;
          sw.PrevWages = money(lines[l].wages[0]);
          sw.Wages = money(lines[l].wages[1]);
          sw.PrevTax = money(lines[l].tax[0]);
          sw.Tax = money(lines[l].tax[1]);
          sw.PrevLocalWages = money(lines[l].localWages[0]);
          sw.LocalWages = money(lines[l].localWages[1]);
          const Currency zero;
          // A line is dropped only when all six amounts are zero. Previous wages of 100.00
          // corrected to 0.00 are still a correction and are written.
          if (sw.PrevWages == zero && sw.Wages == zero && sw.PrevTax == zero &&
              sw.Tax == zero && sw.PrevLocalWages == zero && sw.LocalWages == zero)
            continue;
          writer.WriteStateWage();
        }
      };
      ssarun::ForEachRow(table, visit);
      // 8. The totals, the final record; the file is put in place here.
      writer.FinishReport();
      // FinishReport must have returned before the run counts as a success.
      success = true;
    });
  }
  // Without this return the messages below would announce a file that was not completed.
  if (!success) return;
  // 10. The report of the file written, with the corrections the options left out.
  const QString shown = QDir::toNativeSeparators(writer.FileName);
  if (fvMain) fvMain->ShowNotification(title, shown + QStringLiteral(" successfully written"));
  QString leftOutText;
  // Each sentence is added only for a count above zero, so a run that left nothing out shows the
  // plain message.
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
