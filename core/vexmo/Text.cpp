// Padding, cleaning and amount routines of the helper unit.
#include "core/vexmo/Text.h"

#include <cmath>
#include <cstdlib>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Delphi.h"

namespace Vexmo {

// ---------------------------------------------------------------- padding and cutting

QString RepeatChar(QChar c, int count) { return count <= 0 ? QString() : QString(count, c); }
QString Spaces(int count) { return RepeatChar(' ', count); }
QString Zeros(int count) { return RepeatChar('0', count); }

QString LeftChars(const QString& text, int count) {
  return count <= 0 ? QString() : text.left(count);
}

QString RightChars(const QString& text, int count) {
  return count <= 0 ? QString() : text.right(count);
}

QString MidChars(const QString& text, int from, int count) {
  if (text.size() < qsizetype(from) + count - 1) return Spaces(count);
  if (count <= 0) return QString();
  return text.mid(std::max(from, 1) - 1, count);
}

QString PadZeroLeft(int width, const QString& text) {
  return RightChars(Zeros(width) + text, width);
}
QString PadZeroRight(int width, const QString& text) {
  return LeftChars(text + Zeros(width), width);
}
QString PadLeft(int width, const QString& text) { return RightChars(Spaces(width) + text, width); }
QString PadRight(int width, const QString& text) { return LeftChars(text + Spaces(width), width); }

// ---------------------------------------------------------------- cleaning

void TrimAtNull(QString& text) {
  qsizetype at = text.indexOf(QChar(0));
  if (at >= 0) text.truncate(at);
}

bool IsNotBlank(const QString& text) { return !Trim(text).isEmpty(); }

QString AddBackslash(const QString& text) { return text.endsWith('\\') ? text : text + '\\'; }

QString RemoveBackslash(const QString& text) {
  return text.endsWith('\\') ? text.chopped(1) : text;
}

QString AddPeriod(const QString& text) { return text.endsWith('.') ? text : text + '.'; }

QString Possessive(const QString& text) {
  if (text.endsWith('S') || text.endsWith('s')) return text + '\'';
  return text + "'s";
}

void RemoveTrailingSemicolon(QString& text) {
  if (text.endsWith(';')) text.chop(1);
}

QString RemoveTrailingBar(const QString& text) {
  return text.endsWith('|') ? text.chopped(1) : text;
}

void BlankDollarSign(QString& text) {
  qsizetype at = text.indexOf('$');
  if (at >= 0) text[at] = ' ';
}

void RemoveCommas(QString& text) { text.remove(','); }
QString RemoveSpaces(const QString& text) { return QString(text).remove(' '); }
QString RemoveAmpersands(const QString& text) { return QString(text).remove('&'); }

void ReplaceNbsp(QString& text) { text.replace(QChar(0xA0), QChar(' ')); }

void DigitsOnly(QString& text) {
  if (!IsNotBlank(text)) return;
  QString r;
  for (QChar c : text) {
    if (c >= '0' && c <= '9') r += c;
  }
  text = r;
}

void CleanNameChars(QString& text) {
  if (!IsNotBlank(text)) return;
  for (QChar& c : text) {
    char16_t u = c.unicode();
    bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                u == ' ' || u == '&' || u == '-';
    if (!keep) c = ' ';
  }
}

void StripPunctuation(QString& text) {
  QString t = Trim(text);
  QString r;
  for (QChar c : t) {
    if (c == '.' || c == '\'' || c == ',' || c == '#') continue;
    if ((c == '-' || c == ' ') && !r.isEmpty() && r.back() == c) continue;
    r += c;
  }
  text = r;
}

QString ProperCase(const QString& text, bool flag) {
  if (!flag) return text;
  QString r = text;
  bool next = true;
  for (QChar& c : r) {
    if (next && c >= 'a' && c <= 'z') c = QChar(c.unicode() - 32);
    next = c == ' ' || c == '.';
  }
  static const char* const kSmall[] = {"An", "And", "For", "In", "Of", "Or", "The", "To", "With"};
  for (const char* word : kSmall) {
    const QString needle = ' ' + QLatin1String(word) + ' ';
    qsizetype at;
    while ((at = r.indexOf(needle)) >= 0) r[at + 1] = r.at(at + 1).toLower();
  }
  return r;
}

QString ProperCaseLower(const QString& text) { return ProperCase(LowerCase(text), true); }

// ---------------------------------------------------------------- numbers

namespace {

// Ten-thousandths divided by 100, rounded to four decimals (halves away from zero).
qint64 DivideBy100(qint64 raw) {
  qint64 q = raw / 100;
  if (std::llabs(raw % 100) >= 50) q += raw < 0 ? -1 : 1;
  return q;
}

}  // namespace

Currency ParseAmount(const QString& text, bool impliedDecimal) {
  if (text.isEmpty()) return Currency{};
  Currency value = StrToCurr(text);
  if (impliedDecimal && !text.contains('.'))
    value = CurrencyFromRaw(DivideBy100(CurrencyRaw(value)));
  return value;
}

Currency ParseCentsField(const QString& line, int from, int count) {
  if (count <= 0) return Currency{};
  QString field = line.mid(std::max(from, 1) - 1, count);
  bool ok = false;
  qint64 cents = Trim(field).toLongLong(&ok, 10);
  if (!ok || cents > 922337203685477LL || cents < -922337203685477LL) return Currency{};
  return CurrencyFromRaw(cents * 100);
}

QString FormatCentsField(Currency value, int width) {
  qint64 raw = CurrencyRaw(value);
  quint64 mag = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
  QString cents = QString::number(mag / 100);
  if (raw >= 0) return PadZeroLeft(width, cents);
  return '-' + PadZeroLeft(width - 1, cents);
}

QString NormalizeAmountText(const QString& text) {
  int sign = 1;
  QString kept;
  for (QChar c : text) {
    if (c == '(' || c == '-') sign = -sign;
    if (c == '.' || (c >= '0' && c <= '9')) kept += c;
  }
  double value = 0;
  if (kept.count('.') > 1 || !TryStrToFloat(kept, value)) return "0";
  value *= sign;
  if (value == 0) value = 0;  // no "-0"
  return FloatToStr(value);
}

void SuppressLeadingZeros(QString& text) {
  for (QChar& c : text) {
    if (c == '(' || c == ')' || c == '-') continue;
    if (c == '0' || c == ',') {
      c = ' ';
      continue;
    }
    break;
  }
  if (Trim(text) == ".00") {
    qsizetype at = text.indexOf(".00");
    if (at > 0) text[at - 1] = '0';
  }
}

QString ChooseNumberMask(const QString& fractionMask, const QString& wholeMask, double value) {
  return value - std::trunc(value) == 0 ? wholeMask : fractionMask;
}

double MinExtended(double a, double b) { return a < b ? a : b; }

int Sign(qint64 value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

double RoundToDigits(int digits, double value) {
  double factor = std::pow(10.0, digits);
  return std::nearbyint(value * factor) / factor;
}

// ---------------------------------------------------------------- other

void SplitCommaText(const QString& line, QStringList& list) {
  list.clear();
  if (line.isEmpty()) return;
  QString text = line;
  ReplaceNbsp(text);
  const QChar* p = text.constData();
  const qsizetype n = text.size();
  // A field is cut out of the line whole (trimmed of characters up to the blank); only a field
  // holding quotes is built character by character, its quotes dropped.
  const auto add = [&](qsizetype from, qsizetype to, bool quoted) {
    if (quoted) {
      QString field;
      field.reserve(to - from);
      for (qsizetype i = from; i < to; ++i)
        if (p[i] != u'"') field += p[i];
      list << Trim(field);
      return;
    }
    while (from < to && p[from].unicode() <= ' ') ++from;
    while (to > from && p[to - 1].unicode() <= ' ') --to;
    list << text.mid(from, to - from);
  };
  list.reserve(text.count(u',') + 1);
  bool inQuotes = false;
  bool quoted = false;  // the field holds a quote
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] == u'"') {
      inQuotes = !inQuotes;
      quoted = true;
    } else if (p[i] == u',' && !inQuotes) {
      add(start, i, quoted);
      start = i + 1;
      quoted = false;
    }
  }
  add(start, n, quoted);
}

