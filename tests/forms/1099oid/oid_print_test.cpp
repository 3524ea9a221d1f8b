// Tests of printing Form 1099-OID: two forms of 33 lines a dot-matrix page with every box at
// its place (the last page filled), the 1096 with the form's type box, golden dot-matrix and PCL
// files of copies A and B and of the 1096, a form-image PDF of copy B, the control report's
// totals and TIN hash over the non-void returns and the register listing.
#include "forms/1099oid/OIDPrint.h"
#include "forms/1099oid/ROID.h"
#include "forms/1099oid/fmOID.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace oidprinttest {
namespace {

using printtest::PdfText;
using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

const Values kFull = {{"TINType", "SSN"},
                      {"TIN", "123456789"},
                      {"Name1", "JOHN SMITH"},
                      {"Name2", "TRUSTEE"},
                      {"Street", "1 MAIN ST"},
                      {"Apartment", "4B"},
                      {"Street2", "SUITE 9"},
                      {"City", "DAYTON"},
                      {"State", "OH"},
                      {"Zip", "45402"},
                      {"Account", "ACC-1"},
                      {"FATCA", true},
                      {"SecondTINNotice", true},
                      {"Original", "1001.01"},
                      {"Other", "2.02"},
                      {"Early", "303.03"},
                      {"Federal", "44.04"},
                      {"MarketDiscount", "5.05"},
                      {"AcquisitionPremium", "6.06"},
                      {"Description1", "ZERO COUPON BOND"},
                      {"Description2", "CUSIP 912828XY1"},
                      {"Description3", "DUE 2030"},
                      {"OriginalUS", "8.08"},
                      {"Investment", "9.09"},
                      {"State1", "OH"},
                      {"State1Tax", "12.00"},
                      {"State2", "KY"},
                      {"State2Tax", "1.25"},
                      {"Summary", true}};
const Values kForeign = {{"TINType", "EIN"},         {"TIN", "222333444"},
                         {"Name1", "PIERRE DUPONT"}, {"Street", "9 RUE DE LA PAIX"},
                         {"Foreign", true},          {"Street3", "PARIS 75002 FRANCE"},
                         {"Original", "75.00"},      {"Summary", true}};
const Values kThird = {{"TINType", "SSN"},  {"TIN", "333444555"}, {"Name1", "ANN THIRD"},
                       {"Street", "3 OAK"}, {"City", "LIMA"},     {"State", "OH"},
                       {"Zip", "45801"},    {"Other", "0.50"},    {"CorrectedG", true},
                       {"Summary", false}};
const Values kVoid = {{"TINType", "SSN"}, {"TIN", "999888777"},   {"Name1", "VOIDED"},
                      {"Void", true},     {"Original", "500.00"}, {"Summary", true}};

class OidPrintTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvOID::Register();
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    csid.append();
    csid.fieldByName("ClientID").setAsString("ABC");
    csid.fieldByName("State").setAsString("OH");
    csid.fieldByName("StateID").setAsString("OH-12345678901");  // 14 characters
    csid.post();
  }
  static void FillPayer(int mode) {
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
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(OidPrintTest, DotMatrixPutsEveryBoxAtItsPlaceTwoFormsAPage) {
  AddReturns("T00D", {kFull, kForeign, kThird, kVoid});
  fvform::TFormWindow* w = Open(fi1099OID);
  ASSERT_TRUE(w);
  FillPayer(OidPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, OidPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);  // the void return never prints
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "oid_dot_1096_forms.prn");
  // Three forms of 33 lines: the second page is filled with 33 blank lines.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 4 * 33);
  EXPECT_TRUE(jobs[1].Bytes.endsWith(QByteArray("\r\n").repeated(33)));

  // The first form, line by line (0-based lines, 0-based character positions), typed from the
  // form's layout: what starts at each place.
  const QList<QByteArray> lines = jobs[1].Bytes.split('\n');
  struct Place {
    int line;
    int column;  // the printer's column, 1-based
    const char* text;
  } places[] = {{12, 9, "31-1234567"},
                {12, 26, "123-45-6789"},
                {14, 7, "JOHN SMITH"},
                {15, 7, "TRUSTEE"},
                {15, 41, "ZERO COUPON BOND"},
                {16, 41, "CUSIP 912828XY1"},
                {17, 7, "1 MAIN ST #4B"},
                {17, 41, "DUE 2030"},
                {18, 7, "SUITE 9"},

                {24, 37, "X"},
                {26, 37, "X"},
                {26, 41, "OH"},
                {26, 44, "OH-12345678"},
                {27, 7, "ACC-1"},
                {27, 41, "KY"}};
  for (const Place& p : places) {
    ASSERT_LT(p.line, lines.size());
    EXPECT_EQ(lines[p.line].mid(p.column - 1, qstrlen(p.text)), QByteArray(p.text))
        << "line " << p.line << ": " << lines[p.line].constData();
  }
  // Amounts end where the mask ends: box 1 on line 3, boxes 3 and 4 on line 10, the state taxes.
  EXPECT_TRUE(lines[3].contains("1001.01"));
  EXPECT_TRUE(lines[21].contains("DAYTON") && lines[21].contains("8.08"));
  EXPECT_TRUE(lines[10].contains("303.03") && lines[10].contains("44.04"));
  EXPECT_TRUE(lines[26].contains("12.00") && lines[27].contains("1.25"));
  EXPECT_FALSE(lines[26].contains("OH-123456789"));  // the state number is cut to 11
  // The foreign recipient's own line takes the city line's place on the second form.
  EXPECT_TRUE(lines[33 + 21].contains("PARIS 75002 FRANCE"));

  // The 1096: the type box of this form at line 22, column 23; the two returns marked for it.
  const QList<QByteArray> s = jobs[0].Bytes.split('\n');
  EXPECT_EQ(s[21].indexOf('X'), 22);
  EXPECT_TRUE(s[12].contains("44.04"));
  EXPECT_TRUE(s[12].contains("1097.22"));  // boxes 1, 2, 5, 6 and 8 of the 1096 returns
  EXPECT_EQ(PrintedCount("T00D"), 3);
}

