// The e-file map of Form 1099-SA. See MSAEFile.h.
#include "forms/1099sa/MSAEFile.h"

fvefile::TEFileMap MSAEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-SA");
  m.Slots = fvefile::ColumnSlots({"Box1", "Box2", "", "Box4"});
  m.Values = {{"DistributionCode", "DistributionCode"},
              {"MedicareAdvantageMSA", "Box5MSA"},
              {"HSA", "Box5HSA"},
              {"ArcherMSA", "Box5Archer"}};
  return m;
}
