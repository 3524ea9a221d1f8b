// Tests of printing Form 5498-ESA: the dot-matrix body (three forms of 22 lines a page, the
// values at their lines and columns, the telephone line only when the client prints it) and its
// 1096 with the type mark of this form; golden dot-matrix and PCL files; the laser layouts (the
// recipient's TIN never masked on pre-printed paper, masked over the overlay); the template
// tokens and a PDF of copy B read back with pdftotext; the control report's count, hash and
// totals and the register listing.
#include <QFile>
#include <memory>

#include "forms/5498esa/ESAPrint.h"
#include "forms/5498esa/fm5498ESA.h"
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

namespace esaprinttest {
namespace {

using namespace printtest;
using Job = TMemorySink::Job;
using formtest::With;

// A complete return that the tests vary with With(). Its boxes are part of the expected figures
// further down: 1234.56 and 200 make 1434.56 a return, so a change here moves the 1096 amount,
// several report totals and the golden files.
Values Beneficiary(const char* name, const char* tin) {
  return {{"TINType", "SSN"},   {"TIN", tin},        {"Name1", name}, {"Street", "5 ELM ST"},
          {"Apartment", "4B"},  {"City", "TOLEDO"},  {"State", "OH"}, {"Zip", "43604"},
          {"Account", "ESA-9"}, {"Box1", "1234.56"}, {"Box2", "200"}, {"Summary", true}};
}

// Copies the payer's lines, arranged for the given layout mode, into the global ClientAddress.
// value() gives an empty string past the end of the list, so a shorter payer block also clears the
// lines an earlier call left behind. The lines are a copy: a later change of the payer needs a new
// call.
void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class ESAPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    Tfv5498ESA::Register();
    SetClient({{"TelephoneForQuestions", "(419) 555-0100"}, {"PrintTelephone", true}});
  }
  // Writes a small scrambled marker file to stand for an overlay and returns its path. The marker
  // carries the file name, for example <OVERLAY 5498EB.OVR>. The QFile closes when the function
  // returns, so the bytes are on disk before a printer opens the path.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
  // Prints the window's returns through a dot-matrix printer whose sink keeps the jobs in a list.
  // With the summary asked for, the 1096 is the first job and the forms are the second; without it
  // the forms are the only job. The list is declared before the printer, so it outlives the sink
  // that writes to it through a pointer.
  QList<Job> Dot(fvform::TFormWindow& w, bool summary) {
    FillPayer(ESAPrintLayout().DotPayerLines);
    QList<Job> jobs;
    fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
    printer.SuppressZero = true;
    fvform::TPrintRequest q;
    q.Summary = summary;
    const fvform::TPrintRunResult r = fvform::RunDotMatrix(w, ESAPrintLayout(), printer, q);
    EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    return jobs;
  }
};

TEST_F(ESAPrintTest, DotMatrixPutsEachValueAtItsLineAndColumn) {
  // Five returns are stored but the void one is left out, so four print. Each adds 1234.56 +
  // 200.00 = 1434.56 to the 1096, which makes the 5738.24 expected at the end. Four forms need two
  // pages of three, hence the 6 * 22 lines counted below.
  AddReturns("T00V", {With(Beneficiary("PAT ONE", "100000001"), {{"CorrectedG", true}}),
                      Beneficiary("PAT TWO", "100000002"), Beneficiary("PAT THREE", "100000003"),
                      Beneficiary("PAT FOUR", "100000004"),
                      With(Beneficiary("PAT VOID", "100000005"), {{"Void", true}})});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  const QList<Job> jobs = Dot(*w, true);
  ASSERT_EQ(jobs.size(), 2);
  // Four forms of 22 lines on a three-a-page form: the second page is filled.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 6 * 22);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t5498esa_dot_1096_forms.prn");

  // Splitting at the line feed leaves the carriage return at the end of each piece, so checks that
  // look at the end of a line trim it first.
  const QList<QByteArray> lines = jobs[1].Bytes.split('\n');
  struct At {
    int line, column;  // both from 1
    const char* text;
  };
  const At first[] = {
      {1, 33, "X"},
      {4, 7, "ACME SUPPLY CO"},
      {7, 7, "Telephone: (419) 555-0100"},
      {9, 9, "31-1234567"},
      {9, 26, "100-00-0001"},
      {11, 7, "PAT ONE"},
      {14, 7, "5 ELM ST #4B"},
      {16, 7, "TOLEDO OH 43604"},
      {18, 7, "ESA-9"},
  };
  // indexOf gives the first place of the text, or -1 when it is absent, so one comparison catches
  // a value that is lost, shifted or printed too early in the line. Lines and columns count from 1
  // in the table and from 0 in the data, hence the two subtractions.
  for (const At& a : first) {
    SCOPED_TRACE(a.text);
    ASSERT_LT(a.line - 1, lines.size());
    EXPECT_EQ(lines[a.line - 1].indexOf(a.text), a.column - 1) << lines[a.line - 1].toStdString();
  }
  // Dropping the first 40 columns removes the payer's text that shares the line, which leaves the
  // amount alone. This checks the line and the format of the amount but not its exact column; the
  // golden file holds that.
  EXPECT_EQ(lines[3].mid(40).trimmed(), "1234.56") << lines[3].toStdString();
  EXPECT_EQ(lines[6].mid(40).trimmed(), "200.00") << lines[6].toStdString();
  EXPECT_FALSE(jobs[1].Bytes.contains("PAT VOID"));

  // The 1096: the type mark of this form on line 22, column 39; no tax withheld.
  const QList<QByteArray> summary = jobs[0].Bytes.split('\n');
  EXPECT_EQ(summary[21].indexOf('X'), 38) << summary[21].toStdString();
  // The 1096 amount is both boxes of the four forms.
  EXPECT_TRUE(summary[12].trimmed().endsWith("5738.24")) << summary[12].toStdString();
}

