// Printing of Form 3921 on the three paths and its reports: dot-matrix positions typed from the
// form's layout (22 lines a form, three a page, box 6 closed up, shares with and without a
// fraction, the 1096 with the 3921 box at line 22 column 53), a failed job that marks nothing,
// laser copies over their overlays, the form images of every copy (token values, letter paper),
// copy A values at their places, and the control report with its shares total.
#include <QDate>
#include <cmath>

#include "forms/3921/S3921Print.h"
#include "forms/3921/fm3921.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/pdf_words.h"

namespace s3921_print_test {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

// Fills every box of the form, with box 6 only half used: Other1 and Other3 are empty, so the two
// remaining lines must close up to the top wherever the form prints. The 12.5 shares bring out the
// three-decimal form, 12.500.
const Values kFull = {{"TINType", "SSN"},
                      {"TIN", "123456780"},
                      {"Name1", "JOHN SMITH"},
                      {"Name2", "C/O ANN SMITH"},
                      {"Street", "1 MAIN ST"},
                      {"Apartment", "4B"},
                      {"City", "SPRINGFIELD"},
                      {"State", "IL"},
                      {"Zip", "62701"},
                      {"OptionGranted", QDate(2012, 3, 15)},
                      {"OptionExercised", QDate(2015, 6, 30)},
                      {"SharePrice", "1.25"},
                      {"FMV", "10"},
                      {"SharesTransferred", 12.5},
                      {"Other1", ""},
                      {"Other2", "ACME CORP"},
                      {"Other3", ""},
                      {"Other4", "98-7654321"},
                      {"Account", "E-1"},
                      {"Summary", true}};

// Builds a smaller return without dates, box 6 or account. Its FMV is zero, so tests that suppress
// zeros can see a blank box where a corrected return prints 0.00.
Values Person(const char* name, const char* tin, double shares) {
  return {{"TINType", "SSN"}, {"TIN", tin},
          {"Name1", name},    {"Street", "5 ELM ST"},
          {"City", "TOLEDO"}, {"State", "OH"},
          {"Zip", "43604"},   {"SharePrice", "2"},
          {"FMV", "0"},       {"SharesTransferred", shares},
          {"Summary", true}};
}

// Takes the map by value, so the shared constant or the caller's own values stay unchanged. An
// existing field is replaced and a new one is added.
Values With(Values v, const QString& field, const QVariant& value) {
  v[field] = value;
  return v;
}

using Word = formtest::PdfWord;
using formtest::PdfWords;

class S3921PrintTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    printtest::PrintTest::SetUp();
    Tfv3921::Register();
  }
  const fvform::TFormPrintLayout& Layout() { return S3921PrintLayout(); }
  // Loads the transferor's address lines for one print path. Each path has its own line mode in
  // the layout, so a test calls this with the mode of the path it is about to run.
  // QStringList::value gives an empty string past the end, so a mode with fewer than five lines
  // blanks the rest.
  void FillPayer(int mode) {
    const QStringList p = fvform::PayerLinesFor(mode);
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
  }
  fvform::TFormWindow* OpenWith(const std::vector<Values>& returns) {
    AddReturns("T00N", returns);
    return Open(fi3921);
  }
  // Writes an overlay in its scrambled stored form with a readable marker inside. The marker turns
  // up in a job only if the printer has unscrambled the file, which is how the laser test counts
  // overlays. The file is closed, and so flushed, when the function returns, before a printer
  // opens the path.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
  // Runs the image path for the checked copies and writes each target it asks for to a PDF. The
  // first target gets the name passed in, a second one gets that name followed by "2.pdf", and so
  // on, so later targets do not overwrite the first. The tests read the first file only.
  fvform::TPrintRunResult RunImages(const QList<fvprint::CopyKey>& keys, const QString& pdf,
                                    bool instructions = false) {
    fvprint::TBuiltInTemplateStore store;
    fvprint::TCopySelection copies(fvprint::CopiesForForm("3921"));
    for (fvprint::CopyKey k : keys) copies.Check(k, true);
    // Instructions are set for copy B alone, so a case that asks for them must also have B among
    // its keys.
    if (instructions) copies.CheckInstructions(fvprint::CopyKey::B, true);
    int n = 0;
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(
          n++ == 0 ? pdf : pdf + QString::number(n) + ".pdf", legal, 150);
    };
    fvform::TPrintRequest q;
    return fvform::RunGdi(*window, Layout(), copies, store, open, q, {});
  }
};