// The alignment sample marks the void box and this form's second TIN notice box, and stores
// nothing.
TEST_F(OidPrintTest, TheAlignmentSampleMarksTheSecondTinNotice) {
  AddReturns("T00D", {kFull});
  fvform::TFormWindow* w = Open(fi1099OID);
  ASSERT_TRUE(w);
  FillPayer(OidPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Align = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, OidPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 26);
  EXPECT_EQ(lines[0].mid(24, 1), "X");   // void, column 25
  EXPECT_EQ(lines[26].mid(36, 1), "X");  // second TIN notice, column 37
  EXPECT_EQ(lines[24].mid(36, 1), " ");  // FATCA is not part of the sample
  EXPECT_TRUE(lines[14].contains(QByteArray(32, 'X')));
  EXPECT_EQ(w->txForm->recordCount(), 1);
  EXPECT_EQ(PrintedCount("T00D"), 0);
}

TEST_F(OidPrintTest, LaserCopiesAndThe1096WriteTheKnownPcl) {
  AddReturns("T00D", {kFull, kForeign, kThird});
  fvform::TFormWindow* w = Open(fi1099OID);
  ASSERT_TRUE(w);
  FillPayer(OidPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("OIDB.OVR"), false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, OidPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "oid_laser_ab.pcl");
  // Copy A: the recipient's own fields, the full TIN; copy B: the address block, a masked TIN.
  EXPECT_TRUE(jobs[0].Bytes.contains("123-45-6789"));
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-6789"));
  EXPECT_FALSE(jobs[1].Bytes.contains("123-45-6789"));
  // A payer state number of 14 characters goes in the compressed font, Courier 12 after it.
  const QByteArray compressed = "\x1b(s0p16.67h8.5v0s0b0T";
  const QByteArray courier = "\x1b(s0p12h12v0s0b3T";
  const qsizetype number = jobs[0].Bytes.indexOf("OH-12345678901");
  ASSERT_GT(number, 0);
  const qsizetype before = jobs[0].Bytes.lastIndexOf(compressed, number);
  ASSERT_GT(before, 0);
  EXPECT_LT(jobs[0].Bytes.lastIndexOf(courier, number), before);
  EXPECT_GT(jobs[0].Bytes.indexOf(courier, number), number);

  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  summaryPrinter.SuppressZero = true;
  fvform::TPrintRequest s;
  s.Summary = true;
  const fvform::TPrintRunResult r1096 =
      fvform::RunLaser(*w, OidPrintLayout(), summaryPrinter,
                       {{"Copy B", Overlay("OIDB.OVR"), false, false}}, s, true);
  EXPECT_TRUE(r1096.Error.isEmpty()) << r1096.Error.toStdString();
  ASSERT_EQ(summary.size(), 1);
  printtest::ExpectGolden(summary[0].Bytes, "oid_laser_1096.pcl");
}

