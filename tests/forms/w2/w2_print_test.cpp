// Printing W-2s and the W-3. Dot matrix: the one-wide form and the two-wide forms by column
// offset (masks, locality width, the left-hand copy's own layout, the box 14 line of 15
// characters), pages of two forms fed out to a page boundary, the W-3 page with the figures of
// the returns marked for it and its alignment figures; laser: positions of the half-page form
// with the copy A offsets, the 4-up quarters, the W-3 page, read back from the PCL; form images:
// copy A two a page with the blank filler form, copy A on the pre-printed form, copy B with the
// SSN concealed or not, the W-3 from its templates and on the pre-printed form, and the codes of
// a return. Every place and mask is typed here from the form's layout, not read from the code.
#include <QFile>
#include <QRegularExpression>

#include "core/fvdm/FVDMod.h"
#include "forms/w2/W2Forms.h"
#include "forms/w2/W2Print.h"
#include "forms/w2/W3Print.h"
#include "forms/w2/fmW2.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PageComposition.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace w2printtest {
namespace {

using printtest::PdfText;
using printtest::TMemorySink;
using Job = TMemorySink::Job;
using formtest::Values;
using formtest::With;

// Builds a return's field values. The figures are chosen to tell paths apart: Nonqual 400.00 and
// NonqualNot457 50.00 print as one figure, 450.00, and B12Amt2 of "0" has a code (DD) whose amount
// must print blank. Two such returns make the W-3 totals, such as 2 x 50000.00 = 100000.00, so a
// changed value here changes the places typed in the tests below.
Values Employee(const char* first, const char* last, const char* tin) {
  return {{"TINType", "SSN"},        {"TIN", tin},
          {"FirstName", first},      {"MiddleInitial", "Q"},
          {"LastName", last},        {"Street", "1 MAIN ST"},
          {"City", "DAYTON"},        {"State", "OH"},
          {"Zip", "45402"},          {"Control", "C000000001"},
          {"Wages", "50000.00"},     {"Federal", "5000.00"},
          {"SSWages", "50000.00"},   {"SSTax", "3100.00"},
          {"MDWages", "50000.00"},   {"MDTax", "725.00"},
          {"SSTips", "100.00"},      {"AllTips", "200.00"},
          {"DepCare", "300.00"},     {"Nonqual", "400.00"},
          {"NonqualNot457", "50.00"}, {"B12Code1", "D"},
          {"B12Amt1", "1500.00"},    {"B12Code2", "DD"},
          {"B12Amt2", "0"},          {"B14Line1", "SDI 123.45"},
          {"RetirementPlan", true},  {"State1", "OH"},
          {"State1Wages", "50000.00"}, {"State1Tax", "1500.00"},
          {"Local1", "DAYTON"},      {"Local1Wages", "50000.00"},
          {"Local1Tax", "750.00"},   {"Summary", true}};
}

// A text and the place it must be found at. With width 0 the text is compared from the column on,
// leading blanks included; with a width it must fill the right-hand end of that many columns.
struct At {
  int line, column;  // both from 1, as the form's layout numbers them
  const char* text;
  int width = 0;  // amounts: the mask's width (right-aligned in it from the column)
};

void ExpectAt(const QList<QByteArray>& lines, int first, const At& a) {
  SCOPED_TRACE(std::string(a.text) + " at " + std::to_string(a.line) + "," +
               std::to_string(a.column));
  // A failed ASSERT leaves this helper and not the calling test; it keeps a short output from
  // being indexed past its end.
  ASSERT_GT(lines.size(), first + a.line - 1);
  const QByteArray l = lines[first + a.line - 1];
  if (a.width > 0) {
    // For {3, 47, "50000.00", 15} the cell is columns 47 to 61: seven blanks, then the text. The
    // trimmed comparison rejects stray characters in the cell, and endsWith rejects a figure that
    // is not flush with the right edge.
    const QByteArray cell = l.mid(a.column - 1, a.width);
    EXPECT_EQ(cell.trimmed(), a.text) << l.toStdString();
    EXPECT_TRUE(cell.endsWith(a.text)) << l.toStdString();
  } else {
    EXPECT_EQ(l.mid(a.column - 1, static_cast<int>(qstrlen(a.text))), a.text) << l.toStdString();
  }
}

// The text runs of PCL output with the cursor position they were sent at.
struct PclText {
  double row, column;  // column in tenths of an inch
  QString text;
};
// Collects each pair of a row command and a horizontal position command together with the text
// that follows it, up to the next escape. The position is in dots of 1/300 inch, so dividing by 30
// gives tenths of an inch: 720 dots is column 24.
QList<PclText> ReadPcl(const QByteArray& bytes) {
  QList<PclText> out;
  // The two commands must stand directly one after the other to match. Text sent after some other
  // escape sequence is not picked up.
  static const QRegularExpression re(
      QStringLiteral("\x1b&a([-0-9.e]+)R\x1b\\*p([-0-9.e]+)X([^\x1b]*)"));
  // Latin-1 turns each byte into one character, so the escape bytes reach the expression
  // unchanged.
  auto it = re.globalMatch(QString::fromLatin1(bytes));
  while (it.hasNext()) {
    const auto m = it.next();
    out.append({m.captured(1).toDouble(), m.captured(2).toDouble() / 30.0, m.captured(3)});
  }
  return out;
}
// The places a text was sent at.
QList<QPointF> PlacesOf(const QList<PclText>& runs, const QString& text) {
  // The points hold the row in x() and the column in y(), the other way round from usual geometry;
  // the callers' comparisons depend on this. A run may carry blanks or line ends after its text,
  // hence the trimming before the comparison.
  QList<QPointF> places;
  for (const PclText& r : runs)
    if (r.text.trimmed() == text) places << QPointF(r.row, r.column);
  return places;
}

// The fixture shared by the printing tests: a client with payer data and a state id for OH, and
// one-wide forms as the starting setting. Tests add returns, open the window, fill the payer lines
// and then run a printer whose output is kept in memory.
class W2PrintTest : public formtest::FormWindowTest<TfvW2, &fvW2, fiW2> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    formtest::SetClient({{"Name1", "ACME SUPPLY CO"},
                         {"Street1", "100 FIRST AVE"},
                         {"City", "DAYTON"},
                         {"State", "OH"},
                         {"Zip", "45402"},
                         {"TINType", "EIN"},
                         {"TIN", "311234567"},
                         {"W2TypeOfEmployer", "R"},
                         {"W2KindOfEmployer", "N"},
                         {"Contact", "PAT ROE"},
                         {"Telephone", "9375551212"},
                         {"EMail", "PAT@ACME.TEST"},
                         {"W2SuppressFullName", false}});
    // The state id is a row of its own table, keyed by client and state, and not a field of the
    // return. The id OH-778899 that the tests look for comes from this row.
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    csid.append();
    csid.fieldByName("ClientID").setAsString("ABC");
    csid.fieldByName("State").setAsString("OH");
    csid.fieldByName("StateID").setAsString("OH-778899");
    csid.post();
    // Tests that need two-wide forms change these two settings themselves. For one-wide forms the
    // offset of 3 comes back as the left margin.
    fvMain->Settings().W2Width = 1;
    fvMain->Settings().W2Offset = 3;
  }

  // The State/Local Reporting Filter each forms run asks (the client has state ids): OK with
  // nothing chosen, every return printed.
  void AcceptTheFilter() {
    // Queues one answer for one run, so it must be called before each run that prints forms. Runs
    // that print the W-3 alone or an alignment sample are made without it.
    script.answerDialog(QDialog::Accepted, {}, "State/Local Reporting Filter");
  }

  // The payer lines as Print Forms prepares them.
  static void FillPayer() {
    // Copies the payer lines into the shared ClientAddress. value() gives an empty string past the
    // end of the list, so a short address blanks the remaining lines and leaves no text from an
    // earlier fill.
    const QStringList p = fvform::PayerLinesFor(0);
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
  }

  // Four returns: two for the W-3, one printed but not on the W-3, one void.
  TfvW2* OpenFour() {
    // VAL's return is void but still has Summary set by Employee, so a W-3 count of 2 shows that
    // void returns are left out even when marked. KIM's is the opposite case: printed as a form,
    // left out of the totals, with KY as its state to make it easy to find.
    AddReturns({Employee("JANE", "DOE", "123456789"),
                With(Employee("JOHN", "ROE", "223456789"), {{"Corrected", true}}),
                With(Employee("KIM", "LEE", "323456789"), {{"Summary", false}, {"State1", "KY"}}),
                With(Employee("VAL", "VOID", "423456789"), {{"Void", true}})});
    TfvW2* w = OpenWindow();
    FillPayer();
    return w;
  }

  // Holds the PDFs of the form image tests and is deleted with the fixture.
  QTemporaryDir dir;
};

