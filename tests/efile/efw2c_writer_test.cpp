// Tests of the SSA wage correction file writer: a new file and an append read back record by
// record with the EFW2C reader written from the SSA's layout, the pair rules (RCW and RCT pairs
// when either value is not zero, RCO pairs when the two differ, indicator pairs when they
// differ), the RCT/RCU/RCF counts and totals, the damaged-file refusal, the refusal of an EFW2
// wage file, the deletion of an employer, and the new copy that replaces the file only when the
// run succeeded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "efile/MagW2c.h"
#include "efile/FilingFile.h"
#include "efile/TransmittalLock.h"
#include "tests/common/TestDir.h"
#include "tests/efile/Efw2cReader.h"
#include "tests/efile/ssa_sample.h"

namespace {

using ssatest::Cash;
using ssatest::FileBytes;
using ssatest::SampleSubmitter;

// The defaults form a complete domestic employer. Names are in mixed case and the telephone
// numbers carry punctuation, while the tests expect upper case and bare digits in the file. Tests
// that put several employers in one file pass different EINs so the records can be told apart.
TW2cEmployer CEmployer(const QString& tin = "361234567") {
  TW2cEmployer e;
  e.TaxYear = "2014";
  e.Tin = tin;
  e.EstablishmentNumber = "0001";
  e.Name = "Acme Supply";
  e.Street1 = "1 Main St";
  e.Street2 = "Dock 4";
  e.City = "Springfield";
  e.State = "IL";
  e.Zip = "62701";
  e.ZipExt = "0001";
  e.EmploymentCode = "R";
  e.KindOfEmployer = "N";
  e.Contact = "Lee Roe";
  e.Telephone = "(217) 555-0100";
  e.Fax = "217-555-0101";
  e.Email = "lee@acme.example";
  return e;
}

// Previous names, previous SSN, amounts and indicators are left unset, so a test gets a correction
// pair only for what it fills in itself. An empty ssn is allowed and comes out as nine zeros.
TW2cEmployee CPerson(const char* last, const char* ssn) {
  TW2cEmployee w;
  w.Label = QString("ID # 1 ") + last;
  // One operand has to be a QString already, because two C string pointers cannot be joined with a
  // plus sign.
  w.Ssn = ssn;
  w.FirstName = "Ann";
  w.MiddleName = "B";
  w.LastName = last;
  w.DeliveryAddress = "5 Elm St";
  w.City = "Peoria";
  w.State = "IL";
  w.Zip = "61602";
  w.ZipExt = "7777";
  return w;
}

// One employer with the given corrections written through the writer's steps.
void WriteEmployer(TMagW2C& w, const TW2cEmployer& employer, const QList<TW2cEmployee>& people,
                   bool optional = false) {
  // The caller must have opened the writer and set Submitter before this. FinishReport is left to
  // the caller, because it adds the closing totals and puts the new copy in place, and some tests
  // expect it to throw or never reach it.
  w.Employer = employer;
  w.WriteSubmitter();
  w.WriteEmployer();
  for (const TW2cEmployee& p : people) {
    // The writer takes its input from its public Employee member, so the person has to be assigned
    // before WriteEmployee and stays current for a following WriteOptional.
    w.Employee = p;
    w.WriteEmployee();
    if (optional) w.WriteOptional();
  }
}

TEST(CorrectionFile, NewFileRecordByRecord) {
  fvtest::TestDir dir;
  TMagW2C w;
  // SetFileName is given the folder, and the writer adds the name W2REPORT itself.
  w.SetFileName(dir.path());
  EXPECT_EQ(w.FileName, dir.path() + "/W2REPORT");
  // An assertion rather than an expectation, since none of the steps below make sense on a writer
  // that did not open.
  ASSERT_TRUE(w.Open());
  w.Submitter = SampleSubmitter();
  w.Submitter.Resubmission = true;
  w.Submitter.Wfid = "WF1234";
  w.Employer = CEmployer();
  w.WriteSubmitter();
  w.WriteEmployer();

  TW2cEmployee a = CPerson("Smith", "123456789");
  a.PrevSsn = "123456780";
  a.PrevFirstName = "Anne";
  a.PrevLastName = "Smyth";
  using namespace efw2c;
  a.PrevRcw[RcwWages] = Cash("1000.00");
  a.Rcw[RcwWages] = Cash("1200.50");
  a.PrevRcw[RcwSSWages] = Cash("1000.00");
  a.Rcw[RcwSSWages] = Cash("1000.00");  // equal, but not zero: written
  // The previous amount stays at zero, so this pair should read zeros in the original field and
  // 5500 cents in the correct one, not a blank original.
  a.Rcw[RcwDD] = Cash("55.00");
  a.PrevRco[RcoAllTips] = Cash("10.00");
  a.Rco[RcoAllTips] = Cash("10.00");  // equal: left blank, the record still counts
  // A and B go into one field of the RCO record. The previous values add up to 1.00 + 2.00 = 3.00
  // and the correct ones to 4.00 + 0 = 4.00, so the comparison is between sums.
  a.PrevRco[RcoA] = Cash("1.00");
  a.PrevRco[RcoB] = Cash("2.00");
  a.Rco[RcoA] = Cash("4.00");
  a.Rco[RcoCC] = Cash("7.25");
  a.Statutory = true;  // previous unset, correct set
  a.PrevRetirementPlan = a.RetirementPlan = true;  // the same: blank
  w.Employee = a;
  w.WriteEmployee();
  w.WriteOptional();
  w.StateWage.StateCode = "17";
  w.StateWage.PrevWages = Cash("900.00");
  w.StateWage.Wages = Cash("1100.00");
  w.WriteStateWage();

  // The second person has no SSN and gets no WriteOptional or WriteStateWage call, which is why
  // one RCO and one RCS stand against two RCW records.
  TW2cEmployee b = CPerson("Jones", "");
  // A negative previous amount against a correct zero: the pair is still written because one side
  // is not zero, and the negative value has to lower the RCT total.
  b.PrevRcw[RcwWages] = Cash("-5.00");
  b.Rcw[RcwWages] = Cash("0.00");
  b.PrevRcw[RcwNonqual] = Cash("3.00");
  b.Rcw[RcwNonqual] = Cash("4.00");
  w.Employee = b;
  w.WriteEmployee();
  // FinishReport closes the employer with its RCT and RCU totals and ends the file with RCF. The
  // file can be read under its final name only after this call.
  w.FinishReport();

  const QByteArray bytes = FileBytes(w.FileName);
  const auto file = efw2ctest::Read(bytes);
  EXPECT_EQ(efw2ctest::SsaProblems(file), QStringList());
  EXPECT_EQ(file.Kinds(), "RCA RCE RCW RCO RCS RCW RCT RCU RCF");
  // Nine records of 1024 bytes: the first eight are followed by a two-byte line end and the last
  // one is not, which gives 8 * 1026 + 1024 = 9232 bytes.
  EXPECT_EQ(bytes.size(), 8 * 1026 + 1024);

  const auto rca = file.Of("RCA").value(0);
  EXPECT_EQ(rca.Field("SubmitterEIN"), "111222333");
  EXPECT_EQ(rca.Field("UserID"), "AB12CD34");
  EXPECT_EQ(rca.Field("SoftwareVendorCode"), "1015");
  EXPECT_EQ(rca.Field("SoftwareCode"), "99");
  EXPECT_EQ(rca.Trimmed("CompanyName"), "PAYROLL BUREAU INC");
  EXPECT_EQ(rca.Trimmed("LocationAddress"), "SUITE 5");
  EXPECT_EQ(rca.Trimmed("DeliveryAddress"), "10 OAK ST");
  EXPECT_EQ(rca.Trimmed("City"), "PEORIA");
  EXPECT_EQ(rca.Field("State"), "IL");
  EXPECT_EQ(rca.Field("ZIP"), "61602");
  EXPECT_EQ(rca.Field("ZIPExt"), "1234");
  EXPECT_EQ(rca.Trimmed("ContactName"), "PAT DOE");
  // The telephone field is 15 characters wide and left-justified, so ten digits are followed by
  // five blanks.
  EXPECT_EQ(rca.Field("ContactPhone"), "3095550100     ");
  EXPECT_EQ(rca.Field("ContactPhoneExt"), "12345");
  EXPECT_EQ(rca.Trimmed("ContactEmail"), "PAT@EXAMPLE.COM");
  EXPECT_EQ(rca.Field("ContactFax"), "3095550199");
  EXPECT_EQ(rca.Field("PreparerCode"), "S");
  EXPECT_EQ(rca.Field("ResubIndicator"), "1");
  EXPECT_EQ(rca.Field("ResubWFID"), "WF1234");

  const auto rce = file.Of("RCE").value(0);
  EXPECT_EQ(rce.Field("TaxYear"), "2014");
  // No previous EIN was given, so the field is nine blanks and not zeros.
  EXPECT_EQ(rce.Field("OrigEIN"), "         ");
  EXPECT_EQ(rce.Field("EIN"), "361234567");
  EXPECT_EQ(rce.Field("AgentIndicator"), " ");
  EXPECT_EQ(rce.Field("Establishment"), "0001");
  EXPECT_EQ(rce.Trimmed("EmployerName"), "ACME SUPPLY");
  // The two street lines swap places against what one might expect: Street2 fills the location
  // address and Street1 the delivery address.
  EXPECT_EQ(rce.Trimmed("LocationAddress"), "DOCK 4");
  EXPECT_EQ(rce.Trimmed("DeliveryAddress"), "1 MAIN ST");
  EXPECT_EQ(rce.Trimmed("City"), "SPRINGFIELD");
  EXPECT_EQ(rce.Field("State"), "IL");
  EXPECT_EQ(rce.Field("ZIP"), "62701");
  EXPECT_EQ(rce.Field("ZIPExt"), "0001");
  EXPECT_EQ(rce.Field("EmploymentCode"), "R");
  EXPECT_EQ(rce.Field("OrigThirdPartySickPay") + rce.Field("CorrThirdPartySickPay"), "  ");
  EXPECT_EQ(rce.Field("KindOfEmployer"), "N");
  EXPECT_EQ(rce.Trimmed("ContactName"), "LEE ROE");
  EXPECT_EQ(rce.Field("ContactPhone"), "2175550100     ");
  EXPECT_EQ(rce.Field("ContactFax"), "2175550101");
  EXPECT_EQ(rce.Trimmed("ContactEmail"), "LEE@ACME.EXAMPLE");

  const auto rcw = file.Of("RCW");
  // Both records are indexed directly below, so a wrong count must end the test here.
  ASSERT_EQ(rcw.size(), 2);
  EXPECT_EQ(rcw[0].Field("OrigSSN"), "123456780");
  EXPECT_EQ(rcw[0].Field("SSN"), "123456789");
  EXPECT_EQ(rcw[0].Trimmed("OrigFirstName"), "ANNE");
  EXPECT_EQ(rcw[0].Trimmed("OrigLastName"), "SMYTH");
  EXPECT_EQ(rcw[0].Trimmed("FirstName"), "ANN");
  EXPECT_EQ(rcw[0].Trimmed("MiddleName"), "B");
  EXPECT_EQ(rcw[0].Trimmed("LastName"), "SMITH");
  EXPECT_EQ(rcw[0].Trimmed("DeliveryAddress"), "5 ELM ST");
  EXPECT_EQ(rcw[0].Field("State") + rcw[0].Field("ZIP") + rcw[0].Field("ZIPExt"), "IL616027777");
  // Amounts are in cents without a decimal point, right-justified with zeros to 11 characters:
  // 1000.00 becomes 100000 and then 00000100000.
  EXPECT_EQ(rcw[0].Field("OrigWages"), "00000100000");
  EXPECT_EQ(rcw[0].Field("CorrWages"), "00000120050");
  EXPECT_EQ(rcw[0].Field("OrigSSWages"), "00000100000");
  EXPECT_EQ(rcw[0].Field("CorrSSWages"), "00000100000");
  EXPECT_TRUE(rcw[0].Blank("OrigFederalTax") && rcw[0].Blank("CorrFederalTax"));
  EXPECT_EQ(rcw[0].Field("OrigHealthCoverage"), "00000000000");
  EXPECT_EQ(rcw[0].Field("CorrHealthCoverage"), "00000005500");
  // The two one-character indicators are joined to check them together: 0 for the previous value
  // and 1 for the correct one.
  EXPECT_EQ(rcw[0].Field("OrigStatutory") + rcw[0].Field("CorrStatutory"), "01");
  EXPECT_EQ(rcw[0].Field("OrigRetirementPlan") + rcw[0].Field("CorrRetirementPlan"), "  ");
  EXPECT_EQ(rcw[0].Field("OrigThirdPartySickPay") + rcw[0].Field("CorrThirdPartySickPay"), "  ");
  // A missing current SSN is written as zeros, whereas a missing previous SSN stays blank.
  EXPECT_EQ(rcw[1].Field("SSN"), "000000000");
  EXPECT_EQ(rcw[1].Field("OrigSSN"), "         ");
  // The minus sign takes the first of the 11 positions, leaving ten for the digits: -5.00 is 500
  // cents, padded to 0000000500.
  EXPECT_EQ(rcw[1].Field("OrigWages"), "-0000000500");
  EXPECT_EQ(rcw[1].Field("CorrWages"), "00000000000");
  EXPECT_EQ(rcw[1].Field("OrigNonqual"), "00000000300");
  EXPECT_EQ(rcw[1].Field("CorrNonqual"), "00000000400");

  const auto rco = file.Of("RCO").value(0);
  EXPECT_TRUE(rco.Blank("OrigAllocatedTips") && rco.Blank("CorrAllocatedTips"));
  EXPECT_EQ(rco.Field("OrigUncollectedTipsTax"), "00000000300");
  EXPECT_EQ(rco.Field("CorrUncollectedTipsTax"), "00000000400");
  EXPECT_EQ(rco.Field("OrigHIRE"), "00000000000");
  EXPECT_EQ(rco.Field("CorrHIRE"), "00000000725");

  const auto rcs = file.Of("RCS").value(0);
  EXPECT_EQ(rcs.Field("StateCode"), "17");
  // The single StateCode set on StateWage appears in both state code fields.
  EXPECT_EQ(rcs.Field("StateCode2"), "17");
  // The state record repeats the current and previous identity of the employee last assigned, so
  // WriteStateWage must come before the next person is set.
  EXPECT_EQ(rcs.Field("OrigSSN"), "123456780");
  EXPECT_EQ(rcs.Field("SSN"), "123456789");
  EXPECT_EQ(rcs.Trimmed("OrigLastName"), "SMYTH");
  EXPECT_EQ(rcs.Trimmed("LastName"), "SMITH");
  EXPECT_EQ(rcs.Trimmed("City"), "PEORIA");
  EXPECT_EQ(rcs.Field("State"), "IL");
  EXPECT_EQ(rcs.Field("OrigStateWages"), "00000090000");
  EXPECT_EQ(rcs.Field("CorrStateWages"), "00000110000");
  // State amounts are always written.
  EXPECT_EQ(rcs.Field("OrigStateTax"), "00000000000");
  EXPECT_EQ(rcs.Field("CorrLocalWages"), "00000000000");

  const auto rct = file.Of("RCT").value(0);
  EXPECT_EQ(rct.Field("RCWCount"), "0000002");
  // Totals are 15 characters wide. The original wages are 1000.00 + (-5.00) = 995.00, or 99500
  // cents, and the correct wages are 1200.50 + 0.00 = 1200.50.
  EXPECT_EQ(rct.Field("OrigWages"), "000000000099500");
  EXPECT_EQ(rct.Field("CorrWages"), "000000000120050");
  // A total stays blank when no RCW record of the employer filled that pair. Zeros here would
  // report a correction that was never made.
  EXPECT_TRUE(rct.Blank("OrigFederalTax") && rct.Blank("CorrFederalTax"));
  EXPECT_EQ(rct.Field("OrigNonqual"), "000000000000300");
  const auto rcu = file.Of("RCU").value(0);
  EXPECT_EQ(rcu.Field("RCOCount"), "0000001");
  // The one RCO record left this pair blank because its values were equal, so the RCU total is
  // blank too, although both values were 10.00.
  EXPECT_TRUE(rcu.Blank("OrigAllocatedTips"));
  EXPECT_EQ(rcu.Field("CorrUncollectedTipsTax"), "000000000000400");
  // The final count is nine digits wide, against seven in the RCT and RCU records.
  EXPECT_EQ(file.Of("RCF").value(0).Field("RCWCount"), "000000002");
}

// The same two values go through one RCW pair and one RCO pair, so each row shows where the rules
// part. The records are built in memory, without opening a file.
TEST(CorrectionFile, PairRules) {
  using namespace efw2c;
  // The amounts are kept as text and turned into money in the loop. The two flags state whether
  // both halves of a pair are filled or both are blank.
  struct Case {
    const char* name;
    const char* prev;
    const char* correct;
    bool rcwWritten;  // RCW pairs: when either is not zero
    bool rcoWritten;  // RCO pairs: when the two differ
  };
  const Case cases[] = {
      {"both zero", "0", "0", false, false},
      {"equal, not zero", "5.00", "5.00", true, false},
      {"previous zero", "0", "5.00", true, true},
      {"correct zero", "5.00", "0", true, true},
      {"negative", "-1.25", "2.00", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMagW2C w;
    w.Employee = CPerson("Smith", "123456789");
    w.Employee.PrevRcw[RcwFederal] = Cash(c.prev);
    w.Employee.Rcw[RcwFederal] = Cash(c.correct);
    w.Employee.PrevRco[RcoS] = Cash(c.prev);
    w.Employee.Rco[RcoS] = Cash(c.correct);
    w.BuildRCWRecord();
    // RecordBytes gives the record built last, so the RCW bytes are taken before BuildRCORecord
    // runs. The cut to 1024 leaves the reader the record alone.
    const efw2ctest::Record rcw{w.RecordBytes().left(1024)};
    EXPECT_EQ(!rcw.Blank("OrigFederalTax"), c.rcwWritten);
    EXPECT_EQ(!rcw.Blank("CorrFederalTax"), c.rcwWritten);
    // A blank field has no number to compare, so the amount is checked only when the pair should
    // be there.
    if (c.rcwWritten) {
      // The stored value is divided by 100 to match cents: 2.00 has to read as 200, so it is held
      // as 20000.
      EXPECT_EQ(rcw.Cents("CorrFederalTax"), Cash(c.correct).stored() / 100);
    }
    w.BuildRCORecord();
    const efw2ctest::Record rco{w.RecordBytes().left(1024)};
    EXPECT_EQ(!rco.Blank("OrigSimple"), c.rcoWritten);
    EXPECT_EQ(!rco.Blank("CorrSimple"), c.rcoWritten);
  }
}

// The sick pay indicator exists for the employee and for the employer, and all four combinations
// are run through both records to hold them to the same rule.
TEST(CorrectionFile, IndicatorPairs) {
  struct Case {
    bool prev, correct;
    // The original character followed by the correct one, for example 10 when the indicator was
    // set before and should not have been.
    const char* written;
  };
  const Case cases[] = {{false, false, "  "}, {true, true, "  "}, {false, true, "01"},
                        {true, false, "10"}};
  for (const Case& c : cases) {
    TMagW2C w;
    w.Employee = CPerson("Smith", "123456789");
    w.Employee.PrevThirdPartySickPay = c.prev;
    w.Employee.ThirdPartySickPay = c.correct;
    w.BuildRCWRecord();
    const efw2ctest::Record rcw{w.RecordBytes().left(1024)};
    EXPECT_EQ(rcw.Field("OrigThirdPartySickPay") + rcw.Field("CorrThirdPartySickPay"), c.written);
    w.Employer = CEmployer();
    w.Employer.PrevThirdPartySickPay = c.prev;
    w.Employer.ThirdPartySickPay = c.correct;
    w.BuildRCERecord();
    const efw2ctest::Record rce{w.RecordBytes().left(1024)};
    EXPECT_EQ(rce.Field("OrigThirdPartySickPay") + rce.Field("CorrThirdPartySickPay"), c.written);
  }
}

TEST(CorrectionFile, ForeignEmployerAndEmployee) {
  TMagW2C w;
  w.Employer = CEmployer();
  // State and ZIP keep their domestic values from CEmployer. The foreign flag has to suppress
  // them, which is what the check for 11 blanks (2 + 5 + 4) proves.
  w.Employer.Foreign = true;
  // With a blank city the writer falls back on the third street line and takes the part before the
  // comma, so "Toronto, ON" gives TORONTO.
  w.Employer.City = " ";
  w.Employer.Street3 = "Toronto, ON";
  w.Employer.ForeignState = "Ontario";
  w.Employer.PostalCode = "M5V 2T6";
  // The record has room for a two-letter country, and CAN is expected as CA. The employee's GM
  // further down is already two letters and passes unchanged.
  w.Employer.CountryCode = "CAN";
  w.Employer.AgentIndicator = "1";
  w.Employer.AgentForEin = "987654321";
  w.BuildRCERecord();
  const efw2ctest::Record rce{w.RecordBytes().left(1024)};
  EXPECT_EQ(rce.Trimmed("City"), "TORONTO");
  EXPECT_EQ(rce.Field("State") + rce.Field("ZIP") + rce.Field("ZIPExt"), "           ");
  EXPECT_EQ(rce.Trimmed("ForeignState"), "ONTARIO");
  EXPECT_EQ(rce.Trimmed("ForeignPostal"), "M5V 2T6");
  EXPECT_EQ(rce.Field("Country"), "CA");
  EXPECT_EQ(rce.Field("AgentIndicator"), "1");
  EXPECT_EQ(rce.Field("AgentForEIN"), "987654321");

  w.Employee = CPerson("Smith", "123456789");
  w.Employee.Foreign = true;
  w.Employee.ForeignState = "Bavaria";
  w.Employee.PostalCode = "80331";
  w.Employee.CountryCode = "GM";
  w.BuildRCWRecord();
  const efw2ctest::Record rcw{w.RecordBytes().left(1024)};
  EXPECT_EQ(rcw.Field("State") + rcw.Field("ZIP"), "       ");
  EXPECT_EQ(rcw.Trimmed("ForeignState"), "BAVARIA");
  EXPECT_EQ(rcw.Trimmed("ForeignPostal"), "80331");
  EXPECT_EQ(rcw.Field("Country"), "GM");
  // The state record is built from the same Employee, so the foreign address must show up there as
  // well without being set again.
  w.BuildRCSRecord();
  const efw2ctest::Record rcs{w.RecordBytes().left(1024)};
  EXPECT_EQ(rcs.Trimmed("ForeignState"), "BAVARIA");
  EXPECT_EQ(rcs.Trimmed("ForeignPostal"), "80331");
  EXPECT_TRUE(rcs.Blank("Blank254"));
}

TEST(CorrectionFile, AppendAddsAnEmployerAndCountsTheOldCorrections) {
  fvtest::TestDir dir;
  {
    // The inner scope destroys the first writer before a second one opens the same folder.
    TMagW2C w;
    w.SetFileName(dir.path());
    ASSERT_TRUE(w.Open());
    w.Submitter = SampleSubmitter();
    WriteEmployer(w, CEmployer("361234567"),
                  {CPerson("Smith", "123456789"), CPerson("Jones", "223456789")});
    w.FinishReport();
  }
  TMagW2C w;
  w.SetFileName(dir.path());
  QList<TW2EmployerItem> shown;
  // These two values name the employer being worked on. The listed employer has the same EIN and
  // establishment, and its name is expected with the "==> " mark in front.
  w.CurrentEmployerTin = "361234567";
  w.CurrentEstablishment = "0001";
  // The list is copied out of the callback so it can be checked after Open returns. The callback
  // runs inside Open, so it has to be set beforehand.
  w.OnExisting = [&](const QString&, const QList<TW2EmployerItem>& e, bool) {
    shown = e;
    return TMagW2C::ExistingChoice{TMagW2C::ExistingChoice::Append, 0};
  };
  ASSERT_TRUE(w.Open());
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].Name, "==> ACME SUPPLY");
  EXPECT_EQ(shown[0].Establishment, "0001");
  EXPECT_EQ(shown[0].Year, "2014");
  EXPECT_EQ(shown[0].Ein, "361234567");
  EXPECT_EQ(shown[0].Employees, 2);
  EXPECT_EQ(shown[0].Jurisdiction, "941");  // employment code R
  w.Submitter = SampleSubmitter();
  w.Submitter.Name = "New Bureau";
  WriteEmployer(w, CEmployer("369999999"), {CPerson("Brown", "323456789")});
  w.FinishReport();
  const auto file = efw2ctest::Read(FileBytes(w.FileName));
  EXPECT_EQ(efw2ctest::SsaProblems(file), QStringList());
  // Appending drops the old RCF and writes one new RCF at the end. There is still one RCA, now
  // with the new submitter, and each employer keeps its own RCT.
  EXPECT_EQ(file.Kinds(), "RCA RCE RCW RCW RCT RCE RCW RCT RCF");
  // The final count covers the whole file: two corrections from the first run plus one from the
  // second.
  EXPECT_EQ(file.Of("RCF").value(0).Field("RCWCount"), "000000003");
  EXPECT_EQ(file.Of("RCA").value(0).Trimmed("CompanyName"), "NEW BUREAU");
  EXPECT_EQ(file.Of("RCT").value(1).Field("RCWCount"), "0000001");
}

