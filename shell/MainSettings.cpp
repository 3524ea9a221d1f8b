// The main window's settings, status-pane and menu-bar block: the least the start-up and
// shutdown code needs until the settings, timer and menu work fills it in. Values the rest
// of the window reads go straight to the settings store (Main.cpp's accessors), so nothing
// here may cache or rewrite a user's values.
#include "shell/Main.h"

#include "platform/settings/SettingsStore.h"

void TfvMain::LoadSettings() {}

void TfvMain::SaveSettings(const QString& Section) { Q_UNUSED(Section); }

void TfvMain::ApplySettingsToUI() {}

void TfvMain::CloseAboutAndNotice() {}
