// Tests of printing the 1099-MISC, 1099-K and 1099-LTC windows' returns on the three paths:
// dot-matrix and PCL jobs against golden files, the marks set only after the job (the last
// copy's job) really ended, cancel and failed writes leaving no marks, and form images to PDF
// whose text shows the returns' values.
#include <QDir>
#include <QMdiSubWindow>

#include "core/vexmo/Cp1252.h"
#include "forms/1099k/KPrint.h"
#include "forms/1099k/fmK.h"
#include "forms/1099ltc/LTCPrint.h"
#include "forms/1099ltc/fmLTC.h"
#include "forms/1099misc/MiscPrint.h"
#include "forms/1099misc/fmMISC.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_image_checks.h"

namespace printtest {
namespace {

using fvform::TPrintRequest;
using fvform::TPrintRunResult;
using Job = TMemorySink::Job;

// Several values are there for their formatting. Street ends in blanks and Apartment is separate,
// and copy A must join them as "1 MAIN ST #4B"; Zip and ZipExt become "62701-1234". Rents of
// 1234.56 and Federal of 100 feed the 1096 totals. Changing a value here also changes the golden
// files.
const Values kSmith = {{"TINType", "SSN"},
                       {"TIN", "123456789"},
                       {"Name1", "JOHN SMITH"},
                       {"Street", "1 MAIN ST   "},
                       {"Apartment", "4B"},
                       {"City", "SPRINGFIELD"},
                       {"State", "IL"},
                       {"Zip", "62701"},
                       {"ZipExt", "1234"},
                       {"Rents", "1234.56"},
                       {"Federal", "100"},
                       {"State1", "IL"},
                       {"State1IncomeTax", "12.50"},
                       {"State1Income", "1234.56"},
                       {"Account", "AC-1"},
                       {"Summary", true}};
// An EIN recipient with a second name and a second street line. Its 5000 and the 1234.56 of kSmith
// make the 6234.56 expected on the 1096; the 10 in Box15a is not part of that total.
const Values kJones = {{"TINType", "EIN"},
                       {"TIN", "987654321"},
                       {"Name1", "MARY JONES"},
                       {"Name2", "JONES CONSULTING"},
                       {"Street", "22 OAK RD"},
                       {"Street2", "SUITE 9"},
                       {"City", "AKRON"},
                       {"State", "OH"},
                       {"Zip", "44308"},
                       {"Nonemployee", "5000"},
                       {"SecondTINNotice", true},
                       {"FATCA", true},
                       {"DirectSalesIndicator", true},
                       {"Box15a", "10"},
                       {"Summary", true}};
// Summary is set on purpose: the 1096 must still leave the return out because it is void. If its
// 55 were counted, the total would be 6289.56.
const Values kVoid = {{"TINType", "SSN"}, {"TIN", "111111111"}, {"Name1", "VOID PERSON"},
                      {"Other", "55"},    {"Void", true},       {"Summary", true}};
// Already marked before the run, so it must not print again, yet it still counts in PrintedCount.
const Values kPrinted = {{"TINType", "SSN"},
                         {"TIN", "222222222"},
                         {"Name1", "DONE ALREADY"},
                         {"Other", "66"},
                         {"Printed", true}};
// Has no Summary flag, so it prints as a form but stays out of the 1096. Its 750 and 20.01 would
// otherwise raise the total from 6234.56 to 7004.57.
const Values kForeign = {{"TINType", "SSN"},        {"TIN", "333224444"},
                         {"Name1", "LEE FOO"},      {"Foreign", true},
                         {"Street", "9 KING ST W"}, {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                         {"Other", "750"},          {"Medical", "20.01"}};

class MiscPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvMISC::Register();
    RegisterMiscPrint();
  }
  // Stores the rows, opens the window on them and fills the global ClientAddress from the layout's
  // payer lines. The check is an EXPECT because a fatal ASSERT cannot be used in a function that
  // returns a value, so callers assert on the returned pointer themselves.
  fvform::TFormWindow* OpenMisc(const std::vector<Values>& rows) {
    AddReturns("T00A", rows);
    fvform::TFormWindow* w = Open(fi1099MISC);
    EXPECT_TRUE(w);
    // ClientAddress is global, so it is emptied first to keep fields of an earlier test out of the
    // output. value(n) gives an empty string when the layout yields fewer than five lines.
    ClientAddress = {};
    const QStringList p = fvform::PayerLinesFor(MiscPrintLayout().DotPayerLines);
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
    return w;
  }
  static fvprint::TGenericPrinter DotPrinter(QList<Job>* jobs, qint64 failAfter = -1) {
    auto sink = std::make_unique<TMemorySink>(jobs);
    sink->FailAfter = failAfter;
    return fvprint::TGenericPrinter(std::move(sink));
  }
};

// --- dot matrix ---------------------------------------------------------------------------------

TEST_F(MiscPrintTest, DotMatrixFormsMatchGoldenFileAndMarkOnlyAfterTheJobEnded) {
  fvform::TFormWindow* w = OpenMisc({kSmith, kVoid, kPrinted, kJones, kForeign});
  ASSERT_TRUE(w);
  // The sink records through a pointer to this list. It is declared before the printer, which owns
  // the sink, so that it is destroyed after it.
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  TPrintRequest q;
  q.MarkPrinted = true;
  const TPrintRunResult r = fvform::RunDotMatrix(*w, MiscPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  // Of the five returns, the void one and the one already printed are passed over.
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].Name, w->windowTitle());
  EXPECT_TRUE(jobs[0].Ended);
  // Three forms on a two-a-page form: the last page is filled (4 forms of 33 lines).
  EXPECT_EQ(jobs[0].Bytes.count("\r\n"), 4 * 33);
  ExpectGolden(jobs[0].Bytes, "misc_dot_forms.prn");
  EXPECT_TRUE(r.Statuses.contains("Total forms printed: 3"));
  EXPECT_EQ(r.Marked.size(), 3);
  EXPECT_EQ(PrintedCount("T00A"), 4);  // the three, and the one printed before
  // A second click prints nothing and feeds no line.
  const TPrintRunResult again = fvform::RunDotMatrix(*w, MiscPrintLayout(), printer, q);
  EXPECT_EQ(again.Printed, 0);
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_TRUE(jobs[1].Bytes.isEmpty());
  EXPECT_TRUE(again.Statuses.contains("Total forms printed: 0"));
}

