// The lookup dialog and the record-view dialog over tables.
#include "platform/ui/DbDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/db/Table.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbSearchBox.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

namespace fvui {

using fvdb::DatasetState;
using fvdb::FieldType;

// ---------------------------------------------------------------- DbLookupDialog

DbLookupDialog::DbLookupDialog(QWidget* parent)
    : QDialog(parent),
      grid_(new DbGrid(this)),
      search_(new DbSearchBox(this)),
      searchGroup_(new QGroupBox(this)),
      searchBy_(new QComboBox(this)),
      searchByLabel_(new QLabel(QStringLiteral("Search &By:"), this)),
      buttons_(new QDialogButtonBox(this)) {
  setWindowTitle(QStringLiteral("Lookup..."));
  auto* searchForm = new QFormLayout(searchGroup_);
  searchForm->addRow(searchByLabel_, searchBy_);
  searchByLabel_->setBuddy(searchBy_);
  auto* searchLabel = new QLabel(QStringLiteral("Search &For:"), this);
  searchLabel->setBuddy(search_);
  searchForm->addRow(searchLabel, search_);
  searchBy_->hide();
  searchByLabel_->hide();

  grid_->setRowSelect(true);
  grid_->setDataSource(&source_);
  // The grid would otherwise handle its own keys; the filter lets eventFilter() see Ctrl+Del
  // first.
  grid_->installEventFilter(this);
  search_->setGrid(grid_);

  ok_ = buttons_->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  cancel_ = buttons_->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  ok_->setDefault(true);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(searchGroup_);
  layout->addWidget(grid_, 1);
  layout->addWidget(buttons_);

  // activated comes only from a choice made by the user, so the setCurrentIndex() calls in
  // syncSearchBy() do not come back here and set the index again. Text typed for the former index
  // is cleared.
  connect(searchBy_, &QComboBox::activated, this, guarded([this](int i) {
            if (table_ && i >= 0 && i < indexes_.size()) table_->setIndexName(indexes_[i].second);
            search_->clearSearch();
            search_->setFocus();
          }));
  // A title button can put the table on another index, so the choice is read back from the table
  // and the old search text is dropped.
  connect(grid_, &DbGrid::titleButtonClicked, this, [this] {
    syncSearchBy();
    search_->clearSearch();
  });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
    if (doubleClickSelects_) accept();
  });
}

DbLookupDialog::~DbLookupDialog() = default;

// The grid follows through source_, which it was given in the constructor. Null is accepted:
// syncSearchBy() and the handlers that use table_ test it first.
void DbLookupDialog::setTable(fvdb::Table* table) {
  table_ = table;
  source_.setDataSet(table);
  syncSearchBy();
}

void DbLookupDialog::setColumns(const QVector<DbGridColumn>& columns) {
  grid_->setColumns(columns);
}

// Filling an empty combo box makes its first entry current, whatever index the table is on, so the
// final sync is needed to show the real one. The positions in indexes_ and in the box must stay
// equal, as the handler of the box looks the index name up by position.
void DbLookupDialog::setSearchIndexes(const QVector<QPair<QString, QString>>& indexes) {
  indexes_ = indexes;
  searchBy_->clear();
  for (const auto& entry : indexes_) searchBy_->addItem(entry.first);
  searchBy_->setVisible(!indexes_.isEmpty());
  searchByLabel_->setVisible(!indexes_.isEmpty());
  syncSearchBy();
}

// Sets the choice from the table, never the table from the choice. Index names are compared
// without regard to case, and when none matches, the choice stays as it was.
void DbLookupDialog::syncSearchBy() {
  if (!table_) return;
  for (int i = 0; i < indexes_.size(); ++i)
    if (indexes_[i].second.compare(table_->indexName(), Qt::CaseInsensitive) == 0)
      searchBy_->setCurrentIndex(i);
}

