// Printing the 1099-DIV returns on the three paths: byte-exact dot-matrix and PCL files (forms
// per page, the feed to the next page, the 1096 page with its own columns and type mark, the
// alignment sample), the laser header block placed by the kind of paper, the overlay at the
// top of every laser page, returns marked only after the last pass and never on a cancelled
// run; the form images in PDF (every token's value, no token left, copy A values at their
// places, legal paper only for the pressure-seal copy).
#include <QProcess>
#include <QRegularExpression>
#include <cmath>

#include "forms/1099div/DIVIPrint.h"
#include "forms/1099div/fmDIVI.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_image_checks.h"
#include "tests/forms/common/pdf_words.h"

namespace divi_print_test {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

// This return fills both names, both states and both check marks, and its amounts all differ, so a
// value found at a place can only come from one box. The TIN is held as bare digits and expected
// on paper as 123-45-6789.
const Values kDora = {{"TINType", "SSN"},
                      {"TIN", "123456789"},
                      {"Name1", "DORA DIAZ"},
                      {"Name2", "IN TRUST"},
                      {"Street", "40 BAY RD"},
                      {"Apartment", "7"},
                      {"City", "TOLEDO"},
                      {"State", "OH"},
                      {"Zip", "43604"},
                      {"Ordinary", "2500.75"},
                      {"QualifiedDividends", "1000"},
                      {"Capital", "60"},
                      {"S1250", "12"},
                      {"S1202", "13"},
                      {"Collectibles", "14"},
                      {"Nondividend", "15"},
                      {"Federal", "16"},
                      {"Investment", "17"},
                      {"ForeignTax", "18"},
                      {"ForeignCountry", "FRANCE"},
                      {"Cash", "19"},
                      {"NonCash", "20"},
                      {"Exempt", "21"},
                      {"Private", "22"},
                      {"State1", "OH"},
                      {"State1Tax", "23"},
                      {"State2", "MI"},
                      {"State2Tax", "24"},
                      {"FATCA", true},
                      {"SecondTINNotice", true},
                      {"Account", "DIV-9"},
                      {"Summary", true}};
// The only corrected return, and second in the runs that print several, so its mark is looked for
// in the second form on the page.
const Values kEli = {{"TINType", "EIN"},     {"TIN", "987654321"}, {"Name1", "ELI EDWARDS"},
                     {"Street", "2 SUN ST"}, {"City", "LIMA"},     {"State", "OH"},
                     {"Zip", "45801"},       {"Ordinary", "300"},  {"CorrectedG", true},
                     {"Summary", true}};
// With two forms to a page, this third return is what starts a second page.
const Values kFay = {{"TINType", "SSN"},      {"TIN", "555443333"}, {"Name1", "FAY FOX"},
                     {"Street", "8 LAKE ST"}, {"City", "AKRON"},    {"State", "OH"},
                     {"Zip", "44308"},        {"Ordinary", "1.25"}, {"Summary", true}};

// Builds the PCL cursor move: the row as it is, the column from tenths of an inch to dots at 300
// an inch, so column 29.5 becomes 885. The row has to be a float: widened and written with 15
// digits, 4.8f gives 4.80000019073486, and that rounding is part of the bytes compared.
QByteArray Move(float row, float column) {
  return "\x1b&a" + QByteArray::number(static_cast<double>(row), 'g', 15) + "R\x1b*p" +
         QByteArray::number(static_cast<double>(column) * 30.0, 'g', 15) + "X";
}

// Lines count from 0 here, while the tables below count from 1 and subtract one. A line past the
// end comes back empty, so a page that is too short fails the comparison instead of reading out of
// range.
QByteArray LineOf(const QByteArray& bytes, int n) {
  const QList<QByteArray> lines = bytes.split('\n');
  return n < lines.size() ? lines[n].chopped(lines[n].endsWith('\r') ? 1 : 0) : QByteArray();
}

class DiviPrintTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the window class is then registered because the tests open
    // the form by its id alone.
    PrintTest::SetUp();
    TfvDIVI::Register();
  }
  fvform::TFormWindow* OpenWith(const std::vector<Values>& rows, int payerMode) {
    // The returns go into the table before the window opens on it. The payer lines are set
    // afterwards, so the run finds exactly these lines, laid out for the mode the test passes in.
    AddReturns("T001", rows);
    fvform::TFormWindow* w = Open(fi1099DIV);
    const QStringList p = fvform::PayerLinesFor(payerMode);
    // value() gives an empty string for a line the mode does not fill, so a short list blanks the
    // rest of the address instead of failing on the index.
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
    return w;
  }
  // The payer's state identification numbers, by state.
  static void SetStateNumbers(const std::vector<std::pair<const char*, const char*>>& numbers) {
    // Adds one row for each state to the client ABC. The tests call this before they open the
    // window, so the numbers are already there for the run.
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    for (const auto& [state, number] : numbers) {
      csid.append();
      csid.fieldByName("ClientID").setAsString("ABC");
      csid.fieldByName("State").setAsString(state);
      csid.fieldByName("StateID").setAsString(number);
      csid.post();
    }
  }
  // Writes an overlay file whose plain text is its own name in angle brackets. The file is
  // scrambled on disk, so finding the plain text in the laser output shows that the run read it
  // and turned it back.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    // The file object closes when the method returns, so the bytes are on disk before a run opens
    // the path.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(DiviPrintTest, DotMatrix1096AndFormsAreTheKnownPages) {
  fvform::TFormWindow* w = OpenWith({kDora, kEli, kFay}, DIVIPrintLayout().DotPayerLines);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, DIVIPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  // The 1096 and the forms are separate jobs, the 1096 first. The checks below rely on that order.
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "divi_dot_1096_forms.prn");
  // The 1096: the EIN payer at column 7, withheld 16.00 ending in the field at 47, the type
  // mark on line 18 at column 64.
  const QByteArray& s = jobs[0].Bytes;
  EXPECT_EQ(LineOf(s, 12).indexOf("31-1234567"), 6);
  // Amounts are right-aligned in eleven characters, so 16.00 has six blanks before it. Only the
  // first return has tax withheld, which makes its 16 the total.
  EXPECT_EQ(LineOf(s, 12).mid(46, 11), "      16.00");
  EXPECT_EQ(LineOf(s, 17).indexOf('X'), 63);
  // A single X on the line shows that no other type box is marked.
  EXPECT_EQ(LineOf(s, 17).count('X'), 1);
  const QByteArray& f = jobs[1].Bytes;
  // A form is 33 lines and a page holds two. Three returns make 99 lines, and the feed to the end
  // of the second page brings them to 4 times 33, or 132, so the next job starts at the top of a
  // form.
  EXPECT_EQ(f.count("\r\n"), 4 * 33);
  struct Place {
    // Both count from 1. For an amount the column is where its eleven-character field starts, not
    // its first digit.
    int line, column;
    const char* text;
  };
  const Place places[] = {
      {4, 41, "    2500.75"},
      {7, 41, "    1000.00"},
      {9, 41, "      60.00"},
      {9, 55, "      12.00"},
      {13, 9, "31-1234567"},
      {13, 26, "123-45-6789"},
      {13, 41, "      13.00"},
      {13, 55, "      14.00"},
      {15, 7, "DORA DIAZ"},
      {15, 41, "      15.00"},
      {15, 55, "      16.00"},
      {16, 7, "IN TRUST"},
      {17, 55, "      17.00"},
      {18, 7, "40 BAY RD #7"},
      {20, 41, "      18.00"},
      {20, 57, "FRANCE"},
      {22, 7, "TOLEDO OH 43604"},
      {22, 41, "      19.00"},
      {22, 55, "      20.00"},
      {25, 36, "X "},
      {25, 41, "      21.00"},
      {25, 55, "      22.00"},
      {27, 7, "DIV-9"},
      {27, 36, "X "},
      {27, 41, "OH"},
      {27, 55, "      23.00"},
      {28, 41, "MI"},
      {28, 55, "      24.00"},
  };
  for (const Place& p : places)
    EXPECT_EQ(LineOf(f, p.line - 1).mid(p.column - 1, qstrlen(p.text)), p.text)
        << "line " << p.line << " column " << p.column;
  // Index 33 is the first line of the second form, as the first form takes indexes 0 to 32. The
  // mark stands in column 33.
  EXPECT_EQ(LineOf(f, 33).indexOf('X'), 32);  // the corrected second return
  EXPECT_EQ(PrintedCount("T001"), 3);
}

