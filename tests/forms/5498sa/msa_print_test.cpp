// Tests of printing Form 5498-SA: the dot-matrix body (22-line forms, three a page, the kinds of
// account as "XX" at column 48) and its 1096; the laser copies (box 1 and the kind-of-account
// marks placed apart on pre-printed paper and over an overlay); golden files; the telephone line
// that follows the client's PrintTelephone; the template tokens and a PDF of copy B read back
// with pdftotext; the control report's count, hash and totals and the register listing.
#include <QFile>

#include "forms/5498sa/T5498SAPrint.h"
#include "forms/5498sa/fm5498SA.h"
#include "platform/ui/SilentAbort.h"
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
#include "tests/forms/common/report_items.h"

namespace msaprinttest {
namespace {

using namespace printtest;
using Job = TMemorySink::Job;
using formtest::With;

// Builds a complete return on which the tests change single fields through With. The five amounts
// differ from one another, so a box printed in another box's place shows up in the checks. HSA
// starts out ticked, so a test that wants no kind of account has to clear Box6HSA.
Values Participant(const char* name, const char* tin) {
  return {{"TINType", "SSN"},  {"TIN", tin},        {"Name1", name},    {"Street", "5 ELM ST"},
          {"City", "TOLEDO"},  {"State", "OH"},     {"Zip", "43604"},   {"Account", "HSA-77"},
          {"Box1", "1100.00"}, {"Box2", "2200.00"}, {"Box3", "330.00"}, {"Box4", "44.00"},
          {"Box5", "5500.00"}, {"Box6HSA", true},   {"Summary", true}};
}

// Copies the payer block for one layout into the global ClientAddress. That global outlives a
// test, so each test that prints fills it with the line mode of its own print path before the run.
// QStringList::value gives an empty string past the end, so a shorter block also clears the lines
// an earlier test left behind.
void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class MSAPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    Tfv5498MSA::Register();
  }
  // Writes a stand-alone overlay file whose content is a marker naming the file, so the bytes of
  // one overlay can be told from those of another. The QFile closes, and so flushes, when the
  // function returns, which puts the bytes on disk before the caller hands the path to a print
  // run.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
  // Prints the window's returns with their 1096 and hands back the captured jobs. The error check
  // is an EXPECT because a gtest ASSERT cannot stand in a function that returns a value; callers
  // check the number of jobs themselves before they index the list.
  QList<Job> DotMatrix(fvform::TFormWindow& w) {
    FillPayer(T5498SAPrintLayout().DotPayerLines);
    QList<Job> jobs;
    // The sink keeps a pointer to jobs, so jobs is declared first and outlives the printer.
    fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
    printer.SuppressZero = true;
    fvform::TPrintRequest q;
    // Asking for the 1096 is what makes a run give two jobs: the 1096 at index 0 and the forms at
    // index 1.
    q.Summary = true;
    const fvform::TPrintRunResult r = fvform::RunDotMatrix(w, T5498SAPrintLayout(), printer, q);
    EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    return jobs;
  }
};

