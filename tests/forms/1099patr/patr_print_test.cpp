// Tests of printing 1099-PATR returns: the dot-matrix forms (three of 22 lines a page) with
// their items at the columns of the form, the 1096 with the form's type mark, the laser copies
// and 1096 as known PCL, the copy B form image as a PDF, and the control report's totals and
// TIN hash over the non-void returns.
#include "forms/1099patr/PatrPrint.h"
#include "forms/1099patr/fmPATR.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace patrprinttest {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

Values Patr(const char* name, const char* tin) {
  return {{"TINType", "SSN"},     {"TIN", tin},          {"Name1", name},
          {"Street", "5 ELM ST"}, {"City", "AMES"},      {"State", "IA"},
          {"Zip", "50010"},       {"Patronage", "1500"}, {"Summary", true}};
}

// The first return holds every box; the second a second TIN notice; the third is void; the
// fourth a foreign address.
std::vector<Values> Fixture() {
  Values all = Patr("PAT ONE", "100000001");
  const std::pair<const char*, const char*> boxes[] = {
      {"Patronage", "1001.01"},        {"NonPatronage", "2.02"},
      {"PerUnitRetain", "303.03"},     {"Federal", "44.04"},
      {"Redemption", "5.05"},          {"DomesticDeduction", "6.06"},
      {"InvestmentCredit", "7.07"},    {"WorkOpportunityCredit", "808.08"},
      {"PatronAMTAdjustment", "9.09"}, {"Box10", "10.10"}};
  for (const auto& [column, amount] : boxes) all[column] = QString(amount);
  all["Box10Type"] = QString("FUEL CREDIT");
  all["Account"] = QString("ACC-1");
  Values notice = Patr("PAT TWO", "100000002");
  notice["SecondTINNotice"] = true;
  Values voided = Patr("PAT VOID", "100000009");
  voided["Void"] = true;
  Values foreign = Patr("PIERRE DUPONT", "100000004");
  foreign["Foreign"] = true;
  foreign["Street3"] = QString("TORONTO ON M5V 2T6 CANADA");
  return {all, notice, voided, foreign};
}

void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

// The text in `width` columns from a 1-based column of a line, blanks trimmed (an amount stands
// right-aligned in the width of its mask).
QString At(const QList<QByteArray>& lines, int line, int column, int width) {
  return QString::fromLatin1(lines.value(line - 1).mid(column - 1, width)).trimmed();
}
// The width of a dot-matrix amount: the mask's eleven characters.
const int kAmount = 11;

class PatrPrintTest : public printtest::PrintTest {
 protected:
  fvform::TFormWindow* OpenWithFixture() {
    TfvPATR::Register();
    AddReturns("T007", Fixture());
    return Open(fi1099PATR);
  }
};

TEST_F(PatrPrintTest, DotMatrixPutsEveryBoxAtItsColumn) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  FillPayer(PatrPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, PatrPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);  // the void return is not printed
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "patr_dot_forms.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // Lines and columns of the preprinted form, typed from it: (line, column, width, text);
  // amounts take the width of their mask, texts their own.
  struct Place {
    int line;
    int column;
    int width;
    const char* text;
  };
  const Place places[] = {
      {3, 41, kAmount, "1001.01"},
      {4, 7, 14, "ACME SUPPLY CO"},
      {5, 41, kAmount, "2.02"},
      {5, 7, 13, "100 FIRST AVE"},
      {6, 7, 15, "DAYTON OH 45402"},
      {7, 41, kAmount, "303.03"},
      {9, 9, 10, "31-1234567"},
      {9, 26, 11, "100-00-0001"},
      {9, 41, kAmount, "44.04"},
      {11, 7, 7, "PAT ONE"},
      {12, 41, kAmount, "5.05"},
      {12, 55, kAmount, "6.06"},
      {14, 7, 8, "5 ELM ST"},
      {14, 55, kAmount, "7.07"},
      {16, 7, 13, "AMES IA 50010"},
      {16, 41, kAmount, "808.08"},
      {16, 55, kAmount, "9.09"},
      {18, 7, 5, "ACC-1"},
      {18, 41, kAmount, "10.10"},
      {18, 53, 11, "FUEL CREDIT"},
      // The second form, 22 lines further: its second TIN notice beside the account, and
      // nothing in box 2 under zero suppression.
      {22 + 11, 7, 7, "PAT TWO"},
      {22 + 18, 36, 1, "X"},
      {22 + 5, 41, kAmount, ""},
      // The third form starts at line 45: the foreign recipient's one city line.
      {44 + 11, 7, 13, "PIERRE DUPONT"},
      {44 + 16, 7, 25, "TORONTO ON M5V 2T6 CANADA"},
      {18, 36, 1, ""}};
  for (const Place& p : places)
    EXPECT_EQ(At(lines, p.line, p.column, p.width), p.text) << p.line << "/" << p.column;
}

