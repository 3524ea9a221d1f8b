// The 1099-PATR window in the program as app/ assembles it: the Forms menu's item opens it for
// the chosen payer, File > Electronic Reporting... files its returns, and File > Print Forms...
// opens the print dialog of the form (printing is there, not refused).
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1099patr/fmPATR.h"
#include "tests/app/app_fixture.h"
#include "tests/efile/FireReader.h"

namespace patrprogramtest {
namespace {

class PatrProgramTest : public apptest::AssembledProgramTest {};

TEST_F(PatrProgramTest, TheFormsMenuOpensTheWindowAndItsFileMenuFilesAndPrints) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  QAction* item = MenuItem("Forms", "1099-PATR");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->isEnabled());
  fvform::TFormWindow* w = OpenForm("1099-PATR");
  ASSERT_TRUE(w);
  EXPECT_TRUE(qobject_cast<TfvPATR*>(w));
  EXPECT_EQ(w->txForm->tableName(), "T007ABC");
  for (const char* caption : {"Electronic Reporting...", "Print Forms...", "Control Report",
                              "Register Listing", "Totals", "Backup..."})
    EXPECT_TRUE(MenuItem("File", caption)) << caption;

  formtest::AddReturnsTo("T007", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JOHN SMITH"},
                                   {"Street", "1 MAIN ST"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62701"},
                                   {"Summary", true},
                                   {"Mag", true},
                                   {"Patronage", "250.00"}}});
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
  EXPECT_EQ(firetest::Field(firetest::OfKind(file, 'A').first(), 26, 26), "7");
  const auto bs = firetest::OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(firetest::Field(bs[0], 55, 66), "000000025000");

  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(QDialog::Rejected);
  Click("File", "Print Forms...");
  script.verify();
  // The print dialog of the chosen printing path was shown.
  bool dialog = false;
  for (const fvui::PromptRecord& p : script.prompts())
    dialog = dialog || (p.type == fvui::PromptType::Dialog && p.dialogClass.contains("Dlg"));
  EXPECT_TRUE(dialog) << script.texts().join(" | ").toStdString();
  EXPECT_FALSE(script.texts().contains("Printing forms is not available for this form."));
  CloseFormWindows();
}

}  // namespace
}  // namespace patrprogramtest
