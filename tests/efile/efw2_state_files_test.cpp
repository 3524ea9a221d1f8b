// Tests of the state wage files: for every state with a file of its own, one employer with one
// employee is written and read back with the EFW2 reader: the file name, which records the state
// keeps, the line ends, and the positions the state changes, with the state counts and totals.
// The tables below are typed from the state rules, not read from the writer.
#include <gtest/gtest.h>

#include <QFile>

#include "efile/MagW2.h"
#include "tests/common/TestDir.h"
#include "tests/efile/Efw2Reader.h"

namespace {

using fvdb::Currency;
// Dereferences the parse result without a check, so the text must be a valid amount literal.
Currency M(const char* text) { return *Currency::parse(QLatin1String(text)); }

// One row of the table below: the state's postal code, which picks the file, the numeric code and
// account number fed into its state record, and the positions to compare afterwards.
struct StateCase {
  const char* state;
  const char* fips;
  const char* account;
  // (record, first position, last position, expected text)
  struct Check {
    // Positions count from 1 and include both ends, as the layouts print them: RV 1 to 9 is
    // "RV24MW508", identifier included.
    const char* record;
    int start, end;
    QString expected;
  };
  // These are compared with the first record of the named kind only, which is enough for one
  // employee.
  QList<Check> checks;
};

// A run of n blanks, so that a blanked range is tested over its whole width and not just at its
// start.
QString Blank(int n) { return QString(n, ' '); }

// Compares the characters with qstrcmp, because two equal literals need not share an address.
bool In(const char* state, std::initializer_list<const char*> list) {
  for (const char* s : list)
    if (qstrcmp(s, state) == 0) return true;
  return false;
}

// The records a state's file keeps, in the order of a one-employee file.
QByteArray ExpectedKinds(const char* s) {
  // Most rules are written as the states that leave a record out, so a state in none of the lists
  // gets the full set. Arizona gives "RA RE RW RO RS RT RU RF", Alabama only "RS".
  QByteArray k;
  const auto add = [&k](const char* id) { k += QByteArray(id) + ' '; };
  if (!In(s, {"AL", "NC"})) add("RA");
  if (!In(s, {"AL"})) add("RE");
  if (!In(s, {"AL", "CO", "CT", "DE", "LA", "MA", "MD", "NY", "PA", "RI", "VA"})) add("RW");
  // This list decides on both the RO record and its total, the RU, so the two come or go together.
  // It is kept in a variable because RS and RT stand between them in the file.
  const bool noRo = In(s, {"AL", "AR", "CO", "CT", "DE", "LA", "MA", "MD", "ME", "MS", "NC", "NY",
                           "PA", "RI", "SC", "VA", "WI", "WV"});
  // The employee's tips of 10 dollars give every state something for an RO, so a missing RO comes
  // from the state's rule and not from a lack of amounts.
  if (!noRo) add("RO");
  add("RS");
  if (!In(s, {"AL", "CO", "DE", "LA", "MD", "ME", "NC", "VA", "WI", "WV"}))
    add(In(s, {"NY"}) ? "RU" : "RT");  // New York's total record is an RU
  // New York is in the list above, so this line does not add a second RU to the one that replaced
  // its RT: its file reads "RA RE RS RU RF".
  if (!noRo) add("RU");
  if (In(s, {"MD", "ID", "IL", "IN", "NE", "OR"})) add("RV");
  if (!In(s, {"AL", "LA", "MD", "NC", "WV"})) add("RF");
  // Drops the blank after the last identifier, which would otherwise break both the comparison
  // with Kinds() and the endsWith("RF") test.
  return k.trimmed();
}

// The expected texts follow from the one employee that the test below writes for every state.
// State wages of 40000 give "00004000000" in cents, and a tax of 1234.50 gives "00000123450".
// Maryland and New York add the local tax: 1234.50 + 99.99 = 1334.49, hence "00000133449".
// Colorado rounds to whole dollars, 1235, hence "00000123500". The Kansas "00000001250" is the
// KPER line of box 14, and New Jersey's "04567" is the DI line.
const QList<StateCase>& Cases() {
  // The rows stand in the order of efw2::StateFileStates(), since the test compares the two lists
  // position by position. A new state needs its row at the same place, its entries in
  // ExpectedKinds and a new count in the test.
  static const QList<StateCase> cases = {
      {"AL", "01", "123456",
       {{"RS", 3, 9, Blank(7)}, {"RS", 248, 257, "0000123456"}, {"RS", 258, 266, "361234567"},
        {"RS", 298, 307, "0000600045"}, {"RS", 338, 348, "00000000000"}, {"RS", 393, 396, "2015"},
        {"RS", 397, 512, Blank(116)}}},
      {"AR", "05", "AR123",
       {{"RS", 195, 273, Blank(79)}, {"RS", 338, 346, "361234567"}, {"RS", 413, 417, "AR123"}}},
      {"AZ", "04", "1234567",
       {{"RS", 139, 140, "17"}, {"RS", 203, 213, "00004000000"}, {"RS", 214, 224, "00000123450"},
        {"RS", 248, 257, "1234567000"}, {"RS", 258, 512, Blank(255)}, {"RF", 3, 512, Blank(510)}}},
      {"CO", "08", "12345678",
       {{"RA", 12, 19, "0000AB12"}, {"RA", 217, 222, "000000"}, {"RE", 27, 30, "0001"},
        {"RE", 219, 220, "R0"}, {"RS", 5, 9, "00000"}, {"RS", 287, 297, "00000123500"},
        {"RS", 298, 308, "00000000000"}, {"RF", 3, 16, Blank(5) + "000000001"}}},
      {"CT", "09", "12345678",
       {{"RA", 12, 23, Blank(12)}, {"RE", 17, 39, Blank(23)}, {"RT", 3, 39,
        "0000001000000004000000000000000123450"}, {"RF", 3, 43,
        QString("000000001") + "0000000004000000" + "0000000000123450"}}},
      {"DE", "10", "12345678", {{"RS", 195, 247, Blank(53)}, {"RS", 298, 512, Blank(215)}}},
      {"GA", "13", "12345",
       {{"RS", 298, 307, "12/31/2015"}, {"RS", 331, 339, "    12345"},
        {"RS", 340, 350, "ACME SUPPLY"}, {"RS", 419, 427, "1 MAIN ST"},
        {"RS", 474, 482, "361234567"}}},
      {"ID", "16", "123",
       {{"RS", 248, 267, "00000000000000000123"}, {"RV", 3, 11, "361234567"},
        {"RV", 12, 15, "ACME"}, {"RV", 16, 24, "000000123"}, {"RV", 25, 31, "Y122015"},
        {"RV", 32, 42, "00004000000"}, {"RV", 65, 86, Blank(22)}, {"RV", 133, 139, "0000001"}}},
      {"IL", "17", "12345678",
       {{"RS", 195, 247, Blank(53)},
        {"RV", 3, 39, "0000001000000004000000000000000123450"}}},
      {"IN", "18", "1234567890ABC",
       {{"RS", 306, 307, "12"}, {"RS", 331, 343, "1234567890ABC"},
        {"RV", 3, 43, QString("18") + "0000000000001" + "0000000123450" + "0000000009999"},
        {"RF", 8, 16, "000000001"}}},
      {"KS", "20", "12345678", {{"RS", 308, 308, " "}, {"RS", 338, 348, "00000001250"}}},
      {"KY", "21", "12345678",
       {{"RS", 248, 267, "00000000000012345678"}, {"RS", 298, 307, "000LOCAL12"},
        {"RS", 331, 337, "0000000"}}},
      {"LA", "22", "12345678",
       {{"RA", 29, 37, "0" + Blank(6) + "98"}, {"RE", 8, 30, "36123456736123456700001"},
        {"RE", 219, 221, "F 0"}, {"RS", 203, 223, QString(21, '0')}}},
      {"MA", "25", "12345678",
       {{"RA", 12, 28, Blank(17)}, {"RT", 3, 24, "0000001000000004000000"},
        {"RF", 8, 16, "000000001"}}},
      {"MD", "24", "12345678",
       {{"RE", 222, 229, "12345678"}, {"RS", 287, 297, "00000133449"},
        {"RS", 328, 336, "361234567"}, {"RS", 338, 345, "12345678"},
        {"RS", 346, 356, "00005000000"}, {"RS", 368, 369, "03"}, {"RV", 1, 9, "RV24MW508"},
        {"RV", 143, 148, "000001"}}},
      {"ME", "23", "12345678", {{"RS", 298, 307, "0000000700"}, {"RS", 146, 149, Blank(4)}}},
      {"MI", "26", "12345678", {{"RS", 268, 275, Blank(8)}, {"RS", 69, 72, Blank(4)}}},
      {"MN", "27", "12345678", {{"RS", 298, 512, Blank(215)}}},
      {"MO", "29", "12345678", {{"RE", 174, 512, Blank(339)}, {"RS", 69, 247, Blank(179)}}},
      {"MS", "28", "12345678", {{"RS", 287, 297, "00000123450"}}},
      {"MT", "30", "12345678", {{"RS", 197, 202, "122015"}, {"RS", 5, 9, Blank(5)}}},
      {"NC", "37", "12345678",
       {{"RW", 62, 187, Blank(126)}, {"RW", 188, 209, "0000500000000000600045"},
        {"RW", 210, 512, Blank(303)}}},
      {"NE", "31", "21-123",
       {{"RS", 248, 267, "00000000000000000123"},
        {"RV", 3, 39, "0000001000000004000000000000000123450"}}},
      {"NJ", "34", "12345678",
       {{"RS", 299, 318, "PFLI777" + Blank(8) + "00321"}, {"RS", 338, 352, "P998877" + Blank(8)},
        {"RS", 358, 362, "04567"}, {"RS", 363, 373, "PD000250050"}}},
      {"NY", "36", "12345678",
       {{"RE", 3, 7, Blank(5)}, {"RE", 174, 178, "42015"}, {"RS", 243, 243, "W"},
        {"RS", 287, 297, "00000133449"}, {"RU", 1, 9, "RU0000001"}, {"RF", 3, 512, Blank(510)}}},
      {"OH", "39", "12345678",
       {{"RS", 5, 9, "LOCAL"}, {"RS", 298, 307, "0005000000"}, {"RS", 331, 337, "LOCAL12"}}},
      {"OR", "41", "12-345",
       {{"RS", 227, 242, "01152015        "}, {"RS", 248, 267, "00000000000000012345"},
        {"RV", 3, 9, "0000001"}}},
      {"PA", "42", "12345678",
       {{"RE", 505, 512, "12345678"}, {"RT", 476, 512, "0000001000000004000000000000000123450"},
        {"RF", 476, 482, "0000001"}}},
      {"RI", "44", "12345678",
       {{"RT", 3, 9, "0000001"}, {"RT", 40, 54, "000000004000000"},
        {"RT", 100, 114, "000000000123450"}, {"RF", 8, 16, "000000001"}}},
      {"SC", "45", "12345678", {{"RS", 298, 308, Blank(10) + "C"}, {"RS", 309, 320, Blank(12)}}},
      {"UT", "49", "12345678", {{"RS", 298, 512, Blank(215)}}},
      {"VA", "51", "12345678", {{"RS", 195, 247, Blank(53)}}},
      {"VT", "50", "12345678", {{"RS", 298, 308, "LOCAL12    "}, {"RS", 331, 512, Blank(182)}}},
      {"WI", "55", "12345678", {{"RS", 298, 512, Blank(215)}}},
      {"WV", "54", "12345678", {{"RW", 143, 187, Blank(45)}, {"RS", 69, 247, Blank(179)}}},
  };
  return cases;
}

// Writes the same employer and employee once for each state, so differences between the files come
// from the state's rules, apart from the code, the account and one box 14 line that vary with the
// row.
TEST(StateWageFiles, EveryStateOfItsOwn) {
  QStringList states;
  for (const StateCase& c : Cases()) states << c.state;
  EXPECT_EQ(states.size(), 35);
  // Compares names and order, so a state added to the writer without a row here fails before any
  // file is written.
  EXPECT_EQ(states, efw2::StateFileStates());

  for (const StateCase& c : Cases()) {
    SCOPED_TRACE(c.state);
    fvtest::TestDir dir;
    TMagW2 w;
    // The file name checked below contains the state, so the state is set before the name is
    // built: Ohio gives W2REPORT_ABC_OH.TXT.
    w.StateCode = c.state;
    w.SetFileName(dir.path(), "ABC");
    EXPECT_EQ(w.FileName, dir.path() + "/W2REPORT_ABC_" + c.state + ".TXT");
    // Returning true lets the run go on. With false it stops, as the cancellation test further
    // down shows.
    w.OnMaryland = [](TMW508Figures& f) {
      EXPECT_EQ(f.FormCount, 1);
      return true;
    };
    // Stands in for the Idaho dialog. The 'Y' comes back at RV 25, and with this cycle RV 65 to 86
    // stays blank; the split monthly test below fills those positions with cycle 'B'.
    w.OnIdaho = [](TIdahoFigures& f) {
      f.Cycle = 'Y';
      f.TotalPayments = f.Withheld;
      return true;
    };
    ASSERT_TRUE(w.Open());
    w.Submitter.Ein = "111222333";
    w.Submitter.UserId = "AB12";
    w.Submitter.Name = "Payroll Bureau";
    w.Employer.TaxYear = "2015";
    w.Employer.Tin = "361234567";
    w.Employer.EstablishmentNumber = "1";
    w.Employer.Name = "Acme Supply";
    w.Employer.Street1 = "1 Main St";
    w.Employer.City = "Springfield";
    w.Employer.State = "IL";
    w.Employer.Zip = "62701";
    w.Employer.EmploymentCode = "R";
    w.WriteSubmitter();
    w.WriteEmployer();
    using namespace efw2;
    TW2Employee& e = w.Employee;
    e.Label = "ID # 1";
    e.Ssn = "123456789";
    e.FirstName = "Ann";
    e.LastName = "Smith";
    e.Suffix = "JR";
    e.LocationAddress = "Apt 1";
    e.DeliveryAddress = "5 Elm St";
    e.City = "Peoria";
    e.State = "IL";
    e.Zip = "61602";
    e.ZipExt = "1234";
    e.StateFips = "17";
    // Each line is meant for particular states: KPER for Kansas, PP# and DI for New Jersey, MPER
    // for Maine. The DE date shows up in Oregon's RS as "01152015". The last line is swapped by
    // state so that one list of four serves the whole table.
    e.Box14Lines = {"KPER 12.50", "PP# 998877", "DI 45.67",
                    qstrcmp(c.state, "ME") == 0   ? "MPER 7.00"
                    : qstrcmp(c.state, "MD") == 0 ? "WHAL 3.75"
                                                  : "DE 01/15/2015"};
    e.RetirementPlan = true;
    e.FliPlanNumber = "FLI777";
    e.FliAmount = M("3.21");
    // Federal figures differ from the state's 40000 and 1234.50 on purpose of the checks: North
    // Carolina's RW must show 50000 and 6000.45, and Maryland's RS repeats the 50000 at 346 to
    // 356.
    e.Rw[RwWages] = M("50000");
    e.Rw[RwFederal] = M("6000.45");
    e.Rw[RwD] = M("2500.50");
    e.Ro[RoAllTips] = M("10");
    w.WriteEmployee();
    w.WriteOptional();
    w.StateWage.StateCode = c.fips;
    w.StateWage.ReportingPeriod = "122015";
    w.StateWage.AccountNumber = c.account;
    w.StateWage.Wages = M("40000");
    w.StateWage.Tax = M("1234.50");
    w.StateWage.Locality = "LOCAL12";
    w.StateWage.LocalType = "C";
    w.StateWage.LocalWages = M("40000");
    w.StateWage.LocalTax = M("99.99");
    // The state record comes after the employee's RW and RO, whose fields such as the SSN it
    // repeats.
    w.WriteStateWage();
    w.FinishReport();

    QFile f(w.FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Alabama's records follow one another without line ends, 512 bytes each.
    const bool lineEnds = !In(c.state, {"AL"});
    // Alabama, Louisiana, Maryland, North Carolina and West Virginia keep no RF, so their files
    // end with some other record.
    const bool lastIsRf = ExpectedKinds(c.state).endsWith("RF");
    // Two groups end with a line end: the six states listed, after their RF, and the files whose
    // last record is not an RF. For Alabama the value is true too, but the size below is decided
    // by lineEnds first.
    const bool lastEnd = In(c.state, {"AR", "CO", "CT", "DE", "IN", "NJ"}) || !lastIsRf;
    // State files blank or reuse amount fields of the SSA layout: no amount check here.
    const auto file = efw2test::Read(bytes, lineEnds, lastEnd, false);
    EXPECT_EQ(file.problems, QStringList());
    EXPECT_EQ(file.Kinds(), ExpectedKinds(c.state));
    const int records = file.records.size();
    // Arizona's 8 records without a final line end take 514 * 8 - 2 = 4110 bytes, Colorado's 4
    // with one take 2056, and Alabama's single record 512.
    const int expectedSize = !lineEnds ? 512 * records
                             : (lastIsRf && !lastEnd) ? 514 * records - 2
                                                      : 514 * records;
    EXPECT_EQ(bytes.size(), expectedSize);
    for (const StateCase::Check& check : c.checks) {
      const auto of = file.Of(check.record);
      // Stops before of[0] would index an empty list when the state dropped the record altogether.
      ASSERT_FALSE(of.isEmpty()) << check.record;
      EXPECT_EQ(of[0].At(check.start, check.end), check.expected)
          << check.record << " " << check.start << "-" << check.end;
    }
  }
}

// A state record without state wages or tax may still be kept for its local wages, depending on
// the file. If a state file ends up with no state record at all, the run is refused and nothing is
// left on disk.
TEST(StateWageFiles, RecordsWithoutAmountsAndEmptyFiles) {
  struct Case {
    const char* name;
    // An empty code means the SSA file, which can be written without any RS.
    const char* state;
    const char* wages;
    const char* tax;
    const char* localWages;
    bool kept;
  };
  const Case cases[] = {
      {"local wages only: the SSA file keeps it", "", "0", "0", "100", true},
      {"local wages only: Ohio keeps it", "OH", "0", "0", "100", true},
      {"local wages only: Indiana keeps it", "IN", "0", "0", "100", true},
      {"local wages only: Colorado drops it", "CO", "0", "0", "100", false},
      {"nothing at all: dropped everywhere", "", "0", "0", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvtest::TestDir dir;
    TMagW2 w;
    w.StateCode = c.state;
    w.SetFileName(dir.path(), "ABC");
    ASSERT_TRUE(w.Open());
    w.Employer.TaxYear = "2015";
    w.WriteSubmitter();
    w.WriteEmployer();
    w.Employee.Ssn = "123456789";
    w.Employee.Rw[efw2::RwWages] = M("100");
    w.WriteEmployee();
    // The same numeric code goes into every case, so only the kind of file and the amounts decide
    // whether the record is kept.
    w.StateWage.StateCode = "39";
    w.StateWage.Wages = M(c.wages);
    w.StateWage.Tax = M(c.tax);
    w.StateWage.LocalWages = M(c.localWages);
    w.WriteStateWage();
    // The last case is dropped too, but its state is empty: the SSA file is finished normally and
    // must hold no RS, so it takes the path below.
    if (!c.kept && *c.state) {
      try {
        w.FinishReport();
        FAIL() << "a state file without a state record was written";
      } catch (const TMagError& e) {
        EXPECT_EQ(e.text(), QString("There are no \"%1\" records to report").arg(c.state));
      }
      // The refused run must not leave a file that could be sent in by mistake.
      EXPECT_FALSE(QFile::exists(w.FileName));
      continue;
    }
    w.FinishReport();
    QFile f(w.FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Of the files that get this far only Indiana's ends its RF with a line end.
    const auto file = efw2test::Read(f.readAll(), true, In(c.state, {"IN"}), false);
    EXPECT_EQ(file.Of("RS").size(), c.kept ? 1 : 0);
  }
}

// The amounts sit around the half dollar on both sides of zero, where adding a half and cutting
// toward zero differs from ordinary rounding of negative amounts.
TEST(StateWageFiles, ColoradoRoundsTheStateTaxToWholeDollars) {
  struct Case {
    const char* tax;
    const char* written;
  };
  // The tax plus half a dollar, the fraction of a dollar dropped toward zero; a negative amount
  // has "-" first and its cents zero-filled in the ten positions after it.
  for (const Case& c : {Case{"123.49", "00000012300"}, Case{"123.50", "00000012400"},
                        Case{"-123.40", "-0000012200"}, Case{"-123.50", "-0000012300"},
                        Case{"-123.60", "-0000012300"}, Case{"-0.60", "00000000000"}}) {
    fvtest::TestDir dir;
    TMagW2 w;
    w.StateCode = "CO";
    w.SetFileName(dir.path(), "ABC");
    ASSERT_TRUE(w.Open());
    w.WriteSubmitter();
    w.WriteEmployer();
    w.WriteEmployee();
    w.StateWage.StateCode = "08";
    w.StateWage.Wages = M("1000");
    w.StateWage.Tax = M(c.tax);
    w.WriteStateWage();
    w.FinishReport();
    QFile f(w.FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Colorado is among the states whose RF has a line end, hence the second true.
    const auto file = efw2test::Read(f.readAll(), true, true, false);
    ASSERT_EQ(file.Of("RS").size(), 1);
    // 123.50 + 0.50 = 124.00 gives 124, while -123.40 + 0.50 = -122.90 is cut to -122. For -0.60
    // the sum is -0.10, which becomes zero and must lose its sign.
    EXPECT_EQ(file.Of("RS")[0].At(287, 297), c.written) << c.tax;
  }
}

TEST(StateWageFiles, BoxFourteenValues) {
  const QStringList lines = {"DE 13/45/2015", "(KPER) 12.50", "KPER 3.00", "PP#  A-1 "};
  EXPECT_EQ(TMagW2::Box14Amount(lines, "KPER"), M("3"));  // the last line with the prefix
  // Parentheses around the amount make it negative, as in bookkeeping.
  EXPECT_EQ(TMagW2::Box14Amount({"KPER (12.50)"}, "KPER"), M("-12.50"));
  EXPECT_EQ(TMagW2::Box14Amount({"KPER -(12.50)"}, "KPER"), M("12.50"));  // two signs
  // A prefix that no line has gives zero, not an error.
  EXPECT_EQ(TMagW2::Box14Amount(lines, "DI"), M("0"));
  // The blanks on both sides of the number are dropped, the hyphen inside it stays.
  EXPECT_EQ(TMagW2::Box14PrivatePlanNumber(lines), "A-1");
  EXPECT_EQ(TMagW2::Box14Date(lines, "DE"), "");  // not a date
  // Month and day are filled to two digits and the slashes removed, so 2/3/2015 becomes 02032015.
  EXPECT_EQ(TMagW2::Box14Date({"DS 2/3/2015"}, "DS"), "02032015");
}

// Answering false in either state's handler makes FinishReport throw, with a message naming the
// file that must not be submitted.
TEST(StateWageFiles, MarylandOrIdahoCancelledStopsTheRun) {
  struct Case {
    const char* state;
    const char* message;
  };
  const Case cases[] = {
      {"MD", "Maryland reporting has been canceled at operator's request!\r\nDo NOT submit file "
             "W2REPORT_ABC_MD.TXT to Maryland's Dept. of Revenue"},
      {"ID", "Idaho reporting has been canceled at operator's request!\r\nDo NOT submit file "
             "W2REPORT_ABC_ID.TXT to Idaho's Dept. of Revenue"},
  };
  for (const Case& c : cases) {
    fvtest::TestDir dir;
    TMagW2 w;
    w.StateCode = c.state;
    w.SetFileName(dir.path(), "ABC");
    // Both handlers are set in both rounds so that one body serves the two states.
    w.OnMaryland = [](TMW508Figures&) { return false; };
    w.OnIdaho = [](TIdahoFigures&) { return false; };
    ASSERT_TRUE(w.Open());
    w.WriteSubmitter();
    w.WriteEmployer();
    w.WriteEmployee();
    w.StateWage.StateCode = "24";
    w.StateWage.Wages = M("10");
    w.WriteStateWage();
    try {
      w.FinishReport();
      FAIL() << c.state;
    } catch (const TMagError& e) {
      EXPECT_EQ(e.text(), c.message);
    }
    // By this time records had been written, yet no file may appear under the final name.
    EXPECT_FALSE(QFile::exists(w.FileName));
  }
}

}  // namespace

namespace {

// With cycle 'B' the two payment figures are filled in the RV record. The amounts are chosen to
// show rounding to whole dollars in both directions and the trailing minus sign.
TEST(StateWageFiles, IdahoSplitMonthlyPaymentsInTheStateTotal) {
  fvtest::TestDir dir;
  TMagW2 w;
  w.StateCode = "ID";
  w.SetFileName(dir.path(), "ABC");
  w.OnIdaho = [](TIdahoFigures& f) {
    f.Cycle = 'B';
    f.TotalPayments = M("400");
    f.SplitPayments = M("50.49");
    f.CalendarYearPayments = M("350.50");
    // 324.25 of tax less the 350.50 gives -26.25, an overpayment, so the signed fields are
    // exercised.
    f.RemainingTaxDue = M("-26.25");
    f.TotalAmountDue = M("-26.25");
    f.TotalDue = M("-26.25");
    return true;
  };
  ASSERT_TRUE(w.Open());
  w.Employer.TaxYear = "2015";
  // The apostrophe is skipped when the four-letter name control is built, so the name gives ONEI
  // and not O'NE.
  w.Employer.Name = "O'Neil & Sons, Ltd.";
  w.WriteSubmitter();
  w.WriteEmployer();
  w.WriteEmployee();
  w.StateWage.StateCode = "16";
  w.StateWage.Wages = M("1000");
  w.StateWage.Tax = M("324.25");
  w.WriteStateWage();
  w.FinishReport();
  QFile f(w.FileName);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Idaho's RF is the last record and has no line end, unlike Colorado's.
  const auto file = efw2test::Read(f.readAll(), true, false, false);
  ASSERT_EQ(file.Of("RV").size(), 1);
  const auto rv = file.Of("RV")[0];
  EXPECT_EQ(rv.At(12, 15), "ONEI");           // name control: letters, digits, "&" and "-"
  EXPECT_EQ(rv.At(25, 25), "B");
  EXPECT_EQ(rv.At(43, 53), "00000032400");    // 324.25 rounds to 324 dollars
  EXPECT_EQ(rv.At(65, 75), "00000005000");    // 50.49 -> 50
  EXPECT_EQ(rv.At(76, 86), "00000035100");    // 350.50 -> 351
  // 26.25 rounds to 26 dollars, written as eleven digits of cents with the sign in the twelfth
  // position. Colorado puts its minus sign in front instead.
  EXPECT_EQ(rv.At(87, 98), "00000002600-");   // without sign, then "-"
  EXPECT_EQ(rv.At(166, 177), "00000002600-");
}

}  // namespace
