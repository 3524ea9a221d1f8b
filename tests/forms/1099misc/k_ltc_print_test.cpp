// Tests of printing where 1099-K and 1099-LTC differ from 1099-MISC: the LTC's three forms a
// page of 22 lines (the last page filled), its insured block and 1096 without tax withheld, the
// K's payment-card marks, months and PSE lines; golden dot-matrix files and a PDF of K copy B.
#include "forms/1099k/KPrint.h"
#include "forms/1099k/fmK.h"
#include "forms/1099ltc/LTCPrint.h"
#include "forms/1099ltc/fmLTC.h"
#include "forms/1099misc/MiscPrint.h"
#include "forms/1099misc/fmMISC.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace kltctest {
namespace {

using namespace printtest;
using Job = TMemorySink::Job;

// Gives the field values of one LTC return; the name and the TIN are all that differ between
// returns built here. The expected totals rest on that: two of these give 2 x 1500 = 3000.00 in
// box 1, and the insured's name, address and TIN are the same on each form.
Values Ltc(const char* name, const char* tin) {
  return {{"TINType", "SSN"},
          {"TIN", tin},
          {"Name1", name},
          {"Street", "5 ELM ST"},
          {"City", "TOLEDO"},
          {"State", "OH"},
          {"Zip", "43604"},
          {"Box1", "1500"},
          {"PerDiem", true},
          {"InsTIN", "555667777"},
          {"InsName1", "ANN INSURED"},
          {"InsStreet", "8 PINE RD"},
          {"InsCity", "LIMA"},
          {"InsState", "OH"},
          {"InsZip", "45801"},
          {"Chronic", true},
          {"Certified", QDate(2015, 3, 4)},
          {"Summary", true}};
}

// Fills the shared payer address with the lines made for one mode. QStringList::value gives an
// empty string past the end of the list, so a payer with fewer than five lines clears the rest and
// no line of an earlier call stays behind. The mode has to come from the layout and the path that
// is about to print.
void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class KLtcPrintTest : public PrintTest {};

// Prints four returns together with their 1096 and checks both jobs: the 1096 is the first, all
// the forms are the second.
TEST_F(KLtcPrintTest, LtcDotMatrixPutsThreeFormsOnAPageAndFillsTheLastPage) {
  TfvLTC::Register();
  AddReturns("T00T", {Ltc("PAT ONE", "100000001"), Ltc("PAT TWO", "100000002"),
                      Ltc("PAT THREE", "100000003"), Ltc("PAT FOUR", "100000004")});
  fvform::TFormWindow* w = Open(fi1099LTC);
  ASSERT_TRUE(w);
  FillPayer(LTCPrintLayout().DotPayerLines);
  // The sink inside the printer holds the address of this list, so the list is declared first and
  // is destroyed after the printer.
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Asks for the 1096, hence two jobs below; the K test leaves this at its default and expects
  // one.
  q.Summary = true;
  // Makes the run record the returns as printed, which the PrintedCount check at the end relies
  // on.
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, LTCPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 4);
  // The checks below index both jobs, so a wrong count has to end the test here.
  ASSERT_EQ(jobs.size(), 2);
  // Four forms of 22 lines on a three-a-page form: 44 blank lines fill the second page.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 6 * 22);
  // The line count alone would also hold with blank lines between the forms. This pins them to the
  // end: two pages are 132 lines, four forms take 88, and the other 44 follow the last form.
  EXPECT_TRUE(jobs[1].Bytes.endsWith(QByteArray("\r\n").repeated(44)));
  EXPECT_TRUE(jobs[1].Bytes.contains("ANN INSURED"));
  EXPECT_TRUE(jobs[1].Bytes.contains("LIMA, OH 45801"));
  // The insured's TIN is stored as nine digits and printed with dashes. The date given as March 4,
  // 2015 comes out as eight digits, month first and without separators.
  EXPECT_TRUE(jobs[1].Bytes.contains("555-66-7777"));
  EXPECT_TRUE(jobs[1].Bytes.contains("03042015"));
  // One golden file holds both jobs, the 1096 in front of the forms, so a change in their order
  // fails here too.
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "ltc_dot_1096_forms.prn");
  // The LTC 1096: no tax withheld, the type box at column 12.
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // Both indexes count from zero: this is the 22nd line of the 1096, and index 11 is column 12.
  // Splitting at the line feed leaves the carriage return at the end of a line, where it moves no
  // column.
  EXPECT_EQ(lines[21].indexOf('X'), 11);
  EXPECT_FALSE(lines[12].contains(".00  "));
  EXPECT_EQ(PrintedCount("T00T"), 4);
}

