// The e-file map of Form 5498. See EFile5498.h.
#include "forms/5498/EFile5498.h"

fvefile::TEFileMap EFileMap5498() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("5498");
  m.Slots = fvefile::ColumnSlots({"IRA", "Rollover", "RothIRAConversion", "Rechar", "FairMarket",
                                  "LifeInsurance", "Box15a", "SEP", "SIMPLE", "RothIRA", "Box12b",
                                  "Box13a", "Box14a"});
  // The texts go over as stored; the RMD date is written only when it is set.
  m.Values = {{"IRAIndicator", "IRAInd"},
              {"SEPIndicator", "SEPInd"},
              {"SIMPLEIndicator", "SIMPLEInd"},
              {"RothIRAIndicator", "RothIRAInd"},
              {"RMDIndicator", "RMDInd"},
              {"PostponedYear", "Box13b"},
              {"PostponedCode", "Box13c"},
              {"RepaymentCode", "Box14b"},
              {"RMDDate", "Box12a"},
              {"Codes", "Box15b"}};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  return m;
}
