// The 1099-INT window in the assembled program (as main() puts it together): the Forms menu item
// is enabled for a payer and opens the window; its e-file command writes the payer's returns
// from the File menu; its Print Forms command prints the returns through the form's layout.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1099int/fmINT.h"
#include "platform/ui/SilentAbort.h"
#include "printing/DotMatrixDlg.h"
#include "shell/MainSettings.h"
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

  // Print Forms reaches the form's layout: the dot-matrix dialog's Print writes the return,
  // with "Mark as printed" checked, and the return is then printed.
  fvMain->Settings().ConfigLGD = "D";
  const QString prn = dir.path() + "/forms.prn";
  fvMain->Settings().Printers[pkDotForm] = "file:" + prn;
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Rejected,
      [](QDialog& d) {
        auto& dot = static_cast<TDotMatrixDlg&>(d);
        dot.chForm->click();  // checks it and enables Print
        if (!dot.chMarkPrinted->isChecked()) dot.chMarkPrinted->click();
        dot.bPrint->click();
      },
      "TDotMatrixDlg");
  try {
    Click("File", "Print Forms...");
  } catch (const fvui::SilentAbort&) {
  }
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  QFile f(prn);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << script.texts().join(" | ").toStdString();
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("JOHN SMITH"));
  EXPECT_TRUE(bytes.contains("250.00"));
  EXPECT_EQ(formtest::ReturnCountOf("T006"), 1);
  const auto rows = FVDM->ZADOVeroDoreBase.select("SELECT Printed FROM {T006ABC}");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(rows.first().value(0).toBool());
}

}  // namespace
}  // namespace intprogramtest
