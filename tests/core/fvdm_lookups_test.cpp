// The recipient and employee lookups: the lists follow posted returns (added, left alone when
// equal, updated when changed), returns without the key values are not listed, and a picked
// entry fills a new or edited return, with the state-withholding notice on 1099-MISC.
#include <QHeaderView>
#include <QPushButton>

#include "core/fvdm/LookupDialog.h"
#include "platform/ui/DbSearchBox.h"
#include "tests/core/fvdm_fixture.h"

namespace fvdmtest {
namespace {

class LookupsTest : public DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    Open();
  }
  // A client's return table of the form with the prefix, open.
  std::unique_ptr<fvdb::Table> FormTable(const QString& prefix) {
    EXPECT_TRUE(dm->EnsureFormTable(prefix, ""));
    EXPECT_TRUE(dm->EnsureFormTable(prefix, "C1"));
    auto t = std::make_unique<fvdb::Table>(dm->ZADOVeroDoreBase);
    t->setTableName(prefix + "C1");
    t->open();
    return t;
  }
  void PostReturn(fvdb::Table& t, const QVariantMap& values) {
    t.append();
    for (auto it = values.begin(); it != values.end(); ++it)
      t.fieldByName(it.key()).setValue(it.value());
    t.post();
  }
  int Count(const char* table) {
    return dm->ZADOVeroDoreBase.selectValue(QString("SELECT COUNT(*) FROM {%1}").arg(table))
        .toInt();
  }
};

TEST_F(LookupsTest, RecipientListFollowsPostedReturns) {
  auto misc = FormTable("T00A");
  PostReturn(*misc, {{"TIN", "111223333"}, {"Name1", "Payee One"}, {"City", "Dover"}});
  dm->SetRecipientLookupBuilt(true);
  dm->SyncRecipientLookup(*misc, misc->fieldByName("Counter").asInteger());
  EXPECT_EQ(Count("Recipient"), 1);
  EXPECT_FALSE(dm->RecipientLookupBuilt) << "a new list row clears the flag";

  dm->SetRecipientLookupBuilt(true);
  dm->SyncRecipientLookup(*misc, 1);
  EXPECT_EQ(Count("Recipient"), 1);
  EXPECT_TRUE(dm->RecipientLookupBuilt) << "an unchanged return changes nothing";

  misc->edit();
  misc->fieldByName("City").setAsString("Salem");
  misc->post();
  dm->SyncRecipientLookup(*misc, 1);
  EXPECT_EQ(Count("Recipient"), 1);
  EXPECT_FALSE(dm->RecipientLookupBuilt);
  EXPECT_EQ(dm->ZADOVeroDoreBase.selectValue("SELECT City FROM {Recipient}").toString(), "Salem");

  for (const QVariantMap& incomplete : {QVariantMap{{"TIN", "222334444"}, {"Name1", "  "}},
                                        QVariantMap{{"TIN", " "}, {"Name1", "No Tin"}}}) {
    PostReturn(*misc, incomplete);
    dm->SyncRecipientLookup(*misc, 2);
  }
  EXPECT_EQ(Count("Recipient"), 1) << "a return without TIN or name is not listed";
}

TEST_F(LookupsTest, EmployeeNeedsBothNames) {
  auto w2 = FormTable("T0W2");
  PostReturn(*w2, {{"TIN", "333445555"}, {"FirstName", ""}, {"LastName", "Ray"}});
  dm->SyncEmployeeLookup(*w2, 1);
  EXPECT_EQ(Count("Employee"), 0);
  PostReturn(
      *w2, {{"TIN", "333445555"}, {"FirstName", "Bo"}, {"LastName", "Ray"}, {"CountryCode", "CA"}});
  dm->SyncEmployeeLookup(*w2, 2);
  EXPECT_EQ(dm->ZADOVeroDoreBase.select("SELECT TIN, FirstName, LastName, CountryCode FROM "
                                        "{Employee}"),
            QVector<fvdb::Row>({fvdb::Row({"333445555", "Bo", "Ray", "CA"})}));
}

