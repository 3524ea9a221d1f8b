// The data-aware grid: lazy reading over a million rows, the current row kept in step
// with the dataset both ways, title clicks switching the index while keeping the row,
// the bold title of the indexed column, cell colours from the callback, Boolean check
// boxes, letter keys and the incremental search box.
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include "platform/ui/DbGrid.h"
#include "platform/ui/DbSearchBox.h"
#include "tests/platform/ui/ui_widgets_support.h"

namespace {

using namespace uitest;
using fvui::DbGrid;
using fvui::DbGridColumn;

// --- a million rows, made once for the suite

class MillionRows : public ::testing::Test {
 protected:
  static constexpr int kRows = 1000000;

  static void SetUpTestSuite() {
    dir_ = new fvtest::TestDir;
    db_ = new Database;
    db_->setFileName(dir_->file("big.db"));
    db_->connect(true);
    TableDef d;
    d.add("Counter", FieldType::Integer)
        .add("Name1", FieldType::String, 30)
        .add("Flag", FieldType::Boolean)
        .index("BIG", "Counter", IndexOption::Primary)
        .index("IX_NAME", "Name1", IndexOption::CaseInsensitive);
    db_->createTable("Big", d);
    // One prepared statement, one transaction: names run the other way round from the counters.
    db_->startTransaction();
    Statement insert = db_->prepare(
        QStringLiteral("INSERT INTO {Big} (Counter, Name1, Flag) VALUES (:c, :n, :f)"),
        {{"c", 0}, {"n", QString()}, {"f", 0}});
    const int c = insert.parameterIndex(QStringLiteral(":c"));
    const int n = insert.parameterIndex(QStringLiteral(":n"));
    const int f = insert.parameterIndex(QStringLiteral(":f"));
    for (int x = 1; x <= kRows; ++x) {
      insert.reset();
      insert.bindInt64(c, x);
      insert.bindText(n, QByteArray("N") + QByteArray::number(kRows + 1 - x).rightJustified(7, '0'));
      insert.bindInt64(f, x % 2);
      insert.run();
    }
    db_->commit();
  }
  static void TearDownTestSuite() {
    delete db_;
    delete dir_;
  }

  static fvtest::TestDir* dir_;
  static Database* db_;
};

fvtest::TestDir* MillionRows::dir_ = nullptr;
Database* MillionRows::db_ = nullptr;

TEST_F(MillionRows, GridOpensAndScrollsToTheEndReadingOnlyWhatItShows) {
  Table big(*db_);
  big.setTableName("Big");
  int loaded = 0;  // rows the dataset made current (each computes its calculated field)
  big.addCalculatedField("Twice", FieldType::Integer);
  big.onCalcFields = [&](Dataset& ds) {
    ++loaded;
    ds.fieldByName("Twice").setAsInteger(2 * ds.fieldByName("Counter").asInteger());
  };
  QElapsedTimer clock;
  clock.start();
  big.open();
  fvui::DataSource source(&big);
  DbGrid grid;
  grid.setColumns(
      {{"Counter", "ID #", 8}, {"Name1", "Name", 20}, {"Flag", "F", 3}, {"Twice", "2x", 8}});
  grid.setDataSource(&source);
  grid.resize(500, 400);
  grid.show();
  grid.grab();
  EXPECT_EQ(grid.model()->rowCount(), kRows);
  EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1), Qt::DisplayRole).toString(), "N1000000");

  // Moving one row reads the page again, and no more.
  const qint64 before = grid.gridModel()->rowsRead();
  big.next();
  grid.grab();
  EXPECT_EQ(grid.currentIndex().row(), 1);
  EXPECT_LE(grid.gridModel()->rowsRead() - before, 64);

  grid.scrollToBottom();
  grid.grab();
  const QModelIndex lastCell = grid.model()->index(kRows - 1, 3);
  EXPECT_EQ(grid.model()->data(lastCell, Qt::DisplayRole).toString(), "2000000");
  EXPECT_EQ(grid.model()->data(grid.model()->index(kRows - 1, 2), Qt::CheckStateRole).toInt(),
            Qt::Unchecked);
  EXPECT_EQ(big.recNo(), 2);  // reading for the view never moves the current record

  // Ctrl+End makes the last row current, and the dataset follows.
  pressKey(&grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(big.fieldByName("Counter").asInteger(), kRows);
  EXPECT_EQ(grid.currentIndex().row(), kRows - 1);
  grid.grab();

  EXPECT_LT(grid.gridModel()->rowsRead(), 1000);
  EXPECT_LT(loaded, 5000);
  EXPECT_LT(clock.elapsed(), 20000) << "generous bound; the reads above are the real check";
}

