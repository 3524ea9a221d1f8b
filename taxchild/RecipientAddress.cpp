// Recipient address lines and the ZIP-code lookup. See RecipientAddress.h.
#include "taxchild/RecipientAddress.h"

#include <QAction>
#include <QGuiApplication>
#include <QUrlQuery>
#include <array>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Lines.h"
#include "platform/db/Dataset.h"
#include "shell/Main.h"

// Turns the columns of a return into printable address lines and builds the web address of a
// ZIP-code lookup. Each builder places its parts in six fixed slots, lets compact close the gaps
// and hands the result to store, which replaces all six lines, so nothing of the previous
// recipient remains. The columns arrive through a function, which keeps the builders independent
// of the dataset.
TRecipientAddressRecord RecipientAddress;

// The returned function keeps a reference to the dataset and reads it at each call, so the dataset
// must outlive it and the values are those of the record current at that moment.
TReturnColumns ReturnColumnsOf(const fvdb::Dataset& dataset) {
  return [&dataset](const QString& column) {
    const fvdb::Field* f = dataset.findField(column);
    if (!f) return QString();
    // False has to read as empty, because isForeign takes any text at all for true.
    if (f->dataType() == fvdb::FieldType::Boolean)
      return f->asBoolean() ? QStringLiteral("1") : QString();
    return f->asString();
  };
}

namespace {

bool isForeign(const TReturnColumns& r) { return !r(QStringLiteral("Foreign")).isEmpty(); }

QString cityLine(const TReturnColumns& r) {
  return Vexmo::Trim(Vexmo::FormatCityLine40(r(QStringLiteral("City")), r(QStringLiteral("State")),
                                             r(QStringLiteral("Zip")),
                                             r(QStringLiteral("ZipExt"))));
}

// Moves the non-empty lines up and keeps their order: "A", "", "B", "", "", "" becomes "A", "B"
// and four empty lines. A line of blanks is not empty here, which is why the builders trim the
// columns first.
void compact(std::array<QString, 6>& lines) {
  std::array<QString, 6> out;
  int k = 0;
  for (const QString& l : lines)
    if (!l.isEmpty()) out[k++] = l;
  lines = out;
}

void store(const std::array<QString, 6>& l, TRecipientAddressRecord& out) {
  out.Line1 = l[0];
  out.Line2 = l[1];
  out.Line3 = l[2];
  out.Line4 = l[3];
  out.Line5 = l[4];
  out.Line6 = l[5];
}

QString trimmed(const TReturnColumns& r, const char* column) {
  return Vexmo::Trim(r(QLatin1String(column)));
}

}  // namespace

void BuildRecipientAddress(const TReturnColumns& r, bool OmitApartment, bool ApartmentOnStreet,
                           TRecipientAddressRecord& out) {
  // Slot 2 is held free for an apartment line and slot 5 for the city line; slots left unused
  // vanish in compact.
  std::array<QString, 6> l{trimmed(r, "Name1"),  trimmed(r, "Name2"),   QString(),
                           trimmed(r, "Street"), trimmed(r, "Street2"), QString()};
  const QString apartment = trimmed(r, "Apartment");
  if (!OmitApartment && !apartment.isEmpty()) {
    if (ApartmentOnStreet) {
      // With Street "12 OAK ST" and Apartment "5" this gives "12 OAK ST APT 5"; otherwise "APT 5"
      // takes a line of its own above the street.
      l[3] += QStringLiteral(" APT ") + apartment;
    } else {
      l[2] = QStringLiteral("APT ") + apartment;
    }
  }
  l[5] = isForeign(r) ? trimmed(r, "Street3") : cityLine(r);
  compact(l);
  if (!ApartmentOnStreet && l[5].isEmpty()) {
    for (int i = 5; i > 0; --i) l[i] = l[i - 1];
    l[0].clear();
  }
  store(l, out);
}

void BuildStreetAddress(const TReturnColumns& r, const QString& ForeignLine1,
                        const QString& ForeignLine2, TRecipientAddressRecord& out) {
  // The domestic city line uses slot 2 and the foreign lines slots 3 and 4; the gap between them
  // does not show after compact.
  std::array<QString, 6> l{trimmed(r, "Street"), trimmed(r, "Street2")};
  if (isForeign(r)) {
    l[3] = Vexmo::Trim(ForeignLine1);
    l[4] = ForeignLine2;
  } else {
    l[2] = cityLine(r);
  }
  compact(l);
  store(l, out);
}

void BuildCountryAddress(const TReturnColumns& r, const QString& Name,
                         const std::function<QString(const QString&)>& countryName,
                         TRecipientAddressRecord& out) {
  std::array<QString, 6> l{Vexmo::Trim(Name), trimmed(r, "Street"), trimmed(r, "Street2")};
  if (isForeign(r)) {
    l[3] = Vexmo::Trim(r(QStringLiteral("ForeignCity")) + QStringLiteral(", ") +
                       r(QStringLiteral("ForeignState")) + QLatin1Char(' ') +
                       r(QStringLiteral("ForeignPostalCode")));
    // Calling an empty std::function throws, so without a lookup the country line is left empty
    // and compact drops it.
    l[4] =
        countryName ? Vexmo::UpperCase(countryName(r(QStringLiteral("CountryCode")))) : QString();
  } else {
    l[3] = cityLine(r);
  }
  compact(l);
  store(l, out);
}

QUrl ZipLookupUrl(const QString& host, const QString& Street, const QString& Street2,
                  const QString& Apartment, const QString& City, const QString& State,
                  const QString& Zip) {
  const QString second =
      Vexmo::Trim(Street2).isEmpty() ? Vexmo::Trim(Apartment) : Vexmo::Trim(Street2);
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(host);
  url.setPath(QStringLiteral("/go/ZipLookupResultsAction!input.action"));
  // Each value percent-encoded in full, so "&", "=", "#" and "+" stay inside their value.
  auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
  const QString query = QStringLiteral("&address2=") + enc(second) + QStringLiteral("&address1=") +
                        enc(Street) + QStringLiteral("&city=") + enc(City) +
                        QStringLiteral("&state=") + enc(State) + QStringLiteral("&zip=") + enc(Zip);
  // The text is already percent-encoded and StrictMode takes it that way; DecodedMode would encode
  // the percent signs a second time.
  url.setQuery(query, QUrl::StrictMode);
  return url;
}

void OpenZipLookup(const QString& host, const QString& Street, const QString& Street2,
                   const QString& Apartment, const QString& City, const QString& State,
                   const QString& Zip) {
  if (!fvMain) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  bool opened = false;
  try {
    const QUrl url = ZipLookupUrl(host, Street, Street2, Apartment, City, State, Zip);
    opened = fvMain->OpenWebPage(QString::fromLatin1(url.toEncoded()));
  } catch (const std::exception&) {
    opened = false;  // any failure: the postal service's own page instead
  }
  // Reached after success and failure alike, so the wait cursor is gone before the fallback
  // command runs. A false result and an exception both lead to that command.
  QGuiApplication::restoreOverrideCursor();
  // The lookup page could not be opened: Help > "United States Postal Service" instead.
  if (!opened && fvMain->muMainHelpUSPS) fvMain->muMainHelpUSPS->trigger();
}
