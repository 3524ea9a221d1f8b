// The e-file map of Form 5498-ESA. See ESAEFile.h.
#include "forms/5498esa/ESAEFile.h"

fvefile::TEFileMap ESAEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("5498-ESA");
  m.Slots = fvefile::ColumnSlots({"Box1", "Box2"});
  m.Cfsp = fvefile::TCfspRule::None;
  m.PayerCombinedFiler = false;
  return m;
}
