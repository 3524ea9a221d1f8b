// Tests of printing 1099-C returns: the dot-matrix forms and 1096 (byte-exact, and the places
// typed from the form: the event date only when there is one, the liability box, the event
// code, the four payer lines with the second name dropped, the 1096 type box in the upper row
// without tax withheld), the alignment form, the laser copies A and B and the laser 1096
// (byte-exact), the form images of copy B (a PDF read back with pdftotext) and their tokens,
// and the control report and register listing.
#include <QDate>
#include <QRegularExpression>

#include "forms/1099c/CPrint.h"
#include "forms/1099c/fmC.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace cprinttest {
namespace {

using namespace printtest;
using Job = TMemorySink::Job;

// A return with a value for each item placed on the form, so that a dropped or shifted one shows.
// kUndated is its opposite: it has no date, interest, fair market value, description or liability
// mark, and shows what stays empty.
const Values kLiable = {{"TINType", "SSN"},
                        {"TIN", "123456789"},
                        {"Name1", "JOHN SMITH"},
                        {"Street", "1 MAIN ST"},
                        {"Apartment", "4B"},
                        {"City", "SPRINGFIELD"},
                        {"State", "IL"},
                        {"Zip", "62701"},
                        {"Account", "C-1"},
                        {"Canceled", QDate(2015, 3, 14)},
                        {"Amount", "1000.25"},
                        {"Interest", "10.50"},
                        {"FairMarket", "800"},
                        {"Description1", "CREDIT CARD"},
                        {"Description2", "ACCT 55"},
                        {"Description3", "CLOSED"},
                        {"Liable", true},
                        {"ECode", "F"},
                        {"Summary", true}};
// Imported without an event date: nothing is printed in its place.
const Values kUndated = {{"TINType", "EIN"},      {"TIN", "987654321"}, {"Name1", "ACME HOLDINGS"},
                         {"Street", "9 OAK AVE"}, {"City", "DAYTON"},   {"State", "OH"},
                         {"Zip", "45402"},        {"Amount", "250"},    {"ECode", "G"},
                         {"Summary", true}};

// Sends returns through the 1099-C print layout into memory or a PDF and reads the output back, so
// no printer is needed. A test adds its returns, opens the window, fills the payer lines when it
// prints dot-matrix or laser, and then runs the print.
class CPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // Done here so that the window is registered before a test calls Open(fi1099C).
    TfvC::Register();
    // Five payer lines: with the keep flag off the second name is dropped.
    SetClient({{"Name2", "DIVISION OF ACME"}, {"Street2", "SUITE 5"}});
  }
  void FillPayer(int mode) {
    // ClientAddress is shared state outside the fixture, so each dot-matrix or laser test fills it
    // before printing, with the mode its layout names. value() gives an empty string past the end
    // of the list, so a mode with fewer lines also clears those left from an earlier fill.
    const QStringList p = fvform::PayerLinesFor(mode);
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
  }
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a QString. The file closes when f goes out of scope, before the caller
    // uses the path.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(CPrintTest, DotMatrixFormsAnd1096PutEveryItemAtItsPlace) {
  AddReturns("T005", {kLiable, kUndated});
  fvform::TFormWindow* w = Open(fi1099C);
  ASSERT_TRUE(w);
  FillPayer(CPrintLayout().DotPayerLines);
  // Declared before the printer because the sink writes through a pointer to this list; the list
  // has to outlive the printer.
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  // With this on, an amount of zero leaves its place empty, which the second form's missing
  // interest checks below.
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, CPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 2);
  // The 1096 is the first job and the forms are the second. The byte comparison joins them in that
  // order, and the checks further down use the same indexes.
  ASSERT_EQ(jobs.size(), 2);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "c_dot_1096_forms.prn");

  // Places typed from the form (line and column from 1).
  const QList<QByteArray> page = jobs[1].Bytes.split('\n');
  // Two forms of 22 lines each must be there before the lines are indexed.
  ASSERT_GE(page.size(), 44);
  // Turns a line and column counted from 1 into indexes from 0 and trims the result, so a value
  // passes wherever it stands within its width. The byte comparison above is what holds the exact
  // column.
  auto at = [&](int line, int column, int width) {
    return page[line - 1].mid(column - 1, width).trimmed();
  };
  struct Place {
    int line, column, width;
    const char* text;
  };
  const Place first[] = {{3, 7, 32, "ACME SUPPLY CO"},  // name 2 dropped
                         {4, 7, 32, "100 FIRST AVE"},
                         {5, 7, 32, "SUITE 5"},
                         {6, 7, 32, "DAYTON OH 45402"},
                         {3, 42, 10, "03/14/2015"},
                         {5, 41, 11, "1000.25"},
                         {7, 41, 11, "10.50"},
                         {9, 26, 11, "123-45-6789"},
                         {10, 41, 26, "CREDIT CARD"},
                         {11, 7, 32, "JOHN SMITH"},
                         {11, 41, 26, "ACCT 55"},
                         {12, 41, 26, "CLOSED"},
                         {14, 7, 32, "1 MAIN ST #4B"},
                         {14, 66, 1, "X"},
                         {16, 7, 32, "SPRINGFIELD IL 62701"},
                         {18, 7, 20, "C-1"},
                         {18, 46, 1, "F"},
                         {18, 55, 11, "800.00"}};
  for (const Place& p : first)
    EXPECT_EQ(at(p.line, p.column, p.width), QByteArray(p.text)) << p.line << "," << p.column;
  // The second form: no event date, not liable, zero amounts left out.
  EXPECT_EQ(at(22 + 3, 42, 10), "");
  EXPECT_EQ(at(22 + 14, 66, 1), "");
  EXPECT_EQ(at(22 + 7, 41, 11), "");
  EXPECT_EQ(at(22 + 18, 46, 1), "G");

  // The 1096: the type box in the upper row at column 54, no tax withheld.
  const QList<QByteArray> summary = jobs[0].Bytes.split('\n');
  EXPECT_EQ(summary[17].indexOf('X'), 53);
  EXPECT_TRUE(summary[12].mid(37, 8).contains("2"));
  // The 1096 adds up the amounts of both returns: 1000.25 + 250 = 1250.25.
  EXPECT_TRUE(summary[12].contains("1250.25"));
  EXPECT_EQ(summary[12].mid(45, 12).trimmed(), "");
  // MarkPrinted in the request is what sets the printed mark on both returns.
  EXPECT_EQ(PrintedCount("T005"), 2);
}

