// The data-aware grid: lazy block reads through the dataset, the current row kept in
// step with the dataset's current record, title clicks, letter keys and cell colours.
#include "platform/ui/DbGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "platform/db/Table.h"
#include "platform/ui/Guard.h"

namespace fvui {

using fvdb::Dataset;
using fvdb::DatasetState;
using fvdb::Field;
using fvdb::FieldType;

namespace {

// True while the current record holds unposted input; the grid then reads that record live and
// leaves the cached rows alone.
bool editingState(DatasetState s) { return s == DatasetState::Edit || s == DatasetState::Insert; }

// Paints the cells with the colours and font the grid's callback gives them.
class DbGridDelegate : public QStyledItemDelegate {
 public:
  explicit DbGridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  // Adds the callback's colours and font to the standard look. Asking for the row may start a
  // block read from inside painting; when no row can be had, the cell keeps its standard look.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!grid_->onCalcCellColors) return;
    DbGridModel* model = grid_->gridModel();
    const DbGridRow* row = model->rowValues(index.row());
    if (!row) return;
    DbGridCell cell;
    cell.row = index.row();
    cell.column = index.column();
    cell.field = model->columns().value(index.column()).field;
    // Points into the model's row cache or its live row, so the callback must not keep the pointer
    // after it returns.
    cell.values = row;
    cell.selected = option->state & QStyle::State_Selected;
    cell.current = index.row() == model->currentRow();
    DbGridCellStyle style;
    grid_->onCalcCellColors(cell, style);
    if (style.bold || style.italic || style.strikeOut) {
      // Bold and italic add to what the font already has, while strike-out is set outright from
      // the style.
      option->font.setBold(option->font.bold() || style.bold);
      option->font.setItalic(option->font.italic() || style.italic);
      option->font.setStrikeOut(style.strikeOut);
      // The option carries metrics of its own, which would go on describing the old font if they
      // were not replaced.
      option->fontMetrics = QFontMetrics(option->font);
    }
    // A selected cell is painted with the palette's highlight colours, so its colours go there;
    // the background brush and text colour serve the other cells.
    if (cell.selected) {
      if (style.background.isValid())
        option->palette.setColor(QPalette::Highlight, style.background);
      if (style.foreground.isValid())
        option->palette.setColor(QPalette::HighlightedText, style.foreground);
    } else {
      if (style.background.isValid()) option->backgroundBrush = style.background;
      if (style.foreground.isValid()) option->palette.setColor(QPalette::Text, style.foreground);
    }
  }

 private:
  DbGrid* grid_;
};

}  // namespace

// ---------------------------------------------------------------- DbGridRow

QVariant DbGridRow::value(const QString& field) const {
  // Field names are matched without regard to case, through the upper-cased keys made by
  // rebuildNames. A row without a name map, or an unknown name, gives an invalid QVariant.
  if (!names_) return QVariant();
  const auto it = names_->constFind(field.toUpper());
  return it == names_->constEnd() ? QVariant() : values_.value(*it);
}

// ---------------------------------------------------------------- DbGridModel

DbGridModel::DbGridModel(QObject* parent) : QAbstractTableModel(parent) {}

DbGridModel::~DbGridModel() = default;

void DbGridModel::setDataSource(DataSource* source) {
  // Drops the old source's signals first, so that only the new source drives the model.
  for (auto* c : {&c1_, &c2_, &c3_, &c4_}) QObject::disconnect(*c);
  source_ = source;
  if (source_) {
    // The order matters: names and columns must describe the newly opened dataset before follow()
    // tells the view to ask for rows, because capture() uses both.
    c1_ = connect(source_, &DataSource::activeChanged, this, [this] {
      rebuildNames();
      followFields();
      follow();
    });
    c2_ = connect(source_, &DataSource::stateChanged, this, [this] { followState(); });
    // A signal with a field means that only this value changed, so repainting the current row is
    // enough; a null field means the record or the whole set may have changed.
    c3_ = connect(source_, &DataSource::dataChanged, this, [this](Field* f) {
      if (f) {
        followRecord(f);
      } else {
        follow();
      }
    });
    c4_ = connect(source_, &QObject::destroyed, this, [this] {
      // Cleared before follow(), which then finds no dataset, drops to zero rows and sets the
      // current row to -1.
      source_ = nullptr;
      follow();
    });
  }
  rebuildNames();
  followFields();
  follow();
}