// Runs forms and W-3 in one request and checks both jobs: the W-3 comes out first as jobs[0], the
// three forms follow as jobs[1].
TEST_F(W2PrintTest, DotMatrixOneWideFormsAndTheW3) {
  TfvW2* w = OpenFour();
  ASSERT_TRUE(w);
  const fvform::TFormPrintLayout layout = W2PrintLayout();
  // Stands outside the printer, which owns the sink, so the captured bytes can be read after the
  // run. It is declared first and therefore outlives the printer.
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  // Needed for the check further down that the zero amount beside code DD leaves its cell blank.
  printer.SuppressZero = true;
  printer.LeftMargin = layout.DotLeftMargin();
  EXPECT_EQ(printer.LeftMargin, 3);
  printer.LeftMargin = 0;  // the places below are the layout's own columns
  fvform::TPrintRequest q;
  q.Summary = true;
  AcceptTheFilter();
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, layout, printer, q);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);  // the void return is skipped
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_TRUE(jobs[0].Name.startsWith("W-3 "));
  EXPECT_TRUE(r.Statuses.contains("Transmittal W-3 is complete and is now printing"));
  // Three forms of 33 lines and the rest of the second page fed out.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 4 * 33);

  // Splitting at the line feed leaves a carriage return at the end of each line, which is why
  // whole-line checks trim. Layout line n of the first form is lines[n - 1].
  const QList<QByteArray> lines = jobs[1].Bytes.split('\n');
  const At first[] = {
      {1, 26, "123-45-6789"},     {3, 20, "31-1234567"},     {3, 47, "50000.00", 15},
      {3, 64, "5000.00", 15},     {5, 7, "ACME SUPPLY CO"},  {5, 47, "50000.00", 15},
      {5, 64, "3100.00", 15},     {6, 7, "100 FIRST AVE"},   {7, 7, "DAYTON OH 45402"},
      {7, 64, "725.00", 15},      {9, 47, "100.00", 15},     {9, 64, "200.00", 15},
      {11, 20, "C000000001"},     {11, 64, "300.00", 15},    {13, 7, "JANE Q"},
      {13, 26, "DOE"},            {13, 47, "450.00", 15},    {13, 66, "D"},
      {13, 69, "1500.00", 11},    {15, 7, "1 MAIN ST"},      {15, 54, "X"},
      {15, 66, "DD"},             {16, 7, "DAYTON OH 45402"}, {17, 48, "SDI 123.45"},
      {22, 7, "OH"},              {22, 12, "OH-778899"},     {22, 28, "50000.00", 11},
      {22, 40, "1500.00", 10},    {22, 51, "50000.00", 11},  {22, 63, "750.00", 10},
      {22, 74, "DAYTON"}};
  for (const At& a : first) ExpectAt(lines, 0, a);
  // A zero box 12 amount prints nothing; the left-hand copy of two-wide forms is not printed.
  EXPECT_EQ(lines[14].mid(68, 11).trimmed(), "");
  // Columns 1 to 25 lie to the left of the number at column 26, so text of a left-hand copy would
  // show up here.
  EXPECT_EQ(lines[0].left(25).trimmed(), "");
  // The second form, corrected, in the lower half of the page.
  ExpectAt(lines, 33, {1, 26, "223-45-6789"});
  ExpectAt(lines, 33, {20, 49, "- CORRECTED -"});
  // The third form starts at index 66, the top of the second 66-line page. KY identifies it as
  // KIM's return and shows that the void one did not take its place.
  ExpectAt(lines, 66, {22, 7, "KY"});

  // The W-3: only the two non-void returns marked for it.
  const QList<QByteArray> w3 = jobs[0].Bytes.split('\n');
  // Twice the figures of one return: 2 x 450.00 = 900.00, and 2 x 1500.00 = 3000.00 for both the
  // code D amount and the state tax. Had KIM's unmarked return been added in, the wages would be
  // 150000.00.
  const At page[] = {{3, 18, "X"},
                     {3, 52, "X"},
                     {7, 12, "2"},
                     {7, 42, "100000.00", 14},
                     {7, 64, "10000.00", 14},
                     {9, 15, "31-1234567"},
                     {11, 7, "ACME SUPPLY CO"},
                     {14, 7, "100 FIRST AVE"},
                     {16, 7, "DAYTON OH 45402"},
                     {17, 42, "900.00", 14},
                     {17, 64, "3000.00", 14},
                     {21, 8, "OH"},
                     {21, 15, "OH-778899"},
                     {23, 7, "100000.00", 13},
                     {23, 23, "3000.00", 13},
                     {25, 8, "PAT ROE"},
                     {25, 40, "9375551212"},
                     {27, 40, "PAT@ACME.TEST"}};
  for (const At& a : page) ExpectAt(w3, 0, a);
  EXPECT_EQ(w3[2].count('X'), 2);  // one kind of payer, one kind of employer
  // The comparison covers the full bytes of both jobs, the W-3 first, so it also catches changes
  // at places not listed above. The order of joining is part of the expected file.
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "w2_dot_w3_forms.prn");
}

