// The W-9 status text (see W9Status.h).
#include "taxchild/W9Status.h"

QString W9StatusText(const QDate& w9Date) {
  if (!w9Date.isValid()) return QStringLiteral("Date W-9 was printed is unknown");
  return QStringLiteral("Form W-9 was printed on ") + w9Date.toString(QStringLiteral("MM/dd/yyyy"));
}
