// Tests of the 1099-MISC control report and register listings written to PDF: the count of
// returns (void ones included), the box totals and the TIN hash over the non-void returns,
// truncated TINs, and the Missing TIN variant's filter.
#include "forms/1099misc/MiscPrint.h"
#include "forms/1099misc/fmMISC.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace reporttest {
namespace {

using printtest::PdfText;
using printtest::Values;

// Jones's 1000 in Rents joins this 1234.56 to give the 2,234.56 the control report must show. The
// apartment is kept in its own field, so the report has to join it to the street as "1 MAIN ST #
// 4B".
const Values kReportSmith = {
    {"TINType", "SSN"},      {"TIN", "123456789"},     {"Name1", "JOHN SMITH"},
    {"Street", "1 MAIN ST"}, {"Apartment", "4B"},      {"City", "SPRINGFIELD"},
    {"State", "IL"},         {"Zip", "62701"},         {"Rents", "1234.56"},
    {"Federal", "100"},      {"State1", "IL"},         {"State1IncomeTax", "12.50"},
    {"Account", "AC-1"},     {"SecondTINNotice", true}};
// An EIN next to Smith's SSN, so truncation is checked on both digit groupings. This TIN does not
// count as missing, so the Missing TIN variant has to drop the row.
const Values kReportJones = {{"TINType", "EIN"},      {"TIN", "987654320"},    {"Name1", "MARY JONES"},
                       {"Street", "22 OAK RD"}, {"City", "AKRON"},       {"State", "OH"},
                       {"Zip", "44308"},        {"Nonemployee", "5000"}, {"Rents", "1000"},
                       {"Box15b", "2.25"}};
// If this return leaked into the sums, box 1 would read 3,233.56 and the TIN hash 1222222221
// instead of 1111111109.
const Values kReportVoid = {{"TINType", "SSN"},
                      {"TIN", "111111112"},
                      {"Name1", "VOID PERSON"},
                      {"Rents", "999"},
                      {"Void", true}};

class MiscReportTest : public printtest::PrintTest {
 protected:
  // The form is registered before it is opened. A failed ASSERT here keeps the test body from
  // running, so the tests can dereference window without checking it.
  void SetUp() override {
    PrintTest::SetUp();
    TfvMISC::Register();
    AddReturns("T00A", {kReportSmith, kReportJones, kReportVoid});
    ASSERT_TRUE(Open(fi1099MISC));
  }
  // Takes ownership of the report and deletes it, so callers must finish configuring it first and
  // must not touch it afterwards. EXPECT is used because ASSERT cannot return from a function with
  // a result, and the delete still has to run.
  QString Write(TrptRegister* report, const QString& name) {
    const QString path = dir.path() + "/" + name;
    EXPECT_TRUE(report->WritePdf(path));
    delete report;
    return PdfText(path);
  }
  const fvform::TFormPrintLayout& layout = MiscPrintLayout();
};

TEST_F(MiscReportTest, ControlReportCountsEveryReturnAndTotalsTheNonVoidOnes) {
  // The last argument is the one the truncation test switches to true; the rest of the call is the
  // same there.
  const QString text = Write(
      layout.ControlReport(*window->txForm, RegisterClientFrom(ActiveClientRow()), false, false),
      "control.pdf");
  // The skip comes after Write, so the PDF writing itself is still checked on a machine without
  // the text extractor.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("1099-MISC Control Report")) << text.toStdString();
  EXPECT_TRUE(text.contains("ACME SUPPLY CO (ABC)"));
  EXPECT_TRUE(text.contains("Sorted by Natural Order"));
  EXPECT_TRUE(text.contains("Total recipients recorded:"));
  // 123456789 + 987654320: the void return's TIN is left out.
  EXPECT_TRUE(text.contains(QString::number(123456789LL + 987654320LL)));
  EXPECT_TRUE(text.contains("$2,234.56"));  // Box 1 without the void return's 999
  EXPECT_TRUE(text.contains("$5,000.00"));
  EXPECT_TRUE(text.contains("$2.25"));
  EXPECT_TRUE(text.contains("$12.50"));  // ST Tax
  EXPECT_TRUE(text.contains("VOID"));
  EXPECT_TRUE(text.contains("1 MAIN ST # 4B"));
  EXPECT_TRUE(text.contains("2nd Notice"));
  EXPECT_TRUE(text.contains("123-45-6789"));
  EXPECT_TRUE(text.contains("Taxpayer ID 31-1234567"));
}

TEST_F(MiscReportTest, TruncatedControlReportMasksRecipientTinsOnly) {
  const QString text = Write(
      layout.ControlReport(*window->txForm, RegisterClientFrom(ActiveClientRow()), false, true),
      "truncated.pdf");
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The last four digits stay and the dashes follow the TIN type: 3-2-4 for the SSN, 2-3-4 for the
  // truncated EIN.
  EXPECT_TRUE(text.contains("XXX-XX-6789"));
  EXPECT_TRUE(text.contains("XX-XXX-4320"));
  EXPECT_FALSE(text.contains("123-45-6789"));
  EXPECT_TRUE(text.contains("31-1234567"));  // the payer's TIN is never truncated
}

TEST_F(MiscReportTest, RegisterListingAndItsMissingTinVariant) {
  const QString all =
      Write(layout.RegisterListing(*window->txForm, RegisterClientFrom(ActiveClientRow()), false),
            "register.pdf");
  if (all.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(all.contains("1099-MISC Register Listing"));
  EXPECT_TRUE(all.contains("Account Number"));
  EXPECT_TRUE(all.contains("MARY JONES"));
  EXPECT_TRUE(all.contains(QString::number(123456789LL + 987654320LL)));
  EXPECT_TRUE(all.contains("2nd Notice"));

  // A second register is needed because Write deleted the first one. The mode is set before Write,
  // which produces the output and then frees the object.
  Trpt1099Register* missing =
      layout.RegisterListing(*window->txForm, RegisterClientFrom(ActiveClientRow()), false);
  missing->SetMissingTINMode(true);
  const QString text = Write(missing, "missing.pdf");
  EXPECT_TRUE(text.contains("1099-MISC Missing TIN Register"));
  EXPECT_TRUE(text.contains("JOHN SMITH"));  // 123456789 is a placeholder TIN
  EXPECT_FALSE(text.contains("MARY JONES"));
  // Checked once the report is gone: a filter left behind would keep hiding returns from the
  // window that shares this table.
  EXPECT_FALSE(window->txForm->filtered());  // the register removed its filter
}

}  // namespace
}  // namespace reporttest