QStringList SplitCommaText(const QString& line) {
  QStringList list;
  SplitCommaText(line, list);
  return list;
}

QString ShiftEncode(const QString& text, quint8 key) {
  QString r = text;
  for (qsizetype i = 0; i < r.size(); ++i) {
    int code = Cp1252Byte(r.at(i));
    r[i] = Cp1252Char(static_cast<unsigned char>((code + key + i + 1) & 0xFF));
  }
  return r;
}

QString ShiftDecode(const QString& text, quint8 key) {
  QString r = text;
  for (qsizetype i = 0; i < r.size(); ++i) {
    int code = Cp1252Byte(r.at(i));
    r[i] = Cp1252Char(static_cast<unsigned char>((code - key - (i + 1)) & 0xFF));
  }
  return r;
}

quint16 TextToKey(const QString& text) {
  QString t = Trim(UpperCase(text));
  quint32 sum = 0;
  for (qsizetype i = 0; i < t.size(); ++i) sum += Cp1252Byte(t.at(i)) * quint32(i + 1);
  return static_cast<quint16>(sum & 0xFFFF);
}

QString NextWeekdayText(int days, const QDate& date) {
  QDate d = date.addDays(days);
  if (d.dayOfWeek() == Qt::Saturday) d = d.addDays(2);
  if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(1);
  return FormatDateTime("mm/dd/yyyy", d);
}

}  // namespace Vexmo