// Null without a source or while it is inactive, so callers need just this one check.
Dataset* DbGridModel::dataSet() const {
  return source_ && source_->active() ? source_->dataSet() : nullptr;
}

fvdb::Table* DbGridModel::table() const { return dynamic_cast<fvdb::Table*>(dataSet()); }

void DbGridModel::setColumns(const QVector<DbGridColumn>& columns) {
  // Remembered apart from columns_, because followFields() leaves the columns alone as long as
  // this list is not empty. An empty list hands the choice back to the dataset's visible fields.
  setColumns_ = columns;
  if (columns.isEmpty()) {
    followFields();
    return;
  }
  beginResetModel();
  columns_ = columns;
  cache_.clear();
  endResetModel();
  // A model reset makes the view lose its current index; this signal lets the grid select the
  // dataset's row again.
  emit currentRowChanged(currentRow_);
}

void DbGridModel::followFields() {
  if (!setColumns_.isEmpty()) return;
  QVector<DbGridColumn> columns;
  if (Dataset* ds = dataSet())
    for (Field* f : ds->fields())
      if (f->visible()) columns.push_back(DbGridColumn{f->fieldName()});
  auto same = [](const QVector<DbGridColumn>& a, const QVector<DbGridColumn>& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
      if (a[i].field != b[i].field) return false;
    return true;
  };
  // Without this check, each activation would reset the view even when the same fields came back
  // in the same order.
  if (same(columns, columns_)) return;
  beginResetModel();
  columns_ = columns;
  cache_.clear();
  endResetModel();
  emit currentRowChanged(currentRow_);
}

Field* DbGridModel::columnField(int column) const {
  Dataset* ds = dataSet();
  if (!ds || column < 0 || column >= columns_.size()) return nullptr;
  return ds->findField(columns_[column].field);
}

void DbGridModel::rebuildNames() {
  names_.clear();
  if (Dataset* ds = dataSet())
    for (Field* f : ds->fields()) names_.insert(f->fieldName().toUpper(), f->index());
}

int DbGridModel::rowCount(const QModelIndex& parent) const {
  // Counts the record being inserted as an extra row, as it is not among the dataset's count. A
  // valid parent gives 0 because a table has no child rows.
  return parent.isValid() ? 0 : count_ + (insertRow_ >= 0 ? 1 : 0);
}

int DbGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_.size();
}

// Turns a view row into a zero-based dataset row, the key of the cache. With insertRow_ at 2, view
// rows 0 and 1 stay as they are, row 2 gives -1 (the new record, not in the set yet) and row 3
// gives 2.
int DbGridModel::datasetRow(int row) const {
  if (insertRow_ < 0 || row < insertRow_) return row;
  return row == insertRow_ ? -1 : row - 1;
}

void DbGridModel::updateRowCount(int newCount) {
  const int oldRows = rowCount();
  const int newRows = newCount;
  if (newRows > oldRows) {
    beginInsertRows(QModelIndex(), oldRows, newRows - 1);
    endInsertRows();
  } else if (newRows < oldRows) {
    beginRemoveRows(QModelIndex(), newRows, oldRows - 1);
    endRemoveRows();
  }
}

