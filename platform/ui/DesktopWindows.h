// The desktop around the program: the state of the lock keys, and the top-level windows of
// every program on the screen by their titles (finding one, bringing it up, asking it to
// close). On an X11 desktop these come from the X server and the window manager's list of
// client windows; elsewhere (offscreen) only the program's own windows are seen, and the lock
// keys are read from the keyboard LEDs the kernel exposes, when it exposes any.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace fvui {

enum class LockKey { CapsLock, NumLock };

// Whether the lock key is on; nullopt when nothing tells (no X server, no LED to read).
std::optional<bool> LockKeyState(LockKey key);

// The titles of the top-level windows on the screen: the program's own visible windows, then
// on X11 every client window the window manager lists.
QStringList DesktopWindowTitles();
bool DesktopWindowExists(const QString& title);
// Brings the first window with this title up: restored when minimised, raised and activated
// (through the window manager's activation request on X11). False when there is none.
bool BringDesktopWindowUp(const QString& title);
// Asks the first window with this title to close, as its close box does. False when none.
bool CloseDesktopWindow(const QString& title);

}  // namespace fvui
