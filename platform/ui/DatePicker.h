// The date picker of the program's dialogs that are not bound to a field (date ranges, the
// e-file forms' dates): a date edit with its calendar, whose typed text is read by the same
// parser as the data-aware date edits, so that a two-digit year lies in the hundred years
// from 1950 on ("03/15/12" is March 15, 2012) in every date box of the program.
#pragma once

#include <QDateEdit>

namespace fvui {

class DatePicker : public QDateEdit {
  Q_OBJECT
 public:
  explicit DatePicker(QWidget* parent = nullptr);

 protected:
  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;
  QDateTime dateTimeFromText(const QString& text) const override;
};

}  // namespace fvui