TEST_F(MillionRows, TitleClickOnAMillionRowsKeepsTheRow) {
  Table big(*db_);
  big.setTableName("Big");
  big.open();
  big.setRecNo(400000);
  fvui::DataSource source(&big);
  DbGrid grid;
  grid.setColumns({{"Counter", "", 8}, {"Name1", "", 20}});
  grid.setDataSource(&source);
  grid.resize(400, 300);
  grid.show();
  grid.clickTitle(1);
  EXPECT_EQ(big.indexName(), "IX_NAME");
  EXPECT_EQ(big.fieldByName("Counter").asInteger(), 400000);
  EXPECT_EQ(grid.currentIndex().row(), kRows - 400000);
  grid.grab();
  EXPECT_LT(grid.gridModel()->rowsRead(), 1000);
}

// --- a small table

class GridTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    grid.setColumns({{"Id", "Client ID", 10},
                     {"Name1", "Name", 40},
                     {"TIN", "Taxpayer ID", 11},
                     {"InActive", "Off", 3}});
    grid.setDataSource(source.get());
    grid.setRowSelect(true);
    grid.resize(600, 300);
    grid.show();
  }
  QString cell(int row, int column) {
    return grid.model()->data(grid.model()->index(row, column), Qt::DisplayRole).toString();
  }
  QString currentId() { return client->fieldByName("Id").asString(); }

  DbGrid grid;
};

TEST_F(GridTest, CurrentRowFollowsTheDatasetBothWays) {
  EXPECT_EQ(grid.currentIndex().row(), 0);
  client->last();
  EXPECT_EQ(grid.currentIndex().row(), 3);
  grid.setCurrentIndex(grid.model()->index(1, 1));  // as a click on row 2
  EXPECT_EQ(currentId(), "B2");
  pressKey(&grid, Qt::Key_Down);
  EXPECT_EQ(currentId(), "C3");
  EXPECT_EQ(cell(2, 1), "Charlie LLC");
}

TEST_F(GridTest, DeletingTheCurrentRowLeavesTheGridOnTheDatasetsNewRow) {
  grid.grab();
  client->setRecNo(4);  // the last row
  client->deleteRecord();
  EXPECT_EQ(grid.model()->rowCount(), 3);
  EXPECT_EQ(currentId(), "C3");
  EXPECT_EQ(grid.currentIndex().row(), 2);
  client->first();
  client->deleteRecord();
  EXPECT_EQ(currentId(), "B2");
  EXPECT_EQ(grid.currentIndex().row(), 0);
  EXPECT_EQ(cell(0, 1), "Bravo Co");
}

TEST_F(GridTest, ColumnsTakeTitlesWidthsAndAlignment) {
  EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Taxpayer ID");
  const int perChar = grid.fontMetrics().averageCharWidth();
  EXPECT_EQ(grid.columnWidth(1), 40 * perChar + 8);
  grid.setColumns({{"Name1", "", 0, 0, Qt::AlignRight}, {"Box1", "", 0, 77}});
  EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name1");
  EXPECT_EQ(grid.columnWidth(1), 77);
  EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0), Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(cell(0, 1), "$1,234.50");
}

// A grid given no columns shows every visible field of its dataset, in field order, titled by
// the field's label; columns set later replace them, and clearing them brings the fields back.
TEST_F(WidgetTest, AGridWithoutColumnsShowsTheDatasetsVisibleFields) {
  client->fieldByName("Notes").setVisible(false);
  client->fieldByName("TIN").setDisplayLabel("Taxpayer ID");
  DbGrid grid;
  grid.setDataSource(source.get());
  grid.resize(600, 300);
  grid.show();
  const auto titles = [&grid] {
    QStringList t;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
      t << grid.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return t;
  };
  const QStringList fields = {"Id",       "Name1",  "Taxpayer ID", "TINType", "Telephone", "State",
                              "InActive", "Active", "Kind",        "Box1",    "B1Date"};
  EXPECT_EQ(titles(), fields);
  EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1), Qt::DisplayRole).toString(), "Alpha Inc");
  EXPECT_GT(grid.columnWidth(0), 0);
  grid.setColumns({{"Name1", "Name", 20}});
  EXPECT_EQ(titles(), QStringList{"Name"});
  grid.setColumns({});
  EXPECT_EQ(titles(), fields);
  // Closed, the dataset offers no field; opened again, its fields are back.
  client->close();
  EXPECT_EQ(grid.model()->columnCount(), 0);
  client->open();
  EXPECT_TRUE(titles().contains("Name1"));
}

TEST_F(GridTest, TitleClickSwitchesTheIndexKeepsTheRowAndBoldsTheTitle) {
  client->setRecNo(3);  // C3
  auto bold = [&](int column) {
    return grid.model()->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
  };
  EXPECT_TRUE(bold(0));  // primary index CLIENT on Id
  EXPECT_FALSE(bold(1));
  grid.clickTitle(2);  // Taxpayer ID: IX_TIN
  EXPECT_EQ(client->indexName(), "IX_TIN");
  EXPECT_EQ(currentId(), "C3");
  EXPECT_TRUE(bold(2));
  EXPECT_FALSE(bold(0));
  grid.clickTitle(3);  // no index leads with InActive: nothing changes
  EXPECT_EQ(client->indexName(), "IX_TIN");

  // A window's own title handler decides instead.
  QStringList titles;
  grid.onTitleButtonClick = [&](int, const QString& field) { titles << field; };
  grid.clickTitle(1);
  EXPECT_EQ(titles, QStringList{"Name1"});
  EXPECT_EQ(client->indexName(), "IX_TIN");
}

