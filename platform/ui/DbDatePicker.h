// The date picker of a data-aware date edit: an ellipsis button beside the edit that drops a
// month calendar under it. The day picked is written into the edit's field as typing would
// write it (the dataset goes into edit first; a read-only field or dataset takes nothing), and
// the cursor goes back to the edit. The calendar's year list starts at a year the window gives
// (the dates it offers begin on January 1 of that year); a date typed into the edit is not held
// to it.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QPointer>
#include <QToolButton>

namespace fvui {

class DbDateEdit;

class DbDatePickerButton : public QToolButton {
  Q_OBJECT
 public:
  // The button for `edit`, parented to `parent` (the box that holds the edit); the caller
  // places it in its layout.
  DbDatePickerButton(DbDateEdit* edit, QWidget* parent);

  DbDateEdit* edit() const { return edit_; }
  // The first year of the calendar's year list.
  int firstYear() const { return firstYear_; }
  void setFirstYear(int year) { firstYear_ = year; }
  // The last day the calendar offers (invalid: no limit).
  QDate lastDate() const { return lastDate_; }
  void setLastDate(const QDate& date) { lastDate_ = date; }

  // Drops the calendar down on the field's date (or January 1 of the first year when the
  // field holds none); the calendar while it is shown, else nullptr.
  void dropDown();
  QCalendarWidget* calendar() const { return calendar_; }
  // What a click on a day of the calendar does: closes it and writes the date.
  void pick(const QDate& date);

 private:
  DbDateEdit* edit_;
  int firstYear_ = 1900;
  QDate lastDate_;
  QPointer<QCalendarWidget> calendar_;  // (null once it is gone, the button's own end too)
};

}  // namespace fvui
