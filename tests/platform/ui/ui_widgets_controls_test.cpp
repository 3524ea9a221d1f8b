// Data-aware check box, radio group, combos, lookup combo, memo and navigator: each
// follows the current record, writes through an edit it starts itself, leaves a field
// alone that cannot change, and the navigator enables exactly the moves that make sense.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "platform/ui/DbControls.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/platform/ui/ui_widgets_support.h"

namespace {

using namespace uitest;
using fvui::DbNavigator;

class ControlsTest : public WidgetTest {};

TEST_F(ControlsTest, CheckBoxOnBooleanAndOnTextValues) {
  fvui::DbCheckBox inactive("Filer Is Not Active"), active("Print indicia");
  inactive.bind(source.get(), "InActive");
  active.bind(source.get(), "Active");  // "True"/"False" text
  EXPECT_FALSE(inactive.isChecked());
  EXPECT_TRUE(active.isChecked());
  client->next();
  EXPECT_TRUE(inactive.isChecked());
  EXPECT_FALSE(active.isChecked());

  active.click();  // writes at once, in an edit it started
  EXPECT_EQ(client->state(), DatasetState::Edit);
  EXPECT_EQ(client->fieldByName("Active").asString(), "True");
  inactive.click();
  client->post();
  EXPECT_EQ(stored("B2", "Active").toString(), "True");
  EXPECT_FALSE(stored("B2", "InActive").toBool());
}

TEST_F(ControlsTest, CheckBoxStaysWhenTheFieldCannotChange) {
  fvui::DbCheckBox box;
  box.bind(source.get(), "InActive");
  source->setAutoEdit(false);
  box.click();
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(client->state(), DatasetState::Browse);
}

TEST_F(ControlsTest, RadioGroupMapsItemsToValues) {
  fvui::DbRadioGroup kind(" Kind of &Payer ");
  kind.setItems({"Agriculture (943)", "Household", "Military", "MQGE", "Railroad (CT-1)",
                 "Regular (941)", "Regular (944)"},
                {"A", "H", "M", "Q", "X", "R", "F"});
  kind.bind(source.get(), "Kind");
  EXPECT_EQ(kind.itemIndex(), 5);  // "R"
  client->next();
  EXPECT_EQ(kind.itemIndex(), 1);  // "H"
  client->last();
  EXPECT_EQ(kind.itemIndex(), -1);  // "Z" is no item's value

  kind.findChildren<QAbstractButton*>().at(2)->click();  // "Military"
  EXPECT_EQ(kind.itemIndex(), 2);
  client->post();
  EXPECT_EQ(stored("D4", "Kind").toString(), "M");

  // Without values the captions are the values.
  fvui::DbRadioGroup plain;
  plain.setItems({"EIN", "SSN", "N/A"});
  plain.bind(source.get(), "TINType");
  EXPECT_EQ(plain.itemIndex(), 2);
}

TEST_F(ControlsTest, ComboListOnlyAndTyped) {
  fvui::DbComboBox list;
  list.addItems({"SSN", "EIN", "N/A"});
  list.setListOnly(true);
  list.bind(source.get(), "TINType");
  EXPECT_EQ(list.currentText(), "EIN");
  client->next();
  EXPECT_EQ(list.currentText(), "SSN");
  list.setCurrentIndex(2);  // the user picks "N/A"
  emit list.activated(2);
  EXPECT_EQ(client->fieldByName("TINType").asString(), "N/A");
  client->post();
  EXPECT_EQ(stored("B2", "TINType").toString(), "N/A");

  fvui::DbComboBox typed;
  typed.addItems({"SSN", "EIN"});
  typed.setCharCase(fvui::CharCase::Upper);
  typed.bind(source.get(), "TINType");
  typed.lineEdit()->selectAll();
  typeText(typed.lineEdit(), "ssnx");  // upper-cased, cut to the field's size
  EXPECT_EQ(typed.currentText(), "SSN");
  client->post();
  EXPECT_EQ(stored("B2", "TINType").toString(), "SSN");
}

// A box made list-only while it is built keeps no hidden edit waiting to be freed: a walk over
// the window's controls never meets one that a later run of events frees under it. One already
// shown keeps Qt's deferred freeing (its edit may be in the middle of an event).
TEST_F(ControlsTest, ComboMadeListOnlyWhileBuiltHasNoEditLeft) {
  QWidget window;
  auto* list = new fvui::DbComboBox(&window);
  QPointer<QLineEdit> edit = list->lineEdit();
  ASSERT_TRUE(edit);
  list->setListOnly(true);
  EXPECT_FALSE(edit);
  EXPECT_TRUE(list->findChildren<QLineEdit*>().isEmpty());
  EXPECT_TRUE(list->listOnly());
  // Back to typed and list-only again, now on screen.
  list->setListOnly(false);
  window.show();
  edit = list->lineEdit();
  ASSERT_TRUE(edit);
  list->setListOnly(true);
  EXPECT_TRUE(edit);
  EXPECT_TRUE(edit->isHidden());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(edit);
}

TEST_F(ControlsTest, LookupComboListsTheLookupRowsInTheirOrderAndStoresTheKey) {
  Table states(db);
  states.setTableName("States");
  states.setIndexName("IX_NAME");
  states.open();
  states.next();  // the walk must leave the lookup cursor where it was
  const QString before = states.fieldByName("Id").asString();

  fvui::DbLookupCombo state;
  state.setLookup(&states, "Id", "Name;Id");
  state.setDropDownCount(13);
  state.setCharCase(fvui::CharCase::Upper);
  state.bind(source.get(), "State");
  EXPECT_EQ(state.currentText(), "");
  state.fillList();
  ASSERT_EQ(state.listRowCount(), 6);
  EXPECT_EQ(state.itemText(0), "AL");  // Alabama first: ordered by name
  EXPECT_EQ(state.itemText(1), "CA");
  EXPECT_EQ(state.maxVisibleItems(), 13);
  EXPECT_EQ(states.fieldByName("Id").asString(), before);

  state.setCurrentIndex(3);  // Nevada
  emit state.activated(3);
  EXPECT_EQ(client->fieldByName("State").asString(), "NV");
  state.lineEdit()->selectAll();
  typeText(state.lineEdit(), "tx");
  client->post();
  EXPECT_EQ(stored("A1", "State").toString(), "TX");
}

TEST_F(ControlsTest, MemoWritesOnPostAndFollowsTheRecord) {
  fvui::DbMemo notes;
  notes.bind(source.get(), "Notes");
  EXPECT_EQ(notes.toPlainText(), "");
  typeText(&notes, "line one");
  pressKey(&notes, Qt::Key_Return);
  typeText(&notes, "line two");
  EXPECT_EQ(client->state(), DatasetState::Edit);
  client->post();
  EXPECT_EQ(stored("A1", "Notes").toString(), "line one\nline two");
  client->next();
  EXPECT_EQ(notes.toPlainText(), "");
  client->prior();
  EXPECT_EQ(notes.toPlainText(), "line one\nline two");
}

// --- the navigator

QList<bool> enabling(const DbNavigator& nav) {
  QList<bool> out;
  for (int b = 0; b < DbNavigator::kButtonCount; ++b)
    out << nav.isEnabled(static_cast<DbNavigator::Button>(b));
  return out;
}

TEST_F(ControlsTest, NavigatorEnablesByPositionAndState) {
  DbNavigator nav;
  nav.setDataSource(source.get());
  using L = QList<bool>;
  //                     First  PgUp   Prior  Next   PgDn   Last   Ins   Del   Edit  Post   Canc
  //                     Refr
  EXPECT_EQ(enabling(nav),
            (L{false, false, false, true, true, true, true, true, true, false, false, true}));
  nav.click(DbNavigator::Next);
  EXPECT_EQ(client->fieldByName("Id").asString(), "B2");
  EXPECT_EQ(enabling(nav),
            (L{true, true, true, true, true, true, true, true, true, false, false, true}));
  nav.click(DbNavigator::Last);
  EXPECT_EQ(enabling(nav),
            (L{true, true, true, false, false, false, true, true, true, false, false, true}));
  nav.click(DbNavigator::Edit);
  EXPECT_EQ(client->state(), DatasetState::Edit);
  EXPECT_EQ(enabling(nav),
            (L{true, true, true, false, false, false, true, true, false, true, true, true}));
  nav.click(DbNavigator::Cancel);
  EXPECT_EQ(client->state(), DatasetState::Browse);
  client->close();
  EXPECT_EQ(enabling(nav), L(DbNavigator::kButtonCount, false));
}

TEST_F(ControlsTest, NavigatorPagesTwentyRowsAndReportsClicks) {
  db.startTransaction();
  for (int i = 0; i < 50; ++i)
    db.execSql("INSERT INTO {Client} (Id, Name1) VALUES (:id, 'x')",
               {{"id", QStringLiteral("P%1").arg(i, 3, 10, QChar('0'))}});
  db.commit();
  client->refresh();
  client->first();
  DbNavigator nav;
  nav.setDataSource(source.get());
  QList<DbNavigator::Button> clicks;
  nav.onClick = [&](DbNavigator::Button b) { clicks << b; };
  nav.click(DbNavigator::NextPage);
  EXPECT_EQ(client->recNo(), 21);
  nav.click(DbNavigator::PriorPage);
  EXPECT_EQ(client->recNo(), 1);
  // Back on the first row by a move that did not hit the start: the dataset is not at
  // its beginning until a move hits it, and only then do the backward buttons go grey.
  EXPECT_TRUE(nav.isEnabled(DbNavigator::PriorPage));
  nav.click(DbNavigator::PriorPage);
  EXPECT_FALSE(nav.isEnabled(DbNavigator::PriorPage));
  nav.click(DbNavigator::PriorPage);  // disabled: nothing happens, no click reported
  EXPECT_EQ(clicks, (QList<DbNavigator::Button>{DbNavigator::NextPage, DbNavigator::PriorPage,
                                                DbNavigator::PriorPage}));
  nav.setPageSize(5);
  nav.button(DbNavigator::NextPage)->click();
  EXPECT_EQ(client->recNo(), 6);
}

TEST_F(ControlsTest, NavigatorDeleteAsksFirstAndHintsCanBeSet) {
  DbNavigator nav;
  nav.setDataSource(source.get());
  nav.setVisibleButtons({DbNavigator::Prior, DbNavigator::Next, DbNavigator::Insert,
                         DbNavigator::Delete, DbNavigator::Edit});
  nav.setHints({"|Move to first record", "|Move back 20 records"});
  EXPECT_EQ(nav.button(DbNavigator::First)->statusTip(), "Move to first record");
  EXPECT_FALSE(nav.button(DbNavigator::First)->isVisibleTo(&nav));

  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.answer(fvui::DialogResult::Cancel, "Delete record?");
  nav.click(DbNavigator::Delete);
  EXPECT_EQ(client->recordCount(), 4);
  script.answer(fvui::DialogResult::Ok, "Delete record?");
  nav.click(DbNavigator::Delete);
  EXPECT_EQ(client->recordCount(), 3);
  script.verify();
  nav.setConfirmDelete(false);
  nav.click(DbNavigator::Delete);
  EXPECT_EQ(client->recordCount(), 2);
}

}  // namespace

namespace {

using namespace uitest;

TEST_F(ControlsTest, WidgetsOutliveTheirDataSourceAndDataset) {
  auto own = std::make_unique<fvui::DataSource>(client.get());
  fvui::DbEdit edit;
  edit.bind(own.get(), "Name1");
  fvui::DbCheckBox box;
  box.bind(own.get(), "InActive");
  fvui::DbGrid grid;
  grid.setColumns({{"Name1"}});
  grid.setDataSource(own.get());
  DbNavigator nav;
  nav.setDataSource(own.get());
  EXPECT_EQ(edit.text(), "Alpha Inc");
  own.reset();
  client->next();  // nothing follows any more, and nothing dangles
  EXPECT_EQ(grid.model()->rowCount(), 0);
  EXPECT_FALSE(nav.isEnabled(DbNavigator::Next));

  // A dataset going away first leaves its source inactive.
  fvui::DataSource second(client.get());
  edit.bind(&second, "Name1");
  EXPECT_EQ(edit.text(), "Bravo Co");
  source.reset();
  client.reset();
  EXPECT_FALSE(second.active());
  EXPECT_EQ(edit.text(), "");
}

}  // namespace
