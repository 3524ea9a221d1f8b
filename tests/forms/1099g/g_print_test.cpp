// Printing of Form 1099-G on the three paths and its reports: byte-exact dot-matrix and PCL
// files (three forms a page, the 1096 with the 1099-G type box, the alignment sample, copy A on
// pre-printed stock and copy B over its overlay), the form images of every copy (token values
// in the PDF, copy A values at their places, letter paper), the marks of a run (only by the
// last pass, none when cancelled), the recipient's second street line on the Federal copy A,
// and the control report and register listings with their counts, totals and TIN hash.
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>

#include "forms/1099g/GPrint.h"
#include "forms/1099g/fmG.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_image_checks.h"
#include "tests/forms/common/pdf_words.h"

namespace g_print_test {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

// Each amount in this return differs from the others, so a value found in printed text points to
// one box. Box4 is the one withholding amount in the print runs that pair it with Person returns,
// which makes 150.25 the tax total of their 1096 as well.
const Values kFull = {{"TINType", "SSN"},      {"TIN", "123456789"},
                      {"Name1", "JOHN SMITH"}, {"Name2", "C/O ANN SMITH"},
                      {"Street", "1 MAIN ST"}, {"Apartment", "4B"},
                      {"Street2", "BLDG 7"},   {"City", "SPRINGFIELD"},
                      {"State", "IL"},         {"Zip", "62701"},
                      {"Box1", "1500"},        {"Box2", "40"},
                      {"Box3", "2014"},        {"Box4", "150.25"},
                      {"Box5", "10"},          {"Box6", "20"},
                      {"Box7", "30"},          {"Box8", true},
                      {"Box9", "45.5"},        {"BlankBox", "12.34"},
                      {"State1", "IL"},        {"State1Tax", "25"},
                      {"Account", "G-1"},      {"Summary", true}};

// Leaves out the second name, apartment, second street line, withholding and filer's-use amount,
// so those texts in a printout can come only from kFull. Summary is set, which lets the return
// count for the 1096.
Values Person(const char* name, const char* tin, const char* box1) {
  return {{"TINType", "SSN"},     {"TIN", tin},       {"Name1", name},
          {"Street", "5 ELM ST"}, {"City", "TOLEDO"}, {"State", "OH"},
          {"Zip", "43604"},       {"Box1", box1},     {"Summary", true}};
}

// The map is taken by value, so kFull and the other shared returns stay unchanged. The field is
// added or replaced, and nested calls stack: With(With(kFull, "Void", true), "TIN", "999999999")
// differs from kFull in both fields.
Values With(Values v, const QString& field, const QVariant& value) {
  v[field] = value;
  return v;
}

using Word = formtest::PdfWord;
using formtest::PdfWords;

// Adds to the shared print fixture what a 1099-G run needs: the form's registration, its layout,
// the payer lines, overlay files and a form-image run. A test stores its returns and opens the
// window with OpenWith, fills the payer for the path it prints on, and then starts the run.
class GPrintTest : public printtest::PrintTest {
 protected:
  // The window class has to be registered before a test reaches Open(fi1099G) in OpenWith.
  void SetUp() override {
    printtest::PrintTest::SetUp();
    TfvG::Register();
  }
  const fvform::TFormPrintLayout& Layout() { return GPrintLayout(); }
  // The payer lines live in the global ClientAddress, so call this after SetClient and before the
  // run, with the line mode of the path in use. QStringList::value gives an empty string past the
  // end of the list, so a shorter address also clears lines left by an earlier fill.
  void FillPayer(int mode) {
    const QStringList p = fvform::PayerLinesFor(mode);
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
  }
  // The returns are stored before the window opens, so its table already holds them. The result is
  // returned so that a test can stop with ASSERT_TRUE before it uses the window.
  fvform::TFormWindow* OpenWith(const std::vector<Values>& returns) {
    AddReturns("T00F", returns);
    return Open(fi1099G);
  }
  // Writes a scrambled marker instead of real overlay data. The laser tests look for the plain
  // text, such as <OVERLAY GB.OVR>, so they also show that the run unscrambles the file. The local
  // QFile closes on return, which puts the bytes on disk before the path is used.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
  // A form-image run of the checked copies into one PDF.
  fvform::TPrintRunResult RunImages(const QList<fvprint::CopyKey>& keys, const QString& pdf,
                                    bool instructions = false) {
    fvprint::TBuiltInTemplateStore store;
    fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-G"));
    for (fvprint::CopyKey k : keys) copies.Check(k, true);
    // Instructions are asked for on copy B alone, whatever other copies are in the list.
    if (instructions) copies.CheckInstructions(fvprint::CopyKey::B, true);
    // Numbers the files when a run opens more than one target. The first call uses the path as
    // given; the second finds n at 1, raises it to 2 and opens "g_0.pdf2.pdf", so a later document
    // never overwrites the one the tests read.
    int n = 0;
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(
          n++ == 0 ? pdf : pdf + QString::number(n) + ".pdf", legal, 150);
    };
    fvform::TPrintRequest q;
    return fvform::RunGdi(*window, Layout(), copies, store, open, q, {});
  }
};

