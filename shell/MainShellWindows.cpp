// The menu items of the about window, the tip of the day, the preferences window and the Help
// menu: their actions are built with the menus; this file connects them to their windows.
#include "shell/Main.h"

void TfvMain::ConnectShellWindowActions() {}