void DbLookupDialog::setUserButtons(const QStringList& captions) {
  for (QPushButton* b : userButtons_) {
    // removeButton() only takes the button out of the box and leaves it alive, so it is deleted
    // here.
    buttons_->removeButton(b);
    delete b;
  }
  userButtons_.clear();
  for (int i = 0; i < captions.size(); ++i) {
    QPushButton* b = buttons_->addButton(captions[i], QDialogButtonBox::ActionRole);
    // The position is captured by value, so the callback gets 0 for the first caption, 1 for the
    // second and so on. onUserButton is looked up at the click and may be set after the buttons
    // are made.
    connect(b, &QPushButton::clicked, this, guarded([this, i] {
              if (onUserButton) onUserButton(*this, i);
            }));
    userButtons_ << b;
  }
}

void DbLookupDialog::setMaxGridHeight(int pixels) { grid_->setMaximumHeight(pixels); }

void DbLookupDialog::setUpperCaseSearch(bool on) { search_->setUpperCase(on); }

bool DbLookupDialog::execute() { return prompter().execDialog(*this) == QDialog::Accepted; }

// The order matters. The custom search is connected first, so onPerformCustomSearch must be set
// before the dialog is shown, not from within onInitDialog. onInitDialog then runs before the
// width is measured, so columns it sets up are counted. The search box gets the focus last, ready
// for typing.
void DbLookupDialog::showEvent(QShowEvent* event) {
  // Assigned at each showing, with an empty function when there is no hook, so a hook removed
  // between two showings does not stay in force.
  search_->customSearch = onPerformCustomSearch
                              ? std::function<void(const QString&)>([this](const QString& text) {
                                  onPerformCustomSearch(*this, text);
                                })
                              : std::function<void(const QString&)>();
  if (onInitDialog) onInitDialog(*this);
  fitWidthToColumns();
  QDialog::showEvent(event);
  search_->setFocus();
}

// The dialog opens as wide as its grid's columns need (never narrower than it is, never
// wider than the screen), so that every column shows without a side scroll bar; a column
// narrower than its title is widened to show the title whole.
void DbLookupDialog::fitWidthToColumns() {
  int columns = 0;
  for (int c = 0; c < grid_->model()->columnCount(); ++c) {
    if (grid_->isColumnHidden(c)) continue;
    QHeaderView* header = grid_->horizontalHeader();
    // The header's own size hint plus a margin on both sides. A column 40 pixels wide whose title
    // needs 62 becomes 62 wide, and 62 is what goes into the sum.
    const int title = header->sectionSizeHint(c) +
                      2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    if (title > grid_->columnWidth(c)) grid_->setColumnWidth(c, title);
    columns += grid_->columnWidth(c);
  }
  const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
  // Besides the columns, the row must hold the grid's frame on both sides, a vertical scroll bar,
  // which is counted whether or not it shows, the layout's margins and two pixels to spare.
  int wanted = columns + 2 * grid_->frameWidth() +
               grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_) +
               margins.left() + margins.right() + 2;
  if (grid_->verticalHeader()->isVisible()) wanted += grid_->verticalHeader()->sizeHint().width();
  if (const QScreen* s = screen()) wanted = std::min(wanted, s->availableGeometry().width());
  if (wanted > width()) resize(wanted, height());
}

// OK, Cancel, a double-click and Escape all end here, so the hook runs on each way out. It is
// called before QDialog::done(), while the dialog has not yet been closed.
void DbLookupDialog::done(int result) {
  if (onCloseDialog) onCloseDialog(*this, result == QDialog::Accepted);
  QDialog::done(result);
}

bool DbLookupDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress && confirmDelete_ && table_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
      if (!table_->isEmpty() &&
          prompter().message(MessageKind::Confirmation, QString(), QStringLiteral("Delete record?"),
                             ButtonSet::OkCancel) == DialogResult::Ok)
        table_->deleteRecord();
      // The key is consumed even when the user declines or the table is empty, so the grid never
      // acts on Ctrl+Del itself while confirmDelete_ is on.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- DbRecordViewDialog

DbRecordViewDialog::DbRecordViewDialog(QWidget* parent)
    : QDialog(parent), form_(new QFormLayout), navigator_(new DbNavigator(this)) {
  navigator_->setVisibleButtons({DbNavigator::Prior, DbNavigator::Next, DbNavigator::Insert,
                                 DbNavigator::Delete, DbNavigator::Edit, DbNavigator::Post,
                                 DbNavigator::Cancel});
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(navigator_, 0, Qt::AlignLeft);
  layout->addLayout(form_);
  layout->addWidget(buttons);
}

