// The error box of a print job (see PrintError.h).
#include "printing/PrintError.h"

#include "platform/ui/Guard.h"

namespace fvprint {

void ShowPrintError(const QString& text) { fvui::showExceptionBox(text); }

}  // namespace fvprint
