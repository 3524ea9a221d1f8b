// Tests of printing the 1099-B window's returns: the dot-matrix and PCL jobs against golden
// files and against positions typed from the form's layout tables, the 1096 pages with the
// form's type and final-return boxes, the alignment sample, the marks set only after the last
// job ended (cancel marks nothing), form images to PDF (every value of the templates' tokens,
// copy A values at their places, legal paper only for the pressure-seal set), the page places
// of the templates, and the control report and register listings to PDF with their counts,
// totals and TIN hash.
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>

#include "core/fvdm/FVDMod.h"
#include "forms/1099b/BPrint.h"
#include "forms/1099b/fmB.h"
#include "platform/ui/SilentAbort.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/DotMatrixDlg.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace bprinttest {
namespace {

using fvform::TPrintRequest;
using fvform::TPrintRunResult;
using printtest::ExpectGolden;
using printtest::PdfText;
using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

// The fullest of the four returns, printed by nearly all tests below. Profit and Aggregate are
// negative, so they come out in parentheses. Bartering is missing, which gives a zero amount to
// suppress. It has no CFSP either, and that puts it on the CFSP exception register.
const Values kBrokerSale = {{"TINType", "SSN"},
                            {"TIN", "123456789"},
                            {"Name1", "JOHN SMITH"},
                            {"Name2", "TRUST ACCT"},
                            {"Street", "1 MAIN ST"},
                            {"Apartment", "4B"},
                            {"City", "SPRINGFIELD"},
                            {"State", "IL"},
                            {"Zip", "62701"},
                            {"ZipExt", "1234"},
                            {"CB8949", "A"},
                            {"Description", "SHARES XYZ CORP"},
                            {"Acquisition", QDate(2014, 3, 4)},
                            {"Disposition", QDate(2015, 6, 30)},
                            {"Proceeds", "12345.67"},
                            {"Cost", "10000"},
                            {"Code", "W"},
                            {"Adjustments", "150.25"},
                            {"ShortTerm", true},
                            {"BasisReported", true},
                            {"Federal", "24"},
                            {"Gp", true},
                            {"Profit", "-300"},
                            {"UnrealLastYear", "40"},
                            {"UnrealThisYear", "60"},
                            {"Aggregate", "-280"},
                            {"State1", "WI"},
                            {"State1Tax", "5"},
                            {"State2", "IN"},
                            {"State2Tax", "1.5"},
                            {"Account", "B-1"},
                            {"Cusip", "123456789AB"},
                            {"SecondTINNotice", true},
                            {"Summary", true}};
// The opposite choice in each pair of boxes: long term, net proceeds and noncovered, with
// CorrectedG on top. Its 250 of Bartering is the sole bartering amount of the four returns, so any
// total of box 13 is exactly that.
const Values kBarterSale = {
    {"TINType", "EIN"},        {"TIN", "456789012"}, {"Name1", "ACME BARTER LLC"},
    {"Street", "7 MARKET ST"}, {"City", "AKRON"},    {"State", "OH"},
    {"Zip", "44308"},          {"CB8949", "E"},      {"CorrectedG", true},
    {"LongTerm", true},        {"Noncovered", true}, {"Gplc", true},
    {"LossNotAllowed", true},  {"Proceeds", "500"},  {"Bartering", "250"},
    {"Summary", true}};
// Street3 starts with two spaces, and the dot-matrix form is expected to keep them. With Form 8949
// letter X its copy B carries the text about a box that cannot be determined.
const Values kForeignSale = {
    {"TINType", "SSN"}, {"TIN", "333224444"},      {"Name1", "LEE FOO"},
    {"Foreign", true},  {"Street", "9 KING ST W"}, {"Street3", "  TORONTO ON M5V 2T6 CANADA"},
    {"CB8949", "X"},    {"Proceeds", "50"},        {"Summary", true}};
// Marked for the summary like the others, so Void alone must keep it out. Its 9999 is large enough
// to show in any total that takes it in by mistake.
const Values kVoidSale = {{"TINType", "SSN"},  {"TIN", "999999999"},    {"Name1", "VOID PERSON"},
                          {"Street", "2 ELM"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                          {"Zip", "62701"},    {"Proceeds", "9999"},    {"Void", true},
                          {"Summary", true}};

// A text at a 1-based line and column of a job (lines ended by CR LF).
struct At {
  // Both count from 1, as on the printed form's layout tables.
  int line, column;
  const char* text;
};
// Compares one stretch of a line. The text cut out is padded with blanks to the expected length,
// so a line that ends early counts as blank there: an expected " " passes whether the printer
// wrote a space or stopped before it.
void ExpectAt(const QByteArray& bytes, const At& a) {
  const QList<QByteArray> lines = bytes.split('\n');
  // Guards the indexing below; it ends this helper but not the calling test, which goes on with
  // its next place.
  ASSERT_LT(a.line - 1, lines.size()) << a.line;
  QByteArray line = lines.at(a.line - 1);
  // Removes the CR that splitting at LF leaves at the end.
  line.chop(line.endsWith('\r') ? 1 : 0);
  const QByteArray text(a.text);
  EXPECT_EQ(line.mid(a.column - 1, text.size()).leftJustified(text.size(), ' '), text)
      << "line " << a.line << " column " << a.column << ": [" << line.toStdString() << "]";
}

// Ground for all print tests. OpenB fills the table and opens the window, a test then hands
// BPrintLayout() to one of the runners (RunDotMatrix, RunLaser or RunGdi) or clicks the window's
// menu item, and the output is caught in a list of jobs, in a file or in a PDF.
class BPrintTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvB::Register();
  }
  // The rows are written before the window opens. The payer block is filled in here because tests
  // that call the runners directly skip the menu item that would otherwise build it. It is cleared
  // first, and value() gives an empty text for a line the client does not have, so nothing of an
  // earlier payer remains.
  fvform::TFormWindow* OpenB(const std::vector<Values>& rows) {
    AddReturns("T00B", rows);
    fvform::TFormWindow* w = Open(fi1099B);
    EXPECT_TRUE(w);
    ClientAddress = {};
    const QStringList p = fvform::PayerLinesFor(BPrintLayout().DotPayerLines);
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
    return w;
  }
  // Writes a readable marker through ScrambleOverlay, the form in which the laser printer expects
  // an overlay file. Finding the plain marker in a job therefore shows that it was unscrambled on
  // the way. The file is closed when f goes out of scope, before the caller uses the path.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

// --- dot matrix ---------------------------------------------------------------------------------

TEST_F(BPrintTest, DotMatrixFormsStandWhereTheLayoutSaysAndMarkAfterTheJob) {
  // Three of the four returns print, the void one is skipped. Because they keep the order of this
  // list, the place table below can name each form by its line offset.
  fvform::TFormWindow* w = OpenB({kBrokerSale, kBarterSale, kVoidSale, kForeignSale});
  ASSERT_TRUE(w);
  // The sink writes into this list through a pointer, so the list is declared before the printer
  // and outlives it. The same order is kept in the tests below.
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  TPrintRequest q;
  q.MarkPrinted = true;
  const TPrintRunResult r = fvform::RunDotMatrix(*w, BPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].Ended);
  // Three forms of 33 lines, two a page: the second page is filled.
  EXPECT_EQ(jobs[0].Bytes.count("\r\n"), 4 * 33);
  ExpectGolden(jobs[0].Bytes, "b_dot_forms.prn");
  const At places[] = {
      {3, 7, "ACME SUPPLY CO"},
      {4, 48, "A"},
      {7, 42, "SHARES XYZ CORP"},
      {9, 42, "03/04/2014"},
      {9, 56, "06/30/2015"},
      {11, 41, "    12345.67"},
      {11, 55, "    10000.00"},
      {13, 9, "31-1234567"},
      {13, 26, "123-45-6789"},
      {13, 47, "W"},
      {13, 55, "      150.25"},
      {15, 7, "JOHN SMITH"},
      {15, 52, "X"},
      {16, 7, "TRUST ACCT"},
      {16, 52, " "},
      {16, 65, "X"},
      {18, 7, "1 MAIN ST #4B"},
      {18, 41, "       24.00"},
      {18, 65, " "},
      {20, 52, "X"},
      {21, 7, "SPRINGFIELD"},
      {21, 52, " "},
      {24, 7, "B-1"},
      {24, 36, "X"},
      {24, 41, "(     300.00)"},
      {24, 55, "       40.00"},
      {26, 7, "123456789AB"},
      {27, 41, "       60.00"},
      {27, 55, "(     280.00)"},
      {28, 11, "WI"},
      {28, 29, "      5.00"},
      {29, 11, "IN"},
      {29, 29, "      1.50"},
      {29, 55, "            "},
      // The second form of the page (33 lines further down).
      {34, 33, "X"},
      {37, 48, "E"},
      {48, 52, " "},
      {49, 52, "X"},
      {49, 65, " "},
      {51, 65, "X"},
      {53, 52, " "},
      {54, 52, "X"},
      {54, 65, "X"},
      {62, 55, "      250.00"},
      // The second page: the foreign recipient's Street3 in place of the city line.
      {70, 48, "X"},
      {84, 7, "9 KING ST W"},
      {87, 7, "  TORONTO ON M5V 2T6 CANADA"},
  };
  for (const At& a : places) ExpectAt(jobs[0].Bytes, a);
  EXPECT_FALSE(jobs[0].Bytes.contains("VOID PERSON"));
  // The run's own list of marked returns and the marks in the table must agree.
  EXPECT_EQ(r.Marked.size(), 3);
  EXPECT_EQ(PrintedCount("T00B"), 3);
}

