// Tests of printing Form 1098: the dot-matrix body (three forms of 22 lines a page, the values at
// their lines and columns, the mortgage insurance line before the first box 5 line, the street
// without the apartment when the client suppresses apartments) and its 1096 without tax
// withheld; golden dot-matrix and PCL files; the template tokens (all four box 5 lines) and a
// PDF of copy B read back with pdftotext.
#include <QFile>

#include "forms/1098/T98Print.h"
#include "forms/1098/fmT98.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/corr_g_zeros.h"
#include "tests/forms/common/form_image_checks.h"

namespace t98printtest {
namespace {

using namespace printtest;
using Job = TMemorySink::Job;
using formtest::With;

// A whole-year owner at 100 percent with an apartment, but no insurance and no descriptions; the
// tests change single fields through With.
Values Payer(const char* name, const char* tin) {
  return {{"TINType", "SSN"},
          {"TIN", tin},
          {"Name1", name},
          {"Street", "5 ELM ST"},
          {"Apartment", "4B"},
          {"City", "TOLEDO"},
          {"State", "OH"},
          {"Zip", "43604"},
          {"Account", "LOAN-9"},
          {"Interest", "1234.56"},
          {"PointsPaid", "200"},
          {"Refund", "30.03"},
          {"Summary", true},
          {"OwnedFrom", QDate(2015, 1, 1)},
          {"OwnedTo", QDate(2015, 12, 31)},
          {"MntPaidPct", 100.0}};
}

// Loads the shared ClientAddress from the payer lines of the given mode. value() gives an empty
// string for a missing index, so a payer with fewer than five lines leaves the rest blank instead
// of reading past the list.
void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class T98PrintTest : public PrintTest {
 protected:
  // Registers the 1098 window after the base set-up, since the tests open it by its form id alone.
  void SetUp() override {
    PrintTest::SetUp();
    TfvT98::Register();
  }
  // Writes a scrambled overlay file that holds just its own name and returns the path. The QFile
  // closes when the function ends, so the content is on disk before a print run opens it.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(T98PrintTest, DotMatrixPutsEachValueAtItsLineAndColumn) {
  AddReturns("T003",
             {With(Payer("PAT ONE", "100000001"),
                   {{"CorrectedG", true}, {"Insurance", "44.40"}, {"Desc1", "UNIT 4B"}}),
              With(Payer("PAT TWO", "100000002"), {{"Desc1", "FIRST"}, {"Desc2", "SECOND"}}),
              Payer("PAT THREE", "100000003"), Payer("PAT FOUR", "100000004"),
              With(Payer("PAT VOID", "100000005"), {{"Void", true}})});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  FillPayer(T98PrintLayout().DotPayerLines);
  // The sink writes into this list through a pointer, so the list is declared before the printer
  // and outlives it.
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Adds the 1096, which comes as a job of its own ahead of the forms: jobs[0] is the 1096 and
  // jobs[1] holds the form pages.
  q.Summary = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, T98PrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 4);
  ASSERT_EQ(jobs.size(), 2);
  // Four forms of 22 lines on a three-a-page form: the second page is filled.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 6 * 22);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t98_dot_1096_forms.prn");

  // Splitting at the line feed makes index 0 the first line; the carriage return stays at the end
  // of each piece.
  const QList<QByteArray> lines = jobs[1].Bytes.split('\n');
  struct At {
    int line, column;  // column from 1
    const char* text;
  };
  const At first[] = {
      {0, 33, "X"},
      {2, 7, "ACME SUPPLY CO"},
      {8, 9, "31-1234567"},
      {8, 26, "100-00-0001"},
      {10, 7, "PAT ONE"},
      {13, 7, "5 ELM ST #4B"},
      {15, 7, "TOLEDO OH 43604"},
      {17, 7, "LOAN-9"},
      {14, 41, "MIP $44.40"},
      {15, 41, "UNIT 4B"},
  };
  for (const At& a : first) {
    SCOPED_TRACE(a.text);
    ASSERT_LT(a.line, lines.size());
    EXPECT_EQ(lines[a.line].indexOf(a.text), a.column - 1) << lines[a.line].toStdString();
  }
  // Skips to column 41 and trims, so the amount may be padded there without the test fixing its
  // exact column.
  EXPECT_TRUE(lines[8].mid(40).trimmed().startsWith("1234.56")) << lines[8].toStdString();
  EXPECT_TRUE(lines[11].mid(40).trimmed().startsWith("200.00")) << lines[11].toStdString();
  EXPECT_TRUE(lines[13].mid(40).trimmed().startsWith("30.03")) << lines[13].toStdString();
  // The second form: without insurance the first two box 5 lines.
  EXPECT_EQ(lines[22 + 14].indexOf("FIRST"), 40);
  EXPECT_EQ(lines[22 + 15].indexOf("SECOND"), 40);
  EXPECT_FALSE(jobs[1].Bytes.contains("PAT VOID"));

