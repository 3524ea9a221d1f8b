// Tests of printing Form 5498: the dot-matrix body (two forms of 33 lines a page, the values at
// their lines and columns, "XX" in the IRA, SEP and SIMPLE boxes, no RMD date when none is set,
// the telephone line only when the client prints it), golden dot-matrix and PCL files, the
// template tokens, form images of copy B and of the pressure-seal set on legal paper (the next
// run back on letter) read back with pdftotext, and the control report's count, hash and totals.
#include <QFile>
#include <QRegularExpression>

#include "forms/5498/Print5498.h"
#include "forms/5498/R5498.h"
#include "forms/5498/fm5498.h"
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
#include "tests/forms/common/report_items.h"

namespace w5498printtest {
namespace {

using namespace printtest;
using Job = TMemorySink::Job;
using formtest::With;

// The base return of most tests. It has no kind of IRA, no RMD mark and no Box12a date, so tests
// use it for the empty case of those boxes. The amounts 5500.00 and 12345.67 are the ones behind
// the control report's totals, so a change here moves those expected sums and the golden files.
Values Participant(const char* name, const char* tin) {
  return {{"TINType", "SSN"},     {"TIN", tin},          {"Name1", name},
          {"Street", "5 ELM ST"}, {"Street2", "BLDG 2"}, {"City", "TOLEDO"},
          {"State", "OH"},        {"Zip", "43604"},      {"Account", "IRA-9"},
          {"Summary", true},      {"IRA", "5500.00"},    {"FairMarket", "12345.67"}};
}

// A return with every box filled.
Values Full(const char* name, const char* tin) {
  // No two amounts of this return are equal, counting IRA and FairMarket from Participant, so an
  // amount printed in the wrong box cannot pass for the right one. Many repeat the box number in
  // the cents, such as 303.03 for box 3. All four kinds of IRA are set at once to show every mark
  // in one run.
  return With(Participant(name, tin), {{"CorrectedG", true},
                                       {"Rollover", "2000.02"},
                                       {"RothIRAConversion", "303.03"},
                                       {"Rechar", "44.04"},
                                       {"LifeInsurance", "6.06"},
                                       {"IRAInd", true},
                                       {"SEPInd", true},
                                       {"SIMPLEInd", true},
                                       {"RothIRAInd", true},
                                       {"SEP", "8.08"},
                                       {"SIMPLE", "9.09"},
                                       {"RothIRA", "10.10"},
                                       {"RMDInd", true},
                                       {"Box12a", QDate(2016, 12, 31)},
                                       {"Box12b", "1200.00"},
                                       {"Box13a", "13.13"},
                                       {"Box13b", "2014"},
                                       {"Box13c", "FD"},
                                       {"Box14a", "14.14"},
                                       {"Box14b", "QR"},
                                       {"Box15a", "15.15"},
                                       {"Box15b", "AB"}});
}

// Copies the payer lines for the given mode into the shared ClientAddress that the print runs use.
// It has to be called after SetClient, since the lines are worked out at the moment of the call;
// the telephone test therefore calls it again after each change of the client.
void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  // QStringList::value gives an empty string past the end, so a shorter list clears the remaining
  // lines instead of leaving those of an earlier call.
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class W5498PrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    Tfv5498::Register();
    SetClient({{"PrintTelephone", true}});
  }
  // Writes a small stand-alone overlay into the test's directory and returns its path. The
  // overlay's text holds its own name, so different overlays have different bytes. The local QFile
  // closes on return, so the bytes are on disk before a print run opens the path.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(W5498PrintTest, DotMatrixPutsEachValueAtItsLineAndColumn) {
  // Four returns, one of them void: the run must count three as printed and leave PAT VOID out of
  // the bytes.
  AddReturns("T00L", {Full("PAT ONE", "100000001"), Participant("PAT TWO", "100000002"),
                      Participant("PAT THREE", "100000003"),
                      With(Participant("PAT VOID", "100000005"), {{"Void", true}})});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  FillPayer(PrintLayout5498().DotPayerLines);
  // The sink keeps a pointer to this list, so the list is declared before the printer and outlives
  // it. The same order holds wherever a memory sink is used.
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Asking for the summary adds a job of its own ahead of the forms: jobs[0] is the 1096 and
  // jobs[1] holds the participants' forms.
  q.Summary = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, PrintLayout5498(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 2);
  // Three forms of 33 lines, two a page: the second page is filled.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 4 * 33);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "5498_dot_1096_forms.prn");