TEST_F(BPrintTest, DotMatrix1096HasTheFormsBoxesAndTheAlignmentSampleEveryMark) {
  SetClient({{"FinalReturn", true}});
  fvform::TFormWindow* w = OpenB({kBrokerSale, kBarterSale, kVoidSale, kForeignSale});
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  TPrintRequest q;
  q.Summary = true;
  // Switches the forms off so that the run makes the 1096 alone, as one job.
  q.Forms = false;
  fvform::RunDotMatrix(*w, BPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  // The 1096: count and amounts of the non-void returns marked for it (box 1d and box 13 make
  // the total), the final-return box and the 1099-B box.
  const At page[] = {{13, 7, "31-1234567"},     {13, 38, "3"}, {13, 46, "      24.00"},
                     {13, 63, "     13145.67"}, {14, 76, "X"}, {18, 49, "X"}};
  for (const At& a : page) ExpectAt(jobs[0].Bytes, a);
  // Two and no more: the final-return box and the box of the form's type. The count works because
  // no other text on this page holds a capital X.
  EXPECT_EQ(jobs[0].Bytes.count('X'), 2);

  QList<Job> align;
  fvprint::TGenericPrinter alignPrinter(std::make_unique<TMemorySink>(&align));
  alignPrinter.SuppressZero = true;
  TPrintRequest a;
  a.Summary = true;
  // Forms is left at its default here, so the run gives two jobs: the 1096 first, then a sample
  // form.
  a.Align = true;
  a.MarkPrinted = true;
  fvform::RunDotMatrix(*w, BPrintLayout(), alignPrinter, a);
  ASSERT_EQ(align.size(), 2);
  ExpectGolden(align[0].Bytes + align[1].Bytes, "b_dot_1096_align.prn");
  const QByteArray& sample = align[1].Bytes;
  EXPECT_EQ(sample.count("\r\n"), 33);
  EXPECT_TRUE(sample.contains(QByteArray(32, 'X')));
  const At marks[] = {{15, 52, "X"},
                      {16, 52, "X"},
                      {16, 65, "X"},
                      {18, 65, "X"},
                      {20, 52, "X"},
                      {21, 52, "X"},
                      {21, 65, "X"},
                      {24, 36, "X"},
                      {1, 33, " "},
                      {11, 41, "        0.00"},
                      {29, 55, "        0.00"},
                      {28, 29, "      0.00"}};
  for (const At& m : marks) ExpectAt(sample, m);
  // The table is as it was: four rows, with no sample row added, and nothing marked even though
  // MarkPrinted was asked for.
  EXPECT_EQ(w->txForm->recordCount(), 4);
  EXPECT_EQ(PrintedCount("T00B"), 0);
}

// The window's own menu item prints the selected return alone and marks only it.
TEST_F(BPrintTest, PrintFormsForTheSelectedRecordPrintsAndMarksOnlyThatReturn) {
  // "D" sends the menu item to the dot-matrix dialog, and the "file:" printer name writes the job
  // to a file that the test can read back.
  fvMain->Settings().ConfigLGD = "D";
  const QString file = dir.path() + "/selected.prn";
  fvMain->Settings().Printers[pkDotForm] = "file:" + file;
  fvform::TFormWindow* w = OpenB({kBrokerSale, kBarterSale, kForeignSale});
  ASSERT_TRUE(w);
  // The menu item works on the window's current record, so the second of three returns is
  // selected: printing the first or last by mistake would be noticed.
  ASSERT_TRUE(w->txForm->locate("Name1", {QString("ACME BARTER LLC")}));
  QAction* item = w->MenuItem("Print Forms for Selected Record...");
  ASSERT_TRUE(item);
  // The answers are queued before the item is triggered: a Yes to the question about the selected
  // recipient, then the handler for the print dialog.
  script.clear();
  script.setAcceptNotices(true);
  script.answer(fvui::DialogResult::Yes, "for the selected recipient only");
  script.answerDialog(
      QDialog::Rejected,
      [](QDialog& d) {
        auto& dlg = static_cast<TDotMatrixDlg&>(d);
        // A click flips a check box, so each is clicked only when it is not yet in the state
        // wanted. This way the test does not depend on what the dialog starts with.
        if (dlg.chSummary->isChecked()) dlg.chSummary->click();
        if (!dlg.chForm->isChecked()) dlg.chForm->click();
        if (!dlg.chMarkPrinted->isChecked()) dlg.chMarkPrinted->click();
        dlg.bPrint->click();
      },
      "TDotMatrixDlg");
  try {
    item->trigger();
  } catch (const fvui::SilentAbort&) {
  }
  // No scripted answer may be left over. Since SilentAbort is swallowed above, this is what shows
  // that the question and the dialog really came up.
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  const QByteArray printed = printtest::ReadAll(file);
  EXPECT_TRUE(printed.contains("ACME BARTER LLC"));
  EXPECT_FALSE(printed.contains("JOHN SMITH"));
  EXPECT_FALSE(printed.contains("LEE FOO"));
  EXPECT_EQ(PrintedCount("T00B"), 1);
  // Back at 0 after the run, so the limit to one record does not stay with the window.
  EXPECT_EQ(w->PrintOnlyCounter, 0);
}

// Print Forms on the dot-matrix printer builds the payer block with the narrow builder, the
// second name line kept: a city line of 33 to 40 characters is made to fit 32 (the city cut), so
// the state and the whole ZIP code stay on the form.
TEST_F(BPrintTest, DotMatrixPayerCityLineIsMadeToFitThirtyTwoCharacters) {
  // The full line "NORTH SPRINGFIELD HEIGHTS IL 62701-1234" has 39 characters. The state and ZIP
  // code with their spaces take 14 of the 32, which leaves 18 for the city: the cut falls just
  // behind SPRINGFIELD, and the line comes to 31 characters.
  SetClient({{"Name2", "BROKERAGE DIVISION"},
             {"City", "NORTH SPRINGFIELD HEIGHTS"},
             {"State", "IL"},
             {"Zip", "62701"},
             {"ZipExt", "1234"}});
  fvMain->Settings().ConfigLGD = "D";
  const QString file = dir.path() + "/narrow.prn";
  fvMain->Settings().Printers[pkDotForm] = "file:" + file;
  fvform::TFormWindow* w = OpenB({kBrokerSale});
  ASSERT_TRUE(w);
  QAction* item = w->MenuItem("Print Forms for Selected Record...");
  ASSERT_TRUE(item);
  script.clear();
  script.setAcceptNotices(true);
  script.answer(fvui::DialogResult::Yes, "for the selected recipient only");
  script.answerDialog(
      QDialog::Rejected,
      [](QDialog& d) {
        auto& dlg = static_cast<TDotMatrixDlg&>(d);
        if (dlg.chSummary->isChecked()) dlg.chSummary->click();
        if (!dlg.chForm->isChecked()) dlg.chForm->click();
        dlg.bPrint->click();
      },
      "TDotMatrixDlg");
  try {
    item->trigger();
  } catch (const fvui::SilentAbort&) {
  }
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  const QString printed = QString::fromLatin1(printtest::ReadAll(file));
  // The second name line is still there although the block is the narrow one.
  EXPECT_TRUE(printed.contains("BROKERAGE DIVISION"));
  EXPECT_TRUE(printed.contains("NORTH SPRINGFIELD IL 62701-1234")) << printed.toStdString();
  EXPECT_FALSE(printed.contains("HEIGHTS"));
}

// --- laser ---------------------------------------------------------------------------------------

TEST_F(BPrintTest, LaserCopiesPutTheOverlayAtEachPageStartAndMarkOnlyAfterTheLastPass) {
  // Two copies of the same returns, one job each. Copy A has no overlay and shows the full TIN;
  // copy B has an overlay and the shortened TIN.
  fvform::TFormWindow* w = OpenB({kBrokerSale, kBarterSale, kVoidSale, kForeignSale});
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  TPrintRequest q;
  q.MarkPrinted = true;
  q.TruncateTIN = true;
  // The value -1 means not sampled yet. If the status callback were never called during the second
  // job, it would stay -1 and the check for 0 below would fail.
  int marksBeforeLastPass = -1;
  q.Status = [&](const QString& s) {
    // A second job in the list means the last pass has begun. Its first "Printing" message takes
    // the count of marks at that moment and later messages leave it alone. It has to be 0, as a
    // run stopped now would still have a copy missing.
    if (s.startsWith("Printing") && jobs.size() == 2 && marksBeforeLastPass < 0)
      marksBeforeLastPass = PrintedCount("T00B");
  };
  // The order of this list is the order of the jobs: jobs[0] is copy A and jobs[1] copy B.
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("BB.OVR"), false, false}};
  const TPrintRunResult r = fvform::RunLaser(*w, BPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "b_laser_ab.pcl");
  EXPECT_FALSE(jobs[0].Bytes.contains("<OVERLAY"));
  // TruncateTIN is on for the whole run, yet copy A keeps all nine digits.
  EXPECT_TRUE(jobs[0].Bytes.contains("123-45-6789"));
  EXPECT_TRUE(jobs[1].Bytes.startsWith("<OVERLAY BB.OVR>"));
  // Three returns at two a page make two pages, with one overlay at the start of each.
  EXPECT_EQ(jobs[1].Bytes.count("<OVERLAY BB.OVR>"), 2);
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-6789"));
  EXPECT_FALSE(jobs[1].Bytes.contains("123-45-6789"));
  // Copy A takes the recipient's name in its own box; copy B the three Form 8949 lines.
  EXPECT_FALSE(jobs[0].Bytes.contains("SHORT-TERM"));
  EXPECT_TRUE(jobs[1].Bytes.contains("SHORT-TERM"));
  EXPECT_TRUE(jobs[1].Bytes.contains("NOT REPORTED TO IRS"));
  EXPECT_EQ(marksBeforeLastPass, 0);
  EXPECT_EQ(r.Marked.size(), 3);
  EXPECT_EQ(PrintedCount("T00B"), 3);

  // A new list and printer, so the job of the summary run is not mixed with the two above. It
  // prints with copy B's pass alone and is checked against its own golden file.
  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  summaryPrinter.SuppressZero = true;
  TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*w, BPrintLayout(), summaryPrinter, {copies[1]}, s, true);
  ASSERT_EQ(summary.size(), 1);
  ExpectGolden(summary[0].Bytes, "b_laser_1096.pcl");
}