// Call this before setFields(), which looks up the field types in this source and binds the new
// controls to it. Controls already built keep the source they were bound to.
void DbRecordViewDialog::setDataSource(DataSource* source) {
  source_ = source;
  navigator_->setDataSource(source);
}

void DbRecordViewDialog::setFields(const QVector<RecordViewField>& fields) {
  while (form_->rowCount() > 0) form_->removeRow(0);
  // removeRow() has deleted the labels and controls of the old rows, so the pointers kept here
  // must go too.
  controls_.clear();
  fvdb::Dataset* ds = source_ ? source_->dataSet() : nullptr;
  for (const RecordViewField& spec : fields) {
    const fvdb::Field* f = ds ? ds->findField(spec.field) : nullptr;
    // A field that is not found, or a source without a dataset, counts as a String and gets a
    // plain or capitalising edit. The types must therefore be known when the fields are built, or
    // a Boolean would not get its check box.
    const FieldType type = f ? f->dataType() : FieldType::String;
    QWidget* control = nullptr;
    if (type == FieldType::Boolean) {
      auto* box = new DbCheckBox(this);
      box->bind(source_, spec.field);
      control = box;
    } else if (type == FieldType::Memo) {
      auto* memo = new DbMemo(this);
      memo->bind(source_, spec.field);
      control = memo;
    } else {
      DbEdit* edit = nullptr;
      if (type == FieldType::Date || type == FieldType::DateTime) {
        auto* date = new DbDateEdit(this);
        // The display format also sets the matching picture, so it comes before spec.picture
        // below, which replaces that picture when given.
        if (!spec.dateFormat.isEmpty()) date->setDisplayFormat(spec.dateFormat);
        edit = date;
      } else if (type == FieldType::Currency) {
        edit = new DbMoneyEdit(this);
      } else if (spec.capitalize) {
        auto* cap = new DbCapEdit(this);
        // This takes effect only while spec.charCase is Normal; with Upper or Lower,
        // DbCapEdit::reshape() returns the text as it is.
        cap->setCapitalizeFirst(true);
        edit = cap;
      } else {
        edit = new DbEdit(this);
      }
      if (!spec.picture.isEmpty()) edit->setPicture(spec.picture);
      edit->setCharCase(spec.charCase);
      // Bound last, once picture and character case are in place, so the field's value arrives in
      // an edit that is already set up.
      edit->bind(source_, spec.field);
      control = edit;
    }
    auto* label = new QLabel(spec.label.isEmpty() ? spec.field : spec.label, this);
    label->setBuddy(control);
    form_->addRow(label, control);
    controls_ << qMakePair(spec.field, control);
  }
}

// Finds the control by the field name given to setFields(), ignoring case. Gives nullptr for a
// field that has no control, and the first control when a field is listed twice.
QWidget* DbRecordViewDialog::control(const QString& field) const {
  for (const auto& entry : controls_)
    if (entry.first.compare(field, Qt::CaseInsensitive) == 0) return entry.second;
  return nullptr;
}

bool DbRecordViewDialog::execute() { return prompter().execDialog(*this) == QDialog::Accepted; }

void DbRecordViewDialog::done(int result) {
  // An inactive source is treated like none: there is nothing to post or cancel, and the dialog
  // just closes.
  fvdb::Dataset* ds = source_ && source_->active() ? source_->dataSet() : nullptr;
  if (ds && (ds->state() == DatasetState::Edit || ds->state() == DatasetState::Insert)) {
    if (result == QDialog::Accepted) {
      ds->post();  // a refused post keeps the dialog open
    } else {
      // Reached by Cancel and by Escape alike. In the Insert state this drops the new record, in
      // the Edit state the changes made to the existing one.
      ds->cancel();
    }
  }
  QDialog::done(result);
}

void DbRecordViewDialog::keyPressEvent(QKeyEvent* event) {
  // Without this, Enter in an edit would reach QDialog and press the default button, closing the
  // dialog after the first field. On a push button Enter is left to QDialog, so OK and Cancel can
  // still be pressed with it.
  if (enterMovesOn_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !qobject_cast<QPushButton*>(focusWidget())) {
    focusNextChild();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace fvui
