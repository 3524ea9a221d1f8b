// The W-2 control report and register listings written to PDF: the 41 totals of the control
// report over the non-void returns (box 12 by code with the slots typed from the written table,
// boxes 1 to 11, the SSN hash), the count with void returns, the SSN placeholders, the
// register and its Missing TIN variant, whose filter goes with it; negative amounts in
// parentheses.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "forms/w2/RW2.h"
#include "forms/w2/W2Print.h"
#include "forms/w2/fmW2.h"
#include "taxchild/ActiveClientRow.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2reportstest {
namespace {

using formtest::Values;
using formtest::With;

QString W2PdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  if (!p.waitForFinished(20000)) return {};
  // Runs of blanks read as one (the layout mode keeps columns apart with them).
  return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(" +"), " ");
}

const Values kBase = {{"TINType", "SSN"}, {"FirstName", "JOHN"}, {"LastName", "SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "FRESNO"}, {"State", "CA"},
                      {"Zip", "93650"}, {"Summary", true}};

class W2ReportsTest : public formtest::FormWindowTest<TfvW2, &fvW2, fiW2> {
 protected:
  QTemporaryDir dir;
};

TEST(W2ReportSlots, Box12CodesTakeTheirWrittenSlots) {
  const std::pair<const char*, int> kSlots[] = {
      {"A", 1},   {"B", 2},   {"C", 3},   {"D", 4},   {"E", 5},  {"F", 6}, {"G", 7},
      {"H", 8},   {"J", 10},  {"K", 11},  {"L", 12},  {"M", 13}, {"N", 14}, {"P", 16},
      {"Q", 17},  {"R", 18},  {"S", 19},  {"T", 20},  {"V", 22}, {"W", 23}, {"Y", 25},
      {"Z", 26},  {"AA", 27}, {"BB", 28}, {"DD", 29}, {"EE", 30}, {" D ", 4}, {"", 0},
      {"1", 0},   {"d", 0}};
  for (const auto& [code, slot] : kSlots) EXPECT_EQ(TrptW2::Box12Slot(code), slot) << code;
}

TEST_F(W2ReportsTest, ControlReportTotalsTheNonVoidReturns) {
  AddReturns({With(kBase, {{"TIN", "123456789"}, {"Wages", "1000.00"}, {"Federal", "100.00"},
                           {"SSWages", "1000.00"}, {"SSTax", "62.00"}, {"MDWages", "1000.00"},
                           {"MDTax", "14.50"}, {"SSTips", "5.00"}, {"AllTips", "6.00"},
                           {"Nonqual", "7.00"}, {"NonqualNot457", "1.00"}, {"DepCare", "9.00"},
                           {"B12Code1", "D"}, {"B12Amt1", "100.00"}, {"B12Code2", "AA"},
                           {"B12Amt2", "50.00"}, {"B12Code3", "X"}, {"B12Amt3", "3.00"},
                           {"Control", "C1"}, {"NSF", true}}),
              With(kBase, {{"TIN", ""}, {"ThirdPartySickPay", true}, {"LastName", "DOE"},
                           {"Wages", "500.00"}, {"B12Code1", "D"}, {"B12Amt1", "20.00"}}),
              With(kBase, {{"TIN", "111111111"}, {"LastName", "VOIDED"}, {"Void", true},
                           {"Wages", "999.00"}, {"B12Code1", "D"}, {"B12Amt1", "999.00"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  const fvform::TFormPrintLayout layout = W2PrintLayout();
  auto* report = static_cast<TrptW2*>(
      layout.ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false));
  const QString path = dir.path() + "/control.pdf";
  ASSERT_TRUE(report->WritePdf(path));
  const QVector<qint64> s = report->Slots();
  auto money = [](qint64 v) { return fvdb::Currency::fromStored(v).toFixed(2); };
  EXPECT_EQ(money(s[4]), "120.00");   // D
  EXPECT_EQ(money(s[27]), "50.00");   // AA
  EXPECT_EQ(money(s[24]), "3.00");    // X keeps its slot but has no place on the grid
  EXPECT_EQ(money(s[31]), "1500.00");  // wages without the void return's
  EXPECT_EQ(money(s[32]), "100.00");
  EXPECT_EQ(money(s[33]), "1000.00");
  EXPECT_EQ(money(s[34]), "62.00");
  EXPECT_EQ(money(s[35]), "1000.00");
  EXPECT_EQ(money(s[36]), "14.50");
  EXPECT_EQ(money(s[37]), "5.00");
  EXPECT_EQ(money(s[38]), "6.00");
  EXPECT_EQ(money(s[39]), "8.00");  // both box 11 amounts
  EXPECT_EQ(money(s[40]), "9.00");
  EXPECT_EQ(s[41], 123456789);
  delete report;
  const QString text = W2PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("W-2 Control Report")) << text.toStdString();
  EXPECT_TRUE(text.contains("Total employees: 3")) << text.toStdString();
  EXPECT_TRUE(text.contains("Hash of SSN: 123456789"));
  EXPECT_TRUE(text.contains("[VOID]"));
  EXPECT_TRUE(text.contains("[3RD PARTY]"));
  EXPECT_TRUE(text.contains("000-00-0000"));  // the third-party return without an SSN
  EXPECT_TRUE(text.contains("FILE # C1"));
  EXPECT_TRUE(text.contains("<< NOT SUBJECT TO FICA >>"));
  EXPECT_TRUE(text.contains("D) 120.00"));
  EXPECT_TRUE(text.contains("AA) 50.00"));
  EXPECT_FALSE(text.contains("X)"));
  EXPECT_TRUE(text.contains("FRESNO CA 93650"));
  EXPECT_TRUE(text.contains("Sorted by Natural Order"));
}

// A negative amount prints as the money text with its dollar sign blanked: in parentheses, on
// the return's line and in the totals under it.
TEST_F(W2ReportsTest, ControlReportPrintsANegativeAmountInParentheses) {
  AddReturns({With(kBase, {{"TIN", "123456789"}, {"Wages", "1234.50"}, {"Federal", "-25.50"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  const fvform::TFormPrintLayout layout = W2PrintLayout();
  std::unique_ptr<TrptRegister> report(
      layout.ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false));
  const QString path = dir.path() + "/negative.pdf";
  ASSERT_TRUE(report->WritePdf(path));
  report.reset();
  const QString text = W2PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_EQ(text.count("( 25.50)"), 2) << text.toStdString();
  EXPECT_EQ(text.count("1,234.50"), 2) << text.toStdString();
  EXPECT_FALSE(text.contains("-25.50")) << text.toStdString();
  EXPECT_FALSE(text.contains("$")) << text.toStdString();
}

// The page header's client line: "TIN " and the client's TIN with the W-3's placeholders, or
// the design text "Client Information" when that gives nothing (a third-party sick pay payer
// without a TIN; dashes suppressed and no TIN).
TEST_F(W2ReportsTest, ControlReportHeaderShowsTheClientsTinOrClientInformation) {
  AddReturns({With(kBase, {{"TIN", "123456789"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  const struct {
    const char* tinType;
    const char* tin;
    bool sickPayPayer;
    bool suppressDashes;
    const char* line;  // the header line expected; nullptr: no "TIN" line at all
  } cases[] = {
      {"EIN", "361234567", false, false, "TIN 36-1234567"},
      {"EIN", "361234567", true, false, "TIN 36-1234567"},
      {"EIN", "361234567", false, true, "TIN 361234567"},
      {"SSN", "012345678", false, false, "TIN 012-34-5678"},
      {"EIN", "", false, false, "TIN 000-00-0000"},
      {"EIN", "", true, false, nullptr},
      {"EIN", "", false, true, nullptr},
  };
  const fvform::TFormPrintLayout layout = W2PrintLayout();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tinType) + " '" + c.tin + "' sick pay " +
                 (c.sickPayPayer ? "yes" : "no") + " suppress " +
                 (c.suppressDashes ? "yes" : "no"));
    formtest::SetClient({{"Name1", "ACME PAYROLL"}, {"TINType", c.tinType}, {"TIN", c.tin},
                         {"W3ThirdPartySickPayPayer", c.sickPayPayer}});
    const QString path = dir.path() + "/header.pdf";
    QFile::remove(path);
    TrptRegister* report = layout.ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()),
                                                c.suppressDashes, false);
    ASSERT_TRUE(report->WritePdf(path));
    delete report;
    const QString text = W2PdfText(path);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    const bool hasTinWord = text.contains(QRegularExpression("\\bTIN\\b"));
    if (c.line) {
      EXPECT_TRUE(text.contains(QRegularExpression("(^|\\s)" + QRegularExpression::escape(c.line) +
                                                   "(\\s|$)")))
          << text.toStdString();
      EXPECT_FALSE(text.contains("Client Information"));
    } else {
      EXPECT_TRUE(text.contains("Client Information")) << text.toStdString();
      EXPECT_FALSE(hasTinWord) << text.toStdString();
    }
  }
}

TEST_F(W2ReportsTest, RegisterListingAndItsMissingTinVariant) {
  AddReturns({With(kBase, {{"TIN", "212345678"}, {"Control", "C1"}, {"State1", "CA"}}),
              With(kBase, {{"TIN", ""}, {"LastName", "NOSSN"}}),
              With(kBase, {{"TIN", "000000002"}, {"LastName", "GONE"}, {"Void", true}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  const fvform::TFormPrintLayout layout = W2PrintLayout();
  Trpt1099Register* all =
      layout.RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(all->WritePdf(dir.path() + "/register.pdf"));
  EXPECT_EQ(all->HashTotal(), 212345678);
  delete all;
  const QString text = W2PdfText(dir.path() + "/register.pdf");
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("W-2 Register Listing"));
  EXPECT_TRUE(text.contains("Total employees recorded: 3"));
  EXPECT_TRUE(text.contains("VOID"));
  EXPECT_TRUE(text.contains("DP:"));

  Trpt1099Register* missing =
      layout.RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  missing->SetMissingTINMode(true);
  ASSERT_TRUE(missing->WritePdf(dir.path() + "/missing.pdf"));
  delete missing;
  const QString m = W2PdfText(dir.path() + "/missing.pdf");
  EXPECT_TRUE(m.contains("W-2 Missing TIN Register"));
  EXPECT_TRUE(m.contains("NOSSN"));
  EXPECT_FALSE(m.contains("SMITH")) << m.toStdString();
  EXPECT_FALSE(w->txForm->filtered());
}

}  // namespace
}  // namespace w2reportstest
