// Help topics of the print dialogs (see PrintHelp.h).
#include "printing/PrintHelp.h"

#include "shell/HelpMap.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"

namespace fvprint {

void ShowPrintHelp(int context) {
  if (!fvMain) return;
  if (TfvHelpCommands* help = HelpCommandsOf(*fvMain)) {
    help->ShowHelpContext(context);
    return;
  }
  fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  HelpMapper().ShowContext(context);
}

}  // namespace fvprint
