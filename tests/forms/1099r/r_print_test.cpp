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
#include "printing/LayoutSource.h"
#include "printing/Overlays.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/corr_g_zeros.h"
#include "tests/forms/common/pdf_words.h"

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

// The nth word `text` (from the left) on the line of the first word `line` (of the first word
// `text` when `line` is empty); nullptr when there is none.
const formtest::PdfWord* WordOnLine(const std::vector<formtest::PdfWord>& words,
                                    const QString& text, const QString& line = {}, int nth = 0) {
  const formtest::PdfWord* anchor = nullptr;
  for (const formtest::PdfWord& word : words)
    if (word.Text == (line.isEmpty() ? text : line)) {
      anchor = &word;
      break;
    }
  if (!anchor) return nullptr;
  std::vector<const formtest::PdfWord*> onLine;
  for (const formtest::PdfWord& word : words)
    if (word.Text == text && std::abs(word.YMin - anchor->YMin) < 2) onLine.push_back(&word);
  std::sort(onLine.begin(), onLine.end(), [](auto* a, auto* b) { return a->XMin < b->XMin; });
  return nth < int(onLine.size()) ? onLine[nth] : nullptr;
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

// A corrections client's returns print their zero amounts by their own correction type: the
// CORR (G) return shows "0.00", the CORR (C) return leaves its zeros blank like any other.
TEST_F(RPrintTest, ZeroAmountsPrintOnACorrGReturnOnly) {
  SetClient({{"CorrectedReturns", true}});
  const auto [g, c] = printtest::CorrGAndCReturns({{"DistCode", "7"}});
  fvform::TFormWindow* w = OpenR({g, c});
  ASSERT_TRUE(w);
  FillPayer(RPrintLayout().DotPayerLines);
  printtest::ExpectZerosOnTheCorrGReturnOnly(*w, RPrintLayout(), 33);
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

// The dot-matrix 1096's city line (the seventh line, from column 8) keeps a domestic payer's
// ZIP extension.
TEST_F(RPrintTest, TheDotMatrix1096CityLineKeepsTheZipExtension) {
  SetClient({{"ZipExt", "1234"}});
  fvform::TFormWindow* w = OpenR({kNormal});
  ASSERT_TRUE(w);
  QList<Job> dot;
  fvprint::TGenericPrinter dotPrinter(std::make_unique<TMemorySink>(&dot));
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Forms = false;
  fvform::RunDotMatrix(*w, RPrintLayout(), dotPrinter, q);
  ASSERT_EQ(dot.size(), 1);
  const QList<QByteArray> lines = dot[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 6);
  EXPECT_EQ(lines[6].mid(7).trimmed(), "DAYTON OH 45402-1234");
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

// Laser values over the 1099-R overlays: the baseline of row r lies r + 3/4 lines below the
// page top (6 lines to the inch, 8 on the 4-up page), the text starts column/10 inch right of the
// logical page's left edge, 1/4 inch in (Courier 12: 1/12 inch a character; compressed: 1/16.67).
// Mapped back through the overlay's place, each value starts and ends inside its box (in the
// template's own inches, as r.json draws them) with room above its baseline.
TEST(ROverlays, LaserValuesLandInsideTheirBoxes) {
  struct Case {
    const char* overlay;
    int index;  // form (quarter) on the page
    double row, column;
    int chars;
    QRectF box;
  } cases[] = {
      {"RB", 0, 4.7, 38, 13, {3.4, 0.45, 1.45, 0.55}},    // box 1
      {"RB", 1, 7.7, 38, 13, {3.4, 1.0, 1.45, 0.45}},     // box 2a, second form
      {"RB", 0, 9.85, 48, 1, {3.4, 1.45, 2.9, 0.31}},     // 2b not determined
      {"RB", 0, 9.85, 62, 1, {3.4, 1.45, 2.9, 0.31}},     // 2b total distribution
      {"RB", 0, 13.7, 7, 10, {0, 1.9, 1.7, 0.48}},        // payer TIN
      {"RB", 0, 13.7, 23, 11, {1.7, 1.9, 1.7, 0.48}},     // recipient TIN
      {"RB", 0, 13.7, 52, 13, {4.85, 1.76, 1.45, 0.64}},  // box 4
      {"RB", 0, 17.7, 38, 13, {3.4, 2.4, 1.45, 0.7}},     // box 5
      {"RB", 0, 20.8, 41, 2, {3.4, 3.1, 0.8, 0.5}},       // box 7
      {"RB", 0, 20.9, 48, 1, {4.2, 3.1, 0.65, 0.5}},      // IRA/SEP/SIMPLE
      {"RB", 0, 20.7, 51.1, 10, {4.85, 3.1, 0.95, 0.5}},  // box 8
      {"RB", 0, 20.7, 60.5, 3, {5.8, 3.1, 0.5, 0.5}},     // box 8 percentage
      {"RB", 1, 22.8, 45.5, 3, {3.4, 3.6, 1.45, 0.35}},   // box 9a
      {"RB", 0, 22.8, 52, 13, {4.85, 3.6, 1.45, 0.35}},   // box 9b
      {"RB", 0, 25.7, 3, 13, {0, 3.84, 1.7, 0.56}},       // box 10
      {"RB", 0, 25.7, 25, 4, {1.7, 3.84, 1.7, 0.56}},     // box 11
      {"RB", 0, 28.9, 4, 20, {0, 4.4, 3.4, 0.6}},         // account
      {"RB", 0, 24.8, 38, 13, {3.4, 3.95, 1.45, 0.3}},    // box 12, first state
      {"RB", 0, 25.9, 51, 15, {4.85, 4.25, 1.25, 0.2}},   // box 13, second state
      {"RB", 0, 27.8, 52, 12, {4.85, 4.45, 1.25, 0.3}},   // box 16, first locality
      {"RB", 1, 28.9, 38, 13, {3.4, 4.75, 1.45, 0.25}},   // box 15, second locality
      {"RB", 0, 17, 3, 30, {0, 2.5, 3.4, 1.28}},          // recipient line 1
      {"RB", 0, 22, 3, 30, {0, 2.5, 3.4, 1.28}},          // recipient line 6
      {"RB", 0, 9.6, 3, 30, {0, 0.45, 3.4, 1.31}},        // payer telephone
      {"R4UP", 0, 5, 4, 12, {0, 0.35, 1.3, 0.4}},         // box 1, top left quarter
      {"R4UP", 0, 5, 17, 12, {1.3, 0.35, 1.3, 0.4}},      // box 2a
      {"R4UP", 1, 6.6, 10.2, 1, {0, 0.75, 2.6, 0.2}},     // 2b not determined, top right
      {"R4UP", 3, 9, 16, 11, {1.55, 0.95, 2.35, 0.3}},    // recipient TIN, bottom right
      {"R4UP", 2, 15, 5, 30, {0, 1.25, 3.9, 0.75}},       // payer line 5, bottom left
      {"R4UP", 1, 17, 5, 20, {0, 2.0, 2.6, 0.25}},        // account, top right
      {"R4UP", 1, 17, 27, 4, {2.6, 2.0, 1.3, 0.25}},      // box 11
      {"R4UP", 0, 23, 5, 30, {0, 2.25, 3.9, 0.75}},       // recipient line 5
      {"R4UP", 2, 26, 16, 12, {1.3, 3.0, 1.3, 0.4}},      // box 4, bottom left
      {"R4UP", 0, 30, 16, 2, {1.3, 3.4, 0.8, 0.5}},       // box 7
      {"R4UP", 0, 30, 36, 3, {3.5, 3.4, 0.4, 0.5}},       // box 8 percentage
      {"R4UP", 0, 33, 29, 12, {2.6, 3.9, 1.3, 0.35}},     // box 10
      {"R4UP", 1, 36, 15, 15, {1.3, 4.25, 1.3, 0.37}},    // box 13, second state
      {"R4UP", 3, 39, 29, 12, {2.6, 4.62, 1.3, 0.38}},    // box 17, second locality
  };
  const fvprint::LayoutSet& set = fvprint::ShippedLayouts();
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 #%2 row %3 col %4")
                     .arg(c.overlay)
                     .arg(c.index)
                     .arg(c.row)
                     .arg(c.column)
                     .toStdString());
    const bool fourUp = QString(c.overlay) == "R4UP";
    const fvprint::OverlayLayout& ov = set.Overlays[c.overlay];
    ASSERT_GT(ov.Places.size(), c.index);
    const fvprint::OverlayPlace& place = ov.Places[c.index];
    const fvprint::FormTemplate& t = set.Templates[place.TemplateId];
    // The 4-up quarters: two down, 44 rows (half a page) apart, and two across, 41.9 tenths
    // apart; the forms of a slot: 33 rows (half a page) apart.
    const double lineIn = fourUp ? 1.0 / 8 : 1.0 / 6;
    const double pageRow = fourUp ? (c.index / 2) * 44 : c.index * 33;
    const double pageColumn = fourUp ? (c.index % 2) * 41.9 : 0;
    const double charIn = fourUp ? 1 / 16.67 : 1 / 12.0;
    const double paperX = 0.25 + (c.column + pageColumn) / 10;
    const double paperY = (c.row + pageRow + 0.75) * lineIn;
    const double w = place.Inches.width() < 0 ? t.WidthIn : place.Inches.width();
    const double h = place.Inches.height() < 0 ? t.HeightIn : place.Inches.height();
    const double sx = t.WidthIn / w, sy = t.HeightIn / h;
    const double x0 = (paperX - place.Inches.x()) * sx;
    const double x1 = (paperX + c.chars * charIn - place.Inches.x()) * sx;
    const double y = (paperY - place.Inches.y()) * sy;
    EXPECT_GE(x0, c.box.left());
    EXPECT_LE(x1, c.box.right() + 0.02);
    EXPECT_LE(y, c.box.bottom());
    EXPECT_GE(y - 0.06, c.box.top());
  }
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

// A negative amount prints in parentheses: with its dollar sign blanked on the return's line,
// with the sign in the total.
// The places of the control report's columns and of the state block, in inches from the left
// margin as its layout gives them; the order and the filer's TIN close the report instead of
// heading its pages.
TEST_F(RPrintTest, ControlReportPlacesItsColumnsAndTheStateBlock) {
  fvform::TFormWindow* w = OpenR({kRollover});
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/r_places.pdf";
  TrptRegister* r =
      RPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const std::vector<formtest::PdfWord> words = formtest::PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  auto find = [&](const QString& text, const QString& line = {}, int nth = 0) {
    return WordOnLine(words, text, line, nth);
  };
  auto points = [](double inches) { return (0.5 + inches) * 72; };  // the left margin 0.5 in
  struct Place {
    const char* word;
    const char* line;
    int nth;
    bool right;  // the word ends there
    double inches;
  };
  const Place places[] = {
      {"Name", "", 0, false, 0.01},          {"Taxpayer", "", 0, false, 3.10},
      {"Boxes", "", 0, false, 3.97},         {"Indicators/State", "", 0, false, 6.16},
      {"JOHN", "", 0, false, 0.59},          {"123-45-6789", "", 0, false, 3.10},
      {"TOTAL", "", 0, false, 6.16},         {"ST", "Locality", 0, false, 0.01},
      {"State", "Locality", 0, false, 0.30}, {"State", "Locality", 1, false, 1.05},
      {"Locality", "", 0, false, 1.84},      {"Local", "Locality", 0, false, 2.47},
      {"Local", "Locality", 1, false, 3.20}, {"OH", "", 0, false, 0.01},
      {"12.50", "", 0, true, 0.88},          {"25,000.00", "OH", 0, true, 1.71},
      {"Dayton", "", 0, false, 1.82},        {"3.00", "", 0, true, 3.02},
      {"25,000.00", "JOHN", 0, true, 6.07},  {"(%)", "", 0, false, 4.31},
      {"Total", "", 0, false, 0.59},         {"Sorted", "", 0, false, 0.59},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(std::string(p.word) + " " + p.line + " " + std::to_string(p.nth));
    const formtest::PdfWord* word = find(p.word, p.line, p.nth);
    ASSERT_TRUE(word);
    EXPECT_NEAR(p.right ? word->XMax : word->XMin, points(p.inches), 2.0);
  }
  // The order and the filer's TIN stand under the count and the hash.
  const formtest::PdfWord* hash = find("Hash");
  const formtest::PdfWord* sorted = find("Sorted");
  const formtest::PdfWord* filer = find("31-1234567");
  ASSERT_TRUE(hash && sorted && filer);
  EXPECT_GT(sorted->YMin, hash->YMin);
  EXPECT_GT(filer->YMin, sorted->YMin);
}

TEST_F(RPrintTest, ControlReportPrintsNegativeAmountsInParentheses) {
  fvform::TFormWindow* w = OpenR({kForeign});
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/r_negative.pdf";
  TrptRegister* r =
      RPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("( 40.00)")) << text.toStdString();
  EXPECT_TRUE(text.contains("($40.00)")) << text.toStdString();
  EXPECT_FALSE(text.contains("-40")) << text.toStdString();
}

// The register's columns where its layout places them, in inches from the left margin: the
// name, TIN, street, apartment and account on the first line, the delivery point under the
// account on the second (the headings, padded with blanks to underline their columns, start
// at the same places).
TEST_F(RPrintTest, RegisterListingPlacesItsColumns) {
  Values dp = kRollover;
  dp["DeliveryPoint"] = QString("07");
  fvform::TFormWindow* w = OpenR({dp});
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/reg_places.pdf";
  Trpt1099Register* r =
      RPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const std::vector<formtest::PdfWord> words = formtest::PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  const struct {
    const char* word;
    const char* line;
    double inches;
  } places[] = {{"JOHN", "", 0.46}, {"123-45-6789", "", 2.73}, {"1", "JOHN", 3.50},
                {"4B", "", 5.79},   {"R-1", "", 6.16},         {"DP", "", 6.16}};
  for (const auto& p : places) {
    SCOPED_TRACE(std::string(p.word) + " " + p.line);
    const formtest::PdfWord* word = WordOnLine(words, p.word, p.line);
    ASSERT_TRUE(word);
    EXPECT_NEAR(word->XMin, (0.5 + p.inches) * 72, 2.0);
  }
  EXPECT_GT(WordOnLine(words, "DP")->YMin, WordOnLine(words, "R-1")->YMin);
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
