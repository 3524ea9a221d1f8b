// Printing of Form 1099-A on the three paths and its reports: byte-exact dot-matrix and PCL
// files (three forms a page, the 1096 with the 1099-A type box and no amounts, copy A on
// pre-printed stock and copy B over its overlay), the alignment sample with today's date, the
// form images of every copy (token values in the PDF, copy A values at their places, letter
// paper), the borrower's second street line on the Federal copy A, and the control report
// (a blank date for a return without an acquisition date) and register listings.
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>

#include "forms/1099a/APrint.h"
#include "forms/1099a/fmA.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GDIDlg.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_image_checks.h"
#include "tests/forms/common/pdf_words.h"

namespace a_print_test {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

// The return with each field used below filled in. FairMarket is stored as "92000.5" so that the
// tests can see it printed as 92000.50, and Street, Apartment and Street2 are all set because the
// Federal copy A joins them into "1 MAIN ST #4B BLDG 7".
const Values kFull = {{"TINType", "SSN"},
                      {"TIN", "123456780"},
                      {"Name1", "JOHN SMITH"},
                      {"Name2", "C/O ANN SMITH"},
                      {"Street", "1 MAIN ST"},
                      {"Apartment", "4B"},
                      {"Street2", "BLDG 7"},
                      {"City", "SPRINGFIELD"},
                      {"State", "IL"},
                      {"Zip", "62701"},
                      {"Acquired", QDate(2015, 3, 4)},
                      {"Balance", "85000"},
                      {"FairMarket", "92000.5"},
                      {"Responsible", true},
                      {"Description1", "LOT 7 ELM ESTATES"},
                      {"Description2", "SPRINGFIELD IL"},
                      {"Account", "A-1"},
                      {"Summary", true}};

// A short return for the cases that need several borrowers. It sets no FairMarket, second name or
// account, so the balance passed in is its only amount. The date is 06/01/2015 in each one, which
// keeps it apart from the 03/04/2015 of kFull.
Values Person(const char* name, const char* tin, const char* balance) {
  return {{"TINType", "SSN"},   {"TIN", tin},
          {"Name1", name},      {"Street", "5 ELM ST"},
          {"City", "TOLEDO"},   {"State", "OH"},
          {"Zip", "43604"},     {"Acquired", QDate(2015, 6, 1)},
          {"Balance", balance}, {"Description1", "HOUSE"},
          {"Summary", true}};
}

// Takes the set by value, so a shared constant such as kFull is left as it was. The field is added
// when the set does not hold it yet and replaced when it does.
Values With(Values v, const QString& field, const QVariant& value) {
  v[field] = value;
  return v;
}

// Removes the field altogether, so the return is added with no value for it. That is a different
// case from the stored 0 that ZeroAcquired writes. Removing a field the set does not hold changes
// nothing.
Values Without(Values v, const QString& field) {
  v.erase(field);
  return v;
}

using Word = formtest::PdfWord;
using formtest::PdfWords;

// Shared steps of the print tests. The usual order is OpenWith, then FillPayer with the line mode
// of the path under test, then the run: the payer lines lie in the global ClientAddress and a test
// that prints directly has to fill them itself. Output goes to memory jobs or to PDF files in the
// fixture's directory.
class APrintTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    printtest::PrintTest::SetUp();
    TfvA::Register();
  }
  const fvform::TFormPrintLayout& Layout() { return APrintLayout(); }
  // Dot matrix, laser and form images each have their own line mode in the layout. QList::value
  // gives an empty string past the end of the list, so a mode with fewer than five lines clears
  // the rest instead of leaving lines of an earlier call.
  void FillPayer(int mode) {
    const QStringList p = fvform::PayerLinesFor(mode);
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
  }
  // Stores the returns before the window opens, so the window finds them on file. Callers wrap the
  // result in ASSERT_TRUE, since the helpers below use the window without checking it.
  fvform::TFormWindow* OpenWith(const std::vector<Values>& returns) {
    AddReturns("T004", returns);
    return Open(fi1099A);
  }
  // Puts the zero date (a stored 0, not an empty value) in a return's acquisition date.
  void ZeroAcquired(const QString& name) {
    // Writes straight to the table of the active client (the form's T004 plus the client's id),
    // past the fields of the window. It changes each return with that first name, so the name has
    // to be unique in the test, and the window must already be open because the refresh goes
    // through it.
    FVDM->ZADOVeroDoreBase.execSql(
        "UPDATE {T004" + ::ActiveClientId + "} SET Acquired = 0 WHERE Name1 = :n", {{"n", name}});
    // The row was changed behind the open table; without the refresh the reports could still read
    // the old date from it.
    window->txForm->refresh();
  }
  // Writes a small overlay in the scrambled form in which overlay files are kept on disk. The text
  // names its own file, so a test can look for it in plain form in the printed bytes and count how
  // often it was sent.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
  // Prints the given copies as form images to a PDF. The default single = 0 prints every return,
  // while a return's Counter prints that one alone. The instructions switch concerns copy B only.
  fvform::TPrintRunResult RunImages(const QList<fvprint::CopyKey>& keys, const QString& pdf,
                                    bool instructions = false, int single = 0) {
    fvprint::TBuiltInTemplateStore store;
    fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-A"));
    for (fvprint::CopyKey k : keys) copies.Check(k, true);
    if (instructions) copies.CheckInstructions(fvprint::CopyKey::B, true);
    int n = 0;
    // The run calls this for each document it starts. The first gets the plain name and later ones
    // a number: with "a_0.pdf" the second call compares 1 with 0, has already raised n to 2 and so
    // opens "a_0.pdf2.pdf". The tests read only the first. The paper size comes from the run, so a
    // wrong choice of legal paper shows up in the page size.
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(
          n++ == 0 ? pdf : pdf + QString::number(n) + ".pdf", legal, 150);
    };
    fvform::TPrintRequest q;
    q.SingleCounter = single;
    return fvform::RunGdi(*window, Layout(), copies, store, open, q, {});
  }
  // Takes over the report and deletes it, so the caller must not use the pointer afterwards, and
  // any mode has to be set before the call. An empty result is how callers notice that pdftotext
  // is missing, and they skip the test then.
  QString ReportText(TrptRegister* r) {
    const QString path = dir.path() + "/report" + QString::number(++reports_) + ".pdf";
    EXPECT_TRUE(r->WritePdf(path));
    delete r;
    return printtest::PdfText(path);
  }
  // Numbers the report files, so that each call writes and reads a PDF of its own within one test.
  int reports_ = 0;
};