TEST_F(CPrintTest, AlignmentFormMarksVoidAndLiableWithTodaysDateAndSavesNothing) {
  fvform::TFormWindow* w = Open(fi1099C);
  ASSERT_TRUE(w);
  FillPayer(CPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  // No returns are added in this test: the alignment form fills itself, and the table must still
  // be empty afterwards.
  q.Align = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, CPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> page = jobs[0].Bytes.split('\n');
  EXPECT_EQ(page[0].mid(24, 1), "X");
  EXPECT_EQ(page[13].mid(65, 1), "X");
  EXPECT_EQ(page[2].mid(41, 10), QDate::currentDate().toString("MM/dd/yyyy").toLatin1());
  EXPECT_EQ(formtest::ReturnCountOf("T005"), 0);
}

TEST_F(CPrintTest, LaserCopiesAnd1096WriteTheKnownPcl) {
  AddReturns("T005", {kLiable, kUndated});
  fvform::TFormWindow* w = Open(fi1099C);
  ASSERT_TRUE(w);
  FillPayer(CPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Asks for masked TINs, yet Copy A must still carry the whole number, so the two jobs differ
  // here although they come from one run.
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("CB.OVR"), false, false}};
  const fvform::TPrintRunResult r = fvform::RunLaser(*w, CPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  // Each copy is a job of its own, holding both returns; the jobs come in the order of the copies
  // list.
  ASSERT_EQ(jobs.size(), 2);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "c_laser_ab.pcl");
  // Copy A carries the whole TIN, copy B the masked one; both the liability mark.
  EXPECT_TRUE(jobs[0].Bytes.contains("123-45-6789"));
  EXPECT_FALSE(jobs[1].Bytes.contains("123-45-6789"));
  // The last four digits stay readable, which tells a masked TIN from one left out altogether.
  EXPECT_TRUE(jobs[1].Bytes.contains("6789"));

  QList<Job> summary;
  // A new printer with its own list keeps the 1096 apart from the two copies already collected.
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  fvform::TPrintRequest s;
  s.Summary = true;
  const fvform::TPrintRunResult r1096 =
      fvform::RunLaser(*w, CPrintLayout(), summaryPrinter, copies, s, true);
  EXPECT_TRUE(r1096.Error.isEmpty()) << r1096.Error.toStdString();
  // Both copies are passed in again, but a summary run prints the 1096 once and not once for each
  // copy.
  ASSERT_EQ(summary.size(), 1);
  ExpectGolden(summary[0].Bytes, "c_laser_1096.pcl");
}

