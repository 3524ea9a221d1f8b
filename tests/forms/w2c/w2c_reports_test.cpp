// The W-2c control report, register listing and corrected state and local wage report over a
// small table of W-2c returns, read back from their PDFs: the wording typed from the form's
// rules, the void mark, the hash of the non-void SSNs, the 28 totals, the previously reported
// name and SSN in parentheses, the sorting line, the two lines of a state slot and the grand
// totals.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "forms/w2c/W2CReports.h"
#include "forms/w2c/W2CStateWage.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"
#include "tests/common/TestDir.h"

namespace w2creportstest {
namespace {

using fvdb::FieldType;

// A table with the fields the three reports need, set up without the form's own definition. Names
// are put together from a side, P for previously reported or C for corrected, and a box, so PWages
// and CWages come from one entry of the list.
fvdb::TableDef W2CTestDef() {
  fvdb::TableDef d;
  d.add("Counter", FieldType::AutoInc).add("Year", FieldType::SmallInt);
  for (const char* s : {"SSN", "IncorrectSSN"}) d.add(s, FieldType::String, 9);
  for (const char* s : {"FirstName", "LastName", "PFirstName", "PLastName", "City"})
    d.add(s, FieldType::String, 20);
  for (const char* s : {"MiddleInitial", "PMiddleInitial"}) d.add(s, FieldType::String, 1);
  for (const char* s : {"State", "ForeignState", "PState1", "CState1", "PState2", "CState2"})
    d.add(s, FieldType::String, 2);
  d.add("Zip", FieldType::String, 5).add("ZipExt", FieldType::String, 4)
      .add("ForeignPostalCode", FieldType::String, 16);
  for (const char* s : {"Street", "Street2", "Email", "EmployeeFullName", "EmployeePFullName",
                        "ForeignStatePostalCC", "ForeignCountry"})
    d.add(s, FieldType::String, 40);
  for (const char* s : {"Void", "Foreign", "CorrectedSSNorName", "PSTA", "CSTA", "PRET", "CRET",
                        "PTPS", "CTPS"})
    d.add(s, FieldType::Boolean);
  for (const char* box : {"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips",
                          "AllTips", "DepCare", "Nonqual", "B12Amt1", "B12Amt2", "B12Amt3",
                          "B12Amt4", "State1Wages", "State1Tax", "Local1Wages", "Local1Tax",
                          "State2Wages", "State2Tax", "Local2Wages", "Local2Tax"})
    for (const char* side : {"P", "C"}) d.add(QString(side) + box, FieldType::Currency);
  for (int i = 1; i <= 4; ++i)
    for (const char* side : {"P", "C"}) d.add(QString("%1B12Code%2").arg(side).arg(i), FieldType::String, 2);
  for (int i = 1; i <= 3; ++i)
    for (const char* side : {"P", "C"}) d.add(QString("%1B14Line%2").arg(side).arg(i), FieldType::String, 15);
  for (const char* s : {"PLocal1", "CLocal1", "PLocal2", "CLocal2"}) d.add(s, FieldType::String, 10);
  // The first index gives the order of entry, which the reports call natural order. The second one
  // sorts by SSN and uses the counter to settle equal SSNs.
  d.index("IX_DEFAULT", "Counter", fvdb::IndexOption::Primary)
      .index("IX_TIN", "SSN;Counter", fvdb::IndexOption::CaseInsensitive);
  return d;
}

using Row = QList<std::pair<const char*, QVariant>>;

// The layout option keeps the columns of a line together but pads them with blanks. Runs of blanks
// are reduced to one, so a test can look for "OH 500.00" across two columns; line breaks stay. If
// pdftotext cannot be started or takes over 20 seconds the text is empty, and the tests skip their
// checks of the wording.
QString ReportText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  if (!p.waitForFinished(20000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(" +"), " ");
}

class W2CReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.setFileName(dir.file("FV2015.db"));
    db.setPassword("AB1234AB1234");
    db.connect();
    // The table's name is the prefix and the client's code joined, hence T00AABC when it is opened
    // below.
    db.createClientTable("T00A", "ABC", W2CTestDef());
    table = std::make_unique<fvdb::Table>(db);
    table->setTableName("T00AABC");
    table->setIndexName("IX_DEFAULT");
    table->open();
    // This return has everything a report can show of a previous state: old name, old SSN and old
    // amounts. Its second state slot is filled on the corrected side only.
    Add({{"Year", 2014}, {"SSN", "323456789"}, {"FirstName", "JANE"}, {"LastName", "DOE"},
         {"EmployeeFullName", "JANE Q DOE"}, {"EmployeePFullName", "JANE SMITH"},
         {"IncorrectSSN", "123456780"}, {"CorrectedSSNorName", true}, {"Street", "1 MAIN ST"},
         {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"PWages", "1000.00"},
         {"CWages", "1234.56"}, {"PB12Code1", "D"}, {"PB12Amt1", "50.00"}, {"CB12Code1", "D"},
         {"CB12Amt1", "75.00"}, {"PRET", true}, {"PB14Line1", "SDI 1"}, {"Email", "J@X.TEST"},
         {"PState1", "OH"}, {"CState1", "OH"}, {"PState1Wages", "500.00"},
         {"CState1Wages", "600.00"}, {"PLocal1", "DAYTON"}, {"CLocal1", "KETTERING"},
         {"CState2", "KY"}, {"CState2Wages", "2500.00"}});
    // A foreign return with no previous name or SSN and no state. The leading zero of the SSN must
    // survive in the text, while the hash adds it as 23456789.
    Add({{"Year", 2014}, {"SSN", "023456789"}, {"FirstName", "ANN"}, {"LastName", "ADAMS"},
         {"EmployeeFullName", "ANN ADAMS"}, {"Street", "5 RUE X"}, {"Foreign", true},
         {"City", "PARIS"}, {"ForeignState", "IF"}, {"ForeignPostalCode", "75001"},
         {"ForeignStatePostalCC", "PARIS, IF 75001"}, {"ForeignCountry", "FRANCE"},
         {"PWages", "0"}, {"CWages", "10.00"}});
    // The void return has amounts, a state and an SSN of its own, so it would show in a total, a
    // hash or a state line if it were not left out there.
    Add({{"Year", 2014}, {"SSN", "111111111"}, {"FirstName", "VOID"}, {"LastName", "ZED"},
         {"EmployeeFullName", "VOID ZED"}, {"Void", true}, {"PWages", "999.00"},
         {"CWages", "999.00"}, {"CState1", "OH"}, {"CState1Wages", "1.00"}});
    // Appending leaves the cursor at the last return, so it is put back to the first.
    table->first();
  }
  void Add(const Row& values) {
    table->append();
    for (const auto& [name, v] : values) {
      fvdb::Field& f = table->fieldByName(QString::fromLatin1(name));
      // Flags are set as booleans and everything else as text, which leaves the conversion to the
      // field: "1234.56" becomes a currency value without passing through a double.
      if (v.typeId() == QMetaType::Bool)
        f.setAsBoolean(v.toBool());
      else
        f.setAsString(v.toString());
    }
    table->post();
  }
  // The year 2015 is that of the report's title. It is separate from the year of the returns,
  // 2014, which stands in the lines of the control report.
  TRegisterClient Client() const { return {"ABC", "ACME SUPPLY CO", "2015", "EIN", "311234567"}; }
  // Members are destroyed in reverse order: the table first, then the database it was opened on,
  // and the folder with the file last. Keep them in this order.
  fvtest::TestDir dir;
  fvdb::Database db;
  std::unique_ptr<fvdb::Table> table;
};

