// Printing of Form 3922 beyond the dot-matrix path: the form images of its copies (no copy D,
// box 8 blank when zero), the laser 1096 with the 3922 box, and its aggregate Copy B statement
// written as a PDF that opens only with the employee's TIN.
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>

#include "forms/3921/AggregateCopyB.h"
#include "forms/3922/S3922Print.h"
#include "forms/3922/fm3922.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/LaserPrinter.h"
#include "printing/PageTargets.h"
#include "printing/PdfOutput.h"
#include "shell/Main.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/pdf_words.h"

namespace s3922_print_test {

using printtest::TMemorySink;
using printtest::Values;

// Box 8 is a zero here so that the image test can check that it prints blank. The 12.5 shares are
// used again in the aggregate test, where a second row adds 1,200 to them.
const Values kFull = {{"TINType", "SSN"},
                      {"TIN", "123456780"},
                      {"Name1", "JANE DOE"},
                      {"Street", "9 OAK ST"},
                      {"City", "PEORIA"},
                      {"State", "IL"},
                      {"Zip", "61602"},
                      {"OptionGranted", QDate(2014, 1, 2)},
                      {"OptionExercised", QDate(2015, 6, 30)},
                      {"FMVG", "20"},
                      {"FMVE", "25"},
                      {"SharePrice", "17"},
                      {"SharesTransferred", 12.5},
                      {"TransferDate", QDate(2015, 7, 15)},
                      {"SharePriceDetermined", "0"},
                      {"Account", "P-9"},
                      {"Summary", true}};

class S3922PrintTest : public printtest::PrintTest {
 protected:
  // Registers the form once the base fixture is ready, because OpenWith asks for the window by its
  // id, fi3922.
  void SetUp() override {
    printtest::PrintTest::SetUp();
    Tfv3922::Register();
  }
  // Writes the returns to the form's table before the window opens, so that the window starts with
  // them. Callers assert the result, which guards every later use of the window.
  fvform::TFormWindow* OpenWith(const std::vector<Values>& returns) {
    AddReturns("T00Z", returns);
    return Open(fi3922);
  }
};

// Prints copies B and C one at a time, each to its own PDF, then reads the text back with
// pdftotext and looks for the box values in it.
TEST_F(S3922PrintTest, FormImagesShowTheBoxesAndNoCopyDIsOffered) {
  ASSERT_TRUE(OpenWith({kFull}));
  // The payer block is not part of the return: it is read from the shared ClientAddress, so it
  // must be filled from the layout's own line list before RunGdi. value() gives an empty string
  // when the list is shorter than two lines.
  const QStringList p = fvform::PayerLinesFor(S3922PrintLayout().GdiPayerLines);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  const fvprint::FormCopies copiesOf3922 = fvprint::CopiesForForm("3922");
  EXPECT_FALSE(copiesOf3922.Boxes.value(fvprint::CopyKey::D).Offered());
  const QList<fvprint::CopyKey> keys = {fvprint::CopyKey::B, fvprint::CopyKey::C};
  for (fvprint::CopyKey k : keys) {
    fvprint::TBuiltInTemplateStore store;
    // A new selection in each pass keeps the B check out of the run for copy C, so each PDF stands
    // for one copy.
    fvprint::TCopySelection copies(copiesOf3922);
    copies.Check(k, true);
    const QString pdf = dir.path() + "/z" + QString::number(int(k)) + ".pdf";
    // RunGdi asks this callback for its page target instead of opening a printer. The callback
    // ignores the name it is given, passes the legal flag on and hands over ownership of a PDF
    // document at this pass's path.
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
    };
    const fvform::TPrintRunResult r =
        fvform::RunGdi(*window, S3922PrintLayout(), copies, store, open, {}, {});
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    const QString text = printtest::PdfText(pdf);
    // An empty text is taken as a missing pdftotext. GTEST_SKIP leaves the whole test, not only
    // this pass of the loop.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    // The row holds "20" and 12.5, so this also checks the formats: amounts with two decimals,
    // shares with three, dates with a four-digit year.
    for (const char* v : {"JANE DOE", "01/02/2014", "06/30/2015", "20.00", "25.00", "17.00",
                          "12.500", "07/15/2015", "Form 3922"})
      EXPECT_TRUE(text.contains(v)) << v;
    EXPECT_FALSE(text.contains("0.00 ")) << "box 8 stays blank";
    EXPECT_FALSE(text.contains("~"));
  }
}