TEST_F(OidPrintTest, CopyBImagesCarryEveryValue) {
  AddReturns("T00D", {kFull});
  fvform::TFormWindow* w = Open(fi1099OID);
  ASSERT_TRUE(w);
  FillPayer(0);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-OID"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/oid.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, OidPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"JOHN SMITH", "1001.01", "303.03", "44.04", "6.06", "ZERO COUPON BOND",
                        "DUE 2030", "8.08", "9.09", "OH-12345678901", "12.00", "ACC-1",
                        "Original issue discount", "Copy B", "1099-OID"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_FALSE(text.contains("~"));
}

// The pressure-seal mailer: the instructions, copy B and the mailer face on one legal page.
TEST_F(OidPrintTest, ThePressureSealMailerPrintsOnLegalPaper) {
  AddReturns("T00D", {kFull});
  fvform::TFormWindow* w = Open(fi1099OID);
  ASSERT_TRUE(w);
  FillPayer(0);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-OID"));
  copies.Check(fvprint::CopyKey::PressureSeal, true);
  const QString pdf = dir.path() + "/oid_seal.pdf";
  QList<bool> legalPapers;
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    legalPapers << legal;
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, OidPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  EXPECT_EQ(legalPapers, QList<bool>{true});
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v :
       {"Instructions for Recipient", "Copy B", "1001.01", "IMPORTANT TAX", "JOHN SMITH"})
    EXPECT_TRUE(text.contains(v)) << v;
}

// Copy A on the pre-printed form: the values as text, the recipient's own fields (the second
// street line too) in place of the address block, and nothing of a template.
TEST_F(OidPrintTest, CopyATextCarriesTheRecipientsOwnFields) {
  AddReturns("T00D", {kFull});
  fvform::TFormWindow* w = Open(fi1099OID);
  ASSERT_TRUE(w);
  FillPayer(0);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-OID"));
  copies.Check(fvprint::CopyKey::A, true);
  const QString pdf = dir.path() + "/oid_a.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  q.FedCopyA = true;
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, OidPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"JOHN SMITH", "TRUSTEE", "1 MAIN ST #4B", "SUITE 9", "123-45-6789",
                        "1001.01", "ZERO COUPON BOND", "OH-12345678901", "ACC-1"})
    EXPECT_TRUE(text.contains(v)) << v;
  for (const char* absent : {"Copy B", "Original issue discount", "~"})
    EXPECT_FALSE(text.contains(absent)) << absent;
}

TEST_F(OidPrintTest, ControlReportTotalsTheNonVoidReturnsAndHashesTheirTins) {
  AddReturns("T00D", {kFull, kForeign, kVoid});
  fvform::TFormWindow* w = Open(fi1099OID);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/oid_control.pdf";
  TrptRegister* r = OidPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
  ASSERT_TRUE(r->WritePdf(path));
  auto* control = qobject_cast<TrptOID*>(r);
  ASSERT_TRUE(control);
  // Box 1 of the two non-void returns (the void one's 500.00 stays out).
  EXPECT_EQ(control->Total("Original"), 10760100);
  EXPECT_EQ(control->Total("State2Tax"), 12500);
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const QString& e :
       {QString("1099-OID Control Report"), QString("Total recipients recorded:"),
        QString::number(123456789LL + 222333444LL), QString("$1,076.01"), QString("$44.04"),
        QString("ZERO COUPON BOND"), QString("OH Tax"), QString("KY Tax"), QString("FATCA"),
        QString("2nd Notice"), QString("XXX-XX-6789"), QString("VOID"), QString("ACCT: ACC-1")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  EXPECT_FALSE(text.contains("123-45-6789"));

  const QString reg = dir.path() + "/oid_register.pdf";
  Trpt1099Register* listing =
      OidPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(listing->WritePdf(reg));
  delete listing;
  const QString regText = PdfText(reg);
  for (const QString& e :
       {QString("1099-OID Register Listing"), QString("2nd Notice"), QString("123-45-6789"),
        QString("Total recipients recorded:"), QString::number(123456789LL + 222333444LL)})
    EXPECT_TRUE(regText.contains(e)) << e.toStdString();
}

}  // namespace
}  // namespace oidprinttest
