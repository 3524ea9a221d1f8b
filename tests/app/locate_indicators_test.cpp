// The Locate dialog of the form windows in the assembled program (File > Locate..., F5): its
// Void, Efile, 1096 and Printed boxes are ticked in place, each written to the return at once
// (while the dialog is still open) and seen by the window afterwards; the other columns cannot
// be changed there, and in a locked (read-only) file no box can be ticked.
#include <QAbstractItemModel>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbGrid.h"
#include "taxchild/FormModule.h"
#include "tests/app/menu_run_fixture.h"

namespace apptest {
namespace {

// The indicator columns of the Locate grid: their field and the grid title the windows give
// them (typed from the windows' Locate grids).
struct Indicator {
  // Goes into the SQL conditions as a column name and is matched without regard to case when the
  // grid column is looked up.
  const char* field;
  const char* title;
};

// One test parameter. The order of `boxes` matters: the first test ticks them in this order and
// compares the list of written fields in the same order.
struct LocateCase {
  const char* form;  // the Forms menu item
  std::vector<Indicator> boxes;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its form
// name instead of as raw bytes.
void PrintTo(const LocateCase& c, std::ostream* os) { *os << c.form; }

const std::vector<Indicator> kBoxes = {
    {"Void", "Void"}, {"Mag", "Efile"}, {"Summary", "1096"}, {"Printed", "Printed"}};

// 3921 carries a list of its own because its window spells two titles differently, "EFile" and
// "Print".
std::vector<LocateCase> Cases() {
  return {{"1099-MISC", kBoxes},
          {"1099-INT", kBoxes},
          {"1098-C", kBoxes},
          {"5498-ESA", kBoxes},
          {"W-2G", kBoxes},
          {"3921", {{"Void", "Void"}, {"Mag", "EFile"}, {"Summary", "1096"}, {"Printed", "Print"}}}};
}

// The match is exact, case and hyphen included; an unknown name gives -1, which `Open` turns into
// a fatal failure.
int FormRow(const QString& form) {
  for (int row : fvform::RegisteredFormRows())
    if (fvform::FormIdentity(row).FormName == form) return row;
  return -1;
}

class LocateIndicatorsTest : public MenuRunTest, public ::testing::WithParamInterface<LocateCase> {
 protected:
  // A fatal assertion in here ends only this helper, so each test must check `HasFatalFailure()`
  // after calling it.
  void Open(bool locked) {
    const int row = FormRow(GetParam().form);
    ASSERT_GE(row, 0);
    const QString prefix = fvform::FormIdentity(row).TablePrefix;
    table_ = prefix + "ABC";
    // One character per form row, with '1' marking a locked form: row 3 would give "0001" followed
    // by sixty zeros. The row must stay below 64.
    QString lockedForms(64, '0');
    if (locked) lockedForms[row] = '1';
    SelectPayer({{"LockedForms", lockedForms}});
    if (HasFatalFailure()) return;
    std::vector<Values> rows;
    // Two returns with every flag off, so that a later count of 1 proves the other return was left
    // alone.
    for (const char* tin : {"123456789", "234567891"})
      rows.push_back({{"TINType", "SSN"},
                      {"TIN", tin},
                      {"Name1", QString("PAYEE ") + tin},
                      {"Void", false},
                      {"Mag", false},
                      {"Summary", false},
                      {"Printed", false}});
    formtest::AddReturnsTo(prefix, rows);
    window = OpenForm(GetParam().form);
    ASSERT_TRUE(window);
    // Confirms the lock reached the window; without it the locked test could run on an editable
    // form.
    ASSERT_EQ(window->txForm->readOnly(), locked);
  }

