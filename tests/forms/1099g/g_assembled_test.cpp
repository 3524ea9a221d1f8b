// The 1099-G window in the program as app/ assembles it: the Forms menu's item opens it for the
// chosen payer, a return typed into it is saved through File > Save, and File > Print Forms...
// opens the form-image print dialog, and the report commands reach their options dialogs.
#include <QLineEdit>

#include "forms/1099g/fmG.h"
#include "printing/GDIDlg.h"
#include "tests/app/app_fixture.h"

namespace gassembledtest {
namespace {

using apptest::AssembledProgramTest;

TEST_F(AssembledProgramTest, TheFormsMenuOpensThe1099GWindowAndItsFileMenuSavesAReturn) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  fvform::TFormWindow* w = OpenForm("1099-G");
  ASSERT_TRUE(w);
  ASSERT_TRUE(qobject_cast<TfvG*>(w));
  EXPECT_EQ(w->windowTitle(), "1099-G - ABC");
  EXPECT_EQ(w->txForm->tableName(), "T00FABC");

  fvMain->Settings().AutoInsert = false;
  Click("File", "New");
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  formtest::SetFields(*w->txForm, {{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JOHN DOE"},
                                   {"Street", "5 ELM ST"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62704"},
                                   {"Box2", "40.00"}});
  // Box 2 without its year is refused; with it the return is saved.
  Click("File", "Save");
  EXPECT_EQ(script.texts().value(script.texts().size() - 1),
            "Enter the tax year for the amount in box 2.");
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  w->txForm->fieldByName("Box3").setAsString("2014");
  Click("File", "Save");
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(w->txForm->recordCount(), 1);

  // Print Forms opens the form-image dialog with the 1099-G copies and their templates.
  QString title, copy1, seal;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        title = d.windowTitle();
        copy1 = static_cast<TGDIDlg&>(d).TemplateHint(fvprint::CopyKey::One);
        seal = static_cast<TGDIDlg&>(d).TemplateHint(fvprint::CopyKey::PressureSeal);
      },
      "GDIDlg");
  Click("File", "Print Forms...");
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(title, "GDI Print Options");
  EXPECT_EQ(copy1, "G1|");
  EXPECT_EQ(seal, "GI,GB,LTRPSEAL|");
  EXPECT_FALSE(script.texts().contains("Printing forms is not available for this form."));
  // The control report and the register listing reach their options dialogs (cancelled).
  for (const char* item : {"Control Report", "Register Listing", "Missing TIN Register"}) {
    SCOPED_TRACE(item);
    script.answerDialog(QDialog::Rejected);
    Click("File", item);
    EXPECT_EQ(script.pending(), 0);
  }
  EXPECT_FALSE(script.texts().contains("The control report is not available for this form."));
  EXPECT_FALSE(script.texts().contains("The register listing is not available for this form."));
  CloseFormWindows();
}

}  // namespace
}  // namespace gassembledtest
