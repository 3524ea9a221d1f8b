// Print Forms of the 1099-R window driven as a user does: File > Print Forms... opens "GDI Print
// Options" on the PDF printer of the form-image path; the 4-up copy printed as one file writes
// one sheet of four quarters for each return, marks the returns printed, and leaves the void
// one alone.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include "core/vexmo/Printers.h"
#include "forms/1099r/fmR.h"
#include "printing/FormsDbTemplates.h"
#include "printing/GDIDlg.h"
#include "printing/PDFOptions.h"
#include "printing/PageTargets.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace rprogramprinttest {
namespace {

using printtest::Values;

int PageCount(const QString& pdf) {
  QProcess p;
  p.start("qpdf", {"--show-npages", pdf});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
}

class RProgramPrintTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvR::Register();
    const fvdm::TFVDMSettings s = fvMain->DataModuleSettings();
    fvprint::InstallShippedFormsData(s.ProgramFolder, s.DatabasePassword);
    fvMain->Settings().ConfigLGD = "G";
    fvMain->Settings().Printers[pkGDIForm] = fvprint::kPdfPrinterName;
    fvMain->Settings().PdfOutputFolder = dir.file("pdf");
    QDir().mkpath(dir.file("pdf"));
    savedFont_ = TGDIDlg::TaxFontFamily;
    TGDIDlg::TaxFontFamily.clear();
  }
  void TearDown() override {
    TGDIDlg::TaxFontFamily = savedFont_;
    PrintTest::TearDown();
  }
  QString savedFont_;
};

TEST_F(RProgramPrintTest, TheFourUpCopyPrintsASheetForEachReturn) {
  const Values base = {{"TINType", "SSN"}, {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"},
                       {"State", "IL"},    {"Zip", "62701"},        {"DistCode", "G"},
                       {"Gross", "25000"}, {"Summary", true}};
  Values smith = base, jones = base, voided = base;
  smith["TIN"] = QString("123456789");
  smith["Name1"] = QString("JOHN SMITH");
  jones["TIN"] = QString("987654321");
  jones["Name1"] = QString("MARY JONES");
  voided["TIN"] = QString("555667777");
  voided["Name1"] = QString("VOIDED ONE");
  voided["Void"] = true;
  AddReturns("T009", {smith, jones, voided});
  ASSERT_TRUE(Open(fi1099R));
  QString message;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& dlg = static_cast<TGDIDlg&>(d);
        dlg.SelectWaitMs = 0;
        ASSERT_TRUE(dlg.ch4->isEnabled());
        EXPECT_EQ(dlg.ch4->text(), "&4-UP (Copies B-C-2-2)");
        dlg.ch4->click();
        dlg.chMarkPrinted->setChecked(true);
        ASSERT_TRUE(dlg.bPrint->isEnabled());
        dlg.bPrint->click();
        message = dlg.lbMessage->text();
      },
      "GDIDlg");
  // The 4-up copy may be split by recipient: one file for the whole run here.
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmPDFOptions&>(d).chSingleFile->click(); },
      "TfmPDFOptions");
  window->muMainFileClick();
  QAction* item = window->MenuItem("Print Forms...");
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  // The count, then the PDF file written and its folder.
  EXPECT_TRUE(message.startsWith("Total returns printed for each designated form: 2\r\nPDF file \""))
      << message.toStdString();
  EXPECT_TRUE(message.endsWith("\" in the folder\r\n" + QDir::toNativeSeparators(dir.file("pdf"))))
      << message.toStdString();
  EXPECT_EQ(PrintedCount("T009"), 2);
  const QStringList files = QDir(dir.file("pdf")).entryList({"*.pdf"}, QDir::Files);
  ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
  const QString file = dir.file("pdf/" + files.first());
  const int pages = PageCount(file);
  if (pages >= 0) {
    EXPECT_EQ(pages, 2);  // (qpdf present)
  }
  const QString text = printtest::PdfText(file);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_EQ(text.count("JOHN SMITH"), 4);
  EXPECT_EQ(text.count("MARY JONES"), 4);
  EXPECT_FALSE(text.contains("VOIDED ONE"));
  EXPECT_TRUE(text.contains("0.00"));  // box 2a of a code G rollover
}

}  // namespace
}  // namespace rprogramprinttest