TEST_F(W2CReportsTest, ControlReportListsEveryReturnAndTotalsTheNonVoidOnes) {
  TrptW2c report(*table, Client(), false);
  const QString pdf = dir.file("control.pdf");
  ASSERT_TRUE(report.WritePdf(pdf));
  // Totals: previous then corrected, over the two non-void returns.
  EXPECT_EQ(report.Totals().value(0), 10000000);   // previous wages 1,000.00
  // Currency is stored in ten-thousandths, so 1,244.56 is 12445600. The 28 totals are fourteen
  // previous ones followed by fourteen corrected ones, so a corrected total stands 14 places after
  // its previous one: 0 and 14 for wages, 10 and 24 for box 12a.
  EXPECT_EQ(report.Totals().value(14), 12445600);  // corrected wages 1,244.56
  EXPECT_EQ(report.Totals().value(10), 500000);    // previous 12a
  EXPECT_EQ(report.Totals().value(24), 750000);    // corrected 12a
  // The second SSN is written without its leading zero, which in C++ would start an octal number.
  // The void return's 111111111 is not in the sum.
  EXPECT_EQ(report.SsnHash(), 323456789 + 23456789);
  const QString text = ReportText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The count of employees includes the void return, while the hash and the totals do not: 3
  // employees, but a hash over two SSNs.
  for (const char* s :
       {"W-2c Control Report (2015)", "ACME SUPPLY CO (ABC)", "TIN 31-1234567",
        "Sorted by Natural Order", "Employee Name and Address", "SS Number", "Form W-2 Box",
        "Previous", "Corrected", "323-45-6789 (C)", "123-45-6780 (X)", "(JANE SMITH)",
        "[CORRECTED SSN OR NAME]", "*** V O I D ***", "Statutory employee", "Retirement plan",
        "Third-party sick pay", "EMAIL: J@X.TEST", "Other line 1", "SDI 1", "Wages 2014",
        "SS Withheld", "MD Withheld", "Allocated Tips", "Dependent Care", "Nonqual Plans",
        "[D] 50.00", "[D] 75.00", "12d)", "PARIS, IF 75001", "FRANCE", "Total employees: 3",
        "Hash of (C) SSN: 346913578", "$1,000.00", "$1,244.56"})
    EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
  // A return without a previous name or SSN: no parentheses, street on line 2.
  EXPECT_FALSE(text.contains("(ANN"));
  EXPECT_FALSE(text.contains("(X) 5 RUE"));
}

