// Tests of printing 1098-E returns: the dot-matrix forms (three of 22 lines a page) with every
// value at the column of the preprinted form, the 1096 with the 1098-E type mark and no tax
// withheld, the laser copies and 1096 as known PCL (the federal copy A layout and the address
// block over an overlay), the copy B form image as a PDF, and the control report and register
// listing with their count, TIN hash and totals over the non-void returns; the typed copy A of a
// payer of five lines keeps its city line.
#include <QRegularExpression>

#include "forms/1098e/T98EPrint.h"
#include "forms/1098e/fmT98E.h"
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
#include "tests/forms/common/pdf_words.h"

namespace t98eprinttest {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

Values E(const char* name, const char* tin) {
  return {{"TINType", "SSN"},     {"TIN", tin},       {"Name1", name},
          {"Street", "5 ELM ST"}, {"City", "AMES"},   {"State", "IA"},
          {"Zip", "50010"},       {"Box1", "812.40"}, {"Summary", true}};
}

// The first return: box 2, an apartment, a second name and an account; the second: a negative
// interest, corrected (G), foreign; the third: zero interest; the fourth is void.
std::vector<Values> Fixture() {
  Values first = E("PAT ONE", "100000001");
  first["Box1"] = QString("1500.25");
  first["Box2"] = true;
  first["Apartment"] = QString("7");
  first["Name2"] = QString("C/O SAM ONE");
  first["Account"] = QString("LOAN-1");
  Values second = E("PAT TWO", "100000002");
  second["Box1"] = QString("-12.50");
  second["CorrectedG"] = true;
  second["Foreign"] = true;
  second["Street3"] = QString("LYON FRANCE");
  Values third = E("PAT THREE", "100000003");
  third["Box1"] = QString("0");
  Values voided = E("PAT VOID", "100000009");
  voided["Void"] = true;
  return {first, second, third, voided};
}

void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

// The text in `width` columns from a 1-based column of a 1-based line, blanks trimmed.
QString At(const QList<QByteArray>& lines, int line, int column, int width) {
  return QString::fromLatin1(lines.value(line - 1).mid(column - 1, width)).trimmed();
}
const int kAmount = 13;  // an amount of the form: the mask's thirteen characters

class T98EPrintTest : public printtest::PrintTest {
 protected:
  fvform::TFormWindow* OpenWithFixture() {
    TfvT98E::Register();
    AddReturns("T002", Fixture());
    return Open(fi1098E);
  }
};

TEST_F(T98EPrintTest, DotMatrixPutsEveryValueAtItsColumn) {
  // A payer of five lines: the second name is dropped so that the city line still prints.
  SetClient({{"Name2", "STUDENT LOANS DIV"}, {"Street2", "SUITE 9"}});
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  FillPayer(T98EPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, T98EPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "t98e_dot_forms.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // (line, column, width, text), typed from the preprinted form.
  struct Place {
    int line;
    int column;
    int width;
    const char* text;
  };
  const Place places[] = {
      {1, 25, 1, ""},  // not void
      {1, 33, 1, ""},  // not corrected
      {3, 7, 14, "ACME SUPPLY CO"},
      {4, 7, 13, "100 FIRST AVE"},
      {5, 7, 7, "SUITE 9"},
      {6, 7, 20, "DAYTON OH 45402"},
      {7, 7, 22, "Telephone: 9375551212"},
      {9, 9, 10, "31-1234567"},
      {9, 25, 11, "100-00-0001"},
      {9, 41, kAmount, "1500.25"},
      {11, 7, 7, "PAT ONE"},
      {12, 7, 11, "C/O SAM ONE"},
      {14, 7, 11, "5 ELM ST #7"},
      {16, 7, 14, "AMES IA 50010"},
      {18, 7, 6, "LOAN-1"},
      {18, 66, 1, "X"},  // box 2
      // The second form: corrected, a negative amount in parentheses, the foreign line.
      {22 + 1, 33, 1, "X"},
      {22 + 9, 41, kAmount + 1, "(       12.50)"},  // a negative takes one more column
      {22 + 16, 7, 11, "LYON FRANCE"},
      {22 + 18, 66, 1, ""},
      // The third: zero interest is left out under zero suppression.
      {44 + 9, 41, kAmount, ""},
      {44 + 11, 7, 9, "PAT THREE"},
  };
  for (const Place& p : places)
    EXPECT_EQ(At(lines, p.line, p.column, p.width), p.text) << p.line << "/" << p.column;
  EXPECT_FALSE(jobs[0].Bytes.contains("STUDENT LOANS DIV"));
  EXPECT_FALSE(jobs[0].Bytes.contains("PAT VOID"));
}

TEST_F(T98EPrintTest, TheDotMatrix1096MarksThe1098EBoxWithoutTaxWithheld) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Forms = false;
  fvform::RunDotMatrix(*w, T98EPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "t98e_dot_1096.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  EXPECT_EQ(At(lines, 13, 7, 10), "31-1234567");  // an EIN from column 7
  EXPECT_EQ(At(lines, 13, 38, 1), "3");
  EXPECT_EQ(At(lines, 13, 46, 11), "");              // no tax withheld on this form
  EXPECT_EQ(At(lines, 13, 63, kAmount), "1487.75");  // box 1 of the three non-void returns
  EXPECT_EQ(lines.value(17).indexOf('X'), 27);       // the 1098-E box, line 18 column 28
}

TEST_F(T98EPrintTest, LaserCopiesAnd1096WriteTheKnownPcl) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  FillPayer(T98EPrintLayout().LaserPayerLines);
  const QString overlay = dir.path() + "/1098EB.OVR";
  {
    QFile f(overlay);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY 1098EB.OVR>"));
  }
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", overlay, false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, T98EPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t98e_laser_ab.pcl");
  // Federal copy A: the full TIN; copy B over its overlay: the masked TIN. Both carry box 2's
  // mark on row 19 of the first form.
  EXPECT_TRUE(jobs[0].Bytes.contains("100-00-0001"));
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-0001"));
  EXPECT_FALSE(jobs[1].Bytes.contains("100-00-0001"));
  for (const Job& j : jobs) EXPECT_TRUE(j.Bytes.contains("\x1b&a19R")) << j.Name.toStdString();
  for (const char* v : {"1500.25", "12.50)", "LYON FRANCE", "LOAN-1"})
    EXPECT_TRUE(jobs[1].Bytes.contains(v)) << v;

  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  summaryPrinter.SuppressZero = true;
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*w, T98EPrintLayout(), summaryPrinter, {{"Copy B", overlay, false, false}}, s,
                   true);
  ASSERT_EQ(summary.size(), 1);
  printtest::ExpectGolden(summary[0].Bytes, "t98e_laser_1096.pcl");
  // The form-type mark on row 24.25.
  EXPECT_TRUE(summary[0].Bytes.contains("\x1b&a24.25R"));
}