TEST_F(DiviPrintTest, AlignmentSampleAndThe1096ColumnsOfEveryTinType) {
  fvform::TFormWindow* w = OpenWith({kEli}, DIVIPrintLayout().DotPayerLines);
  ASSERT_TRUE(w);
  {
    QList<Job> jobs;
    fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
    printer.SuppressZero = true;
    fvform::TPrintRequest q;
    q.Summary = true;
    q.Align = true;
    fvform::RunDotMatrix(*w, DIVIPrintLayout(), printer, q);
    ASSERT_EQ(jobs.size(), 2);
    printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "divi_dot_align.prn");
    // The sample is one form of 33 lines with no feed to the end of the page, unlike the real run
    // above.
    EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 33);
    EXPECT_EQ(LineOf(jobs[1].Bytes, 26).mid(35, 1), "X");
    // The sample shows its amounts as 0.00 even though SuppressZero is set, so the amount fields
    // can be seen when the paper is lined up.
    EXPECT_EQ(LineOf(jobs[1].Bytes, 3).mid(40, 11), "       0.00");
    // The table still holds just the one return, so the sample leaves no row behind.
    EXPECT_EQ(formtest::ReturnCountOf("T001"), 1);
  }
  struct Case {
    const char* type;
    const char* tin;
    int dotColumn;      // 1-based
    float laserColumn;  // tenths of an inch
  };
  // Both cases print the same nine digits, 311234567. The type alone decides the hyphens and which
  // of the two places on the 1096 is used.
  const Case cases[] = {{"EIN", "31-1234567", 7, 4}, {"SSN", "311-23-4567", 20, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The client changes while the window stays open, so the runs below must pick up the type and
    // the final-return mark as they stand now.
    SetClient({{"TINType", c.type}, {"FinalReturn", true}});
    QList<Job> jobs;
    fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
    fvform::TPrintRequest q;
    q.Summary = true;
    // Without the forms the 1096 is the only job. The laser run gets the same result from its
    // empty list of copies.
    q.Forms = false;
    fvform::RunDotMatrix(*w, DIVIPrintLayout(), printer, q);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(LineOf(jobs[0].Bytes, 12).indexOf(c.tin), c.dotColumn - 1);
    EXPECT_EQ(LineOf(jobs[0].Bytes, 13).indexOf('X'), 75);  // final return at column 76
    QList<Job> laser;
    fvprint::TLaserPrinter lp(std::make_unique<TMemorySink>(&laser));
    fvform::TPrintRequest s;
    s.Summary = true;
    fvform::RunLaser(*w, DIVIPrintLayout(), lp, {}, s, true);
    ASSERT_EQ(laser.size(), 1);
    // The move and the text are searched as one string, so the number must follow directly on its
    // own cursor move: column 4 is dot 120, column 18 is dot 540.
    EXPECT_TRUE(laser[0].Bytes.contains(Move(19.8f, c.laserColumn) + c.tin));
    EXPECT_TRUE(laser[0].Bytes.contains(Move(24.25f, 60.5f) + "X"));
    // Only the move to this place is checked, not what is printed there.
    EXPECT_TRUE(laser[0].Bytes.contains(Move(19.8f, 43)));
  }
}

