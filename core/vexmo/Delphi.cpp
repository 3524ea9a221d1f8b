// Conversions with the program's established text results. Floating-point values are
// first turned into their shortest exact decimal digits, and all rounding is done on those
// digits, so 2.675 formats as "2.68" the way a person reads it.
#include "core/vexmo/Delphi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/vexmo/Cp1252.h"

namespace Vexmo {

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// ---------------------------------------------------------------- money

Currency CurrencyFromDouble(double value) {
  std::optional<Currency> c = Currency::fromDouble(value);
  if (!c) throw EConvertError(QStringLiteral("%1 is not a valid currency value").arg(value));
  return *c;
}

double CurrencyToDouble(Currency c) { return static_cast<double>(CurrencyRaw(c)) / 10000.0; }

// ---------------------------------------------------------------- trimming and case

QString Trim(const QString& s) { return TrimRight(TrimLeft(s)); }

QString TrimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s.at(i).unicode() <= ' ') ++i;
  return s.mid(i);
}

QString TrimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1).unicode() <= ' ') --n;
  return s.left(n);
}

QString UpperCase(const QString& s) {
  QString r = s;
  for (QChar& c : r) {
    if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 32);
  }
  return r;
}

QString LowerCase(const QString& s) {
  QString r = s;
  for (QChar& c : r) {
    if (c >= 'A' && c <= 'Z') c = QChar(c.unicode() + 32);
  }
  return r;
}

// ---------------------------------------------------------------- decimal digits

namespace {

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exponent; digits empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  bool isZero() const { return digits.empty(); }
};

void StripTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.exponent = 0;
    d.negative = false;
  }
}

Decimal DecimalOf(double v) {
  Decimal d;
  if (v == 0 || !std::isfinite(v)) return d;
  d.negative = v < 0;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  std::string s(buf, res.ptr);
  auto e = s.find('e');
  std::string mant = s.substr(0, e);
  int exp10 = std::atoi(s.c_str() + e + 1);
  for (char c : mant) {
    if (c != '.') d.digits.push_back(c);
  }
  d.exponent = exp10 + 1;
  StripTrailingZeros(d);
  return d;
}

Decimal DecimalOf(Currency c) {
  Decimal d;
  qint64 raw = CurrencyRaw(c);
  if (raw == 0) return d;
  d.negative = raw < 0;
  // The magnitude of the most negative count still fits an unsigned 64-bit number.
  quint64 mag = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
  d.digits = std::to_string(mag);
  d.exponent = static_cast<int>(d.digits.size()) - 4;
  StripTrailingZeros(d);
  return d;
}

// Keeps `keep` leading digits, rounding half away from zero.
void RoundDigits(Decimal& d, int keep) {
  if (d.isZero()) return;
  if (keep < 0) {
    d.digits.clear();
    StripTrailingZeros(d);
    return;
  }
  if (keep >= static_cast<int>(d.digits.size())) return;
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
      d.digits.resize(std::max(keep, 1));
    }
  }
  StripTrailingZeros(d);
}

void RoundDecimals(Decimal& d, int decimals) { RoundDigits(d, d.exponent + decimals); }

// Integer digits ("" for none) and the fraction digits of a rounded decimal.
std::string IntegerDigits(const Decimal& d) {
  if (d.exponent <= 0) return {};
  std::string r = d.digits.substr(0, std::min<size_t>(d.digits.size(), d.exponent));
  r.append(std::max(0, d.exponent - static_cast<int>(d.digits.size())), '0');
  return r;
}

std::string FractionDigits(const Decimal& d, int count) {
  std::string r;
  for (int i = 0; i < count; ++i) {
    int idx = d.exponent + i;
    r.push_back(idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[idx] : '0');
  }
  return r;
}

QString Group(const std::string& intDigits) {
  QString r;
  int n = static_cast<int>(intDigits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) r.append(',');
    r.append(QChar(intDigits[i]));
  }
  return r;
}

// Fixed notation without sign: at least one integer digit.
QString FixedText(const Decimal& d, int decimals, bool thousands) {
  std::string ip = IntegerDigits(d);
  if (ip.empty()) ip = "0";
  QString r = thousands ? Group(ip) : QString::fromLatin1(ip.c_str());
  if (decimals > 0) r += '.' + QString::fromLatin1(FractionDigits(d, decimals).c_str());
  return r;
}