// Brings row count, insert row and current row into step with the dataset, then has cells and
// headers redrawn. It does nothing during a block read, whose cursor moves would otherwise empty
// the cache being filled.
void DbGridModel::follow() {
  if (fetching_) return;
  // Row changes below may make the view pick another current row; that must not move
  // the dataset.
  ++syncing_;
  // A counter with a destructor, so that nested calls and exceptions still leave syncing_
  // balanced; if it stayed above zero, the grid would no longer move the dataset.
  struct Done {
    int& n;
    ~Done() { --n; }
  } done{syncing_};
  Dataset* ds = dataSet();
  const DatasetState state = ds ? ds->state() : DatasetState::Inactive;
  // While a record is edited or inserted the other rows are as they were; only the
  // record itself is live. Anything else may have changed every row.
  if (!editingState(state)) cache_.clear();
  const int rows = ds ? ds->recordCount() : 0;  // without a record being inserted
  int insertAt = -1;
  if (state == DatasetState::Insert) {
    // Appended at the end, inserted before the row that was current.
    insertAt = insertRow_ >= 0                ? insertRow_
               : ds->eof() || currentRow_ < 0 ? rows
                                              : std::min(currentRow_, rows);
  }
  // The insert row may appear or vanish in the middle of the rows, so the view is reset; plain
  // growing or shrinking at the end goes through updateRowCount().
  if (insertAt != insertRow_) {
    beginResetModel();
    count_ = rows;
    insertRow_ = insertAt;
    endResetModel();
  } else {
    updateRowCount(rows + (insertAt >= 0 ? 1 : 0));
    count_ = rows;
  }
  if (!ds) {
    currentRow_ = -1;
  } else if (state == DatasetState::Insert) {
    currentRow_ = insertRow_;
  } else {
    // recNo() counts from 1, view rows from 0.
    currentRow_ = ds->isEmpty() ? -1 : ds->recNo() - 1;
  }
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  // The bold title depends on the active index and the row marker on the current row and state, so
  // both headers are redrawn as well.
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
  emit currentRowChanged(currentRow_);
}

// The state shows only in the current row's marker, so only that header section is redrawn.
void DbGridModel::followState() {
  if (fetching_) return;
  if (currentRow_ >= 0 && currentRow_ < rowCount())
    emit headerDataChanged(Qt::Vertical, currentRow_, currentRow_);
}

void DbGridModel::followRecord(Field*) {
  if (fetching_ || currentRow_ < 0 || currentRow_ >= rowCount() || columnCount() == 0) return;
  emit dataChanged(index(currentRow_, 0), index(currentRow_, columnCount() - 1));
}

// Copies the dataset's current record, so the cursor must already stand on the wanted row. The
// values are stored in the order of fields() and looked up by Field::index(), so the two must
// agree.
DbGridModel::Row DbGridModel::capture() const {
  Dataset* ds = source_->dataSet();
  Row row;
  row.mark = ds->bookmark();
  // Rows share the model's name map by pointer instead of copying it, so no row may outlive the
  // model.
  row.values.names_ = &names_;
  row.values.values_.reserve(ds->fieldCount());
  for (Field* f : ds->fields()) row.values.values_.push_back(f->value());
  // Display texts come first, one per column; an editable grid appends the edit texts in the same
  // order. data() relies on this layout.
  row.texts.reserve(columns_.size() * (readOnly_ ? 1 : 2));
  for (const DbGridColumn& c : columns_) {
    Field* f = ds->findField(c.field);
    row.texts << (f && f->dataType() != FieldType::Boolean ? f->displayText() : QString());
  }
  if (!readOnly_) {
    for (const DbGridColumn& c : columns_) {
      Field* f = ds->findField(c.field);
      row.texts << (f ? f->text() : QString());
    }
  }
  return row;
}

// Reads up to blockSize_ records from dataset row "first" into the cache by moving the real
// cursor, then puts it back. It refuses outside Browse state, so while a record is edited or
// inserted, rows not yet cached stay blank.
bool DbGridModel::fetchBlock(int first) const {
  Dataset* ds = dataSet();
  if (!ds || fetching_ || ds->state() != DatasetState::Browse || ds->isEmpty()) return false;
  // Set before the first move: the follow methods then ignore signals caused by the read, and a
  // nested request for rows is turned down.
  fetching_ = true;
  QuietReads quiet;  // bound widgets do not follow these moves
  const fvdb::Bookmark mark = ds->bookmark();
  ds->disableControls();
  try {
    const int here = currentRow_;
    // A near block is reached by a relative move, a far one by record number. With a block size of
    // 20 and row 10 current, row 40 is 30 away, within 40, so the cursor moves by 30; row 100 is
    // reached as record 101.
    if (here >= 0 && std::abs(first - here) <= 2 * blockSize_) {
      ds->moveBy(first - here);
    } else {
      ds->setRecNo(first + 1);
    }
    for (int at = first; at < first + blockSize_ && at < count_; ++at) {
      cache_.insert(at, capture());
      ++rowsRead_;
      // Stops early when the dataset ends before count_ says it should.
      if (ds->moveBy(1) == 0) break;
    }
    // Done while controls are still disabled, so that they are enabled again with the original
    // record current.
    if (!mark.isEmpty()) ds->returnTo(mark);
  } catch (...) {
    ds->enableControls();
    fetching_ = false;
    throw;
  }
  ds->enableControls();
  // Cleared only after enableControls(), so that signals sent by that call are still ignored.
  fetching_ = false;
  return true;
}

