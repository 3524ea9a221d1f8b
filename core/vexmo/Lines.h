// Name, city and telephone lines for the fixed-width boxes and fields of printed forms,
// reports, mailers and e-file records: the name line, the city line (city, state, ZIP code
// and its extension) shortened to a width where one is given, and telephone numbers with
// dashes. All are pure functions.
#pragma once

#include <QString>

namespace Vexmo {

// Parts trimmed; each later non-empty part preceded by one blank.
QString JoinNameParts(const QString& first, const QString& middleInitial, const QString& last,
                      const QString& suffix);
// "12345-6789", or the ZIP code alone when the extension is empty.
QString JoinWithDash(const QString& zip, const QString& extension);
// City, state and ZIP code, with "-" and the extension while they fit the limit (the dash is
// dropped first, then the extension). A limit of 0 or less means no limit. With no state
// the ZIP code follows the city after one blank and the extension follows it directly.
QString FormatCityLine(const QString& city, const QString& state, const QString& zip,
                       const QString& extension, int limit);
// For 32-character boxes: the city is shortened first so that the line fits.
QString FormatCityLine32(const QString& city, const QString& state, const QString& zip,
                         const QString& extension);
QString FormatCityLine40(const QString& city, const QString& state, const QString& zip,
                         const QString& extension);
QString FormatCityLineFull(const QString& city, const QString& state, const QString& zip,
                           const QString& extension);
// Foreign addresses: "city province postal", the city cut so that the three parts fit
// the limit (kept whole when they cannot). The extension is not used.
QString FitCityLine(const QString& city, const QString& province, const QString& postalCode,
                    const QString& extension, int limit);
QString FitCityLine40(const QString& city, const QString& province, const QString& postalCode,
                      const QString& extension);

QString TrimPhone(const QString& phone);
// "555-1234", "800-555-1234", "800-555-1234/12"; other lengths unchanged.
QString FormatPhone(const QString& phone);

}  // namespace Vexmo
