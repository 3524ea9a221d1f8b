// Tests of the SSA wage file writer: a new file and an append read back record by record with the
// EFW2 reader written from the SSA's layout, the field conventions (amounts, ZIP, telephone,
// agent, foreign employer city), the damaged-file refusal, the deletion of an employer, the
// character rule, and the new copy that replaces the file only when the run succeeded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "efile/MagW2.h"
#include "efile/FilingFile.h"
#include "efile/TransmittalLock.h"
#include "efile/VendorInfo.h"
#include "platform/settings/IniFile.h"
#include "tests/common/TestDir.h"
#include "tests/efile/Efw2Reader.h"
#include "tests/efile/ssa_sample.h"

namespace {

using ssatest::Cash;
using ssatest::FileBytes;
using ssatest::SampleSubmitter;

using efw2test::Read;
using efw2test::SsaProblems;

// A complete domestic employer that tests then vary. The tax code picks the jurisdiction: empty is
// domestic and "P" is Puerto Rico, for which the kind of employer is written blank.
TW2Employer Employer(const QString& tin = "361234567", const QString& taxCode = "") {
  TW2Employer e;
  e.TaxYear = "2015";
  e.Tin = tin;
  e.EstablishmentNumber = "0001";
  e.Name = "Acme Supply";
  // Street1 comes back as the delivery address and Street2 as the location, not the other way
  // round.
  e.Street1 = "1 Main St";
  e.Street2 = "Dock 4";
  e.City = "Springfield";
  e.State = "IL";
  e.Zip = "62701";
  e.ZipExt = "0001";
  e.KindOfEmployer = "N";
  e.EmploymentCode = "R";
  e.TaxCode = taxCode;
  e.Contact = "Lee Roe";
  // The punctuation is there to be removed: the RE record must hold 2175550100.
  e.Telephone = "(217) 555-0100";
  e.Fax = "217-555-0101";
  e.Email = "lee@acme.example";
  // An amount of the employer, not of an employee. It is checked in the domestic RT as 1234 cents
  // and is zero in the RT of a Puerto Rico employer.
  e.ThirdPartySickPayWithheld = Cash("12.34");
  return e;
}

// Returns a fresh employee, so assigning it to the writer also clears the amounts and the foreign
// address left by the one before. An empty SSN is allowed and is written as nine zeros.
TW2Employee Person(const char* last, const char* ssn) {
  TW2Employee w;
  w.Label = QString("ID # 1 ") + last;
  w.Ssn = ssn;
  w.FirstName = "Ann";
  w.MiddleName = "B";
  w.LastName = last;
  w.DeliveryAddress = "5 Elm St";
  w.City = "Peoria";
  w.State = "IL";
  w.Zip = "61602";
  return w;
}

// Local fields stay at their defaults, so a test that wants a local part must set it after the
// assignment. The hyphen in the account number matters for state 41, which keeps only digits.
TW2StateWage StateWage(const char* fips, const char* wages, const char* tax) {
  TW2StateWage s;
  s.StateCode = fips;
  s.ReportingPeriod = "122015";
  s.AccountNumber = "12-3456789";
  s.Wages = Cash(wages);
  s.Tax = Cash(tax);
  return s;
}

// One employer with three employees: a domestic one with two states and box 12 D, a foreign one
// with tips (an RO record) and no SSN, and one with local wages only.
void WriteFirstEmployer(TMagW2& w) {
  // Calls go in file order: submitter, employer, then for each employee the RW, the optional RO
  // and the state records. Each Write call uses the structure as it is at that moment, so the
  // fields are filled first.
  w.Submitter = SampleSubmitter();
  w.Employer = Employer();
  w.WriteSubmitter();
  w.WriteEmployer();
  using namespace efw2;
  w.Employee = Person("Smith", "123456789");
  w.Employee.Rw[RwWages] = Cash("50000.00");
  w.Employee.Rw[RwFederal] = Cash("6000.45");
  w.Employee.Rw[RwSSWages] = Cash("50000");
  w.Employee.Rw[RwSSTax] = Cash("3100");
  w.Employee.Rw[RwMDWages] = Cash("50000");
  w.Employee.Rw[RwMDTax] = Cash("725");
  // Given with one decimal to show that the field is still written in cents, as 250050.
  w.Employee.Rw[RwD] = Cash("2500.5");
  w.Employee.RetirementPlan = true;
  w.WriteEmployee();
  w.StateWage = StateWage("17", "50000", "1875.25");
  w.WriteStateWage();
  // A second state for the same employee gives a second RS after the same RW. This one also
  // carries a locality, a tax type and local amounts.
  w.StateWage = StateWage("18", "100", "3");
  w.StateWage.Locality = "MARION";
  w.StateWage.LocalType = "C";
  w.StateWage.LocalWages = Cash("100");
  w.StateWage.LocalTax = Cash("1");
  w.WriteStateWage();

  // The accented letters must be folded to ASCII, and the missing SSN and foreign address change
  // which fields are filled.
  w.Employee = Person("Núñez", "");
  w.Employee.Foreign = true;
  w.Employee.City = "Toronto";
  w.Employee.ForeignState = "Ontario";
  w.Employee.PostalCode = "M5V 2T6";
  w.Employee.CountryCode = "CAN";
  w.Employee.Rw[RwWages] = Cash("20000");
  w.Employee.Rw[RwSSTips] = Cash("800");
  w.Employee.Ro[RoAllTips] = Cash("150.75");
  // Codes A and B share one field of the RO: 6.20 + 1.45 = 7.65.
  w.Employee.Ro[RoA] = Cash("6.20");
  w.Employee.Ro[RoB] = Cash("1.45");
  w.WriteEmployee();
  // The RO belongs directly after its RW, so this call follows WriteEmployee at once.
  w.WriteOptional();

  w.Employee = Person("Young", "987654321");
  w.Employee.Rw[RwWages] = Cash("1000");
  w.WriteEmployee();
  // Zero state wages and tax, but 1000 of local wages: in the SSA file this is enough to keep the
  // record.
  w.StateWage = StateWage("39", "0", "0");
  w.StateWage.LocalWages = Cash("1000");
  w.StateWage.LocalTax = Cash("20");
  w.WriteStateWage();
  w.StateWage = StateWage("17", "0", "0");  // nothing at all: no RS
  w.WriteStateWage();
}

// Checks the whole file in layers: the overall structure, the order of the records, the byte size,
// and then the fields of the RA, RE, RW, RO and RS and the totals.
TEST(WageFile, NewSsaFileRecordByRecord) {
  fvtest::TestDir dir;
  TMagW2 w;
  w.SetFileName(dir.path());
  // The SSA file has a plain name without client, state or extension, so one folder holds one of
  // them.
  EXPECT_EQ(w.FileName, dir.path() + "/W2REPORT");
  ASSERT_TRUE(w.Open());
  WriteFirstEmployer(w);
  w.FinishReport();
  const QByteArray bytes = FileBytes(w.FileName);
  const auto file = Read(bytes);
  EXPECT_EQ(SsaProblems(file), QStringList());
  EXPECT_EQ(file.Kinds(), "RA RE RW RS RS RW RO RW RS RT RU RF");
  EXPECT_EQ(bytes.size(), 11 * 514 + 512);  // the last record has no line end
  // Neither the group nor others may read the file, which holds names, SSNs and wages.
  EXPECT_EQ(QFileInfo(w.FileName).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

  const auto ra = file.records[0];
  struct Expect {
    const char* field;
    const char* value;
  };
  // The expected texts are in upper case, and telephone numbers are split: ten digits in one
  // field, the extension in another.
  const Expect raFields[] = {
      {"SubmitterEIN", "111222333"}, {"UserID", "AB12CD34"}, {"SoftwareVendorCode", "1015"},
      {"ResubIndicator", "0"}, {"ResubWFID", ""}, {"SoftwareCode", "99"},
      {"CompanyName", "PAYROLL BUREAU INC"}, {"CompanyLocation", "SUITE 5"},
      {"CompanyDelivery", "10 OAK ST"}, {"CompanyCity", "PEORIA"}, {"CompanyState", "IL"},
      {"CompanyZIP", "61602"}, {"CompanyZIPExt", "1234"}, {"SubmitterName", "PAYROLL BUREAU INC"},
      {"SubmitterZIP", "61602"}, {"SubmitterZIPExt", "1234"}, {"ContactName", "PAT DOE"},
      {"ContactPhone", "3095550100"}, {"ContactPhoneExt", "12345"},
      {"ContactEmail", "PAT@EXAMPLE.COM"}, {"ContactFax", "3095550199"}, {"PreparerCode", "S"},
      {"CompanyForeignState", ""}, {"SubmitterCountry", ""}};
  // Trimmed drops the padding, so this compares content and not the fill characters.
  for (const Expect& e : raFields) EXPECT_EQ(ra.Trimmed(e.field), e.value) << "RA " << e.field;

  const auto re = file.records[1];
  const Expect reFields[] = {
      {"TaxYear", "2015"}, {"AgentIndicator", ""}, {"EIN", "361234567"}, {"AgentForEIN", ""},
      {"TerminatingBusiness", "0"}, {"EstablishmentNumber", "0001"},
      {"EmployerName", "ACME SUPPLY"}, {"Location", "DOCK 4"}, {"Delivery", "1 MAIN ST"},
      {"City", "SPRINGFIELD"}, {"State", "IL"}, {"ZIP", "62701"}, {"ZIPExt", "0001"},
      {"KindOfEmployer", "N"}, {"EmploymentCode", "R"}, {"TaxJurisdiction", ""},
      {"ThirdPartySickPay", "0"}, {"ContactName", "LEE ROE"}, {"ContactPhone", "2175550100"},
      {"ContactFax", "2175550101"}, {"ContactEmail", "LEE@ACME.EXAMPLE"}};
  for (const Expect& e : reFields) EXPECT_EQ(re.Trimmed(e.field), e.value) << "RE " << e.field;

  const auto rw = file.Of("RW");
  // A fatal check, because the lines below index up to rw[2].
  ASSERT_EQ(rw.size(), 3);
  EXPECT_EQ(rw[0].Field("SSN"), "123456789");
  EXPECT_EQ(rw[0].Trimmed("LastName"), "SMITH");
  // Amounts are cents in eleven digits, filled with zeros on the left: 50000.00 becomes
  // 00005000000.
  EXPECT_EQ(rw[0].Field("Wages"), "00005000000");
  EXPECT_EQ(rw[0].Field("FederalTax"), "00000600045");
  EXPECT_EQ(rw[0].Field("Code401k"), "00000250050");
  EXPECT_EQ(rw[0].Field("RetirementPlan"), "1");
  EXPECT_EQ(rw[0].Field("StatutoryEmployee"), "0");
  EXPECT_EQ(rw[0].Field("State"), "IL");
  // No SSN: zeros; a foreign address in its own fields, the letters folded to ASCII.
  EXPECT_EQ(rw[1].Field("SSN"), "000000000");
  EXPECT_EQ(rw[1].Trimmed("LastName"), "NUNEZ");
  EXPECT_EQ(rw[1].Trimmed("State"), "");
  EXPECT_EQ(rw[1].Trimmed("ZIP"), "");
  EXPECT_EQ(rw[1].Trimmed("ForeignState"), "ONTARIO");
  EXPECT_EQ(rw[1].Trimmed("ForeignPostal"), "M5V 2T6");
  // The three-letter CAN is turned into the two-letter code the record has room for.
  EXPECT_EQ(rw[1].Field("Country"), "CA");
  const auto ro = file.Of("RO");
  ASSERT_EQ(ro.size(), 1);
  EXPECT_EQ(ro[0].Cents("AllocatedTips"), 15075);
  EXPECT_EQ(ro[0].Cents("UncollectedTipsTax"), 765);  // codes A and B together
  const auto rs = file.Of("RS");
  // Two for Smith and one for Young. The last call, with all amounts zero, must have added
  // nothing.
  ASSERT_EQ(rs.size(), 3);
  EXPECT_EQ(rs[0].Field("StateCode"), "17");
  EXPECT_EQ(rs[0].Field("StateCode2"), "17");
  EXPECT_EQ(rs[0].Field("SSN"), "123456789");
  EXPECT_EQ(rs[0].Field("OptionalCode"), "00");
  EXPECT_EQ(rs[0].Field("ReportingPeriod"), "122015");
  EXPECT_EQ(rs[0].Cents("UITotalWages"), 0);
  EXPECT_EQ(rs[0].Trimmed("StateAccountNumber"), "12-3456789");
  // The tax of 1875.25 read back in cents.
  EXPECT_EQ(rs[0].Cents("StateTax"), 187525);
  EXPECT_EQ(rs[1].Trimmed("OtherStateData"), "MARION");
  EXPECT_EQ(rs[1].Field("TaxTypeCode"), "C");
  EXPECT_EQ(rs[1].Cents("LocalTax"), 100);
  // Local wages only: the SSA file keeps the record.
  EXPECT_EQ(rs[2].Field("StateCode"), "39");
  EXPECT_EQ(rs[2].Cents("LocalWages"), 100000);
  const auto rt = file.Of("RT")[0];
  // The sum over the employer's three RW records: 50000 + 20000 + 1000 = 71000.00.
  EXPECT_EQ(rt.Cents("Wages"), 7100000);
  EXPECT_EQ(rt.Cents("ThirdPartySickPayTax"), 1234);
  EXPECT_EQ(file.Of("RF")[0].Field("RWCount"), "000000003");
}

// Opens the file of a first run again and adds a second employer. The result must have one RA and
// one RF around both employers, with the RA's fields renewed and the final count covering both.
TEST(WageFile, AppendAddsAnEmployerAndRewritesTheSubmitter) {
  fvtest::TestDir dir;
  {
    // The first writer goes out of scope before the second opens the same folder, so the two runs
    // do not overlap.
    TMagW2 w;
    w.SetFileName(dir.path());
    ASSERT_TRUE(w.Open());
    WriteFirstEmployer(w);
    w.FinishReport();
  }
  TMagW2 w;
  w.SetFileName(dir.path());
  QList<TW2EmployerItem> listed;
  // The number and the establishment together pick out the current employer in the list. The match
  // shows as the "==> " before its name and as AlreadyExists.
  w.CurrentEmployerTin = "361234567";
  w.CurrentEstablishment = "0001";
  // Open calls this when the folder already has a file. The list is copied out for the checks
  // after Open, and Append tells the writer to keep the old employers.
  w.OnExisting = [&](const QString&, const QList<TW2EmployerItem>& e, bool) {
    listed = e;
    return TMagW2Base::ExistingChoice{TMagW2Base::ExistingChoice::Append, 0};
  };
  ASSERT_TRUE(w.Open());
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed[0].Name, "==> ACME SUPPLY");
  EXPECT_TRUE(listed[0].AlreadyExists);
  EXPECT_EQ(listed[0].Employees, 3);
  EXPECT_EQ(listed[0].Jurisdiction, "Domestic");
  // Employment code R is listed as the form it stands for, 941.
  EXPECT_EQ(listed[0].Kind, "941");
  w.Submitter = SampleSubmitter();
  w.Submitter.Resubmission = true;
  // Given in lower case and expected in upper case in the RA.
  w.Submitter.Wfid = "ab12cd";
  w.Employer = Employer("369999999", "P");
  w.WriteSubmitter();  // nothing: the file has its RA
  w.WriteEmployer();
  w.Employee = Person("Rivera", "555667777");
  w.Employee.Ro[efw2::RoPRWages] = Cash("900");
  w.Employee.Ro[efw2::RoPRTax] = Cash("90");
  w.WriteEmployee();
  w.WriteOptional();
  // The old closing RF has to give way to the new employer and come back after it with the new
  // count.
  w.FinishReport();
  const auto file = Read(FileBytes(w.FileName));
  EXPECT_EQ(SsaProblems(file), QStringList());
  // Eleven records of the first run without its RF, then the five of the new employer, then a
  // single RF.
  EXPECT_EQ(file.Kinds(), "RA RE RW RS RS RW RO RW RS RT RU RE RW RO RT RU RF");
  EXPECT_EQ(file.records[0].Field("ResubIndicator"), "1");
  EXPECT_EQ(file.records[0].Field("ResubWFID"), "AB12CD");
  const auto re = file.Of("RE");
  EXPECT_EQ(re[1].Field("TaxJurisdiction"), "P");
  EXPECT_EQ(re[1].Field("KindOfEmployer"), " ");  // blank for Puerto Rico
  // The employer still has its 12.34 of sick pay tax, but the Puerto Rico total must not report
  // it.
  EXPECT_EQ(file.Of("RT")[1].Cents("ThirdPartySickPayTax"), 0);
  EXPECT_EQ(file.Of("RO")[1].Cents("PRTotal"), 90000);
  // Three employees of the first employer and one of the second.
  EXPECT_EQ(file.Of("RF")[0].Field("RWCount"), "000000004");
}

// Two ways for a run on an existing file to end without a result: the operator cancels at the
// list, or a record cannot be written. In both the old file must stay the same byte for byte.
TEST(WageFile, CancelledAppendAndFailedRunLeaveTheFileAsItWas) {
  fvtest::TestDir dir;
  {
    TMagW2 w;
    w.SetFileName(dir.path());
    ASSERT_TRUE(w.Open());
    WriteFirstEmployer(w);
    w.FinishReport();
  }
  // Taken after the first writer has finished and before the others start.
  const QByteArray before = FileBytes(dir.file("W2REPORT"));
  {
    TMagW2 w;
    w.SetFileName(dir.path());
    w.OnExisting = [](const QString&, const QList<TW2EmployerItem>&, bool) {
      // A default choice means cancel, which makes Open return false without throwing.
      return TMagW2Base::ExistingChoice{};
    };
    EXPECT_FALSE(w.Open());
  }
  {
    TMagW2 w;
    w.SetFileName(dir.path());
    w.OnExisting = [](const QString&, const QList<TW2EmployerItem>&, bool) {
      return TMagW2Base::ExistingChoice{TMagW2Base::ExistingChoice::Append, 0};
    };
    ASSERT_TRUE(w.Open());
    w.Employer = Employer();
    w.WriteEmployer();
    // The accents of other names can be folded to a plain letter, but the euro sign has no such
    // form, so it must be refused.
    w.Employee = Person("Bad€Name", "111111111");
    try {
      w.WriteEmployee();
      FAIL() << "a character without an ASCII form was written";
    } catch (const TMagError& e) {
      // The message quotes the employee's Label and the character, so that the operator can find
      // the W-2.
      EXPECT_TRUE(e.text().startsWith("The W-2 of ID # 1 Bad€Name holds \"€\"")) << e.text().toStdString();
    }
  }
  // Checked after the block, when the failed writer has been destroyed and has had its chance to
  // tidy up.
  EXPECT_EQ(FileBytes(dir.file("W2REPORT")), before);
  // Hidden files are listed too, so that a leftover copy is found even if its name hides it.
  for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
    EXPECT_FALSE(name.contains("fvtmp")) << name.toStdString();  // no copy left behind
}

// The scan of an existing file reports its start, every record and its end, also when the file
// proves damaged half-way (the "Loading..." window must close then too).
TEST(WageFile, ScanOfAnExistingFileReportsItsProgressToTheEnd) {
  fvtest::TestDir dir;
  {
    TMagW2 w;
    w.SetFileName(dir.path());
    ASSERT_TRUE(w.Open());
    WriteFirstEmployer(w);
    w.FinishReport();
  }
  const QByteArray sound = FileBytes(dir.file("W2REPORT"));
  // The last record lacks its two-byte line end, so 2 is added before dividing: (6166 + 2) / 514 =
  // 12 records.
  const int records = static_cast<int>((sound.size() + 2) / 514);
  ASSERT_GT(records, 5);
  struct Case {
    const char* name;
    QByteArray content;
    int lastBeforeEnd;  // the last record reported before the end
  };
  QByteArray damaged = sound;
  // 514 * 3 is the first byte of the fourth record, an RW, as each of the three before it takes
  // 512 bytes and a line end.
  damaged[514 * 3] = 'X';  // the fourth record loses its identifier: "XE", "XW" ...
  // Position 512 of a record, counted from 0, is the carriage return that follows its text.
  damaged[514 * 3 + 512] = ' ';  // and its line end
  // In the sound file record 11 is the last report before the closing (12, 12). In the damaged one
  // the scan gets through three records and then goes straight to the end.
  const Case cases[] = {{"sound", sound, records - 1}, {"damaged", damaged, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile f(dir.file("W2REPORT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.content);
    f.close();
    QList<QPair<int, int>> reports;
    TMagW2 w;
    w.SetFileName(dir.path());
    w.OnScanProgress = [&](int done, int total) { reports << qMakePair(done, total); };
    w.OnExisting = [&](const QString&, const QList<TW2EmployerItem>&, bool) {
      // For the sound file the closing report must come before the list is shown, or the progress
      // window would still stand over it.
      EXPECT_EQ(reports.last(), qMakePair(records, records)) << "ended before the dialog";
      return TMagW2Base::ExistingChoice{};
    };
    bool refused = false;
    try {
      // The result is ignored: the sound file is cancelled at the list, the damaged one throws.
      w.Open();
    } catch (const TMagError&) {
      refused = true;
    }
    EXPECT_EQ(refused, QByteArray(c.name) == "damaged");
    // A fatal check, since the lines below read the last but one entry.
    ASSERT_GE(reports.size(), 2);
    EXPECT_EQ(reports.first(), qMakePair(0, records));
    EXPECT_EQ(reports.last(), qMakePair(records, records));
    EXPECT_EQ(reports[reports.size() - 2].first, c.lastBeforeEnd);
    // Strictly rising counts mean that no record is reported twice and that the end is reported
    // once.
    for (int i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i].first, reports[i - 1].first);
  }
}

// The SSA software vendor code is the installation's setting, written as it stands; none is
// shipped, so without the setting there is no code. Only four letters or digits make a code.
TEST(WageFile, VendorCodeIsTheInstallationSetting) {
  fvtest::TestDir dir;
  const QString ini = dir.file("ADS.INI");
  EXPECT_EQ(fvvendor::SsaSoftwareVendorCode(ini), "");  // no file
  fvsettings::IniFile ads(ini);
  // Makes the file exist with some other value, so the next check is about the missing key. The
  // value is read again later to show that storing the code leaves it alone.
  ads.writeString("databases", "FV2015", dir.file("FV2015.db"));
  EXPECT_EQ(fvvendor::SsaSoftwareVendorCode(ini), "");  // no value
  ads.writeString("Efile", "SsaSoftwareVendorCode", "   ");
  EXPECT_EQ(fvvendor::SsaSoftwareVendorCode(ini), "");  // blank
  ads.writeString("Efile", "SsaSoftwareVendorCode", "7Q2Z");
  EXPECT_EQ(fvvendor::SsaSoftwareVendorCode(ini), "7Q2Z");
  // Stored upper-cased beside the other installation values; empty removes it.
  ASSERT_TRUE(fvvendor::SetSsaSoftwareVendorCode("ab12", ini));
  // A new IniFile is opened for each check, so the value comes from the file and not from the
  // object created above.
  EXPECT_EQ(fvsettings::IniFile(ini).readString("Efile", "SsaSoftwareVendorCode"), "AB12");
  EXPECT_EQ(fvsettings::IniFile(ini).readString("databases", "FV2015"), dir.file("FV2015.db"));
  ASSERT_TRUE(fvvendor::SetSsaSoftwareVendorCode("", ini));
  // Removing means that the key itself is gone, not that it stays with an empty value.
  EXPECT_FALSE(fvsettings::IniFile(ini).valueExists("Efile", "SsaSoftwareVendorCode"));
  struct Case {
    const char* code;
    bool valid;
  };
  // Lower case counts as valid because the code is upper-cased when stored. A blank or a hyphen
  // fails even at the right length of four.
  const Case cases[] = {{"1234", true}, {"7Q2Z", true}, {"ab12", true}, {"", false},
                        {"123", false}, {"12345", false}, {"12 4", false}, {"12-4", false}};
  for (const Case& c : cases)
    EXPECT_EQ(fvvendor::IsSsaSoftwareVendorCode(c.code), c.valid) << c.code;
}

// Copies left by runs that died are removed by the next wage-file run on the folder, the SSA
// file's and the state files' alike (also those earlier versions named "<file>.fvtmp"), unless
// their run still holds the copy; files not ours stay.
TEST(WageFile, NewCopiesLeftByDeadRunsAreRemoved) {
  fvtest::TestDir dir;
  // Makes a leftover by hand. No process holds it, which is what marks its run as dead.
  const auto touch = [](const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half a wage file");
  };
  touch(dir.file("W2REPORT.fvtmp-Ab12Cd"));
  // An older name without the random part, for a state file, although the run below writes the SSA
  // file.
  touch(dir.file("W2REPORT_C1_CA.TXT.fvtmp"));
  touch(dir.file("IRSTAX.fvtmp"));
  // Has the ending of a copy but not the name of a filing, so it must survive.
  touch(dir.file("notes.fvtmp"));
  TFilingFile busy(dir.file("W2REPORT_C2_NY.TXT"));  // its run is still writing
  // Begin creates the copy of this file and keeps hold of it. The object lives to the end of the
  // test, so the run below meets a copy that is still in use.
  ASSERT_TRUE(busy.Begin());
  TMagW2 w;
  w.SetFileName(dir.path());
  ASSERT_TRUE(w.Open());
  WriteFirstEmployer(w);
  w.FinishReport();
  EXPECT_FALSE(QFile::exists(dir.file("W2REPORT.fvtmp-Ab12Cd")));
  EXPECT_FALSE(QFile::exists(dir.file("W2REPORT_C1_CA.TXT.fvtmp")));
  EXPECT_FALSE(QFile::exists(dir.file("IRSTAX.fvtmp")));
  // Matched by pattern because the part after the hyphen varies. Exactly one means the held copy
  // was left in place.
  EXPECT_EQ(QDir(dir.path()).entryList({"W2REPORT_C2_NY.TXT.fvtmp-*"}, QDir::Files).size(), 1);
  EXPECT_TRUE(QFile::exists(dir.file("notes.fvtmp")));
}

// An empty file is no obstacle, but one with content that cannot be whole records is refused
// before anything is written.
TEST(WageFile, ExistingFilesTooSmallOrEmpty) {
  struct Case {
    const char* name;
    QByteArray content;
    bool refused;
  };
  // 2559 is one byte short of five records of 512. The third case is 5 * 514 + 100 = 2670 bytes,
  // above that minimum but not a whole number of records, so the other check must catch it.
  const Case cases[] = {
      {"empty file is written as new", QByteArray(), false},
      {"under 2,560 bytes is damaged", QByteArray(2559, ' '), true},
      {"records of the wrong length are damaged", QByteArray(5 * 514 + 100, 'R'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvtest::TestDir dir;
    QFile f(dir.file("W2REPORT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.content);
    f.close();
    TMagW2 w;
    w.SetFileName(dir.path());
    if (c.refused) {
      try {
        w.Open();
        FAIL();
      } catch (const TMagError& e) {
        EXPECT_EQ(e.text(), w.FileName + " is corrupt");
      }
      // Refusing must not alter the file, which the user may still want to recover.
      EXPECT_EQ(FileBytes(w.FileName), c.content);
    } else {
      // OnExisting is not set here, so Open has to go on without asking about an employer list.
      ASSERT_TRUE(w.Open());
      WriteFirstEmployer(w);
      w.FinishReport();
      EXPECT_EQ(SsaProblems(Read(FileBytes(w.FileName))), QStringList());
    }
  }
}

// Builds a file of three employers and deletes them in manage mode, first the middle one and then
// the remaining two, until the file itself disappears.
TEST(WageFile, DeletingEmployers) {
  fvtest::TestDir dir;
  // One complete run for each employer. The first finds no file and creates it, and the next two
  // are answered with Append.
  const auto add = [&](const QString& tin) {
    TMagW2 w;
    w.SetFileName(dir.path());
    w.OnExisting = [](const QString&, const QList<TW2EmployerItem>&, bool) {
      return TMagW2Base::ExistingChoice{TMagW2Base::ExistingChoice::Append, 0};
    };
    ASSERT_TRUE(w.Open());
    w.Submitter = SampleSubmitter();
    w.Employer = Employer(tin);
    w.WriteSubmitter();
    w.WriteEmployer();
    // Each employee gets an RW, an RO and an RS, so a deletion has to take out every kind of
    // record that belongs to the employer.
    for (const char* ssn : {"111111111", "222222222"}) {
      w.Employee = Person("Doe", ssn);
      w.Employee.Rw[efw2::RwWages] = Cash("10");
      w.Employee.Ro[efw2::RoAllTips] = Cash("1");
      w.WriteEmployee();
      w.WriteOptional();
      w.StateWage = StateWage("17", "10", "1");
      w.WriteStateWage();
    }
    w.FinishReport();
  };
  add("100000001");
  add("100000002");
  add("100000003");
  ASSERT_EQ(Read(FileBytes(dir.file("W2REPORT"))).Of("RE").size(), 3);
  {
    TMagW2 w;
    w.SetFileName(dir.path());
    // Manage mode only lists and deletes, so Open returns false afterwards and no Write calls
    // follow.
    w.SetManageMode(true);
    int shown = 0;
    w.OnExisting = [&shown](const QString&, const QList<TW2EmployerItem>& e, bool manage) {
      EXPECT_TRUE(manage);
      // The list comes back after the deletion, one employer shorter; then it is closed.
      EXPECT_EQ(e.size(), 3 - shown);
      // The index counts from 1: 2 removes 100000002, the middle employer, as the checks below
      // confirm.
      return ++shown == 1 ? TMagW2Base::ExistingChoice{TMagW2Base::ExistingChoice::Delete, 2}
                          : TMagW2Base::ExistingChoice{};
    };
    EXPECT_FALSE(w.Open());
    EXPECT_EQ(shown, 2);
  }
  auto file = Read(FileBytes(dir.file("W2REPORT")));
  EXPECT_EQ(SsaProblems(file), QStringList());
  ASSERT_EQ(file.Of("RE").size(), 2);
  EXPECT_EQ(file.Of("RE")[0].Field("EIN"), "100000001");
  EXPECT_EQ(file.Of("RE")[1].Field("EIN"), "100000003");
  // Two employers with two employees each are left, so the final count falls from 6 to 4.
  EXPECT_EQ(file.Of("RF")[0].Field("RWCount"), "000000004");
  // Two rounds that both delete number 1. After the first round the other employer has moved up to
  // that place, so the second round removes it.
  for (int n : {1, 1}) {
    TMagW2 w;
    w.SetFileName(dir.path());
    w.SetManageMode(true);
    bool asked = false;
    w.OnExisting = [n, &asked](const QString&, const QList<TW2EmployerItem>&, bool) {
      // If the list is shown again after the deletion, it is closed, otherwise the handler would
      // go on deleting.
      if (asked) return TMagW2Base::ExistingChoice{};
      asked = true;
      return TMagW2Base::ExistingChoice{TMagW2Base::ExistingChoice::Delete, n};
    };
    EXPECT_FALSE(w.Open());
  }
  EXPECT_FALSE(QFile::exists(dir.file("W2REPORT")));  // the only employer deleted: no file
}

// Each case changes one detail of a standard set of data and looks at the positions it should
// affect in the first record of one kind.
TEST(WageFile, FieldConventions) {
  struct Case {
    const char* name;
    std::function<void(TMagW2&)> set;
    const char* record;
    int start, end;
    const char* expected;
  };
  using namespace efw2;
  // The widest amount, 123456789012.34, has fourteen digits in cents, of which the right eleven,
  // 45678901234, are kept. A negative amount gives its first position to the sign, leaving ten
  // digits. For the foreign employer, positions 163 to 183 run across several fields: eleven
  // blanks where state and ZIP would be, the N for the kind of employer, four blanks and then the
  // foreign state.
  const Case cases[] = {
      {"negative amount", [](TMagW2& w) { w.Employee.Rw[RwWages] = Cash("-12.34"); }, "RW", 188,
       198, "-0000001234"},
      {"fraction of a cent dropped", [](TMagW2& w) { w.Employee.Rw[RwWages] = Cash("0.0099"); },
       "RW", 188, 198, "00000000000"},
      {"amount wider than its field keeps the right digits",
       [](TMagW2& w) { w.Employee.Rw[RwWages] = Cash("123456789012.34"); }, "RW", 188, 198,
       "45678901234"},
      {"five-digit submitter ZIP", [](TMagW2& w) { w.Submitter.Zip = "61602"; }, "RA", 163, 171,
       "61602    "},
      {"short telephone has no extension", [](TMagW2& w) { w.Submitter.Telephone = "3095550100"; },
       "RA", 423, 442, "3095550100          "},
      {"agent 2: agent EIN, no agent-for EIN",
       [](TMagW2& w) {
         w.Employer.AgentIndicator = "2";
         w.Employer.AgentEin = "777777777";
         w.Employer.AgentForEin = "888888888";
       },
       "RE", 7, 25, "2777777777         "},
      {"agent 1: agent-for EIN too",
       [](TMagW2& w) {
         w.Employer.AgentIndicator = "1";
         w.Employer.AgentEin = "777777777";
         w.Employer.AgentForEin = "888888888";
       },
       "RE", 7, 25, "1777777777888888888"},
      {"foreign employer: the city from the third street line",
       [](TMagW2& w) {
         w.Employer.Foreign = true;
         w.Employer.City = "";
         w.Employer.Street3 = "Lyon,69002";
         w.Employer.CountryCode = "FRA";
       },
       "RE", 141, 145, "LYON "},
      {"foreign employer: no state or ZIP",
       [](TMagW2& w) {
         w.Employer.Foreign = true;
         w.Employer.ForeignState = "Rhone";
       },
       "RE", 163, 183, "           N    RHONE"},
      {"foreign employer: a third line beginning with a comma is taken whole",
       [](TMagW2& w) {
         w.Employer.Foreign = true;
         w.Employer.City = "";
         w.Employer.Street3 = ",Lyon";
       },
       "RE", 141, 145, ",LYON"},
      {"account number of state 41: digits only",
       [](TMagW2& w) { w.StateWage.StateCode = "41"; }, "RS", 248, 257, "123456789 "},
      {"tax jurisdiction ? is blank", [](TMagW2& w) { w.Employer.TaxCode = "?"; }, "RE", 220, 220,
       " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvtest::TestDir dir;
    TMagW2 w;
    w.SetFileName(dir.path());
    ASSERT_TRUE(w.Open());
    w.Submitter = SampleSubmitter();
    w.Employer = Employer();
    w.Employee = Person("Doe", "123456789");
    w.Employee.Rw[RwWages] = Cash("1");
    w.StateWage = StateWage("17", "1", "1");
    // Runs after the defaults and before the first Write call, so a case can override anything,
    // the submitter included.
    c.set(w);
    w.WriteSubmitter();
    w.WriteEmployer();
    w.WriteEmployee();
    w.WriteStateWage();
    w.FinishReport();
    const auto file = Read(FileBytes(w.FileName));
    const auto records = file.Of(c.record);
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records[0].At(c.start, c.end), c.expected);
  }
}

// Exercises the record buffer alone, without opening a file.
TEST(WageFile, PlacingFieldsNearTheEndOfTheRecord) {
  TMagW2 w;
  w.BlankRecord();
  // Positions count from 1, so the text begins at index 509 and its last two letters go past the
  // 512th position. The buffer keeps them for now.
  w.PutField(510, "abcde");
  EXPECT_EQ(w.RecordBuffer.mid(509), "ABCDE");
  const QByteArray bytes = w.RecordBytes();
  // RecordBytes cuts the text at 512 and then adds the two bytes of the line end, so only ABC is
  // left of the five letters and later records are not shifted.
  EXPECT_EQ(bytes.size(), 514);
  EXPECT_EQ(bytes.mid(509), "ABC\r\n");
}

}  // namespace