  // The split leaves a carriage return at the end of each line. It does no harm: texts are cut out
  // by position, and the blank-line checks trim first.
  const QList<QByteArray> lines = jobs[1].Bytes.split('\n');
  // A text starts at its column; an amount fills the twelve positions of its mask from there,
  // right-aligned.
  struct At {
    int line, column;  // line and column from 1, as on the form
    const char* text;
    bool amount;
  };
  // Where the first form, PAT ONE with every box filled, must show each value. For an amount the
  // column is the start of its mask, not of its digits: 5500.00 at column 41 has five blanks in
  // columns 41 to 45 and its digits in 46 to 52.
  const At first[] = {
      {1, 33, "X", false},
      {4, 7, "ACME SUPPLY CO", false},
      {5, 41, "5500.00", true},
      {7, 41, "2000.02", true},
      {9, 7, "Telephone: 9375551212", false},
      {10, 41, "303.03", true},
      {10, 55, "44.04", true},
      {13, 26, "100-00-0001", false},
      {13, 41, "12345.67", true},
      {13, 55, "6.06", true},
      {14, 44, "XX", false},
      {14, 50, "XX", false},
      {14, 58, "XX", false},
      {14, 66, "X", false},
      {15, 7, "PAT ONE", false},
      {16, 41, "8.08", true},
      {16, 55, "9.09", true},
      {18, 7, "5 ELM ST", false},
      {18, 41, "10.10", true},
      {18, 66, "X", false},
      {19, 7, "BLDG 2", false},
      {20, 42, "12/31/2016", false},
      {20, 55, "1200.00", true},
      {22, 7, "TOLEDO OH 43604", false},
      {22, 41, "13.13", true},
      {22, 54, "2014", false},
      {22, 59, "FD", false},
      {25, 41, "14.14", true},
      {25, 60, "QR", false},
      {28, 7, "IRA-9", false},
      {28, 41, "15.15", true},
      {28, 60, "AB", false},
  };
  for (const At& a : first) {
    SCOPED_TRACE(a.text);
    // Stops the test before the index is used if the output has too few lines.
    ASSERT_LT(a.line - 1, lines.size());
    const QByteArray& l = lines[a.line - 1];
    const QByteArray text(a.text);
    if (a.amount) {
      // Both conditions are needed: endsWith proves the amount is right-aligned, and the trimmed
      // comparison proves nothing else stands in the twelve positions, so 15500.00 would not pass
      // for 5500.00.
      const QByteArray field = l.mid(a.column - 1, 12);
      EXPECT_TRUE(field.endsWith(text) && field.trimmed() == text) << l.toStdString();
    } else {
      // A text is compared over its own length only; what follows it on the line is not checked.
      EXPECT_EQ(l.mid(a.column - 1, text.size()), text) << l.toStdString();
    }
  }
  // The second form: no RMD date, no kinds of IRA.
  EXPECT_TRUE(lines[33 + 19].trimmed().isEmpty()) << lines[33 + 19].toStdString();
  EXPECT_TRUE(lines[33 + 13].trimmed().isEmpty()) << lines[33 + 13].toStdString();
  EXPECT_FALSE(jobs[1].Bytes.contains("PAT VOID"));

  // The 1096: the type-box mark at column 63 of line 22.
  const QList<QByteArray> summary = jobs[0].Bytes.split('\n');
  EXPECT_EQ(summary[21].indexOf('X'), 62) << summary[21].toStdString();
}

// Zero amounts print by the return's own CORR (G) mark, whatever the client's "Corrected
// Returns Only": the CORR (G) return shows "0.00", the CORR (C) return leaves its zeros blank.
TEST_F(W5498PrintTest, ZeroAmountsPrintOnACorrGReturnOnly) {
  const auto [g, c] = printtest::CorrGAndCReturns();
  AddReturns("T00L", {g, c});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  FillPayer(PrintLayout5498().DotPayerLines);
  // Both client settings run over the same two returns, because the expected result must not
  // change with the flag.
  for (const bool corrections : {true, false}) {
    SCOPED_TRACE(corrections ? "corrections client" : "any client");
    SetClient({{"CorrectedReturns", corrections}});
    printtest::ExpectZerosOnTheCorrGReturnOnly(*w, PrintLayout5498(), 33);
  }
}

