// The e-file map of Form 1098-E. See T98EEFile.h.
#include "forms/1098e/T98EEFile.h"

fvefile::TEFileMap T98EEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1098-E");
  m.Slots = fvefile::ColumnSlots({"Box1"});
  // "1" when box 1 does not include loan origination fees or capitalized interest.
  m.Values = {{"OriginationFeesIndicator", "Box2"}};
  m.PayerCombinedFiler = false;
  return m;
}
