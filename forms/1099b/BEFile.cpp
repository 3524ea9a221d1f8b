// The e-file map of Form 1099-B. See BEFile.h.
#include "forms/1099b/BEFile.h"

fvefile::TEFileMap BEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-B");
  // Code 2 box 1d, 3 box 1e, 4 box 4, 5 box 1g, 7 box 13, 9 box 8, A box 9, B box 10, C box 11.
  m.Slots = fvefile::ColumnSlots({"", "Proceeds", "Cost", "Federal", "Adjustments", "", "Bartering",
                                  "", "Profit", "UnrealLastYear", "UnrealThisYear", "Aggregate"});
  m.Values = {{"SecondTINNotice", "SecondTINNotice"},
              // "1" a noncovered security, "2" one whose basis was reported all the same; blank
              // for a covered security.
              {"Noncovered",
               {},
               false,
               [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
                 if (!row(QStringLiteral("Noncovered")).toBool()) return 0;
                 return row(QStringLiteral("BasisReported")).toBool() ? 2 : 1;
               }},
              // Short term "1", long term "2" (long term wins when both are set).
              {"ShortTerm", "ShortTerm"},
              {"LongTerm", "LongTerm"},
              // Gross proceeds "1", net proceeds "2" (net wins when both are set).
              {"GrossProceeds", "Gp"},
              {"NetProceeds", "Gplc"},
              {"DateSold", "Disposition"},
              {"CUSIPNumber", "Cusip"},
              {"PropertyDescription", "Description"},
              {"DateAcquired", "Acquisition"},
              {"LossNotAllowed", "LossNotAllowed"},
              {"Form8949CheckBox", "CB8949"},
              {"AdjustmentCode", "Code"}};
  m.StateTaxColumns = {"State1Tax", "State2Tax"};
  m.StateColumns = {"State1", "State2"};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return fvefile::TwoStateTrailer(row, payer);
  };
  return m;
}