// Finds a view row in the live record or the cache, reading a block on a miss. The pointer stays
// good only until the next call, which may overwrite live_ or empty the cache.
const DbGridModel::Row* DbGridModel::rowAt(int row) const {
  Dataset* ds = dataSet();
  if (!ds || row < 0 || row >= rowCount()) return nullptr;
  // The record being edited is read live from the dataset.
  if (row == currentRow_ && editingState(ds->state())) {
    live_ = capture();
    return &live_;
  }
  const int r = datasetRow(row);
  if (r < 0) return nullptr;
  auto it = cache_.constFind(r);
  if (it == cache_.constEnd()) {
    // Keep the cache small: a grid shows a page or two at a time.
    if (cache_.size() > 8 * blockSize_) cache_.clear();
    try {
      // The view asks top row first: read from there down, a page at a time (near the
      // end, the last page).
      if (!fetchBlock(std::max(0, std::min(r, count_ - blockSize_)))) return nullptr;
    } catch (const std::exception& e) {
      // A failed read is logged and leaves the row blank, instead of throwing into the view that
      // asked for the data.
      qWarning("grid: cannot read rows: %s", e.what());
      return nullptr;
    }
    it = cache_.constFind(r);
    if (it == cache_.constEnd()) return nullptr;
  }
  return &*it;
}

const DbGridRow* DbGridModel::rowValues(int row) const {
  const Row* r = rowAt(row);
  return r ? &r->values : nullptr;
}

QVariant DbGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() >= columns_.size()) return QVariant();
  const DbGridColumn& column = columns_[index.column()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::CheckStateRole: {
      Dataset* ds = dataSet();
      if (!ds) return QVariant();
      const Row* row = rowAt(index.row());
      if (!row) return QVariant();
      Field* f = ds->findField(column.field);
      if (!f) return QVariant();
      // Boolean fields show only a check box, so they answer the check role and give no text;
      // other fields do the reverse.
      if (f->dataType() == FieldType::Boolean) {
        if (role != Qt::CheckStateRole) return QVariant();
        return row->values.value(column.field).toBool() ? Qt::Checked : Qt::Unchecked;
      }
      if (role == Qt::CheckStateRole) return QVariant();
      // Edit texts lie behind the display texts: with 3 columns, column 1 has its display text at
      // 1 and its edit text at 4. A read-only grid holds no edit texts and answers with the
      // display text.
      const int at = index.column() + (role == Qt::EditRole && !readOnly_ ? columns_.size() : 0);
      return row->texts.value(at);
    }
    case Qt::TextAlignmentRole: {
      Qt::Alignment a = column.alignment;
      if (!a) {
        Field* f = columnField(index.column());
        a = f ? f->alignment() : Qt::AlignLeft;
        if (f && f->dataType() == FieldType::Boolean) a = Qt::AlignHCenter;
      }
      return QVariant::fromValue(a | Qt::AlignVCenter);
    }
    default:
      return QVariant();
  }
}

