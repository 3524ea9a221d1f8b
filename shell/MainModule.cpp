// The Module menu (transmittal files, databases, workspace), the outsourcing services, e-mail
// delivery, the agency web sites and the outside programs: their actions are built with the
// menus; this file enables them when the menu opens and connects them to their work.
#include "shell/Main.h"

void TfvMain::ConnectModuleActions() {}