TEST_F(MiscPrintTest, DotMatrix1096AndAlignmentSampleMatchGoldenFile) {
  fvform::TFormWindow* w = OpenMisc({kSmith, kJones});
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  // Asking for the summary and the alignment sample gives two jobs in that order: the 1096 first,
  // then the sample. MarkPrinted is on to show that neither of them marks a return.
  TPrintRequest q;
  q.Summary = true;
  q.Align = true;
  q.MarkPrinted = true;
  const TPrintRunResult r = fvform::RunDotMatrix(*w, MiscPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_EQ(jobs[0].Name, "1096 ABC");
  EXPECT_EQ(jobs[0].Bytes.count("\r\n"), 66);
  EXPECT_TRUE(jobs[0].Bytes.contains("9999"));
  EXPECT_EQ(jobs[0].Bytes.count("9999999.99"), 2);
  // The golden file holds both jobs joined, so their order matters as well as their content.
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "misc_dot_1096_align.prn");
  // The sample shows every amount box with zeros and is never stored.
  EXPECT_TRUE(jobs[1].Bytes.contains(QByteArray(32, 'X')));
  // The printer was set to suppress zeros, so the run has to switch that off for the sample. The
  // last check of this test makes sure the caller's setting is put back.
  EXPECT_GE(jobs[1].Bytes.count("0.00"), 14);
  EXPECT_EQ(w->txForm->recordCount(), 2);
  EXPECT_EQ(PrintedCount("T00A"), 0);
  EXPECT_TRUE(printer.SuppressZero);
}