Qt::ItemFlags DbGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Editing has to be allowed at every level: grid, column, field and dataset. Fields that are not
  // of kind Data are never editable.
  if (!index.isValid() || readOnly_ || columns_.value(index.column()).readOnly) return f;
  Field* field = columnField(index.column());
  if (!field || field->readOnly() || field->fieldKind() != fvdb::FieldKind::Data ||
      !field->dataset().canModify())
    return f;
  return f |
         (field->dataType() == FieldType::Boolean ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool DbGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Reuses flags() as the gate, so a write is refused wherever the view would not offer editing.
  const Qt::ItemFlags f = flags(index);
  const bool check = role == Qt::CheckStateRole && (f & Qt::ItemIsUserCheckable);
  const bool edit = role == Qt::EditRole && (f & Qt::ItemIsEditable);
  if (!check && !edit) return false;
  // The edit acts on the dataset's current record, so the cursor must be on this row before edit()
  // is called.
  moveToRow(index.row());
  Field* field = columnField(index.column());
  // A field is found only through an active source, so source_ is set when edit() is reached.
  if (!field || !source_->edit()) return false;
  if (check) {
    field->setAsBoolean(value.toInt() == Qt::Checked);
  } else {
    field->setText(value.toString());
  }
  return true;
}

// Only the leading field of the active index counts. The result is empty when the dataset is not a
// Table.
QString DbGridModel::indexedField() const {
  fvdb::Table* t = table();
  return t ? t->indexFieldNames().value(0) : QString();
}

QVariant DbGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columns_.size()) return QVariant();
    const DbGridColumn& c = columns_[section];
    if (role == Qt::DisplayRole) {
      if (!c.title.isEmpty()) return c.title;
      Field* f = columnField(section);
      return f ? f->displayLabel() : c.field;
    }
    if (role == Qt::FontRole) {
      const QString key = indexedField();
      // orderField lets a column that shows one field be marked as ordered by another.
      const QString& ordered = c.orderField.isEmpty() ? c.field : c.orderField;
      if (!key.isEmpty() && key.compare(ordered, Qt::CaseInsensitive) == 0) {
        QFont bold = titleFont_;
        bold.setBold(true);
        return bold;
      }
    }
    return QVariant();
  }
  if (role == Qt::DisplayRole && section == currentRow_) {
    Dataset* ds = dataSet();
    if (!ds) return QVariant();
    switch (ds->state()) {
      case DatasetState::Edit:
        return QStringLiteral("I");
      case DatasetState::Insert:
        return QStringLiteral("*");
      default:
        return QString(QChar(0x25B6));
    }
  }
  if (role == Qt::DisplayRole) return QString();
  return QVariant();
}

// Moves the dataset to a view row. The row of a record being inserted has no dataset row and is
// ignored, as are the current row and rows out of range.
void DbGridModel::moveToRow(int row) {
  Dataset* ds = dataSet();
  if (!ds || row == currentRow_ || row < 0 || row >= rowCount()) return;
  const int r = datasetRow(row);
  if (r < 0) return;
  const auto it = cache_.constFind(r);
  // A cached bookmark leads to the very record that was shown; the record number is used when
  // there is no valid one.
  if (it != cache_.constEnd() && !it->mark.isEmpty() && ds->bookmarkValid(it->mark)) {
    ds->gotoBookmark(it->mark);
  } else {
    ds->setRecNo(r + 1);
  }
}

void DbGridModel::invalidate() {
  cache_.clear();
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---------------------------------------------------------------- DbGrid

DbGrid::DbGrid(QWidget* parent) : QTableView(parent), model_(new DbGridModel(this)) {
  setModel(model_);
  setItemDelegate(new DbGridDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setReadOnly(true);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setVisible(false);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          guarded([this](int column) { clickTitle(column); }));
  // The dataset's moves reach the view here; the user's moves go the other way through
  // currentChanged().
  connect(model_, &DbGridModel::currentRowChanged, this,
          [this](int row) { followCurrentRow(row); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyColumnWidths(); });
  model_->setTitleFont(horizontalHeader()->font());
}

void DbGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // At least 1, as it is the divisor below. A viewport 400 pixels high with rows of 20 gives
  // blocks of 24: the visible rows and four more.
  const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
  model_->setBlockSize(viewport()->height() / rowHeight + 4);
}

void DbGrid::setTitleFont(const QFont& font) {
  horizontalHeader()->setFont(font);
  // The model needs its own copy, from which it makes the bold font of the ordered column.
  model_->setTitleFont(font);
  model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, model_->columnCount() - 1));
}

