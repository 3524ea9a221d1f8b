// The e-file map of Form 1099-A. See AEFile.h.
#include "forms/1099a/AEFile.h"

#include <QDate>

QString APropertyDescription(const QString& line1, const QString& line2) {
  const QString joined = (line1.trimmed() + QLatin1Char(' ') + line2.trimmed()).trimmed();
  return joined.leftJustified(39, QLatin1Char(' '), true);
}

fvefile::TEFileMap AEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-A");
  // Code 2 box 2, code 4 box 4; the other codes are not used.
  m.Slots = fvefile::ColumnSlots({"", "Balance", "", "FairMarket"});
  m.Values = {
      {"PersonalLiability", "Responsible"},
      // The date when there is one: an empty date and the zero date leave 548-555 blank.
      {"AcquisitionDate",
       {},
       false,
       [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         const QDate d = row(QStringLiteral("Acquired")).toDate();
         return d.isValid() && d != QDate(1899, 12, 30) ? QVariant(d) : QVariant();
       }},
      {"PropertyDescription",
       {},
       false,
       [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         return APropertyDescription(row(QStringLiteral("Description1")).toString(),
                                     row(QStringLiteral("Description2")).toString());
       }},
  };
  // No state or local tax, no Combined Federal/State code, no special data; the state test of
  // a state-only run is the borrower's address state.
  m.Cfsp = fvefile::TCfspRule::None;
  m.PayerCombinedFiler = false;
  return m;
}
