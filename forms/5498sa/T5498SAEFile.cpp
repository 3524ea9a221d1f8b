// The e-file map of Form 5498-SA. See T5498SAEFile.h.
#include "forms/5498sa/T5498SAEFile.h"

fvefile::TEFileMap T5498SAEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("5498-SA");
  // Codes 1 to 5: boxes 1 to 5.
  m.Slots = fvefile::ColumnSlots({"Box1", "Box2", "Box3", "Box4", "Box5"});
  // "1" at 547 for an MA MSA, at 548 for an HSA, at 549 for an Archer MSA; the flags go over
  // as they are, several or none.
  m.Values = {{"MedicareAdvantageMSA", "Box6MSA"}, {"HSA", "Box6HSA"}, {"ArcherMSA", "Box6Archer"}};
  return m;
}
