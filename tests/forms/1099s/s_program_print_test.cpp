// Print Forms of the 1099-S window driven as a user does: File > Print Forms... opens "GDI Print
// Options" on the PDF printer of the form-image path; copy B with the transferor's instructions
// writes one sheet for each return, marks the returns printed and leaves the void one alone.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "core/vexmo/Printers.h"
#include "forms/1099s/fmS.h"
#include "printing/FormsDbTemplates.h"
#include "printing/GDIDlg.h"
#include "printing/PDFOptions.h"
#include "printing/PageTargets.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace sprogramprinttest {
namespace {

using printtest::Values;

// Fixture that sends GDI form printing to the PDF printer and into a pdf folder under the test's
// own directory. The base fixture's SetUp has to run first because the settings and the directory
// used here are read right after it.
class SProgramPrintTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvS::Register();
    const fvdm::TFVDMSettings s = fvMain->DataModuleSettings();
    fvprint::InstallShippedFormsData(s.ProgramFolder, s.DatabasePassword);
    fvMain->Settings().ConfigLGD = "G";
    fvMain->Settings().Printers[pkGDIForm] = fvprint::kPdfPrinterName;
    fvMain->Settings().PdfOutputFolder = dir.file("pdf");
    QDir().mkpath(dir.file("pdf"));
    // TaxFontFamily is a static member shared by every dialog in the process, so its value is kept
    // here and put back in TearDown; otherwise the cleared family would carry over into later
    // tests.
    savedFont_ = TGDIDlg::TaxFontFamily;
    TGDIDlg::TaxFontFamily.clear();
  }
  void TearDown() override {
    TGDIDlg::TaxFontFamily = savedFont_;
    PrintTest::TearDown();
  }
  QString savedFont_;
};

TEST_F(SProgramPrintTest, CopyBWithInstructionsPrintsASheetForEachReturn) {
  const Values base = {{"TINType", "SSN"},      {"Street", "1 MAIN ST"},
                       {"City", "SPRINGFIELD"}, {"State", "IL"},
                       {"Zip", "62701"},        {"Closing", QDate(2015, 6, 30)},
                       {"Gross", "25000"},      {"Description1", "12 ELM ST"},
                       {"Summary", true}};
  // The three returns differ in TIN and name, and the third also in Void, so any difference in
  // treatment comes from that flag.
  Values smith = base, jones = base, voided = base;
  smith["TIN"] = QString("123456789");
  smith["Name1"] = QString("JOHN SMITH");
  jones["TIN"] = QString("987654321");
  jones["Name1"] = QString("MARY JONES");
  voided["TIN"] = QString("555667777");
  voided["Name1"] = QString("VOIDED ONE");
  voided["Void"] = true;
  AddReturns("T00S", {smith, jones, voided});
  ASSERT_TRUE(Open(fi1099S));
  QString message;
  // Both dialog answers are queued before the menu item is triggered, because the dialogs open
  // inside trigger(). The message is captured by reference so that it can be checked after the
  // dialog has gone.
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& dlg = static_cast<TGDIDlg&>(d);
        dlg.SelectWaitMs = 0;
        ASSERT_TRUE(dlg.chB->isEnabled());
        EXPECT_EQ(dlg.chB->text(), "Copy &B for Transferor");
        dlg.chB->click();
        // The instructions box is tested after copy B has been clicked, since the instructions go
        // with that copy.
        ASSERT_TRUE(dlg.chBInstructions->isEnabled());
        dlg.chBInstructions->setChecked(true);
        dlg.chMarkPrinted->setChecked(true);
        ASSERT_TRUE(dlg.bPrint->isEnabled());
        dlg.bPrint->click();
        message = dlg.lbMessage->text();
      },
      "GDIDlg");
  // Choosing a single file puts both returns into one PDF, which the later check for exactly one
  // file relies on.
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmPDFOptions&>(d).chSingleFile->click(); },
      "TfmPDFOptions");
  window->muMainFileClick();
  QAction* item = window->MenuItem("Print Forms...");
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  // Nothing pending means that both scripted dialogs really appeared; on failure the recorded
  // texts show how far the run came.
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  // The count, then the PDF file written and its folder.
  EXPECT_TRUE(message.startsWith("Total returns printed for each designated form: 2\r\nPDF file \""))
      << message.toStdString();
  EXPECT_TRUE(message.endsWith("\" in the folder\r\n" + QDir::toNativeSeparators(dir.file("pdf"))))
      << message.toStdString();
  EXPECT_EQ(PrintedCount("T00S"), 2);
  const QStringList files = QDir(dir.file("pdf")).entryList({"*.pdf"}, QDir::Files);
  ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
  const QString text = printtest::PdfText(dir.file("pdf/" + files.first()));
  // Empty text is taken to mean that the converter is missing, so the test skips here; the
  // message, count and file checks above have already run.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_EQ(text.count("JOHN SMITH"), 1);
  EXPECT_EQ(text.count("MARY JONES"), 1);
  // Two returns printed give two sets of instructions, while each name occurs once.
  EXPECT_EQ(text.count("Instructions for Transferor"), 2);
  EXPECT_TRUE(text.contains("06/30/2015"));
  EXPECT_FALSE(text.contains("VOIDED ONE"));
}

}  // namespace
}  // namespace sprogramprinttest
