// The e-file map of Form 1099-INT. See IntEFile.h.
#include "forms/1099int/IntEFile.h"

fvefile::TEFileMap IntEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-INT");
  // Codes 1-6 boxes 1-6, 8 and 9 boxes 8 and 9, A and B boxes 10 and 11, D box 13; codes 7 and C
  // are not used by this form.
  m.Slots = fvefile::ColumnSlots({"InterestIncome", "Early", "InterestOnBonds", "Federal",
                                  "Investment", "ForeignTax", "", "TaxExempt", "PrivateActivity",
                                  "MarketDiscount", "BondPremium", "", "BondPremiumOnExemptBond"});
  m.Values = {{"SecondTINNotice", "SecondTINNotice"},
              {"ForeignCountry", "ForeignCountry"},
              {"CUSIPNumber", "CUSIP"},
              {"FATCAFilingRequirement", "FATCA"}};
  m.StateTaxColumns = {"State1Tax", "State2Tax"};
  m.StateColumns = {"State1", "State2"};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return fvefile::TwoStateTrailer(row, payer);
  };
  return m;
}