TEST_F(S3921PrintTest, DotMatrixPlacesEveryBoxAtItsLineAndColumn) {
  // This puts the final-return mark on the 1096, which the last checks look for in column 75.
  SetClient({{"FinalReturn", true}});
  // Four returns are one more than a page holds, so the run has to cross a page. The third has
  // zero FMV and zero shares and is corrected, while the second and fourth have a zero FMV without
  // a correction.
  ASSERT_TRUE(OpenWith({kFull, Person("PAT ONE", "100000001", 100),
                        With(Person("PAT TWO", "100000002", 0), "CorrectedG", true),
                        Person("PAT THREE", "100000003", 7)}));
  FillPayer(Layout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // The 1096 goes out as a job of its own ahead of the forms: jobs[0] is the 1096 and jobs[1]
  // holds the forms. It is not counted in r.Printed.
  q.Summary = true;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*window, Layout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 4);
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "3921_dot_1096_forms.prn");
  // Four forms of 22 lines: three on the first page, the fourth on the second, then the
  // rest of that page fed.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 66 * 2);
  EXPECT_TRUE(jobs[1].Bytes.endsWith(QByteArray("\r\n").repeated(44)));
  // Splitting at the line feed leaves the carriage return at the end of each piece, so the checks
  // below cut out columns or trim instead of comparing whole lines.
  const QList<QByteArray> f = jobs[1].Bytes.split('\n');
  // (line, 1-based column, text) of the first form, typed from the layout.
  struct Place {
    int line;
    int column;
    const char* text;
  };
  // The amounts keep their leading spaces because they are right-aligned in 11 columns: 1.25,
  // 10.00 and 12.500 each end at the last column of their field. ACME CORP stands on the first box
  // 6 line although it is stored in Other2.
  const Place places[] = {
      {4, 42, "03/15/2012"},    {7, 42, "06/30/2015"},   {9, 27, "123-45-6780"},
      {10, 41, "       1.25"},  {10, 55, "      10.00"}, {11, 7, "JOHN SMITH"},
      {12, 7, "C/O ANN SMITH"}, {12, 41, "     12.500"}, {14, 7, "1 MAIN ST #4B"},
      {15, 42, "ACME CORP"},    {16, 7, "SPRINGFIELD"},  {16, 42, "98-7654321"},
      {18, 7, "E-1"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.text);
    EXPECT_EQ(f[p.line - 1].mid(p.column - 1, int(strlen(p.text))), QByteArray(p.text))
        << f[p.line - 1].toStdString();
  }
  EXPECT_TRUE(f[16].trimmed().isEmpty());  // box 6 has only two lines
  // The second form: a whole number of shares prints without decimals.
  EXPECT_EQ(f[22 + 11].mid(40, 7), QByteArray("    100"));
  // The corrected third prints its zero FMV and shares; the others leave them blank.
  EXPECT_EQ(f[44 + 9].mid(54, 11), QByteArray("       0.00"));
  // Same box on the second form, which is not corrected: its zero FMV is suppressed.
  EXPECT_EQ(f[22 + 9].mid(54, 11).trimmed(), QByteArray());
  // The 1096: the 3921 box at line 22, column 53; the final-return mark on line 14, column 75.
  const QList<QByteArray> page = jobs[0].Bytes.split('\n');
  // indexOf counts from 0, so 52 is column 53. It finds the first X on the line, so this also
  // shows that no other box to the left is marked.
  EXPECT_EQ(page[21].indexOf('X'), 52) << page[21].toStdString();
  EXPECT_EQ(page[13].indexOf('X'), 74);
  EXPECT_EQ(PrintedCount("T00N"), 4);
}

