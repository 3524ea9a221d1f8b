// The 1099-DIV control report and register listings in PDF: the count of every return, the TIN
// hash and the sixteen box totals over the returns that are not void, the state labels with and
// without a state code, masked TINs; the register listing and its three variants.
#include "forms/1099div/DIVIPrint.h"
#include "forms/1099div/fmDIVI.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace divi_reports_test {
namespace {

using printtest::Values;

// Boxes not named here stay out of the map, so each test adds just the ones it wants to see
// printed. Amounts are given as text, such as "100.10".
Values DiviReturn(const char* name, const char* tin, const char* ordinary) {
  return {{"TINType", "SSN"}, {"TIN", tin},    {"Name1", name},  {"Street", "1 ELM"},
          {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"Ordinary", ordinary}};
}

class DiviReportsTest : public printtest::PrintTest {
 protected:
  // The base fixture is set up first, then the 1099-DIV window is registered, before a test body
  // opens it by fi1099DIV.
  void SetUp() override {
    PrintTest::SetUp();
    TfvDIVI::Register();
  }
};

// Box 1a must come to 100.10 + 0.10 + 0.10 = 100.30. The void return's 1000 stays out of that sum,
// yet the return itself is still listed and counted.
TEST_F(DiviReportsTest, ControlReportCountsEveryReturnAndTotalsTheOnesNotVoid) {
  Values first = DiviReturn("ANN ABLE", "123456789", "100.10");
  first["Capital"] = QString("5");
  first["Private"] = QString("7.25");
  first["ForeignCountry"] = QString("FRANCE");
  first["State1"] = QString("OH");
  first["State1Tax"] = QString("4.5");
  first["FATCA"] = true;
  // Both correction marks are set on one return. The report is expected to print CORR-C and not
  // CORR-G.
  first["CorrectedC"] = true;
  first["CorrectedG"] = true;
  first["W9Date"] = QDate(2015, 2, 3);
  Values second = DiviReturn("BEN BAKER", "222334444", "0.10");
  // A tax without a State2 code must fall back to the label "St #2 Tax", while the OH code of the
  // first return gives "OH Tax".
  second["State2Tax"] = QString("1");
  Values third = DiviReturn("CAL COLE", "333445555", "0.10");
  Values voided = DiviReturn("VOID VANCE", "444556666", "1000");
  voided["Void"] = true;
  voided["Private"] = QString("50");
  AddReturns("T001", {first, second, third, voided});
  SetClient({{"RTN", "123456780"}});  // printed by 1099-INT only
  fvform::TFormWindow* w = Open(fi1099DIV);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/divi_control.pdf";
  // The report reads the open window's table. The caller owns the returned object, so it is
  // deleted here once the PDF is written.
  TrptRegister* r = DIVIPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path, true);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The hash adds the three TINs that are not void, giving 679236788. With the void TIN it would
  // be 1123793454.
  const QString hash = QString::number(123456789LL + 222334444LL + 333445555LL);
  for (const QString& e :
       {QString("1099-DIV Control Report"), QString("Boxes 1a-1b, 2a-2d, 3-11, 14"), hash,
        QString("$100.30"), QString("$5.00"), QString("$7.25"), QString("$4.50"), QString("$1.00"),
        QString("XXX-XX-6789"), QString("VOID"), QString("CORR-C"), QString("FATCA"),
        QString("FRANCE"), QString("W-9 02/03/15"), QString("OH Tax"), QString("St #2 Tax"),
        QString("St #1 Tax"), QString("Box 2d"), QString("Box 11")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  // Recipients' TINs may appear only in masked form, so the full number must be absent even though
  // its last four digits are printed.
  EXPECT_FALSE(text.contains("123-45-6789"));
  EXPECT_TRUE(text.contains("TIN 31-1234567"));
  EXPECT_FALSE(text.contains("RTN #"));
  EXPECT_FALSE(text.contains("CORR-G"));
  // This is 7.25 plus the void return's 50, the total that would show if void amounts were added.
  EXPECT_FALSE(text.contains("$57.25"));
  // The count is 4 because it includes the void return. The pattern allows for the varying gap
  // between label and number.
  EXPECT_TRUE(text.contains(QRegularExpression("Total recipients recorded:\\s+4")))
      << text.toStdString();
}

TEST_F(DiviReportsTest, RegisterVariantsListTheirOwnReturns) {
  // The first two returns differ in how the TIN is missing, empty or all zeros, and neither has a
  // CFSP code or a matching result. The last two have both and differ in the result, 8 against 0.
  Values missing = DiviReturn("NO TIN", "", "1");
  Values placeholder = DiviReturn("ALL ZEROS", "000000000", "1");
  Values matchError = DiviReturn("MATCH ERROR", "555667777", "1");
  matchError["BulkTinResult"] = QString("8");
  matchError["CFSP"] = QString("01");
  Values matchFine = DiviReturn("MATCH FINE", "555667778", "1");
  matchFine["BulkTinResult"] = QString("0");
  matchFine["CFSP"] = QString("01");
  matchFine["SecondTINNotice"] = true;
  AddReturns("T001", {missing, placeholder, matchError, matchFine});
  fvform::TFormWindow* w = Open(fi1099DIV);
  ASSERT_TRUE(w);
  enum class Mode { Listing, MissingTin, TinMatching, Cfsp };
  struct Case {
    Mode mode;
    const char* title;
    // Texts that must be found in the PDF, and texts that must be left out of it.
    QStringList listed, left;
  };
  const Case cases[] = {
      {Mode::Listing,
       "1099-DIV Register Listing",
       {"NO TIN", "ALL ZEROS", "MATCH ERROR", "MATCH FINE", "2nd Notice", "Account Number"},
       {}},
      {Mode::MissingTin,
       "1099-DIV Missing TIN Register",
       {"NO TIN", "ALL ZEROS"},
       {"MATCH ERROR", "MATCH FINE"}},
      {Mode::TinMatching,
       "1099-DIV TIN Matching Error Register",
       {"MATCH ERROR"},
       {"NO TIN", "ALL ZEROS", "MATCH FINE"}},
      {Mode::Cfsp,
       "1099-DIV CFSP Exception Register",
       {"NO TIN", "ALL ZEROS"},
       {"MATCH ERROR", "MATCH FINE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The mode's number keeps the files apart, reg0.pdf to reg3.pdf.
    const QString path = dir.path() + QString("/reg%1.pdf").arg(static_cast<int>(c.mode));
    Trpt1099Register* r =
        DIVIPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
    // A variant is the plain listing with one mode switched on before writing. Listing sets none
    // and so shows all four returns.
    if (c.mode == Mode::MissingTin) r->SetMissingTINMode(true);
    if (c.mode == Mode::TinMatching) r->SetTINMatchingErrorMode(true);
    if (c.mode == Mode::Cfsp) r->SetCFSPExceptionMode(true);
    ASSERT_TRUE(r->WritePdf(path));
    delete r;
    // The cases share one table, so a variant must not leave it narrowed to its own returns.
    EXPECT_EQ(w->txForm->recordCount(), 4);
    const QString text = printtest::PdfText(path);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(text.contains(c.title)) << text.toStdString();
    for (const QString& e : c.listed) EXPECT_TRUE(text.contains(e)) << e.toStdString();
    for (const QString& e : c.left) EXPECT_FALSE(text.contains(e)) << e.toStdString();
  }
}

}  // namespace
}  // namespace divi_reports_test
