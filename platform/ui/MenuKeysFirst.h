// Menu keys before the line-editing keys of the X11 key scheme. On X11 a line edit takes a few
// Ctrl+letter keys as line-editing keys of its own (Ctrl+E to the end of the line, Ctrl+K and
// Ctrl+U to delete, Ctrl+D to delete a character), and it claims them before any menu sees
// them: with the cursor in a box, Ctrl+E (Electronic Reporting), Ctrl+U (User Information) or
// the client list's Ctrl+E (Edit...) would only move the cursor. Once installed, those keys go
// to the menu item or shortcut that has them; where none has them, the line edit still gets
// them as before.
//
// What it must never do: take a key from an edit that no menu or shortcut of the program
// wants, or touch the keys of any other key scheme (Copy, Paste, Undo, Select All ...).
#pragma once

class QKeyEvent;
class QWidget;

namespace fvui {

// Installs the rule for the application (once; later calls do nothing).
void installMenuKeysFirst();

// Whether the key is one of the X11 line-editing keys the rule hands to the menus.
bool isX11LineEditingKey(const QKeyEvent& key);

// A window whose commands have editing keys of their own (the client list's Ctrl+C Copy...,
// Ctrl+A Active Forms..., Ctrl+X Export...): in `edit`, a key that an enabled action of
// `window` carries runs that action, as it does anywhere else in the window; a key no enabled
// action carries stays the edit's (Copy, Select All, Cut of the text).
void giveActionKeysFirst(QWidget* edit, QWidget* window);

}  // namespace fvui
