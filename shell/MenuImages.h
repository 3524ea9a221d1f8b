// The main window's image list (`MenuImages`): the pictures of the menu items and tool buttons
// of the main window and of every form window, by the image numbers the windows give them.
// Each number stands for a command (1 New, 2 Locate, 3 Delete with confirmation ...); its
// picture is the icon of that command in the desktop icon theme the program ships with (the
// freedesktop names of the Tango theme, Debian's tango-icon-theme), else in the theme the
// desktop uses, else the style's own picture.
//
// What it must never do: give a number a picture of another command, or leave an item with
// the picture of a number it no longer has (an item's number and its picture change together).
#pragma once

#include <QIcon>
#include <QString>

class QAction;
class QAbstractButton;
class QLabel;

namespace fvshell {

// The images the windows name.
enum TMenuImage : int {
  miClient = 0,              // "Client ID + Form" / Edit Filer
  miNew = 1,                 // New
  miLocate = 2,              // Locate...
  miDeleteConfirmed = 3,     // Delete, with confirmation
  miTotals = 4,              // Totals
  miSave = 5,                // Save
  miCancel = 6,              // Cancel
  miExitForm = 7,            // Exit this Form
  miEFile = 8,               // Electronic Reporting...
  miPrintForms = 9,          // Print Forms...
  miControlReport = 10,      // Control Report
  miNotes = 14,              // Notes (none written)
  miInstructions = 23,       // Print Recipient Instructions...
  miTray = 28,               // the tray icon
  miImport = 31,             // Import
  miExport = 32,             // Export...
  miUpdatesOn = 33,          // Check for Updates at Startup: on
  miUpdatesOff = 34,         // Check for Updates at Startup: off
  miKillFile = 35,           // Kill This File...
  miVerify = 36,             // Verify...
  miHelp = 37,               // Help (the help glyph of the dialogs)
  miHelpTopics = 42,         // Help Topics, with the help installed
  miFilter = 38,             // Filtering...
  miUserInformation = 44,    // User Information
  miAddressLookup = 46,      // Address Verification
  miDeleteUnconfirmed = 49,  // Delete, without confirmation
  miNewAutoInsert = 50,      // New, with automatic insert
  miPrintAndMail = 53,       // Print and Mail...
  miCurrentUser = 55,        // the current user's pane
  miWorkstationSetup = 71,   // installation pane: the concurrent user (workstation) set-up
  miServerSetup = 72,        // installation pane: the full (server) installation
  miW9 = 74,                 // W-9 status
  miFilers = 80,             // Find all filers who issued a return to this recipient
  miBadInstallation = 82,    // installation pane: the installation was not recognised
  miLocked = 83,             // the file is locked
  miUnlocked = 84,           // the file is unlocked
  miNotesWritten = 86,       // Notes, with notes written
  miAddOwner = 87,           // Add An Additional Owner
  miApportion = 103,         // Apportion...
};

// The icon theme name of an image number (empty for a number no window uses).
QString MenuImageName(int index);
// The picture of an image number; a null icon for a number no window uses.
QIcon MenuImage(int index);

// Gives a menu item or a button its image: the number (the "ImageIndex" property) and its
// picture. A number below 0 takes the picture away.
void SetMenuImage(QAction* action, int index);
void SetMenuImage(QAbstractButton* button, int index);
// A glyph pane (a status-bar pane, a label) shows the picture at its glyph size.
void SetMenuImage(QLabel* label, int index, int size = 16);
// The number an item, button or pane shows (-1 for none).
int MenuImageOf(const QAction* action);
int MenuImageOf(const QAbstractButton* button);
int MenuImageOf(const QLabel* label);

// The pictures of the toolbar's New and Delete buttons by their bitmap resource numbers, which
// follow the settings: 1004 Delete with confirmation, 1005 without; 1007 New with automatic
// insert, 1008 without. The number of the image list's picture each stands for (-1 for none).
int GlyphResourceImage(int resource);

// The picture of a command the windows name by its theme name (the main toolbar's buttons
// without a number: First, Prior ...), with the same fallbacks as the numbered images.
QIcon CommandImage(const QString& themeName);

// Uses the icon theme the program ships with when it is installed (called once at start-up,
// before any window is made; later calls do nothing).
void UseProgramIconTheme();

}  // namespace fvshell