// Prints the same two returns once for each column offset and checks the right-hand form, whose
// masks change width, and the left-hand copy, whose columns just move.
TEST_F(W2PrintTest, DotMatrixTwoWideFormsFollowTheColumnOffset) {
  // The first return's box 14 line is exactly 15 characters long and the second keeps the
  // 10-character default, so one run covers both starting columns on the left-hand copy.
  AddReturns({With(Employee("JANE", "DOE", "123456789"), {{"B14Line1", "SDI 12345678901"}}),
              Employee("JOHN", "ROE", "223456789")});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  FillPayer();
  // What the offset changes: the width of the money masks, the width of the box 12 amount and how
  // much of the locality name fits.
  struct Case {
    int offset;
    int amountWidth, box12Width;
    const char* locality;
  };
  const Case cases[] = {{0, 14, 9, "DAYT"}, {1, 15, 10, "DAYTO"}, {2, 16, 11, "DAYTON"},
                        {3, 16, 11, "DAYTON"}, {7, 14, 9, "DAYT"}};  // 7 reads as 0
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    fvMain->Settings().W2Width = 2;
    fvMain->Settings().W2Offset = c.offset;
    // The layout is built anew on each pass, after the settings were changed, and its left margin
    // is handed to a new printer.
    const fvform::TFormPrintLayout layout = W2PrintLayout();
    QList<Job> jobs;
    fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
    printer.SuppressZero = true;
    printer.LeftMargin = layout.DotLeftMargin();
    const int m = c.offset > 3 ? 0 : c.offset;  // every column moves left by the margin
    EXPECT_EQ(printer.LeftMargin, m);
    AcceptTheFilter();
    ASSERT_TRUE(fvform::RunDotMatrix(*w, layout, printer, fvform::TPrintRequest()).Error.isEmpty());
    ASSERT_EQ(jobs.size(), 1);
    const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
    // Takes its argument by value, so the tables keep the layout's own columns and only the copy
    // is moved. At offset 2 the right-hand number goes from column 80 to 78.
    auto at = [m](At a) {
      a.column -= m;
      return a;
    };
    // The distance from the one-wide columns to the right-hand form: the number at column 26 there
    // stands at 80 here.
    const int s = 54;
    const At right[] = {{1, s + 26, "123-45-6789"},
                        {3, s + 47, "50000.00", c.amountWidth},
                        {13, s + 47, "450.00", c.amountWidth},
                        {13, s + 69, "1500.00", c.box12Width},
                        {15, s + 7, "1 MAIN ST"}};
    for (const At& a : right) ExpectAt(lines, 0, at(a));
    // Reads from the locality's first column to the end of the line, so a name cut too late fails
    // as well as one cut too early. At offset 0 the four letters take columns 128 to 131; at
    // offset 1 five letters take 127 to 131, and at offset 2 six take 126 to 131.
    EXPECT_EQ(lines[21].mid(s + 74 - 1 - m).trimmed(), c.locality);
    // The left-hand copy has an arrangement of its own, with the name on one line and the state
    // figures spread over two. Its money widths stay the same at all the offsets tried, unlike
    // those of the right-hand form.
    const At left[] = {{1, 12, "123-45-6789"},   {1, 24, "50000.00", 14},
                       {1, 39, "5000.00", 14},   {3, 7, "31-1234567"},
                       {7, 4, "X"},              {7, 9, "450.00", 14},
                       {9, 4, "ACME SUPPLY CO"}, {10, 4, "100 FIRST AVE"},
                       {11, 4, "DAYTON OH 45402"}, {11, 40, " D"},
                       {11, 42, "1500.00", 11},  {13, 15, "C000000001"},
                       {15, 4, "JANE Q DOE"},    {16, 4, "1 MAIN ST"},
                       {19, 39, "SDI 12345678901"}, {20, 4, "OH"},
                       {20, 9, "OH-778899"},     {20, 25, "50000.00", 13},
                       {24, 4, "1500.00", 10},   {24, 15, "50000.00", 14},
                       {24, 30, "750.00", 12},   {24, 45, "DAYTON"}};
    for (const At& a : left) {
      // A column moved below 1 would be a negative position for ExpectAt. At the largest margin,
      // 3, column 4 becomes column 1 and is still checked.
      if (m > 0 && a.column - m < 1) continue;
      ExpectAt(lines, 0, at(a));
    }
    // A shorter box 14 line starts one column further right on the left-hand copy.
    ExpectAt(lines, 33, at({19, 40, "SDI 123.45"}));
  }
}