TEST_F(MiscPrintTest, DotMatrix1096TotalsOnlyReturnsMarkedForTheSummary) {
  fvform::TFormWindow* w = OpenMisc({kSmith, kJones, kForeign, kVoid});  // Foreign: no Summary
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  TPrintRequest q;
  q.Summary = true;
  // Without the forms, the 1096 is the single job of the run.
  q.Forms = false;
  fvform::RunDotMatrix(*w, MiscPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  ExpectGolden(jobs[0].Bytes, "misc_dot_1096.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 21);
  // Line 12: EIN at column 7, two forms, tax withheld 100.00 and total 6,234.56 reported.
  EXPECT_TRUE(lines[12].startsWith("      31-1234567")) << lines[12].toStdString();
  // Offsets into the line count from 0, so 37 is column 38. The 2 stands for kSmith and kJones;
  // kForeign lacks the Summary flag and kVoid is void.
  EXPECT_EQ(lines[12].mid(37, 1), "2");
  EXPECT_TRUE(lines[12].contains("100.00"));
  EXPECT_TRUE(lines[12].contains("6234.56"));
  EXPECT_EQ(lines[21].indexOf('X'), 16);  // the 1099-MISC type box at column 17
}

// One way of stopping a job early. A failAfter of -1 means the sink never fails, so the cancel
// case is stopped by the callback alone.
struct StopCase {
  const char* name;
  bool cancel;
  qint64 failAfter;
};

class MiscDotStopTest : public MiscPrintTest, public ::testing::WithParamInterface<StopCase> {};

// Runs the same three printable returns for both kinds of stop. Since marks are set after the job
// has ended, an aborted job must leave no return marked, including those whose lines had already
// gone out.
TEST_P(MiscDotStopTest, CancelledOrFailedJobMarksNothing) {
  const StopCase& c = GetParam();
  fvform::TFormWindow* w = OpenMisc({kSmith, kJones, kForeign});
  ASSERT_TRUE(w);
  QList<Job> jobs;
  auto sink = std::make_unique<TMemorySink>(&jobs);
  sink->FailAfter = c.failAfter;
  fvprint::TGenericPrinter printer(std::move(sink));
  TPrintRequest q;
  q.MarkPrinted = true;
  int asked = 0;
  // Answers false twice and true from the third call on (3 > 2), so the run gets under way before
  // it is stopped.
  if (c.cancel) q.CancelRequested = [&] { return ++asked > 2; };
  const TPrintRunResult r = fvform::RunDotMatrix(*w, MiscPrintLayout(), printer, q);
  EXPECT_EQ(r.Cancelled, c.cancel);
  // The two outcomes exclude each other: a cancel sets Cancelled and leaves Error empty, a failed
  // write sets Error and leaves Cancelled false.
  EXPECT_EQ(r.Error.isEmpty(), c.cancel) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].Aborted);
  EXPECT_FALSE(jobs[0].Ended);
  EXPECT_TRUE(r.Marked.isEmpty());
  EXPECT_EQ(PrintedCount("T00A"), 0);
  // The early exit must also restore the window: a Printing flag left on or a dataset with
  // disabled controls would outlast the run.
  EXPECT_FALSE(w->Printing);
  EXPECT_FALSE(w->txForm->controlsDisabled());
}

// The case name becomes the end of the test name, as in "/cancel". GoogleTest accepts letters,
// digits and underscores there, so a name must not contain spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Stops, MiscDotStopTest,
                         ::testing::Values(StopCase{"cancel", true, -1},
                                           StopCase{"failedWrite", false, 200}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(MiscPrintTest, DotMatrixSingleReturnPrintsOnlyThatOne) {
  fvform::TFormWindow* w = OpenMisc({kSmith, kJones, kForeign});
  ASSERT_TRUE(w);
  const auto counters = PrintedFlags("T00A");
  // The flags are keyed by the return's counter. The second key is taken to be kJones, the second
  // row added, and the name checks below confirm it.
  const qint64 second = std::next(counters.begin())->first;
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  TPrintRequest q;
  q.MarkPrinted = true;
  // The return is chosen by its stored counter, not by its position in the table.
  q.SingleCounter = static_cast<int>(second);
  const TPrintRunResult r = fvform::RunDotMatrix(*w, MiscPrintLayout(), printer, q);
  EXPECT_EQ(r.Printed, 1);
  EXPECT_TRUE(jobs[0].Bytes.contains("MARY JONES"));
  EXPECT_FALSE(jobs[0].Bytes.contains("JOHN SMITH"));
  EXPECT_EQ(r.Marked, QList<qint64>{second});
}

// --- laser ------------------------------------------------------------------------------------

class MiscLaserTest : public MiscPrintTest {
 protected:
  // An overlay file of the copy, stored scrambled as the program ships them.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The job is later searched for the plain "<OVERLAY ...>" text, so the run has to unscramble
    // the file. The file closes when f goes out of scope, so the content is written out before the
    // caller uses the path.
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(MiscLaserTest, CopiesArePassesWithTheOverlayAtEachPageStartAndMarksAfterTheLast) {
  fvform::TFormWindow* w = OpenMisc({kSmith, kVoid, kJones, kForeign});
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  TPrintRequest q;
  q.MarkPrinted = true;
  q.TruncateTIN = true;
  // Copy A has no overlay path and has the last flag set. Its recipient TIN stays whole although
  // TruncateTIN is on, while copy B masks it.
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("MISB.OVR"), false, false}};
  const TPrintRunResult r = fvform::RunLaser(*w, MiscPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Passes, 2);
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_TRUE(jobs[0].Ended && jobs[1].Ended);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "misc_laser_ab.pcl");
  // Copy A (pre-printed, federal): no overlay, the full TIN; copy B: the overlay on both pages
  // and the recipient TIN masked.
  EXPECT_FALSE(jobs[0].Bytes.contains("<OVERLAY"));
  EXPECT_TRUE(jobs[0].Bytes.contains("123-45-6789"));
  // The three printable returns fill one page and start a second, so the overlay is sent twice.
  EXPECT_EQ(jobs[1].Bytes.count("<OVERLAY MISB.OVR>"), 2);
  EXPECT_TRUE(jobs[1].Bytes.startsWith("<OVERLAY MISB.OVR>"));
  EXPECT_FALSE(jobs[1].Bytes.contains("123-45-6789"));
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-6789"));
  EXPECT_EQ(r.Marked.size(), 3);
  // Three and not six: a return printed in both passes is marked once.
  EXPECT_EQ(PrintedCount("T00A"), 3);
  EXPECT_TRUE(r.Statuses.contains("Total returns printed for each designated form: 3"));
}