// Marking waits for the whole job: when the sink fails partway, no return may count as printed,
// even one whose lines had already gone out.
TEST_F(S3921PrintTest, AFailedDotMatrixJobMarksNothing) {
  ASSERT_TRUE(OpenWith({kFull, Person("PAT ONE", "100000001", 100)}));
  FillPayer(Layout().DotPayerLines);
  QList<Job> jobs;
  auto sink = std::make_unique<TMemorySink>(&jobs);
  // Set before the sink is moved into the printer, which owns it from then on.
  sink->FailAfter = 200;
  fvprint::TGenericPrinter printer(std::move(sink));
  fvform::TPrintRequest q;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*window, Layout(), printer, q);
  EXPECT_FALSE(r.Error.isEmpty());
  EXPECT_EQ(PrintedCount("T00N"), 0);
}

TEST_F(S3921PrintTest, DotMatrixAlignmentFillsTheNameAddressAndBoxSixWithX) {
  ASSERT_TRUE(OpenWith({kFull}));
  FillPayer(Layout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Alignment prints a pattern of X in place of a return's data, so that the operator can line up
  // the paper.
  q.Align = true;
  fvform::RunDotMatrix(*window, Layout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  EXPECT_EQ(lines[0].indexOf('X'), 24);  // VOID
  for (int line : {14, 15, 16, 17}) EXPECT_EQ(lines[line].mid(41, 25), QByteArray(25, 'X')) << line;
  // The pattern must leave the file as it was: still one return, and none marked printed.
  EXPECT_EQ(window->txForm->recordCount(), 1);
  EXPECT_EQ(PrintedCount("T00N"), 0);
}

TEST_F(S3921PrintTest, LaserCopiesAnd1096WriteTheKnownPcl) {
  ASSERT_TRUE(OpenWith({kFull, Person("PAT ONE", "100000001", 100),
                        Person("PAT TWO", "100000002", 3), Person("PAT THREE", "100000003", 0)}));
  FillPayer(Layout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  q.MarkPrinted = true;
  // Each copy in the list becomes a job of its own, in list order. Copy A has no overlay and keeps
  // the full taxpayer ID even though truncation is requested, while copy B prints it as
  // XXX-XX-6780.
  const fvform::TPrintRunResult r = fvform::RunLaser(
      *window, Layout(), printer,
      {{"Copy A", QString(), false, true}, {"Copy B", Overlay("3921B.OVR"), false, false}}, q,
      true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "3921_laser_ab.pcl");
  EXPECT_EQ(jobs[1].Bytes.count("<OVERLAY 3921B.OVR>"), 2);  // three forms a page
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-6780"));
  EXPECT_TRUE(jobs[0].Bytes.contains("123-45-6780"));
  EXPECT_TRUE(jobs[0].Bytes.contains("12.500"));
  // Two copies of four returns were printed, but each return is counted once.
  EXPECT_EQ(PrintedCount("T00N"), 4);

  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  fvform::TPrintRequest s;
  s.Summary = true;
  // With an empty copy list and Summary set, the run sends the 1096 as its only job.
  fvform::RunLaser(*window, Layout(), summaryPrinter, {}, s, true);
  ASSERT_EQ(summary.size(), 1);
  printtest::ExpectGolden(summary[0].Bytes, "3921_laser_1096.pcl");
}

TEST_F(S3921PrintTest, FormImagesShowEveryTokenValueOnLetterPaper) {
  ASSERT_TRUE(OpenWith({kFull}));
  FillPayer(Layout().GdiPayerLines);
  struct Case {
    const char* what;
    QList<fvprint::CopyKey> keys;
    bool instructions;
    QStringList values;
  };
  // The payer's ID and ACME SUPPLY CO come from the client, not from the return. The rest are the
  // values of kFull as printed: dates with slashes, 10 as 10.00 and 12.5 as 12.500.
  const QStringList all = {"JOHN SMITH", "123-45-6780", "31-1234567", "03/15/2012",
                           "06/30/2015", "1.25",        "10.00",      "12.500",
                           "ACME CORP",  "98-7654321",  "E-1",        "ACME SUPPLY CO"};
  const Case cases[] = {
      {"copy B", {fvprint::CopyKey::B}, false, all},
      {"copy B with instructions", {fvprint::CopyKey::B}, true, all + QStringList{"Instructions"}},
      {"copy C", {fvprint::CopyKey::C}, false, all},
      {"copy D", {fvprint::CopyKey::D}, false, all},
      {"pressure seal", {fvprint::CopyKey::PressureSeal}, false, {"JOHN SMITH", "03/15/2012"}},
      {"copy A", {fvprint::CopyKey::A}, false, {"JOHN SMITH", "03/15/2012", "12.500", "ACME"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's index in the array gives each one its own file, n_0.pdf to n_5.pdf.
    const QString pdf = dir.path() + "/n_" + QString::number(&c - cases) + ".pdf";
    const fvform::TPrintRunResult r = RunImages(c.keys, pdf, c.instructions);
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    QList<QSizeF> pages;
    if (PdfWords(pdf, &pages).empty()) GTEST_SKIP() << "pdftotext is not available";
    // Sizes are in points: 8.5 by 11 inches at 72 points an inch.
    for (const QSizeF& p : pages) EXPECT_EQ(p, QSizeF(612, 792));
    const QString text = printtest::PdfText(pdf);
    for (const QString& v : c.values) EXPECT_TRUE(text.contains(v)) << v.toStdString();
    // No value used here holds a tilde, so one in the text would have come from the template
    // itself.
    EXPECT_FALSE(text.contains("~")) << text.toStdString();
  }
}

TEST_F(S3921PrintTest, CopyAValuesStandAtTheirPlaces) {
  ASSERT_TRUE(OpenWith({kFull, Person("PAT ONE", "100000001", 100)}));
  FillPayer(Layout().GdiPayerLines);
  const QString pdf = dir.path() + "/n_a.pdf";
  ASSERT_TRUE(RunImages({fvprint::CopyKey::A}, pdf).Error.isEmpty());
  const std::vector<Word> words = PdfWords(pdf);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  struct Place {
    const char* word;
    double line, column;
    int slot;
  };
  // Typed from the layout of the values-only copy A: (line, column) of each box.
  const Place places[] = {
      {"JOHN", 12.8, 6.45, 0},    {"31-1234567", 10.8, 10, 0}, {"123-45-6780", 10.8, 27, 0},
      {"03/15/2012", 5.5, 43, 0}, {"06/30/2015", 8.5, 43, 0},  {"E-1", 19.8, 7.5, 0},
      {"ACME", 16.8, 43, 0},      {"98-7654321", 17.8, 43, 0}, {"PAT", 12.8, 6.45, 1},
  };
  // A word may be off by 0.06 inch, which is 4.32 points.
  const double tolerance = 0.06 * 72;
  for (const Place& p : places) {
    SCOPED_TRACE(p.word);
    // Columns are ten to the inch and start at 1, so column 43 lies at 4.2 inches, or 302.4
    // points.
    const double x = (p.column - 1) / 10 * 72;
    const double y = (p.line / 6 + p.slot * 11.0 / 3) * 72;
    bool found = false;
    // A word such as ACME stands in more than one place, so one match at the expected spot is
    // enough.
    for (const Word& w : words)
      found = found || (w.Text == QLatin1String(p.word) && std::abs(w.XMin - x) < tolerance &&
                        std::abs(w.YMax - y) < tolerance);
    EXPECT_TRUE(found);
  }
}

TEST_F(S3921PrintTest, TheControlReportListsEveryReturnAndTotalsTheShares) {
  // The void return is there to be listed but left out of both totals: its 50 shares do not enter
  // 112.500, and its ID does not enter the hash.
  ASSERT_TRUE(OpenWith({kFull, Person("PAT ONE", "100000001", 100),
                        With(Person("PAT VOID", "999999999", 50), "Void", true)}));
  // The order is set before the report is made, because its heading names the order: "Sorted by
  // Employee Name".
  window->SetOrderBy("IX_NAME1");
  TRegisterClient client = RegisterClientFrom(FVDM->Client);
  TrptRegister* r = Layout().ControlReport(*window->txForm, client, false, false);
  ASSERT_TRUE(r);
  const QString path = dir.path() + "/control.pdf";
  EXPECT_TRUE(r->WritePdf(path));
  EXPECT_EQ(r->HashTotal(), 123456780 + 100000001);
  // The caller owns the report. It is deleted once the PDF is written and the hash read, since the
  // text check needs only the file.
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* s :
       {"3921 Control Report", "Sorted by Employee Name", "Total employees recorded:", "112.500",
        "VOID", "ACME CORP", "98-7654321", "ACCT: E-1", "$1.25"})
    EXPECT_TRUE(text.contains(s)) << s;
}

}  // namespace s3921_print_test