TEST_F(CPrintTest, CopyBImagesFillEveryTokenAndTheTokensFollowTheReturn) {
  AddReturns("T005", {kLiable, kUndated});
  fvform::TFormWindow* w = Open(fi1099C);
  ASSERT_TRUE(w);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-C"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/c.pdf";
  // The run asks this function for its page target. The name it passes is ignored, so the output
  // goes to the one PDF that is read back below.
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult g = fvform::RunGdi(*w, CPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();

  // Tokens of the two returns, typed from the form.
  struct Case {
    // A reference is enough, since the rows are constants that live as long as the program.
    const Values& row;
    const char* date;
    const char* liable;
    const char* code;
  };
  // ~5 is filled in both cases, with "+" for liable and "," for not liable, while a missing date
  // leaves ~1 empty. These checks come before the PDF is read, so they run even where pdftotext is
  // missing.
  for (const Case& c : {Case{kLiable, "03/14/2015", "+", "F"}, Case{kUndated, "", ",", "G"}}) {
    ASSERT_TRUE(w->txForm->locate("TIN", {c.row.at("TIN")}));
    const fvform::TPrintContext ctx = fvform::MakePrintContext(*w->txForm, CPrintLayout(), {});
    const QHash<QString, QString> v = fvform::TokenValues(CPrintLayout(), ctx, true, false);
    EXPECT_EQ(v.value("~1"), c.date);
    EXPECT_EQ(v.value("~5"), c.liable);
    EXPECT_EQ(v.value("~6"), c.code);
  }

  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* e : {"JOHN SMITH", "03/14/2015", "1000.25", "10.50", "800.00", "CREDIT CARD",
                        "ACCT 55", "CLOSED", "ACME HOLDINGS", "250.00", "Copy B", "For Debtor"})
    EXPECT_TRUE(text.contains(e)) << e;
  // A "~" left in the text would be a token that was not replaced by a value.
  EXPECT_FALSE(text.contains("~"));
}

