// Control-character and line-length checks of the imports. See ImportLines.h.
#include "core/vexmo/ImportLines.h"

namespace Vexmo {

bool IsControlChar(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

qsizetype FindControlChar(QStringView text, QStringView allowed) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (IsControlChar(c) && !allowed.contains(c)) return i;
  }
  return -1;
}

QString BadImportLineReason(QStringView line, qsizetype maxLength) {
  if (line.size() > maxLength)
    return QStringLiteral("Line longer than %1 characters").arg(maxLength);
  const qsizetype at = FindControlChar(line);
  if (at < 0) return {};
  return QStringLiteral("Control character #%1 at position %2")
      .arg(int(line.at(at).unicode()))
      .arg(at + 1);
}

QString BadImportValueReason(const QString& field, QStringView value, bool memo) {
  static const QString kMemoAllowed = QStringLiteral("\r\n\t");
  const qsizetype at = FindControlChar(value, memo ? QStringView(kMemoAllowed) : QStringView());
  if (at < 0) return {};
  return QStringLiteral("Control character #%1 in %2").arg(int(value.at(at).unicode())).arg(field);
}

bool IsPlainDecimal(QStringView t, bool plusAllowed) {
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'-' || (plusAllowed && t[i] == u'+'))) ++i;
  bool digit = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') {
      digit = true;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace Vexmo