TEST_F(S3922PrintTest, TheLaser1096MarksThe3922Box) {
  ASSERT_TRUE(OpenWith({kFull}));
  // The sink writes into this list through a pointer, so the list is declared before the printer
  // and outlives it.
  QList<TMemorySink::Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*window, S3922PrintLayout(), printer, {}, s, true);
  ASSERT_EQ(jobs.size(), 1);
  // The type box of the 1096 on each path, typed from the layout.
  EXPECT_TRUE(jobs[0].Bytes.contains('X'));
  // Finding an X in the bytes does not tell where it stands, so the position is checked on the
  // layout itself. Quarters are exact in binary, which makes the plain float comparison
  // dependable.
  EXPECT_EQ(S3922PrintLayout().Laser1096TypeRow, 28.25f);
  EXPECT_EQ(S3922PrintLayout().Laser1096TypeColumn, 55.25f);
  EXPECT_EQ(S3922PrintLayout().Gdi1096TypeColumn, 58.25f);
  EXPECT_EQ(S3922PrintLayout().Dot1096TypeColumn, 58);
}

TEST_F(S3922PrintTest, TheAggregateStatementOpensOnlyWithTheEmployeesTin) {
  stockforms::SetAggregatePause(0);
  // Same employee and TIN as the first return, so both belong on one statement. The earlier grant
  // date sits in the later row, which lets the order check tell sorting from plain table order.
  printtest::Values second = kFull;
  second["OptionGranted"] = QDate(2013, 5, 5);
  second["SharesTransferred"] = 1200.0;
  second["SharePriceDetermined"] = "15.50";
  ASSERT_TRUE(OpenWith({kFull, second}));
  const QString out = dir.path() + "/pdf";
  QDir().mkpath(out);
  // The PDF printer's name and the output folder are settings of the main window and must be in
  // place before the menu item is triggered.
  fvMain->Settings().Printers[pkGDIForm] = QString::fromLatin1(fvprint::kPdfPrinterName);
  fvMain->Settings().PdfOutputFolder = out;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& o = static_cast<stockforms::TfmAggregateOptions&>(d);
        EXPECT_EQ(o.windowTitle(), "3922 Aggregate Options");
        // The folder dialog opens from inside the Print click, so its answer has to be queued
        // before that click. The options dialog itself then closes as rejected, the printing being
        // done by then.
        script.answerDialog(
            QDialog::Accepted, [out](QDialog& f) { static_cast<QFileDialog&>(f).selectFile(out); },
            "Select the Folder for PDF Files");
        o.bPrint->click();
      },
      "Aggregate Options");
  QAction* item = window->MenuItem("Print Aggregate Forms 3922");
  ASSERT_TRUE(item);
  window->muMainFileClick();
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  script.verify();
  const QStringList files = QDir(out).entryList({"*.pdf"}, QDir::Files);
  // Two returns, one file: the statement is made per employee, not per return.
  ASSERT_EQ(files, QStringList({"3922-JANE DOE-00000001.pdf"}));
  const QString path = out + "/" + files.first();
  QProcess p;
  // The password is the nine digits without dashes, although the page shows them as 123-45-6780.
  p.start("pdftotext", {"-upw", "123456780", "-layout", path, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // 1,212.500 is the share total, 12.5 + 1,200, and each grant date appears with a two-digit year.
  for (const char* v : {"2015 Form 3922", "Copy B", "1,212.500", "05/05/13", "01/02/14", "$15.50",
                        "07/15/15", "123-45-6780"})
    EXPECT_TRUE(text.contains(v)) << v << "\n" << text.toStdString();
  EXPECT_LT(text.indexOf("05/05/13"), text.indexOf("01/02/14"));  // by grant date
  QProcess wrong;
  wrong.start("pdftotext", {"-upw", "999999999", path, "-"});
  ASSERT_TRUE(wrong.waitForFinished(30000));
  // An unprotected PDF would open whatever password was given and exit with 0, so this line is
  // what proves the protection.
  EXPECT_NE(wrong.exitCode(), 0);
}

}  // namespace s3922_print_test