TEST_F(GridTest, CellColoursComeFromTheCallbackWithTheRowsValues) {
  QStringList asked;
  grid.onCalcCellColors = [&](const fvui::DbGridCell& cell, fvui::DbGridCellStyle& style) {
    if (cell.column != 0) return;
    asked << cell.values->asString("Id");
    if (cell.values->asBoolean("InActive")) {
      style.background = Qt::green;
      style.strikeOut = true;
    }
  };
  grid.setCurrentIndex(grid.model()->index(3, 0));  // keep B2 unselected
  const QImage image = grid.viewport()->grab().toImage();
  EXPECT_TRUE(asked.contains("B2"));
  const QRect b2 = grid.visualRect(grid.model()->index(1, 0));
  EXPECT_EQ(image.pixelColor(b2.left() + 2, b2.center().y()), QColor(Qt::green));
  const QRect a1 = grid.visualRect(grid.model()->index(0, 0));
  EXPECT_NE(image.pixelColor(a1.left() + 2, a1.center().y()), QColor(Qt::green));
}

TEST_F(GridTest, BooleanColumnIsACheckBoxEditableOnlyWhenTheGridIs) {
  const QModelIndex b2 = grid.model()->index(1, 3);
  EXPECT_EQ(grid.model()->data(b2, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_FALSE(grid.model()->flags(b2) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(grid.model()->setData(b2, Qt::Unchecked, Qt::CheckStateRole));

  grid.setReadOnly(false);
  EXPECT_TRUE(grid.model()->flags(b2) & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(grid.model()->setData(b2, Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_EQ(currentId(), "B2");  // the grid moved there and started the edit
  EXPECT_EQ(client->state(), DatasetState::Edit);
  EXPECT_EQ(grid.model()->data(b2, Qt::CheckStateRole).toInt(), Qt::Unchecked);
  client->post();
  EXPECT_FALSE(stored("B2", "InActive").toBool());

  // Text cells edit through the field's text.
  EXPECT_TRUE(grid.model()->setData(grid.model()->index(2, 1), "Changed", Qt::EditRole));
  client->post();
  EXPECT_EQ(stored("C3", "Name1").toString(), "Changed");
}

TEST_F(GridTest, InsertedRowShowsAndGoesAwayOnCancel) {
  grid.grab();  // the rows on screen; while a record is inserted the others are not re-read
  client->append();
  EXPECT_EQ(grid.model()->rowCount(), 5);
  EXPECT_EQ(grid.currentIndex().row(), 4);
  client->fieldByName("Name1").setAsString("New One");
  EXPECT_EQ(cell(4, 1), "New One");
  EXPECT_EQ(cell(3, 1), "Delta Corp");
  client->cancel();
  EXPECT_EQ(grid.model()->rowCount(), 4);
  EXPECT_EQ(cell(3, 1), "Delta Corp");

  client->setRecNo(2);
  client->append();
  client->fieldByName("Id").setAsString("E5");
  client->fieldByName("Name1").setAsString("Echo");
  client->post();
  EXPECT_EQ(grid.model()->rowCount(), 5);
  EXPECT_EQ(cell(4, 1), "Echo");
  EXPECT_EQ(grid.currentIndex().row(), 4);
}

TEST_F(GridTest, LetterKeyMovesToTheNearestRowOfTheIndex) {
  client->setIndexName("IX_NAME");
  grid.setLetterKeyLocates(true);
  typeText(&grid, "c");
  EXPECT_EQ(currentId(), "C3");
  typeText(&grid, "B");
  EXPECT_EQ(currentId(), "B2");
  typeText(&grid, "7");  // not a letter: the grid's own business
  EXPECT_EQ(currentId(), "B2");
}

TEST_F(GridTest, SearchBoxLocatesUpperCasedAndPassesThePagingKeys) {
  client->setIndexName("IX_NAME");
  fvui::DbSearchBox search;
  search.setGrid(&grid);
  typeText(&search, "de");
  EXPECT_EQ(search.text(), "DE");
  EXPECT_EQ(currentId(), "D4");
  pressKey(&search, Qt::Key_Home);
  EXPECT_EQ(currentId(), "A1");
  pressKey(&search, Qt::Key_Down);
  EXPECT_EQ(currentId(), "B2");
  pressKey(&search, Qt::Key_End);
  EXPECT_EQ(currentId(), "D4");
  pressKey(&search, Qt::Key_Up);
  EXPECT_EQ(currentId(), "C3");
  EXPECT_EQ(search.text(), "DE");  // the keys were consumed, not typed
  EXPECT_EQ(grid.currentIndex().row(), 2);
}

}  // namespace
