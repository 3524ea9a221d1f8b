// The data-aware grid: a table view over a dataset through a data source. The model
// reads rows lazily, a block around the rows the view paints, by moving the dataset
// there and back with its followers quiet, and never walks the whole table: a grid over
// a million rows opens and scrolls to its end reading only the rows it shows. The
// current row of the grid is the current record of the dataset, both ways.
// Columns are {field, title, width in characters, alignment}; a grid given none shows one
// column for each visible field of its dataset, in field order. Boolean fields show as
// check boxes; a title click can switch the table's index (the indexed column's title
// is bold); a callback colours, bolds or strikes out single cells; a letter key can
// move to the nearest row of the current index.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "platform/ui/DataSource.h"

namespace fvdb {
class Table;
}

namespace fvui {

struct DbGridColumn {
  QString field{};
  QString title{};               // empty: the field's display label
  int width = 0;                 // in average characters; 0: the field's display width
  int widthPixels = 0;           // a width in pixels instead (the windows' design-time widths)
  Qt::Alignment alignment = {};  // none: the field's alignment
  bool readOnly = false;
  // The field whose index puts the rows in this column's order (its title is bold while the
  // dataset is in that order); empty: `field`.
  QString orderField{};
};

// The values of one row as the grid read them (all fields of the dataset, calculated
// and looked-up ones included).
class DbGridRow {
 public:
  QVariant value(const QString& field) const;
  QString asString(const QString& field) const { return value(field).toString(); }
  bool asBoolean(const QString& field) const { return value(field).toBool(); }
  bool isNull(const QString& field) const {
    return !value(field).isValid() || value(field).isNull();
  }

 private:
  friend class DbGridModel;
  const QHash<QString, int>* names_ = nullptr;  // upper-cased field name -> position
  QVector<QVariant> values_;
};

struct DbGridCell {
  int row = 0;     // 0-based in the grid
  int column = 0;  // grid column
  QString field;
  const DbGridRow* values = nullptr;
  bool selected = false;
  bool current = false;  // the dataset's current record
};

struct DbGridCellStyle {
  QColor background;  // invalid: as the grid draws it
  QColor foreground;
  bool bold = false;
  bool italic = false;
  bool strikeOut = false;
};

class DbGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DbGridModel(QObject* parent = nullptr);
  ~DbGridModel() override;

  DataSource* dataSource() const { return source_; }
  void setDataSource(DataSource* source);
  fvdb::Dataset* dataSet() const;
  fvdb::Table* table() const;  // the dataset when it is a Table

  // The columns shown; an empty list: every visible field of the dataset.
  void setColumns(const QVector<DbGridColumn>& columns);
  const QVector<DbGridColumn>& columns() const { return columns_; }
  // True when the columns were set, false when they follow the dataset's fields.
  bool columnsSet() const { return !setColumns_.isEmpty(); }
  fvdb::Field* columnField(int column) const;
  void setReadOnly(bool on) { readOnly_ = on; }
  bool readOnly() const { return readOnly_; }
  // Rows read at a time (the grid makes it its page and a few).
  void setBlockSize(int rows) { blockSize_ = std::max(1, rows); }
  // The titles' font; the indexed column's title is its bold form.
  void setTitleFont(const QFont& font) { titleFont_ = font; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The grid row of the dataset's current record (-1 when none).
  int currentRow() const { return currentRow_; }
  // Moves the dataset to a grid row (posting an edit on the way, as any move does).
  void moveToRow(int row);
  // The values of a grid row, read when needed; nullptr when it cannot be read now.
  const DbGridRow* rowValues(int row) const;
  // Forget what was read and read again as the view paints (after a change the
  // dataset did not announce, or when the cell colours depend on outside state).
  void invalidate();
  // The field that leads the table's current index (empty when not a table).
  QString indexedField() const;

  // True while the model follows a change of the dataset.
  bool syncing() const { return syncing_ > 0; }
  // Rows read through the dataset since the model was made (for measuring).
  qint64 rowsRead() const { return rowsRead_; }

 signals:
  void currentRowChanged(int row);

 private:
  struct Row {
    QByteArray mark;  // bookmark
    DbGridRow values;
    QStringList texts;  // display text per column
  };
  void follow();
  void followState();
  void followRecord(fvdb::Field* field);
  bool fetchBlock(int first) const;
  const Row* rowAt(int row) const;
  Row capture() const;
  int datasetRow(int row) const;  // grid row -> dataset row (-1: the inserted row)
  void rebuildNames();
  // Without columns set: one column per visible field of the dataset.
  void followFields();
  void updateRowCount(int newCount);

  QPointer<DataSource> source_;
  QMetaObject::Connection c1_, c2_, c3_, c4_;
  QVector<DbGridColumn> columns_;     // the columns shown
  QVector<DbGridColumn> setColumns_;  // the columns set (empty: the dataset's fields)
  QHash<QString, int> names_;
  bool readOnly_ = true;
  int blockSize_ = 64;
  QFont titleFont_;
  int count_ = 0;       // rows of the dataset
  int insertRow_ = -1;  // grid row of a record being inserted
  int currentRow_ = -1;
  mutable QHash<int, Row> cache_;
  mutable Row live_;  // the current record while it is edited
  mutable qint64 rowsRead_ = 0;
  mutable bool fetching_ = false;
  int syncing_ = 0;
};

class DbGrid : public QTableView {
  Q_OBJECT
 public:
  explicit DbGrid(QWidget* parent = nullptr);

  DbGridModel* gridModel() const { return model_; }
  DataSource* dataSource() const { return model_->dataSource(); }
  void setDataSource(DataSource* source) { model_->setDataSource(source); }
  void setColumns(const QVector<DbGridColumn>& columns);
  // Column widths from their character counts and the grid's font.
  void applyColumnWidths();

  void setReadOnly(bool on);
  bool isReadOnly() const { return model_->readOnly(); }
  void setRowSelect(bool on);
  // The titles' font (the indexed column's title shows in its bold form).
  void setTitleFont(const QFont& font);
  void setShowIndicator(bool on);
  // Title clicks switch the table to the index led by the clicked column's field (when
  // one exists); onTitleButtonClick, when set, decides instead.
  void setIndexOnTitleClick(bool on) { indexOnTitleClick_ = on; }
  // A letter key moves to the nearest row of the current index for that letter (upper
  // case); other keys are the grid's.
  void setLetterKeyLocates(bool on) { letterKeyLocates_ = on; }

  std::function<void(const DbGridCell& cell, DbGridCellStyle& style)> onCalcCellColors;
  std::function<void(int column, const QString& field)> onTitleButtonClick;

  // Switches the table to the index whose first column is the field; false when none.
  bool switchIndexTo(const QString& field);
  void clickTitle(int column);  // as a click on the column's title

 signals:
  // After a title click was handled (the index may have changed).
  void titleButtonClicked(int column, const QString& field);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void followCurrentRow(int row);
  DbGridModel* model_;
  bool indexOnTitleClick_ = true;
  bool letterKeyLocates_ = false;
  bool showIndicator_ = false;
  bool following_ = false;
};

}  // namespace fvui
