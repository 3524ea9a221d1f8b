// The date picker of a data-aware date edit. See DbDatePicker.h.
#include "platform/ui/DbDatePicker.h"

#include <QCalendarWidget>

#include "platform/db/Field.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"

namespace fvui {

// Opens a month calendar as a popup under the date edit and writes the day chosen there into the
// edit's field. A click on the button runs dropDown(), which builds a new calendar from the
// field's date and the limits set on the button, and a chosen day comes back through pick().
// calendar_ links the two: it is set while a calendar is shown, and the popup deletes itself on
// closing.
DbDatePickerButton::DbDatePickerButton(DbDateEdit* edit, QWidget* parent)
    : QToolButton(parent), edit_(edit) {
  setText(QStringLiteral("..."));
  setFocusPolicy(Qt::NoFocus);
  setToolTip(QStringLiteral("Pick a date"));
  connect(this, &QToolButton::clicked, this, guarded([this] { dropDown(); }));
}

void DbDatePickerButton::dropDown() {
  if (calendar_) return;
  auto* c = new QCalendarWidget(this);
  c->setWindowFlags(Qt::Popup);
  c->setAttribute(Qt::WA_DeleteOnClose);
  c->setObjectName(QStringLiteral("DatePickerCalendar"));
  // Both limits are set before the date to show is chosen, because that choice is checked against
  // them. With a first year of 1900, a field holding 05/01/1895 opens the calendar on 01/01/1900.
  c->setMinimumDate(QDate(firstYear_, 1, 1));
  if (lastDate_.isValid()) c->setMaximumDate(lastDate_);
  const fvdb::Field* f = edit_ ? edit_->field() : nullptr;
  const QDate current = f && !f->isNull() && f->asDateTime() != 0 ? f->asDate() : QDate();
  const QDate shown = current.isValid() && current >= c->minimumDate() &&
                              current <= c->maximumDate()
                          ? current
                          : c->minimumDate();
  c->setSelectedDate(shown);
  c->setCurrentPage(shown.year(), shown.month());
  connect(c, &QCalendarWidget::clicked, this, guarded([this](QDate d) { pick(d); }));
  connect(c, &QCalendarWidget::activated, this, guarded([this](QDate d) { pick(d); }));
  calendar_ = c;
  QWidget* anchor = edit_ ? static_cast<QWidget*>(edit_) : this;
  c->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
  c->show();
}

void DbDatePickerButton::pick(const QDate& date) {
  if (QCalendarWidget* shown = calendar_) {
    // Forgotten before closing, since the deletion comes later and dropDown() refuses to open
    // while this is set.
    calendar_ = nullptr;
    shown->close();  // deleted on close, later
  }
  if (!edit_ || !date.isValid() || (lastDate_.isValid() && date > lastDate_)) return;
  edit_->setFocus();
  if (!edit_->link().edit()) return;  // a locked file or a read-only field takes nothing
  if (fvdb::Field* f = edit_->field()) f->setAsDate(date);
}

}  // namespace fvui
