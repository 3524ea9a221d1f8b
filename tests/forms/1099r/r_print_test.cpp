// Tests of printing Form 1099-R: the box 2a show-zero rule as a table (distribution code, zero
// taxable amount, the zero-suppression preference, a corrections client), golden dot-matrix and
// PCL files (copy A on pre-printed stock, copy B over its overlay, the 4-up copy of four quarters
// in the compressed font), form-image PDFs of copy B with its instructions page (two
// templates), the 4-up sheet (four templates, letter) and the pressure-seal mailer (five
// templates, legal), the 1096 pages, and the control report's totals and TIN hash.
#include <QRegularExpression>

#include "forms/1099r/RPrint.h"
#include "forms/1099r/fmR.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/Overlays.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace rprinttest {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

// A rollover from an IRA: code G, nothing taxable, both states and localities, an apartment.
const Values kRollover = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                          {"Street", "1 MAIN ST"}, {"Apartment", "4B"},     {"City", "SPRINGFIELD"},
                          {"State", "IL"},         {"Zip", "62701"},        {"ZipExt", "1234"},
                          {"Gross", "25000"},      {"Taxable", "0"},        {"DistCode", "G"},
                          {"IRASEP", true},        {"TotalDist", true},     {"State1", "OH"},
                          {"State1Tax", "12.50"},  {"State1Dist", "25000"}, {"Local1", "DAYTON"},
                          {"Local1Tax", "3"},      {"State2", "IN"},        {"State2Tax", "1.25"},
                          {"Account", "R-1"},      {"Summary", true}};
// A normal distribution: code 7, nothing taxable (left blank), percentages, box 10 and 11.
const Values kNormal = {{"TINType", "SSN"},
                        {"TIN", "222334444"},
                        {"Name1", "MARY JONES"},
                        {"Street", "9 OAK"},
                        {"City", "DAYTON"},
                        {"State", "OH"},
                        {"Zip", "45402"},
                        {"Gross", "1000"},
                        {"Taxable", "0"},
                        {"DistCode", "7"},
                        {"Federal", "100"},
                        {"Other", "50"},
                        {"OtherPct", 10},
                        {"YourPct", 45},
                        {"TotalEmployee", "300"},
                        {"InRothRollover", "20"},
                        {"RothDate", "2010"},
                        {"Capital", "5"},
                        {"TaxableNotDetermined", true},
                        {"Summary", true}};
// A foreign recipient with a negative gross and a distribution code pair.
const Values kForeign = {
    {"TINType", "SSN"}, {"TIN", "333445555"},      {"Name1", "PIERRE DUPONT"},
    {"Foreign", true},  {"Street", "9 RUE NOIRE"}, {"Street3", "TORONTO ON M5V 2T6 CANADA"},
    {"Gross", "-40"},   {"DistCode", "4H"},        {"Summary", true}};