// Four returns at three a page need two pages, which exercises both a full page and a partly
// filled one. The four differ in what happens to date and zero balance: all filled, no date with a
// zero balance, a corrected zero balance, and a plain amount.
TEST_F(APrintTest, DotMatrixPrintsThreeFormsAPageAndThe1096WithoutAmounts) {
  // Sets the client's final-return flag, which the 1096 shows as the X checked in column 76 below.
  SetClient({{"FinalReturn", true}});
  ASSERT_TRUE(OpenWith({kFull, Without(Person("NO DATE", "100000001", "0"), "Acquired"),
                        With(Person("CORRECTED", "100000002", "0"), "CorrectedG", true),
                        Person("PAT THREE", "100000003", "300")}));
  FillPayer(Layout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  // Leaves zero amounts blank. The corrected third return has to print its 0.00 in spite of this
  // switch.
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*window, Layout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 4);
  // The 1096 is the first job and the forms are the second, although one request asked for both.
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "a_dot_1096_forms.prn");
  // A form is 22 lines high, so three fill a page of 66. The fourth return takes only the first
  // place on the second page, and the two empty places are fed as 2 x 22 = 44 blank lines, which
  // brings the paper to the end of that page.
  EXPECT_TRUE(jobs[1].Bytes.endsWith(QByteArray("\r\n").repeated(44)));
  const QList<QByteArray> form = jobs[1].Bytes.split('\n');
  EXPECT_EQ(form[8].indexOf("03/04/2015"), 41);
  EXPECT_EQ(form[13].lastIndexOf('X'), 65);  // personally liable
  EXPECT_TRUE(form[15].contains("LOT 7 ELM ESTATES"));
  // The second form has no date and a zero balance: both blank; the corrected third prints
  // its zero balance.
  EXPECT_EQ(form[22 + 8].trimmed(), QByteArray("31-1234567       100-00-0001"));
  EXPECT_TRUE(form[44 + 8].contains("0.00"));

  // The 1096: the 1099-A box on line 18 (column 44), the final mark in column 76, no amounts.
  const QList<QByteArray> page = jobs[0].Bytes.split('\n');
  EXPECT_EQ(page[17].indexOf('X'), 43) << page[17].toStdString();
  EXPECT_EQ(page[13].indexOf('X'), 75);
  EXPECT_FALSE(page[12].contains(".00"));
  // MarkPrinted has to reach all four returns, including the fourth, which stands on the second
  // page.
  EXPECT_EQ(PrintedCount("T004"), 4);
}