// The payer's state numbers: cut to 11 characters on the dot-matrix form, and on the laser form
// a number longer than 11 characters goes in the compressed font.
TEST_F(BPrintTest, StateNumbersAreCutOnDotMatrixAndCompressedOnLaserWhenLong) {
  // The numbers are stored for client ABC before the window opens. WI-12345678 has exactly 11
  // characters and IN-123456789 has 12, so the two lie on either side of the limit.
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  const std::pair<const char*, const char*> ids[] = {{"WI", "WI-12345678"}, {"IN", "IN-123456789"}};
  for (const auto& [state, id] : ids) {
    csid.append();
    csid.fieldByName("ClientID").setAsString("ABC");
    csid.fieldByName("State").setAsString(state);
    csid.fieldByName("StateID").setAsString(id);
    csid.post();
  }
  fvform::TFormWindow* w = OpenB({kBrokerSale});
  ASSERT_TRUE(w);
  QList<Job> dot;
  fvprint::TGenericPrinter dotPrinter(std::make_unique<TMemorySink>(&dot));
  fvform::RunDotMatrix(*w, BPrintLayout(), dotPrinter, TPrintRequest());
  ASSERT_EQ(dot.size(), 1);
  // The blank at the end of the expected text is part of the check: the twelfth column must be
  // empty. For IN it shows that the final 9 was dropped.
  ExpectAt(dot[0].Bytes, {28, 17, "WI-12345678 "});
  ExpectAt(dot[0].Bytes, {29, 17, "IN-12345678 "});

  QList<Job> laser;
  fvprint::TLaserPrinter laserPrinter(std::make_unique<TMemorySink>(&laser));
  fvform::RunLaser(*w, BPrintLayout(), laserPrinter, {{"Copy B", Overlay("BB.OVR"), false, false}},
                   TPrintRequest(), true);
  ASSERT_EQ(laser.size(), 1);
  // The tail of the PCL sequence that selects 16.67 characters to the inch; "(s0p12h" below
  // selects 12.
  const QByteArray compressed = "(s0p16.67h";
  const QByteArray& pcl = laser[0].Bytes;
  const qsizetype longAt = pcl.indexOf("IN-123456789"), shortAt = pcl.indexOf("WI-12345678");
  // Both numbers must have been found, because the searches below run backwards from these
  // offsets.
  ASSERT_GT(longAt, 0);
  ASSERT_GT(shortAt, 0);
  // The font in force at a text is the one selected last before it. Searching back from the long
  // number, the compressed font must be the nearer of the two; from the short number it must be
  // the 12-pitch font.
  EXPECT_GT(pcl.lastIndexOf(compressed, longAt), pcl.lastIndexOf("(s0p12h", longAt));
  EXPECT_LT(pcl.lastIndexOf(compressed, shortAt), pcl.lastIndexOf("(s0p12h", shortAt));
}

