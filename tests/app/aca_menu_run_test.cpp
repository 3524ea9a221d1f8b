// Every item of the 1095-C and 1095-B windows' menu tables (typed here from the windows' written
// menu tables) runs once from its menu in the assembled program, with its questions and dialogs
// answered as a user would; the print items reach the "GDI Print Options" dialog and the register
// items their report options.
#include <QKeySequence>
#include <QMenu>
#include <functional>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/menu_run_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

// Summary and Mag start as true so that the Clear 1094 and Clear Efile steps in RunCommonItems
// have something to change. If they started false, three rows with "Summary = 0" would be found
// even when the item did nothing.
const Values kAcaRunPerson = {{"TINType", "SSN"},  {"FirstName", "Ann"}, {"LastName", "Lee"},
                              {"Street", "1 Oak St"}, {"City", "Peoria"}, {"State", "IL"},
                              {"Zip", "61602"},    {"Summary", true},   {"Mag", true}};

// OpenWith must come first in each test: it fills the tables and sets table_ and window, which the
// item runs then work on. RunCommonItems expects exactly the three returns that OpenWith writes
// and leaves all three on file.
class AcaMenuRunTest : public MenuRunTest {
 protected:
  // The window of `form` ("1095-C") over three returns, each with one covered individual.
  void OpenWith(const QString& form, const QString& prefix, const Values& extra) {
    SelectPayer({{"ACATelephone", "9375550000"}, {"TelephoneForQuestions", "9375551212"}});
    if (HasFatalFailure()) return;
    // With the prefix "T5C" the returns are in T5CMABC and their covered individuals in T5CDABC.
    table_ = prefix + "MABC";
    std::vector<Values> rows;
    // The TIN also forms the return's RGuid, for example "G-123456789". The loop over the covered
    // individuals below builds the same text, so both lists of TINs must stay equal or a covered
    // individual would belong to no return.
    for (const char* tin : {"123456789", "234567891", "345678912"})
      rows.push_back(formtest::With(formtest::With(kAcaRunPerson, extra),
                                    {{"TIN", tin}, {"RGuid", QString("G-") + tin}}));
    formtest::AddReturnsTo(prefix + "M", rows);
    fvdb::Table d(FVDM->ZADOVeroDoreBase);
    d.setTableName(prefix + "DABC");
    d.open();
    // One covered individual for each return makes three in all, the number that the Totals step
    // expects in "Covered Individuals = 3".
    for (const char* tin : {"123456789", "234567891", "345678912"}) {
      d.append();
      d.fieldByName("RGuid").setAsString(QString("G-") + tin);
      d.fieldByName("FirstName").setAsString("Kid");
      d.fieldByName("LastName").setAsString("Lee");
      d.fieldByName("JTD").setAsBoolean(true);
      d.post();
    }
    // The window is opened last, when both tables already hold their rows, so no refresh is needed
    // here.
    window = OpenForm(form);
    ASSERT_TRUE(window);
  }

  // An item of a File submenu by its object name (captions repeat between the Import and
  // Export submenus), run like a menu item.
  void RunNamed(const char* objectName, const std::function<void()>& answers) {
    SCOPED_TRACE(objectName);
    QAction* a = window->findChild<QAction*>(QString::fromLatin1(objectName));
    ASSERT_TRUE(a);
    // Emits the signal a menu sends before it opens, so that handlers which enable or disable
    // items on opening have run before isEnabled() is read below.
    for (QObject* o : a->associatedObjects())
      if (auto* m = qobject_cast<QMenu*>(o)) emit m->aboutToShow();
    ASSERT_TRUE(a->isEnabled());
    // Answers left over from an earlier item are dropped first. The new ones must be queued before
    // trigger(), because a modal dialog opened by the item would hold up that call until it is
    // answered.
    script.clear();
    answers();
    a->trigger();
    // Lets work the item posted to the event loop finish before the unused answers are counted.
    QCoreApplication::processEvents();
    // An answer still pending means that an expected question or dialog did not come up. The texts
    // collected by the script are printed to show what appeared instead.
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    script.clear();
  }