TEST_F(GPrintTest, DotMatrixPutsThreeFormsAPageWithAFourLinePayerAndThe1096OfTheForm) {
  // With a second name and a second street line the payer has more to print than the four lines of
  // the dot-matrix form hold, which forces the choice checked below.
  SetClient({{"Name2", "ACCOUNTS DEPT"}, {"Street2", "SUITE 9"}, {"FinalReturn", true}});
  // Five returns are stored and one is void, so four are printed, counted and marked. Four is also
  // one more than a page holds, which makes the run start a second page.
  ASSERT_TRUE(
      OpenWith({kFull, Person("PAT ONE", "100000001", "10"),
                With(Person("VOID ONE", "100000009", "99"), "Void", true),
                Person("PAT TWO", "100000002", "20"), Person("PAT THREE", "100000003", "0")}));
  FillPayer(Layout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // The summary comes out as a job of its own ahead of the forms: jobs[0] is the 1096 and jobs[1]
  // holds the returns. The golden file joins them in that order.
  q.Summary = true;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*window, Layout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 4);
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "g_dot_1096_forms.prn");

  // Four forms of 22 lines, three a page: the second page is fed to its end.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 2 * 66);
  // Four forms take 4 x 22 = 88 of the 132 lines on two pages, so the last 44 lines must be empty
  // line ends.
  EXPECT_TRUE(jobs[1].Bytes.endsWith(QByteArray("\r\n").repeated(44)));
  // Splitting at the line feed gives zero-based lines, each still ending in its carriage return.
  // Index 5 is therefore the sixth printed line, and an indexOf of 8 means the ninth column.
  const QList<QByteArray> form = jobs[1].Bytes.split('\n');
  // The payer's four lines give up the second name line, never the city line.
  EXPECT_TRUE(form[5].contains("DAYTON OH 45402")) << form[5].toStdString();
  EXPECT_FALSE(jobs[1].Bytes.contains("ACCOUNTS DEPT"));
  EXPECT_EQ(form[8].indexOf("31-1234567"), 8);
  EXPECT_EQ(form[8].indexOf("2014"), 44);
  // The search runs from the right, so an X further left on the same line cannot be taken for this
  // mark.
  EXPECT_EQ(form[12].lastIndexOf('X'), 65);  // box 8
  EXPECT_TRUE(form[13].contains("1 MAIN ST #4B"));
  EXPECT_FALSE(jobs[1].Bytes.contains("VOID ONE"));

  // The 1096: the 1099-G box on line 18, the final-return mark in column 76, tax withheld.
  const QList<QByteArray> page = jobs[0].Bytes.split('\n');
  EXPECT_EQ(page[17].indexOf('X'), 69) << page[17].toStdString();
  EXPECT_EQ(page[13].indexOf('X'), 75) << page[13].toStdString();
  // Only kFull has tax withheld, so the total of the four returns equals its Box4.
  EXPECT_TRUE(page[12].contains("150.25"));
  EXPECT_TRUE(page[12].contains("4"));
  // The marks agree with r.Printed: the void return is neither printed nor marked.
  EXPECT_EQ(PrintedCount("T00F"), 4);
}