void DbGrid::setColumns(const QVector<DbGridColumn>& columns) {
  model_->setColumns(columns);
  applyColumnWidths();
}

void DbGrid::applyColumnWidths() {
  // A column is never narrower than its title.
  const int perChar = fontMetrics().averageCharWidth();
  for (int c = 0; c < model_->columns().size(); ++c) {
    const DbGridColumn& col = model_->columns()[c];
    // A width in pixels is taken as given, without the comparison with the title.
    if (col.widthPixels > 0) {
      setColumnWidth(c, col.widthPixels);
      continue;
    }
    int chars = col.width;
    if (chars <= 0) {
      Field* f = model_->columnField(c);
      chars = f ? f->displayWidth() : 10;
    }
    // With 12 characters of 7 pixels the text needs 92 pixels; a title that needs 110 widens the
    // column to 110.
    setColumnWidth(c, std::max(chars * perChar + 8, horizontalHeader()->sectionSizeHint(c)));
  }
}

void DbGrid::setReadOnly(bool on) {
  model_->setReadOnly(on);
  // Cached rows hold edit texts only if read while the grid was editable, so they must be read
  // again after a switch.
  model_->invalidate();
  setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                     : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
}

void DbGrid::setRowSelect(bool on) {
  setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DbGrid::setShowIndicator(bool on) {
  showIndicator_ = on;
  verticalHeader()->setVisible(on);
}

bool DbGrid::switchIndexTo(const QString& field) {
  fvdb::Table* t = model_->table();
  if (!t || field.isEmpty()) return false;
  const fvdb::TableDef def = t->database().tableDef(t->tableName());
  for (const fvdb::IndexDef& idx : def.indexes) {
    // Takes the first index whose leading column is this field. If it is already active, it is not
    // set again, but the call still succeeds.
    if (idx.columnList().value(0).compare(field, Qt::CaseInsensitive) == 0) {
      if (t->indexName().compare(idx.name, Qt::CaseInsensitive) != 0) t->setIndexName(idx.name);
      model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, model_->columnCount() - 1));
      return true;
    }
  }
  return false;
}

void DbGrid::clickTitle(int column) {
  const QString field = model_->columns().value(column).field;
  // A callback replaces the built-in index switch; the signal is sent in either case.
  if (onTitleButtonClick) {
    onTitleButtonClick(column, field);
  } else if (indexOnTitleClick_) {
    switchIndexTo(field);
  }
  emit titleButtonClicked(column, field);
}

void DbGrid::followCurrentRow(int row) {
  // Tells currentChanged() that the selection is following the dataset, so the change is not sent
  // back as another move.
  following_ = true;
  if (row >= 0 && row < model_->rowCount()) {
    // Keeps the user's column; with no current index, column() is -1 and becomes 0. A grid without
    // columns gives an invalid target and is left alone.
    const int column = std::max(0, currentIndex().column());
    const QModelIndex target = model_->index(row, std::min(column, model_->columnCount() - 1));
    if (target.isValid()) {
      if (currentIndex() != target) setCurrentIndex(target);
      scrollTo(target, QAbstractItemView::EnsureVisible);
    }
  } else if (selectionModel()) {
    selectionModel()->clearCurrentIndex();
    clearSelection();
  }
  following_ = false;
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Only a move made in the view itself may move the dataset, not one that follows the dataset or
  // comes from row changes within follow().
  if (following_ || model_->syncing() || !current.isValid() ||
      current.row() == model_->currentRow())
    return;
  try {
    model_->moveToRow(current.row());
  } catch (...) {
    // The dataset refused the move, so the selection goes back to the row the model holds as
    // current before the error is passed on.
    followCurrentRow(model_->currentRow());
    throw;
  }
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
  if (letterKeyLocates_ && state() != QAbstractItemView::EditingState &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      event->text().size() == 1) {
    const QChar c = event->text().front();
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
      // The letter is upper-cased, so "m" and "M" both search for "M". The key is consumed even
      // without a Table, and so neither opens an editor nor starts the view's own keyboard search.
      if (fvdb::Table* t = model_->table()) t->findNearest({QString(c.toUpper())});
      event->accept();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

}  // namespace fvui