TEST_F(LookupsTest, PickingARecipientFillsTheReturn) {
  auto misc = FormTable("T00A");
  PostReturn(*misc, {{"TIN", "111223333"}, {"Name1", "Payee One"}, {"Street", "1 Elm"}});
  dm->SyncRecipientLookup(*misc, 1);
  dm->Recipient.first();
  dm->Recipient.edit();
  dm->Recipient.fieldByName("Withhold").setAsBoolean(true);
  dm->Recipient.post();
  misc->first();

  // Browsing: a new return filled with the chosen entry, the notice in red.
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& lookup = static_cast<fvui::DbLookupDialog&>(d);
        EXPECT_EQ(lookup.windowTitle(), "Lookup...");
        EXPECT_EQ(lookup.okButton()->text(), "&Select");
        lookup.searchBox()->setText("1112");
        lookup.searchBox()->search();
      },
      "RecipientLookup");
  EXPECT_TRUE(dm->PickRecipient(*misc));
  EXPECT_EQ(misc->state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(misc->fieldByName("Name1").asString(), "Payee One");
  EXPECT_EQ(misc->fieldByName("Street").asString(), "1 Elm");
  EXPECT_TRUE(main.calls.contains("SetStatusColor(#ff0000)"));
  EXPECT_TRUE(main.calls.contains("ShowStatusText(STATE W/H REQUIRED FOR Payee One)"));
  misc->cancel();

  // Editing: No to the warning leaves the return as it was.
  misc->first();
  misc->edit();
  misc->fieldByName("Name1").setAsString("Typed");
  script.answerDialog(QDialog::Accepted, {}, "RecipientLookup");
  script.answer(fvui::DialogResult::No, "Taxpayer information will be overwritten!");
  EXPECT_FALSE(dm->PickRecipient(*misc));
  EXPECT_EQ(misc->fieldByName("Name1").asString(), "Typed");
  EXPECT_EQ(script.prompts().last().text,
            "You are currently in an \"Edit\" mode!\r\n\r\nTaxpayer information will be "
            "overwritten!\r\n\r\nAre you sure?");
  EXPECT_EQ(script.prompts().last().defaultButton, 1) << "No is the default";
  misc->cancel();

  // Cancelled dialog: nothing happens.
  script.answerDialog(QDialog::Rejected, {}, "RecipientLookup");
  EXPECT_FALSE(dm->PickRecipient(*misc));
  EXPECT_EQ(misc->state(), fvdb::DatasetState::Browse);
  script.verify();
}

TEST_F(LookupsTest, WithholdingNoticeOnlyOnMiscAndW2G) {
  auto interest = FormTable("T006");
  PostReturn(*interest, {{"TIN", "111223333"}, {"Name1", "Payee One"}});
  dm->SyncRecipientLookup(*interest, 1);
  dm->Recipient.first();
  dm->Recipient.edit();
  dm->Recipient.fieldByName("Withhold").setAsBoolean(true);
  dm->Recipient.post();
  main.calls.clear();
  dm->RunLookupDialog = [](fvdb::Table& list, bool employees) {
    EXPECT_FALSE(employees);
    return list.findKey({"111223333"});
  };
  EXPECT_TRUE(dm->PickRecipient(*interest));
  EXPECT_TRUE(main.calls.isEmpty()) << main.calls.join(";").toStdString();
  interest->cancel();
}

TEST_F(LookupsTest, PickingIntoALockedFormStops) {
  auto misc = FormTable("T00A");
  PostReturn(*misc, {{"TIN", "111223333"}, {"Name1", "Payee One"}});
  dm->SyncRecipientLookup(*misc, 1);
  fvdb::Table locked(dm->ZADOVeroDoreBase);
  locked.setTableName("T00AC1");
  locked.setReadOnly(true);
  locked.open();
  dm->RunLookupDialog = [](fvdb::Table&, bool) { return true; };
  script.answer(fvui::DialogResult::Ok, "File is locked and cannot be altered");
  EXPECT_ANY_THROW(dm->PickRecipient(locked));
  script.verify();
}

TEST_F(LookupsTest, PickingAnEmployeeAndDeletingFromTheList) {
  auto w2 = FormTable("T0W2");
  PostReturn(*w2, {{"TIN", "333445555"}, {"FirstName", "Bo"}, {"LastName", "Ray"}});
  dm->SyncEmployeeLookup(*w2, 1);
  w2->first();
  script.answerDialog(QDialog::Accepted, {}, "EmployeeLookup");
  EXPECT_TRUE(dm->PickEmployee(*w2));
  EXPECT_EQ(w2->state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(w2->fieldByName("LastName").asString(), "Ray");
  w2->cancel();

  // The list's Delete button asks with the employee's name.
  script.answer(fvui::DialogResult::Yes, "Okay to delete\r\nBo Ray?");
  fvdm::LookupDeleteClick(dm->Employee, true);
  EXPECT_EQ(Count("Employee"), 0);
  fvdm::LookupDeleteClick(dm->Employee, true);  // empty list: nothing asked
  fvdm::LookupHelpClick(*dm);
  EXPECT_EQ(
      main.calls.mid(main.calls.size() - 2),
      QStringList({"ExplainBadInstallation(Unable to load HTML Help!)", "ShowHelpContext(1720)"}));
  script.verify();
}

// Both lookups open wide enough for every column, each title whole: a user never has to scroll
// sideways to see the name or the "WH" box.
TEST_F(LookupsTest, LookupsOpenWithEveryColumnAndTitleInView) {
  struct Case {
    fvdb::Table* list;
    bool employees;
  };
  for (const Case& c : {Case{&dm->Recipient, false}, Case{&dm->Employee, true}}) {
    auto dialog = fvdm::MakeLookupDialog(*dm, *c.list, c.employees);
    dialog->show();
    fvui::DbGrid* grid = dialog->grid();
    QHeaderView* header = grid->horizontalHeader();
    int total = 0;
    for (int col = 0; col < grid->model()->columnCount(); ++col) {
      EXPECT_GE(grid->columnWidth(col), header->sectionSizeHint(col))
          << (c.employees ? "employees" : "recipients") << " column " << col;
      total += grid->columnWidth(col);
    }
    EXPECT_GE(grid->viewport()->width(), total) << (c.employees ? "employees" : "recipients");
    dialog->hide();
  }
}

}  // namespace
}  // namespace fvdmtest