// Zero amounts print by the return's own CORR (G) mark, whatever the client's "Corrected
// Returns Only": the CORR (G) return shows "0.00", the CORR (C) return leaves its zeros blank.
TEST_F(ESAPrintTest, ZeroAmountsPrintOnACorrGReturnOnly) {
  const auto [g, c] = printtest::CorrGAndCReturns();
  AddReturns("T00V", {g, c});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  FillPayer(ESAPrintLayout().DotPayerLines);
  // The client's setting is switched while the window stays open and the same two returns are
  // printed again, so a difference between the passes could only come from that setting.
  for (const bool corrections : {true, false}) {
    SCOPED_TRACE(corrections ? "corrections client" : "any client");
    SetClient({{"CorrectedReturns", corrections}});
    // The last argument is the number of print lines in one form, the same 22 that the page length
    // above is built from.
    printtest::ExpectZerosOnTheCorrGReturnOnly(*w, ESAPrintLayout(), 22);
  }
}

TEST_F(ESAPrintTest, TheTelephoneLinePrintsOnlyWhenTheClientAsksForIt) {
  AddReturns("T00V", {Beneficiary("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  // One window serves both passes. Dot() reloads the payer lines after the setting has changed, so
  // the second pass does not print a telephone line left over from the first.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    SetClient({{"PrintTelephone", on}});
    const QList<Job> jobs = Dot(*w, false);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Bytes.contains("555-0100"), on);
    // The print run may leave the table on another record, so it is moved back to the return
    // before the context is made from it.
    w->txForm->first();
    const fvform::TPrintContext ctx =
        fvform::MakePrintContext(*w->txForm, ESAPrintLayout(), fvform::PayerLinesFor(0));
    // The template tokens are a second route to paper beside the dot-matrix body, so the telephone
    // setting is checked on each of them.
    const QHash<QString, QString> tokens = fvform::TokenValues(ESAPrintLayout(), ctx, true, false);
    EXPECT_EQ(tokens.value("~F.6").contains("555-0100"), on);
    // Printed returns are skipped by the next run: clear the mark.
    w->txForm->edit();
    w->txForm->fieldByName("Printed").setAsBoolean(false);
    w->txForm->post();
  }
}

TEST_F(ESAPrintTest, TemplatesGetBothBoxesAndCopyBPrints) {
  AddReturns("T00V", {Beneficiary("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  w->txForm->first();
  const fvform::TPrintContext ctx =
      fvform::MakePrintContext(*w->txForm, ESAPrintLayout(), fvform::PayerLinesFor(0));
  // The values are checked before any PDF is made, so a wrong amount shows up here even where the
  // text of a PDF cannot be read. The amounts are trimmed because only their digits matter in this
  // test.
  const QHash<QString, QString> tokens = fvform::TokenValues(ESAPrintLayout(), ctx, true, false);
  EXPECT_EQ(tokens.value("~1").trimmed(), "1234.56");
  EXPECT_EQ(tokens.value("~2").trimmed(), "200.00");
  EXPECT_EQ(tokens.value("~OA"), "ESA-9");

  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("5498-ESA"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/esa.pdf";
  // RunGdi calls this to get the document it draws on and takes ownership of what it returns. The
  // path is the same whatever the first argument says, so it suits a run that opens a single
  // document.
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, ESAPrintLayout(), copies, store, open, fvform::TPrintRequest(), {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  // The skip leaves the test at once, so the checks that need no text from the PDF, among them the
  // error of the run, come before it.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"PAT ONE", "1234.56", "200.00", "ESA-9", "Coverdell ESA", "Copy B",
                        "5 ELM ST", "555-0100", "31-1234567", "100-00-0001"})
    EXPECT_TRUE(text.contains(v)) << v;
  // The token names begin with a tilde, as "~1" and "~OA" do, so one left on the page means that a
  // token was not replaced by its value.
  EXPECT_FALSE(text.contains("~"));
}

// The pressure-seal copy puts the instructions, copy B and the letter mailer on one letter sheet.
TEST_F(ESAPrintTest, PressureSealPrintsOnLetterPaper) {
  AddReturns("T00V", {Beneficiary("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  FillPayer(ESAPrintLayout().GdiPayerLines);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("5498-ESA"));
  copies.Check(fvprint::CopyKey::PressureSeal, true);
  const QString pdf = dir.path() + "/esa_seal.pdf";
  // Collects the paper choice of each document that the run opens. The size check then proves that
  // the whole copy went into one document, and the single false that it asked for letter and not
  // legal paper.
  QList<bool> legalPages;
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    legalPages << legal;
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, ESAPrintLayout(), copies, store, open, fvform::TPrintRequest(), {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  ASSERT_EQ(legalPages.size(), 1);
  EXPECT_FALSE(legalPages.first());
  // The search text "Instructions for Beneficiary" holds an "fi", which the PDF's text may return
  // as the single character U+FB01; without the replacement the search would fail on a page that
  // is correct.
  const QString text = PdfText(pdf).replace(QChar(0xFB01), QLatin1String("fi"));
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"PAT ONE", "1234.56", "Instructions for Beneficiary", "Copy B"})
    EXPECT_TRUE(text.contains(v)) << v;
}

// A payer of five lines: the typed copy A leaves out the second name line to fit four; copy B's
// template shows all five.
TEST_F(ESAPrintTest, TypedCopyALeavesOutThePayersSecondNameLine) {
  // The second name and the second street line bring the payer to five: name, second name, street,
  // second street and city. The other values stay as the fixture set them.
  SetClient({{"Name2", "TRUST DEPT"}, {"Street2", "SUITE 9"}});
  AddReturns("T00V", {Beneficiary("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  FillPayer(ESAPrintLayout().GdiPayerLines);
  fvprint::TBuiltInTemplateStore store;
  // The same return is printed once as copy A and once as copy B, so the payer block is the only
  // thing expected to differ.
  for (const auto copy : {fvprint::CopyKey::A, fvprint::CopyKey::B}) {
    const bool typed = copy == fvprint::CopyKey::A;
    SCOPED_TRACE(typed ? "copy A" : "copy B");
    fvprint::TCopySelection copies(fvprint::CopiesForForm("5498-ESA"));
    copies.Check(copy, true);
    // Each copy gets a file of its own, so the second pass cannot read text that the first one
    // wrote.
    const QString pdf = dir.path() + (typed ? "/esa_a.pdf" : "/esa_b.pdf");
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
    };
    const fvform::TPrintRunResult g =
        fvform::RunGdi(*w, ESAPrintLayout(), copies, store, open, fvform::TPrintRequest(), {});
    ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
    const QString text = PdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const char* v : {"ACME SUPPLY CO", "SUITE 9", "DAYTON"})
      EXPECT_TRUE(text.contains(v)) << v;
    EXPECT_TRUE(text.contains("PAT ONE"));
    // One comparison covers both directions: the second name line has to be absent from the typed
    // copy A and present on copy B.
    EXPECT_EQ(text.contains("TRUST DEPT"), !typed);
  }
}

TEST_F(ESAPrintTest, LaserCopiesAndThe1096MatchTheirGoldenFiles) {
  AddReturns("T00V", {Beneficiary("PAT ONE", "100000001"), Beneficiary("PAT TWO", "100000002")});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  // The laser layout has its own arrangement of the payer lines, so the block is filled from that
  // mode and not from the dot-matrix or GDI one.
  FillPayer(ESAPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  q.FedCopyA = false;
  // Copy A has an empty overlay path and stands for pre-printed paper; copy B names an overlay
  // file. Both run under the same request with TruncateTIN set, so the pass alone decides whether
  // the number is masked. The jobs come out in the order of this list.
  const QList<fvform::TLaserPass> passes = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("5498EB.OVR"), false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, ESAPrintLayout(), printer, passes, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t5498esa_laser_ab.pcl");
  // Pre-printed paper: the full TIN even with truncation asked; over the overlay: masked.
  EXPECT_TRUE(jobs[0].Bytes.contains("100-00-0001"));
  EXPECT_FALSE(jobs[1].Bytes.contains("100-00-0001"));
  // Masking keeps the last four digits, so the number has to be recognizable and not simply left
  // out.
  EXPECT_TRUE(jobs[1].Bytes.contains("0001"));

  // The 1096 is printed with a new printer and a new list, so its golden file holds nothing of the
  // first run. The request is new as well and sets only Summary.
  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  fvform::TPrintRequest s;
  s.Summary = true;
  const fvform::TPrintRunResult r1096 =
      fvform::RunLaser(*w, ESAPrintLayout(), summaryPrinter,
                       {{"Copy B", Overlay("5498EB.OVR"), false, false}}, s, true);
  EXPECT_TRUE(r1096.Error.isEmpty()) << r1096.Error.toStdString();
  ASSERT_EQ(summary.size(), 1);
  ExpectGolden(summary[0].Bytes, "t5498esa_laser_1096.pcl");
}

// The reports need the form registered but not the telephone settings, so this fixture leaves the
// client as the base class made it.
class ESAReportTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    Tfv5498ESA::Register();
  }
};

TEST_F(ESAReportTest, ControlReportCountsHashesAndTotalsTheNonVoidReturns) {
  // Box 1 adds to 2000.10 + 40.00 = 2040.10 and box 2 to 12.00 + 0. Counting the void return's
  // 999.00 would give 3039.10, the figure that the last check rules out. The hash likewise takes
  // the first two TINs and leaves out 100000009.
  AddReturns("T00V",
             {With(Beneficiary("PAT ONE", "100000001"),
                   {{"Box1", "2000.10"}, {"Box2", "12.00"}, {"Email", "a@b.example"}}),
              With(Beneficiary("PAT TWO", "100000002"), {{"Box1", "40.00"}, {"Box2", "0"}}),
              With(Beneficiary("PAT VOID", "100000009"), {{"Void", true}, {"Box1", "999.00"}})});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/esa_control.pdf";
  // The caller owns the report that comes back. Here it is deleted by hand once the file is
  // written and the hash has been read; other tests hold it in a unique_ptr.
  TrptRegister* r = ESAPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  EXPECT_EQ(r->HashTotal(), 100000001LL + 100000002LL);
  delete r;
  // pdftotext may give the "fi" of "beneficiaries" as one ligature.
  const QString text = PdfText(path).replace(QChar(0xFB01), QLatin1String("fi"));
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const QString& e :
       {QString("5498-ESA Control Report"), QString("Coverdell"), QString("Rollover Contributions"),
        QString("Total beneficiaries recorded:"), QString::number(100000001LL + 100000002LL),
        QString("$2,040.10"), QString("$12.00"), QString("ACCT: ESA-9"),
        QString("EMAIL: a@b.example"), QString("VOID")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  EXPECT_FALSE(text.contains("$3,039"));  // the void return is not totalled
}

// The summary's places, typed from the report's layout: the number of beneficiaries and the hash
// one line lower at 2.27 inches, the two totals ending at 5.47 and 7.25 on the first line.
TEST_F(ESAReportTest, TheSummaryStandsAtItsPlaces) {
  // The second return keeps the 200 of Beneficiary() in box 2, so that total is 12.00 + 200.00 =
  // 212.00, beside 2000.10 + 40.00 = 2040.10 for box 1.
  AddReturns("T00V", {With(Beneficiary("PAT ONE", "100000001"), {{"Box1", "2000.10"}, {"Box2", "12.00"}}),
                      With(Beneficiary("PAT TWO", "100000002"), {{"Box1", "40.00"}})});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  std::unique_ptr<TrptRegister> r(ESAPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false));
  // Generate has to run before the texts are collected, since Report() is read for what was laid
  // out; a result of zero would leave nothing to compare.
  ASSERT_GT(r->Generate(), 0);
  const std::vector<formtest::PlacedText> t = formtest::ReportTexts(*r->Report());
  formtest::ExpectPlaces(t, {{"2", 2.27}, {"200000003", 2.27}, {"$2,040.10", 5.47},
                             {"$212.00", 7.25}});
  // FindText gives a pointer that is null when the text is absent, so all five are asserted
  // together before a Top is read from them.
  const auto* count = formtest::FindText(t, "Total beneficiaries recorded:");
  const auto* hash = formtest::FindText(t, "Hash of Taxpayer ID:");
  const auto* number = formtest::FindText(t, "2");
  const auto* hashNumber = formtest::FindText(t, "200000003");
  const auto* total = formtest::FindText(t, "$2,040.10");
  ASSERT_TRUE(count && hash && number && hashNumber && total);
  // The heights are compared with each other and not with fixed numbers: the count and the first
  // total share the line of their label, the hash shares its own label's line, and a greater Top
  // is lower on the page.
  EXPECT_EQ(number->Top, count->Top);
  EXPECT_EQ(total->Top, count->Top);
  EXPECT_EQ(hashNumber->Top, hash->Top);
  EXPECT_GT(hash->Top, count->Top);
}

TEST_F(ESAReportTest, RegisterListingNamesTheBeneficiaries) {
  AddReturns("T00V", {Beneficiary("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/esa_register.pdf";
  // This layout function also hands over a report that the caller deletes, but of another class
  // than the control report and with one flag fewer.
  Trpt1099Register* r =
      ESAPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  // pdftotext may give the "fi" of "beneficiaries" as one ligature.
  const QString text = PdfText(path).replace(QChar(0xFB01), QLatin1String("fi"));
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* e : {"5498-ESA Register Listing", "Beneficiary's Name",
                        "Total beneficiaries recorded:", "PAT ONE", "ESA-9"})
    EXPECT_TRUE(text.contains(e)) << e;
}

// What the control report prints of a return, typed from its layout: the street line with the
// apartment, the correction marks, a negative amount in parentheses with the "$" blanked, and
// the totals in the whole money format.
TEST_F(ESAReportTest, ControlReportMarksCorrectionsAndPrintsNegativesInParentheses) {
  // Box 1 adds to -25.50 + 1234.56 = 1209.06, the default amount coming from the second return;
  // box 2 adds to 1234.50 - 2000.00 = -765.50. The first return has only the G mark, so the CORR-C
  // looked for below has to come from the second, which has both marks set.
  AddReturns("T00V", {With(Beneficiary("PAT ONE", "100000001"),
                           {{"CorrectedG", true}, {"Box1", "-25.50"}, {"Box2", "1234.50"}}),
                      With(Beneficiary("PAT TWO", "100000002"),
                           {{"CorrectedC", true}, {"CorrectedG", true}, {"Box2", "-2000.00"}})});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  std::unique_ptr<TrptRegister> r(ESAPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false));
  ASSERT_GT(r->Generate(), 0);
  const std::vector<formtest::PlacedText> t = formtest::ReportTexts(*r->Report());
  // The amounts of single returns are expected without a "$" and the totals with one. FindText
  // does not need an exact match: "1,234.50" also finds the text with a blank in front, so that
  // blank gets its own comparison below.
  for (const char* e : {"5 ELM ST # 4B", "CORR-G", "CORR-C", "( 25.50)", "1,234.50", "( 2,000.00)",
                        "$1,209.06", "($765.50)"})
    EXPECT_TRUE(formtest::FindText(t, e)) << e;
  // The money text with its "$" blanked keeps the blank before a positive amount.
  const auto* positive = formtest::FindText(t, "1,234.50");
  ASSERT_TRUE(positive);
  EXPECT_EQ(positive->Text, QString(" 1,234.50"));
}

TEST_F(ESAReportTest, RegisterListingHeadsAndPlacesItsColumnsAsItsLayoutSays) {
  AddReturns("T00V", {With(Beneficiary("PAT ONE", "100000001"), {{"DeliveryPoint", "07"}})});
  fvform::TFormWindow* w = Open(fi5498ESA);
  ASSERT_TRUE(w);
  std::unique_ptr<Trpt1099Register> r(
      ESAPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false));
  ASSERT_GT(r->Generate(), 0);
  const std::vector<formtest::PlacedText> t = formtest::ReportTexts(*r->Report());
  // Places are in inches. The apartment has a column of its own here, while the control report
  // joins it to the street as "5 ELM ST # 4B". The delivery point "07" prints as "DP 07" at the
  // same place as the account number.
  formtest::ExpectPlaces(t, {{"Account Number", 6.16},
                             {"Beneficiary's Name", 0.46},
                             {"PAT ONE", 0.46},
                             {"100-00-0001", 2.73},
                             {"5 ELM ST", 3.50},
                             {"4B", 5.81},
                             {"ESA-9", 6.16},
                             {"DP 07", 6.16}});
}

}  // namespace
}  // namespace esaprinttest