// Covers output that depends on no real figures: the W-3 alignment page, the alignment form, and
// the description and error text for the width setting.
TEST_F(W2PrintTest, DotMatrixW3AlignmentAndTheInvalidWidth) {
  TfvW2* w = OpenFour();
  ASSERT_TRUE(w);
  const fvform::TFormPrintLayout layout = W2PrintLayout();
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Align = true;
  q.Forms = false;
  ASSERT_TRUE(fvform::RunDotMatrix(*w, layout, printer, q).Error.isEmpty());
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> w3 = jobs[0].Bytes.split('\n');
  // Alignment fills the figures with nines and the state boxes with X's, while the payer's name,
  // EIN and employer marks are still the client's own.
  const At page[] = {{7, 12, "9999999"},          {7, 42, "99999999.99", 14},
                     {9, 64, "99999999.99", 14},  {11, 7, "ACME SUPPLY CO"},
                     {17, 64, "99999999.99", 14}, {21, 8, "XX"},
                     {21, 15, "XXXXXXXXXXXXXXX"}, {23, 7, "99999999.99", 13},
                     {9, 15, "31-1234567"},       {3, 18, "X"}};
  for (const At& a : page) ExpectAt(w3, 0, a);

  // The forms' alignment sample: one form of X's, nothing saved.
  const int before = ReturnCount();
  // The sink adds to the list, so without clearing it jobs[0] would still be the W-3 page of the
  // first run.
  jobs.clear();
  q.Summary = false;
  q.Forms = true;
  ASSERT_TRUE(fvform::RunDotMatrix(*w, layout, printer, q).Error.isEmpty());
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> form = jobs[0].Bytes.split('\n');
  ExpectAt(form, 0, {13, 26, "XXXXXXXXXXXXXXXXX"});
  ExpectAt(form, 0, {11, 20, "XXXXXXXXXX"});
  // The sample form's amounts are 9999.99, shorter than the 99999999.99 of the W-3 page.
  ExpectAt(form, 0, {3, 47, "9999.99", 15});
  EXPECT_EQ(ReturnCount(), before);

  fvMain->Settings().W2Width = 3;
  // A wrong width must do two things: show the message, which the script records, and throw, which
  // stops the caller. ADD_FAILURE is reached if the call returns normally.
  try {
    layout.DotGeneralInfo();
    ADD_FAILURE() << "no error for a width of 3";
  } catch (const std::exception&) {
  }
  EXPECT_TRUE(script.texts().contains("Invalid width specified for Form W-2."));
  // The layout was built before these changes, yet it must report the new width and offset: the
  // settings are read at the time of the call.
  fvMain->Settings().W2Width = 2;
  fvMain->Settings().W2Offset = 1;
  EXPECT_EQ(layout.DotGeneralInfo(), QStringList{"2-Wide, Column offset = 1"});
}