TEST_F(DiviPrintTest, LaserCopiesAAndBPlaceTheHeaderByPaperAndMarkAfterTheLastPass) {
  fvform::TFormWindow* w = OpenWith({kDora, kEli, kFay}, DIVIPrintLayout().LaserPayerLines);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  q.MarkPrinted = true;
  // Copy A goes out without an overlay and copy B with one. Each copy is a job of its own, in the
  // order of this list.
  const fvform::TPrintRunResult r = fvform::RunLaser(
      *w, DIVIPrintLayout(), printer,
      {{"Copy A", QString(), false, true}, {"Copy B", Overlay("DIVB.OVR"), false, false}}, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "divi_laser_ab.pcl");
  struct Case {
    int job;
    float payerRow, correctedRow, correctedColumn, capitalRow;
  };
  // The first row is copy A and the second copy B. The copy B places are the ones the overlay test
  // maps onto the drawn boxes, so a layout change has to be carried into both.
  const Case cases[] = {{0, 4.5f, 1.9f, 29, 9.8f}, {1, 4.8f, 1.75f, 29.5f, 10.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    const QByteArray& b = jobs[c.job].Bytes;
    EXPECT_TRUE(b.contains(Move(c.payerRow, 3) + "ACME SUPPLY CO"));
    EXPECT_TRUE(b.contains(Move(c.capitalRow, 38) + "       60.00"));
    // The corrected mark of the second return (slot 1).
    EXPECT_TRUE(b.contains(Move(33 + c.correctedRow, c.correctedColumn) + "X"));
  }
  // TruncateTIN is set for the whole run, yet copy A keeps the full number and only copy B hides
  // the first five digits.
  EXPECT_TRUE(jobs[0].Bytes.contains(Move(13.75f, 23) + "123-45-6789"));
  EXPECT_TRUE(jobs[1].Bytes.contains(Move(13.75f, 23) + "XXX-XX-6789"));
  // The overlay is sent once for each page, not for each form: three returns at two a page make
  // two.
  EXPECT_EQ(jobs[1].Bytes.count("<OVERLAY DIVB.OVR>"), 2);
  EXPECT_EQ(PrintedCount("T001"), 3);

  QList<Job> summary;
  fvprint::TLaserPrinter sp(std::make_unique<TMemorySink>(&summary));
  sp.SuppressZero = true;
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*w, DIVIPrintLayout(), sp, {}, s, true);
  ASSERT_EQ(summary.size(), 1);
  printtest::ExpectGolden(summary[0].Bytes, "divi_laser_1096.pcl");
}

