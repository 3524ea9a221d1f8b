// The 1099-INT control report and register listings in PDF: the count of every return, the TIN
// hash and box totals over the returns that are not void, the marks and the masked TINs of the
// control report; the register's plain listing and its Missing TIN, TIN Matching Error and
// CFSP Exception variants, each listing exactly its returns.
#include "forms/1099int/IntPrint.h"
#include "forms/1099int/fmINT.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace int_reports_test {
namespace {

using printtest::Values;

// Builds the field map for one return, with a fixed SSN type and address so that tests vary only
// name, TIN and interest. Amounts go in as text, and an empty `tin` makes a return without a TIN.
Values Return(const char* name, const char* tin, const char* interest) {
  return {{"TINType", "SSN"}, {"TIN", tin},    {"Name1", name},  {"Street", "1 ELM"},
          {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"InterestIncome", interest}};
}

class IntReportsTest : public printtest::PrintTest {
 protected:
  // The base fixture is set up first, then the 1099-INT window is registered, before either test
  // body calls Open(fi1099INT).
  void SetUp() override {
    PrintTest::SetUp();
    TfvINT::Register();
  }
};

TEST_F(IntReportsTest, ControlReportCountsEveryReturnAndTotalsTheOnesNotVoid) {
  // The first return carries nearly every optional box and mark, so most expected strings below
  // can come only from it.
  Values first = Return("ANN ABLE", "123456789", "100.10");
  first["Early"] = QString("5");
  first["MarketDiscount"] = QString("7.25");
  first["BondPremiumOnExemptBond"] = QString("3");
  first["ForeignCountry"] = QString("CANADA");
  first["CUSIP"] = QString("123456789AB");
  first["State1"] = QString("OH");
  first["State1Tax"] = QString("4.5");
  first["FATCA"] = true;
  first["SecondTINNotice"] = true;
  first["CorrectedG"] = true;
  first["Account"] = QString("A-77");
  Values second = Return("BEN BAKER", "222334444", "0.10");
  // Only this return has a second state's tax, which is the source of the expected $1.00.
  second["State2Tax"] = QString("1");
  Values third = Return("CAL COLE", "333445555", "0.10");
  // The interest of 1000 is large enough to show at once if a void return leaks into the totals:
  // 1100.30 in place of 100.30.
  Values voided = Return("VOID VANCE", "444556666", "1000");
  voided["Void"] = true;
  AddReturns("T006", {first, second, third, voided});
  // The RTN is set before ActiveClientRow() is read below, because the report heading is expected
  // to show it.
  SetClient({{"RTN", "123456780"}});
  fvform::TFormWindow* w = Open(fi1099INT);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/int_control.pdf";
  // The caller owns the returned report and deletes it once the PDF is written.
  TrptRegister* r = IntPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path, true);
  // Empty text is taken to mean that the extraction tool is missing, so the content checks are
  // skipped, though writing the PDF has already been checked.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Three amounts of 0.10 and one of 100.10: exact to the cent; the void return adds nothing.
  const QString hash = QString::number(123456789LL + 222334444LL + 333445555LL);
  // Interest is 100.10 + 0.10 + 0.10 = 100.30, and the hash is 679236788, the sum of the three
  // TINs that are not void. Short inputs such as "4.5" must print with two decimals, as $4.50.
  for (const QString& e : {QString("1099-INT Control Report"),
                           QString("TIN 31-1234567 RTN # 123456780"),
                           QString("Total recipients recorded:"),
                           QString("Hash of Taxpayer ID:"),
                           hash,
                           QString("$100.30"),
                           QString("$5.00"),
                           QString("$7.25"),
                           QString("$3.00"),
                           QString("$4.50"),
                           QString("$1.00"),
                           QString("XXX-XX-6789"),
                           QString("VOID"),
                           QString("CORR-G"),
                           QString("FATCA"),
                           QString("2nd Notice"),
                           QString("CANADA"),
                           QString("CUSIP"),
                           QString("123456789AB"),
                           QString("OH Tax"),
                           QString("ACCT: A-77"),
                           QString("Box 13"),
                           QString("State 2")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  EXPECT_FALSE(text.contains("123-45-6789"));
  EXPECT_FALSE(text.contains("$1,100.30"));
  // The count is 4 because it includes the void return, unlike the sums. The pattern allows any
  // run of white space between label and number, since the column gap depends on the text
  // extraction.
  EXPECT_TRUE(text.contains(QRegularExpression("Total recipients recorded:\\s+4")))
      << text.toStdString();
}

TEST_F(IntReportsTest, RegisterVariantsListTheirOwnReturns) {
  // The four returns differ in TIN, matching result and CFSP value, so each variant can be
  // recognised by the names it prints.
  Values missing = Return("NO TIN", "", "1");
  Values placeholder = Return("ALL ONES", "111111111", "1");
  Values matchError = Return("MATCH ERROR", "555667777", "1");
  matchError["BulkTinResult"] = QString("2");
  matchError["CFSP"] = QString("01");
  Values matchFine = Return("MATCH FINE", "555667778", "1");
  matchFine["BulkTinResult"] = QString("5");
  matchFine["CFSP"] = QString("01");
  matchFine["SecondTINNotice"] = true;
  AddReturns("T006", {missing, placeholder, matchError, matchFine});
  fvform::TFormWindow* w = Open(fi1099INT);
  ASSERT_TRUE(w);
  enum class Mode { Listing, MissingTin, TinMatching, Cfsp };
  struct Case {
    Mode mode;
    const char* title;
    // `listed` holds texts that must appear in the PDF, `left` names that must not.
    QStringList listed, left;
  };
  // TIN Matching leaves out the two returns that have no matching result as well as the one with
  // "5". CFSP Exception lists the two returns with no CFSP value, which here are also the two that
  // Missing TIN lists.
  const Case cases[] = {
      {Mode::Listing,
       "1099-INT Register Listing",
       {"NO TIN", "ALL ONES", "MATCH ERROR", "MATCH FINE", "2nd Notice", "Account Number"},
       {}},
      {Mode::MissingTin,
       "1099-INT Missing TIN Register",
       {"NO TIN", "ALL ONES"},
       {"MATCH ERROR", "MATCH FINE"}},
      {Mode::TinMatching,
       "1099-INT TIN Matching Error Register",
       {"MATCH ERROR"},
       {"NO TIN", "ALL ONES", "MATCH FINE"}},
      {Mode::Cfsp,
       "1099-INT CFSP Exception Register",
       {"NO TIN", "ALL ONES"},
       {"MATCH ERROR", "MATCH FINE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The mode's number gives each variant its own file, reg0.pdf to reg3.pdf, so no pass reads
    // another's output.
    const QString path = dir.path() + QString("/reg%1.pdf").arg(static_cast<int>(c.mode));
    Trpt1099Register* r =
        IntPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
    // A new register is made for each case and its mode is set before WritePdf; the plain listing
    // sets none.
    if (c.mode == Mode::MissingTin) r->SetMissingTINMode(true);
    if (c.mode == Mode::TinMatching) r->SetTINMatchingErrorMode(true);
    if (c.mode == Mode::Cfsp) r->SetCFSPExceptionMode(true);
    ASSERT_TRUE(r->WritePdf(path));
    // All variants share one window's `txForm`, so the register must be gone before the count is
    // checked. A filter left behind by Missing TIN would leave 2 records instead of 4 and narrow
    // the next variant.
    delete r;
    EXPECT_EQ(w->txForm->recordCount(), 4);  // the variant's filter is gone with the register
    const QString text = printtest::PdfText(path);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(text.contains(c.title)) << text.toStdString();
    for (const QString& e : c.listed) EXPECT_TRUE(text.contains(e)) << e.toStdString();
    for (const QString& e : c.left) EXPECT_FALSE(text.contains(e)) << e.toStdString();
  }
}

}  // namespace
}  // namespace int_reports_test
