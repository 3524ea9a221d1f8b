// The e-file map of Form 1099-DIV. See DIVIEFile.h.
#include "forms/1099div/DIVIEFile.h"

fvefile::TEFileMap DIVIEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-DIV");
  // Codes 1-3 boxes 1a, 1b and 2a; codes 4 and 5 unused; 6-8 boxes 2b-2d; 9 box 3; A-C boxes
  // 4-6; D-G boxes 8-11.
  m.Slots = fvefile::ColumnSlots({"Ordinary", "QualifiedDividends", "Capital", "", "", "S1250",
                                  "S1202", "Collectibles", "Nondividend", "Federal", "Investment",
                                  "ForeignTax", "Cash", "NonCash", "Exempt", "Private"});
  m.Values = {{"SecondTINNotice", "SecondTINNotice"},
              {"FATCAFilingRequirement", "FATCA"},
              {"ForeignCountry", "ForeignCountry"}};
  m.StateTaxColumns = {"State1Tax", "State2Tax"};
  m.StateColumns = {"State1", "State2"};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  // The state trailer of the first state box, else of the second; it carries no amount.
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return fvefile::TwoStateTrailer(row, payer);
  };
  return m;
}
