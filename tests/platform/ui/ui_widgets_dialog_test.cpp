// Dialogs over tables: the lookup dialog (incremental search on the chosen index, search
// by, title buttons, user buttons, custom search, close hook, confirmed delete) and the
// record-view dialog (controls by field type, OK posts, Cancel cancels), answered by a
// scripted prompter.
#include <QComboBox>
#include <QPushButton>

#include "platform/ui/DbControls.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbSearchBox.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/platform/ui/ui_widgets_support.h"

namespace {

using namespace uitest;
using fvui::DbLookupDialog;
using fvui::DbRecordViewDialog;
using fvui::DialogResult;

class DialogTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    lookup.setTable(client.get());
    lookup.setColumns({{"Id", "Client ID", 8},
                       {"Name1", "Name", 30},
                       {"TIN", "Taxpayer ID", 11},
                       {"InActive", "WH", 3}});
    lookup.setSearchIndexes({{"Client ID", "CLIENT"}, {"Name", "IX_NAME"}, {"TIN", "IX_TIN"}});
  }
  QString currentId() { return client->fieldByName("Id").asString(); }

  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  DbLookupDialog lookup;
};

TEST_F(DialogTest, LookupSearchesTheChosenIndexAndConfirms) {
  lookup.okButton()->setText("&Select");
  int inits = 0;
  lookup.onInitDialog = [&](DbLookupDialog&) { ++inits; };
  script.answerDialog(QDialog::Accepted, [&](QDialog&) {
    lookup.searchByBox()->setCurrentIndex(1);
    emit lookup.searchByBox()->activated(1);
    EXPECT_EQ(client->indexName(), "IX_NAME");
    typeText(lookup.searchBox(), "ch");
    EXPECT_EQ(lookup.searchBox()->text(), "CH");
    EXPECT_EQ(currentId(), "C3");
    lookup.okButton()->click();
  });
  EXPECT_TRUE(lookup.execute());
  EXPECT_EQ(currentId(), "C3");
  EXPECT_EQ(inits, 1);
  script.verify();

  script.answerDialog(QDialog::Rejected);
  EXPECT_FALSE(lookup.execute());
}

TEST_F(DialogTest, TitleClickChangesTheIndexAndTheSearchByChoice) {
  script.answerDialog(QDialog::Rejected, [&](QDialog&) {
    typeText(lookup.searchBox(), "X");
    lookup.grid()->clickTitle(2);
    EXPECT_EQ(client->indexName(), "IX_TIN");
    EXPECT_EQ(lookup.searchByBox()->currentText(), "TIN");
    EXPECT_EQ(lookup.searchBox()->text(), "");
    typeText(lookup.searchBox(), "4");
    EXPECT_EQ(currentId(), "D4");
  });
  lookup.execute();
  script.verify();
}

TEST_F(DialogTest, CustomSearchUserButtonsAndCloseHook) {
  QStringList searched;
  lookup.onPerformCustomSearch = [&](DbLookupDialog& d, const QString& text) {
    searched << text;
    d.table()->findNearest({text});
  };
  lookup.setUserButtons({"Delete", "Help"});
  QList<int> pressed;
  lookup.onUserButton = [&](DbLookupDialog&, int i) { pressed << i; };
  bool closedAccepted = false;
  lookup.onCloseDialog = [&](DbLookupDialog& d, bool accepted) {
    closedAccepted = accepted;
    if (d.table()->state() == DatasetState::Edit) d.table()->post();  // a changed "WH" box
  };
  lookup.grid()->setReadOnly(false);
  script.answerDialog(QDialog::Accepted, [&](QDialog&) {
    typeText(lookup.searchBox(), "b");
    EXPECT_EQ(currentId(), "B2");
    lookup.userButton(1)->click();
    lookup.userButton(0)->click();
    QAbstractItemModel* m = lookup.grid()->model();
    m->setData(m->index(1, 3), Qt::Unchecked, Qt::CheckStateRole);
  });
  EXPECT_TRUE(lookup.execute());
  EXPECT_EQ(searched, QStringList{"B"});
  EXPECT_EQ(pressed, (QList<int>{1, 0}));
  EXPECT_TRUE(closedAccepted);
  EXPECT_EQ(client->state(), DatasetState::Browse);
  EXPECT_FALSE(stored("B2", "InActive").toBool());
}

TEST_F(DialogTest, CtrlDeleteAsksBeforeDeleting) {
  lookup.setConfirmDelete(true);
  script.answerDialog(QDialog::Rejected, [&](QDialog&) {
    pressKey(lookup.grid(), Qt::Key_Delete, Qt::ControlModifier);
    pressKey(lookup.grid(), Qt::Key_Delete, Qt::ControlModifier);
  });
  script.answer(DialogResult::Cancel, "Delete record?");
  script.answer(DialogResult::Ok, "Delete record?");
  lookup.execute();
  script.verify();
  EXPECT_EQ(client->recordCount(), 3);
  EXPECT_EQ(stored("A1", "Id").toString(), "<missing>");
}

TEST_F(DialogTest, RecordViewBuildsControlsByTypeAndOkPosts) {
  DbRecordViewDialog view;
  view.setWindowTitle("ALE Group Management");
  view.setDataSource(source.get());
  view.setFields({{"Name1", "&ALE Group Member Name", "", fvui::CharCase::Normal, true},
                  {"TIN", "&EIN", "{*9#}"},
                  {"InActive", "Inactive"},
                  {"B1Date", "Date"},
                  {"Box1", "Amount"}});
  EXPECT_TRUE(qobject_cast<fvui::DbCapEdit*>(view.control("Name1")));
  EXPECT_TRUE(qobject_cast<fvui::DbCheckBox*>(view.control("InActive")));
  EXPECT_TRUE(qobject_cast<fvui::DbDateEdit*>(view.control("B1Date")));
  EXPECT_TRUE(qobject_cast<fvui::DbMoneyEdit*>(view.control("Box1")));
  EXPECT_EQ(static_cast<fvui::DbEdit*>(view.control("TIN"))->picture(), "{*9#}");

  script.answerDialog(QDialog::Accepted, [&](QDialog&) {
    view.navigator()->click(fvui::DbNavigator::Insert);
    auto* name = static_cast<fvui::DbEdit*>(view.control("Name1"));
    typeText(name, "new member");
    EXPECT_EQ(name->text(), "New Member");
    client->fieldByName("Id").setAsString("M1");
    typeText(view.control("TIN"), "12-3456789");
  });
  EXPECT_TRUE(view.execute());
  EXPECT_EQ(client->state(), DatasetState::Browse);
  EXPECT_EQ(stored("M1", "Name1").toString(), "New Member");
  EXPECT_EQ(stored("M1", "TIN").toString(), "123456789");

  script.answerDialog(QDialog::Rejected, [&](QDialog&) {
    typeText(view.control("TIN"), "9");
    EXPECT_EQ(client->state(), DatasetState::Edit);
  });
  EXPECT_FALSE(view.execute());
  EXPECT_EQ(client->state(), DatasetState::Browse);
  EXPECT_EQ(stored("M1", "TIN").toString(), "123456789");
  script.verify();
}

}  // namespace