TEST_F(W5498PrintTest, TheTelephoneLineFollowsTheClientsFlag) {
  AddReturns("T00L", {Participant("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  // The flag is tried both ways on two paths, the dot-matrix bytes and the template tokens, which
  // must agree.
  for (bool print : {true, false}) {
    SCOPED_TRACE(print);
    SetClient({{"PrintTelephone", print}});
    FillPayer(PrintLayout5498().DotPayerLines);
    QList<Job> jobs;
    fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
    // A default request asks for no summary, so the forms are the only job.
    fvform::RunDotMatrix(*w, PrintLayout5498(), printer, fvform::TPrintRequest());
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Bytes.contains("9375551212"), print);
    // The print run walks the same form data, so the first return is made current again before a
    // context is built from it.
    w->txForm->first();
    const fvform::TPrintContext ctx =
        fvform::MakePrintContext(*w->txForm, PrintLayout5498(), fvform::PayerLinesFor(0));
    const QHash<QString, QString> tokens = fvform::TokenValues(PrintLayout5498(), ctx, true, false);
    // value gives an empty string for a token that is absent, so the check with the flag off holds
    // whether the token is empty or not there at all.
    EXPECT_EQ(tokens.value("~F.6").contains("9375551212"), print);
  }
}

TEST_F(W5498PrintTest, TokensOfEveryBox) {
  AddReturns("T00L", {Full("PAT ONE", "100000001"), Participant("PAT TWO", "100000002")});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  w->txForm->first();
  // The context is built from the return that is current in txForm, so positioning has to come
  // first.
  fvform::TPrintContext ctx =
      fvform::MakePrintContext(*w->txForm, PrintLayout5498(), fvform::PayerLinesFor(0));
  QHash<QString, QString> tokens = fvform::TokenValues(PrintLayout5498(), ctx, true, false);
  // A set check box gives "+" and an unset one ",", as the second return shows below. Amounts are
  // trimmed before the comparison, so only their digits count here and not their padding.
  const QHash<QString, QString> expected = {
      {"~1", "5500.00"},  {"~2", "2000.02"}, {"~3", "303.03"},       {"~4", "44.04"},
      {"~5", "12345.67"}, {"~6", "6.06"},    {"~7A", "+"},           {"~7B", "+"},
      {"~7C", "+"},       {"~7D", "+"},      {"~8", "8.08"},         {"~9", "9.09"},
      {"~10", "10.10"},   {"~11", "+"},      {"~12A", "12/31/2016"}, {"~12B", "1200.00"},
      {"~13A", "13.13"},  {"~13B", "2014"},  {"~13C", "FD"},         {"~14A", "14.14"},
      {"~14B", "QR"},     {"~15A", "15.15"}, {"~15B", "AB"}};
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(tokens.value(it.key()).trimmed(), it.value()) << it.key().toStdString();
  // Moving to the next return does not update what was already computed; the context and the
  // tokens are both built again for PAT TWO.
  w->txForm->next();
  ctx = fvform::MakePrintContext(*w->txForm, PrintLayout5498(), fvform::PayerLinesFor(0));
  tokens = fvform::TokenValues(PrintLayout5498(), ctx, true, false);
  EXPECT_EQ(tokens.value("~12A"), "");
  EXPECT_EQ(tokens.value("~7A"), ",");
  EXPECT_EQ(tokens.value("~11"), ",");
}

TEST_F(W5498PrintTest, LaserCopiesAndThe1096MatchTheirGoldenFiles) {
  AddReturns("T00L", {Full("PAT ONE", "100000001"), Participant("PAT TWO", "100000002")});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  // The payer lines follow the laser layout's own mode here, not the dot-matrix one.
  FillPayer(PrintLayout5498().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  // Each pass gives one job in the order of this list, so jobs[0] is Copy A, which has no overlay,
  // and jobs[1] is Copy B with the stub overlay.
  const QList<fvform::TLaserPass> passes = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("5498B.OVR"), false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, PrintLayout5498(), printer, passes, fvform::TPrintRequest(), true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "5498_laser_ab.pcl");
  EXPECT_TRUE(jobs[1].Bytes.contains("12/31/2016"));

  // The 1096 gets its own list and printer, so its job count and bytes are not mixed with the two
  // copies above.
  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  fvform::TPrintRequest s;
  s.Summary = true;
  const fvform::TPrintRunResult r1096 =
      fvform::RunLaser(*w, PrintLayout5498(), summaryPrinter,
                       {{"Copy B", Overlay("5498B.OVR"), false, false}}, s, true);
  EXPECT_TRUE(r1096.Error.isEmpty()) << r1096.Error.toStdString();
  ASSERT_EQ(summary.size(), 1);
  ExpectGolden(summary[0].Bytes, "5498_laser_1096.pcl");
}

// Copy B prints on letter paper; the pressure-seal set on legal, one return a sheet; a copy
// printed after it is back on letter.
TEST_F(W5498PrintTest, FormImagesOnLetterAndThePressureSealSetOnLegal) {
  AddReturns("T00L", {Full("PAT ONE", "100000001"), Participant("PAT TWO", "100000002")});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  FillPayer(0);
  fvprint::TBuiltInTemplateStore store;
  // Collects the paper asked for each time a run opens its output; the order is compared after the
  // last case.
  QList<bool> papers;
  struct Case {
    fvprint::CopyKey copy;
    const char* file;
    bool legal;
    QStringList shown;
  };
  // The order of the cases matters: the legal set stands between two letter copies, so a paper
  // size carried over from it would show in the third case.
  const Case cases[] = {
      {fvprint::CopyKey::B,
       "b.pdf",
       false,
       {"PAT ONE", "PAT TWO", "5500.00", "12/31/2016", "2014", "Copy B", "IRA"}},
      {fvprint::CopyKey::PressureSeal,
       "seal.pdf",
       true,
       {"PAT ONE", "PAT TWO", "12345.67", "IMPORTANT TAX", "Instructions for Participant"}},
      {fvprint::CopyKey::C, "c.pdf", false, {"PAT ONE", "Copy C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new selection for each case, so that only the one copy checked here is printed.
    fvprint::TCopySelection copies(fvprint::CopiesForForm("5498"));
    copies.Check(c.copy, true);
    const QString pdf = dir.path() + "/" + c.file;
    // The callback ignores the name it is given and writes to this case's file. It captures pdf by
    // reference, which holds because the run ends before pdf goes out of scope.
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      papers << legal;
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
    };
    const fvform::TPrintRunResult g =
        fvform::RunGdi(*w, PrintLayout5498(), copies, store, open, fvform::TPrintRequest{}, {});
    ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
    EXPECT_EQ(g.Printed, 2);
    const QString text = PdfText(pdf);
    // Without the tool only the text checks are passed over; the error, the printed count and the
    // paper order are still tested.
    if (text.isEmpty()) continue;  // pdftotext is not available
    for (const QString& s : c.shown) EXPECT_TRUE(text.contains(s)) << s.toStdString();
    // Template tokens start with "~", as in ~12A, so one left in the text means a token that was
    // not replaced.
    EXPECT_FALSE(text.contains("~"));
  }
  // The list also proves that each run opened its output exactly once, both returns going into the
  // same file.
  EXPECT_EQ(papers, (QList<bool>{false, true, false}));
}

TEST_F(W5498PrintTest, ControlReportCountsHashesAndTotalsTheNonVoidReturns) {
  // PAT TWO has a CFSP state but no account, and PAT VOID has an account but must stay out of the
  // sums, so each of the optional texts has a return with it and one without.
  AddReturns("T00L", {Full("PAT ONE", "100000001"),
                      With(Participant("PAT TWO", "100000002"), {{"CFSP", "CO"}, {"Account", ""}}),
                      With(Participant("PAT VOID", "100000009"), {{"Void", true}})});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/5498_control.pdf";
  TrptRegister* r = PrintLayout5498().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  // The hash is the plain sum of the taxpayer numbers: 100000001 + 100000002 = 200000003, without
  // the void return's 100000009. It is checked before the possible skip, so it is tested even when
  // the PDF cannot be read.
  EXPECT_EQ(r->HashTotal(), 100000001LL + 100000002LL);
  // The report belongs to the caller and is deleted before the skip below can leave the test.
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The totals are twice the base amounts: 2 x 5,500.00 = 11,000.00 and 2 x 12,345.67 = 24,691.34.
  // Full sets all four kinds of IRA, and the last one, ROTH, is the one expected. VOID appears
  // because the void return is still listed.
  for (const QString& e :
       {QString("5498 Control Report"), QString("Total participants recorded:"),
        QString::number(100000001LL + 100000002LL), QString("$11,000.00"), QString("$24,691.34"),
        QString("[ROTH IRA]"), QString("*** RMD FOR 2016 ***"), QString("12/31/2016"),
        QString("YEAR: 2014"), QString("CFSP: CO"), QString("ACCT: IRA-9"), QString("VOID")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  // Three returns at 5,500.00 would give 16,500.00. The account count below is two because PAT
  // VOID is listed with its account, next to PAT ONE.
  EXPECT_FALSE(text.contains("$16,500.00"));  // the void return is not totalled
  // "ACCT: " only with an account: PAT TWO has none.
  EXPECT_EQ(text.count("ACCT:"), 2) << text.toStdString();
}

// The kinds rank in the order IRA, SEP, SIMPLE, Roth, and a later one replaces an earlier one:
// with IRA and SEP both set the text is [SEP IRA], with IRA and Roth it is [ROTH IRA]. With none
// set the text is empty.
TEST(W5498KindOfIra, TheLastKindSetIsPrinted) {
  const struct {
    bool ira, sep, simple, roth;
    const char* printed;
  } cases[] = {{false, false, false, false, ""},
               {true, false, false, false, "[TRADITIONAL IRA]"},
               {true, true, false, false, "[SEP IRA]"},
               {false, false, true, false, "[SIMPLE IRA]"},
               {true, false, false, true, "[ROTH IRA]"}};
  for (const auto& c : cases)
    EXPECT_EQ(KindOfIra5498(c.ira, c.sep, c.simple, c.roth), c.printed) << c.printed;
}

TEST_F(W5498PrintTest, RegisterListingAndItsCfspExceptionVariant) {
  AddReturns("T00L", {Participant("PAT ONE", "100000001"),
                      With(Participant("PAT TWO", "100000002"), {{"CFSP", "CO"}})});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  // The same two returns go through both variants. The full listing shows both; the exception
  // register keeps PAT ONE, which has no CFSP state, and drops PAT TWO, which has one.
  for (bool cfsp : {false, true}) {
    SCOPED_TRACE(cfsp ? "CFSP exceptions" : "all");
    const QString path = dir.path() + (cfsp ? "/cfsp.pdf" : "/reg.pdf");
    Trpt1099Register* r =
        PrintLayout5498().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
    // The mode has to be set before WritePdf, which produces the listing. Each round makes a new
    // report, so the mode does not carry over.
    if (cfsp) r->SetCFSPExceptionMode(true);
    ASSERT_TRUE(r->WritePdf(path));
    delete r;
    const QString text = PdfText(path);
    // The skip ends the whole test, not just this round, so without the tool the second variant is
    // not run. The report is already deleted by then.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(text.contains(cfsp ? "5498 CFSP Exception Register" : "5498 Register Listing"));
    EXPECT_TRUE(text.contains("PAT ONE"));
    EXPECT_EQ(text.contains("PAT TWO"), !cfsp);
    if (!cfsp) {
      EXPECT_TRUE(text.contains("Participant's Name"));
      EXPECT_TRUE(text.contains("Total participants recorded:"));
    }
  }
}

// The control report as its layout places it (positions typed from the layout, in inches from
// the left margin): the street line with the apartment, the correction marks, a negative
// amount in parentheses ("$" blanked in a return's lines, kept in the totals), the two-line
// band of boxes 14 and 15 with the RMD text half a line down, and the summary.
TEST_F(W5498PrintTest, ControlReportPlacesEveryItemAsItsLayoutSays) {
  // The negative amounts are chosen so that one column's total stays positive and the other's
  // turns negative: IRA gives -25.50 + 5,500.00 = 5,474.50, and Rollover gives 1,234.50 - 2,000.00
  // = -765.50. PAT ONE has the RMD mark without a Box12a date, yet the RMD text still names 2016,
  // so that year does not come from the date.
  AddReturns("T00L",
             {With(Participant("PAT ONE", "100000001"), {{"Apartment", "4B"},
                                                         {"CorrectedG", true},
                                                         {"IRA", "-25.50"},
                                                         {"Rollover", "1234.50"},
                                                         {"RMDInd", true},
                                                         {"Box14a", "14.14"},
                                                         {"Box15a", "15.15"}}),
              With(Participant("PAT TWO", "100000002"),
                   {{"CorrectedC", true}, {"CorrectedG", true}, {"Rollover", "-2000.00"}})});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  std::unique_ptr<TrptRegister> r(PrintLayout5498().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false));
  // Generate has to run before the texts are read from Report; a result of zero would leave
  // nothing to place.
  ASSERT_GT(r->Generate(), 0);
  const std::vector<formtest::PlacedText> t = formtest::ReportTexts(*r->Report());
  // A return's line shows "( 25.50)", with a blank where the dollar sign would be, while the
  // summary shows "($765.50)". 200000003 is the sum of the two taxpayer numbers. Only PAT ONE has
  // boxes 14a and 15a, so their totals equal its own amounts.
  formtest::ExpectPlaces(t, {{"Name", 0.01},
                             {"Name and Address", 0.60},
                             {"Taxpayer ID", 3.09},
                             {"Boxes 1 - 10, 12 - 15", 3.91},
                             {"5 ELM ST # 4B", 0.60},
                             {"CORR-G", 0.00},
                             {"CORR-C", 0.00},
                             {"100-00-0001", 3.09},
                             {"Box 1", 3.91},
                             {"( 25.50)", 5.56},
                             {"Box 2", 5.73},
                             {"1,234.50", 7.41},
                             {"( 2,000.00)", 7.41},
                             {"*** RMD FOR 2016 ***", 0.60},
                             {"Total participants recorded:", 0.60},
                             {"Hash of Taxpayer ID:", 0.60},
                             {"200000003", 2.21},
                             {"$5,474.50", 5.56},
                             {"($765.50)", 7.39},
                             {"$14.14", 5.56},
                             {"$15.15", 5.56}});
  // No correction mark of the other spelling.
  EXPECT_FALSE(formtest::FindText(t, "COR-G"));
  EXPECT_FALSE(formtest::FindText(t, "COR-C"));
  // Boxes 14 and 15 are two lines; the RMD text stands half a line down between them.
  const auto* b1 = formtest::FindText(t, "Box 1");
  const auto* b3 = formtest::FindText(t, "Box 3");
  const auto* b14 = formtest::FindText(t, "Box 14a");
  const auto* b15 = formtest::FindText(t, "Box 15a");
  const auto* rmd = formtest::FindText(t, "*** RMD FOR 2016 ***");
  // FindText gives a pointer, so all five are checked before any Top is read.
  ASSERT_TRUE(b1 && b3 && b14 && b15 && rmd);
  // Boxes 1 and 3 stand on neighbouring lines, with box 2 beside box 1, so their distance is the
  // report's line height. Measuring it here keeps the next two checks free of a fixed height.
  const double line = b3->Top - b1->Top;
  EXPECT_NEAR(b15->Top - b14->Top, line, 0.01);
  EXPECT_NEAR(rmd->Top - b14->Top, line / 2, 0.01);
}

// The register listing: the account column headed "Account Number", and the columns of the
// layout (inches from the left margin), the delivery point under the account.
TEST_F(W5498PrintTest, RegisterListingHeadsAndPlacesItsColumnsAsItsLayoutSays) {
  // The apartment and the delivery point are added because the base return has neither, and their
  // columns would have no value to find.
  AddReturns("T00L", {With(Participant("PAT ONE", "100000001"),
                           {{"Apartment", "4B"}, {"DeliveryPoint", "07"}})});
  fvform::TFormWindow* w = Open(fi5498);
  ASSERT_TRUE(w);
  std::unique_ptr<Trpt1099Register> r(
      PrintLayout5498().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false));
  ASSERT_GT(r->Generate(), 0);
  const std::vector<formtest::PlacedText> t = formtest::ReportTexts(*r->Report());
  // The account and the delivery point share the left edge 6.16 with their heading; the heading
  // "Apt." and the value 4B share 5.81 in the same way.
  formtest::ExpectPlaces(t, {{"Account Number", 6.16},
                             {"Participant's Name", 0.46},
                             {"Street Address", 3.50},
                             {"Apt.", 5.81},
                             {"PAT ONE", 0.46},
                             {"100-00-0001", 2.73},
                             {"5 ELM ST", 3.50},
                             {"4B", 5.81},
                             {"IRA-9", 6.16},
                             {"DP 07", 6.16}});
  // The heading must not be the bare word. The search has to match a whole text for this to hold,
  // since "Account Number" is present and begins with the same word.
  EXPECT_FALSE(formtest::FindText(t, "Account"));
}

}  // namespace
}  // namespace w5498printtest
