// The W-9 status of a recipient: the text the form windows' W-9 button shows in the main
// window's notification and Messages pane. The date is stamped by the Bulk TIN matching
// response processing when it prints a Form W-9; the windows only show it.
#pragma once

#include <QDate>
#include <QString>

// "Form W-9 was printed on mm/dd/yyyy" (two-digit month and day, four-digit year), or "Date
// W-9 was printed is unknown" for a zero (invalid) date.
QString W9StatusText(const QDate& w9Date);

// The title of the notification.
inline const QString kW9StatusTitle = QStringLiteral("W-9 Status");
