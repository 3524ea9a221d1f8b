// The export options dialog: moving fields between the lists (several at once arrive in
// reverse order, the available list stays sorted), the button states, the defaults and the
// stored "?" lists, the file name's extension, and "&Begin" handing the choice to the writer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/ScriptedPrompter.h"
#include "dialogs/ExportOptions.h"
#include "tests/common/TestDir.h"

namespace {

// Each test gets a fresh dialog with four available fields and TIN selected, which is also the
// state saved as its defaults. The tests call the click handlers directly and then read the list
// widgets and buttons, without mouse events. The file dialog that BeginClick opens is answered
// through `script`, so its answer has to be queued before the click.
class ExportOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(true);
    // The names go in unsorted, so a sorted list read back shows that the dialog did the sorting.
    // SaveDefaults has to follow both setters, because ResetDefaultsClick is expected to bring
    // back these two lists.
    dialog.SetAvailableFields("Zip,City,Amount1,Name1");
    dialog.SetSelectedFields("TIN");
    dialog.SaveDefaults();
  }
  static QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  void Highlight(QListWidget* list, const QStringList& names) {
    // Dropping the old selection first makes the highlight exactly `names`. A name that is not in
    // the list is passed over silently.
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
      if (names.contains(list->item(i)->text())) list->item(i)->setSelected(true);
  }

  // Declaration order matters: `use` needs a constructed `script`, and in reverse order the dialog
  // is destroyed while both still exist.
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  TfmExportOptions dialog;
};

TEST_F(ExportOptionsTest, AvailableListStaysSortedAndSeveralFieldsArriveReversed) {
  EXPECT_EQ(Items(dialog.lbAvailable), QStringList({"Amount1", "City", "Name1", "Zip"}));
  Highlight(dialog.lbAvailable, {"Amount1", "City", "Name1"});
  dialog.IncludeClick();
  EXPECT_EQ(Items(dialog.lbSelected), QStringList({"TIN", "Name1", "City", "Amount1"}));
  EXPECT_EQ(Items(dialog.lbAvailable), QStringList({"Zip"}));
  Highlight(dialog.lbSelected, {"TIN", "City"});
  dialog.ExcludeClick();
  // Fields that go back are sorted in among those already there: City and TIN land before Zip,
  // whatever their order in the selected list was.
  EXPECT_EQ(Items(dialog.lbAvailable), QStringList({"City", "TIN", "Zip"}));
  EXPECT_EQ(dialog.GetSelectedFields(), "Name1,Amount1");
}

TEST_F(ExportOptionsTest, ButtonsFollowTheLists) {
  // TIN joins the other four here, so IncludeAllClick below moves five fields. Unlike IncludeClick
  // it keeps their sorted order, which puts Amount1 in row 0.
  dialog.ExcludeAllClick();
  EXPECT_FALSE(dialog.bBegin->isEnabled()) << "nothing selected";
  EXPECT_FALSE(dialog.bExclude->isEnabled());
  EXPECT_TRUE(dialog.bIncludeAll->isEnabled());
  dialog.IncludeAllClick();
  EXPECT_TRUE(dialog.bBegin->isEnabled());
  EXPECT_FALSE(dialog.bInclude->isEnabled());
  EXPECT_EQ(dialog.lbSelected->currentRow(), 0);
  EXPECT_FALSE(dialog.bUp->isEnabled()) << "the first field cannot move up";
  EXPECT_TRUE(dialog.bDown->isEnabled());
  dialog.DownClick();
  EXPECT_EQ(Items(dialog.lbSelected), QStringList({"City", "Amount1", "Name1", "TIN", "Zip"}));
  EXPECT_EQ(dialog.lbSelected->currentItem()->text(), "Amount1") << "the moved field stays current";
  dialog.lbSelected->setCurrentRow(4);
  // The buttons are refreshed explicitly, so the check does not depend on the row change itself
  // doing it.
  dialog.UpdateButtons();
  EXPECT_FALSE(dialog.bDown->isEnabled()) << "the last field cannot move down";
  dialog.UpClick();
  EXPECT_EQ(Items(dialog.lbSelected).at(3), "Zip");
}