TEST_F(MSAPrintTest, DotMatrixPrintsThreeFormsAPageWithTheKindsOfAccount) {
  SetClient({{"PrintTelephone", true}});
  // Four returns at three a page force a second page. The first has all three kinds of account
  // (HSA comes from Participant), the second has none and a zero box 3, and the last two are
  // plain.
  AddReturns("T00K",
             {With(Participant("PAT ONE", "100000001"), {{"Box6Archer", true}, {"Box6MSA", true}}),
              With(Participant("PAT TWO", "100000002"), {{"Box6HSA", false}, {"Box3", "0"}}),
              Participant("PAT THREE", "100000003"), Participant("PAT FOUR", "100000004")});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  const QList<Job> jobs = DotMatrix(*w);
  // The checks below index both jobs, so a wrong count must end the test here. The forms job is
  // expected to hold 132 line ends although four forms of 22 lines fill just 88, so the second
  // page has to be fed out to its full 66 lines.
  ASSERT_EQ(jobs.size(), 2);
  // Two pages of three 22-line forms.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 2 * 66);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t5498sa_dot_1096_forms.prn");

  const QList<QByteArray> lines = jobs[1].Bytes.split('\n');
  struct At {
    int line, column;  // both from 1
    const char* text;
  };
  const At first[] = {{4, 7, "ACME SUPPLY CO"}, {9, 26, "100-00-0001"}, {11, 7, "PAT ONE"},
                      {13, 48, "XX"},           {14, 7, "5 ELM ST"},    {14, 48, "XX"},
                      {16, 48, "XX"},           {18, 7, "HSA-77"}};
  // indexOf gives the first place the text occurs, or -1 when it is absent, so a missing text and
  // one printed too far left or right all fail. Column 48, for example, is expected as index 47.
  for (const At& a : first) {
    SCOPED_TRACE(a.text);
    EXPECT_EQ(lines[a.line - 1].indexOf(a.text), a.column - 1) << lines[a.line - 1].toStdString();
  }
  // The amounts end where their 11-character mask ends (column 41 on).
  const std::pair<int, const char*> amounts[] = {
      {5, "1100.00"}, {7, "2200.00"}, {9, "330.00"}, {12, "44.00"}};
  for (const auto& [line, text] : amounts)
    EXPECT_EQ(lines[line - 1].mid(40, 11).trimmed(), text) << line;
  EXPECT_EQ(lines[11].mid(54, 11).trimmed(), "5500.00");
  EXPECT_FALSE(lines[6].mid(6, 30).trimmed().isEmpty()) << "the telephone line is printed";
  // The second form: no kind of account, box 3 of zero left out.
  const int f2 = 22;
  for (int line : {13, 14, 16}) EXPECT_FALSE(lines[f2 + line - 1].contains("XX")) << line;
  EXPECT_TRUE(lines[f2 + 8].mid(40).trimmed().isEmpty()) << lines[f2 + 8].toStdString();

  // The 1096: the form type's "X" on line 22, column 75.
  const QList<QByteArray> summary = jobs[0].Bytes.split('\n');
  EXPECT_EQ(summary[21].indexOf('X'), 74) << summary[21].toStdString();
}

// Zero amounts print by the return's own CORR (G) mark, whatever the client's "Corrected
// Returns Only": the CORR (G) return shows "0.00", the CORR (C) return leaves its zeros blank.
TEST_F(MSAPrintTest, ZeroAmountsPrintOnACorrGReturnOnly) {
  // The G return must be added first, because the helper takes the first 22 lines for it and the
  // next 22 for the C return. No extra fields are passed: the helper searches for the bare text
  // "0.00", which an amount such as 100.00 would also contain.
  const auto [g, c] = printtest::CorrGAndCReturns();
  AddReturns("T00K", {g, c});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  FillPayer(T5498SAPrintLayout().DotPayerLines);
  // Both rounds expect the same result, which is the point of the test: changing the client's
  // setting must not change which of the two returns shows its zeros.
  for (const bool corrections : {true, false}) {
    SCOPED_TRACE(corrections ? "corrections client" : "any client");
    SetClient({{"CorrectedReturns", corrections}});
    printtest::ExpectZerosOnTheCorrGReturnOnly(*w, T5498SAPrintLayout(), 22);
  }
}