// A zero balance is left blank, except on a return marked corrected (whatever the client's
// corrected-returns flag), on each of the three paths.
TEST_F(APrintTest, AReturnsOwnCorrectedMarkPrintsItsZeroAmounts) {
  // The three ways to print share the rule but not the printer object, so each case picks its own
  // branch below and they meet again in one text that is searched.
  enum class Path { Dot, Laser, Image };
  struct Case {
    const char* what;
    Path path;
    bool corrected;
  };
  const Case cases[] = {
      {"dot matrix", Path::Dot, false},
      {"dot matrix, corrected", Path::Dot, true},
      {"laser copy A", Path::Laser, false},
      {"laser copy A, corrected", Path::Laser, true},
      {"form image copy A", Path::Image, false},
      {"form image copy A, corrected", Path::Image, true},
  };
  ASSERT_TRUE(OpenWith({Person("PAT ZERO", "100000001", "0"),
                        With(Person("PAT CORRECTED", "100000002", "0"), "CorrectedG", true)}));
  // Each case prints one of the two returns on its own.
  QHash<bool, int> counterOf;
  // Maps the corrected mark to the Counter of the return that has it. This works because exactly
  // one of the two returns is corrected; a third return here would overwrite one of the entries.
  fvdb::Table& t = *window->txForm;
  for (t.first(); !t.eof(); t.next())
    counterOf[t.fieldByName("CorrectedG").asBoolean()] =
        static_cast<int>(t.fieldByName("Counter").asInteger());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillPayer(Layout().LaserPayerLines);
    // Collects the output whatever the path: the image branch fills it from the PDF and leaves
    // jobs empty, the two printer branches fill jobs, whose bytes are appended after the branches.
    QString out;
    QList<Job> jobs;
    fvform::TPrintRequest q;
    q.SingleCounter = counterOf.value(c.corrected);
    if (c.path == Path::Dot) {
      fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
      printer.SuppressZero = true;
      fvform::RunDotMatrix(*window, Layout(), printer, q);
    } else if (c.path == Path::Laser) {
      fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
      printer.SuppressZero = true;
      fvform::RunLaser(*window, Layout(), printer, {{"Copy A", QString(), false, true}}, q, true);
    } else {
      const QString pdf = dir.path() + "/zero" + QString::number(&c - cases) + ".pdf";
      // No zero switch is set on this path, unlike on the two printers above, so the blank for a
      // zero balance comes from the form-image printing itself.
      ASSERT_TRUE(RunImages({fvprint::CopyKey::A}, pdf, false, q.SingleCounter).Error.isEmpty());
      out = printtest::PdfText(pdf);
      // GTEST_SKIP leaves the whole test, not just this case. The image cases stand last in the
      // table, so the dot-matrix and laser cases have been checked by then.
      if (out.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    }
    for (const Job& j : jobs) out += QString::fromLatin1(j.Bytes);
    EXPECT_TRUE(out.contains(c.corrected ? "PAT CORRECTED" : "PAT ZERO"));
    // Both returns have a balance of 0 and no other amount above zero, so "0.00" can appear only
    // where a zero was printed. The name check before it makes sure that the right return was
    // printed and that the output was not simply empty.
    EXPECT_EQ(out.contains("0.00"), c.corrected) << out.toStdString();
  }
}