// Sends one return down both print paths: first dot matrix, compared with a golden file and at
// fixed lines, then copy B as a PDF whose text is read back. The PDF part comes last because it
// may be skipped, and the dot-matrix checks have run by then.
TEST_F(KLtcPrintTest, KDotMatrixAndCopyBImages) {
  TfvK::Register();
  SetClient({{"T99KPSE", true}});
  Values k = {{"TINType", "EIN"},        {"TIN", "456789012"}, {"Name1", "SHOP LLC"},
              {"Street", "7 MARKET ST"}, {"City", "AKRON"},    {"State", "OH"},
              {"Zip", "44308"},          {"Gross", "12000"},   {"CardNotPresent", "3000"},
              {"MCC", "5411"},           {"NumTrx", 250},      {"TypePC", true},
              {"Jan", "1000"},           {"Dec", "1100"},      {"Summary", true}};
  AddReturns("T0MC", {k});
  fvform::TFormWindow* w = Open(fi1099K);
  ASSERT_TRUE(w);
  FillPayer(KPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, KPrintLayout(), printer, q);
  EXPECT_EQ(r.Printed, 1);
  ASSERT_EQ(jobs.size(), 1);
  ExpectGolden(jobs[0].Bytes, "k_dot_forms.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // Two marks share this line, so the first X is looked up from the left and the last from the
  // right. Counted from one, they stand in columns 21 and 38.
  EXPECT_EQ(lines[10].indexOf('X'), 20);      // the client is a PSE
  EXPECT_EQ(lines[10].lastIndexOf('X'), 37);  // payment card
  EXPECT_TRUE(lines[12].contains("250"));
  EXPECT_TRUE(lines[14].contains("1000.00"));
  EXPECT_TRUE(lines[24].contains("1100.00"));

  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-K"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/k.pdf";
  // Ignores the name it is given and opens each target at the same path. That is enough while copy
  // B is the one copy checked; a second target would write over the first.
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  const fvform::TPrintRunResult g = fvform::RunGdi(*w, KPrintLayout(), copies, store, open, q, {});
  // A failed run may leave no PDF to read, so its error has to end the test before the text is
  // extracted.
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"SHOP LLC", "12000.00", "3000.00", "5411", "250", "1100.00"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_FALSE(text.contains("~"));
}

// Runs the register listing of each form from one table of cases; each case pairs a form with its
// layout and the texts that its listing must show.
TEST_F(KLtcPrintTest, KAndLtcRegisterListingsShowTheirOwnColumns) {
  TfvK::Register();
  TfvLTC::Register();
  // The MCC column: the code padded with zeros to four digits (a return without one: "0000").
  AddReturns("T0MC",
             {{{"TINType", "EIN"}, {"TIN", "456789012"}, {"Name1", "SHOP LLC"}, {"MCC", "541"}},
              {{"TINType", "EIN"}, {"TIN", "456789013"}, {"Name1", "NO CODE INC"}}});
  AddReturns("T00T", {Ltc("PAT ONE", "100000001"), Ltc("PAT TWO", "100000002")});
  struct Case {
    int form;
    // Refers to the layout and does not copy it, so the layout has to outlive the case table.
    const fvform::TFormPrintLayout& layout;
    QStringList expected;
  };
  // The last LTC text is the sum of the two policyholders' TINs, 100000001 + 100000002 =
  // 200000003. For the K, the code "541" has to appear as "0541".
  const Case cases[] = {
      {fi1099K,
       KPrintLayout(),
       {"1099-K Register Listing", "MCC", "0541", "SHOP LLC", "0000", "NO CODE INC"}},
      {fi1099LTC,
       LTCPrintLayout(),
       {"1099-LTC Register Listing", "Policyholder's Name",
        "Total policyholders recorded:", QString::number(100000001LL + 100000002LL)}},
  };
  for (const Case& c : cases) {
    fvform::TFormWindow* w = Open(c.form);
    ASSERT_TRUE(w);
    // The form number in the name keeps the two listings in separate files.
    const QString path = dir.path() + QString("/reg%1.pdf").arg(c.form);
    // The caller owns the returned report: it is written, then deleted, before its PDF is read.
    Trpt1099Register* r =
        c.layout.RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
    ASSERT_TRUE(r->WritePdf(path));
    delete r;
    const QString text = PdfText(path);
    // Leaves the whole test and not just this case, as the next case would need the same tool.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& e : c.expected) EXPECT_TRUE(text.contains(e)) << e.toStdString();
  }
}

// Checks that a void return is still listed, with the word VOID, but adds nothing to the totals.
// Box 1 gives 2 x 1500 = 3,000.00 and the TINs give 200000003; with the void return they would be
// 4,500.00 and 300000012.
TEST_F(KLtcPrintTest, LtcControlReportTotalsBoxesOfTheNonVoidReturns) {
  TfvLTC::Register();
  Values voided = Ltc("PAT VOID", "100000009");
  voided["Void"] = true;
  Values second = Ltc("PAT TWO", "100000002");
  // Set on one return alone, so the box 2 total has to equal this one amount.
  second["Box2"] = QString("250.75");
  AddReturns("T00T", {Ltc("PAT ONE", "100000001"), second, voided});
  fvform::TFormWindow* w = Open(fi1099LTC);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/ltc_control.pdf";
  TrptRegister* r = LTCPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const QString& e :
       {QString("1099-LTC Control Report"), QString("Total policyholders recorded:"),
        QString::number(100000001LL + 100000002LL), QString("$3,000.00"), QString("$250.75"),
        QString("ANN INSURED"), QString("XXX-XX-7777"), QString("Per Diem"),
        QString("Chronically ill"), QString("03/04/2015"), QString("ACCT:"), QString("VOID")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  // The report shows the insured's TIN by its last four digits, so the full number, which the
  // printed form does carry, must be absent.
  EXPECT_FALSE(text.contains("555-66-7777"));
}

// Lists the same return twice and a void one. The totals have to be twice the single values: 2 x
// 250 = 500 transactions, 24,000.00 gross, 2,000.00 for January and 80.00 of state tax.
TEST_F(KLtcPrintTest, KControlReportTotalsMonthsAndTransactions) {
  TfvK::Register();
  const Values k = {{"TINType", "EIN"}, {"TIN", "456789012"}, {"Name1", "SHOP LLC"},
                    {"Gross", "12000"}, {"MCC", "541"},       {"NumTrx", 250},
                    {"Jan", "1000"},    {"TypeTP", true},     {"State1", "OH"},
                    {"State1Tax", "40"}};
  Values voided = k;
  voided["Void"] = true;
  // A TIN of its own makes a wrongly counted void return show in the TIN total: 913578024 would
  // become 1024689135.
  voided["TIN"] = QString("111111111");
  AddReturns("T0MC", {k, k, voided});
  fvform::TFormWindow* w = Open(fi1099K);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/k_control.pdf";
  TrptRegister* r =
      KPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const QString& e : {QString("1099-K Control Report"), QString("Payment Transactions:"),
                           QString("500"), QString::number(2 * 456789012LL), QString("$24,000.00"),
                           QString("$2,000.00"), QString("$80.00"), QString("MCC: 0541"),
                           QString("(3RD PARTY)"), QString("MCC = Merchant Category Code")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
}

// Checks two things in one report: how the amount heading is stacked, and which PSE is named. A
// return's own PSE wins; a return without one takes the client's default.
TEST_F(KLtcPrintTest, KControlReportHeadsItsAmountColumnOnThreeLinesAndFallsBackToTheDefaultPse) {
  TfvK::Register();
  SetClient({{"T99KPSE", false},
             {"T99KPSEName", "CLIENT PSE INC"},
             {"T99KPSEPhone", "6145550100"}});
  const Values own = {{"TINType", "EIN"}, {"TIN", "456789012"}, {"Name1", "OWN PSE LLC"},
                      {"PSEName", "RETURN PSE CO"}, {"PSEPhone", "2125550199"}};
  const Values bare = {{"TINType", "EIN"}, {"TIN", "456789013"}, {"Name1", "BARE LLC"}};
  AddReturns("T0MC", {own, bare});
  fvform::TFormWindow* w = Open(fi1099K);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/k_headings.pdf";
  TrptRegister* r =
      KPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  const QStringList lines = PdfText(path, true).split('\n');  // one line per printed row
  // Gives the index of the first row that contains the text, or -1 when no row does.
  auto lineOf = [&](const QString& what) {
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].contains(what)) return i;
    return -1;
  };
  // The amount column's heading: three lines, one under the other.
  const int gross = lineOf("Gross Amount");
  // Has to stop the test when the heading is missing: the next two checks count from this row, and
  // -1 + 1 would point at the top row.
  ASSERT_GE(gross, 0);
  EXPECT_EQ(lineOf("Federal Tax W/H"), gross + 1);
  EXPECT_EQ(lineOf("No. Payment Trx"), gross + 2);
  EXPECT_TRUE(text.contains("PSE: RETURN PSE CO / 2125550199"));
  EXPECT_TRUE(text.contains("PSE: CLIENT PSE INC / 6145550100"));
  // This is how the line would look with neither name nor phone, so it catches a fallback that was
  // not applied.
  EXPECT_FALSE(text.contains("PSE:  /"));
  // Row 3 names the merchant category code padded to four digits, "0000" for none.
  EXPECT_TRUE(text.contains("MCC: 0000")) << text.toStdString();
}

// The typed copy A of 1099-LTC has four payer lines: they come from the payer lines without
// the second name line when all five are used, so a five-line payer keeps its city line.
TEST_F(KLtcPrintTest, LtcTypedCopyAKeepsTheCityLineOfAFiveLinePayer) {
  TfvLTC::Register();
  // The second name and second street lines bring the payer to five lines, one more than this copy
  // has room for.
  SetClient({{"Name2", "ATTN PAYROLL"}, {"Street2", "SUITE 9"}});
  AddReturns("T00T", {Ltc("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi1099LTC);
  ASSERT_TRUE(w);
  // The lines are made in the mode of the typed forms, matching the RunGdi call below; the
  // dot-matrix tests take DotPayerLines.
  FillPayer(LTCPrintLayout().GdiPayerLines);  // as Print Forms fills them
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-LTC"));
  copies.Check(fvprint::CopyKey::A, true);
  const QString pdf = dir.path() + "/ltc_a.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r =
      fvform::RunGdi(*w, LTCPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 1);
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"ACME SUPPLY CO", "100 FIRST AVE", "SUITE 9", "DAYTON OH 45402"})
    EXPECT_TRUE(text.contains(v)) << v;
  // Five lines less the second name line leave the four found above. Cutting off the last line
  // instead would keep this one and lose the city.
  EXPECT_FALSE(text.contains("ATTN PAYROLL"));
}

// A corrections client's returns print their zero amounts by their own correction type: a
// CORR (G) return shows "0.00" in its boxes, a CORR (C) return leaves them blank as any return
// does while zeros are suppressed (the return's CorrectedG is the flag that prints zeros).
struct ZeroRuleCase {
  // Becomes the end of the test's name, so it has to be unique among the cases and made of
  // letters, digits or underscores.
  const char* name;
  int row;
  // Has to belong to the same form as row, since the returns are added under this prefix and the
  // window is opened by row.
  const char* prefix;
  void (*registerForm)();
  // A function and not a reference, so the layout is fetched while the test runs and not while the
  // parameter list is built.
  const fvform::TFormPrintLayout& (*layout)();
  int lines;  // of one form
};

// PrintTest already brings the test base class, so WithParamInterface adds just the parameter;
// TestWithParam would bring in that base a second time.
class ZeroRuleTest : public PrintTest, public ::testing::WithParamInterface<ZeroRuleCase> {};

// Prints two returns that have no amounts at all, so any "0.00" in the output can only be a zero
// that was not suppressed.
TEST_P(ZeroRuleTest, ZeroAmountsPrintOnACorrGReturnOnly) {
  const ZeroRuleCase& c = GetParam();
  c.registerForm();
  SetClient({{"CorrectedReturns", true}});
  const Values g = {
      {"TINType", "SSN"}, {"TIN", "100000001"}, {"Name1", "GEE"}, {"CorrectedG", true}};
  const Values cc = {
      {"TINType", "SSN"}, {"TIN", "100000002"}, {"Name1", "CEE"}, {"CorrectedC", true}};
  AddReturns(c.prefix, {g, cc});
  fvform::TFormWindow* w = Open(c.row);
  ASSERT_TRUE(w);
  FillPayer(c.layout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  // Suppression is on for both returns; without it the second would print its zeros as well and
  // the rule could not be seen.
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, c.layout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(r.Printed, 2);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // Both slices below need full length: 66 lines for two MISC or K forms, 44 for two LTC forms.
  ASSERT_GE(lines.size(), 2 * c.lines);
  // Cuts the job into its forms by their fixed length: for 33 lines, 0 to 32 and 33 to 65. The
  // name checks below confirm that each slice holds the return it is meant to.
  const QByteArray first = lines.mid(0, c.lines).join('\n');
  const QByteArray second = lines.mid(c.lines, c.lines).join('\n');
  EXPECT_TRUE(first.contains("GEE"));
  EXPECT_TRUE(first.contains("0.00")) << first.toStdString();
  EXPECT_TRUE(second.contains("CEE"));
  EXPECT_FALSE(second.contains("0.00")) << second.toStdString();
}

// The line counts agree with a page of 66 lines: two forms of 33 lines, or three of 22. A wrong
// count here would shift the second slice into its neighbour.
INSTANTIATE_TEST_SUITE_P(Forms, ZeroRuleTest,
                         ::testing::Values(ZeroRuleCase{"Misc", fi1099MISC, "T00A",
                                                        [] {
                                                          TfvMISC::Register();
                                                          RegisterMiscPrint();
                                                        },
                                                        &MiscPrintLayout, 33},
                                           ZeroRuleCase{"K", fi1099K, "T0MC",
                                                        [] {
                                                          TfvK::Register();
                                                          RegisterKPrint();
                                                        },
                                                        &KPrintLayout, 33},
                                           ZeroRuleCase{"Ltc", fi1099LTC, "T00T",
                                                        [] {
                                                          TfvLTC::Register();
                                                          RegisterLTCPrint();
                                                        },
                                                        &LTCPrintLayout, 22}),
                         [](const ::testing::TestParamInfo<ZeroRuleCase>& info) {
                           // Names the runs Misc, K and Ltc in place of their index numbers.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kltctest
