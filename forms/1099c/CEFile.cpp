// The e-file map of Form 1099-C. See CEFile.h.
#include "forms/1099c/CEFile.h"

#include <QDate>

QString CDebtDescription(const QString& line1, const QString& line2, const QString& line3) {
  const QString joined =
      (line1.trimmed() + QLatin1Char(' ') + line2.trimmed() + QLatin1Char(' ') + line3.trimmed())
          .trimmed();
  return joined.leftJustified(39, QLatin1Char(' '), true);
}

fvefile::TEFileMap CEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-C");
  // Code 2 box 2, code 3 box 3, code 7 box 7; the other codes are not used.
  m.Slots = fvefile::ColumnSlots({"", "Amount", "Interest", "", "", "", "FairMarket"});
  m.Values = {
      {"IdentifiableEventCode", "ECode", true},
      // The date when there is one: an empty date and the zero date leave 548-555 blank.
      {"EventDate",
       {},
       false,
       [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         const QDate d = row(QStringLiteral("Canceled")).toDate();
         return d.isValid() && d != QDate(1899, 12, 30) ? QVariant(d) : QVariant();
       }},
      {"DebtDescription",
       {},
       false,
       [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         return CDebtDescription(row(QStringLiteral("Description1")).toString(),
                                 row(QStringLiteral("Description2")).toString(),
                                 row(QStringLiteral("Description3")).toString());
       }},
      {"PersonalLiability", "Liable"},
  };
  // No state or local tax, no Combined Federal/State code, no special data; the state test of
  // a state-only run is the debtor's address state.
  m.Cfsp = fvefile::TCfspRule::None;
  m.PayerCombinedFiler = false;
  return m;
}