// The sample is one form of 22 lines that does not take its values from the return on file:
// kFull's date is 03/04/2015, while the sample shows today's date in the same columns. It marks
// boxes such as VOID, which kFull does not have set.
TEST_F(APrintTest, DotMatrixAlignmentShowsTodaysDateAndTheLiableMark) {
  ASSERT_TRUE(OpenWith({kFull}));
  FillPayer(Layout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Align = true;
  fvform::RunDotMatrix(*window, Layout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  EXPECT_EQ(jobs[0].Bytes.count("\r\n"), 22);
  EXPECT_EQ(lines[0].indexOf('X'), 24);  // VOID
  EXPECT_EQ(lines[8].indexOf(QDate::currentDate().toString("MM/dd/yyyy").toLatin1()), 41);
  EXPECT_EQ(lines[13].lastIndexOf('X'), 65);
  // The sample shows its zero amounts even with SuppressZero on, so that the amount boxes can be
  // lined up too.
  EXPECT_TRUE(lines[8].contains("0.00"));
  // Printing the sample must not leave an extra return in the table.
  EXPECT_EQ(window->txForm->recordCount(), 1);
}

// Each copy is a job of its own, in the order of the list. Four returns give two pages a copy, so
// the overlay of copy B is sent twice.
TEST_F(APrintTest, LaserCopiesAnd1096WriteTheKnownPcl) {
  ASSERT_TRUE(OpenWith({kFull, Person("PAT ONE", "100000001", "10"),
                        Without(Person("PAT TWO", "100000002", "20"), "Acquired"),
                        Person("PAT THREE", "100000003", "0")}));
  FillPayer(Layout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Shortens the borrower's TIN on copy B only: there 123456780 prints as XXX-XX-6780, while copy
  // A in the same run keeps 123-45-6780.
  q.TruncateTIN = true;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunLaser(
      *window, Layout(), printer,
      {{"Copy A", QString(), false, true}, {"Copy B", Overlay("AB.OVR"), false, false}}, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "a_laser_ab.pcl");
  EXPECT_EQ(jobs[1].Bytes.count("<OVERLAY AB.OVR>"), 2);
  EXPECT_TRUE(jobs[0].Bytes.contains("1 MAIN ST #4B BLDG 7"));  // the Federal copy A
  // The escape byte right after the text begins the next printer command, so this match shows that
  // the second street line is a piece of text of its own and ends there. On copy A the same words
  // end the joined street line.
  EXPECT_TRUE(jobs[1].Bytes.contains("BLDG 7\x1b"));            // a line of its own
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-6780"));
  EXPECT_TRUE(jobs[0].Bytes.contains("123-45-6780"));
  EXPECT_EQ(PrintedCount("T004"), 4);

  // A separate sink and printer, so the 1096 is not mixed with the copies printed above. An empty
  // copy list with Summary set gives the 1096 alone, as one job, although the returns have already
  // been marked printed by the run before.
  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*window, Layout(), summaryPrinter, {}, s, true);
  ASSERT_EQ(summary.size(), 1);
  printtest::ExpectGolden(summary[0].Bytes, "a_laser_1096.pcl");
  EXPECT_FALSE(summary[0].Bytes.contains(".00"));
}

// A long street with an apartment and a second street line: the Federal copy A's one street box
// holds 40 characters, on the laser and on the form-image path.
TEST_F(APrintTest, FederalCopyAStreetLineStopsAtFortyCharacters) {
  // This With from formtest replaces a whole set of fields at once; the local one takes a single
  // field.
  ASSERT_TRUE(OpenWith({formtest::With(kFull, formtest::LongFederalStreet())}));
  FillPayer(Layout().GdiPayerLines);
  formtest::ExpectFederalCopyAStreetLine(*window, Layout(), dir.path() + "/long_street_a.pdf",
                                         formtest::kFortyStreet, "BUI");
}

TEST_F(APrintTest, FormImagesShowEveryTokenValueOnLetterPaper) {
  ASSERT_TRUE(OpenWith({kFull}));
  FillPayer(Layout().GdiPayerLines);
  struct Case {
    const char* what;
    QList<fvprint::CopyKey> keys;
    bool instructions;
    QStringList values;
  };
  // The values as they should look on paper, not as they are stored: the TIN gets its dashes,
  // 85000 becomes 85000.00 and 92000.5 becomes 92000.50. The lender's name and 31-1234567 come
  // from the client and not from the return.
  const QStringList all = {"JOHN SMITH",        "C/O ANN SMITH", "BLDG 7",        "123-45-6780",
                           "31-1234567",        "03/04/2015",    "85000.00",      "92000.50",
                           "LOT 7 ELM ESTATES", "A-1",           "ACME SUPPLY CO"};
  // The pressure seal case looks for a name and the date only. Copy A has its own list because its
  // street, apartment and second street line stand joined in one box.
  const Case cases[] = {
      {"copy B", {fvprint::CopyKey::B}, false, all},
      {"copy B with instructions", {fvprint::CopyKey::B}, true, all},
      {"copy C", {fvprint::CopyKey::C}, false, all},
      {"pressure seal", {fvprint::CopyKey::PressureSeal}, false, {"JOHN SMITH", "03/04/2015"}},
      {"copy A, the Federal copy",
       {fvprint::CopyKey::A},
       false,
       {"1 MAIN ST #4B BLDG 7", "03/04/2015", "85000.00", "LOT 7 ELM ESTATES"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString pdf = dir.path() + "/a_" + QString::number(&c - cases) + ".pdf";
    const fvform::TPrintRunResult r = RunImages(c.keys, pdf, c.instructions);
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    QList<QSizeF> pages;
    // The words are read first because an empty result means pdftotext is missing. The call also
    // fills the page sizes, which are in points at 72 to the inch: 8.5 x 11 inches gives 612 x
    // 792. Each page is checked, so an added instructions page must be letter size as well.
    if (PdfWords(pdf, &pages).empty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QSizeF& p : pages) EXPECT_EQ(p, QSizeF(612, 792));  // letter, never legal
    const QString text = printtest::PdfText(pdf);
    for (const QString& v : c.values) EXPECT_TRUE(text.contains(v)) << v.toStdString();
    // No value of kFull holds a tilde, so one in the text would not be part of what the return
    // prints.
    EXPECT_FALSE(text.contains("~")) << text.toStdString();
  }
}

TEST_F(APrintTest, CopyAValuesStandAtTheirPlaces) {
  ASSERT_TRUE(OpenWith({kFull, Person("PAT ONE", "100000001", "10")}));
  FillPayer(Layout().GdiPayerLines);
  const QString pdf = dir.path() + "/a_a.pdf";
  ASSERT_TRUE(RunImages({fvprint::CopyKey::A}, pdf).Error.isEmpty());
  const std::vector<Word> words = PdfWords(pdf);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  // Places are given as on a print form: lines at 6 to the inch, columns at 10 to the inch counted
  // from 1, and a slot from 0 for the form on the page. Only the first word of a value is listed,
  // since PdfWords returns single words.
  struct Place {
    const char* word;
    double line, column;
    int slot;
  };
  const Place places[] = {
      {"JOHN", 12.8, 6.5, 0},      {"31-1234567", 10.8, 10, 0}, {"123-45-6780", 10.8, 26, 0},
      {"03/04/2015", 10.8, 43, 0}, {"A-1", 19.8, 7.5, 0},       {"LOT", 18.5, 43, 0},
      {"ACME", 5.2, 6.5, 0},       {"PAT", 12.8, 6.5, 1},       {"06/01/2015", 10.8, 43, 1},
  };
  // 0.06 inch is 4.32 points, less than the 7.2 points of one column and the 12 points of one
  // line, so a value that is off by a whole line or column fails.
  const double tolerance = 0.06 * 72;
  for (const Place& p : places) {
    SCOPED_TRACE(p.word);
    // For JOHN in column 6.5 this is 5.5 / 10 x 72 = 39.6 points from the left edge.
    const double x = (p.column - 1) / 10 * 72;
    const double y = (p.line / 6 + p.slot * 11.0 / 3) * 72;
    bool found = false;
    // Goes through all words instead of stopping at the first with the same text, because a word
    // such as the lender's name can stand on both forms and only one of them is at this place.
    for (const Word& w : words)
      found = found || (w.Text == QLatin1String(p.word) && std::abs(w.XMin - x) < tolerance &&
                        std::abs(w.YMax - y) < tolerance);
    EXPECT_TRUE(found) << x << "," << y;
  }
}

// A return without an acquisition date (no value, or the zero date) prints a blank date in the
// control report; the others print theirs as MM/DD/YY.
TEST_F(APrintTest, ControlReportCountsBorrowersAndPrintsABlankDateWhenThereIsNone) {
  const Values noDate = Without(Person("NO DATE", "100000001", "10.10"), "Acquired");
  const Values zeroDate = Person("ZERO DATE", "100000002", "0.10");
  const Values voided = With(Person("VOID ONE", "999999999", "5000"), "Void", true);
  ASSERT_TRUE(OpenWith({kFull, noDate, zeroDate, voided}));
  // Has to come after OpenWith, which stores this return with the date that Person gives it.
  ZeroAcquired("ZERO DATE");
  struct Case {
    const char* what;
    bool truncate;
    QStringList present, absent;
  };
  // The sum of the three TINs that count, 323456783. The void return's 999999999 is left out of
  // it.
  const QString hash = QString::number(123456780LL + 100000001LL + 100000002LL);
  // The void return is counted among the 4 borrowers but adds nothing to the totals: 85000 + 10.10
  // + 0.10 = 85,010.20, and 90,010.20 would mean its 5000 was added. 12/30/99 is how a stored 0
  // would look if it were printed as a real date counted from 12/30/1899.
  const Case cases[] = {
      {"plain",
       false,
       {"1099-A Control Report", "Total borrowers recorded:", "4", hash, "$85,010.20", "$92,000.50",
        "$85,000.00", "03/04/15", "YES", "NO", "LOT 7 ELM ESTATES", "SPRINGFIELD IL", "NO DATE",
        "ZERO DATE", "VOID", "ACCT: A-1", "123-45-6780"},
       {"12/30/99", "$90,010.20"}},
      {"truncated TINs", true, {"XXX-XX-6780"}, {"123-45-6780"}},
  };
  // The last check of each case counts dates in MM/DD/YY form and takes away those followed by a
  // space and a digit, as a date with a time behind it would be. What is left must be 03/04/15 and
  // 06/01/15, the latter from the void return.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString text = ReportText(Layout().ControlReport(
        *window->txForm, RegisterClientFrom(ActiveClientRow()), false, c.truncate));
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& e : c.present) EXPECT_TRUE(text.contains(e)) << e.toStdString();
    for (const QString& e : c.absent) EXPECT_FALSE(text.contains(e)) << e.toStdString();
    // Only the returns with a date show one (two of the four: the full one and the void one).
    EXPECT_EQ(text.count(QRegularExpression(R"(\b\d\d/\d\d/\d\d\b)")) -
                  text.count(QRegularExpression(R"(\b\d\d/\d\d/\d\d \d)")),
              2)
        << text.toStdString();
  }
}

