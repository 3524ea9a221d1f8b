// Tests of printing 1099-Q returns: the dot-matrix forms (three of 22 lines a page) with the
// boxes, the kind-of-program marks, the FMV and the distribution code at the columns of the
// form, the 1096 with the form's type mark and no tax withheld, the laser copies and 1096 as
// known PCL, the copy B form image as a PDF, and the control report's totals, legend and TIN
// hash over the non-void returns.
#include "forms/1099q/QPrint.h"
#include "forms/1099q/fmQ.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace qprinttest {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

Values Q(const char* name, const char* tin) {
  return {{"TINType", "SSN"},     {"TIN", tin},     {"Name1", name},
          {"Street", "5 ELM ST"}, {"City", "AMES"}, {"State", "IA"},
          {"Zip", "50010"},       {"Box1", "2500"}, {"Summary", true}};
}

// The first return: every box, a private program, the transfer and beneficiary marks, an FMV
// and a distribution code; the second: a state program, negative earnings and no FMV; the
// third: a Coverdell ESA; the fourth is void.
std::vector<Values> Fixture() {
  Values first = Q("PAT ONE", "100000001");
  first["Box1"] = QString("1500.25");
  first["Box2"] = QString("300.50");
  first["Box3"] = QString("1199.75");
  first["Box4"] = true;
  first["Box5P"] = true;
  first["Box6"] = true;
  first["FMV"] = QString("4321.09");
  first["DistCode"] = QString("3");
  first["Account"] = QString("ACC-1");
  Values second = Q("PAT TWO", "100000002");
  second["Box2"] = QString("-25.50");
  second["Box5S"] = true;
  Values third = Q("PAT THREE", "100000003");
  third["Box5C"] = true;
  Values voided = Q("PAT VOID", "100000009");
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

// The text in `width` columns from a 1-based column of a line, blanks trimmed.
QString At(const QList<QByteArray>& lines, int line, int column, int width) {
  return QString::fromLatin1(lines.value(line - 1).mid(column - 1, width)).trimmed();
}
const int kAmount = 11;  // a dot-matrix amount: the mask's eleven characters

class QPrintTest : public printtest::PrintTest {
 protected:
  fvform::TFormWindow* OpenWithFixture() {
    TfvQ::Register();
    AddReturns("T00Q", Fixture());
    return Open(fi1099Q);
  }
};

TEST_F(QPrintTest, DotMatrixPutsEveryBoxAndMarkAtItsColumn) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  FillPayer(QPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, QPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "q_dot_forms.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // (line, column, width, text), typed from the preprinted form.
  struct Place {
    int line;
    int column;
    int width;
    const char* text;
  };
  const Place places[] = {
      {4, 7, 14, "ACME SUPPLY CO"},
      {4, 41, kAmount, "1500.25"},
      {7, 41, kAmount, "300.50"},
      {9, 26, 11, "100-00-0001"},
      {9, 41, kAmount, "1199.75"},
      {9, 66, 1, "X"},  // trustee-to-trustee transfer
      {11, 7, 7, "PAT ONE"},
      {11, 66, 1, "X"},  // not the designated beneficiary
      {12, 45, 1, "X"},  // private program
      {12, 52, 1, ""},
      {16, 41, kAmount, "4321.09"},
      {16, 55, 5, "(FMV)"},
      {17, 41, 19, "DISTRIBUTION CODE 3"},
      {18, 7, 5, "ACC-1"},
      // The second form: a state program on line 12, negative earnings in parentheses, no FMV
      // and no code.
      {22 + 12, 52, 1, "X"},
      {22 + 12, 45, 1, ""},
      {22 + 7, 41, kAmount + 1, "(     25.50)"},  // a negative takes one more column
      {22 + 16, 41, 20, ""},
      {22 + 17, 41, 20, ""},
      // The third: a Coverdell ESA on line 13 under the state mark.
      {44 + 13, 52, 1, "X"},
      {44 + 12, 52, 1, ""},
  };
  for (const Place& p : places)
    EXPECT_EQ(At(lines, p.line, p.column, p.width), p.text) << p.line << "/" << p.column;
}

TEST_F(QPrintTest, TheDotMatrix1096MarksTheQBoxWithoutTaxWithheld) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Forms = false;
  fvform::RunDotMatrix(*w, QPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "q_dot_1096.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  EXPECT_EQ(At(lines, 13, 38, 1), "3");
  EXPECT_EQ(At(lines, 13, 46, kAmount), "");    // no tax withheld on this form
  EXPECT_EQ(At(lines, 13, 63, 13), "6500.25");  // box 1 only
  EXPECT_EQ(lines.value(21).indexOf('X'), 31);  // the 1099-Q box, column 32
}

TEST_F(QPrintTest, LaserCopiesAnd1096WriteTheKnownPcl) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  FillPayer(QPrintLayout().LaserPayerLines);
  const QString overlay = dir.path() + "/QB.OVR";
  {
    QFile f(overlay);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY QB.OVR>"));
  }
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", overlay, false, false}};
  const fvform::TPrintRunResult r = fvform::RunLaser(*w, QPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "q_laser_ab.pcl");
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-0001"));
  for (const char* v : {"1500.25", "25.50)", "4321.09", "(FMV)", "DISTRIBUTION CODE 3"})
    EXPECT_TRUE(jobs[1].Bytes.contains(v)) << v;

  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  summaryPrinter.SuppressZero = true;
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*w, QPrintLayout(), summaryPrinter, {{"Copy B", overlay, false, false}}, s,
                   true);
  ASSERT_EQ(summary.size(), 1);
  printtest::ExpectGolden(summary[0].Bytes, "q_laser_1096.pcl");
  // The form-type mark on row 28.5.
  EXPECT_TRUE(summary[0].Bytes.contains("\x1b&a28.5R"));
}

