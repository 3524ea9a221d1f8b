// The date picker of the dialogs (see DatePicker.h).
#include "platform/ui/DatePicker.h"

#include <QRegularExpression>

#include "platform/ui/DbEdit.h"

namespace fvui {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
}

QValidator::State DatePicker::validate(QString& text, int& pos) const {
  if (DbDateEdit::parseDate(text, displayFormat()).isValid()) return QValidator::Acceptable;
  // A year still being typed (two of four digits) is no mistake yet.
  const QValidator::State s = QDateEdit::validate(text, pos);
  static const QRegularExpression typing(QStringLiteral("^[0-9/ ]*$"));
  return s == QValidator::Invalid && typing.match(text).hasMatch() ? QValidator::Intermediate : s;
}

void DatePicker::fixup(QString& text) const {
  const QDate d = DbDateEdit::parseDate(text, displayFormat());
  if (d.isValid()) {
    text = d.toString(displayFormat());
    return;
  }
  QDateEdit::fixup(text);
}

QDateTime DatePicker::dateTimeFromText(const QString& text) const {
  const QDate d = DbDateEdit::parseDate(text, displayFormat());
  if (d.isValid()) return QDateTime(d, QTime(0, 0));
  return QDateEdit::dateTimeFromText(text);
}

}  // namespace fvui
