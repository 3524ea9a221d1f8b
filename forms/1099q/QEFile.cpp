// The e-file map of Form 1099-Q. See QEFile.h.
#include "forms/1099q/QEFile.h"

fvefile::TEFileMap QEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-Q");
  m.Slots = fvefile::ColumnSlots({"Box1", "Box2", "Box3"});
  // Position 549 is "1" when the recipient is not the designated beneficiary (box 6).
  m.Values = {{"TrusteeToTrusteeTransfer", "Box4"},
              {"PrivateProgram", "Box5P"},
              {"StateProgram", "Box5S"},
              {"CoverdellESA", "Box5C"},
              {"DesignatedBeneficiary", "Box6"}};
  return m;
}
