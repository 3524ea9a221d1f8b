// Incremental search: nearest-key moves on every edit, and the paging keys passed to
// the table.
#include "platform/ui/DbSearchBox.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guard.h"

namespace fvui {

namespace {

class UpperValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

DbSearchBox::DbSearchBox(QWidget* parent) : QLineEdit(parent) {
  setUpperCase(true);
  connect(this, &QLineEdit::textEdited, this, guarded([this] { search(); }));
}

void DbSearchBox::setUpperCase(bool on) {
  static UpperValidator* upper = new UpperValidator;  // stateless; shared; lives to the end
  setValidator(on ? upper : nullptr);
}

void DbSearchBox::setGrid(DbGrid* grid) {
  grid_ = grid;
  table_ = nullptr;
}

void DbSearchBox::setTable(fvdb::Table* table) {
  table_ = table;
  grid_ = nullptr;
}

fvdb::Table* DbSearchBox::table() const {
  if (grid_) return grid_->gridModel()->table();
  return table_ && table_->active() ? table_ : nullptr;
}

void DbSearchBox::clearSearch() {
  const bool blocked = blockSignals(true);
  clear();
  blockSignals(blocked);
}

void DbSearchBox::search() {
  if (customSearch) {
    customSearch(text());
    return;
  }
  fvdb::Table* t = table();
  if (!t || text().isEmpty()) return;
  t->findNearest({text()});
}

int DbSearchBox::pageRows() const {
  if (!grid_) return 20;
  const int rowHeight = std::max(1, grid_->verticalHeader()->defaultSectionSize());
  return std::max(1, grid_->viewport()->height() / rowHeight - 1);
}

void DbSearchBox::keyPressEvent(QKeyEvent* event) {
  fvdb::Table* t = table();
  if (t && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    switch (event->key()) {
      case Qt::Key_PageUp:
        t->moveBy(-pageRows());
        event->accept();
        return;
      case Qt::Key_PageDown:
        t->moveBy(pageRows());
        event->accept();
        return;
      case Qt::Key_Home:
        t->first();
        event->accept();
        return;
      case Qt::Key_End:
        t->last();
        event->accept();
        return;
      case Qt::Key_Up:
        t->prior();
        event->accept();
        return;
      case Qt::Key_Down:
        t->next();
        event->accept();
        return;
      default:
        break;
    }
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace fvui