// Prints two passes in one run, giving one job for each pass in the order of the list, then the
// W-3 by itself on the same printer.
TEST_F(W2PrintTest, LaserHalfPagesFourUpAndTheW3) {
  TfvW2* w = OpenFour();
  ASSERT_TRUE(w);
  const fvform::TFormPrintLayout layout = W2PrintLayout();
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  // Two different values, so swapped row and column offsets would be noticed.
  printer.RowOffset = 1;
  printer.ColumnOffset = 2;
  fvform::TLaserPass a;
  a.Name = "A";
  // This pass puts copies of a single return on a whole sheet; the first pass keeps the default of
  // two forms a page.
  fvform::TLaserPass four;
  four.Name = "4UP";
  four.FullPage = true;
  four.FourUp = true;
  fvform::TPrintRequest q;
  AcceptTheFilter();
  const fvform::TPrintRunResult r = fvform::RunLaser(*w, layout, printer, {a, four}, q, true);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  // Copy A on pre-printed stock: the copy A offsets (1 row, 2 columns) added to every place.
  const QList<PclText> copyA = ReadPcl(jobs[0].Bytes);
  struct Place {
    double row, column;
    const char* text;
  };
  // Places without the offsets. The first number must therefore be found at row 3.65 + 1 = 4.65
  // and column 22 + 2 = 24. Entries with 33 added belong to the lower form of the page, JOHN's
  // corrected return.
  const Place half[] = {{3.65, 22, "123-45-6789"}, {5.65, 18, "31-1234567"},
                        {7.65, 5, "ACME SUPPLY CO"}, {13.5, 18, "C000000001"},
                        {5.75, 45, "50000.00"},    {13.75, 62, "300.00"},
                        {15.65, 5, "JANE Q"},      {15.65, 22, "DOE"},
                        {15.75, 45, "450.00"},     {15.75, 63, "D"},
                        {15.75, 66, "1500.00"},    {17.9, 5, "1 MAIN ST"},
                        {17.75, 51, "X"},          {19.75, 45, "SDI 123.45"},
                        {24.65, 3.5, "OH"},        {24.65, 8, "OH-778899"},
                        {24.65, 71, "DAYTON"},     {33 + 22.75, 45, "- CORRECTED -"},
                        {33 + 3.65, 22, "223-45-6789"}};
  for (const Place& p : half) {
    SCOPED_TRACE(p.text);
    const QList<QPointF> at = PlacesOf(copyA, p.text);
    ASSERT_FALSE(at.isEmpty());
    // Some texts are printed in several boxes, 50000.00 among them, so it is enough that one of
    // the places matches. The tolerance allows for rounding when positions are written as text and
    // read back.
    bool found = false;
    for (const QPointF& x : at)
      found = found || (qAbs(x.x() - (p.row + 1)) < 1e-3 && qAbs(x.y() - (p.column + 2)) < 1e-3);
    EXPECT_TRUE(found) << at.first().x() << "," << at.first().y();
  }
  // The 4-up sheet: each return four times, at the quarters (rows 0 and 44, columns 0 and
  // 41.9), one return a page.
  const QList<PclText> sheet = ReadPcl(jobs[1].Bytes);
  const QList<QPointF> ssn = PlacesOf(sheet, "123-45-6789");
  ASSERT_EQ(ssn.size(), 4);
  // The order is the order of printing: top left, top right, bottom left, bottom right. The last
  // is 5.25 + 44 = 49.25 and 3 + 41.9 = 44.9, before the offsets are added.
  const QPointF quarters[] = {{5.25, 3}, {5.25, 44.9}, {49.25, 3}, {49.25, 44.9}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(ssn[i].x(), quarters[i].x() + 1, 1e-3);
    EXPECT_NEAR(ssn[i].y(), quarters[i].y() + 2, 1e-3);
  }
  const QList<QPointF> ee = PlacesOf(sheet, "JANE Q DOE");
  ASSERT_EQ(ee.size(), 4);
  EXPECT_NEAR(ee[0].x(), 19 + 1, 1e-3);
  // None of the four returns is marked as reissued, and one printed return is corrected, which
  // gives no mark of the first kind and four of the second.
  EXPECT_EQ(PlacesOf(sheet, "REISSUED STATEMENT").size(), 0);
  EXPECT_EQ(PlacesOf(sheet, "- CORRECTED -").size(), 4);

  // The W-3 page.
  jobs.clear();
  q.Summary = true;
  // With both offsets back at zero the W-3 places below can be compared as typed. The empty list
  // of passes means no forms are printed, so the run needs no answer to the filter.
  printer.RowOffset = printer.ColumnOffset = 0;
  ASSERT_TRUE(fvform::RunLaser(*w, layout, printer, {}, q, true).Error.isEmpty());
  ASSERT_EQ(jobs.size(), 1);
  const QList<PclText> w3 = ReadPcl(jobs[0].Bytes);
  const Place page[] = {{5.9, 14.5, "X"},         {5.9, 48.5, "X"},
                        {9.8, 8, "2"},            {9.8, 40, "100000.00"},
                        {11.8, 12, "31-1234567"}, {13.8, 3, "ACME SUPPLY CO"},
                        {23.8, 5, "OH"},          {23.8, 12, "OH-778899"},
                        {25.8, 3, "100000.00"},   {27.8, 37.5, "9375551212"},
                        {29.8, 37.5, "PAT@ACME.TEST"}};
  for (const Place& p : page) {
    SCOPED_TRACE(p.text);
    bool found = false;
    for (const QPointF& x : PlacesOf(w3, p.text))
      found = found || (qAbs(x.x() - p.row) < 1e-3 && qAbs(x.y() - p.column) < 1e-3);
    EXPECT_TRUE(found);
  }
}

// Adds a helper that prints one kind of copy to a PDF and reads its text back, so these tests
// check which words appear on which page and not their exact positions.
class W2FormImageTest : public W2PrintTest {
 protected:
  // Returns the text of the PDF, which the tests take as "no pdftotext" when it is empty. The
  // number of returns printed is handed back separately and can be checked even then.
  QString Run(fvprint::CopyKey key, bool ssaApproved, bool conceal, const QString& name,
              int* printed = nullptr) {
    // The window is not opened here: a test must have called OpenFour or OpenWindow before.
    TfvW2* w = fvW2.data();
    fvprint::TBuiltInTemplateStore store;
    // The approval flag decides which copy A is offered: the one drawn from templates, or the one
    // that puts values on a pre-printed form.
    fvprint::TCopySelection copies(fvprint::CopiesForForm("W-2", false, ssaApproved));
    copies.Check(key, true);
    // Runs within one test need different names, or the later PDF would take the place of the
    // earlier one.
    const QString pdf = dir.path() + "/" + name + ".pdf";
    // The run calls this to get its output and owns what it returns. The paper size comes from the
    // run through the legal flag. The path is captured by reference, which holds because the run
    // ends before this function does.
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 100);
    };
    fvform::TPrintRequest q;
    q.TruncateTIN = conceal;
    AcceptTheFilter();
    const fvform::TPrintRunResult r =
        fvform::RunGdi(*w, W2PrintLayout(), copies, store, open, q, {});
    // ASSERT cannot be used in a function that returns a value, so a failed run is recorded and
    // the reading goes on.
    EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    if (printed) *printed = r.Printed;
    return PdfText(pdf);
  }
};

