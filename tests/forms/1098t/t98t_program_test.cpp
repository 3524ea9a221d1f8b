// The 1098-T window in the assembled program (as main() puts it together): the Forms menu item
// opens the window, its File menu offers the form's commands, and Electronic Reporting writes the
// payer's returns.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1098t/fmT98T.h"
#include "tests/app/app_fixture.h"
#include "tests/efile/FireReader.h"

namespace t98tprogramtest {
namespace {

// Adds nothing to its base; the name only groups the tests. Both follow the same order: choose the
// payer, open the window by its menu caption, put a return into table T008, refresh the window's
// table, queue the dialog's answer, then click the File menu command.
class T98TProgramTest : public apptest::AssembledProgramTest {};

TEST_F(T98TProgramTest, TheFormsMenuOpensTheWindowAndItsFileMenuFilesTheReturns) {
  SelectPayer();
  QAction* item = MenuItem("Forms", "1098-T");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->isEnabled());
  fvform::TFormWindow* w = OpenForm("1098-T");
  ASSERT_TRUE(w);
  EXPECT_TRUE(qobject_cast<TfvT98T*>(w));
  EXPECT_EQ(w->txForm->tableName(), "T008ABC");
  for (const char* caption : {"Student Instructions...", "ASCII Text File...", "IRSTAX File...",
                              "Roll Forward Prior Year...", "Electronic Reporting...", "Totals"})
    EXPECT_TRUE(MenuItem("File", caption)) << caption;

  // The list holds a single return, hence the extra level of braces. Halftime and Box2 are the
  // values looked for again in the written B record.
  formtest::AddReturnsTo("T008", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JANE STUDENT"},
                                   {"Street", "1 ELM ST"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62701"},
                                   {"Summary", true},
                                   {"Mag", true},
                                   {"Halftime", true},
                                   {"Box2", "2500.00"}}});
  // AddReturnsTo is not handed the window's table, so the open txForm is refreshed before a
  // command works with it.
  w->txForm->refresh();
  const QString out = dir.path() + "/out";
  QDir().mkpath(out);
  // Queued before the click, because the dialog opens and is answered while Click runs. The
  // callback sets the folder and picks index 0 before it presses the button.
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
  // Stops the test unless the one return gave exactly one B record, since bs[0] is read below.
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(firetest::Field(firetest::OfKind(file, 'A').first(), 26, 26), "8");
  // Twelve positions hold the amount in cents, padded with zeros on the left: 2500.00 is 250000
  // cents, so 000000250000.
  EXPECT_EQ(firetest::Field(bs[0], 67, 78), "000000250000");
  // Positions 547 to 550 are read together: the half-time mark gives the 1, and the three after it
  // must be blank.
  EXPECT_EQ(firetest::Field(bs[0], 547, 550), "1   ");
}

// File > Print Forms... of the 1098-T window opens the form's print dialog (no longer the notice
// that its printing is still to come), and the report commands are offered.
TEST_F(T98TProgramTest, PrintFormsOpensThePrintDialog) {
  SelectPayer();
  // A fatal failure inside a helper returns only from that helper, so it is checked here before
  // going on.
  ASSERT_FALSE(HasFatalFailure());
  fvform::TFormWindow* w = OpenForm("1098-T");
  ASSERT_TRUE(w);
  for (const char* caption : {"Print Forms...", "Control Report", "Register Listing"})
    EXPECT_TRUE(MenuItem("File", caption)) << caption;
  formtest::AddReturnsTo("T008", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JANE STUDENT"},
                                   {"Street", "1 ELM ST"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62701"},
                                   {"Box1", "900.00"}}});
  w->txForm->refresh();
  script.clear();
  script.setAcceptNotices(true);
  // Rejecting closes the dialog again: the test proves that it opens and does not go on to print.
  script.answerDialog(QDialog::Rejected);
  Click("File", "Print Forms...");
  script.verify();
  // Searches all the recorded prompts, as notices may be recorded beside the dialog. One of type
  // Dialog whose class name contains "Dlg" is enough.
  bool dialog = false;
  for (const fvui::PromptRecord& p : script.prompts())
    dialog = dialog || (p.type == fvui::PromptType::Dialog && p.dialogClass.contains("Dlg"));
  EXPECT_TRUE(dialog) << script.texts().join(" | ").toStdString();
  CloseFormWindows();
}

}  // namespace
}  // namespace t98tprogramtest
