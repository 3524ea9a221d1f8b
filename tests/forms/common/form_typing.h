// Typing into a form window's edits as a user does, key by key, for the form tests that check
// what an edit's own key and focus handling stores. It sends events only; it never sets a field.
#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

namespace formtest {

// Presses the keys of `text` (digits and '/') in `edit`.
inline void TypeInto(QWidget* edit, const QString& text) {
  for (const QChar ch : text) {
    const int key = ch == '/' ? int(Qt::Key_Slash) : int(Qt::Key_0) + ch.digitValue();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(edit, &press);
  }
}

// Focuses `edit`, clears it, types `text` and leaves it with the Tab key's focus change, so that
// the edit's check and store on leaving run.
inline void RetypeAndLeave(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  edit->del();
  TypeInto(edit, text);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(edit, &out);
}

}  // namespace formtest