TEST_F(W2FormImageTest, CopyATwoAPageWithTheBlankFillerForm) {
  ASSERT_TRUE(OpenFour());
  int printed = 0;
  const QString text = Run(fvprint::CopyKey::A, true, false, "copyA", &printed);
  EXPECT_EQ(printed, 3);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // pdftotext ends each page with a form feed, so their count is the number of pages.
  EXPECT_EQ(text.count('\f'), 2);  // two pages
  // Four forms: three filled, the lower form of the second page blank.
  EXPECT_EQ(text.count("Wages, tips, other compensation"), 4);
  EXPECT_EQ(text.count("Control number"), 4);
  EXPECT_EQ(text.count("Cat. No. 10134D"), 2);  // the upper strip of each page
  for (const char* v : {"123-45-6789", "223-45-6789", "323-45-6789", "JANE Q", "LEE",
                        "ACME SUPPLY CO", "50000.00", "OH-778899", "- CORRECTED -", "22222"})
    EXPECT_TRUE(text.contains(v)) << v;
  // The box captions appear four times but the payer three times; the difference is the blank
  // form.
  EXPECT_EQ(text.count("ACME SUPPLY CO"), 3);  // the blank form has no data
  EXPECT_FALSE(text.contains("423-45-6789"));  // void
  // Codes in the templates begin with a tilde, so one left in the text would be a code that was
  // not replaced by its value.
  EXPECT_FALSE(text.contains("~"));
  const QStringList pages = text.split('\f');
  // The second page holds KIM LEE's form above the blank one. JANE DOE's must be on the first
  // page.
  EXPECT_TRUE(pages.value(1).contains("LEE"));
  EXPECT_FALSE(pages.value(1).contains("DOE"));
}

// Whether the number is hidden depends on the copy as well as on the request: copy B and the 4-up
// follow the request, pre-printed copy A shows the number regardless.
TEST_F(W2FormImageTest, ConcealedSocialSecurityNumbersByCopy) {
  ASSERT_TRUE(OpenFour());
  struct Case {
    fvprint::CopyKey key;
    bool ssaApproved, conceal, shown;
    const char* what;
  };
  const Case cases[] = {
      {fvprint::CopyKey::B, true, true, false, "copy B concealed"},
      {fvprint::CopyKey::B, true, false, true, "copy B shown"},
      {fvprint::CopyKey::A, false, true, true, "pre-printed copy A is never concealed"},
      {fvprint::CopyKey::FourUp, true, true, false, "4-up concealed"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString text = Run(c.key, c.ssaApproved, c.conceal, QString("ssn%1").arg(n++));
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_EQ(text.contains("123-45-6789"), c.shown) << text.toStdString();
    // The name and wages must still be there, so a missing number means it was concealed and not
    // that the return failed to print.
    EXPECT_TRUE(text.contains("JANE")) << text.toStdString();
    EXPECT_TRUE(text.contains("50000.00"));
  }
}

// Checks the table of places directly, without printing, and then prints once to see that the
// values reach the paper.
TEST_F(W2FormImageTest, PreprintedCopyAPlacesTypedFromTheForm) {
  ASSERT_TRUE(OpenFour());
  const QVector<fvform::TPrintItem> items = W2PreprintedItems();
  // line, column and the column of the return it reads (a few of each kind).
  struct Place {
    float line, column;
    const char* field;
  };
  const Place places[] = {{16.85f, 26, "LastName"},      {16.85f, 44, "Suffix"},
                          {14.8f, 20, "Control"},        {6.9f, 49, "Wages"},
                          {6.9f, 66, "Federal"},         {10.9f, 49, "MDWages"},
                          {14.9f, 66, "DepCare"},        {20.9f, 66, "B12Code3"},
                          {22.9f, 70, "B12Amt4"},        {23, 48.5f, "B14Line3"},
                          {25.8f, 29.5f, "State1Wages"}, {27.7f, 41.5f, "State2Tax"},
                          {25.8f, 74.08f, "Local1"},     {18.95f, 54.3f, "RetirementPlan"}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.field);
    bool found = false;
    // An item can read several fields of the return, so the search asks whether the field is among
    // them, at the same line and column.
    for (const fvform::TPrintItem& i : items)
      found = found || (qAbs(i.Line - p.line) < 1e-4 && qAbs(i.Column - p.column) < 1e-4 &&
                        i.Fields.contains(p.field));
    EXPECT_TRUE(found);
  }
  for (const fvform::TPrintItem& i : items) EXPECT_EQ(i.Points, 12);
  const QString text = Run(fvprint::CopyKey::A, false, false, "preprinted");
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_FALSE(text.contains("Wages, tips"));  // values only
  EXPECT_TRUE(text.contains("JANE Q"));
  EXPECT_TRUE(text.contains("5000.00"));
}