TEST_F(DiviPrintTest, ACancelledRunMarksNothing) {
  fvform::TFormWindow* w = OpenWith({kDora, kEli}, DIVIPrintLayout().DotPayerLines);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  q.MarkPrinted = true;
  // The run is told to stop whenever it asks. It still leaves a job behind, which must be marked
  // as aborted, and no return counts as printed although MarkPrinted is set.
  q.CancelRequested = [] { return true; };
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, DIVIPrintLayout(), printer, q);
  EXPECT_TRUE(r.Cancelled);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].Aborted);
  EXPECT_EQ(PrintedCount("T001"), 0);
}

// A payer state number longer than its place: the laser path sends it in the compressed font
// (longer than 10 characters) and the dot-matrix path cuts it to 8.
TEST_F(DiviPrintTest, LongStateNumbersAreCompressedOnLaserAndCutOnDotMatrix) {
  // Eleven and ten characters stand on either side of the limit: only a number longer than ten is
  // compressed.
  SetStateNumbers({{"OH", "12345678901"}, {"MI", "9876543210"}});
  fvform::TFormWindow* w = OpenWith({kDora}, DIVIPrintLayout().LaserPayerLines);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  fvform::RunLaser(*w, DIVIPrintLayout(), printer, {{"Copy B", Overlay("DIVB.OVR"), false, false}},
                   q, true);
  ASSERT_EQ(jobs.size(), 1);
  // The PCL sequence that selects a fixed font of 16.67 characters an inch, in which eleven
  // characters take about 0.66 inch.
  const QByteArray compressed = "\x1b(8U\x1b(s0p16.67h8.5v0s0b0T";
  struct Case {
    float row;
    const char* number;
    bool compressed;
  };
  const Case cases[] = {{27.8f, "12345678901", true}, {28.8f, "9876543210", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const QByteArray move = Move(c.row, 42);
    // The font change comes between the move and the number. Each case therefore has to match one
    // of the two forms and not the other, which shows both that the long number is compressed and
    // that the short one is not.
    EXPECT_EQ(jobs[0].Bytes.contains(move + compressed + c.number), c.compressed);
    EXPECT_EQ(jobs[0].Bytes.contains(move + c.number), !c.compressed);
  }

  QList<Job> dot;
  fvprint::TGenericPrinter dp(std::make_unique<TMemorySink>(&dot));
  fvform::RunDotMatrix(*w, DIVIPrintLayout(), dp, q);
  ASSERT_EQ(dot.size(), 1);
  // Two characters of state, two blanks, eight of the number and two blanks fill columns 41 to 54,
  // so the tax field at column 55 is not pushed along. The ten-character number is cut as well.
  EXPECT_EQ(LineOf(dot[0].Bytes, 26).mid(40, 14), "OH  12345678  ");
  EXPECT_EQ(LineOf(dot[0].Bytes, 27).mid(40, 14), "MI  98765432  ");
}

using Word = formtest::PdfWord;
using formtest::PdfWords;

TEST_F(DiviPrintTest, FormImagesShowEveryValueAndCopyAValuesStandAtTheirPlaces) {
  fvform::TFormWindow* w = OpenWith({kDora}, 0);
  ASSERT_TRUE(w);
  fvprint::TBuiltInTemplateStore store;
  // Filled by the opener below with the paper asked for under each copy's name, so its keys also
  // tell which PDF files to read afterwards.
  QHash<QString, bool> legal;
  auto open = [&](const QString& copy, bool isLegal) -> std::unique_ptr<fvprint::TPageTarget> {
    legal[copy] = isLegal;
    return std::make_unique<fvprint::TPdfDocument>(dir.path() + "/" + copy + ".pdf", isLegal, 150);
  };
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-DIV"));
  for (auto key : {fvprint::CopyKey::B, fvprint::CopyKey::C, fvprint::CopyKey::One,
                   fvprint::CopyKey::Two, fvprint::CopyKey::PressureSeal})
    copies.Check(key, true);
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r =
      fvform::RunGdi(*w, DIVIPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(legal.size(), 5);
  for (auto it = legal.cbegin(); it != legal.cend(); ++it)
    EXPECT_EQ(it.value(), it.key().endsWith("(Pressure Seal)")) << it.key().toStdString();
  // The state OH is not listed, because the address line would satisfy a search for it on its own.
  // MI appears in no other value here.
  const QStringList values = {
      "DORA DIAZ", "IN TRUST",      "40 BAY RD", "TOLEDO OH 43604", "31-1234567", "123-45-6789",
      "2500.75",   "1000.00",       "60.00",     "12.00",           "13.00",      "14.00",
      "15.00",     "16.00",         "17.00",     "18.00",           "FRANCE",     "19.00",
      "20.00",     "21.00",         "22.00",     "23.00",           "24.00",      "DIV-9",
      "MI",        "ACME SUPPLY CO"};
  for (const QString& copy : legal.keys()) {
    SCOPED_TRACE(copy.toStdString());
    const QString text = printtest::PdfText(dir.path() + "/" + copy + ".pdf");
    // Without the tool there is no text to check. The skip leaves the whole test, so the copy A
    // places below are not checked then either.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_FALSE(text.contains("~")) << text.toStdString();
    // The pressure-seal copy is checked for leftover tokens only, not for the values.
    if (copy.endsWith("(Pressure Seal)")) continue;
    for (const QString& v : values) EXPECT_TRUE(text.contains(v)) << v.toStdString();
  }

  // Copy A on the pre-printed form, (line, column) from the top left (line and column 1 at the
  // edge); the TIN line stays where it is without the federal copy, the address block moves.
  struct Place {
    bool fedCopyA;
    const char* word;
    double line, column;
  };
  const Place places[] = {
      {true, "DORA", 16.8, 6.5},        {true, "DIV-9", 29.5, 7.5},
      {true, "123-45-6789", 14.85, 27}, {true, "31-1234567", 14.85, 10},
      {true, "FRANCE", 21.5, 57},       {false, "123-45-6789", 14.85, 27},
      {false, "DORA", 19, 6.5},
  };
  for (bool fed : {true, false}) {
    fvprint::TCopySelection a(fvprint::CopiesForForm("1099-DIV"));
    // The choice is given twice, to the copy selection here and to the request below, and the two
    // are kept the same.
    a.SetFedCopyA(fed);
    a.Check(fvprint::CopyKey::A, true);
    fvform::TPrintRequest qa;
    qa.FedCopyA = fed;
    const QString path = dir.path() + (fed ? "/A.pdf" : "/Preprinted.pdf");
    const QString error = formtest::PrintFormImagesToPdf(*w, DIVIPrintLayout(), a, path, qa);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const std::vector<Word> words = PdfWords(path);
    if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
    for (const Place& p : places)
      if (p.fedCopyA == fed) formtest::ExpectWordAt(words, p.word, p.line, p.column);
  }
}

// On the pre-printed copy A of the form images a state number longer than 10 characters prints in
// 8 points, a shorter one in the 10 points of every other value.
TEST_F(DiviPrintTest, LongStateNumbersPrintSmallerOnFormImages) {
  SetStateNumbers({{"OH", "12345678901"}, {"MI", "9876543210"}});
  fvform::TFormWindow* w = OpenWith({kDora}, 0);
  ASSERT_TRUE(w);
  fvprint::TCopySelection a(fvprint::CopiesForForm("1099-DIV"));
  a.Check(fvprint::CopyKey::A, true);
  const QString path = dir.path() + "/A.pdf";
  const QString error = formtest::PrintFormImagesToPdf(*w, DIVIPrintLayout(), a, path);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const std::vector<Word> words = PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  QHash<QString, double> height;
  // Keyed by the text, so a word that appears more than once keeps the height of its last
  // appearance.
  for (const Word& word : words) height[word.Text] = word.Height();
  // Reading a missing key would add it with height 0, and the divisions below would then mean
  // nothing.
  ASSERT_TRUE(height.contains("12345678901") && height.contains("9876543210") &&
              height.contains("31-1234567"));
  // Heights are compared with the payer's TIN on the same page, so their unit does not matter.
  // Eight points against ten is 0.8, and the tolerance of 0.05 keeps that clear of the 1.0
  // expected for the shorter number.
  EXPECT_NEAR(height["12345678901"] / height["31-1234567"], 0.8, 0.05);
  EXPECT_NEAR(height["9876543210"] / height["31-1234567"], 1.0, 0.05);
}

// The form-image 1096: on the pre-printed form the form's type mark stands in its own box
// (line 25.5, column 63.25); the information copy from the 1096 template leaves no token.
TEST_F(DiviPrintTest, FormImage1096MarksTheFormsTypeBox) {
  fvform::TFormWindow* w = OpenWith({kDora}, 0);
  ASSERT_TRUE(w);
  // No copy is checked in this selection, so the request's Summary flag alone decides that
  // something is printed.
  fvprint::TCopySelection none(fvprint::CopiesForForm(DIVIPrintLayout().FormName));
  for (bool info : {false, true}) {
    SCOPED_TRACE(info);
    const QString path = dir.path() + (info ? "/info1096.pdf" : "/1096.pdf");
    fvform::TPrintRequest q;
    q.Summary = true;
    q.InfoCopy1096 = info;
    const QString error = formtest::PrintFormImagesToPdf(*w, DIVIPrintLayout(), none, path, q);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const std::vector<Word> words = PdfWords(path);
    if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
    bool tin = false;
    for (const Word& word : words) {
      EXPECT_FALSE(word.Text.contains("~")) << word.Text.toStdString();
      // A page without any values would also pass the check for leftover tokens. Finding the
      // payer's TIN shows that the values were filled in.
      tin = tin || word.Text == "31-1234567";
    }
    EXPECT_TRUE(tin);
    if (!info) {
      EXPECT_TRUE(formtest::MarkAt(words, 25.5, 63.25));
    }
  }
}

}  // namespace
}  // namespace divi_print_test
