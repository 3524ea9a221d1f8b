// Tests of printing 1099-CAP returns: the dot-matrix forms and 1096 (byte-exact, and the places
// typed from the form: the date of sale, the amount received, the whole-number share count with
// no count for a zero under the zero rule, the classes, the 1096 type box in the upper row), the
// alignment form, the laser copies and 1096 (byte-exact), the form images of copy B with the
// share count right-aligned in eight characters, the text of the pre-printed copy A without the
// address block's first line, and the control report and register listing.
#include <QDate>

#include "forms/1099cap/CAPPrint.h"
#include "forms/1099cap/fmCAP.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace capprinttest {
namespace {

using namespace printtest;
using Job = TMemorySink::Job;

// This return fills the places the tests read back: the SSN prints as 123-45-6789, the date as
// 03/14/2015 and the shares as 1500. Changing a value here means changing the typed expectations
// and the golden files too.
const Values kExchange = {
    {"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
    {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
    {"Zip", "62701"},        {"Account", "S-1"},      {"TransactionDate", QDate(2015, 3, 14)},
    {"Receipts", "1000.25"}, {"Shares", 1500},        {"Classes", "COMMON"},
    {"Summary", true}};
// The zero share count sits beside nonzero receipts, so a blank count comes from the zero rule and
// not from an empty return. Its 250 joins the first return's 1000.25 for the 1250.25 expected on
// the 1096.
const Values kNoShares = {{"TINType", "EIN"},         {"TIN", "987654321"},
                          {"Name1", "ACME HOLDINGS"}, {"Street", "9 OAK AVE"},
                          {"City", "DAYTON"},         {"State", "OH"},
                          {"Zip", "45402"},           {"TransactionDate", QDate(2015, 6, 1)},
                          {"Receipts", "250"},        {"Shares", 0},
                          {"Summary", true}};

class CAPPrintTest : public PrintTest {
 protected:
  // The form class is registered here because the tests open the window by its form id, through
  // Open(fi1099CAP).
  void SetUp() override {
    PrintTest::SetUp();
    TfvCAP::Register();
  }
  // Copies the payer lines for one layout mode into the global ClientAddress. QStringList::value
  // gives an empty string past the end, so a short list also clears lines left from an earlier
  // fill. The dot-matrix and laser tests pass different modes, so each has to fill the address
  // before it prints.
  void FillPayer(int mode) {
    const QStringList p = fvform::PayerLinesFor(mode);
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
  }
  // Writes a small marker, such as <OVERLAY CAPB.OVR>, in scrambled form and returns its path, so
  // the laser test needs no real overlay file. The QFile closes as the function returns, which
  // flushes the bytes before the printer is handed the path.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(CAPPrintTest, DotMatrixFormsAnd1096PutEveryItemAtItsPlace) {
  AddReturns("T00P", {kExchange, kNoShares});
  fvform::TFormWindow* w = Open(fi1099CAP);
  ASSERT_TRUE(w);
  FillPayer(CAPPrintLayout().DotPayerLines);
  // The sink writes into this list through a pointer, so the list is declared before the printer
  // and outlives it.
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  // Turns on the zero rule; without it the empty share count expected on the second form would not
  // be tested.
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, CAPPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  // The 1096 arrives as job 0 and the forms as job 1, and the golden file holds them joined in
  // that order.
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "cap_dot_1096_forms.prn");
  const QList<QByteArray> page = jobs[1].Bytes.split('\n');
  // The two forms take 22 lines each, so both need at least 44; the check also keeps the indexing
  // below within the list.
  ASSERT_GE(page.size(), 44);
  auto at = [&](int line, int column, int width) {
    return page[line - 1].mid(column - 1, width).trimmed();
  };
  struct Place {
    int line, column, width;
    const char* text;
  };
  const Place places[] = {{3, 7, 32, "ACME SUPPLY CO"},
                          {3, 42, 10, "03/14/2015"},
                          {5, 41, 11, "1000.25"},
                          {7, 41, 9, "1500"},
                          {7, 55, 12, "COMMON"},
                          {9, 26, 11, "123-45-6789"},
                          {11, 7, 32, "JOHN SMITH"},
                          {14, 7, 32, "1 MAIN ST"},
                          {16, 7, 32, "SPRINGFIELD IL 62701"},
                          {18, 7, 20, "S-1"},
                          // The second form: no share count for zero shares.
                          {22 + 3, 42, 10, "06/01/2015"},
                          {22 + 7, 41, 9, ""}};
  for (const Place& p : places)
    EXPECT_EQ(at(p.line, p.column, p.width), QByteArray(p.text)) << p.line << "," << p.column;
  // The share count is right-aligned in nine characters.
  EXPECT_EQ(page[6].mid(40, 9), "     1500");
  const QList<QByteArray> summary = jobs[0].Bytes.split('\n');
  EXPECT_EQ(summary[17].indexOf('X'), 58);
  EXPECT_TRUE(summary[12].contains("1250.25"));
}

TEST_F(CAPPrintTest, AlignmentFormPrintsTodaysDate) {
  fvform::TFormWindow* w = Open(fi1099CAP);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  // No returns are added in this test; the alignment request alone has to produce the one job.
  q.Align = true;
  fvform::RunDotMatrix(*w, CAPPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> page = jobs[0].Bytes.split('\n');
  EXPECT_EQ(page[0].mid(24, 1), "X");
  EXPECT_EQ(page[2].mid(41, 10), QDate::currentDate().toString("MM/dd/yyyy").toLatin1());
  // Printing the pattern must not leave a return behind in the table.
  EXPECT_EQ(formtest::ReturnCountOf("T00P"), 0);
}

TEST_F(CAPPrintTest, LaserCopiesAnd1096WriteTheKnownPcl) {
  AddReturns("T00P", {kExchange, kNoShares});
  fvform::TFormWindow* w = Open(fi1099CAP);
  ASSERT_TRUE(w);
  FillPayer(CAPPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Truncation is requested for this run and not for the 1096 run below, which has its own
  // request.
  q.TruncateTIN = true;
  // Copy A carries no overlay path, while Copy B gets the marker file. Their order sets the order
  // of the two jobs joined for the golden file.
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("CAPB.OVR"), false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, CAPPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "cap_laser_ab.pcl");
  EXPECT_TRUE(jobs[0].Bytes.contains("1500"));
  // A separate list and printer keep the 1096 apart from the copies. Both copies are passed again,
  // yet a request with Summary set gives a single job here.
  QList<Job> summary;
  fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*w, CAPPrintLayout(), summaryPrinter, copies, s, true);
  ASSERT_EQ(summary.size(), 1);
  ExpectGolden(summary[0].Bytes, "cap_laser_1096.pcl");
}

TEST_F(CAPPrintTest, CopyBImagesAndTheirTokens) {
  AddReturns("T00P", {kExchange, kNoShares});
  fvform::TFormWindow* w = Open(fi1099CAP);
  ASSERT_TRUE(w);
  // The print context is made from the table, so the cursor has to stand on the wanted return
  // first.
  ASSERT_TRUE(w->txForm->locate("TIN", {QString("123456789")}));
  const fvform::TPrintContext ctx = fvform::MakePrintContext(*w->txForm, CAPPrintLayout(), {});
  QHash<QString, QString> own;
  // Asks the layout for its own tokens directly, while the ~3 checks go through TokenValues, where
  // the zero rule can be switched on.
  CAPPrintLayout().Tokens(ctx, own);
  EXPECT_EQ(own.value("~1"), "03/14/2015");
  EXPECT_EQ(own.value("~4"), "COMMON");
  // The share count right-aligned in eight characters; none for zero shares under the zero rule.
  EXPECT_EQ(fvform::TokenValues(CAPPrintLayout(), ctx, true, false).value("~3"), "    1500");
  ASSERT_TRUE(w->txForm->locate("TIN", {QString("987654321")}));
  // A new context is made after the cursor has moved to the return with zero shares.
  const fvform::TPrintContext zero = fvform::MakePrintContext(*w->txForm, CAPPrintLayout(), {});
  // Trimmed because a blank count may still be padded to its width.
  EXPECT_EQ(fvform::TokenValues(CAPPrintLayout(), zero, true, false).value("~3").trimmed(), "");

  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-CAP"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/cap.pdf";
  // The callback ignores the name it is given and writes to one fixed path, which suits a run with
  // a single copy checked.
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, CAPPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  // An empty text is taken to mean that the extraction tool is missing, so the test skips at that
  // point; the run's own error was already checked above.
  const QString text = PdfText(pdf, true);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The receipts entered as 250 must show as 250.00. The words For and Shareholder are in neither
  // return, so they have to come from the form itself.
  for (const char* e : {"JOHN SMITH", "03/14/2015", "1000.25", "1500", "COMMON", "ACME HOLDINGS",
                        "06/01/2015", "250.00", "For", "Shareholder"})
    EXPECT_TRUE(text.contains(e)) << e;
  // Layout tokens are written as ~1, ~3 and so on, so a tilde left in the text would be a token
  // that was not replaced.
  EXPECT_FALSE(text.contains("~"));
}

// The pre-printed Copy A takes the values alone, as text at their lines and columns.
TEST_F(CAPPrintTest, PreprintedCopyATakesTheValuesAsText) {
  AddReturns("T00P", {kExchange, kNoShares});
  fvform::TFormWindow* w = Open(fi1099CAP);
  ASSERT_TRUE(w);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-CAP"));
  copies.Check(fvprint::CopyKey::A, true);
  const QString pdf = dir.path() + "/copy_a.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  // This flag selects the pre-printed form of Copy A; checking the copy alone does not say which
  // paper is used.
  q.FedCopyA = true;
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, CAPPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The TIN is expected in full because this request does not ask for truncation.
  for (const char* e : {"JOHN SMITH", "1 MAIN ST", "SPRINGFIELD", "03/14/2015", "1000.25", "1500",
                        "COMMON", "ACME HOLDINGS", "06/01/2015", "123-45-6789"})
    EXPECT_TRUE(text.contains(e)) << e;
  // No picture of the form on pre-printed paper.
  EXPECT_FALSE(text.contains("Copy B"));
}

TEST_F(CAPPrintTest, ControlReportAndRegisterListing) {
  // The void copies the first return's amounts, so counting it by mistake would raise the receipts
  // from 1250.25 to 2250.50. It also carries the W-9 date that the report text is checked for.
  Values voided = kExchange;
  voided["TIN"] = QString("555555555");
  voided["Void"] = true;
  voided["W9Date"] = QDate(2015, 2, 3);
  AddReturns("T00P", {kExchange, kNoShares, voided});
  fvform::TFormWindow* w = Open(fi1099CAP);
  ASSERT_TRUE(w);
  const QString control = dir.path() + "/cap_control.pdf";
  // The report is handed over as a raw pointer and the test deletes it, as it does the register
  // listing below.
  TrptRegister* r = CAPPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(control));
  // The hash total adds the TINs as numbers, 123456789 + 987654321 = 1111111110. The void's
  // 555555555 is left out; with it the sum would be 1666666665.
  EXPECT_EQ(r->HashTotal(), 123456789LL + 987654321LL);
  delete r;
  const QString listing = dir.path() + "/cap_register.pdf";
  Trpt1099Register* reg =
      CAPPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(reg->WritePdf(listing));
  delete reg;
  const QString text = PdfText(control);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The receipts keep their currency sign; the date of sale as the box shows it and the W-9
  // date have a two-digit year.
  for (const char* e :
       {"1099-CAP Control Report", "Total shareholders recorded:", "$1,000.25", "$1,250.25", "1500",
        "COMMON", "03/14/15", "W-9 02/03/15", "VOID", "Class of Stock"})
    EXPECT_TRUE(text.contains(e)) << e;
  // Looking for 03/14/15 proves the short year is there; this proves the long form is not printed
  // as well.
  EXPECT_FALSE(text.contains("03/14/2015"));
  EXPECT_TRUE(text.contains(QString::number(123456789LL + 987654321LL)));
  const QString reglist = PdfText(listing);
  for (const char* e : {"1099-CAP Register Listing", "Shareholder's Name",
                        "Total shareholders recorded:", "ACME HOLDINGS"})
    EXPECT_TRUE(reglist.contains(e)) << e;
}

}  // namespace
}  // namespace capprinttest
