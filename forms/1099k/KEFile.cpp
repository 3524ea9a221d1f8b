// The e-file map of Form 1099-K. See KEFile.h.
#include "forms/1099k/KEFile.h"

#include "efile/MagBase.h"
#include "forms/1099k/KMonths.h"

fvefile::TEFileMap KEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-K");
  // Code 1 box 1a, 2 box 1b, 4 box 4, 5-9 and A-G the months January to December.
  QStringList slotColumns = {"Gross", "CardNotPresent", "", "Federal"};
  for (const char* month : kMonths) slotColumns << QString::fromLatin1(month);
  m.Slots = fvefile::ColumnSlots(slotColumns);
  const auto text = [](const TColumnGetter& row, const char* column) {
    return row(QLatin1String(column)).toString();
  };
  m.Values = {
      {"SecondTINNotice", "SecondTINNotice"},
      // "1" payment settlement entity, "2" electronic payment facilitator or other third party
      // (the last flag that holds wins).
      {"FilerType",
       {},
       false,
       [](const TColumnGetter&, const fvefile::TEFilePayer& payer) -> QVariant {
         QString type;
         if (payer.Client(QStringLiteral("T99KPSE")).toBool()) type = QStringLiteral("1");
         if (payer.Client(QStringLiteral("T99KEPF")).toBool()) type = QStringLiteral("2");
         if (payer.Client(QStringLiteral("T99KTPP")).toBool()) type = QStringLiteral("2");
         return type;
       }},
      // "1" payment card, "2" third party network, tested in that order: the last that holds
      // wins.
      {"PaymentType",
       {},
       false,
       [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         QString type;
         if (row(QStringLiteral("TypePC")).toBool()) type = QStringLiteral("1");
         if (row(QStringLiteral("TypeTP")).toBool()) type = QStringLiteral("2");
         return type;
       }},
      {"TransactionCount", "NumTrx"},
      {"PSENameAndPhone",
       {},
       false,
       [text](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         return text(row, "PSENameToUse").left(29) + QLatin1Char(' ') +
                fire::DigitsOnly(text(row, "PSEPhoneToUse"));
       }},
      {"MerchantCategoryCode",
       {},
       false,
       [text](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
         return text(row, "MCC").trimmed().toInt();
       }},
  };
  m.StateTaxColumns = {"State1Tax", "State2Tax"};
  m.StateColumns = {"State1", "State2"};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return fvefile::TwoStateTrailer(row, payer);
  };
  return m;
}