  // The grid column of a field; -1 when the grid has none.
  static int ColumnOf(const fvui::DbGrid& grid, const QString& field) {
    const auto& columns = grid.gridModel()->columns();
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
};

TEST_P(LocateIndicatorsTest, EachIndicatorBoxIsTickedInPlaceAndWrittenAtOnce) {
  Open(false);
  if (HasFatalFailure()) return;
  // `Counter` of the first return identifies the record, both in the SQL below and when checking
  // that the window has not moved.
  window->txForm->first();
  const int counter = window->txForm->fieldByName("Counter").asInteger();
  QStringList writtenWhileOpen;
  // `Run` calls this lambda before it clicks the item, so it only queues the answer; the inner
  // lambda does its work once the dialog is up.
  Run("File", "Locate...", [&] {
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto& dialog = static_cast<fvui::DbLookupDialog&>(d);
          fvui::DbGrid& grid = *dialog.grid();
          QAbstractItemModel& model = *grid.gridModel();
          const int at = grid.gridModel()->currentRow();
          ASSERT_GE(at, 0);
          for (const Indicator& box : GetParam().boxes) {
            const int column = ColumnOf(grid, box.field);
            ASSERT_GE(column, 0) << box.field;
            EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), box.title);
            const QModelIndex cell = model.index(at, column);
            ASSERT_TRUE(model.flags(cell) & Qt::ItemIsUserCheckable) << box.field;
            ASSERT_TRUE(model.setData(cell, Qt::Checked, Qt::CheckStateRole)) << box.field;
            QCoreApplication::processEvents();
            // Asks the database rather than the grid, while the dialog is still open, so a tick
            // held only in the grid's model does not get its field onto the list.
            if (CountWhere(QString("Counter = %1 AND %2 = 1").arg(counter).arg(box.field)) == 1)
              writtenWhileOpen << box.field;
          }
          // Every other column only finds a return.
          for (int c = 0; c < model.columnCount(); ++c) {
            const QString field = grid.gridModel()->columns()[c].field;
            bool indicator = false;
            for (const Indicator& box : GetParam().boxes)
              indicator = indicator || field.compare(box.field, Qt::CaseInsensitive) == 0;
            if (!indicator) {
              EXPECT_FALSE(model.flags(model.index(at, c)) &
                           (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
                  << field.toStdString();
            }
          }
        },
        "LocateDialog");
  });
  QStringList all;
  for (const Indicator& box : GetParam().boxes) all << box.field;
  // An assertion that fails inside the dialog leaves only that lambda; the boxes it skipped are
  // then missing from this list as well.
  EXPECT_EQ(writtenWhileOpen, all);
  // Only that return changed, and the window shows it.
  EXPECT_EQ(CountWhere("Void = 1 AND Mag = 1 AND Summary = 1 AND Printed = 1"), 1);
  EXPECT_EQ(window->txForm->fieldByName("Counter").asInteger(), counter);
  EXPECT_TRUE(window->txForm->fieldByName("Void").asBoolean());
  EXPECT_TRUE(window->txForm->fieldByName("Printed").asBoolean());
  // The ticks must not leave the window's dataset in an edit.
  EXPECT_EQ(window->txForm->state(), fvdb::DatasetState::Browse);
  // A tick taken off again is written too.
  Run("File", "Locate...", [&] {
    // Closed with Rejected this time: the count of 0 below shows that cancelling the dialog does
    // not bring the tick back.
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& dialog = static_cast<fvui::DbLookupDialog&>(d);
          fvui::DbGrid& grid = *dialog.grid();
          const int column = ColumnOf(grid, "Void");
          QAbstractItemModel& model = *grid.gridModel();
          model.setData(model.index(grid.gridModel()->currentRow(), column), Qt::Unchecked,
                        Qt::CheckStateRole);
        },
        "LocateDialog");
  });
  EXPECT_EQ(CountWhere("Void = 1"), 0);
}

TEST_P(LocateIndicatorsTest, ALockedFileCannotBeTickedInTheGrid) {
  Open(true);
  if (HasFatalFailure()) return;
  Run("File", "Locate...", [&] {
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto& dialog = static_cast<fvui::DbLookupDialog&>(d);
          fvui::DbGrid& grid = *dialog.grid();
          QAbstractItemModel& model = *grid.gridModel();
          const int at = grid.gridModel()->currentRow();
          for (const Indicator& box : GetParam().boxes) {
            const QModelIndex cell = model.index(at, ColumnOf(grid, box.field));
            // Both ways are tried: the flag that offers a check box, and a direct write that the
            // model itself must refuse.
            EXPECT_FALSE(model.flags(cell) & Qt::ItemIsUserCheckable) << box.field;
            EXPECT_FALSE(model.setData(cell, Qt::Checked, Qt::CheckStateRole)) << box.field;
          }
          QCoreApplication::processEvents();
        },
        "LocateDialog");
  });
  // Joined with OR, so a single flag set on either return fails the test.
  EXPECT_EQ(CountWhere("Void = 1 OR Mag = 1 OR Summary = 1 OR Printed = 1"), 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, LocateIndicatorsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LocateCase>& info) {
                           // GoogleTest does not allow a hyphen in a test name: "W-2G" becomes
                           // "FormW2G".
                           return "Form" + QString(info.param.form).remove('-').toStdString();
                         });

}  // namespace
}  // namespace apptest
