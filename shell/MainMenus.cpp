// The main window's menus, toolbar, status bar, tray menu and Window menu, and the merging of
// a form window's menus into the main menu.
#include <QLabel>
#include <QMenuBar>

#include "shell/Main.h"

void TfvMain::BuildMenusAndBars() {
  // The window keeps a menu bar so that child windows have somewhere to merge into.
  menuBar();
  ConnectShellWindowActions();
  ConnectModuleActions();
}

void TfvMain::ResetStatusPanes() {
  for (QLabel* pane : {pnMessages, pnReturnCount})
    if (pane) pane->clear();
}