TEST_F(BPrintTest, ACancelledLaserRunMarksNothing) {
  fvform::TFormWindow* w = OpenB({kBrokerSale, kBarterSale, kForeignSale});
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  TPrintRequest q;
  q.MarkPrinted = true;
  int asked = 0;
  // Answers no four times and yes from the fifth call on, so the run has already started when it
  // is cancelled.
  q.CancelRequested = [&] { return ++asked > 4; };
  const TPrintRunResult r = fvform::RunLaser(
      *w, BPrintLayout(), printer,
      {{"Copy A", QString(), false, true}, {"Copy B", Overlay("BB.OVR"), false, false}}, q, true);
  EXPECT_TRUE(r.Cancelled);
  ASSERT_GE(jobs.size(), 1);
  // The job that was open is aborted, not ended, and the marks asked for by MarkPrinted are not
  // set.
  EXPECT_TRUE(jobs.last().Aborted);
  EXPECT_EQ(PrintedCount("T00B"), 0);
}

// --- form images ---------------------------------------------------------------------------------

class BGdiTest : public BPrintTest {
 protected:
  // Runs the form images of the open window. The lambda stands in for the choice of a printer: for
  // each document the run asks for, it notes the name in opened, with " legal" added for the long
  // paper, and returns a PDF of that name in the test's folder.
  TPrintRunResult Run(fvprint::TCopySelection& copies, const TPrintRequest& q) {
    fvprint::TBuiltInTemplateStore store;
    auto open = [this](const QString& name, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      opened << name + (legal ? " legal" : "");
      return std::make_unique<fvprint::TPdfDocument>(dir.path() + "/" + name + ".pdf", legal, 150);
    };
    return fvform::RunGdi(*window, BPrintLayout(), copies, store, open, q, {});
  }
  // Rebuilds the document name that the run passes to open, the window's title with the copy in
  // parentheses; the two must stay alike for the tests to find their files.
  QString Pdf(const QString& copy) {
    return dir.path() + "/" + window->windowTitle() + " (" + copy + ").pdf";
  }
  // The documents in the order in which they were opened.
  QStringList opened;
};

