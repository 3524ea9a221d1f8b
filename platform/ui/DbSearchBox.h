// The incremental search box of the data-aware grids: what is typed (upper-cased) moves
// the grid's table to the nearest row of its current index, compared without regard to
// case; Page Up, Page Down, Home, End, Up and Down typed in it move the table instead (a
// page of the grid, first, last, prior, next) and are consumed. It only moves the
// cursor; it never changes data.
#pragma once

#include <QLineEdit>
#include <functional>

namespace fvdb {
class Table;
}

namespace fvui {

class DbGrid;

class DbSearchBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit DbSearchBox(QWidget* parent = nullptr);
  // The grid whose table is searched (its data source's dataset must be a table).
  void setGrid(DbGrid* grid);
  DbGrid* grid() const { return grid_; }
  // Searches a table with no grid (Page Up/Down then move 20 rows).
  void setTable(fvdb::Table* table);
  fvdb::Table* table() const;
  // What is typed is upper-cased (on by default).
  void setUpperCase(bool on);
  // Empties the box without searching.
  void clearSearch();
  // Moves to the nearest row for the text (also done on every edit).
  void search();
  // Replaces the standard search (a window's own search for the typed text).
  std::function<void(const QString& text)> customSearch;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int pageRows() const;
  DbGrid* grid_ = nullptr;
  fvdb::Table* table_ = nullptr;
};

}  // namespace fvui