TEST_F(MiscLaserTest, FailureInTheLastCopyOrCancelMarksNothing) {
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "failed write in copy B" : "cancel");
    // The second pass reuses the open window and its rows. That works because the failed run
    // before it must have marked nothing; otherwise there would be no returns left to cancel.
    fvform::TFormWindow* w = window ? window.data() : OpenMisc({kSmith, kJones, kForeign});
    ASSERT_TRUE(w);
    QList<Job> jobs;
    auto sink = std::make_unique<TMemorySink>(&jobs);
    if (mode == 0) sink->FailAfter = 1500;  // copy A is shorter than that
    fvprint::TLaserPrinter printer(std::move(sink));
    TPrintRequest q;
    q.MarkPrinted = true;
    int asked = 0;
    // True from the fifth call on, so the cancel arrives after printing has begun.
    if (mode == 1) q.CancelRequested = [&] { return ++asked > 4; };
    const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                              {"Copy B", Overlay("MISB.OVR"), false, false}};
    const TPrintRunResult r = fvform::RunLaser(*w, MiscPrintLayout(), printer, copies, q, true);
    EXPECT_EQ(r.Cancelled, mode == 1);
    EXPECT_EQ(r.Error.isEmpty(), mode == 1);
    // The number of jobs depends on where the run stopped, so at least one is required and the
    // last one is examined. last() on an empty list would be invalid.
    ASSERT_GE(jobs.size(), 1);
    EXPECT_TRUE(jobs.last().Aborted);
    EXPECT_EQ(PrintedCount("T00A"), 0);
    EXPECT_FALSE(w->Printing);
  }
}

TEST_F(MiscLaserTest, SummaryPrintsOnlyThe1096) {
  fvform::TFormWindow* w = OpenMisc({kSmith, kJones});
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  TPrintRequest q;
  // The summary takes the place of the copies: copy B is passed in, yet its overlay must not
  // appear in the output. MarkPrinted has no effect either, since no return was printed.
  q.Summary = true;
  q.MarkPrinted = true;
  const TPrintRunResult r = fvform::RunLaser(
      *w, MiscPrintLayout(), printer, {{"Copy B", Overlay("MISB.OVR"), false, false}}, q, true);
  EXPECT_TRUE(r.Error.isEmpty());
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].Name, w->windowTitle() + " 1096");
  ExpectGolden(jobs[0].Bytes, "misc_laser_1096.pcl");
  EXPECT_FALSE(jobs[0].Bytes.contains("OVERLAY"));
  EXPECT_EQ(PrintedCount("T00A"), 0);
}

// --- form images ------------------------------------------------------------------------------

