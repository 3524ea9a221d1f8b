// ShellLnk: writes program shortcuts and finds the user's special folders (desktop, Start menu,
// Programs). On this platform a shortcut is a freedesktop desktop entry (.desktop file).
#pragma once

#include <QString>

// Shell special-folder ids the system asks for.
enum ShellFolderId {
  CSIDL_DESKTOP = 0x0000,
  CSIDL_PROGRAMS = 0x0002,
  CSIDL_STARTMENU = 0x000B,
  CSIDL_DESKTOPDIRECTORY = 0x0010,
};

// Writes LinkFile as a desktop entry: Name = description, Exec = target and arguments quoted by the
// desktop-entry rules, Path = working folder, Icon = icon file (iconIndex has no meaning here).
// False when the file could not be saved (for example, its folder does not exist).
bool CreateShellLink(const QString& description, const QString& target,
                     const QString& workingFolder, const QString& arguments,
                     const QString& iconFile, const QString& linkFile, int iconIndex = 0);

// True with the folder's path, or false with an empty path when the user has no such folder.
// The desktop is the user's desktop folder; the Start menu the user's applications folder (the
// desktop's menu); the Programs folder its "Programs" folder, which counts as there with the
// applications folder and may still have to be made.
bool GetSpecialFolderPath(QString& path, int folderId);

// One argument quoted for an Exec line (exposed for the tests).
QString QuoteExecArgument(const QString& argument);
