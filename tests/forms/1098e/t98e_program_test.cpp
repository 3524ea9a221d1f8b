// The 1098-E window in the program as app/ assembles it: the Forms menu's item opens it for
// the chosen lender, File > Electronic Reporting... files its returns, File > Import > ASCII
// Text File... refuses a file with a short ZIP code by its line, and File > Print Forms...
// opens the print dialog of the form.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1098e/fmT98E.h"
#include "tests/app/app_fixture.h"
#include "tests/efile/FireReader.h"

namespace t98eprogramtest {
namespace {

class T98EProgramTest : public apptest::AssembledProgramTest {};

TEST_F(T98EProgramTest, TheFormsMenuOpensTheWindowAndItsFileMenuFilesImportsAndPrints) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  fvform::TFormWindow* w = OpenForm("1098-E");
  ASSERT_TRUE(w);
  EXPECT_TRUE(qobject_cast<TfvT98E*>(w));
  EXPECT_EQ(w->txForm->tableName(), "T002ABC");

  formtest::AddReturnsTo("T002", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JOHN SMITH"},
                                   {"Street", "1 MAIN ST"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62701"},
                                   {"Summary", true},
                                   {"Mag", true},
                                   {"Box1", "250.00"},
                                   {"Box2", true}}});
  w->txForm->refresh();
  const QString out = dir.path() + "/out";
  QDir().mkpath(out);
  script.answerDialog(
      QDialog::Accepted,
      [out](QDialog& d) {
        auto& o = static_cast<TfmSelectDrive&>(d);
        o.SetFolder(out);
        o.SetItemIndex(0);
        o.bOkay->click();
      },
      "fmSelectDrive");
  Click("File", "Electronic Reporting...");
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  EXPECT_EQ(firetest::Field(firetest::OfKind(file, 'A').first(), 26, 26), "2");
  const auto bs = firetest::OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(firetest::Field(bs[0], 55, 66), "000000025000");
  EXPECT_EQ(firetest::Field(bs[0], 547, 547), "1");

  // A text file whose second line has a ZIP code of four digits: refused with its line, and
  // nothing is imported.
  const QString text = dir.path() + "/e.txt";
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "ANN,,2 ELM ST,,PEORIA,IL,61602,,,,SSN,222334444,,A1,10,,,,\r\n"
        "BOB,,3 OAK ST,,PEORIA,IL,6160,,,,SSN,333445555,,A2,20,,,,\r\n");
  }
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Accepted, [text](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(text); },
      "QFileDialog");
  Click("File", "ASCII Text File...");
  script.verify();
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().caption, "Import failed!");
  const QString refusal = script.texts().last();
  EXPECT_TRUE(refusal.contains("Error: Zip code \"6160\" must have five or nine digits"))
      << refusal.toStdString();
  EXPECT_TRUE(refusal.endsWith("Record: 2")) << refusal.toStdString();
  EXPECT_EQ(formtest::ReturnCountOf("T002"), 1);

  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(QDialog::Rejected);
  Click("File", "Print Forms...");
  script.verify();
  bool dialog = false;
  for (const fvui::PromptRecord& p : script.prompts())
    dialog = dialog || (p.type == fvui::PromptType::Dialog && p.dialogClass.contains("Dlg"));
  EXPECT_TRUE(dialog) << script.texts().join(" | ").toStdString();
  CloseFormWindows();
}

}  // namespace
}  // namespace t98eprogramtest