TEST_F(ExportOptionsTest, ResetAndStoredListsKeepTheDefaults) {
  dialog.IncludeAllClick();
  dialog.chIncludeHeader->setChecked(false);
  dialog.ResetDefaultsClick();
  EXPECT_EQ(dialog.GetSelectedFields(), "TIN");
  EXPECT_EQ(dialog.GetAvailableFields(), "Amount1,City,Name1,Zip");
  EXPECT_TRUE(dialog.chIncludeHeader->isChecked());
  // A stored "?" names no field: with or without blanks around it, the lists stay as the reset
  // left them.
  dialog.SetSelectedFields(" ? ");
  dialog.SetAvailableFields("?");
  EXPECT_EQ(dialog.GetSelectedFields(), "TIN");
  EXPECT_EQ(dialog.GetAvailableFields(), "Amount1,City,Name1,Zip");
  // A name with a space is stored in quotes, and the quotes are gone once the list is split.
  dialog.SetSelectedFields("\"Name 1\",Zip");
  EXPECT_EQ(dialog.SelectedFieldList(), QStringList({"Name 1", "Zip"}));
}

TEST(ExportFileName, ExtensionByFilterUnlessTyped) {
  struct Case {
    const char* chosen;
    int filter;
    const char* result;
  };
  // The filter number counts from 1: 1 adds .csv, 2 and 3 add .txt. An extension already typed
  // wins over the filter, so out.csv stays as it is under filter 2.
  for (const Case& c : {Case{"/x/out", 1, "/x/out.csv"}, Case{"/x/out", 2, "/x/out.txt"},
                        Case{"/x/out", 3, "/x/out.txt"}, Case{"/x/out.dat", 1, "/x/out.dat"},
                        Case{"/x/out.csv", 2, "/x/out.csv"}}) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(ExportFileNameWithExtension(c.chosen, c.filter), c.result);
  }
}

TEST_F(ExportOptionsTest, BeginHandsTheChoiceToTheWriterAndCloses) {
  fvtest::TestDir dir;
  QString file;
  QStringList fields;
  bool header = false;
  dialog.SetFormTitle("1099-MISC");
  EXPECT_EQ(dialog.windowTitle(), "1099-MISC Export Options");
  dialog.SetOutputFileName("FV2015 ABC 1099-MISC");
  dialog.InitialFolder = dir.path();
  dialog.SetExportCallback(
      [&](TfmExportOptions& d, const QString& name, const QStringList& f, bool h) {
        EXPECT_EQ(&d, &dialog);
        file = name;
        fields = f;
        header = h;
      });
  Highlight(dialog.lbAvailable, {"Zip"});
  dialog.IncludeClick();
  // The cast to QFileDialog relies on the class name given as the last argument. Filters are
  // counted from 0 here, so value(1) is the second one, filter 2 in the case table above, and
  // "returns" comes back as returns.txt.
  script.answerDialog(
      QDialog::Accepted,
      [&dir](QDialog& d) {
        auto& fd = static_cast<QFileDialog&>(d);
        fd.selectNameFilter(fd.nameFilters().value(1));
        fd.selectFile(dir.file("returns"));
      },
      "QFileDialog");
  dialog.BeginClick();
  script.verify();
  EXPECT_EQ(file, dir.file("returns.txt"));
  EXPECT_EQ(fields, QStringList({"TIN", "Zip"}));
  EXPECT_TRUE(header);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // This has to be an ASSERT, since last() must not be called on an empty list.
  ASSERT_FALSE(script.texts().isEmpty());
  EXPECT_EQ(script.texts().last(),
            "Output has been written to file specification:\r\r" + dir.file("returns.txt"));
}

TEST_F(ExportOptionsTest, CancelledSaveDialogKeepsTheDialogOpen) {
  bool called = false;
  dialog.SetExportCallback(
      [&](TfmExportOptions&, const QString&, const QStringList&, bool) { called = true; });
  // -1 is neither Accepted nor Rejected, so finding it unchanged shows that the dialog was not
  // closed either way.
  dialog.setResult(-1);
  script.answerDialog(QDialog::Rejected, {}, "QFileDialog");
  dialog.BeginClick();
  EXPECT_FALSE(called);
  EXPECT_EQ(dialog.result(), -1);
}

}  // namespace