// Prints the W-3 both ways with no copies chosen, so no forms come out and the filter is not
// asked.
TEST_F(W2FormImageTest, W3FromTemplatesAndOnThePreprintedForm) {
  TfvW2* w = OpenFour();
  ASSERT_TRUE(w);
  for (bool approved : {true, false}) {
    SCOPED_TRACE(approved);
    fvprint::TBuiltInTemplateStore store;
    fvprint::TCopySelection none{fvprint::FormCopies{}};
    const QString pdf = dir.path() + QString("/w3_%1.pdf").arg(approved);
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 100);
    };
    fvform::TPrintRequest q;
    q.Summary = true;
    // The templates are taken from the Summary box of the copy table, as three templates for the
    // approved form. For the pre-printed form the list is empty, and the page then has values
    // without the form's own title.
    q.SummaryTemplates = fvprint::CopiesForForm("W-2", false, approved)
                             .Boxes.value(fvprint::CopyKey::Summary)
                             .Templates;
    EXPECT_EQ(q.SummaryTemplates.size(), approved ? 3 : 0);
    const fvform::TPrintRunResult r = fvform::RunGdi(*w, W2PrintLayout(), none, store, open, q, {});
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    EXPECT_TRUE(r.Statuses.contains("Preparing Transmittal W-3"));
    const QString text = PdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const char* v : {"100000.00", "10000.00", "31-1234567", "ACME SUPPLY CO", "OH-778899",
                          "PAT ROE", "9375551212", "100 FIRST AVE"})
      EXPECT_TRUE(text.contains(v)) << v << "\n" << text.toStdString();
    EXPECT_EQ(text.contains("Transmittal of Wage and Tax Statements"), approved);
    EXPECT_FALSE(text.contains("~"));
  }
}

