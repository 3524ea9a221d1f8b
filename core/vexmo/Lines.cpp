// Name, city and telephone lines.
#include "core/vexmo/Lines.h"

#include "core/vexmo/Delphi.h"

namespace Vexmo {

QString JoinNameParts(const QString& first, const QString& middleInitial, const QString& last,
                      const QString& suffix) {
  QString line = Trim(first);
  for (const QString* part : {&middleInitial, &last, &suffix}) {
    QString p = Trim(*part);
    if (!p.isEmpty()) line += ' ' + p;
  }
  return line;
}

QString JoinWithDash(const QString& zip, const QString& extension) {
  QString z = Trim(zip);
  QString e = Trim(extension);
  return e.isEmpty() ? z : z + '-' + e;
}

QString FormatCityLine(const QString& city, const QString& state, const QString& zip,
                       const QString& extension, int limit) {
  const QString c = Trim(city);
  const QString s = Trim(state);
  const QString z = Trim(zip);
  const QString e = Trim(extension);
  const QString separator = s.isEmpty() ? QString() : QStringLiteral(" ");
  const QString joiner = s.isEmpty() ? QString() : QStringLiteral("-");
  const QString base = c + separator + s + ' ' + z;
  const qsizetype counted =
      c.size() + separator.size() + s.size() + z.size() + joiner.size() + e.size();
  if (limit <= 0 || counted <= limit) return e.isEmpty() ? base : base + joiner + e;
  if (counted == qsizetype(limit) + 1) return base + e;
  return base;
}

QString FormatCityLine32(const QString& city, const QString& state, const QString& zip,
                         const QString& extension) {
  QString c = Trim(city);
  const QString e = Trim(extension);
  const qsizetype need = e.size() + (e.isEmpty() ? 0 : 1) + c.size() + 10;
  if (need > 32) c = c.left(c.size() - (need - 32));
  return FormatCityLine(c, state, zip, e, 32);
}

QString FormatCityLine40(const QString& city, const QString& state, const QString& zip,
                         const QString& extension) {
  return FormatCityLine(city, state, zip, extension, 40);
}

QString FormatCityLineFull(const QString& city, const QString& state, const QString& zip,
                           const QString& extension) {
  return FormatCityLine(city, state, zip, extension, 0);
}

QString FitCityLine(const QString& city, const QString& province, const QString& postalCode,
                    const QString& /*extension*/, int limit) {
  QString c = Trim(city);
  const QString p = Trim(province);
  const QString z = Trim(postalCode);
  qsizetype length = c.size();
  while (length > 0 && length + p.size() + z.size() > limit) --length;
  if (length > 0) c = c.left(length);
  return c + ' ' + p + ' ' + z;
}

QString FitCityLine40(const QString& city, const QString& province, const QString& postalCode,
                      const QString& extension) {
  return FitCityLine(city, province, postalCode, extension, 40);
}

QString TrimPhone(const QString& phone) { return Trim(phone); }

QString FormatPhone(const QString& phone) {
  const qsizetype n = phone.size();
  if (n == 7) return phone.left(3) + '-' + phone.mid(3);
  if (n == 10) return phone.left(3) + '-' + phone.mid(3, 3) + '-' + phone.mid(6);
  if (n > 10)
    return phone.left(3) + '-' + phone.mid(3, 3) + '-' + phone.mid(6, 4) + '/' + phone.mid(10);
  return phone;
}

}  // namespace Vexmo
