// The e-file map of Form 1099-MISC. See MiscEFile.h.
#include "forms/1099misc/MiscEFile.h"

fvefile::TEFileMap MiscEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-MISC");
  // Codes 1-8 boxes 1-8, code A box 10, B box 13, C box 14, D and E boxes 15a and 15b.
  m.Slots = fvefile::ColumnSlots({"Rents", "Royalties", "Other", "Federal", "Fishing", "Medical",
                                  "Nonemployee", "Substitute", "", "CropInsurance",
                                  "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b"});
  m.Values = {{"SecondTINNotice", "SecondTINNotice"},
              {"DirectSales", "DirectSalesIndicator"},
              {"FATCAFilingRequirement", "FATCA"}};
  m.StateTaxColumns = {"State1IncomeTax", "State2IncomeTax"};
  m.StateColumns = {"State1", "State2"};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  m.SpecialData = [income = QStringList{"State1Income", "State2Income"}](
                      const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return fvefile::TwoStateTrailer(row, payer, income);
  };
  return m;
}