TEST_F(PatrPrintTest, TheDotMatrix1096MarksThePatrBox) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  SetClient({{"EMail", "tax@acme.example"}, {"FinalReturn", true}});
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Forms = false;
  fvform::RunDotMatrix(*w, PatrPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "patr_dot_1096.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  EXPECT_EQ(At(lines, 11, 7, 16), "tax@acme.example");
  EXPECT_EQ(At(lines, 13, 38, 1), "3");  // three returns, the void one left out
  EXPECT_EQ(At(lines, 13, 46, kAmount), "44.04");
  EXPECT_EQ(At(lines, 13, 63, 13), "4311.11");  // boxes 1, 2, 3 and 5
  EXPECT_EQ(lines.value(13).indexOf('X'), 74);  // final return, column 75
  EXPECT_EQ(lines.value(21).indexOf('X'), 26);  // the 1099-PATR box, column 27
}

TEST_F(PatrPrintTest, LaserCopiesAnd1096WriteTheKnownPcl) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  FillPayer(PatrPrintLayout().LaserPayerLines);
  const QString overlay = dir.path() + "/PATB.OVR";
  {
    QFile f(overlay);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY PATB.OVR>"));
  }
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", overlay, false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, PatrPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "patr_laser_ab.pcl");
  // Copy A carries the full TIN and the single name field; copy B masks the TIN.
  EXPECT_TRUE(jobs[0].Bytes.contains("100-00-0001"));
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-0001"));
  EXPECT_FALSE(jobs[1].Bytes.contains("100-00-0001"));
  for (const char* v : {"1001.01", "808.08", "FUEL CREDIT", "ACC-1"})
    EXPECT_TRUE(jobs[1].Bytes.contains(v)) << v;

  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  summaryPrinter.SuppressZero = true;
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*w, PatrPrintLayout(), summaryPrinter, {{"Copy B", overlay, false, false}}, s,
                   true);
  ASSERT_EQ(summary.size(), 1);
  printtest::ExpectGolden(summary[0].Bytes, "patr_laser_1096.pcl");
  EXPECT_TRUE(summary[0].Bytes.contains("4311.11"));
}

TEST_F(PatrPrintTest, CopyBFormImageShowsEveryBox) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-PATR"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/patr.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, PatrPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  EXPECT_EQ(g.Printed, 3);
  const QString text = printtest::PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"PAT ONE", "1001.01", "2.02", "303.03", "44.04", "5.05", "6.06", "7.07",
                        "808.08", "9.09", "10.10", "FUEL CREDIT", "ACC-1", "Copy B",
                        "Patronage dividends", "TORONTO ON M5V 2T6 CANADA"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_FALSE(text.contains("PAT VOID"));
  EXPECT_FALSE(text.contains("~"));
}

TEST_F(PatrPrintTest, CopyATextGivesUpTheSecondNameLineOfAFullPayerBlock) {
  const struct {
    QStringList five;
    QStringList four;
  } cases[] = {
      {{"CO-OP", "FARM SUPPLY", "1 GRAIN RD", "SUITE 4", "AMES, IA 50010"},
       {"CO-OP", "1 GRAIN RD", "SUITE 4", "AMES, IA 50010"}},
      {{"CO-OP", "", "1 GRAIN RD", "", "AMES, IA 50010"}, {"CO-OP", "", "1 GRAIN RD", ""}},
      {{"CO-OP", "FARM SUPPLY", "1 GRAIN RD", "AMES, IA 50010", ""},
       {"CO-OP", "FARM SUPPLY", "1 GRAIN RD", "AMES, IA 50010"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PatrFourPayerLines(c.five), c.four) << c.five.join("|").toStdString();
}

TEST_F(PatrPrintTest, ControlReportTotalsTheNonVoidReturnsAndHashesTheirTins) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/patr_control.pdf";
  TrptRegister* r = PatrPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Box 1: 1001.01 + 1500 + 1500 (the void return's 1500 left out).
  for (const QString& e :
       {QString("1099-PATR Control Report"), QString("Total recipients recorded:"),
        QString("Hash of Taxpayer ID:"), QString::number(100000001LL + 100000002LL + 100000004LL),
        QString("$4,001.01"), QString("$808.08"), QString("$10.10"), QString("Fuel Credit"),
        QString("2nd Notice"), QString("VOID"), QString("XXX-XX-0001"), QString("ACCT: ACC-1")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  EXPECT_FALSE(text.contains("100-00-0001"));

  const QString reg = dir.path() + "/patr_register.pdf";
  Trpt1099Register* l =
      PatrPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(l->WritePdf(reg));
  delete l;
  const QString listing = printtest::PdfText(reg);
  for (const QString& e : {QString("1099-PATR Register Listing"), QString("2nd Notice"),
                           QString::number(100000001LL + 100000002LL + 100000004LL)})
    EXPECT_TRUE(listing.contains(e)) << e.toStdString();
}

}  // namespace
}  // namespace patrprinttest