TEST_F(MSAPrintTest, TheTelephoneLineFollowsTheClientsPrintTelephone) {
  AddReturns("T00K", {Participant("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  // Each round checks the setting on two separate paths, the dot-matrix page and the template
  // tokens, so that neither can ignore it unnoticed.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    SetClient({{"PrintTelephone", on}});
    w->txForm->first();
    const QList<Job> jobs = DotMatrix(*w);
    ASSERT_EQ(jobs.size(), 2);
    const QList<QByteArray> lines = jobs[1].Bytes.split('\n');
    EXPECT_EQ(lines[6].contains("555"), on) << lines[6].toStdString();
    const fvform::TPrintContext ctx =
        fvform::MakePrintContext(*w->txForm, T5498SAPrintLayout(), fvform::PayerLinesFor(0));
    const QHash<QString, QString> tokens =
        fvform::TokenValues(T5498SAPrintLayout(), ctx, true, false);
    EXPECT_EQ(tokens.value("~F.6").contains("555"), on);
    // Print again in the next round.
    w->txForm->edit();
    // The table has to be in edit state for the change, and the post stores it, so the next round
    // starts with the return marked as not printed.
    w->txForm->fieldByName("Printed").setAsBoolean(false);
    w->txForm->post();
  }
}

// Prints the same two returns in two passes and compares where box 1 and the HSA mark land. Each
// position is also checked to be absent from the other job where the two could be confused.
TEST_F(MSAPrintTest, LaserPutsBoxOneAndTheMarksApartOnPrePrintedPaperAndOverAnOverlay) {
  AddReturns("T00K", {Participant("PAT ONE", "100000001"), Participant("PAT TWO", "100000002")});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  FillPayer(T5498SAPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  // The second member is the overlay file. Copy A has none and so stands for pre-printed paper,
  // while copy B is drawn over the file written here.
  const QList<fvform::TLaserPass> passes = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("5498SB.OVR"), false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, T5498SAPrintLayout(), printer, passes, fvform::TPrintRequest(), true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  // One job comes from each pass, in the order of the list, so index 0 is copy A and index 1 copy
  // B.
  ASSERT_EQ(jobs.size(), 2);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t5498sa_laser_ab.pcl");
  // Pre-printed: box 1 at row 5.8 and the HSA mark at 4.5 inches; over the overlay box 1 at
  // row 5 and the mark at 4.3 inches (300 dots an inch).
  const QByteArray box1Pre = "\x1b&a5.80000019073486R\x1b*p1140X     1100.00";
  // Both copies start the amount at dot 1140, which is 3.8 inches, and differ in the row. The long
  // fraction in the other string is 5.8 as a single-precision number holds it; 5 is held exactly
  // and prints bare. Rounding the row differently would break the match.
  const QByteArray box1Overlay = "\x1b&a5R\x1b*p1140X     1100.00";
  EXPECT_TRUE(jobs[0].Bytes.contains(box1Pre));
  EXPECT_FALSE(jobs[0].Bytes.contains(box1Overlay));
  EXPECT_TRUE(jobs[1].Bytes.contains(box1Overlay));
  // The first X ends the PCL move and the second is the printed mark. The position is 4.5 inches x
  // 300 = 1350 dots; over the overlay it is 4.3 x 300 = 1290.
  EXPECT_TRUE(jobs[0].Bytes.contains("\x1b*p1350XX")) << "HSA mark on pre-printed paper";
  EXPECT_FALSE(jobs[0].Bytes.contains("\x1b*p1290XX"));
  EXPECT_TRUE(jobs[1].Bytes.contains("\x1b*p1290XX")) << "HSA mark over the overlay";
  EXPECT_FALSE(jobs[1].Bytes.contains("\x1b*p1350XX"));
}

// An empty list of passes together with the Summary request prints the 1096 by itself, hence the
// single job.
TEST_F(MSAPrintTest, TheLaser1096MarksTheFormTypeAndReportsBoxOneAlone) {
  AddReturns("T00K", {Participant("PAT ONE", "100000001"), Participant("PAT TWO", "100000002")});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  FillPayer(T5498SAPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  q.Summary = true;
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, T5498SAPrintLayout(), printer, {}, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 1);
  const QByteArray& page = jobs[0].Bytes;
  // The form type's "X" at row 28.25, column 7.225 inches (300 dots an inch).
  EXPECT_TRUE(page.contains("\x1b&a28.25R\x1b*p2167.5XX")) << page.toStdString();
  // The total amount is box 1 of the two returns; boxes 2 to 5 are not in it.
  EXPECT_TRUE(page.contains("2200.00")) << page.toStdString();
  // Box 2 of the two returns adds up to 2 x 2200.00 = 4400.00, so this text would appear if box 2
  // were reported in place of box 1.
  EXPECT_FALSE(page.contains("4400.00"));
}

TEST_F(MSAPrintTest, TemplatesShowTheBoxesAndEveryKindOfAccountTicked) {
  AddReturns("T00K", {With(Participant("PAT ONE", "100000001"), {{"Box6MSA", true}})});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  w->txForm->first();
  const fvform::TPrintContext ctx =
      fvform::MakePrintContext(*w->txForm, T5498SAPrintLayout(), fvform::PayerLinesFor(0));
  const QHash<QString, QString> tokens =
      fvform::TokenValues(T5498SAPrintLayout(), ctx, true, false);
  // The return has HSA and MA MSA ticked and Archer MSA not, so "+" is the ticked mark and "," the
  // empty one. Two kinds are set to show that one does not push out the other.
  const QHash<QString, QString> expected = {{"~1", "1100.00"}, {"~2", "2200.00"}, {"~3", "330.00"},
                                            {"~4", "44.00"},   {"~5", "5500.00"}, {"~6A", "+"},
                                            {"~6B", ","},      {"~6C", "+"}};
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(tokens.value(it.key()).trimmed(), it.value()) << it.key().toStdString();

  // The payer lines Print Forms prepares for the form-image path (not left from another test).
  FillPayer(T5498SAPrintLayout().GdiPayerLines);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("5498-SA"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/msa.pdf";
  // The opener ignores the name it is given and sends the output to the one PDF path, which the
  // test reads back afterwards. It captures by reference, so it must not be used after this test
  // body ends.
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, T5498SAPrintLayout(), copies, store, open, fvform::TPrintRequest(), {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  // PdfText gives an empty text when the tool cannot be run, so the rest is skipped instead of
  // failing. The token checks above have already been made by then.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"PAT ONE", "1100.00", "5500.00", "HSA-77", "Copy B", "5498-SA",
                        "Archer MSA", "MA MSA", "ACME SUPPLY CO"})
    EXPECT_TRUE(text.contains(v)) << v;
  // Template tokens begin with "~", so one left in the text would be a token that was not
  // replaced.
  EXPECT_FALSE(text.contains("~"));
}

TEST_F(MSAPrintTest, ControlReportCountsHashesAndTotalsTheNonVoidReturns) {
  AddReturns("T00K",
             {With(Participant("PAT ONE", "100000001"), {{"Box6Archer", true}}),
              With(Participant("PAT TWO", "100000002"), {{"Box1", "0.50"}, {"Box5", "1.25"}}),
              With(Participant("PAT VOID", "100000009"), {{"Void", true}, {"Box1", "999.00"}})});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/msa_control.pdf";
  // The report comes back as a plain pointer that the caller must delete, and the hash total has
  // to be read before that.
  TrptRegister* r = T5498SAPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  // The hash is the plain sum of the taxpayer ids: 100000001 + 100000002 = 200000003. The void
  // return's 100000009 is left out of it.
  EXPECT_EQ(r->HashTotal(), 100000001LL + 100000002LL);
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Box 1 is 1100.00 + 0.50 and box 5 is 5500.00 + 1.25; boxes 2 to 4 are twice Participant's
  // amounts. The void return's 999.00 is in no total, yet its name must still be listed.
  for (const char* e : {"5498-SA Control Report", "Total participants recorded:", "200000003",
                        "$1,100.50", "$4,400.00", "$660.00", "$88.00", "$5,501.25",
                        "HEALTH SAVINGS (HSA)", "ARCHER MSA", "Type of Account", "PAT VOID"})
    EXPECT_TRUE(text.contains(e)) << e << "\n" << text.toStdString();
}

TEST_F(MSAPrintTest, RegisterListingNamesTheParticipants) {
  AddReturns("T00K", {Participant("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/msa_register.pdf";
  Trpt1099Register* r = T5498SAPrintLayout().RegisterListing(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* e : {"5498-SA Register Listing", "Participant's Name", "Street Address",
                        "PAT ONE", "Total participants recorded:"})
    EXPECT_TRUE(text.contains(e)) << e;
}

// The typed copy A: payer lines 1 to 4 at lines 5.2, 6.0, 6.8 and 7.6, column 6.5; a payer of
// five lines prints without its second name line and keeps its city line.
TEST_F(MSAPrintTest, TypedCopyAOfAFiveLinePayerKeepsItsCityLine) {
  AddReturns("T00K", {Participant("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  // There are four places for a payer of five lines, so one line has to give way.
  const double lines[4] = {5.2, 6.0, 6.8, 7.6};
  formtest::ExpectTypedCopyAKeepsTheCityLine(*w, T5498SAPrintLayout(), dir.path() + "/A.pdf", lines,
                                             6.5);
}

// The control report as its layout places it (positions typed from the layout, in inches from
// the left margin): the street line with the apartment, the correction marks, negative amounts
// in parentheses ("$" blanked in a return's lines, kept in the totals) and the summary.
TEST_F(MSAPrintTest, ControlReportPlacesEveryItemAsItsLayoutSays) {
  // The amounts are chosen so that a negative one still leaves a positive total: box 1 is -25.50 +
  // 1100.00 = 1,074.50 and box 2 is 2200.00 - 2000.00 = 200.00. The second return has both
  // correction marks, so CORR-C and CORR-G can each be looked for.
  AddReturns(
      "T00K",
      {With(Participant("PAT ONE", "100000001"),
            {{"Apartment", "4B"}, {"CorrectedG", true}, {"Box1", "-25.50"}, {"Email", "P@X.TEST"}}),
       With(Participant("PAT TWO", "100000002"),
            {{"CorrectedC", true}, {"CorrectedG", true}, {"Box2", "-2000.00"}})});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  std::unique_ptr<TrptRegister> r(T5498SAPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false));
  // The report has to be generated before its texts are collected; a result of zero would leave
  // nothing to place.
  ASSERT_GT(r->Generate(), 0);
  const std::vector<formtest::PlacedText> t = formtest::ReportTexts(*r->Report());
  formtest::ExpectPlaces(t, {{"Name", 0.01},
                             {"Name and Address", 0.57},
                             {"Taxpayer ID", 3.42},
                             {"Boxes 1 - 5", 4.22},
                             {"Type of Account", 5.95},
                             {"5 ELM ST # 4B", 0.57},
                             {"CORR-G", 0.00},
                             {"CORR-C", 0.00},
                             {"100-00-0001", 3.42},
                             {"Box 1", 4.23},
                             {"( 25.50)", 5.86},
                             {"( 2,000.00)", 5.86},
                             {"HEALTH SAVINGS (HSA)", 5.95},
                             {"ACCT: HSA-77", 0.57},
                             {"EMAIL: P@X.TEST", 3.39},
                             {"Box 1", 4.22, 2},
                             {"$1,074.50", 5.86},
                             {"$200.00", 5.86},
                             {"200000003", 2.16}});
}

TEST_F(MSAPrintTest, RegisterListingHeadsAndPlacesItsColumnsAsItsLayoutSays) {
  // This listing gives the apartment a column of its own, where the control report joins it to the
  // street. The delivery point is text, so its leading zero must survive as "DP 07", and it stands
  // under the account number at 6.16.
  AddReturns("T00K", {With(Participant("PAT ONE", "100000001"),
                           {{"Apartment", "4B"}, {"DeliveryPoint", "07"}})});
  fvform::TFormWindow* w = Open(fi5498SA);
  ASSERT_TRUE(w);
  std::unique_ptr<Trpt1099Register> r(T5498SAPrintLayout().RegisterListing(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false));
  ASSERT_GT(r->Generate(), 0);
  const std::vector<formtest::PlacedText> t = formtest::ReportTexts(*r->Report());
  formtest::ExpectPlaces(t, {{"Account Number", 6.16},
                             {"Participant's Name", 0.46},
                             {"PAT ONE", 0.46},
                             {"100-00-0001", 2.73},
                             {"5 ELM ST", 3.50},
                             {"4B", 5.81},
                             {"HSA-77", 6.16},
                             {"DP 07", 6.16}});
}

}  // namespace
}  // namespace msaprinttest