// Three returns, each made for one of the lists: JOHN SMITH has nothing wrong, NO TIN has an empty
// TIN, and BAD MATCH has the BulkTinResult that puts it in the TIN matching error register.
TEST_F(APrintTest, RegisterListingAndItsVariantsNameBorrowers) {
  ASSERT_TRUE(OpenWith({kFull, With(Person("NO TIN", "", "1"), "TIN", ""),
                        With(Person("BAD MATCH", "100000002", "2"), "BulkTinResult", "3")}));
  struct Case {
    const char* what;
    // The member function that turns the listing into a variant; null keeps the plain listing.
    void (Trpt1099Register::*mode)(bool);
    QStringList present, absent;
  };
  const Case cases[] = {
      {"listing",
       nullptr,
       {"1099-A Register Listing", "Borrower's Name", "Total borrowers recorded:", "JOHN SMITH",
        "NO TIN", "BAD MATCH"},
       {"Total recipients recorded:"}},
      {"missing TIN",
       &Trpt1099Register::SetMissingTINMode,
       {"1099-A Missing TIN Register", "NO TIN"},
       {"JOHN SMITH", "BAD MATCH"}},
      {"TIN matching error",
       &Trpt1099Register::SetTINMatchingErrorMode,
       {"1099-A TIN Matching Error Register", "BAD MATCH"},
       {"JOHN SMITH", "NO TIN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Trpt1099Register* r =
        Layout().RegisterListing(*window->txForm, RegisterClientFrom(ActiveClientRow()), false);
    // Must come before ReportText, which writes the report and then deletes it.
    if (c.mode) (r->*c.mode)(true);
    const QString text = ReportText(r);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& e : c.present) EXPECT_TRUE(text.contains(e)) << e.toStdString();
    for (const QString& e : c.absent) EXPECT_FALSE(text.contains(e)) << e.toStdString();
    // A variant narrows what the report prints, but the window's table has to show all three
    // returns again afterwards, also for the next case in the loop.
    EXPECT_EQ(window->txForm->recordCount(), 3);
  }
}

// The window's own commands reach the 1099-A printing: Print Forms opens the form-image dialog
// with the 1099-A copies, the report commands their options dialogs (each cancelled here).
TEST_F(APrintTest, TheWindowsPrintAndReportCommandsReachTheirDialogs) {
  SetClient({{"Name2", "ACCOUNTS DEPT"}, {"Street2", "SUITE 9"}});
  ASSERT_TRUE(OpenWith({kFull}));
  QString copyB, seal;
  QStringList payer;
  // The answer is queued before the command runs, because the dialog is open only while the
  // command is running. The payer lines are read inside it for the same reason; the test never
  // calls FillPayer, so they are the ones the command filled in itself.
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        copyB = static_cast<TGDIDlg&>(d).TemplateHint(fvprint::CopyKey::B);
        seal = static_cast<TGDIDlg&>(d).TemplateHint(fvprint::CopyKey::PressureSeal);
        payer = {ClientAddress.Line1, ClientAddress.Line2, ClientAddress.Line3, ClientAddress.Line4,
                 ClientAddress.Line5};
      },
      "GDIDlg");
  window->MenuItem("Print Forms...")->trigger();
  // Nothing left pending means that the dialog did open and took the answer. Without this check a
  // command that does nothing would go unnoticed.
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(copyB, "AB|");
  EXPECT_EQ(seal, "AI,AB,LTRPSEAL|");
  // The form's four payer lines give up the second name line, never the city line.
  EXPECT_EQ(payer,
            QStringList({"ACME SUPPLY CO", "100 FIRST AVE", "SUITE 9", "DAYTON OH 45402", ""}));
  // The three report commands only have to open a dialog, so the answer names none. One is queued
  // for each command and has to be used up before the next.
  for (const char* item : {"Control Report", "Register Listing", "Missing TIN Register"}) {
    SCOPED_TRACE(item);
    script.answerDialog(QDialog::Rejected);
    window->MenuItem(item)->trigger();
    EXPECT_EQ(script.pending(), 0);
  }
  for (const char* refusal : {"Printing forms is not available for this form.",
                              "The control report is not available for this form.",
                              "The register listing is not available for this form."})
    EXPECT_FALSE(script.texts().contains(refusal)) << refusal;
}