TEST_F(BGdiTest, CopyBShowsEveryValueOfTheTemplatesTokensAndNoToken) {
  // The three returns are picked so that together they fill all the values listed below: the
  // barter return brings 250.00 and the long-term lines, the foreign one its address line and the
  // text for a box that cannot be determined.
  ASSERT_TRUE(OpenB({kBrokerSale, kBarterSale, kForeignSale}));
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-B"));
  copies.Check(fvprint::CopyKey::B, true);
  TPrintRequest q;
  q.TruncateTIN = true;
  const TPrintRunResult r = Run(copies, q);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  const QString text = PdfText(Pdf("B"));
  // Reading the page needs the pdftotext program. Without it the test is reported as skipped, and
  // the checks above on the run itself have still been made.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Negative amounts are looked up as "300.00)" without the opening parenthesis, because blanks of
  // the mask stand between it and the first digit.
  for (const char* v : {"ACME SUPPLY CO",
                        "31-1234567",
                        "XXX-XX-6789",
                        "JOHN SMITH",
                        "1 MAIN ST",
                        "B-1",
                        "123456789AB",
                        "SHARES XYZ CORP",
                        "03/04/2014",
                        "06/30/2015",
                        "12345.67",
                        "10000.00",
                        "150.25",
                        "24.00",
                        "300.00)",
                        "40.00",
                        "60.00",
                        "280.00)",
                        "250.00",
                        "5.00",
                        "1.50",
                        "SHORT-TERM",
                        "REPORTED TO IRS",
                        "LONG-TERM",
                        "NOT REPORTED TO IRS",
                        "CANNOT DETERMINE",
                        "THE BOX TO CHECK",
                        "TORONTO ON M5V 2T6 CANADA",
                        "Copy B"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_FALSE(text.contains("123-45-6789"));
  // A tilde left on the page would be a template token that no value replaced.
  EXPECT_FALSE(text.contains("~"));
  EXPECT_TRUE(opened.size() == 1 && !opened[0].endsWith("legal"));
}

// The box of a word on a PDF page (points from the top left), read by pdftotext -bbox.
std::optional<QRectF> WordBox(const QString& pdf, const QString& word) {
  // Gives nothing if pdftotext cannot be started or takes longer than 20 seconds, and also if the
  // word is not on the page. The word must match a whole word of the output, so "A" does not find
  // "ACME", and a text with a space in it cannot be found. Of several equal words the first one
  // counts.
  QProcess p;
  p.start("pdftotext", {"-bbox", pdf, "-"});
  if (!p.waitForFinished(20000)) return std::nullopt;
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpression re(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">" +
      QRegularExpression::escape(word) + "</word>");
  // The word is escaped in the pattern, since values such as "300.00)" hold characters with a
  // meaning in regular expressions.
  const QRegularExpressionMatch m = re.match(html);
  if (!m.hasMatch()) return std::nullopt;
  return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}
// Where a word starts: its left edge and its base.
std::optional<QPointF> WordAt(const QString& pdf, const QString& word) {
  const std::optional<QRectF> box = WordBox(pdf, word);
  if (!box) return std::nullopt;
  // The y of these boxes grows downwards, so the bottom edge is the base of the word.
  return QPointF(box->left(), box->bottom());
}

TEST_F(BGdiTest, CopyAPutsEachValueAtItsLineAndColumnAndThePressureSealNeedsLegalPaper) {
  // The two copies are run together to show that the paper is chosen for each document: opened[0]
  // is copy A on letter paper and opened[1] the pressure-seal set on legal.
  ASSERT_TRUE(OpenB({kBrokerSale}));
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-B"));
  copies.Check(fvprint::CopyKey::A, true);
  copies.Check(fvprint::CopyKey::PressureSeal, true);
  TPrintRequest q;
  q.TruncateTIN = true;  // never on the federal copy A
  const TPrintRunResult r = Run(copies, q);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(opened.size(), 2);
  EXPECT_FALSE(opened[0].endsWith("legal"));
  EXPECT_TRUE(opened[1].endsWith("legal"));
  if (PdfText(Pdf("A")).isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Line (1/6 inch) and column (1/10 inch, the first at the left edge) of the federal copy A,
  // typed from the form's table: the word's left edge at the column and its base at the line,
  // within a small tolerance.
  const struct {
    const char* word;
    double line, column;
  } places[] = {{"ACME", 5.6, 6.5},
                {"31-1234567", 15, 10},
                {"123-45-6789", 15, 27},
                {"A", 5.6, 47.9},
                {"JOHN", 16.9, 6.5},
                {"TRUST", 17.9, 6.5},
                {"SPRINGFIELD", 23, 6.5},
                {"B-1", 25.8, 7},
                {"123456789AB", 27.8, 7},
                {"SHARES", 8.8, 40.9},
                {"03/04/2014", 10.8, 43},
                {"06/30/2015", 10.8, 57},
                {"12345.67", 12.8, 41},
                {"10000.00", 12.8, 55},
                {"W", 14.8, 47},
                {"300.00)", 25.8, 41},
                {"280.00)", 28.8, 55},
                {"WI", 29.8, 10},
                {"IN", 31, 10}};
  for (const auto& p : places) {
    const std::optional<QPointF> at = WordAt(Pdf("A"), p.word);
    ASSERT_TRUE(at.has_value()) << p.word;
    const double x = at->x() / 72.0, base = at->y() / 72.0;
    const double left = (p.column - 1) / 10;
    // The decimal point tells amounts from other texts, as none of the other words in the table
    // has one.
    if (QString(p.word).contains(".")) {
      // Amounts stand right-aligned in their mask's width: the left edge lies within it.
      EXPECT_GE(x, left - 0.02) << p.word;
      // At ten characters to the inch an amount's mask is up to about 1.4 inches wide, and the
      // shorter the number, the further right it starts.
      EXPECT_LE(x, left + 1.4) << p.word;
    } else {
      EXPECT_NEAR(x, left, 0.05) << p.word;
    }
    EXPECT_NEAR(base, p.line / 6, 0.1) << p.word;
  }
}

// On the federal copy A a payer's state number longer than 12 characters is set in 8 points.
TEST_F(BGdiTest, CopyAPrintsALongStateNumberInTheSmallerFont) {
  // WI-1234567890 has 13 characters and IN-123456789 has 12, so one is just over the limit and the
  // other just within it. The limit here is one character more than on the dot-matrix and laser
  // forms.
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  const std::pair<const char*, const char*> ids[] = {{"WI", "WI-1234567890"},
                                                     {"IN", "IN-123456789"}};
  for (const auto& [state, id] : ids) {
    csid.append();
    csid.fieldByName("ClientID").setAsString("ABC");
    csid.fieldByName("State").setAsString(state);
    csid.fieldByName("StateID").setAsString(id);
    csid.post();
  }
  ASSERT_TRUE(OpenB({kBrokerSale}));
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-B"));
  copies.Check(fvprint::CopyKey::A, true);
  const TPrintRunResult r = Run(copies, TPrintRequest());
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  if (PdfText(Pdf("A")).isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  const std::optional<QRectF> longer = WordBox(Pdf("A"), "WI-1234567890");
  const std::optional<QRectF> twelve = WordBox(Pdf("A"), "IN-123456789");
  // Covers both words before their boxes are read; a missing one would otherwise be an empty
  // optional.
  ASSERT_TRUE(longer && twelve);
  // Compares the two heights with each other and not with a fixed size. The margin of a tenth
  // keeps small differences in measuring from passing as a smaller font.
  EXPECT_LT(longer->height(), twelve->height() * 0.9);
  // Column 17 is (17 - 1) / 10 = 1.6 inches; the smaller font must not move the start of the
  // number.
  EXPECT_NEAR(longer->left() / 72.0, 1.6, 0.05);  // both at column 17
  EXPECT_NEAR(twelve->left() / 72.0, 1.6, 0.05);
}

// The templates' places on a page, typed from the form's page-geometry table.
TEST(BPagePlaces, EveryTemplateSitsWhereTheTableSays) {
  // templates picks the composition by how many templates it puts on a page, and which is the
  // piece within it. With three, the last piece starts at 11 inches and is 2.75 high, ending at
  // 13.75, which is why that composition alone needs legal paper.
  const struct {
    int templates, which;
    double width, height, left, top;  // top: for one or two templates added to the slot's top
  } rows[] = {{3, 0, 7.5, 4.5, 0.625, 0.6}, {3, 1, 7.3, 4.75, 0.625, 5.25},
              {3, 2, 7.3, 2.75, 0.5, 11},   {1, 0, 7.3, 5.0, 0.5, 0.35},
              {2, 0, 7.3, 5.0, 0.5, 0.35},  {2, 1, 7.5, 4.5, 0.5, 0.25}};
  const fvform::TFormPrintLayout& layout = BPrintLayout();
  ASSERT_EQ(layout.Slots, 2);
  for (const auto& r : rows) {
    // Checked before the lookup below, so that a missing composition is reported as such.
    ASSERT_TRUE(layout.Compositions.contains(r.templates)) << r.templates;
    const fvprint::TemplateComposition& c = layout.Compositions[r.templates];
    EXPECT_EQ(c.Legal, r.templates == 3) << r.templates;
    // With two templates the second piece belongs to the lower half of the page; a single template
    // is looked at in the upper half.
    const int placeSlot = r.templates == 2 ? r.which : 0;
    const QRectF at = fvprint::PlacePiece(c.Pieces[r.which], 0, 2, 0, 0).Inches;
    // A slot is 5.5 inches high, half a letter page. The second of two templates is thus expected
    // at 5.5 + 0.25 = 5.75 inches, while the tops for three templates are already measured from
    // the page's edge.
    const double top = r.templates == 3 ? r.top : 5.5 * placeSlot + r.top;
    EXPECT_NEAR(at.width(), r.width, 1e-9) << r.templates << "/" << r.which;
    EXPECT_NEAR(at.height(), r.height, 1e-9) << r.templates << "/" << r.which;
    EXPECT_NEAR(at.left(), r.left, 1e-9) << r.templates << "/" << r.which;
    EXPECT_NEAR(at.top(), top, 1e-9) << r.templates << "/" << r.which;
  }
}

// --- control report and registers ------------------------------------------------------------

TEST_F(BPrintTest, ControlReportCountsEveryReturnAndTotalsAndHashesTheNonVoidOnes) {
  // All four returns are listed, the void one with its mark, but the totals and the hash take in
  // three.
  fvform::TFormWindow* w = OpenB({kBrokerSale, kBarterSale, kVoidSale, kForeignSale});
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/b_control.pdf";
  // The report is a raw pointer that the test has to delete. The hash total is read after
  // WritePdf, which runs the report, and before the delete.
  TrptRegister* r =
      BPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
  ASSERT_TRUE(r->WritePdf(path));
  // The hash is the plain sum of the TINs, 913470245 for these three. The void return's 999999999
  // would change it plainly.
  EXPECT_EQ(r->HashTotal(), 123456789LL + 456789012LL + 333224444LL);
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Proceeds of $12,895.67 are 12345.67 + 500 + 50, without the bartering that the 1096 adds in.
  // The other totals each come from a single return, and Profit and Aggregate keep their
  // parentheses.
  for (const QString& e : {QString("1099-B Control Report"),
                           QString("Total recipients recorded:"),
                           QString::number(123456789LL + 456789012LL + 333224444LL),
                           QString("$12,895.67"),
                           QString("$10,000.00"),
                           QString("$150.25"),
                           QString("$24.00"),
                           QString("($300.00)"),
                           QString("$40.00"),
                           QString("$60.00"),
                           QString("($280.00)"),
                           QString("$250.00"),
                           QString("$5.00"),
                           QString("$1.50"),
                           QString("1d - Proceeds"),
                           QString("13 - Bartering"),
                           QString("Total State #2 Tax WH"),
                           QString("VOID"),
                           QString("CORR-G"),
                           QString("(Foreign)"),
                           QString("W: Wash Sales"),
                           QString("Short-term gain (loss)"),
                           QString("Long-term gain (loss)"),
                           QString("Basis Reported to IRS"),
                           QString("Noncovered security"),
                           QString("Reported: Gross Proceeds"),
                           QString("Reported: Net Proceeds"),
                           QString("Loss not allowed on Proceeds"),
                           QString("Applicable check box on Form 8949:"),
                           QString("CUSIP No."),
                           QString("2nd Notice"),
                           QString("XXX-XX-6789"),
                           QString("ACCT: B-1"),
                           QString("WI Tax"),
                           QString("ST #1 Tax"),
                           QString("03/04/14"),
                           QString("TORONTO ON M5V 2T6 CANADA")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  EXPECT_FALSE(text.contains("123-45-6789"));
  // This is the total with the void return taken in: 12895.67 + 9999.00.
  EXPECT_FALSE(text.contains("$22,894.67"));  // the void return's 9,999.00 is not in the total
}

TEST_F(BPrintTest, RegisterVariantsListOnlyTheirReturnsAndLeaveTheTableUnfiltered) {
  // Each return is shaped for one of the registers. The first has the digits 123456789 as its TIN,
  // which counts as missing, and no CFSP. The second has the TIN matching result 2, which is
  // listed as an error. The third has result 5, which is not, and a CFSP, so it appears in the
  // plain listing alone.
  Values missing = kBrokerSale;
  missing["TIN"] = QString("123456789");
  missing["Name1"] = QString("RUN OF DIGITS");
  Values mismatched = kBarterSale;
  mismatched["BulkTinResult"] = QString("2");
  mismatched["CFSP"] = QString("25");
  Values matched = kForeignSale;
  matched["BulkTinResult"] = QString("5");
  matched["CFSP"] = QString("25");
  fvform::TFormWindow* w = OpenB({missing, mismatched, matched});
  ASSERT_TRUE(w);
  struct Case {
    int mode;  // 0 listing, 1 missing TIN, 2 TIN matching error, 3 CFSP exception
    // title and listed must be in the PDF's text, left must not be.
    QStringList title, listed, left;
  };
  const Case cases[] = {
      {0,
       {"1099-B Register Listing", "Sorted by"},
       {"RUN OF DIGITS", "ACME BARTER LLC", "LEE FOO"},
       {}},
      {1, {"1099-B Missing TIN Register"}, {"RUN OF DIGITS"}, {"ACME BARTER LLC", "LEE FOO"}},
      {2,
       {"1099-B TIN Matching Error Register"},
       {"ACME BARTER LLC"},
       {"RUN OF DIGITS", "LEE FOO"}},
      {3, {"1099-B CFSP Exception Register"}, {"RUN OF DIGITS"}, {"ACME BARTER LLC", "LEE FOO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const QString path = dir.path() + QString("/b_register%1.pdf").arg(c.mode);
    Trpt1099Register* r =
        BPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
    // All three modes are set in each round, at most one of them to true; with all of them false
    // the report is the plain listing.
    r->SetMissingTINMode(c.mode == 1);
    r->SetTINMatchingErrorMode(c.mode == 2);
    r->SetCFSPExceptionMode(c.mode == 3);
    ASSERT_TRUE(r->WritePdf(path));
    delete r;
    // Checked after the report is deleted: whatever filter a register used to pick its returns,
    // the window's table shows all three again.
    EXPECT_EQ(w->txForm->recordCount(), 3);
    const QString text = PdfText(path);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& e : c.title + c.listed) EXPECT_TRUE(text.contains(e)) << e.toStdString();
    for (const QString& e : c.left) EXPECT_FALSE(text.contains(e)) << e.toStdString();
    // The notice belongs to the first return, which modes 0, 1 and 3 list. The missing-TIN
    // register lists it without the notice, so the text is expected in modes 0 and 3.
    EXPECT_EQ(text.contains("2nd Notice"), c.mode == 0 || c.mode == 3);
  }
}

}  // namespace
}  // namespace bprinttest
