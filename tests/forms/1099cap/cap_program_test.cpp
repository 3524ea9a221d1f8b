// The 1099-CAP window in the assembled program (as main() puts it together): the Forms menu item
// opens the window for a payer; its menus hold the form's items with their shortcuts and not
// the CFSP report; the print, report and e-file items run from the File menu (the e-file item
// writes the payer's returns, the others show their dialogs).
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1099cap/fmCAP.h"
#include "tests/app/app_fixture.h"
#include "tests/efile/FireReader.h"

namespace capprogramtest {
namespace {

class CAPProgramTest : public apptest::AssembledProgramTest {};

TEST_F(CAPProgramTest, TheFormsMenuOpensTheWindowAndItsMenusRunTheFormsCommands) {
  SelectPayer();
  fvform::TFormWindow* w = OpenForm("1099-CAP");
  ASSERT_TRUE(w);
  EXPECT_TRUE(qobject_cast<TfvCAP*>(w));
  EXPECT_EQ(w->txForm->tableName(), "T00PABC");
  // Items typed from the form's menus: caption and shortcut.
  struct Row {
    const char* menu;
    const char* caption;
    const char* shortcut;
  };
  const Row rows[] = {{"File", "Print Forms...", "Ctrl+F"},
                      {"File", "Print Forms for Selected Record...", "Ctrl+Alt+F"},
                      {"File", "Control Report", "Ctrl+P"},
                      {"File", "Register Listing", "Ctrl+R"},
                      {"File", "Missing TIN Register", "Ctrl+T"},
                      {"File", "TIN Matching Error Register", "Ctrl+Alt+T"},
                      {"File", "Electronic Reporting...", "Ctrl+E"},
                      {"File", "IRSTAX File...", "Ctrl+I"},
                      {"File", "Print and Mail...", ""},
                      {"Order By", "Shareholder Name", ""},
                      {"Tools", "Verify...", "Ctrl+V"}};
  for (const Row& r : rows) {
    QAction* a = MenuItem(r.menu, r.caption);
    ASSERT_TRUE(a) << r.caption;
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut))) << r.caption;
  }
  EXPECT_FALSE(MenuItem("File", "CFSP Exception Report"));
  EXPECT_FALSE(MenuItem("Order By", "Recipient Name"));

  formtest::AddReturnsTo("T00P", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JOHN SMITH"},
                                   {"Street", "1 MAIN ST"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62701"},
                                   {"Summary", true},
                                   {"Mag", true},
                                   {"TransactionDate", QDate(2015, 4, 1)},
                                   {"Shares", 42},
                                   {"Receipts", "900.00"}}});
  w->txForm->refresh();

  // The print and report items open their dialogs (no "not available" refusal).
  for (const char* caption : {"Print Forms...", "Control Report", "Register Listing"}) {
    script.clear();
    script.answerDialog(QDialog::Rejected);
    Click("File", caption);
    EXPECT_EQ(script.pending(), 0) << caption;
    for (const QString& t : script.texts())
      EXPECT_FALSE(t.contains("not available")) << caption << ": " << t.toStdString();
  }

  const QString out = dir.path() + "/out";
  QDir().mkpath(out);
  script.clear();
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
  EXPECT_EQ(firetest::Field(firetest::OfKind(file, 'A').first(), 26, 27), "P ");
  EXPECT_EQ(firetest::Field(bs[0], 548, 555), "20150401");
  EXPECT_EQ(firetest::Field(bs[0], 608, 615), "00000042");
  EXPECT_EQ(firetest::Field(bs[0], 67, 78), "000000090000");
  CloseFormWindows();
}

}  // namespace
}  // namespace capprogramtest