TEST(CorrectionFile, FailedOrCancelledRunLeavesTheFileAsItWas) {
  fvtest::TestDir dir;
  {
    TMagW2C w;
    w.SetFileName(dir.path());
    ASSERT_TRUE(w.Open());
    w.Submitter = SampleSubmitter();
    WriteEmployer(w, CEmployer(), {CPerson("Smith", "123456789")});
    w.FinishReport();
  }
  const QString path = dir.file("W2REPORT");
  const QByteArray before = FileBytes(path);
  {  // cancelled at the existing-file dialog
    TMagW2C w;
    w.SetFileName(dir.path());
    w.OnExisting = [](const QString&, const QList<TW2EmployerItem>&, bool) {
      // A default-constructed choice means cancel, and Open then returns false instead of
      // throwing.
      return TMagW2C::ExistingChoice{};
    };
    EXPECT_FALSE(w.Open());
  }
  EXPECT_EQ(FileBytes(path), before);
  {  // a character the file cannot carry stops the run half-way
    TMagW2C w;
    w.SetFileName(dir.path());
    w.OnExisting = [](const QString&, const QList<TW2EmployerItem>&, bool) {
      return TMagW2C::ExistingChoice{TMagW2C::ExistingChoice::Append, 0};
    };
    ASSERT_TRUE(w.Open());
    w.Submitter = SampleSubmitter();
    // The bad person is passed second, after one with a plain name, so the run already has an
    // employer under way when it meets the character.
    TW2cEmployee bad = CPerson("Smith", "123456789");
    bad.LastName = QString::fromUtf8("\xe2\x82\xac");  // the euro sign
    EXPECT_THROW(WriteEmployer(w, CEmployer("369999999"), {CPerson("Ok", "1"), bad}), TMagError);
  }
  EXPECT_EQ(FileBytes(path), before);
  {  // nothing to report: nothing written
    TMagW2C w;
    w.SetFileName(dir.path());
    w.OnExisting = [](const QString&, const QList<TW2EmployerItem>&, bool) {
      return TMagW2C::ExistingChoice{TMagW2C::ExistingChoice::Append, 0};
    };
    ASSERT_TRUE(w.Open());
    w.Submitter = SampleSubmitter();
    // An employer without any corrections is accepted at this step. The error comes from
    // FinishReport, and the old file must survive that as well.
    WriteEmployer(w, CEmployer("369999999"), {});
    EXPECT_THROW(w.FinishReport(), TMagError);
  }
  EXPECT_EQ(FileBytes(path), before);
  // No copy is left behind.
  EXPECT_EQ(QDir(dir.path()).entryList({"*fvtmp*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST(CorrectionFile, DamagedOrForeignFilesAreRefused) {
  // Each building block is one full 1024-byte record with its line end. The closing RCF has none,
  // as in a real file.
  QByteArray rca = QByteArray("RCA").leftJustified(1024, ' ') + "\r\n";
  QByteArray rce = QByteArray("RCE").leftJustified(1024, ' ') + "\r\n";
  QByteArray rcf = QByteArray("RCF000000000").leftJustified(1024, ' ');
  QByteArray ra = QByteArray("RA").leftJustified(1024, ' ') + "\r\n";
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // The first case has 3 * 1026 + 1024 = 4102 bytes. The others hold six records, 6154 bytes in
  // all, so the length is right and another check has to catch them, except for the second case,
  // where one extra byte makes it 6155.
  const Case cases[] = {
      {"shorter than 5120 bytes", rca + rce + rce + rcf},
      {"not whole records", rca + rce + rce + rce + rce + rcf + "X"},
      {"an EFW2 wage file", ra + rce + rce + rce + rce + rcf},
      {"no RCF last", rca + rce + rce + rce + rce + rce.left(1024)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvtest::TestDir dir;
    QFile f(dir.file("W2REPORT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    // Closing flushes the buffered bytes to disk, so the writer sees the complete file when it
    // opens it.
    f.close();
    TMagW2C w;
    w.SetFileName(dir.path());
    bool asked = false;
    w.OnExisting = [&asked](const QString&, const QList<TW2EmployerItem>&, bool) {
      asked = true;
      return TMagW2C::ExistingChoice{TMagW2C::ExistingChoice::Append, 0};
    };
    // The exception is caught by hand because its text is checked too. If Open returns normally,
    // the failure is recorded explicitly.
    try {
      w.Open();
      ADD_FAILURE() << "opened";
    } catch (const TMagError& e) {
      EXPECT_TRUE(e.text().endsWith(" is corrupt")) << e.text().toStdString();
    }
    // The refusal has to come before the user is asked anything, and the damaged file must keep
    // its exact bytes.
    EXPECT_FALSE(asked);
    EXPECT_EQ(FileBytes(dir.file("W2REPORT")), c.bytes);
  }
}

TEST(CorrectionFile, DeletingAnEmployer) {
  fvtest::TestDir dir;
  // The first pass finds no file and creates one; the second appends to it. The employers get two
  // and one corrections, so the count left after the deletion tells which one went.
  for (const char* tin : {"361111111", "362222222"}) {
    TMagW2C w;
    w.SetFileName(dir.path());
    w.OnExisting = [](const QString&, const QList<TW2EmployerItem>&, bool) {
      return TMagW2C::ExistingChoice{TMagW2C::ExistingChoice::Append, 0};
    };
    ASSERT_TRUE(w.Open());
    w.Submitter = SampleSubmitter();
    QList<TW2cEmployee> people{CPerson("Smith", "123456789")};
    if (QByteArray(tin) == "361111111") people << CPerson("Jones", "223456789");
    WriteEmployer(w, CEmployer(tin), people);
    w.FinishReport();
  }
  TMagW2C w;
  w.SetFileName(dir.path());
  w.SetManageMode(true);
  int shows = 0;
  QList<TW2EmployerItem> last;
  w.OnExisting = [&](const QString&, const QList<TW2EmployerItem>& e, bool manage) {
    EXPECT_TRUE(manage);
    last = e;
    // The first call deletes employer number 1, which is 361111111, the one written first. Open
    // then asks again with the shortened list, and the second answer cancels to end the loop.
    return ++shows == 1 ? TMagW2C::ExistingChoice{TMagW2C::ExistingChoice::Delete, 1}
                        : TMagW2C::ExistingChoice{};
  };
  // Managing the file never leads to a new report, so Open returns false even though the deletion
  // has been carried out.
  EXPECT_FALSE(w.Open());
  EXPECT_EQ(shows, 2);
  ASSERT_EQ(last.size(), 1);
  EXPECT_EQ(last[0].Ein, "362222222");
  const auto file = efw2ctest::Read(FileBytes(dir.file("W2REPORT")));
  EXPECT_EQ(efw2ctest::SsaProblems(file), QStringList());
  EXPECT_EQ(file.Kinds(), "RCA RCE RCW RCT RCF");
  // Three corrections less the two of the deleted employer leave one, so the RCF count must be
  // rewritten along with the removed records.
  EXPECT_EQ(file.Of("RCF").value(0).Field("RCWCount"), "000000001");
}

}  // namespace

namespace {

// A run that died leaves its private new copy beside the correction file; the next run on the
// folder removes the copies no run holds, whichever file they were of, and leaves a copy that a
// run still writes.
TEST(CorrectionFile, ARunRemovesTheNewCopiesARunThatDiedLeft) {
  fvtest::TestDir dir;
  const QString other = dir.path() + "/W2REPORT.OLD.fvtmp-Ab12Cd";
  const QString fire = dir.path() + "/IRSTAX.fvtmp-Zz9Yy8";
  // These files are created by hand and closed at the end of each pass, so no run holds them.
  for (const QString& left : {other, fire}) {
    QFile f(left);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RCA left by a run that died");
  }
  // This object must live until the last check, since its new copy counts as in use only while the
  // run that began it is still going.
  TFilingFile live(dir.path() + "/IRSTAX_C1");
  ASSERT_TRUE(live.Begin());
  {
    TMagW2C w;
    w.SetFileName(dir.path());
    // Opening is enough to trigger the cleanup; the writer is dropped without writing a record.
    ASSERT_TRUE(w.Open());
  }
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_FALSE(QFile::exists(fire));
  EXPECT_EQ(QDir(dir.path()).entryList({"IRSTAX_C1.fvtmp-*"}, QDir::Files).size(), 1);
}

}  // namespace
