// The e-file map of Form 1099-OID. See OIDEFile.h.
#include "forms/1099oid/OIDEFile.h"

QString OidEFileDescription(const QString& line1, const QString& line2, const QString& line3) {
  return (line1.trimmed() + QLatin1Char(' ') + line2.trimmed() + QLatin1Char(' ') + line3.trimmed())
      .trimmed();
}

fvefile::TEFileMap OidEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-OID");
  // Codes 1-4 boxes 1-4, 6 and 7 boxes 8 and 9, A and B boxes 5 and 6; codes 5 and 8 onwards
  // are not used by this form. The record layout holds every amount of this form to zero or
  // more: a negative one stops the run naming its return.
  m.Slots = fvefile::ColumnSlots({"Original", "Other", "Early", "Federal", "", "OriginalUS",
                                  "Investment", "", "", "MarketDiscount", "AcquisitionPremium"});
  fvefile::TEFileValue description;
  description.Field = QStringLiteral("Description");
  description.Derived = [](const TColumnGetter& row, const fvefile::TEFilePayer&) {
    return QVariant(OidEFileDescription(row(QStringLiteral("Description1")).toString(),
                                        row(QStringLiteral("Description2")).toString(),
                                        row(QStringLiteral("Description3")).toString()));
  };
  m.Values = {
      {"SecondTINNotice", "SecondTINNotice"}, description, {"FATCAFilingRequirement", "FATCA"}};
  m.StateTaxColumns = {"State1Tax", "State2Tax"};
  // Only the first state box decides whether a return belongs to a state-only run.
  m.StateColumns = {"State1"};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return fvefile::TwoStateTrailer(row, payer);
  };
  return m;
}