class MiscGdiTest : public MiscPrintTest {
 protected:
  // Runs the form images with a callback that records each requested name in opened and answers
  // with a PDF in the test directory. It dereferences window, so OpenMisc must have succeeded
  // first.
  TPrintRunResult Run(fvprint::TCopySelection& copies, fvprint::ITemplateStore& store,
                      const TPrintRequest& q) {
    auto open = [this](const QString& name, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      opened << name + (legal ? " legal" : "");
      return std::make_unique<fvprint::TPdfDocument>(dir.path() + "/" + name + ".pdf", legal, 150);
    };
    return fvform::RunGdi(*window, MiscPrintLayout(), copies, store, open, q, {});
  }
  // Must follow the name the run gives the callback: the window title and the copy in brackets. A
  // different name there makes the text checks look at the wrong file.
  QString Pdf(const QString& copy) {
    return dir.path() + "/" + window->windowTitle() + " (" + copy + ").pdf";
  }
  // Names in the order they were requested, with " legal" added when the run asked for legal
  // paper. Tests use it to check both the number of documents and their paper.
  QStringList opened;
};

TEST_F(MiscGdiTest, CopyBImagesShowTheValuesAndNoTokens) {
  ASSERT_TRUE(OpenMisc({kSmith, kJones, kPrinted}));
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-MISC"));
  copies.Check(fvprint::CopyKey::B, true);
  TPrintRequest q;
  q.MarkPrinted = true;
  q.TruncateTIN = true;
  const TPrintRunResult r = Run(copies, store, q);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  // kPrinted is skipped here, but its earlier mark brings the PrintedCount below to 3.
  EXPECT_EQ(r.Printed, 2);
  const QString text = PdfText(Pdf("B"));
  // Empty text is taken to mean that the tool is absent. The skip leaves the test at once, so the
  // checks on marks and on the cleared copy run only where text can be read.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"JOHN SMITH", "MARY JONES", "1234.56", "5000.00", "ACME SUPPLY CO",
                        "31-1234567", "XXX-XX-6789", "IL/"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_FALSE(text.contains("DONE ALREADY"));
  EXPECT_FALSE(text.contains("123-45-6789"));
  // A tilde in the output would point to a template token that was never replaced by a value.
  EXPECT_FALSE(text.contains("~"));
  EXPECT_EQ(PrintedCount("T00A"), 3);
  // A copy that printed successfully is unchecked. After a failed run or a summary it stays
  // checked, as later tests show.
  EXPECT_FALSE(copies.IsChecked(fvprint::CopyKey::B));
}