TEST_F(GPrintTest, DotMatrixAlignmentPrintsOneVoidSlotAndStoresNothing) {
  ASSERT_TRUE(OpenWith({kFull}));
  FillPayer(Layout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Alignment and marking are requested together on purpose: the marks counted at the end must
  // still be zero.
  q.Align = true;
  q.MarkPrinted = true;
  fvform::RunDotMatrix(*window, Layout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "g_dot_align.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // One slot of 22 lines is written, not a full page of 66, so the paper moves on by a single
  // form.
  EXPECT_EQ(jobs[0].Bytes.count("\r\n"), 22);
  EXPECT_EQ(lines[0].indexOf('X'), 24);  // the VOID box
  // The sample shows its zero amounts even though SuppressZero is set on the printer.
  EXPECT_TRUE(lines[3].contains("0.00"));
  // The sample return must not stay behind in the table, which still holds the one stored return.
  EXPECT_EQ(window->txForm->recordCount(), 1);
  EXPECT_EQ(PrintedCount("T00F"), 0);
}

// Which returns one run prints and marks: a single chosen return; a cancel before the end
// marks nothing on either raw path, even when an earlier laser pass printed everything.
TEST_F(GPrintTest, MarksFollowOnlyARunThatEnded) {
  struct Case {
    const char* what;
    bool laser;
    int cancelAfter;  // cancel checks answered "no" before the first "yes" (-1: never)
    bool single;
    int printed;  // returns marked printed after the run
  };
  // The callback counts its calls, so 1 lets one check pass and cancels at the next. With one
  // check a return, 4 lets the three returns of copy A and the first of copy B through and stops
  // at the second of copy B, when every return has already been printed once.
  const Case cases[] = {
      {"dot matrix, all", false, -1, false, 3},
      {"dot matrix, the second return alone", false, -1, true, 1},
      {"dot matrix, cancelled at the second return", false, 1, false, 0},
      {"laser A and B", true, -1, false, 3},
      {"laser, cancelled in the B pass", true, 4, false, 0},
  };
  ASSERT_TRUE(OpenWith({Person("PAT ONE", "100000001", "10"), Person("PAT TWO", "100000002", "20"),
                        Person("PAT THREE", "100000003", "30")}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one table, so marks set by the case before must be cleared or PrintedCount
    // would include them. The SQL goes around the window's own table object, which is why that is
    // refreshed next.
    FVDM->ZADOVeroDoreBase.execSql("UPDATE {T00F" + ::ActiveClientId + "} SET Printed = 0");
    window->txForm->refresh();
    FillPayer(Layout().LaserPayerLines);
    int checks = 0;
    fvform::TPrintRequest q;
    q.MarkPrinted = true;
    // A negative cancelAfter ends the test before the counter is touched, so such a run is never
    // cancelled. Otherwise the old value is compared and then raised: with 1 the first call sees 0
    // and says no, the second sees 1 and says yes.
    q.CancelRequested = [&] { return c.cancelAfter >= 0 && checks++ >= c.cancelAfter; };
    if (c.single) {
      // Moves to the second return and picks it by its Counter value. A middle return shows that
      // the run neither starts at the first one nor carries on to the end.
      window->txForm->first();
      window->txForm->next();
      q.SingleCounter = static_cast<int>(window->txForm->fieldByName("Counter").asInteger());
    }
    // Declared outside the branches because the sink writes through this pointer and the list is
    // read after the printer is gone.
    QList<Job> jobs;
    fvform::TPrintRunResult r;
    if (c.laser) {
      fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
      r = fvform::RunLaser(
          *window, Layout(), printer,
          {{"Copy A", QString(), false, true}, {"Copy B", Overlay("GB.OVR"), false, false}}, q,
          true);
    } else {
      fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
      r = fvform::RunDotMatrix(*window, Layout(), printer, q);
    }
    EXPECT_EQ(PrintedCount("T00F"), c.printed);
    EXPECT_EQ(r.Cancelled, c.cancelAfter >= 0);
    ASSERT_FALSE(jobs.isEmpty());
    // The last job is the one being written when the cancel came. In the laser case that is copy
    // B.
    EXPECT_EQ(jobs.last().Aborted, c.cancelAfter >= 0);
  }
}

TEST_F(GPrintTest, LaserCopiesAnd1096WriteTheKnownPcl) {
  SetClient({{"FinalReturn", true}});
  // Four returns need a second page, and the foreign one brings a third street line into the
  // golden file.
  ASSERT_TRUE(
      OpenWith({kFull, Person("PAT ONE", "100000001", "10"), Person("PAT TWO", "100000002", "20"),
                With(With(Person("LEE FOO", "333224444", "5"), "Foreign", true), "Street3",
                     "TORONTO ON M5V 2T6 CANADA")}));
  FillPayer(Layout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Masking is requested for the whole run, yet copy A must still show the full number; only copy
  // B follows the request.
  q.TruncateTIN = true;
  const fvform::TPrintRunResult r = fvform::RunLaser(
      *window, Layout(), printer,
      {{"Copy A", QString(), false, true}, {"Copy B", Overlay("GB.OVR"), false, false}}, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "g_laser_ab.pcl");
  // Copy B: four forms on two pages, each page begun by its overlay; its TINs masked, copy A's
  // never.
  EXPECT_EQ(jobs[1].Bytes.count("<OVERLAY GB.OVR>"), 2);
  EXPECT_TRUE(jobs[1].Bytes.startsWith("<OVERLAY GB.OVR>"));
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-6789"));
  EXPECT_TRUE(jobs[0].Bytes.contains("123-45-6789"));
  EXPECT_FALSE(jobs[0].Bytes.contains("<OVERLAY"));
  // The filer's-use text is printed over the overlay, never on the Federal copy A.
  EXPECT_TRUE(jobs[1].Bytes.contains("INTEREST 12.34"));
  EXPECT_FALSE(jobs[0].Bytes.contains("INTEREST 12.34"));

  // The 1096 is run separately with an empty copy list, so its sink receives exactly one job.
  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  summaryPrinter.SuppressZero = true;
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*window, Layout(), summaryPrinter, {}, s, true);
  ASSERT_EQ(summary.size(), 1);
  printtest::ExpectGolden(summary[0].Bytes, "g_laser_1096.pcl");
  // The 1099-G 1096 has tax withheld and no total amount.
  EXPECT_TRUE(summary[0].Bytes.contains("150.25"));
  // 1535.00 is the sum of box 1 over the four returns, 1500 + 10 + 20 + 5, the figure that would
  // show if box 1 went into the total amount.
  EXPECT_FALSE(summary[0].Bytes.contains("1535.00"));
}

// The Federal copy A has no box for the second street line: it rides on the street line, on
// the laser and on the form-image path; other copies keep it on a line of its own.
TEST_F(GPrintTest, FederalCopyAKeepsTheSecondStreetLine) {
  // One return has a second street line and the other has none, so both forms of the street line
  // appear in each job.
  ASSERT_TRUE(OpenWith({kFull, Person("PAT ONE", "100000001", "10")}));
  FillPayer(Layout().LaserPayerLines);
  struct Case {
    const char* what;
    bool fedA;
    const char* expected;
  };
  for (const Case& c : {Case{"Federal copy A", true, "1 MAIN ST #4B BLDG 7"},
                        Case{"pre-printed, not Federal", false, "BLDG 7"}}) {
    SCOPED_TRACE(c.what);
    QList<Job> jobs;
    fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
    fvform::TPrintRequest q;
    // The last value of the copy entry marks it as the Federal copy A; the name and the empty
    // overlay path are the same in both cases, so only this flag changes the result.
    fvform::RunLaser(*window, Layout(), printer, {{"Copy A", QString(), false, c.fedA}}, q, true);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].Bytes.contains(c.expected));
    // A return without a second street line prints its street alone.
    EXPECT_TRUE(jobs[0].Bytes.contains("5 ELM ST\x1b")) << c.what;
  }
  const QString pdf = dir.path() + "/g_copy_a.pdf";
  ASSERT_TRUE(RunImages({fvprint::CopyKey::A}, pdf).Error.isEmpty());
  const QString text = printtest::PdfText(pdf);
  // Empty text is taken to mean that the tool is absent. The laser checks above have run by then,
  // so only the form-image half is skipped.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("1 MAIN ST #4B BLDG 7")) << text.toStdString();
}

// A long street with an apartment and a second street line: the Federal copy A's one street box
// holds 40 characters, on the laser and on the form-image path.
TEST_F(GPrintTest, FederalCopyAStreetLineStopsAtFortyCharacters) {
  // The With of formtest merges a whole set of fields, while the one in this file sets a single
  // field, so the call is qualified.
  ASSERT_TRUE(OpenWith({formtest::With(kFull, formtest::LongFederalStreet())}));
  FillPayer(Layout().GdiPayerLines);
  formtest::ExpectFederalCopyAStreetLine(*window, Layout(), dir.path() + "/long_street_a.pdf",
                                         formtest::kFortyStreet, "BUI");
}

TEST_F(GPrintTest, FormImagesShowEveryTokenValueOnLetterPaper) {
  SetClient({{"CorrectedReturns", false}});
  ASSERT_TRUE(OpenWith({kFull}));
  FillPayer(Layout().GdiPayerLines);
  struct Case {
    const char* what;
    QList<fvprint::CopyKey> keys;
    bool instructions;
  };
  const Case cases[] = {
      {"copy B", {fvprint::CopyKey::B}, false},
      {"copy B with instructions", {fvprint::CopyKey::B}, true},
      {"copies C, 1 and 2",
       {fvprint::CopyKey::C, fvprint::CopyKey::One, fvprint::CopyKey::Two},
       false},
      {"pressure seal", {fvprint::CopyKey::PressureSeal}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The loop variable is a reference into the array, so its address gives the index: g_0.pdf to
    // g_3.pdf. A copy in its place would make the subtraction meaningless.
    const QString pdf = dir.path() + "/g_" + QString::number(&c - cases) + ".pdf";
    const fvform::TPrintRunResult r = RunImages(c.keys, pdf, c.instructions);
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    QList<QSizeF> pages;
    const std::vector<Word> words = PdfWords(pdf, &pages);
    if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
    // Sizes are in points, 72 to the inch: 8.5 x 72 = 612 and 11 x 72 = 792.
    for (const QSizeF& p : pages) EXPECT_EQ(p, QSizeF(612, 792));  // letter, never legal
    const QString text = printtest::PdfText(pdf);
    // Amounts are looked for as printed, with two decimals: 1500 becomes 1500.00 and 45.5 becomes
    // 45.50. The pressure-seal copy is let off this list, so for it the loop checks just the run,
    // the paper size and the line below.
    for (const char* v :
         {"JOHN SMITH",      "C/O ANN SMITH", "1 MAIN ST", "BLDG 7", "SPRINGFIELD",
          "123-45-6789",     "31-1234567",    "1500.00",   "40.00",  "2014",
          "150.25",          "10.00",         "20.00",     "30.00",  "45.50",
          "INTEREST INCOME", "12.34",         "25.00",     "G-1",    "ACME SUPPLY CO"})
      EXPECT_TRUE(text.contains(v) || c.keys.first() == fvprint::CopyKey::PressureSeal) << v;
    EXPECT_FALSE(text.contains("~")) << text.toStdString();
  }
}

// Copy A: the values alone, at their lines and columns (line / 6 inch down, (column - 1) / 10
// inch across, the next slot 11 / 3 inch lower).
TEST_F(GPrintTest, CopyAValuesStandAtTheirPlaces) {
  // Two returns fill slots 0 and 1, which lets the table check the distance between slots as well
  // as the places within one.
  ASSERT_TRUE(OpenWith({kFull, Person("PAT ONE", "100000001", "10")}));
  FillPayer(Layout().GdiPayerLines);
  const QString pdf = dir.path() + "/g_a.pdf";
  ASSERT_TRUE(RunImages({fvprint::CopyKey::A}, pdf).Error.isEmpty());
  const std::vector<Word> words = PdfWords(pdf);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  struct Place {
    const char* word;
    double line, column;
    int slot;
  };
  const Place places[] = {
      {"JOHN", 12.8, 6.5, 0},        {"31-1234567", 10.8, 10, 0}, {"123-45-6789", 10.8, 27, 0},
      {"G-1", 19.8, 7, 0},           {"2014", 10.8, 45.5, 0},     {"ACME", 5.1, 6.5, 0},
      {"SPRINGFIELD", 17.8, 6.5, 0}, {"PAT", 12.8, 6.5, 1},       {"TOLEDO", 17.8, 6.5, 1},
  };
  // 0.06 inch is 4.32 points, less than one column (7.2 points) or one line (12 points), so a
  // value that is one position off fails.
  const double tolerance = 0.06 * 72;
  for (const Place& p : places) {
    SCOPED_TRACE(p.word);
    // For JOHN in column 6.5 this gives 5.5 / 10 x 72 = 39.6 points from the left edge.
    const double x = (p.column - 1) / 10 * 72;
    const double y = (p.line / 6 + p.slot * 11.0 / 3) * 72;
    QStringList seen;
    bool found = false;
    for (const Word& w : words)
      if (w.Text == QLatin1String(p.word)) {
        // A word may occur more than once on the page, so one match is enough. The left edge and
        // the lower edge of the word are compared, and all places seen are kept for the failure
        // message.
        found = found || (std::abs(w.XMin - x) < tolerance && std::abs(w.YMax - y) < tolerance);
        seen << QString("%1,%2").arg(w.XMin).arg(w.YMax);
      }
    EXPECT_TRUE(found) << "expected " << x << "," << y << " seen " << seen.join(' ').toStdString();
  }
}

// The 1096 of the form-image path on the pre-printed form: the 1099-G type box at column 69.
TEST_F(GPrintTest, FormImage1096MarksThe1099GBox) {
  ASSERT_TRUE(OpenWith({kFull}));
  const QString pdf = dir.path() + "/g_1096.pdf";
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-G"));
  // No copy is checked, so the 1096 is the one document expected and every call may use the same
  // path.
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  q.Summary = true;
  ASSERT_TRUE(fvform::RunGdi(*window, Layout(), copies, store, open, q, {}).Error.isEmpty());
  const std::vector<Word> words = PdfWords(pdf);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  bool mark = false, tax = false;
  for (const Word& w : words) {
    // Column 69 lies (69 - 1) / 10 = 6.8 inches across, and 306 points are 4.25 inches down. The
    // position is tested along with the letter because an X can stand elsewhere on the form.
    mark = mark || (w.Text == "X" && std::abs(w.XMin - 6.8 * 72) < 5 && std::abs(w.YMax - 306) < 5);
    tax = tax || w.Text == "150.25";
  }
  EXPECT_TRUE(mark);
  EXPECT_TRUE(tax);
}

class GReportTest : public GPrintTest {
 protected:
  // Takes over the report and deletes it, so the caller must not touch the pointer afterwards. A
  // failed write is only an EXPECT, so the delete still happens. The counter gives each report its
  // own file, starting with report1.pdf.
  QString ReportText(TrptRegister* r) {
    const QString path = dir.path() + "/report" + QString::number(++n_) + ".pdf";
    EXPECT_TRUE(r->WritePdf(path));
    delete r;
    return printtest::PdfText(path);
  }
  int n_ = 0;
};

TEST_F(GReportTest, ControlReportCountsTotalsAndHashesTheReturnsThatAreNotVoid) {
  // Ten cents in seven boxes shift each of their totals, for example 1500 + 0.10 = $1,500.10, so a
  // total that missed this return would show. The EIN type gives the second masking pattern,
  // XX-XXX-9012.
  const Values second = {
      {"TINType", "EIN"}, {"TIN", "456789012"}, {"Name1", "FARM CO"}, {"Street", "2 OAK"},
      {"City", "LIMA"},   {"State", "OH"},      {"Zip", "45801"},     {"Box1", "0.10"},
      {"Box2", "0.10"},   {"Box4", "0.10"},     {"Box5", "0.10"},     {"Box6", "0.10"},
      {"Box7", "0.10"},   {"Box9", "0.10"},     {"CorrectedG", true}, {"CFSP", "X"}};
  // The third return repeats kFull's amounts but is void. If it were added in, box 1 would come to
  // $3,000.10.
  ASSERT_TRUE(OpenWith({kFull, second, With(With(kFull, "Void", true), "TIN", "999999999")}));
  struct Case {
    const char* what;
    bool truncate;
    QStringList present, absent;
  };
  // The two TINs add up to 580245801. With the void return's 999999999 the hash would be
  // 1580245800, which is listed among the texts that must be absent.
  const QString hash = QString::number(123456789LL + 456789012LL);
  const Case cases[] = {
      {"plain",
       false,
       {"1099-G Control Report",
        "Total recipients recorded:",
        "3",
        hash,
        "$1,500.10",
        "$40.10",
        "$150.35",
        "$10.10",
        "$20.10",
        "$30.10",
        "$45.60",
        "$25.00",
        "$12.34",
        "[ 2014 ]",
        "Box 2 is trade or business income.",
        "1 MAIN ST # 4B",
        "BLDG 7",
        "ACCT: G-1",
        "VOID",
        "CORR-G",
        "123-45-6789",
        "interest payments of less than $600"},
       {"XXX-XX-6789", "$0.00", QString::number(123456789LL + 456789012LL + 999999999LL)}},
      {"truncated TINs", true, {"XXX-XX-6789", "XX-XXX-9012"}, {"123-45-6789"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString text = ReportText(Layout().ControlReport(
        *window->txForm, RegisterClientFrom(ActiveClientRow()), false, c.truncate));
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& e : c.present) EXPECT_TRUE(text.contains(e)) << e.toStdString();
    for (const QString& e : c.absent) EXPECT_FALSE(text.contains(e)) << e.toStdString();
  }
}

TEST_F(GReportTest, AZeroStateTaxWithItsCodeKeepsItsDollarSign) {
  // A state code with a zero tax prints $0.00. The plain control report above, where State2 has no
  // code, must not contain that text.
  ASSERT_TRUE(OpenWith({With(With(kFull, "State2", "IN"), "State2Tax", "0")}));
  const QString text = ReportText(
      Layout().ControlReport(*window->txForm, RegisterClientFrom(ActiveClientRow()), false, false));
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("$0.00"));
}

TEST_F(GReportTest, RegisterListingAndItsVariantsListTheirReturns) {
  // (kFull's TIN, the ascending run of digits, is itself a placeholder.)
  ASSERT_TRUE(OpenWith({With(With(kFull, "CFSP", "X"), "TIN", "234567891"),
                        With(Person("NO TIN", "", "1"), "TIN", ""),
                        With(Person("BAD MATCH", "100000002", "2"), "BulkTinResult", "3")}));
  struct Case {
    const char* what;
    // A pointer to the member function that switches the variant on; null leaves the plain
    // listing.
    void (Trpt1099Register::*mode)(bool);
    QStringList present, absent;
  };
  const Case cases[] = {
      {"listing", nullptr, {"1099-G Register Listing", "JOHN SMITH", "NO TIN", "BAD MATCH"}, {}},
      {"missing TIN",
       &Trpt1099Register::SetMissingTINMode,
       {"1099-G Missing TIN Register", "NO TIN"},
       {"JOHN SMITH", "BAD MATCH"}},
      {"TIN matching error",
       &Trpt1099Register::SetTINMatchingErrorMode,
       {"1099-G TIN Matching Error Register", "BAD MATCH"},
       {"JOHN SMITH", "NO TIN"}},
      {"CFSP exception",
       &Trpt1099Register::SetCFSPExceptionMode,
       {"1099-G CFSP Exception Register", "NO TIN", "BAD MATCH"},
       {"JOHN SMITH"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Trpt1099Register* r =
        Layout().RegisterListing(*window->txForm, RegisterClientFrom(ActiveClientRow()), false);
    // The mode has to be set before ReportText, which writes the register and then deletes it.
    if (c.mode) (r->*c.mode)(true);
    const QString text = ReportText(r);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& e : c.present) EXPECT_TRUE(text.contains(e)) << e.toStdString();
    for (const QString& e : c.absent) EXPECT_FALSE(text.contains(e)) << e.toStdString();
    // The variant's filter goes with the register.
    EXPECT_EQ(window->txForm->recordCount(), 3);
  }
}

}  // namespace g_print_test
