// Help topics of the print dialogs (see PrintHelp.h).
#include "printing/PrintHelp.h"

#include "shell/HelpMenu.h"

namespace fvprint {

void ShowPrintHelp(int context) { ShowProgramHelp(context); }

}  // namespace fvprint