TEST_F(MiscGdiTest, PreprintedCopyAIsTextOnTheGridAndPressureSealNeedsLegalPaper) {
  ASSERT_TRUE(OpenMisc({kSmith, kJones, kForeign}));
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-MISC"));
  copies.Check(fvprint::CopyKey::A, true);
  copies.Check(fvprint::CopyKey::PressureSeal, true);
  TPrintRequest q;
  q.MarkPrinted = true;
  const TPrintRunResult r = Run(copies, store, q);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Passes, 2);
  // Two copies with different paper cannot share a document, so two are opened, copy A first.
  ASSERT_EQ(opened.size(), 2);
  EXPECT_FALSE(opened[0].endsWith("legal"));
  EXPECT_TRUE(opened[1].endsWith("legal"));
  const QString text = PdfText(Pdf("A"));
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The address shows the joining rules: the blanks after "1 MAIN ST" are dropped, the apartment
  // gets a "#", and the zip extension follows a dash. The TIN is whole because TruncateTIN was not
  // requested.
  for (const char* v : {"JOHN SMITH", "1 MAIN ST #4B", "SPRINGFIELD IL 62701-1234", "LEE FOO",
                        "750.00", "123-45-6789"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_EQ(PrintedCount("T00A"), 3);
}

// Box 17 of the pre-printed copy A (text mode): the state and the payer's state number, whole,
// in 9 points at column 55 (54.5 for a number of exactly 15 characters), lines 28.9 and 30.
// Lines and columns typed from the form's layout.
TEST_F(MiscGdiTest, PreprintedCopyABox17PrintsTheWholeStateTextInNinePoints) {
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  // "IL-5550003" has 10 characters and takes the usual column 55. "OH1234567890123" has exactly
  // 15, which selects column 54.5.
  for (const auto& [state, number] : {std::pair{"IL", "IL-5550003"},
                                      std::pair{"OH", "OH1234567890123"}}) {
    csid.append();
    csid.fieldByName("ClientID").setAsString("ABC");
    csid.fieldByName("State").setAsString(state);
    csid.fieldByName("StateID").setAsString(number);
    csid.post();
  }
  // The second state fills the second line of box 17, so the positions of both lines, 28.9 and 30,
  // can be checked from one return.
  Values both = kSmith;
  both["State2"] = "OH";
  both["State2IncomeTax"] = "7.25";
  ASSERT_TRUE(OpenMisc({both}));
  fvprint::TCopySelection a(fvprint::CopiesForForm("1099-MISC"));
  // The selection and the request both carry this setting, and the test sets it in both so that
  // they agree.
  a.SetFedCopyA(true);
  a.Check(fvprint::CopyKey::A, true);
  TPrintRequest q;
  q.FedCopyA = true;
  const QString path = dir.path() + "/A.pdf";
  const QString error = formtest::PrintFormImagesToPdf(*window, MiscPrintLayout(), a, path, q);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const std::vector<formtest::PdfWord> words = formtest::PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  struct Place {
    const char* word;
    double line, column;
  } const places[] = {
      {"IL/IL-5550003", 28.9, 55},
      {"OH/OH1234567890123", 30, 54.5},
  };
  for (const Place& p : places) formtest::ExpectWordAt(words, p.word, p.line, p.column);
  QHash<QString, double> height;
  // If a word occurs more than once, the height of its last occurrence is kept.
  for (const formtest::PdfWord& w : words) height[w.Text] = w.Height();
  // Reading an absent key through a non-const QHash would insert 0, and the ratio below would
  // divide by it.
  ASSERT_TRUE(height.contains("IL/IL-5550003") && height.contains("12.50"));
  // The amount 12.50 serves as the reference size. Text of 9 points beside text of 10 gives 0.9;
  // comparing the ratio avoids depending on absolute word heights.
  EXPECT_NEAR(height["IL/IL-5550003"] / height["12.50"], 0.9, 0.05);
}

TEST_F(MiscGdiTest, MissingTemplateStopsTheRunNamingItAndMarksNothing) {
  ASSERT_TRUE(OpenMisc({kSmith, kJones}));
  // Holds no templates, so the first lookup fails. The error must name the template, and no PDF
  // may be left behind.
  fvprint::TMemoryTemplateStore empty;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-MISC"));
  copies.Check(fvprint::CopyKey::C, true);
  TPrintRequest q;
  q.MarkPrinted = true;
  const TPrintRunResult r = Run(copies, empty, q);
  EXPECT_TRUE(r.Error.contains("\"MISC\"")) << r.Error.toStdString();
  EXPECT_EQ(r.Passes, 0);
  EXPECT_FALSE(QFile::exists(Pdf("C")));
  EXPECT_EQ(PrintedCount("T00A"), 0);
  // The copy stays selected after the failure, so the user can try again without choosing it anew.
  EXPECT_TRUE(copies.IsChecked(fvprint::CopyKey::C));
}

TEST_F(MiscGdiTest, SummaryOnThePreprinted1096ShowsTheTotals) {
  ASSERT_TRUE(OpenMisc({kSmith, kJones, kForeign}));
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-MISC"));
  copies.Check(fvprint::CopyKey::B, true);
  TPrintRequest q;
  // The summary goes first even though copy B is checked, so one document is opened and it is the
  // 1096.
  q.Summary = true;
  const TPrintRunResult r = Run(copies, store, q);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(opened.size(), 1);
  // The path is built from the recorded name because the 1096 is not named after a copy. This
  // relies on normal paper: a " legal" suffix in opened is not part of the file name.
  const QString text = PdfText(dir.path() + "/" + opened[0] + ".pdf");
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The amounts are those of kSmith and kJones, 1234.56 + 5000 = 6234.56, with 100.00 withheld.
  // kForeign is left out for lack of the Summary flag.
  for (const char* v : {"ACME SUPPLY CO", "31-1234567", "6234.56", "100.00", "PAT ROE"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_TRUE(copies.IsChecked(fvprint::CopyKey::B));  // the copies wait for the next click
}

}  // namespace
}  // namespace printtest