  // The items both windows have, run once each; `returns` is the number on file.
  void RunCommonItems(const QString& prefix, const QString& employeeNoun) {
    fvdb::Table& t = *window->txForm;
    Run("File", "Edit Filer \"ABC\"",
        [&] { script.answerDialog(QDialog::Rejected, {}, "Edit Filer"); });
    Run("File", "Manage Covered Individuals", [&] { script.answerDialog(QDialog::Rejected); });
    Run("File", "User Information", [&] { script.answerDialog(QDialog::Rejected); });
    // New and Cancel are run as a pair: New leaves the dataset in Insert, and Cancel must bring it
    // back to Browse before the items below run.
    Run("File", "New");
    EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);
    Run("File", "Cancel");
    EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
    Run("File", "Locate...", [&] { script.answerDialog(QDialog::Rejected, {}, "DbLookupDialog"); });
    // Answered No, so the count stays 3; the indicator checks and the last count below rely on all
    // three returns.
    Run("File", "Delete...", [&] { script.answer(DialogResult::No, "Okay to delete"); });
    EXPECT_EQ(formtest::ReturnCountOf(prefix + "M"), 3);
    Run("File", "Totals",
        [&] { script.answer(DialogResult::No, "Would you like a screen print of these totals?"); },
        "Covered Individuals = 3");
    RunNamed("muMainFileImportReturns", [&] { script.answerDialog(QDialog::Rejected); });
    RunNamed("muMainFileImportCoveredIndividuals", [&] { script.answerDialog(QDialog::Rejected); });
    // This item is only checked to be disabled and is not run.
    EXPECT_FALSE(MenuItem("File", "Roll Forward Prior Year...")->isEnabled());
    Run("File", "Another Client's Returns...", {}, "There are no other clients recorded.");
    // The caption of this export item differs by window, "Employees..." or "Responsible
    // Individuals...", so the caller passes it in and the item is found by its object name.
    EXPECT_EQ(window->findChild<QAction*>("muMainFileExportReturns")->text(), employeeNoun);
    RunNamed("muMainFileExportReturns",
             [&] { script.answerDialog(QDialog::Rejected, {}, "Export Options"); });
    RunNamed("muMainFileExportCoveredIndividuals", [&] {
      script.answerDialog(QDialog::Rejected, {}, "Covered Individuals Export Options");
    });
    Run("File", "Backup...",
        [&] { script.answerDialog(QDialog::Rejected, {}, "Backup Folder for Form"); });
    Run("File", "Restore...", [&] { script.answerDialog(QDialog::Rejected); });
    Run("File", "Print and Mail...", [&] { script.answer(DialogResult::No, "TWO files"); });
    Run("File", "Print Forms...",
        [&] { script.answerDialog(QDialog::Rejected, {}, "GDI Print Options"); });
    // Two answers are queued in the order in which they are needed: Yes to the question about the
    // selected record, then the print dialog, which is rejected.
    Run("File", "Print Forms for Selected Record...", [&] {
      script.answer(DialogResult::Yes, "selected");
      script.answerDialog(QDialog::Rejected, {}, "GDI Print Options");
    });
    Run("File", "Control Report", {}, "Select 'Print Forms' from the 'File' menu.");
    Run("File", "Register Listing", [&] { script.answerDialog(QDialog::Rejected); });
    Run("File", "Missing TIN Register", [&] { script.answerDialog(QDialog::Rejected); });

    const std::pair<QString, QString> orders[] = {{"Control No.", "IX_CONTROL"},
                                                  {"Last Name", "IX_NAME"},
                                                  {"Taxpayer ID", "IX_TIN"},
                                                  {"Zip Code", "IX_ZIP"},
                                                  {"Natural Order", "IX_DEFAULT"}};
    // The index name is upper-cased before the comparison, so its letter case does not matter.
    for (const auto& [caption, index] : orders) {
      Run("Order By", caption);
      EXPECT_EQ(t.indexName().toUpper(), index) << caption.toStdString();
    }

    const struct {
      const char* caption;
      const char* afterwards;
    } indicators[] = {
        {"Set Print Indicators...", "Printed = 1"},  {"Clear Print Indicators...", "Printed = 0"},
        {"Clear 1094 Indicators...", "Summary = 0"}, {"Set 1094 Indicators...", "Summary = 1"},
        {"Clear Efile Indicators...", "Mag = 0"},    {"Set Efile Indicators...", "Mag = 1"},
        {"Set VOID Indicators...", "Void = 1"},      {"Clear VOID Indicators...", "Void = 0"},
    };
    // The order of the table matters. Print and VOID are set and then cleared, while 1094 and
    // Efile are cleared and then set, because the returns start with Summary and Mag true. Each
    // condition must hold for all 3 returns, so an item that reached only part of the range fails
    // here.
    for (const auto& i : indicators) {
      Run("Tools", i.caption, [&] { WholeRange(); });
      EXPECT_EQ(CountWhere(i.afterwards), 3) << i.caption;
    }
    Run("Tools", "Print Window...",
        [&] { script.answerDialog(QDialog::Rejected, {}, "Print Window"); });
    Run("Tools", "Address Verification");
    RunPasswordItems();
    // Refused like the deletion above, so the count after it must still be 3.
    Run("Tools", "Kill This File...", [&] { script.answer(DialogResult::No); });
    EXPECT_EQ(formtest::ReturnCountOf(prefix + "M"), 3);
  }
};

// The 1095-C window's own items run before and after the common ones; every dialog is rejected and
// the self-insured question is answered No.
TEST_F(AcaMenuRunTest, Every1095CItemRunsOnce) {
  OpenWith("1095-C", "T5C", {{"JTDC", "1E"}});
  // A failed ASSERT inside OpenWith ends only that method, so the test has to stop itself before
  // it uses a window that may be null.
  if (HasFatalFailure()) return;
  Run("File", "ALE Group Member Management",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Edit Filer"); });
  Run("File", "Manage DGE Information",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Edit Filer"); });
  Run("File", "Transmittal 1094-C Options",
      [&] { script.answerDialog(QDialog::Rejected, {}, "1094-C Options"); });
  Run("Tools", "Adjust Self-Insured Indicators...",
      [&] { script.answer(DialogResult::No, "Self-insured indicators"); });
  RunCommonItems("T5C", "Employees...");
  // The XML filing run starts with the transmittal's options.
  Run("File", "Electronic Reporting...",
      [&] { script.answerDialog(QDialog::Rejected, {}, "1094-C Options"); });
  ExitForm();
}

TEST_F(AcaMenuRunTest, Every1095BItemRunsOnce) {
  OpenWith("1095-B", "T5B", {{"OriginOfPolicy", "B"}, {"JTD", true}});
  if (HasFatalFailure()) return;
  Run("File", "Sponsor Information",
      [&] { script.answerDialog(QDialog::Rejected, {}, "Edit Filer"); });
  RunCommonItems("T5B", "Responsible Individuals...");
  // Unlike in the 1095-C test, no dialog title is given here.
  Run("File", "Electronic Reporting...", [&] { script.answerDialog(QDialog::Rejected); });
  ExitForm();
}

}  // namespace
}  // namespace apptest
