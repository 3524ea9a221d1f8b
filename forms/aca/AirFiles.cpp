// File and naming helpers of the AIR filing.
#include "forms/aca/AirFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "core/vexmo/Text.h"
#include "efile/FireText.h"

namespace aca {

// Measures, hashes and names transmittals, checks identifiers, and reduces text to what the AIR
// documents carry. The text rules build on one another: AirCity starts from AirClean, which starts
// from AirPlain, and each scans first so that text needing no change comes back as it is. The two
// file readers raise EAirFileError instead of returning a doubtful result, while the identifier
// checks only answer true or false.
qint64 FileByteSize(const QString& path) {
  QFileInfo info(path);
  if (!info.exists() || !info.isFile())
    throw EAirFileError(QStringLiteral("File not found: \r\n\r\n") + path);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw EAirFileError(QStringLiteral("Unable to read: \r\n\r\n") + path);
  return f.size();
}

QString FileMD5(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw EAirFileError(QStringLiteral("File not found: \r\n\r\n") + path);
  QCryptographicHash md5(QCryptographicHash::Md5);
  if (!md5.addData(&f)) throw EAirFileError(QStringLiteral("Unable to read: \r\n\r\n") + path);
  return QString::fromLatin1(md5.result().toHex());
}

QString NewLowerCaseGUID() {
  const QUuid id = QUuid::createUuid();
  if (id.isNull()) return QString();
  return id.toString(QUuid::WithoutBraces).toLower();
}

QString MakeUniqueTransmissionId(const QString& guid, const QString& tcc) {
  return guid + QStringLiteral(":SYS12:") + tcc + QStringLiteral("::T");
}

QString MakeRequestFileName(const QString& formType, const QString& tcc, const QDateTime& when) {
  // The stamp is 17 digits, split after the eighth: 20160315142530123 becomes
  // "20160315T142530123Z". With form type "1094/1095B" the name starts "1094B_Request_".
  const QString digits = when.toUTC().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
  return QStringLiteral("1094") + (formType.isEmpty() ? QString() : QString(formType.back())) +
         QStringLiteral("_Request_") + tcc + QLatin1Char('_') + digits.left(8) +
         QLatin1Char('T') + digits.mid(8) + QStringLiteral("Z.xml");
}

bool IsValidReceiptId(const QString& prefix, const QString& id) {
  // The length test comes first so that at(5) and at(8) stay inside the text. A five-character
  // prefix puts the hyphens at 5 and 8, the two-digit part at 6 and the eight-digit part at 9.
  if (id.size() != 17 || !id.startsWith(prefix) || prefix.size() != 5) return false;
  if (id.at(5) != QLatin1Char('-') || id.at(8) != QLatin1Char('-')) return false;
  auto digits = [](QStringView s) {
    for (QChar c : s)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
  };
  return digits(QStringView(id).mid(6, 2)) && digits(QStringView(id).mid(9, 8));
}

QString AirPlain(const QString& text) {
  // One character at 0x7F or above sends the whole text to folding. If folding fails, the original
  // is returned whole, with none of its accents changed.
  for (const QChar c : text)
    if (c.unicode() >= 0x7F) {
      QByteArray folded;
      return fire::FoldToAscii(text, folded) ? QString::fromLatin1(folded) : text;
    }
  return text;
}

QString AirClean(const QString& text) {
  // Most texts have nothing to clean: they are handed back as they are (no copy is made).
  bool clean = text.isEmpty() || (text.front().unicode() > ' ' && text.back().unicode() > ' ');
  for (qsizetype i = 0; clean && i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    // A single hyphen or blank passes, but the second of a pair ("A--B") fails the scan and sends
    // the text through the full cleaning below.
    clean = c >= 0x20 && c < 0x7F && c != '.' && c != '\'' && c != ',' && c != '#' &&
            !((c == '-' || c == ' ') && i > 0 && text.at(i - 1).unicode() == c);
  }
  if (clean) return text;
  QString t = AirPlain(text);
  Vexmo::StripPunctuation(t);
  return t.trimmed();
}

QString AirCity(const QString& text) {
  const QString t = AirClean(text);
  bool plain = true;
  for (const QChar c : t) plain = plain && (c.isLetterOrNumber() || c == QLatin1Char(' '));
  if (plain) return t;
  QString r;
  for (const QChar c : t) {
    const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('/');
    if (blank) {
      // A blank is added only after a letter or digit, so "A / B" gives "A B" and a leading mark
      // leaves nothing.
      if (!r.isEmpty() && r.back() != QLatin1Char(' ')) r += QLatin1Char(' ');
    } else if (c.isLetterOrNumber()) {
      r += c;
    }
  }
  return r.trimmed();
}

QString AirShopId(const QString& text) { return AirPlain(text).trimmed(); }

bool IsValidShopId(const QString& text) {
  static const QRegularExpression kShop(QStringLiteral(
      "^[0-9]{2}\\.[A-Za-z]{2}[A-Za-z*]\\.[A-Za-z0-9]{3}\\.[0-9]{3}\\.[0-9]{3}$"));
  return kShop.match(text.trimmed()).hasMatch();
}

QString ShopIdFormMessage() {
  return QStringLiteral(
      "SHOP marketplace identifier must be in the form 99.AAA.AAA.999.999 (as 12.ILA.A1B.123.456)");
}

QString AirDigits(const QString& text) {
  bool digits = true;
  // Only ASCII digits count; an empty text is returned unchanged.
  for (const QChar c : text)
    if (c.unicode() < '0' || c.unicode() > '9') {
      digits = false;
      break;
    }
  if (digits) return text;
  QString t = text;
  Vexmo::DigitsOnly(t);
  return t;
}

QString AirPad9(const QString& text) { return Vexmo::PadZeroLeft(9, text.trimmed()); }

}  // namespace aca
