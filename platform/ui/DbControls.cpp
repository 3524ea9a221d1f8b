// Data-aware check box, radio group, combo box, lookup combo and memo.
#include "platform/ui/DbControls.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>

#include "platform/db/Field.h"
#include "platform/ui/Guard.h"

namespace fvui {

using fvdb::Field;
using fvdb::FieldType;

namespace {

// Keys that change the text of an edit control.
bool changesText(QKeyEvent* e) {
  return (!e->text().isEmpty() && e->text().front().isPrint() &&
          !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) ||
         e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete ||
         e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
         e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
         e->matches(QKeySequence::DeleteEndOfWord) || e->matches(QKeySequence::DeleteStartOfWord);
}

// Keys that move the choice of a list-only combo.
bool movesChoice(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return !e->text().isEmpty() && e->text().front().isPrint();
  }
}

}  // namespace

// ---------------------------------------------------------------- DbCheckBox

DbCheckBox::DbCheckBox(QWidget* parent) : DbCheckBox(QString(), parent) {}

DbCheckBox::DbCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  link_.load = [this] { load(); };
  link_.store = [this] { store(); };
}

void DbCheckBox::bind(DataSource* source, const QString& field) {
  link_.setFieldName(field);
  link_.setDataSource(source);
}

void DbCheckBox::load() {
  Field* f = link_.field();
  bool on = false;
  if (f && !f->isNull()) {
    if (f->dataType() == FieldType::Boolean) {
      on = f->asBoolean();
    } else {
      const QString t = f->asString().trimmed();
      for (const QString& v : valueChecked_.split(u';'))
        on = on || t.compare(v.trimmed(), Qt::CaseInsensitive) == 0;
    }
  }
  const bool blocked = blockSignals(true);
  setChecked(on);
  blockSignals(blocked);
}

void DbCheckBox::store() {
  Field* f = link_.field();
  if (!f) return;
  if (f->dataType() == FieldType::Boolean) {
    f->setAsBoolean(isChecked());
  } else {
    const QString v = isChecked() ? valueChecked_ : valueUnchecked_;
    f->setAsString(v.section(u';', 0, 0));
  }
}

void DbCheckBox::nextCheckState() {
  if (!link_.dataSource()) {
    QCheckBox::nextCheckState();
    return;
  }
  if (!link_.edit()) return;  // the field cannot change: the box stays as it is
  QCheckBox::nextCheckState();
  link_.setModified();
  link_.commit();
}

// ---------------------------------------------------------------- DbRadioGroup

DbRadioGroup::DbRadioGroup(QWidget* parent) : DbRadioGroup(QString(), parent) {}

DbRadioGroup::DbRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
  group_->setExclusive(true);
  link_.load = [this] { load(); };
  link_.store = [this] { store(); };
  connect(group_, &QButtonGroup::idClicked, this, guarded([this](int id) { chooseItem(id); }));
}

void DbRadioGroup::bind(DataSource* source, const QString& field) {
  link_.setFieldName(field);
  link_.setDataSource(source);
}

void DbRadioGroup::setItems(const QStringList& captions, const QStringList& values) {
  captions_ = captions;
  values_ = values;
  rebuild();
}

void DbRadioGroup::setColumns(int columns) {
  columns_ = std::max(1, columns);
  rebuild();
}

void DbRadioGroup::rebuild() {
  for (QAbstractButton* b : group_->buttons()) {
    group_->removeButton(b);
    delete b;
  }
  const int rows = (captions_.size() + columns_ - 1) / columns_;
  for (int i = 0; i < captions_.size(); ++i) {
    auto* b = new QRadioButton(captions_[i], this);
    group_->addButton(b, i);
    grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
  }
  load();
}

QString DbRadioGroup::valueAt(int index) const {
  if (index < 0 || index >= captions_.size()) return QString();
  return index < values_.size() ? values_[index] : captions_[index];
}

int DbRadioGroup::itemIndex() const { return group_->checkedId(); }

void DbRadioGroup::load() {
  int index = -1;
  if (Field* f = link_.field()) {
    const QString v = f->asString();
    for (int i = 0; i < captions_.size() && index < 0; ++i)
      if (valueAt(i) == v) index = i;
  }
  group_->setExclusive(false);
  for (QAbstractButton* b : group_->buttons()) b->setChecked(group_->id(b) == index);
  group_->setExclusive(true);
}

void DbRadioGroup::store() {
  if (Field* f = link_.field(); f && pending_ >= 0) f->setAsString(valueAt(pending_));
}

void DbRadioGroup::chooseItem(int index) {
  if (index < 0 || index >= captions_.size()) return;
  if (link_.dataSource()) {
    if (!link_.edit()) {
      load();  // the field cannot change: show it as it is
      return;
    }
    pending_ = index;
    link_.setModified();
    try {
      link_.commit();
    } catch (...) {
      pending_ = -1;
      load();
      throw;
    }
    pending_ = -1;
  }
  if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
}

