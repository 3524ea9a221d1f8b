// The e-file map of Form 1098. See T98EFile.h.
#include "forms/1098/T98EFile.h"

fvefile::TEFileMap T98EFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1098");
  m.Slots = fvefile::ColumnSlots({"Interest", "PointsPaid", "Refund", "Insurance"});
  m.Cfsp = fvefile::TCfspRule::None;
  m.PayerCombinedFiler = false;
  // The cooperative's columns and the box 5 lines do not go into the file.
  m.PayeeAddress = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    const QString street = row(QStringLiteral("Street")).toString();
    const QString apartment = row(QStringLiteral("Apartment")).toString();
    if (payer.Client(QStringLiteral("T98SuppressApartment")).toBool() || apartment.isEmpty())
      return street;
    return street + QLatin1Char(' ') + apartment;
  };
  return m;
}
