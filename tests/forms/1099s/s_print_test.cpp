// Tests of printing Form 1099-S: golden dot-matrix and PCL files (copy A on pre-printed stock,
// copy B over its overlay), the 1096 pages with the form's type box and no tax withheld, the
// closing date and description on every path, and form-image PDFs of copy B alone, copy B with
// its instructions page and the pressure-seal mailer (three templates).
#include <QDate>

#include "forms/1099s/SPrint.h"
#include "forms/1099s/fmS.h"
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
#include "tests/forms/common/corr_g_zeros.h"
#include "tests/forms/common/form_image_checks.h"

namespace sprinttest {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

const QVariant kNoClosingDate = QVariant(QMetaType(QMetaType::QDate));

// A house sale with property received and the buyer's part of the tax; an apartment.
const Values kHouse = {{"TINType", "SSN"},
                       {"TIN", "123456789"},
                       {"Name1", "JOHN SMITH"},
                       {"Street", "1 MAIN ST"},
                       {"Apartment", "4B"},
                       {"City", "SPRINGFIELD"},
                       {"State", "IL"},
                       {"Zip", "62701"},
                       {"ZipExt", "1234"},
                       {"Closing", QDate(2015, 3, 14)},
                       {"Gross", "250000.5"},
                       {"Tax", "1200"},
                       {"Receive", true},
                       {"Description1", "12 ELM ST"},
                       {"Description2", "LOT 4 BLOCK 9"},
                       {"Description3", "SPRINGFIELD IL 62701"},
                       {"Account", "S-1"},
                       {"Summary", true}};
// A lot without closing date or tax, a foreign transferor.
const Values kLot = {{"TINType", "EIN"},
                     {"TIN", "222334444"},
                     {"Name1", "PIERRE DUPONT"},
                     {"Foreign", true},
                     {"Street", "9 RUE NOIRE"},
                     {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                     {"Closing", kNoClosingDate},
                     {"Gross", "40000"},
                     {"Tax", "0"},
                     {"Description4", "PARCEL 77"},
                     {"Summary", true}};

void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class SPrintTest : public printtest::PrintTest {
 protected:
  fvform::TFormWindow* OpenS(const std::vector<Values>& returns) {
    TfvS::Register();
    AddReturns("T00S", returns);
    return Open(fi1099S);
  }
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(SPrintTest, DotMatrixFormsWriteTheKnownText) {
  fvform::TFormWindow* w = OpenS({kHouse, kLot});
  ASSERT_TRUE(w);
  FillPayer(SPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  const fvform::TPrintRunResult r =
      fvform::RunDotMatrix(*w, SPrintLayout(), printer, fvform::TPrintRequest{});
  EXPECT_EQ(r.Printed, 2);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "s_dot_forms.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 22 + 17);
  // Line and column of each value, typed from the form's dot-matrix places (columns from 1).
  EXPECT_EQ(lines[3].mid(41, 10), "03/14/2015");
  EXPECT_EQ(lines[6].mid(40).trimmed(), "250000.50");
  EXPECT_EQ(lines[9].mid(40).trimmed(), "12 ELM ST");
  EXPECT_EQ(lines[10].mid(40).trimmed(), "LOT 4 BLOCK 9");
  EXPECT_EQ(lines[11].mid(40).trimmed(), "SPRINGFIELD IL 62701");
  EXPECT_EQ(lines[13].trimmed(), "1 MAIN ST #4B");
  EXPECT_EQ(lines[15].indexOf('X', 40), 65);  // box 4
  EXPECT_EQ(lines[17].mid(40).trimmed(), "1200.00");
  EXPECT_EQ(lines[17].mid(6, 3), "S-1");
  // The second form: no date, no tax (zeros suppressed), the foreign address line.
  EXPECT_EQ(lines[22 + 3].mid(40).trimmed(), "");
  EXPECT_EQ(lines[22 + 17].mid(40).trimmed(), "");
  EXPECT_EQ(lines[22 + 12].mid(40).trimmed(), "PARCEL 77");
  EXPECT_TRUE(lines[22 + 15].contains("TORONTO ON M5V 2T6 CANADA"));
}

// A corrections client's returns print their zero amounts by their own correction type: the
// CORR (G) return shows "0.00", the CORR (C) return leaves its zeros blank like any other.
TEST_F(SPrintTest, ZeroAmountsPrintOnACorrGReturnOnly) {
  SetClient({{"CorrectedReturns", true}});
  const auto [g, c] = printtest::CorrGAndCReturns();
  fvform::TFormWindow* w = OpenS({g, c});
  ASSERT_TRUE(w);
  FillPayer(SPrintLayout().DotPayerLines);
  printtest::ExpectZerosOnTheCorrGReturnOnly(*w, SPrintLayout(), 22);
}

// The dot-matrix alignment form: the placeholders of every return plus today's closing date at
// line 4, column 42 and the box 4 mark at line 16, column 66 (typed from the form's places).
TEST_F(SPrintTest, DotMatrixAlignmentShowsTodaysClosingDateAndTheBox4Mark) {
  fvform::TFormWindow* w = OpenS({kHouse});
  ASSERT_TRUE(w);
  FillPayer(SPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  q.Align = true;
  fvform::RunDotMatrix(*w, SPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 17);
  EXPECT_EQ(lines[0].indexOf('X'), 24);  // VOID
  EXPECT_EQ(lines[3].mid(41, 10), QDate::currentDate().toString("MM/dd/yyyy").toLatin1());
  EXPECT_EQ(lines[15].indexOf('X', 40), 65);             // box 4
  EXPECT_EQ(lines[10].mid(6, 32), QByteArray(32, 'X'));  // name line 1
  EXPECT_EQ(w->txForm->recordCount(), 1);                // the sample is not kept
}

// The 1096 of the 1099-S returns: the type box of the form, the gross proceeds as the total
// amount and no tax withheld.
TEST_F(SPrintTest, The1096MarksTheFormsTypeBoxAndTakesTheGrossProceeds) {
  fvform::TFormWindow* w = OpenS({kHouse, kLot});
  ASSERT_TRUE(w);
  QList<Job> dot;
  fvprint::TGenericPrinter dotPrinter(std::make_unique<TMemorySink>(&dot));
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Forms = false;
  fvform::RunDotMatrix(*w, SPrintLayout(), dotPrinter, q);
  ASSERT_EQ(dot.size(), 1);
  printtest::ExpectGolden(dot[0].Bytes, "s_dot_1096.prn");
  const QList<QByteArray> lines = dot[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 21);
  EXPECT_EQ(lines[21].indexOf('X'), 42);            // column 43
  EXPECT_TRUE(dot[0].Bytes.contains("290000.50"));  // box 2 of the two returns
  EXPECT_FALSE(dot[0].Bytes.contains("1200.00"));   // the buyer's tax is no tax withheld

  QList<Job> laser;
  fvprint::TLaserPrinter laserPrinter(std::make_unique<TMemorySink>(&laser));
  fvform::RunLaser(*w, SPrintLayout(), laserPrinter, {{"Copy B", Overlay("SB.OVR"), false, false}},
                   q, true);
  ASSERT_EQ(laser.size(), 1);
  printtest::ExpectGolden(laser[0].Bytes, "s_laser_1096.pcl");
  EXPECT_TRUE(laser[0].Bytes.contains("290000.50"));
}

TEST_F(SPrintTest, LaserCopiesWriteTheKnownPcl) {
  fvform::TFormWindow* w = OpenS({kHouse, kLot});
  ASSERT_TRUE(w);
  FillPayer(SPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("SB.OVR"), false, false}};
  const fvform::TPrintRunResult r = fvform::RunLaser(*w, SPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "s_laser_ab.pcl");
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-6789"));  // copy B masks the transferor's TIN
  EXPECT_TRUE(jobs[0].Bytes.contains("123-45-6789"));  // the federal copy A never does
  for (const Job& j : jobs) {
    EXPECT_TRUE(j.Bytes.contains("03/14/2015"));
    EXPECT_TRUE(j.Bytes.contains("LOT 4 BLOCK 9"));
    EXPECT_TRUE(j.Bytes.contains("PARCEL 77"));
  }
}

// Copy B alone (one template a slot), copy B with its instructions page (two templates, one
// return a sheet) and the pressure-seal mailer (three templates).
TEST_F(SPrintTest, FormImagesOfOneTwoAndThreePieces) {
  fvform::TFormWindow* w = OpenS({kHouse, kLot});
  ASSERT_TRUE(w);
  FillPayer(0);
  fvprint::TBuiltInTemplateStore store;
  struct Case {
    fvprint::CopyKey copy;
    bool instructions;
    const char* file;
    QStringList shown;
  };
  const Case cases[] = {
      {fvprint::CopyKey::B,
       false,
       "sb.pdf",
       {"JOHN SMITH", "PIERRE DUPONT", "03/14/2015", "250000.50", "LOT 4 BLOCK 9", "PARCEL 77",
        "Copy B", "Proceeds From"}},
      {fvprint::CopyKey::B,
       true,
       "sbi.pdf",
       {"JOHN SMITH", "PIERRE DUPONT", "1200.00", "Instructions for Transferor"}},
      {fvprint::CopyKey::PressureSeal,
       false,
       "sseal.pdf",
       {"JOHN SMITH", "PIERRE DUPONT", "IMPORTANT TAX", "Instructions for Transferor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-S"));
    copies.Check(c.copy, true);
    if (c.instructions) copies.CheckInstructions(c.copy, true);
    const QString pdf = dir.path() + "/" + c.file;
    QList<bool> papers;
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      papers << legal;
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
    };
    const fvform::TPrintRunResult g =
        fvform::RunGdi(*w, SPrintLayout(), copies, store, open, fvform::TPrintRequest{}, {});
    ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
    EXPECT_EQ(g.Printed, 2);
    EXPECT_EQ(papers, QList<bool>{false});  // this form never prints on legal paper
    const QString text = printtest::PdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& s : c.shown) EXPECT_TRUE(text.contains(s)) << s.toStdString();
    EXPECT_FALSE(text.contains("~"));
  }
}

TEST_F(SPrintTest, ControlReportTotalsTheNonVoidReturns) {
  Values voided = kLot;
  voided["Void"] = true;
  voided["TIN"] = QString("999999999");
  voided["Gross"] = QString("5000");
  fvform::TFormWindow* w = OpenS({kHouse, kLot, voided});
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/s_control.pdf";
  TrptRegister* r =
      SPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const QString& e :
       {QString("1099-S Control Report"), QString("Total transferors recorded:"),
        QString::number(123456789LL + 222334444LL), QString("$290,000.50"), QString("$1,200.00"),
        QString("03/14/15"), QString("LOT 4 BLOCK 9"), QString("PARCEL 77"),
        QString("Account/Escrow # S-1"), QString("XXX-XX-6789"), QString("VOID"),
        QString("Filer's TIN"), QString("Sorted by")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  // The box 4 mark "[ X ]" (the reader may close up its narrow blanks).
  EXPECT_TRUE(text.contains("[ X ]") || text.contains("[X]")) << text.toStdString();
  // The order and the filer's TIN close the report, after the count and the hash.
  EXPECT_GT(text.indexOf("Sorted by"), text.indexOf("Hash of Taxpayer ID:"));
  EXPECT_GT(text.indexOf("Filer's TIN"), text.indexOf("Hash of Taxpayer ID:"));
  EXPECT_FALSE(text.contains("123-45-6789"));
  EXPECT_FALSE(text.contains("$295,000.50"));  // the void return is not in the total
}

// A negative amount prints in parentheses: with its dollar sign blanked on the return's line,
// with the sign in the total.
TEST_F(SPrintTest, ControlReportPrintsNegativeAmountsInParentheses) {
  Values refund = kLot;
  refund["Tax"] = QString("-2.5");
  fvform::TFormWindow* w = OpenS({refund});
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/s_negative.pdf";
  TrptRegister* r =
      SPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("( 2.50)")) << text.toStdString();
  EXPECT_TRUE(text.contains("($2.50)")) << text.toStdString();
  EXPECT_FALSE(text.contains("-2.50")) << text.toStdString();
}

TEST_F(SPrintTest, RegisterListingNamesTheTransferors) {
  fvform::TFormWindow* w = OpenS({kHouse, kLot});
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/reg.pdf";
  Trpt1099Register* r =
      SPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const QString& e : {QString("1099-S Register Listing"), QString("Transferor's Name"),
                           QString("Account/Escrow No."), QString("Total transferors recorded:"),
                           QString("JOHN SMITH"), QString("PIERRE DUPONT")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
}

// The typed copy A: payer lines 1 to 4 at lines 5.4, 6.2, 7.0 and 7.8, column 6.5; a payer of
// five lines prints without its second name line and keeps its city line.
TEST_F(SPrintTest, TypedCopyAOfAFiveLinePayerKeepsItsCityLine) {
  fvform::TFormWindow* w = OpenS({kHouse});
  ASSERT_TRUE(w);
  const double lines[4] = {5.4, 6.2, 7.0, 7.8};
  formtest::ExpectTypedCopyAKeepsTheCityLine(*w, SPrintLayout(), dir.path() + "/A.pdf", lines, 6.5);
}

}  // namespace
}  // namespace sprinttest