// ---------------------------------------------------------------- DbComboBox

DbComboBox::DbComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->installEventFilter(this);
  link_.load = [this] { load(); };
  link_.store = [this] {
    if (Field* f = link_.field()) f->setText(currentText());
  };
  connect(this, &QComboBox::activated, this, guarded([this](int index) { pick(index); }));
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    if (link_.field()) link_.setModified();
  });
}

void DbComboBox::bind(DataSource* source, const QString& field) {
  link_.setFieldName(field);
  link_.setDataSource(source);
}

void DbComboBox::setListOnly(bool listOnly) {
  if (listOnly == !isEditable()) return;
  // Qt only schedules the edit it discards for deletion. Until the event loop gets to it, it
  // stays a hidden child of the box: walks over a window's controls meet it, and any nested
  // event run (the status line lets events run) may free it under them. A box not shown yet
  // (being built) cannot be in one of its edit's events, so its edit is freed at once.
  QPointer<QLineEdit> discarded = listOnly ? lineEdit() : nullptr;
  setEditable(!listOnly);
  if (discarded && !isVisible()) delete discarded.data();
  if (!listOnly) {
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
      if (link_.field()) link_.setModified();
    });
    setCharCase(charCase_);
  }
  load();
}

namespace {

// Upper- or lower-cases what is typed into a combo's edit.
class CaseValidator : public QValidator {
 public:
  explicit CaseValidator(CharCase c) : c_(c) {}
  State validate(QString& input, int&) const override {
    if (c_ == CharCase::Upper) input = input.toUpper();
    if (c_ == CharCase::Lower) input = input.toLower();
    return Acceptable;
  }

 private:
  CharCase c_;
};

}  // namespace

void DbComboBox::setCharCase(CharCase c) {
  charCase_ = c;
  if (!lineEdit()) return;
  // Stateless and shared by every combo; they live to the end of the program.
  static CaseValidator* upper = new CaseValidator(CharCase::Upper);
  static CaseValidator* lower = new CaseValidator(CharCase::Lower);
  lineEdit()->setValidator(c == CharCase::Upper ? upper : c == CharCase::Lower ? lower : nullptr);
}

void DbComboBox::load() {
  loading_ = true;
  Field* f = link_.field();
  const QString t = f ? f->text() : QString();
  if (isEditable()) {
    // Setting the same text or limit again would reset the caret and the selection.
    const int limit = f && f->dataType() == FieldType::String ? f->size() : 32767;
    if (lineEdit()->maxLength() != limit) lineEdit()->setMaxLength(limit);
    if (currentText() != t) {
      setCurrentIndex(findText(t));
      setEditText(t);
    }
  } else {
    setCurrentIndex(findText(t));
  }
  loading_ = false;
}

void DbComboBox::pick(int index) {
  if (!link_.dataSource() || loading_) return;
  if (!link_.edit()) {
    load();
    return;
  }
  setCurrentIndex(index);  // starting the edit showed the stored value again
  link_.setModified();
  link_.commit();
}

bool DbComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress && link_.dataSource()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && link_.modified()) {
      link_.reset();
      return true;
    }
    if (changesText(key) && !link_.edit()) return true;
  }
  return QComboBox::eventFilter(watched, event);
}

void DbComboBox::clearValue() {
  Field* f = link_.field();
  if (!f || (f->isNull() || f->text().isEmpty()) || !link_.edit()) {
    load();
    return;
  }
  const int blank = findText(QString());
  if (blank >= 0) {
    setCurrentIndex(blank);
  } else {
    setCurrentIndex(-1);
    if (isEditable()) setEditText(QString());
  }
  link_.setModified();
  link_.commit();
}

void DbComboBox::keyPressEvent(QKeyEvent* event) {
  if (clearKey_ && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Clear) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && link_.dataSource()) {
    event->accept();
    runGuarded([this] { clearValue(); });
    return;
  }
  if (!isEditable() && link_.dataSource() && movesChoice(event) && !link_.canModify()) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void DbComboBox::wheelEvent(QWheelEvent* event) {
  if (link_.dataSource() && !link_.canModify()) {
    event->accept();
    return;
  }
  QComboBox::wheelEvent(event);
}

void DbComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  link_.commit();
}

// ---------------------------------------------------------------- DbLookupCombo

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : DbComboBox(parent), model_(new QStandardItemModel(this)) {
  auto* view = new QTableView(this);
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setShowGrid(false);
  setModel(model_);
  setView(view);
  connect(&lookupSource_, &DataSource::dataChanged, this, [this](fvdb::Field* f) {
    if (!f) stale_ = true;
  });
  connect(&lookupSource_, &DataSource::activeChanged, this, [this] { stale_ = true; });
}