// The pre-printed Copy A takes the values alone, as text at their lines and columns.
TEST_F(CPrintTest, PreprintedCopyATakesTheValuesAsText) {
  AddReturns("T005", {kLiable, kUndated});
  fvform::TFormWindow* w = Open(fi1099C);
  ASSERT_TRUE(w);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-C"));
  copies.Check(fvprint::CopyKey::A, true);
  const QString pdf = dir.path() + "/copy_a.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  // Selects the output for pre-printed paper, so the PDF must hold the values but none of the
  // form's own text.
  q.FedCopyA = true;
  const fvform::TPrintRunResult g = fvform::RunGdi(*w, CPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The whole TIN is expected, as on the laser Copy A. ACME HOLDINGS shows that the second return
  // was printed as well.
  for (const char* e : {"JOHN SMITH", "1 MAIN ST #4B", "SPRINGFIELD", "03/14/2015", "1000.25",
                        "10.50", "CREDIT CARD", "CLOSED", "800.00", "ACME HOLDINGS", "123-45-6789"})
    EXPECT_TRUE(text.contains(e)) << e;
  // No picture of the form on pre-printed paper.
  EXPECT_FALSE(text.contains("Copy B"));
}

TEST_F(CPrintTest, ControlReportTotalsTheNonVoidReturnsAndLeavesOutAZeroInterestTotal) {
  // A copy of kLiable with its own TIN. If the void return were counted, the amount would be
  // 2,250.50 and the hash total would grow by 555555555.
  Values voided = kLiable;
  voided["TIN"] = QString("555555555");
  voided["Void"] = true;
  struct Case {
    std::vector<Values> rows;
    QStringList present, absent;
  };
  Values zeroInterest = kLiable;
  zeroInterest["Interest"] = QString("0");
  // The hash total is the sum of the TINs taken as numbers: 123456789 + 987654321 = 1111111110. In
  // the second case the return's own zero interest is printed but the total of zero is not.
  const Case cases[] = {
      {{kLiable, kUndated, voided},
       {"1099-C Control Report",
        "Total debtors recorded:", QString::number(123456789LL + 987654321LL), "1,250.25", "10.50",
        "800.00", "03/14/2015", "The debtor was personally liable for repayment of the debt",
        "CREDIT CARD", "VOID", "XXX-XX-6789", "$1,250.25"},
       // The totals keep their currency sign, a return's amounts do not.
       {"123-45-6789", "$1,000.25"}},
      // The one "0.00" is the return's own interest: the zero total is not printed.
      {{zeroInterest}, {"1,000.25", "800.00"}, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // Each case gets a client of its own, C1 and then C2, so its table holds just the rows of that
    // case. n is raised here, so it is 1 for the first case in the checks below.
    formtest::EnsureClient(QString("C%1").arg(++n));
    ::ActiveClientId = QString("C%1").arg(n);
    AddReturns("T005", c.rows);
    fvform::TFormWindow* w = Open(fi1099C);
    ASSERT_TRUE(w);
    const QString path = dir.path() + QString("/c_control%1.pdf").arg(n);
    TrptRegister* r = CPrintLayout().ControlReport(
        *w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
    ASSERT_TRUE(r->WritePdf(path));
    if (n == 1) {
      EXPECT_EQ(r->HashTotal(), 123456789LL + 987654321LL);
    }
    // The report comes back as a plain pointer that the caller must delete; it is needed until the
    // PDF and the hash total are done.
    delete r;
    const QString text = PdfText(path);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& e : c.present) EXPECT_TRUE(text.contains(e)) << e.toStdString();
    for (const QString& e : c.absent) EXPECT_FALSE(text.contains(e)) << e.toStdString();
    if (n == 2) {
      // The lookbehind refuses a match that follows a digit or a comma, so the end of 800.00 is
      // not counted. What remains is a 0.00 standing alone, and there must be exactly one.
      EXPECT_EQ(text.count(QRegularExpression("(?<![0-9,])0\\.00")), 1) << text.toStdString();
    }
    // The window belongs to the client of this pass and is deleted before the next one switches
    // clients.
    delete window.data();
  }
}

TEST_F(CPrintTest, RegisterListingNamesTheDebtors) {
  AddReturns("T005", {kLiable, kUndated});
  fvform::TFormWindow* w = Open(fi1099C);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/c_register.pdf";
  // As with the control report, the caller owns the listing and deletes it once the PDF is
  // written.
  Trpt1099Register* r =
      CPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* e : {"1099-C Register Listing", "Debtor's Name",
                        "Total debtors recorded:", "JOHN SMITH", "ACME HOLDINGS"})
    EXPECT_TRUE(text.contains(e)) << e;
}

}  // namespace
}  // namespace cprinttest
