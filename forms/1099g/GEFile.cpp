// The e-file map of Form 1099-G. See GEFile.h.
#include "forms/1099g/GEFile.h"

fvefile::TEFileMap GEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-G");
  // Codes 1 and 2 boxes 1 and 2, 4 to 7 boxes 4 to 7, 9 box 9 (market gain).
  m.Slots = fvefile::ColumnSlots({"Box1", "Box2", "", "Box4", "Box5", "Box6", "Box7", "", "Box9"});
  m.Values = {{"TradeOrBusiness", "Box8"}, {"RefundTaxYear", "Box3"}};
  m.StateTaxColumns = {"State1Tax", "State2Tax"};
  m.StateColumns = {"State1", "State2"};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return fvefile::TwoStateTrailer(row, payer);
  };
  return m;
}