DbLookupCombo::~DbLookupCombo() = default;

void DbLookupCombo::setColumnTitles(const QStringList& titles) {
  titles_ = titles;
  if (auto* view = qobject_cast<QTableView*>(this->view()))
    view->horizontalHeader()->setVisible(!titles_.isEmpty());
  stale_ = true;
}

void DbLookupCombo::setLookup(fvdb::Dataset* lookup, const QString& lookupField,
                              const QString& displayFields) {
  lookupSource_.setDataSet(lookup);
  lookupField_ = lookupField;
  displayFields_ = displayFields.split(u';', Qt::SkipEmptyParts);
  for (QString& s : displayFields_) s = s.trimmed();
  bool hasKey = false;
  for (const QString& s : displayFields_)
    hasKey = hasKey || s.compare(lookupField, Qt::CaseInsensitive) == 0;
  if (!hasKey) displayFields_.prepend(lookupField);
  stale_ = true;
}

int DbLookupCombo::listRowCount() const { return model_->rowCount(); }

void DbLookupCombo::fillList() {
  fvdb::Dataset* ds = lookupSource_.dataSet();
  const QString shown = currentText();
  model_->clear();
  stale_ = false;
  // Never walk a dataset that is being edited (moving would post or cancel the edit).
  if (!ds || ds->state() != fvdb::DatasetState::Browse) {
    stale_ = true;
    return;
  }
  int keyColumn = 0;
  for (int c = 0; c < displayFields_.size(); ++c)
    if (displayFields_[c].compare(lookupField_, Qt::CaseInsensitive) == 0) keyColumn = c;
  QVector<fvdb::Field*> fields;
  for (const QString& name : displayFields_) fields << &ds->fieldByName(name);
  {
    // Walk the code table without the widgets bound to it following along.
    QuietReads quiet;
    const fvdb::Bookmark mark = ds->bookmark();
    ds->disableControls();
    try {
      for (ds->first(); !ds->eof(); ds->next()) {
        QList<QStandardItem*> row;
        for (fvdb::Field* f : fields) row << new QStandardItem(f->displayText());
        model_->appendRow(row);
      }
      if (!mark.isEmpty()) ds->returnTo(mark);
    } catch (...) {
      ds->enableControls();
      throw;
    }
    ds->enableControls();
  }
  if (!titles_.isEmpty()) model_->setHorizontalHeaderLabels(titles_);
  setModelColumn(keyColumn);
  if (auto* view = qobject_cast<QTableView*>(this->view())) view->resizeColumnsToContents();
  setCurrentIndex(findText(shown));
  setEditText(shown);
}

bool DbLookupCombo::IsListed(const QString& value) {
  if (stale_) fillList();
  if (stale_) return true;  // the rows could not be read now: nothing to judge by
  const int column = modelColumn();
  for (int r = 0; r < model_->rowCount(); ++r)
    if (const QStandardItem* item = model_->item(r, column))
      if (item->text().trimmed().compare(value.trimmed(), Qt::CaseInsensitive) == 0) return true;
  return false;
}

void DbLookupCombo::showPopup() {
  if (stale_) fillList();
  if (auto* view = qobject_cast<QTableView*>(this->view())) {
    int width = 0;
    for (int c = 0; c < model_->columnCount(); ++c) width += view->columnWidth(c);
    view->setMinimumWidth(width + 24);
  }
  DbComboBox::showPopup();
}

// ---------------------------------------------------------------- DbMemo

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
  link_.load = [this] { load(); };
  link_.store = [this] {
    if (Field* f = link_.field()) f->setAsString(toPlainText());
  };
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_ && link_.field()) link_.setModified();
  });
  connect(&link_, &FieldLink::editingChanged, this,
          [this] { setReadOnly(link_.dataSource() && !link_.canModify()); });
}

void DbMemo::bind(DataSource* source, const QString& field) {
  link_.setFieldName(field);
  link_.setDataSource(source);
}

void DbMemo::load() {
  loading_ = true;
  Field* f = link_.field();
  setPlainText(f ? f->asString() : QString());
  loading_ = false;
  setReadOnly(link_.dataSource() && !link_.canModify());
}

bool DbMemo::beginChange() { return !link_.dataSource() || link_.edit(); }

void DbMemo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && link_.modified()) {
    link_.reset();
    event->accept();
    return;
  }
  const bool changes = changesText(event) || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab;
  if (changes && !isReadOnly() && !beginChange()) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::inputMethodEvent(QInputMethodEvent* event) {
  if (!isReadOnly() && !beginChange()) return;
  QPlainTextEdit::inputMethodEvent(event);
}

void DbMemo::insertFromMimeData(const QMimeData* source) {
  if (!isReadOnly() && !beginChange()) return;
  QPlainTextEdit::insertFromMimeData(source);
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  link_.commit();
}

}  // namespace fvui
