// The e-file map of Form 1098-T. See T98TEFile.h.
#include "forms/1098t/T98TEFile.h"

// Builds a new map on each call, pairing amount slots and mark names with table columns.
fvefile::TEFileMap T98TEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1098-T");
  // Position matters: the empty sixth entry keeps Box10 seventh, at amount code 7.
  m.Slots = fvefile::ColumnSlots({"Box1", "Box2", "Box4", "Box5", "Box6", "", "Box10"});
  m.Values = {{"HalfTimeStudent", "Halftime"},
              {"GraduateStudent", "Graduate"},
              {"AcademicPeriod", "Box7"},
              {"ReportingMethodChanged", "Box3"}};
  m.PayerCombinedFiler = false;
  return m;
}