QString ExponentText(int exp, int minDigits, bool plus) {
  QString r;
  if (exp < 0) {
    r = "-";
  } else if (plus) {
    r = "+";
  }
  QString n = QString::number(std::abs(exp));
  while (n.size() < minDigits) n.prepend('0');
  return r + n;
}

// "d.dddE+xxx" with `precision` significant digits (ffExponent).
QString ExponentFormat(Decimal d, int precision, int expDigits) {
  precision = std::clamp(precision, 1, 18);
  RoundDigits(d, precision);
  std::string digits = d.digits;
  int exp = d.isZero() ? 0 : d.exponent - 1;
  digits.resize(precision, '0');
  QString r = QChar(digits[0]);
  if (precision > 1) r += '.' + QString::fromLatin1(digits.c_str() + 1);
  return r + 'E' + ExponentText(exp, expDigits, true);
}

// Shortest text with `precision` significant digits (ffGeneral).
QString GeneralFormat(Decimal d, int precision, int expDigits) {
  precision = std::clamp(precision, 1, 19);
  RoundDigits(d, precision);
  if (d.isZero()) return "0";
  QString r;
  if (d.exponent > precision || d.exponent < -3) {
    r = QChar(d.digits[0]);
    if (d.digits.size() > 1) r += '.' + QString::fromLatin1(d.digits.c_str() + 1);
    r += 'E' + ExponentText(d.exponent - 1, expDigits, false);
  } else {
    int frac = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    r = FixedText(d, frac, false);
  }
  return r;
}

QString Signed(const Decimal& d, const QString& body) { return d.negative ? '-' + body : body; }

}  // namespace

// ---------------------------------------------------------------- numbers to text

QString IntToStr(qint64 value) { return QString::number(value); }

QString FloatToStr(double value) {
  Decimal d = DecimalOf(value);
  RoundDigits(d, 15);
  return Signed(d, GeneralFormat(d, 15, 0));
}

QString CurrToStr(Currency value) {
  Decimal d = DecimalOf(value);
  return Signed(d, GeneralFormat(d, 19, 0));
}

// ---------------------------------------------------------------- picture masks

namespace {

QStringList SplitSections(const QString& mask) {
  QStringList sections;
  QString cur;
  QChar quote;
  for (QChar c : mask) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      cur += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      cur += c;
    } else if (c == ';') {
      sections << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  sections << cur;
  return sections;
}

struct MaskInfo {
  int intPlaces = 0;   // "0"/"#" before the point (or before "E")
  int firstZero = -1;  // index of the first "0" among the integer places
  int fracZeros = 0;   // "0" after the point
  int fracPlaces = 0;  // "0"/"#" after the point
  bool thousands = false;
  bool scientific = false;
  int expDigits = 0;
};

MaskInfo Analyse(const QString& section) {
  MaskInfo m;
  bool afterPoint = false;
  QChar quote;
  for (qsizetype i = 0; i < section.size(); ++i) {
    QChar c = section.at(i);
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (m.scientific) {
      continue;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++m.fracPlaces;
        if (c == '0') m.fracZeros = m.fracPlaces;
      } else {
        if (c == '0' && m.firstZero < 0) m.firstZero = m.intPlaces;
        ++m.intPlaces;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      m.thousands = true;
    } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
               (section.at(i + 1) == '+' || section.at(i + 1) == '-')) {
      m.scientific = true;
      for (qsizetype j = i + 2; j < section.size() && section.at(j) == '0'; ++j) ++m.expDigits;
    }
  }
  return m;
}