  // The 1096: no tax withheld, the type-box mark on line 17 at column 18 (the fourth line of the
  // type boxes), lines 14 to 16 empty.
  const QList<QByteArray> summary = jobs[0].Bytes.split('\n');
  EXPECT_EQ(summary[17].indexOf('X'), 17) << summary[17].toStdString();
  for (int line : {14, 15, 16, 18, 19, 20, 21})
    EXPECT_EQ(summary[line].trimmed(), "") << line << ": " << summary[line].toStdString();
  EXPECT_FALSE(summary[12].contains(".00  ")) << summary[12].toStdString();
}

// The dot-matrix alignment form fills box 5 too: its lines at line 15 and 16, column 41.
// Zero amounts print by each return's own correction type, whether or not the client files
// corrections: the CORR (G) return shows "0.00", the CORR (C) return leaves its zeros blank
// while zeros are suppressed.
class T98ZeroRuleTest : public T98PrintTest, public ::testing::WithParamInterface<bool> {};

// Runs twice, for a client with and without corrected returns. The expectation is the same in both
// runs, because the rule hangs on the return's own type.
TEST_P(T98ZeroRuleTest, ZeroAmountsPrintOnACorrGReturnOnly) {
  SetClient({{"CorrectedReturns", GetParam()}});
  const auto [g, c] = CorrGAndCReturns({{"Interest", "0"}, {"Summary", true}});
  AddReturns("T003", {g, c});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  FillPayer(T98PrintLayout().DotPayerLines);
  ExpectZerosOnTheCorrGReturnOnly(*w, T98PrintLayout(), 22);
}

INSTANTIATE_TEST_SUITE_P(Clients, T98ZeroRuleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // GoogleTest takes only letters, digits and underscores here, and each
                           // name must be unique, so the flag becomes a word.
                           return std::string(info.param ? "CorrectionsClient" : "OriginalsClient");
                         });