TEST_F(W2CReportsTest, RegisterListingByTaxpayerId) {
  // Changing the index changes both the order of the lines and the sorting line in the heading.
  // The cursor is then set to the first return of the new order.
  table->setIndexName("IX_TIN");
  table->first();
  TrptW2CRegister report(*table, Client(), true);
  const QString pdf = dir.file("register.pdf");
  ASSERT_TRUE(report.WritePdf(pdf));
  EXPECT_EQ(report.HashTotal(), 323456789 + 23456789);
  const QString text = ReportText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The register prints SSNs without dashes here, and puts blanks inside the parentheses of a
  // previous name, which the control report does not.
  for (const char* s : {"W-2c Register Listing (2015)", "Sorted by Taxpayer ID",
                        "Employee's Name", "SS Number", "Year", "Street Address",
                        "( JANE SMITH )", "(123456780)", "VOID", "PARIS IF 75001",
                        "FRANCE", "Total employees recorded: 3",
                        "Hash of social security: 346913578", "323456789", "2014"})
    EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
  // Listed by SSN: ADAMS (023...) before DOE (323...) before ZED (111... comes second).
  EXPECT_LT(text.indexOf("ANN ADAMS"), text.indexOf("VOID ZED"));
  // In the order of entry the return looked for last here would come first, so this order can only
  // come from the index.
  EXPECT_LT(text.indexOf("VOID ZED"), text.indexOf("JANE Q DOE"));
  EXPECT_FALSE(text.contains("( ANN"));
}

// The control report's amounts: a return's in the money text with its dollar sign blanked
// (a negative one in parentheses), a total in the money text with its sign.
TEST(W2CReportAmounts, DetailWithoutTheDollarSignTotalsWithIt) {
  // The sign is blanked and not removed, which shows in a negative amount: "($25.50)" becomes "(
  // 25.50)". In a positive one no blank is left at the front.
  struct Case {
    qint64 stored;
    const char* detail;
    const char* total;
  } cases[] = {
      {12345600, "1,234.56", "$1,234.56"}, {-255000, "( 25.50)", "($25.50)"}, {0, "0.00", "$0.00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(W2CReportMoney(c.stored), c.detail) << c.stored;
    EXPECT_EQ(W2CReportTotal(c.stored), c.total) << c.stored;
  }
}

TEST_F(W2CReportsTest, StateWageReportTwoLinesAStateSlot) {
  // A slot gives a row when either side names a state, so the second slot counts with KY alone.
  // The void return has a state too and is left out for being void.
  const QVector<TW2CStateWageRow> rows = W2CStateWageRows(*table);
  ASSERT_EQ(rows.size(), 2);  // DOE's two slots; the void return and ADAMS (no state) are not
  EXPECT_EQ(rows[0].PState, "OH");
  EXPECT_EQ(rows[1].PState, "");
  EXPECT_EQ(rows[1].CState, "KY");
  // A zero is left blank in a line but printed as 0.00 in a total, so the grand totals have no
  // empty columns.
  EXPECT_EQ(W2CStateWageAmount(0), "");
  EXPECT_EQ(W2CStateWageAmount(5000000), "500.00");
  EXPECT_EQ(W2CStateWageAmount(-255000), "( 25.50)");
  EXPECT_EQ(W2CStateWageTotal(0), "0.00");
  EXPECT_EQ(W2CStateWageTotal(-12345600), "(1,234.56)");
  TrptW2CStateWage report(rows, Client(), false);
  const QString pdf = dir.file("wages.pdf");
  ASSERT_TRUE(report.WritePdf(pdf));
  const QString text = ReportText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The grand totals keep the two sides apart: 500.00 previously reported, and 600.00 for OH plus
  // 2,500.00 for KY as corrected, 3,100.00.
  for (const char* s : {"Corrected State and Local Wage Report (2015)", "ACME SUPPLY CO (ABC)",
                        "Taxpayer ID 31-1234567", "Employee (Last, First Initial)", "ST",
                        "State Wages", "State Tax", "Locality", "Local Wages", "Local Tax",
                        "Previously Reported / Corrected Information", "DOE, JANE",
                        "323-45-6789", "OH 500.00", "OH 600.00", "KETTERING", "KY 2,500.00",
                        "Grand Totals: 500.00 0.00", "3,100.00"})
    EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("ZED"));
}

}  // namespace
}  // namespace w2creportstest
