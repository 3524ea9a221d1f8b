// The e-file map of Form 1099-S. See SEFile.h.
#include "forms/1099s/SEFile.h"

#include <QDate>
#include <QStringList>

QString SPropertyDescription(const QString& line1, const QString& line2, const QString& line3,
                             const QString& line4) {
  const QString joined =
      QStringList{line1.trimmed(), line2.trimmed(), line3.trimmed(), line4.trimmed()}
          .join(QLatin1Char(' '))
          .trimmed();
  return joined.leftJustified(39, QLatin1Char(' '), true);
}

fvefile::TEFileMap SEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-S");
  // Code 2 the gross proceeds, code 5 the buyer's part of the real estate tax.
  m.Slots = fvefile::ColumnSlots({"", "Gross", "", "", "Tax"});
  m.Values = {
      {"PropertyOrServices", "Receive"},
      // The date when there is one: an empty date and the zero date leave 548-555 blank.
      {"ClosingDate",
       {},
       false,
       [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         const QDate d = row(QStringLiteral("Closing")).toDate();
         return d.isValid() && d != QDate(1899, 12, 30) ? QVariant(d) : QVariant();
       }},
      {"LegalDescription",
       {},
       false,
       [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         return SPropertyDescription(row(QStringLiteral("Description1")).toString(),
                                     row(QStringLiteral("Description2")).toString(),
                                     row(QStringLiteral("Description3")).toString(),
                                     row(QStringLiteral("Description4")).toString());
       }},
  };
  // No state or local tax, no Combined Federal/State code, no special data; the state test of
  // a state-only run is the transferor's address state.
  m.Cfsp = fvefile::TCfspRule::None;
  m.PayerCombinedFiler = false;
  return m;
}