// Applies one section to a value already known to be shown without a sign by the section.
QString ApplySection(const QString& section, const MaskInfo& m, Decimal d) {
  std::string intDigits;
  std::string fracDigits;
  int exp = 0;
  if (m.scientific) {
    RoundDigits(d, m.intPlaces + m.fracPlaces);
    if (!d.isZero()) exp = d.exponent - m.intPlaces;
    Decimal shifted = d;
    shifted.exponent = d.isZero() ? 0 : m.intPlaces;
    intDigits = IntegerDigits(shifted);
    fracDigits = FractionDigits(shifted, m.fracPlaces);
  } else {
    RoundDecimals(d, m.fracPlaces);
    intDigits = IntegerDigits(d);
    fracDigits = FractionDigits(d, m.fracPlaces);
  }
  // Fraction digits shown: all up to the last significant one, at least the "0" places.
  int fracShown = static_cast<int>(fracDigits.size());
  while (fracShown > m.fracZeros && fracDigits[fracShown - 1] == '0') --fracShown;

  // Integer digits right-aligned to the places; places without a digit show "0" from the
  // first "0" place on.
  int n = static_cast<int>(intDigits.size());
  int minDigits = m.firstZero < 0 ? 0 : m.intPlaces - m.firstZero;
  if (n < minDigits) {
    intDigits.insert(0, minDigits - n, '0');
    n = minDigits;
  }
  int emitted = 0;  // integer digits written so far
  auto emitDigit = [&](QString& out, char digit) {
    out.append(QChar(digit));
    ++emitted;
    int left = n - emitted;
    if (m.thousands && left > 0 && left % 3 == 0) out.append(',');
  };

  QString out;
  int intPlace = 0;
  int fracPlace = 0;
  bool afterPoint = false;
  bool pointWritten = false;
  QChar quote;
  for (qsizetype i = 0; i < section.size(); ++i) {
    QChar c = section.at(i);
    if (!quote.isNull()) {
      if (c == quote) {
        quote = QChar();
      } else {
        out.append(c);
      }
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if ((c == '0' || c == '#') && !afterPoint) {
      if (intPlace == 0) {
        // Digits beyond the places all go out at the first place.
        int extra = n - m.intPlaces;
        for (int k = 0; k < extra; ++k) emitDigit(out, intDigits[k]);
      }
      int idx = n - m.intPlaces + intPlace;
      if (idx >= 0) emitDigit(out, intDigits[idx]);
      ++intPlace;
    } else if ((c == '0' || c == '#') && afterPoint) {
      if (fracPlace < fracShown) {
        if (!pointWritten) {
          out.append('.');
          pointWritten = true;
        }
        out.append(QChar(fracDigits[fracPlace]));
      }
      ++fracPlace;
    } else if (c == '.') {
      afterPoint = true;
      if (fracShown > 0 && m.fracPlaces > 0 && fracPlace == 0) {
        out.append('.');
        pointWritten = true;
      }
    } else if (c == ',') {
      // thousands flag only
    } else if (m.scientific && (c == 'E' || c == 'e') && i + 1 < section.size() &&
               (section.at(i + 1) == '+' || section.at(i + 1) == '-')) {
      bool plus = section.at(i + 1) == '+';
      out.append(c);
      out.append(ExponentText(exp, m.expDigits, plus));
      i += 1 + m.expDigits;
      afterPoint = true;
    } else {
      out.append(c);
    }
  }
  return out;
}

template <typename Value>
QString FormatWithMask(const QString& mask, Value value) {
  Decimal d = DecimalOf(value);
  if (mask.isEmpty()) {
    RoundDigits(d, 15);
    return Signed(d, GeneralFormat(d, 15, 0));
  }
  QStringList sections = SplitSections(mask);
  while (sections.size() > 3) sections.removeLast();
  auto usable = [&](int i) { return i < sections.size() && !sections.at(i).isEmpty(); };

  bool negative = d.negative;
  d.negative = false;
  int idx = (negative && usable(1)) ? 1 : 0;
  MaskInfo m = Analyse(sections.at(idx));
  Decimal rounded = d;
  if (m.scientific) {
    RoundDigits(rounded, m.intPlaces + m.fracPlaces);
  } else {
    RoundDecimals(rounded, m.fracPlaces);
  }
  if (rounded.isZero()) {
    int z = usable(2) ? 2 : 0;
    MaskInfo zm = Analyse(sections.at(z));
    return ApplySection(sections.at(z), zm, Decimal{});
  }
  QString body = ApplySection(sections.at(idx), m, d);
  if (negative && idx == 0) body.prepend('-');
  return body;
}

}  // namespace

QString FormatFloat(const QString& mask, double value) { return FormatWithMask(mask, value); }

QString FormatCurr(const QString& mask, Currency value) { return FormatWithMask(mask, value); }

// ---------------------------------------------------------------- Format

