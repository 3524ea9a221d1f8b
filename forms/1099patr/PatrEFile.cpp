// The e-file map of Form 1099-PATR. See PatrEFile.h.
#include "forms/1099patr/PatrEFile.h"

fvefile::TEFileMap PatrEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-PATR");
  // Codes 1-9 boxes 1-9, A box 10; a negative amount is refused by the run (the record layout
  // allows none for this form), never written without its sign.
  m.Slots = fvefile::ColumnSlots({"Patronage", "NonPatronage", "PerUnitRetain", "Federal",
                                  "Redemption", "DomesticDeduction", "InvestmentCredit",
                                  "WorkOpportunityCredit", "PatronAMTAdjustment", "Box10"});
  m.Values = {{"SecondTINNotice", "SecondTINNotice"}};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  return m;
}