// Print Forms for Selected Record: a printed return is refused; another is asked about by the
// form's own noun and reaches the print dialog as the one return to print.
TEST_F(APrintTest, PrintingTheSelectedRecordNamesTheBorrowerAndSelectsOnlyThatReturn) {
  ASSERT_TRUE(OpenWith({With(kFull, "Printed", true), Person("PAT ONE", "100000001", "10")}));
  fvdb::Table& t = *window->txForm;
  t.first();
  // Kept for later: the dialog opened for the other return must not have this one selected.
  const int printed = static_cast<int>(t.fieldByName("Counter").asInteger());
  // No dialog answer is queued here, since the command has to stop at the message for a return
  // already printed.
  window->MenuItem("Print Forms for Selected Record...")->trigger();
  EXPECT_TRUE(script.texts().join('|').contains("has been marked \"Printed\""))
      << script.texts().join('|').toStdString();

  // The command works on the return the table stands on, so moving the table is what selects PAT
  // ONE.
  t.next();
  const int chosen = static_cast<int>(t.fieldByName("Counter").asInteger());
  script.answer(fvui::DialogResult::Yes, "selected borrower only.");
  // Both start with the opposite of the expected result, so the checks fail if the dialog function
  // never runs.
  bool single = false, others = true;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& dlg = static_cast<TGDIDlg&>(d);
        single = dlg.IsRecordSelected(chosen) && !dlg.lbSingleRecord->isHidden();
        others = dlg.IsRecordSelected(printed);
      },
      "GDIDlg");
  window->MenuItem("Print Forms for Selected Record...")->trigger();
  EXPECT_EQ(script.pending(), 0);
  EXPECT_TRUE(single);
  EXPECT_FALSE(others);
  // The next Print Forms is for every return again.
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) { others = static_cast<TGDIDlg&>(d).IsRecordSelected(printed); }, "GDIDlg");
  window->MenuItem("Print Forms...")->trigger();
  // After the single print this was false, so it can be true only if the last dialog ran and the
  // choice of one return had been dropped.
  EXPECT_TRUE(others);
}

}  // namespace a_print_test
