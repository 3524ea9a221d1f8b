// The e-file map of Form 1099-CAP. See CAPEFile.h.
#include "forms/1099cap/CAPEFile.h"

#include <QDate>

fvefile::TEFileMap CAPEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-CAP");
  // Code 2 box 2; the other codes are not used.
  m.Slots = fvefile::ColumnSlots({"", "Receipts"});
  m.Values = {
      // The date when there is one: an empty date and the zero date leave 548-555 blank.
      {"SaleDate",
       {},
       false,
       [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         const QDate d = row(QStringLiteral("TransactionDate")).toDate();
         return d.isValid() && d != QDate(1899, 12, 30) ? QVariant(d) : QVariant();
       }},
      // Zero-filled to eight digits; a larger count is refused, never cut.
      {"SharesExchanged", "Shares"},
      {"StockClasses", "Classes", true},
  };
  m.Cfsp = fvefile::TCfspRule::None;
  m.PayerCombinedFiler = false;
  return m;
}
