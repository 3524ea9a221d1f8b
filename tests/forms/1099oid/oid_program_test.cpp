// The 1099-OID window in the assembled program (as main() puts it together): the Forms menu item
// is enabled for a payer and opens the window with its file, print and report commands, and its
// File menu files the payer's returns.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1099oid/fmOID.h"
#include "tests/app/app_fixture.h"
#include "tests/efile/FireReader.h"

namespace oidprogramtest {
namespace {

// The empty class names the suite and takes the assembled program and its helpers from the base
// fixture. The one test is a single chain: a payer is selected, the window opened, a return added
// and filed, and the written file read back, so each step needs the ones before it.
class OidProgramTest : public apptest::AssembledProgramTest {};

TEST_F(OidProgramTest, TheFormsMenuOpensTheWindowAndItsFileMenuFilesTheReturns) {
  SelectPayer();
  QAction* item = MenuItem("Forms", "1099-OID");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->isEnabled());
  fvform::TFormWindow* w = OpenForm("1099-OID");
  ASSERT_TRUE(w);
  EXPECT_TRUE(qobject_cast<TfvOID*>(w));
  EXPECT_EQ(w->txForm->tableName(), "T00DABC");
  for (const char* caption :
       {"ASCII Text File...", "Roll Forward Prior Year...", "Backup...", "Electronic Reporting...",
        "Totals", "Print Forms...", "Control Report", "Register Listing"})
    EXPECT_TRUE(MenuItem("File", caption)) << caption;

  formtest::AddReturnsTo("T00D", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JOHN SMITH"},
                                   {"Street", "1 MAIN ST"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62701"},
                                   {"Summary", true},
                                   {"Mag", true},
                                   {"Original", "250.00"},
                                   {"Description1", "BOND"}}});
  // The return went in through AddReturnsTo after the window had opened its table, so the window's
  // dataset is refreshed before the run.
  w->txForm->refresh();
  const QString out = dir.path() + "/out";
  QDir().mkpath(out);
  // The answer is queued before the click because the dialog opens during it; the lambda holds its
  // own copy of the path.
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
  EXPECT_EQ(firetest::Field(firetest::OfKind(file, 'A').first(), 26, 26), "D");
  // The box 1 amount of 250.00 is written as 25000 cents, filled with zeros on the left to twelve
  // positions.
  EXPECT_EQ(firetest::Field(bs[0], 55, 66), "000000025000");
  EXPECT_EQ(firetest::Field(bs[0], 547, 550), "BOND");
}

}  // namespace
}  // namespace oidprogramtest
