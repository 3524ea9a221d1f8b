// The 1099-INT window in the assembled program (as main() puts it together): the Forms menu item
// is enabled for a payer and opens the window; its e-file command writes the payer's returns
// from the File menu; the print commands, whose layouts come later, refuse with a message.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1099int/fmINT.h"
#include "tests/app/app_fixture.h"
#include "tests/efile/FireReader.h"

namespace intprogramtest {
namespace {

using formtest::With;

class IntProgramTest : public apptest::AssembledProgramTest {};

TEST_F(IntProgramTest, TheFormsMenuOpensTheWindowAndItsFileMenuFilesTheReturns) {
  SelectPayer();
  QAction* item = MenuItem("Forms", "1099-INT");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->isEnabled());
  fvform::TFormWindow* w = OpenForm("1099-INT");
  ASSERT_TRUE(w);
  EXPECT_TRUE(qobject_cast<TfvINT*>(w));
  EXPECT_EQ(w->txForm->tableName(), "T006ABC");
  for (const char* caption : {"ASCII Text File...", "Roll Forward Prior Year...", "Backup...",
                              "Electronic Reporting...", "Totals"})
    EXPECT_TRUE(MenuItem("File", caption)) << caption;

  formtest::AddReturnsTo("T006", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JOHN SMITH"},
                                   {"Street", "1 MAIN ST"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62701"},
                                   {"Summary", true},
                                   {"Mag", true},
                                   {"InterestIncome", "250.00"}}});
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
  const auto bs = firetest::OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(firetest::Field(firetest::OfKind(file, 'A').first(), 26, 26), "6");
  EXPECT_EQ(firetest::Field(bs[0], 55, 66), "000000025000");

  // Printing is not this form's yet: the command says so and prints nothing.
  script.clear();
  script.setAcceptNotices(true);
  Click("File", "Print Forms...");
  EXPECT_TRUE(script.texts().contains("Printing forms is not available for this form."))
      << script.texts().join(" | ").toStdString();
}

}  // namespace
}  // namespace intprogramtest
