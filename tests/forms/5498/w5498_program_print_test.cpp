// Print Forms of the 5498 window driven as a user does: File > Print Forms... opens "GDI Print
// Options" on the PDF printer of the form-image path; the pressure-seal set prints one legal
// sheet for each return (instructions, copy B and the mailer stub), marks the returns printed
// and leaves the void one alone.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include "core/vexmo/Printers.h"
#include "forms/5498/fm5498.h"
#include "printing/FormsDbTemplates.h"
#include "printing/GDIDlg.h"
#include "printing/PageTargets.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace w5498programprinttest {
namespace {

using printtest::Values;

// The pages of a PDF (qpdf), or -1 without qpdf.
int PageCount(const QString& pdf) {
  QProcess p;
  p.start("qpdf", {"--show-npages", pdf});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
}

class W5498ProgramPrintTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    Tfv5498::Register();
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

TEST_F(W5498ProgramPrintTest, ThePressureSealSetPrintsALegalSheetForEachReturn) {
  const Values base = {{"TINType", "SSN"}, {"Street", "1 MAIN ST"}, {"City", "DENVER"},
                       {"State", "CO"},    {"Zip", "80201"},        {"IRA", "5500"},
                       {"Summary", true}};
  Values smith = base, jones = base, voided = base;
  smith["TIN"] = QString("123456789");
  smith["Name1"] = QString("JOHN SMITH");
  jones["TIN"] = QString("987654321");
  jones["Name1"] = QString("MARY JONES");
  voided["TIN"] = QString("555667777");
  voided["Name1"] = QString("VOIDED ONE");
  voided["Void"] = true;
  AddReturns("T00L", {smith, jones, voided});
  ASSERT_TRUE(Open(fi5498));
  QString message;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& dlg = static_cast<TGDIDlg&>(d);
        dlg.SelectWaitMs = 0;
        ASSERT_TRUE(dlg.chPressureSeal->isEnabled());
        dlg.chPressureSeal->click();
        dlg.chMarkPrinted->setChecked(true);
        ASSERT_TRUE(dlg.bPrint->isEnabled());
        dlg.bPrint->click();
        message = dlg.lbMessage->text();
      },
      "GDIDlg");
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
  EXPECT_EQ(PrintedCount("T00L"), 2);
  const QStringList files = QDir(dir.file("pdf")).entryList({"*.pdf"}, QDir::Files);
  ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
  const QString file = dir.file("pdf/" + files.first());
  const int pages = PageCount(file);
  if (pages >= 0) {
    EXPECT_EQ(pages, 2);  // one sheet a return (qpdf present)
  }
  const QString text = printtest::PdfText(file);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("JOHN SMITH"));
  EXPECT_TRUE(text.contains("MARY JONES"));
  EXPECT_TRUE(text.contains("IMPORTANT TAX"));
  EXPECT_TRUE(text.contains("Instructions for Participant"));
  EXPECT_FALSE(text.contains("VOIDED ONE"));
}

}  // namespace
}  // namespace w5498programprinttest