namespace {

[[noreturn]] void FormatError(const QString& format) {
  throw EConvertError(
      QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

[[noreturn]] void MissingArgument(const QString& format) {
  throw EConvertError(QStringLiteral("No argument for format '%1'").arg(format));
}

bool IsIntegerType(int id) {
  switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

bool IsUnsignedType(int id) {
  return id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::ULong ||
         id == QMetaType::UShort || id == QMetaType::UChar;
}

bool IsWideType(int id) {
  return id == QMetaType::LongLong || id == QMetaType::ULongLong ||
         ((id == QMetaType::Long || id == QMetaType::ULong) && sizeof(long) == 8);
}

bool IsStringType(int id) {
  return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar ||
         id == QMetaType::Char;
}

QString StringOf(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QByteArray:
      return FromCp1252(v.toByteArray());
    case QMetaType::Char:
      return QString(Cp1252Char(static_cast<unsigned char>(v.value<char>())));
    case QMetaType::QChar:
      return QString(v.toChar());
    default:
      return v.toString();
  }
}

bool FloatDecimalOf(const QVariant& v, Decimal& d) {
  int id = v.typeId();
  if (id == QMetaType::Double || id == QMetaType::Float) {
    d = DecimalOf(v.toDouble());
    return true;
  }
  if (id == qMetaTypeId<Currency>()) {
    d = DecimalOf(v.value<Currency>());
    return true;
  }
  return false;
}

}  // namespace

QString Format(const QString& format, const QVariantList& args) {
  QString out;
  int argIndex = 0;
  const qsizetype n = format.size();
  auto nextArg = [&]() -> const QVariant& {
    if (argIndex >= args.size()) MissingArgument(format);
    return args.at(argIndex++);
  };
  auto readNumber = [&](qsizetype& i, int& value) -> bool {
    if (i < n && format.at(i) == '*') {
      const QVariant& a = nextArg();
      if (!IsIntegerType(a.typeId())) FormatError(format);
      value = a.toInt();
      ++i;
      return true;
    }
    bool any = false;
    value = 0;
    while (i < n && format.at(i).isDigit() && format.at(i).unicode() < 128) {
      value = value * 10 + (format.at(i).unicode() - '0');
      if (value > 100000) FormatError(format);
      ++i;
      any = true;
    }
    return any;
  };

  for (qsizetype i = 0; i < n; ++i) {
    QChar c = format.at(i);
    if (c != '%') {
      out.append(c);
      continue;
    }
    ++i;
    if (i >= n) FormatError(format);
    if (format.at(i) == '%') {
      out.append('%');
      continue;
    }
    // [index ":"]
    int number = 0;
    bool haveNumber = readNumber(i, number);
    if (haveNumber && i < n && format.at(i) == ':') {
      argIndex = number;
      ++i;
      haveNumber = false;
    }
    bool left = false;
    if (!haveNumber && i < n && format.at(i) == '-') {
      left = true;
      ++i;
    }
    int width = -1;
    if (haveNumber) {
      width = number;
    } else if (readNumber(i, number)) {
      width = number;
    }
    int precision = -1;
    if (i < n && format.at(i) == '.') {
      ++i;
      readNumber(i, number);
      precision = number;
    }
    if (i >= n) FormatError(format);
    QChar type = format.at(i).toLower();
    QString piece;
    if (type == 'd' || type == 'u' || type == 'x' || type == 'p') {
      const QVariant& a = nextArg();
      int id = a.typeId();
      if (!IsIntegerType(id)) FormatError(format);
      bool wide = IsWideType(id);
      QString digits;
      bool negative = false;
      if (type == 'd') {
        if (IsUnsignedType(id)) {
          digits = QString::number(a.toULongLong());
        } else {
          qint64 v = a.toLongLong();
          negative = v < 0;
          digits = QString::number(negative ? quint64(0) - quint64(v) : quint64(v));
        }
      } else {
        quint64 bits = a.toULongLong();
        if (!IsUnsignedType(id) && !wide) bits = static_cast<quint32>(a.toLongLong());
        if (!IsUnsignedType(id) && wide) bits = static_cast<quint64>(a.toLongLong());
        if (type == 'u') {
          digits = QString::number(bits);
        } else {
          digits = QString::number(bits, 16).toUpper();
          if (type == 'p') precision = wide ? 16 : 8;
        }
      }
      while (precision >= 0 && digits.size() < precision) digits.prepend('0');
      piece = negative ? '-' + digits : digits;
    } else if (type == 's') {
      const QVariant& a = nextArg();
      if (!IsStringType(a.typeId())) FormatError(format);
      piece = StringOf(a);
      if (precision >= 0 && piece.size() > precision) piece.truncate(precision);
    } else if (type == 'f' || type == 'n' || type == 'm' || type == 'e' || type == 'g') {
      const QVariant& a = nextArg();
      Decimal d;
      if (!FloatDecimalOf(a, d)) FormatError(format);
      if (type == 'e') {
        piece = Signed(d, ExponentFormat(d, precision < 0 ? 15 : precision, 3));
      } else if (type == 'g') {
        Decimal r = d;
        RoundDigits(r, precision < 0 ? 15 : std::clamp(precision, 1, 18));
        piece = Signed(r, GeneralFormat(r, precision < 0 ? 15 : precision, 3));
      } else {
        int decimals = std::min(precision < 0 ? 2 : precision, 18);
        RoundDecimals(d, decimals);
        QString body = FixedText(d, decimals, type != 'f');
        if (type == 'm') {
          piece = d.negative ? "($" + body + ")" : "$" + body;
        } else {
          piece = Signed(d, body);
        }
      }
    } else {
      FormatError(format);
    }
    if (width > piece.size()) {
      QString pad(width - piece.size(), ' ');
      piece = left ? piece + pad : pad + piece;
    }
    out.append(piece);
  }
  return out;
}

// ---------------------------------------------------------------- text to numbers

namespace {

// Parses [blanks][sign]digits[.digits][(e|E)[sign]digits][blanks] into a decimal.
bool ParseDecimal(const QString& text, Decimal& d) {
  QString s = Trim(text);
  qsizetype i = 0;
  const qsizetype n = s.size();
  d = Decimal{};
  if (i < n && (s.at(i) == '+' || s.at(i) == '-')) {
    d.negative = s.at(i) == '-';
    ++i;
  }
  std::string digits;
  int pointAt = -1;
  bool any = false;
  for (; i < n; ++i) {
    QChar c = s.at(i);
    if (c >= '0' && c <= '9') {
      digits.push_back(static_cast<char>(c.unicode()));
      any = true;
    } else if (c == '.' && pointAt < 0) {
      pointAt = static_cast<int>(digits.size());
    } else {
      break;
    }
  }
  if (!any) return false;
  long exp = 0;
  if (i < n && (s.at(i) == 'e' || s.at(i) == 'E')) {
    ++i;
    bool expNeg = false;
    if (i < n && (s.at(i) == '+' || s.at(i) == '-')) {
      expNeg = s.at(i) == '-';
      ++i;
    }
    bool expAny = false;
    for (; i < n && s.at(i) >= '0' && s.at(i) <= '9'; ++i) {
      if (exp < 100000) exp = exp * 10 + (s.at(i).unicode() - '0');
      expAny = true;
    }
    if (!expAny) return false;
    if (expNeg) exp = -exp;
  }
  if (i != n) return false;
  int intCount = pointAt < 0 ? static_cast<int>(digits.size()) : pointAt;
  size_t lead = 0;
  while (lead < digits.size() && digits[lead] == '0') ++lead;
  bool neg = d.negative;
  d.digits = digits.substr(lead);
  d.exponent = intCount - static_cast<int>(lead) + static_cast<int>(exp);
  StripTrailingZeros(d);
  if (!d.isZero()) d.negative = neg;
  return true;
}

}  // namespace

bool TryStrToFloat(const QString& s, double& value) {
  Decimal d;
  if (!ParseDecimal(s, d)) return false;
  if (d.isZero()) {
    value = 0;
    return true;
  }
  std::string t = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
  value = std::strtod(t.c_str(), nullptr);
  return std::isfinite(value);
}

double StrToFloat(const QString& s) {
  double v = 0;
  if (!TryStrToFloat(s, v)) {
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
  }
  return v;
}

bool TryStrToCurr(const QString& s, Currency& value) {
  Decimal d;
  if (!ParseDecimal(s, d)) return false;
  if (d.isZero()) {
    value = Currency{};
    return true;
  }
  // Ten-thousandths: the digits up to the fourth decimal, then halves away from zero (as
  // the database layer rounds amounts).
  int keep = d.exponent + 4;
  if (keep > 19) return false;
  if (keep < 0) {
    value = Currency{};
    return true;
  }
  std::string whole = d.digits.substr(0, std::min<size_t>(keep, d.digits.size()));
  whole.append(std::max(0, keep - static_cast<int>(d.digits.size())), '0');
  std::string rest = keep < static_cast<int>(d.digits.size()) ? d.digits.substr(keep) : "";
  // At most 19 digits: the count and its rounding fit an unsigned 64-bit number.
  quint64 mag = 0;
  for (char c : whole) mag = mag * 10 + static_cast<quint64>(c - '0');
  if (!rest.empty()) {
    if (rest[0] >= '5') ++mag;
  }
  const quint64 limit = d.negative ? 9223372036854775808ULL : 9223372036854775807ULL;
  if (mag > limit) return false;
  qint64 raw =
      d.negative ? static_cast<qint64>(0 - static_cast<quint64>(mag)) : static_cast<qint64>(mag);
  value = CurrencyFromRaw(raw);
  return true;
}

Currency StrToCurr(const QString& s) {
  Currency c;
  if (!TryStrToCurr(s, c)) {
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
  }
  return c;
}

qint64 StrToInt(const QString& s) {
  bool ok = false;
  qint64 v = Trim(s).toLongLong(&ok, 10);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
  return v;
}

qint64 StrToIntDef(const QString& s, qint64 fallback) {
  bool ok = false;
  qint64 v = Trim(s).toLongLong(&ok, 10);
  return ok ? v : fallback;
}

// ---------------------------------------------------------------- dates

namespace {

const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

QString Two(int v) { return QString::number(v).rightJustified(2, '0'); }

bool StartsWithCI(const QString& s, qsizetype at, const char* what) {
  return s.mid(at, qstrlen(what)).compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString DateToStr(const QDate& date) {
  if (!date.isValid()) return QString();
  return FormatDateTime("mm/dd/yy", date);
}

QString FormatDateTime(const QString& mask, const QDate& value) {
  return FormatDateTime(mask, QDateTime(value, QTime(0, 0)));
}

QString FormatDateTime(const QString& mask, const QDateTime& value) {
  const QDate date = value.date();
  const QTime time = value.time();
  // Whether any am/pm marker follows, which makes hours 12-hour.
  bool twelve = false;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    if (StartsWithCI(mask, i, "am/pm") || StartsWithCI(mask, i, "a/p") ||
        StartsWithCI(mask, i, "ampm")) {
      twelve = true;
      break;
    }
  }
  QString out;
  bool lastWasHour = false;
  const qsizetype n = mask.size();
  qsizetype i = 0;
  auto runOf = [&](QChar c) {
    qsizetype j = i;
    while (j < n && mask.at(j).toLower() == c) ++j;
    return static_cast<int>(j - i);
  };
  while (i < n) {
    QChar c = mask.at(i);
    QChar lc = c.toLower();
    if (c == '"' || c == '\'') {
      qsizetype j = mask.indexOf(c, i + 1);
      if (j < 0) j = n;
      out += mask.mid(i + 1, j - i - 1);
      i = j + 1;
      continue;
    }
    if (StartsWithCI(mask, i, "am/pm")) {
      QString t = time.hour() < 12 ? "am" : "pm";
      out += mask.at(i).isUpper() ? t.toUpper() : t;
      i += 5;
      continue;
    }
    if (StartsWithCI(mask, i, "a/p")) {
      QString t = time.hour() < 12 ? "a" : "p";
      out += mask.at(i).isUpper() ? t.toUpper() : t;
      i += 3;
      continue;
    }
    if (StartsWithCI(mask, i, "ampm")) {
      out += time.hour() < 12 ? "AM" : "PM";
      i += 4;
      continue;
    }
    int run = runOf(lc);
    if (lc == 'd') {
      if (run >= 5) {
        out += FormatDateTime("mm/dd/yy", value);
        i += 5;
      } else {
        if (run == 1) out += QString::number(date.day());
        if (run == 2) out += Two(date.day());
        if (run == 3) out += kShortDays[date.dayOfWeek() % 7];
        if (run == 4) out += kLongDays[date.dayOfWeek() % 7];
        i += run;
      }
      lastWasHour = false;
    } else if (lc == 'm') {
      if (lastWasHour && run <= 2) {
        out += run == 1 ? QString::number(time.minute()) : Two(time.minute());
      } else {
        int use = std::min(run, 4);
        if (use == 1) out += QString::number(date.month());
        if (use == 2) out += Two(date.month());
        if (use == 3) out += kShortMonths[date.month() - 1];
        if (use == 4) out += kLongMonths[date.month() - 1];
        run = use;
      }
      i += std::min(run, 4);
      lastWasHour = false;
    } else if (lc == 'y') {
      out +=
          run <= 2 ? Two(date.year() % 100) : QString::number(date.year()).rightJustified(4, '0');
      i += run;
      lastWasHour = false;
    } else if (lc == 'h') {
      int h = time.hour();
      if (twelve) {
        h %= 12;
        if (h == 0) h = 12;
      }
      out += run == 1 ? QString::number(h) : Two(h);
      i += std::min(run, 2);
      lastWasHour = true;
    } else if (lc == 'n') {
      out += run == 1 ? QString::number(time.minute()) : Two(time.minute());
      i += std::min(run, 2);
      lastWasHour = false;
    } else if (lc == 's') {
      out += run == 1 ? QString::number(time.second()) : Two(time.second());
      i += std::min(run, 2);
      lastWasHour = false;
    } else if (lc == 'z') {
      out += run >= 3 ? QString::number(time.msec()).rightJustified(3, '0')
                      : QString::number(time.msec());
      i += run >= 3 ? 3 : 1;
    } else if (lc == 't') {
      out += FormatDateTime(run >= 2 ? "h:nn:ss AMPM" : "h:nn AMPM", value);
      i += std::min(run, 2);
      lastWasHour = false;
    } else if (lc == 'c') {
      out += FormatDateTime("mm/dd/yy", value);
      if (time != QTime(0, 0)) out += ' ' + FormatDateTime("h:nn:ss AMPM", value);
      ++i;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

bool TryStrToDate(const QString& s, QDate& date) {
  QStringList parts = Trim(s).split('/');
  if (parts.size() != 3) return false;
  int v[3];
  for (int k = 0; k < 3; ++k) {
    QString p = Trim(parts.at(k));
    if (p.isEmpty() || p.size() > 4) return false;
    for (QChar c : p) {
      if (c < '0' || c > '9') return false;
    }
    v[k] = p.toInt();
  }
  int year = v[2];
  if (Trim(parts.at(2)).size() <= 2) {
    int base = QDate::currentDate().year() - 50;
    year += base - base % 100;
    if (year < base) year += 100;
  }
  QDate d(year, v[0], v[1]);
  if (!d.isValid()) return false;
  date = d;
  return true;
}

QDate StrToDate(const QString& s) {
  QDate d;
  if (!TryStrToDate(s, d)) {
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
  }
  return d;
}

// ---------------------------------------------------------------- comma text

QString GetCommaText(const QStringList& items) {
  if (items.size() == 1 && items.first().isEmpty()) return "\"\"";
  QStringList out;
  for (const QString& item : items) {
    bool quote = false;
    for (QChar c : item) {
      if (c.unicode() <= ' ' || c == ',' || c == '"') {
        quote = true;
        break;
      }
    }
    if (quote) {
      QString q = item;
      q.replace("\"", "\"\"");
      out << '"' + q + '"';
    } else {
      out << item;
    }
  }
  return out.join(',');
}

QStringList SetCommaText(const QString& whole) {
  // A NUL ends the text, as it always has for these lists.
  const qsizetype nul = whole.indexOf(QChar(0));
  const QString text = nul < 0 ? whole : whole.left(nul);
  QStringList list;
  const qsizetype n = text.size();
  qsizetype i = 0;
  auto blank = [&](qsizetype k) {
    return k < n && text.at(k).unicode() >= 1 && text.at(k).unicode() <= ' ';
  };
  while (blank(i)) ++i;
  while (i < n) {
    QString item;
    if (text.at(i) == '"') {
      ++i;
      while (i < n) {
        if (text.at(i) == '"') {
          if (i + 1 < n && text.at(i + 1) == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text.at(i++);
      }
    } else {
      qsizetype start = i;
      while (i < n && text.at(i).unicode() > ' ' && text.at(i) != ',') ++i;
      item = text.mid(start, i - start);
    }
    list << item;
    while (blank(i)) ++i;
    if (i < n && text.at(i) == ',') {
      if (i + 1 == n) list << QString();
      do {
        ++i;
      } while (blank(i));
    }
  }
  return list;
}

}  // namespace Vexmo