// The dot-matrix 1096's city line (the seventh line, from column 8) keeps a domestic payer's
// ZIP extension.
TEST_F(T98PrintTest, TheDotMatrix1096CityLineKeepsTheZipExtension) {
  SetClient({{"ZipExt", "1234"}});
  AddReturns("T003", {Payer("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  QList<Job> dot;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&dot));
  fvform::TPrintRequest q;
  q.Summary = true;
  // With the forms switched off and the summary on, the 1096 is the only job, so dot[0] is the
  // 1096.
  q.Forms = false;
  fvform::RunDotMatrix(*w, T98PrintLayout(), printer, q);
  ASSERT_EQ(dot.size(), 1);
  const QList<QByteArray> lines = dot[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 6);
  // Index 6 is the seventh line and mid(7) starts at column 8. The extension 1234 set above must
  // follow the ZIP with a hyphen.
  EXPECT_EQ(lines[6].mid(7).trimmed(), "DAYTON OH 45402-1234");
}

TEST_F(T98PrintTest, DotMatrixAlignmentFillsTheBox5Lines) {
  AddReturns("T003", {Payer("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  FillPayer(T98PrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  q.Align = true;
  fvform::RunDotMatrix(*w, T98PrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 15);
  // The alignment run prints a pattern in place of the return's data: box 5 shows 26 X from column
  // 41 to column 66.
  for (int line : {14, 15}) EXPECT_EQ(lines[line].mid(40, 26), QByteArray(26, 'X')) << line;
  // The return added above must still be the only one, so an alignment run may not leave a record
  // of its own in the table.
  EXPECT_EQ(w->txForm->recordCount(), 1);
}

TEST_F(T98PrintTest, ASuppressedApartmentIsPrintedNowhere) {
  SetClient({{"T98SuppressApartment", true}});
  AddReturns("T003", {Payer("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  FillPayer(T98PrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  const fvform::TPrintRunResult r =
      fvform::RunDotMatrix(*w, T98PrintLayout(), printer, fvform::TPrintRequest());
  EXPECT_EQ(r.Printed, 1);
  ASSERT_EQ(jobs.size(), 1);
  // Searches the entire job, which works because "4B" occurs in none of the payer's other values.
  EXPECT_FALSE(jobs[0].Bytes.contains("4B"));
  EXPECT_EQ(jobs[0].Bytes.split('\n')[13].indexOf("5 ELM ST"), 6);

  // The context is made from the table's current row, so the table goes back to its one return
  // after the print run.
  w->txForm->first();
  const fvform::TPrintContext ctx =
      fvform::MakePrintContext(*w->txForm, T98PrintLayout(), fvform::PayerLinesFor(0));
  const QHash<QString, QString> tokens = fvform::TokenValues(T98PrintLayout(), ctx, true, false);
  for (int n = 1; n <= 6; ++n)
    EXPECT_FALSE(tokens.value(QStringLiteral("~R.%1").arg(n)).contains("4B")) << n;
  // A missing token also gives an empty value and would pass the loop above, so the name is
  // checked to show that the address tokens were filled.
  EXPECT_EQ(tokens.value("~R.1"), "PAT ONE");
}

// No descriptions are typed, so the composed lines fill box 5 from the top: taxes, amortization,
// capital fund and ownership. The insurance of 44.40 gets no line here, unlike the dot-matrix form
// with its MIP line.
TEST_F(T98PrintTest, TemplatesGetAllFourBox5LinesAndTheBoxes) {
  SetClient({{"T98TotalShares", 1000.0}, {"T98PrintOwnership", true}});
  AddReturns("T003", {With(Payer("PAT ONE", "100000001"), {{"TotalShares", 100.0},
                                                           {"Insurance", "44.40"},
                                                           {"RETax", "10.00"},
                                                           {"Amortization", "20.00"},
                                                           {"CapitalReserve", "30.00"}})});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  w->txForm->first();
  const fvform::TPrintContext ctx =
      fvform::MakePrintContext(*w->txForm, T98PrintLayout(), fvform::PayerLinesFor(0));
  const QHash<QString, QString> tokens = fvform::TokenValues(T98PrintLayout(), ctx, true, false);
  const QHash<QString, QString> expected = {{"~5.1", "R/E TAXES $10.00"},
                                            {"~5.2", "AMORTIZATION $20.00"},
                                            {"~5.3", "CAPITAL FUND $30.00"},
                                            {"~5.4", "4B 010115-123115 100"}};
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(tokens.value(it.key()), it.value()) << it.key().toStdString();
  for (const char* t : {"~1", "~2", "~3", "~4"}) EXPECT_FALSE(tokens.value(t).isEmpty()) << t;

  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1098"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/t98.pdf";
  // Ignores the name it is offered and sends the pages to one known file, which PdfText can then
  // read back.
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, T98PrintLayout(), copies, store, open, fvform::TPrintRequest(), {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  // Comes after the token checks, so a machine without pdftotext leaves out only the checks on the
  // PDF's text.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"PAT ONE", "1234.56", "200.00", "30.03", "44.40", "CAPITAL FUND $30.00",
                        "4B 010115-123115 100", "Mortgage", "Copy B"})
    EXPECT_TRUE(text.contains(v)) << v;
  // Tokens begin with a tilde and no value in this test holds one, so a tilde in the text would be
  // a token left unreplaced.
  EXPECT_FALSE(text.contains("~"));
}

TEST_F(T98PrintTest, LaserCopiesAndThe1096MatchTheirGoldenFiles) {
  AddReturns("T003",
             {With(Payer("PAT ONE", "100000001"), {{"Insurance", "44.40"}, {"Desc1", "UNIT 4B"}}),
              Payer("PAT TWO", "100000002")});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  FillPayer(T98PrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // One job per pass is expected. Copy A has an empty overlay path, while copy B names an overlay
  // file.
  const QList<fvform::TLaserPass> passes = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("1098B.OVR"), false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, T98PrintLayout(), printer, passes, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t98_laser_ab.pcl");
  // Over the overlay all four box 5 lines, the insurance in its own box.
  EXPECT_TRUE(jobs[1].Bytes.contains("UNIT 4B"));
  EXPECT_TRUE(jobs[1].Bytes.contains("44.40"));

  // A second printer with its own list keeps the 1096 apart from the copies above, so each golden
  // file holds one run.
  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  fvform::TPrintRequest s;
  s.Summary = true;
  const fvform::TPrintRunResult r1096 =
      fvform::RunLaser(*w, T98PrintLayout(), summaryPrinter,
                       {{"Copy B", Overlay("1098B.OVR"), false, false}}, s, true);
  EXPECT_TRUE(r1096.Error.isEmpty()) << r1096.Error.toStdString();
  ASSERT_EQ(summary.size(), 1);
  ExpectGolden(summary[0].Bytes, "t98_laser_1096.pcl");
}

// The typed copy A: payer lines 1 to 4 at lines 5.2, 6.1, 7.0 and 7.9, column 6.45; a payer of
// five lines prints without its second name line and keeps its city line.
TEST_F(T98PrintTest, TypedCopyAOfAFiveLinePayerKeepsItsCityLine) {
  AddReturns("T003", {Payer("JOHN DOE", "123456789")});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  // The positions of the four lines there is room for. A payer of five lines has one too many, so
  // a name line goes and the city line stays.
  const double lines[4] = {5.2, 6.1, 7.0, 7.9};
  formtest::ExpectTypedCopyAKeepsTheCityLine(*w, T98PrintLayout(), dir.path() + "/A.pdf", lines,
                                             6.45);
}

}  // namespace
}  // namespace t98printtest

namespace t98reporttest {
namespace {

using namespace printtest;
using formtest::With;

// Needs the same registration as T98PrintTest, but neither its overlay helper nor ClientAddress.
class T98ReportTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvT98::Register();
  }
};

// A whole-year owner of 100 shares at 50 percent, which counts as 50 equivalent shares. No amounts
// are set, so the money totals in a report come from the test's own values.
Values Owner(const char* name, const char* tin) {
  return {{"TINType", "SSN"},
          {"TIN", tin},
          {"Name1", name},
          {"Street", "5 ELM ST"},
          {"Apartment", "4B"},
          {"City", "TOLEDO"},
          {"State", "OH"},
          {"Zip", "43604"},
          {"Account", "LOAN-9"},
          {"Summary", true},
          {"OwnedFrom", QDate(2015, 1, 1)},
          {"OwnedTo", QDate(2015, 12, 31)},
          {"MntPaidPct", 50.0},
          {"TotalShares", 100.0}};
}

// Count, TIN hash, equivalent shares (100 shares all year at 50 % and 50 shares for 73 days at
// 100 %: 50 + 10) and the money totals without thousands separators, over the non-void returns.
TEST_F(T98ReportTest, ControlReportCountsHashesAndTotalsTheNonVoidReturns) {
  // October 20 to December 31 is 12 + 30 + 31 = 73 days, a fifth of 365, so 50 shares at 100
  // percent count as 10; with 50 from the first owner the total is 60. Interest adds up to 2000.10
  // + 40.00 = 2040.10; the void return's 999.00 would make it 3039.10.
  AddReturns("T003",
             {With(Owner("PAT ONE", "100000001"), {{"Interest", "2000.10"},
                                                   {"RETax", "12.00"},
                                                   {"Desc1", "UNIT 4B"},
                                                   {"Insurance", "5.00"}}),
              With(Owner("PAT TWO", "100000002"), {{"Interest", "40.00"},
                                                   {"TotalShares", 50.0},
                                                   {"MntPaidPct", 100.0},
                                                   {"OwnedFrom", QDate(2015, 10, 20)}}),
              With(Owner("PAT VOID", "100000009"), {{"Void", true}, {"Interest", "999.00"}})});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/t98_control.pdf";
  // The test owns the report and deletes it below, after the hash total has been read from it.
  TrptRegister* r = T98PrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  // The hash is the plain sum of the TINs, 200000003; the void return's 100000009 is not in it.
  EXPECT_EQ(r->HashTotal(), 100000001LL + 100000002LL);
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // VOID is among the expected texts: the void return is still listed, although its amounts stay
  // out of the totals.
  for (const QString& e :
       {QString("1098 Control Report"), QString("Total payers recorded:"), QString("3"),
        QString::number(100000001LL + 100000002LL), QString("$2040.10"), QString("2000.10"),
        QString("60"), QString("Total MIP:"), QString("$5.00"), QString("Total R/E Taxes:"),
        QString("$12.00"), QString("UNIT 4B"), QString("Apt. 4B"), QString("50% Mnt"),
        QString("ACCT: LOAN-9"), QString("VOID")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  // The interest total is above 1,000, so a thousands separator would show here.
  EXPECT_FALSE(text.contains("2,040.10"));
  EXPECT_FALSE(text.contains("$3039"));  // the void return is not totalled
}

TEST_F(T98ReportTest, RegisterListingNamesThePayers) {
  AddReturns("T003", {Owner("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi1098);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/t98_register.pdf";
  // As with the control report, the test owns the listing and deletes it once the PDF is written.
  Trpt1099Register* r =
      T98PrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* e :
       {"1098 Register Listing", "Payer's Name", "Total payers recorded:", "PAT ONE", "LOAN-9"})
    EXPECT_TRUE(text.contains(e)) << e;
}

}  // namespace
}  // namespace t98reporttest