// Checks the values put in place of the template codes without printing anything: first for a
// return, then for the W-3.
TEST_F(W2FormImageTest, CodesOfAReturnAndOfTheW3) {
  // JANE's return is both corrected and reissued, and the corrected mark must win. JOHN's is
  // reissued alone and has no number, so it covers the other mark and the applied-for text.
  AddReturns({With(Employee("JANE", "DOE", "123456789"),
                   {{"Corrected", true}, {"Reissue", true}, {"Suffix", "JR"}, {"B12Amt2", "0"},
                    {"B14Line2", "union dues"}}),
              With(Employee("JOHN", "ROE", ""), {{"AppliedFor", true}, {"Reissue", true}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  FillPayer();
  const fvform::TFormPrintLayout layout = W2PrintLayout();
  // The context is made from the table's current row, so the table must be on the wanted return
  // before MakePrintContext is called.
  w->txForm->first();
  fvform::TPrintContext ctx = fvform::MakePrintContext(*w->txForm, layout, fvform::PayerLinesFor(0));
  QHash<QString, QString> t = fvform::TokenValues(layout, ctx, true, false);
  // Values as they appear on the form: the second box 14 line comes out in capitals, the zero
  // amount of code DD is blank, and the retirement plan gives an X at ~13B.
  const QHash<QString, QString> expected = {
      {"~A", "123-45-6789"},   {"~B", "31-1234567"},       {"~C.1", "ACME SUPPLY CO"},
      {"~D", "C000000001"},    {"~PSD", ""},               {"~E.1", "JANE Q"},
      {"~E.2", "DOE"},         {"~SU", "JR"},              {"~F.1", "1 MAIN ST"},
      {"~F.2", "DAYTON OH 45402"}, {"~RE", "- CORRECTED -"}, {"~1", "50000.00"},
      {"~6", "725.00"},        {"~10", "300.00"},          {"~11", "450.00"},
      {"~12A", "D"},           {"~12A.1", "1500.00"},      {"~12B", "DD"},
      {"~12B.1", ""},          {"~13A", ""},               {"~13B", "X"},
      {"~14A", "SDI 123.45"},  {"~14B", "UNION DUES"},     {"~S1", "OH"},
      {"~S1ID", "OH-778899"},  {"~S1WG", "50000.00"},      {"~S1WH", "1500.00"},
      {"~L1", "DAYTON"},       {"~L1WH", "750.00"},        {"~PDFGLIMMER", ""}};
  // A code missing from the result reads as empty text, the same as a code with a blank value.
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(t.value(it.key()).trimmed(), it.value()) << it.key().toStdString();
  EXPECT_TRUE(t.value("~F.0").startsWith("JANE"));
  // The same context with one flag changed: the number's code becomes empty when concealment is
  // asked for.
  ctx.TruncateTIN = true;
  EXPECT_EQ(fvform::TokenValues(layout, ctx, true, false).value("~A"), "");
  // The full name is left out for a client that asks; an SSN applied for says so.
  formtest::SetClient({{"W2SuppressFullName", true}});
  // After moving to JOHN's return the context has to be made again, since the old one belongs to
  // the first row and still has concealment turned on.
  w->txForm->next();
  ctx = fvform::MakePrintContext(*w->txForm, layout, fvform::PayerLinesFor(0));
  t = fvform::TokenValues(layout, ctx, true, false);
  EXPECT_EQ(t.value("~F.0"), "");
  EXPECT_EQ(t.value("~A"), "APPLIED FOR");
  EXPECT_EQ(t.value("~RE"), "REISSUED STATEMENT");

  // W-3 codes: the kind of payer and employer boxes, the figures.
  fvform::TPrintContext c3;
  c3.Client = &ActiveClientRow();
  c3.Payer = fvform::PayerLinesFor(0);
  const TW3Figures f = W3FiguresOf(*w);
  EXPECT_EQ(f.Count, 2);
  const QHash<QString, QString> w3 = W3Tokens(c3, f, true);
  // Among the boxes checked, a plus sign stands for the chosen one and a comma for one left empty.
  // The client's settings choose ~B1 and ~B9. The code D amount is again 2 x 1500.00 = 3000.00.
  const QHash<QString, QString> w3expected = {
      {"~B1", "+"},  {"~B2", ","},           {"~B8", ","},          {"~B9", "+"},
      {"~B10", ","}, {"~C", "2"},            {"~E", "31-1234567"},  {"~F", "ACME SUPPLY CO"},
      {"~G.1", "100 FIRST AVE"}, {"~1", "100000.00"}, {"~12A", "3000.00"}, {"~15", "OH"},
      {"~15.1", "OH-778899"}, {"~13", ""},   {"~14", ""},           {"~CONTACT", "PAT ROE"}};
  for (auto it = w3expected.begin(); it != w3expected.end(); ++it)
    EXPECT_EQ(w3.value(it.key()).trimmed(), it.value()) << it.key().toStdString();
}

// Checks the geometry alone, so it needs no window, client or returns: each piece of a composition
// is placed in its slot and compared in inches.
TEST(W2PrintPlaces, FormImageCopiesSitWhereTheFormSays) {
  const fvform::TFormPrintLayout layout = W2PrintLayout();
  // The two values differ, so a nudge applied in the wrong direction would be seen.
  const double nh = 0.25, nv = 0.125;  // the dialog's nudge
  struct Place {
    const char* copy;  // a copy name, or the number of templates
    int piece, slot;
    double left, top, width, height;  // inches on the paper, the nudge included
    bool legal;
  };
  // The second slot of the two-template form is 5.5 inches below the first, 0.5 to 6.0. The pieces
  // of copy A meet without gaps: 0.5 + 4.17 = 4.67, + 1.33 = 6.0, + 4.17 = 10.17.
  const Place places[] = {
      {"2", 0, 0, 0.5 + nh, 0.5 + nv, 7.5, 4.17, false},
      {"2", 1, 0, 0.5 + nh, 4.67 + nv, 7.5, 0.4, false},
      {"2", 0, 1, 0.5 + nh, 6.0 + nv, 7.5, 4.17, false},
      {"3", 2, 0, 0.5 + nh, 5.75 + nv, 7.5, 5.0, false},
      {"4", 0, 0, 0.1875 + nh, 0.25 + nv, 3.89, 5.0, false},
      {"4", 1, 0, 4.35 + nh, 0.25 + nv, 3.89, 5.0, false},
      {"4", 2, 0, 0.25 + nh, 5.75 + nv, 3.89, 5.0, false},
      {"4", 3, 0, 4.35 + nh, 5.75 + nv, 3.89, 5.0, false},
      {"5", 0, 0, 0.52675 + nh, 0.5 + nv, 3.628125, 4.546875, true},
      {"5", 1, 0, 4.28125 + nh, 0.5 + nv, 3.578125, 4.546875, true},
      {"5", 2, 0, 0.52675 + nh, 5.308 + nv, 3.628125, 4.546875, true},
      {"5", 3, 0, 4.28125 + nh, 5.308 + nv, 3.578125, 4.546875, true},
      {"5", 4, 0, 0.5 + nh, 10.75 + nv, 7.3, 3.0, true},
      // The SSA-approved copy A: fixed places, no nudge.
      {"A", 0, 0, 0.5, 0.5, 7.5, 4.17, false},
      {"A", 1, 0, 0.5, 4.67, 7.5, 1.33, false},
      {"A", 2, 1, 0.5, 6.0, 7.5, 4.17, false},
      {"A", 3, 1, 0.5, 10.17, 7.5, 0.58, false},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(std::string(p.copy) + " piece " + std::to_string(p.piece));
    bool ok = false;
    // A number selects a composition by its count of templates. "A" does not convert, so ok is
    // false and the composition is looked up by copy name instead.
    const int count = QString(p.copy).toInt(&ok);
    const fvprint::TemplateComposition c =
        ok ? layout.Compositions.value(count) : layout.CopyCompositions.value(p.copy);
    // Looking up an unknown count or name gives an empty composition, which stops here before the
    // piece is indexed.
    ASSERT_GT(c.Pieces.size(), p.piece);
    EXPECT_EQ(c.Legal, p.legal);
    const fvprint::TemplatePiece& piece = c.Pieces[p.piece];
    if (!ok) {
      // The pieces of copy A belong to one slot each, since the upper and lower forms are followed
      // by strips of different heights, 1.33 and 0.58.
      EXPECT_EQ(piece.OnlySlot, p.slot);
    }
    // The nudge is passed for copy A too, although its expected places leave it out: the piece
    // itself must make the placing ignore it.
    const QRectF at = fvprint::PlacePiece(piece, p.slot, layout.Slots, nh, nv).Inches;
    EXPECT_NEAR(at.left(), p.left, 1e-6);
    EXPECT_NEAR(at.top(), p.top, 1e-6);
    EXPECT_NEAR(at.width(), p.width, 1e-6);
    EXPECT_NEAR(at.height(), p.height, 1e-6);
  }
  // Three and four templates take up the whole sheet with one return, while two templates leave
  // room for a second form below.
  EXPECT_TRUE(layout.Compositions.value(3).FillsSheet);
  EXPECT_TRUE(layout.Compositions.value(4).FillsSheet);
  EXPECT_FALSE(layout.Compositions.value(2).FillsSheet);
  EXPECT_EQ(layout.BlankFillerCopies, QStringList{"A"});
  EXPECT_EQ(layout.TransmittalName, "W-3");
  EXPECT_EQ(layout.SummaryOffsetRow, 28);
  EXPECT_EQ(layout.OffsetRow, 25);
}

}  // namespace
}  // namespace w2printtest