TEST_F(QPrintTest, CopyBFormImageShowsTheBoxesFmvAndCode) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-Q"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/q.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult g = fvform::RunGdi(*w, QPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  EXPECT_EQ(g.Printed, 3);
  const QString text = printtest::PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"PAT ONE", "1500.25", "300.50", "1199.75", "25.50)", "4321.09 (FMV)",
                        "DISTRIBUTION CODE 3", "ACC-1", "Copy B", "Gross distribution"})
    EXPECT_TRUE(text.contains(v)) << v;
  // Only the first return has an FMV (each of the three forms has the box's caption).
  EXPECT_EQ(text.count("(FMV)"), 3 + 1);
  EXPECT_FALSE(text.contains("PAT VOID"));
  EXPECT_FALSE(text.contains("~"));
}

TEST_F(QPrintTest, ControlReportTotalsTheNonVoidReturnsWithItsLegend) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/q_control.pdf";
  TrptRegister* r =
      QPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Box 1: 1500.25 + 2500 + 2500; box 2: 300.50 - 25.50; the void return left out.
  for (const QString& e :
       {QString("1099-Q Control Report"), QString("Total recipients recorded:"),
        QString("Hash of Taxpayer ID:"), QString::number(100000001LL + 100000002LL + 100000003LL),
        QString("$6,500.25"), QString("$275.00"), QString("$1,199.75"), QString("$4,321.09"),
        QString("DIST CODE 3"), QString("TT"), QString("PP"), QString("SP"), QString("CE"),
        QString("DB = Recipient is not the Designated"), QString("VOID"), QString("100-00-0001")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();

  const QString reg = dir.path() + "/q_register.pdf";
  Trpt1099Register* l =
      QPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(l->WritePdf(reg));
  delete l;
  const QString listing = printtest::PdfText(reg);
  EXPECT_TRUE(listing.contains("1099-Q Register Listing"));
  EXPECT_FALSE(listing.contains("2nd Notice"));
}

}  // namespace
}  // namespace qprinttest