TEST_F(T98EPrintTest, CopyBFormImageShowsTheInterestAndBoxTwo) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1098-E"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/t98e.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, T98EPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  EXPECT_EQ(g.Printed, 3);
  const QString text = printtest::PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"PAT ONE", "1500.25", "12.50)", "LOAN-1", "Copy B", "For Borrower",
                        "Student loan interest received by lender", "LYON FRANCE"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_FALSE(text.contains("PAT VOID"));
  EXPECT_FALSE(text.contains("~"));
}

// A corrections client's returns print their zero amounts by their own correction type: the
// CORR (G) return shows "0.00" in box 1 on the dot-matrix form and the form image, the CORR (C)
// return leaves it blank like any return while zeros are suppressed.
TEST_F(T98EPrintTest, ZeroAmountsPrintOnACorrGReturnOnly) {
  SetClient({{"CorrectedReturns", true}});
  TfvT98E::Register();
  const auto [g, c] = printtest::CorrGAndCReturns({{"Box1", "0"}});
  AddReturns("T002", {g, c});
  fvform::TFormWindow* w = Open(fi1098E);
  ASSERT_TRUE(w);
  FillPayer(T98EPrintLayout().DotPayerLines);
  printtest::ExpectZerosOnTheCorrGReturnOnly(*w, T98EPrintLayout(), 22);

  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1098-E"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/zeros.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  q.SuppressZero = true;
  const fvform::TPrintRunResult r =
      fvform::RunGdi(*w, T98EPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  // Each return's copy stands in its own part of the sheet: the "0.00" words stand in the G
  // return's part only.
  QList<QSizeF> pages;
  const std::vector<formtest::PdfWord> words = formtest::PdfWords(pdf, &pages);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  const formtest::PdfWord* gee = formtest::NthWord(words, "GEE");
  const formtest::PdfWord* cee = formtest::NthWord(words, "CEE");
  ASSERT_TRUE(gee && cee);
  auto part = [&](const formtest::PdfWord& w) {
    const double half = pages.value(w.Page).height() / 2;
    return std::pair{w.Page, w.YMin < half ? 0 : 1};
  };
  ASSERT_NE(part(*gee), part(*cee));
  int inG = 0, inC = 0;
  for (const formtest::PdfWord& w : words) {
    if (w.Text != "0.00") continue;
    if (part(w) == part(*gee)) ++inG;
    if (part(w) == part(*cee)) ++inC;
  }
  EXPECT_GE(inG, 1);
  EXPECT_EQ(inC, 0);
}

TEST_F(T98EPrintTest, ControlReportAndRegisterCountHashAndTotal) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/t98e_control.pdf";
  TrptRegister* r = T98EPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Box 1: 1500.25 - 12.50 + 0; the void return listed but left out of the total and hash.
  for (const QString& e :
       {QString("1098-E Control Report"), QString("Total borrowers recorded:"),
        QString("Hash of Taxpayer ID:"), QString::number(100000001LL + 100000002LL + 100000003LL),
        QString("$1,487.75"), QString("Loan Interest"), QString("Does NOT Include Fees"),
        QString("VOID"), QString("CORR-G"), QString("Foreign"), QString("ACCT: LOAN-1"),
        QString("100-00-0001")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  // Box 2's mark, "[ X ]" (the PDF reader may close up its blanks).
  EXPECT_TRUE(text.contains(QRegularExpression("\\[ ?X ?\\]")));
  // The count (the void return included) and the hash beside their labels.
  EXPECT_TRUE(text.contains(QRegularExpression("Total borrowers recorded:\\s+4\\s")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("Hash of Taxpayer ID:\\s+300000006\\s")))
      << text.toStdString();

  const QString reg = dir.path() + "/t98e_register.pdf";
  Trpt1099Register* l =
      T98EPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(l->WritePdf(reg));
  delete l;
  const QString listing = printtest::PdfText(reg);
  for (const char* e : {"1098-E Register Listing", "Borrower's Name", "Account Number",
                        "Total borrowers recorded:"})
    EXPECT_TRUE(listing.contains(e)) << e;
}

// The typed copy A: payer lines 1 to 4 at lines 5.25, 6.1, 6.95 and 7.8, column 6.5; a payer of
// five lines prints without its second name line and keeps its city line.
TEST_F(T98EPrintTest, TypedCopyAOfAFiveLinePayerKeepsItsCityLine) {
  TfvT98E::Register();
  AddReturns("T002", {E("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fi1098E);
  ASSERT_TRUE(w);
  const double lines[4] = {5.25, 6.1, 6.95, 7.8};
  formtest::ExpectTypedCopyAKeepsTheCityLine(*w, T98EPrintLayout(), dir.path() + "/A.pdf", lines,
                                             6.5);
}

}  // namespace
}  // namespace t98eprinttest