void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class RPrintTest : public printtest::PrintTest {
 protected:
  fvform::TFormWindow* OpenR(const std::vector<Values>& returns) {
    TfvR::Register();
    AddReturns("T009", returns);
    return Open(fi1099R);
  }
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

// The taxable amount's token on the form images, by the four things that decide it.
TEST_F(RPrintTest, ZeroTaxableShowsByDistributionCode) {
  fvform::TFormWindow* w = OpenR({kRollover});
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  struct Case {
    const char* code;
    const char* taxable;
    bool suppressZero;
    bool corrections;
    const char* printed;  // trimmed
  };
  const Case cases[] = {
      {"G", "0", true, false, "0.00"},     {"G", "0", false, false, "0.00"},
      {"4G", "0", true, false, "0.00"},    {"6", "0", true, false, "0.00"},
      {"H", "0", true, false, "0.00"},     {"N", "0", true, false, "0.00"},
      {"R", "0", true, false, "0.00"},     {"W", "0", true, false, "0.00"},
      {"7", "0", true, false, ""},         {"7", "0", false, false, ""},
      {"", "0", false, false, ""},         {"1", "0", true, false, ""},
      {"7", "0", true, true, "0.00"},      {"G", "0", true, true, "0.00"},
      {"7", "12.5", true, false, "12.50"}, {"G", "12.5", false, true, "12.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.taxable + (c.suppressZero ? " suppress" : "") +
                 (c.corrections ? " corrections" : ""));
    t.edit();
    t.fieldByName("DistCode").setAsString(c.code);
    t.fieldByName("Taxable").setAsCurrency(*fvdb::Currency::parse(c.taxable));
    const fvform::TPrintContext ctx = fvform::MakePrintContext(t, RPrintLayout(), {});
    const auto tokens = fvform::TokenValues(RPrintLayout(), ctx, c.suppressZero, c.corrections);
    EXPECT_EQ(tokens.value("~2A").trimmed(), c.printed);
    // Box 1 follows the common rule: a zero is left out only while zeros are suppressed.
    t.fieldByName("Gross").setAsCurrency(fvdb::Currency());
    const auto gross =
        fvform::TokenValues(RPrintLayout(), fvform::MakePrintContext(t, RPrintLayout(), {}),
                            c.suppressZero, c.corrections)
            .value("~1")
            .trimmed();
    EXPECT_EQ(gross, c.suppressZero && !c.corrections ? "" : "0.00");
    t.cancel();
  }
}

TEST_F(RPrintTest, DotMatrixFormsWriteTheKnownText) {
  fvform::TFormWindow* w = OpenR({kRollover, kNormal, kForeign});
  ASSERT_TRUE(w);
  FillPayer(RPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, RPrintLayout(), printer, q);
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "r_dot_forms.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 66 + 24);
  // The rollover's zero taxable amount prints (code G) at column 41 of line 6; the normal
  // distribution's zero stays blank (code 7); the percentages print in three places.
  EXPECT_EQ(lines[6].mid(40).trimmed(), "0.00");
  EXPECT_TRUE(lines[19].contains("G "));
  EXPECT_EQ(lines[18].trimmed(), "1 MAIN ST #4B");
  EXPECT_EQ(lines[23].mid(54, 3), "OH/");
  EXPECT_EQ(lines[33 + 6].mid(40).trimmed(), "");
  EXPECT_EQ(lines[33 + 19].mid(63, 3), " 10");
  EXPECT_EQ(lines[33 + 21].mid(48, 3), " 45");
  EXPECT_EQ(lines[19].mid(63).trimmed(), "");  // no percentage: nothing
  EXPECT_EQ(lines[33 + 24].mid(28, 4), "2010");
  EXPECT_TRUE(lines[66 + 3].endsWith("(      40.00)\r"));
  EXPECT_TRUE(lines[66 + 21].contains("TORONTO ON M5V 2T6 CANADA"));
}

// The alignment form: the placeholders of the recipient, every mark (VOID among them) and the
// percentages, with zero amounts printed.
TEST_F(RPrintTest, TheDotMatrixAlignmentFormFillsEveryMark) {
  fvform::TFormWindow* w = OpenR({kNormal});
  ASSERT_TRUE(w);
  FillPayer(RPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Align = true;
  fvform::RunDotMatrix(*w, RPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "r_dot_align.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 27);
  EXPECT_EQ(lines[0].indexOf('X'), 24);       // VOID
  EXPECT_EQ(lines[8].indexOf('X', 40), 51);   // box 2b, not determined
  EXPECT_EQ(lines[8].lastIndexOf('X'), 65);   // box 2b, total distribution
  EXPECT_EQ(lines[19].indexOf('X', 40), 51);  // IRA/SEP/SIMPLE
  EXPECT_EQ(lines[19].mid(63, 3), " 99");
  EXPECT_EQ(lines[19].mid(6, 32), QByteArray(32, 'X'));  // the second street line
  EXPECT_TRUE(lines[3].contains("0.00"));                // zeros are not suppressed
  EXPECT_EQ(w->txForm->recordCount(), 1);                // the sample row is never saved
}

// The 1096 of the 1099-R returns: the type-of-return box of the form on both text paths, the
// count and the two amounts of the non-void returns marked for it.
TEST_F(RPrintTest, The1096MarksTheFormsTypeBox) {
  fvform::TFormWindow* w = OpenR({kRollover, kNormal, kForeign});
  ASSERT_TRUE(w);
  QList<Job> dot;
  fvprint::TGenericPrinter dotPrinter(std::make_unique<TMemorySink>(&dot));
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Forms = false;
  fvform::RunDotMatrix(*w, RPrintLayout(), dotPrinter, q);
  ASSERT_EQ(dot.size(), 1);
  printtest::ExpectGolden(dot[0].Bytes, "r_dot_1096.prn");
  const QList<QByteArray> lines = dot[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 21);
  EXPECT_EQ(lines[21].indexOf('X'), 36);           // column 37
  EXPECT_TRUE(dot[0].Bytes.contains("25960.00"));  // boxes 1 of the three returns
  EXPECT_TRUE(dot[0].Bytes.contains("100.00"));    // box 4

  QList<Job> laser;
  fvprint::TLaserPrinter laserPrinter(std::make_unique<TMemorySink>(&laser));
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*w, RPrintLayout(), laserPrinter, {{"Copy B", Overlay("RB.OVR"), false, false}},
                   s, true);
  ASSERT_EQ(laser.size(), 1);
  printtest::ExpectGolden(laser[0].Bytes, "r_laser_1096.pcl");
  EXPECT_TRUE(laser[0].Bytes.contains("\x1b&a28.25R\x1b*p1027.5XX"));
}

TEST_F(RPrintTest, LaserCopiesAndThe4UpCopyWriteTheKnownPcl) {
  fvform::TFormWindow* w = OpenR({kRollover, kNormal, kForeign});
  ASSERT_TRUE(w);
  FillPayer(RPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("RB.OVR"), false, false}};
  const fvform::TPrintRunResult r = fvform::RunLaser(*w, RPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "r_laser_ab.pcl");
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-6789"));  // copy B masks the recipient's TIN
  EXPECT_TRUE(jobs[0].Bytes.contains("123-45-6789"));  // the federal copy A never does

  QList<Job> four;
  fvprint::TLaserPrinter fourPrinter(std::make_unique<TMemorySink>(&four));
  fourPrinter.SuppressZero = true;
  fvform::TLaserPass fourUp{"4-UP", Overlay("R4UP.OVR"), false, false};
  fourUp.FourUp = true;
  const fvform::TPrintRunResult r4 =
      fvform::RunLaser(*w, RPrintLayout(), fourPrinter, {fourUp}, fvform::TPrintRequest{}, true);
  EXPECT_TRUE(r4.Error.isEmpty()) << r4.Error.toStdString();
  EXPECT_EQ(r4.Printed, 3);
  ASSERT_EQ(four.size(), 1);
  printtest::ExpectGolden(four[0].Bytes, "r_laser_4up.pcl");
  // Each return fills a page with four quarters: its name four times, the 4-up recipient block
  // with the apartment after the street.
  EXPECT_EQ(four[0].Bytes.count("JOHN SMITH"), 4);
  EXPECT_EQ(four[0].Bytes.count("1 MAIN ST APT 4B"), 4);
  EXPECT_EQ(four[0].Bytes.count("MARY JONES"), 4);
}

// The 4-up overlay sets the page up as the printer does for a 4-up body without an overlay (8
// lines to the inch), so the rows of the lower quarters (44 on) fall into the lower half.
TEST(RFourUpOverlay, SetsUpThePrintersFourUpPage) {
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.BeginJob("setup");
  printer.SetupPage(true);
  printer.EndJob();
  ASSERT_EQ(jobs.size(), 1);
  const QByteArray overlay =
      fvprint::UnscrambleOverlay(fvprint::ShippedOverlayFiles().value("R4UP"), true);
  ASSERT_FALSE(overlay.isEmpty());
  EXPECT_TRUE(overlay.startsWith(jobs[0].Bytes)) << overlay.left(40).toStdString();
  // The copies of one slot keep the normal page: 6 lines to the inch.
  EXPECT_TRUE(fvprint::UnscrambleOverlay(fvprint::ShippedOverlayFiles().value("RB"), true)
                  .contains("\x1b&l8C"));
}

TEST_F(RPrintTest, FormImagesOfFourAndFivePieces) {
  fvform::TFormWindow* w = OpenR({kRollover, kNormal});
  ASSERT_TRUE(w);
  FillPayer(0);
  fvprint::TBuiltInTemplateStore store;
  struct Case {
    fvprint::CopyKey copy;
    bool instructions;
    const char* file;
    bool legal;
    int namesOfAReturn;  // the recipient's name on the sheet of one return
    QStringList shown;
  };
  const Case cases[] = {
      {fvprint::CopyKey::B,
       true,
       "rb.pdf",
       false,
       1,
       {"JOHN SMITH", "MARY JONES", "25000.00", "Copy B", "Instructions for Recipient"}},
      {fvprint::CopyKey::FourUp,
       false,
       "r4up.pdf",
       false,
       4,
       {"JOHN SMITH", "MARY JONES", "25000.00", "0.00", "1 MAIN ST", "OH/", "45",
        "Copy B - Federal", "Copy C - Recipient", "Copy 2 - State/Local"}},
      {fvprint::CopyKey::PressureSeal,
       false,
       "rseal.pdf",
       true,
       5,
       {"JOHN SMITH", "MARY JONES", "25000.00", "IMPORTANT TAX", "SPRINGFIELD IL 62701-1234"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-R"));
    copies.Check(c.copy, true);
    if (c.instructions) copies.CheckInstructions(c.copy, true);
    const QString pdf = dir.path() + "/" + c.file;
    QList<bool> papers;
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      papers << legal;
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
    };
    const fvform::TPrintRunResult g =
        fvform::RunGdi(*w, RPrintLayout(), copies, store, open, fvform::TPrintRequest{}, {});
    ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
    EXPECT_EQ(g.Printed, 2);
    EXPECT_EQ(papers, QList<bool>{c.legal});
    const QString text = printtest::PdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& s : c.shown) EXPECT_TRUE(text.contains(s)) << s.toStdString();
    EXPECT_FALSE(text.contains("~"));
    // One sheet a return: its name on every piece that carries the return (the mailer's
    // address face too), none on an instructions page.
    EXPECT_EQ(text.count("JOHN SMITH"), c.namesOfAReturn);
  }
}

TEST_F(RPrintTest, ControlReportTotalsTheNonVoidReturns) {
  Values voided = kNormal;
  voided["Void"] = true;
  voided["TIN"] = QString("999999999");
  fvform::TFormWindow* w = OpenR({kRollover, kNormal, voided});
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/r_control.pdf";
  TrptRegister* r =
      RPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const QString& e :
       {QString("Control Report"), QString("Total recipients recorded:"),
        QString::number(123456789LL + 222334444LL), QString("$26,000.00"), QString("$100.00"),
        QString("DIST CODE = G"), QString("DIST CODE = 7"), QString("(10%)"), QString("(45%)"),
        QString("TOTAL DISTRIBUTION"), QString("NOT DETERMINED"), QString("IRA/SEP/SIMPLE"),
        QString("XXX-XX-6789"), QString("VOID"), QString("ACCT: R-1"), QString("Dayton")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  EXPECT_FALSE(text.contains("123-45-6789"));
  // The title keeps its two blanks after the form name.
  EXPECT_TRUE(text.contains(QRegularExpression("1099-R +Control Report"))) << text.toStdString();
}

TEST_F(RPrintTest, RegisterListingAndItsCfspExceptionVariant) {
  Values coded = kNormal;
  coded["CFSP"] = QString("OH");
  fvform::TFormWindow* w = OpenR({kRollover, coded});
  ASSERT_TRUE(w);
  for (bool cfsp : {false, true}) {
    SCOPED_TRACE(cfsp ? "CFSP exceptions" : "all");
    const QString path = dir.path() + (cfsp ? "/cfsp.pdf" : "/reg.pdf");
    Trpt1099Register* r =
        RPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
    if (cfsp) r->SetCFSPExceptionMode(true);
    ASSERT_TRUE(r->WritePdf(path));
    delete r;
    const QString text = printtest::PdfText(path);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(text.contains(cfsp ? "1099-R CFSP Exception Register" : "1099-R Register Listing"));
    EXPECT_TRUE(text.contains("JOHN SMITH"));
    EXPECT_EQ(text.contains("MARY JONES"), !cfsp);  // she has a code
  }
  EXPECT_EQ(w->txForm->recordCount(), 2);  // the variant's filter is gone again
}

}  // namespace
}  // namespace rprinttest
