// What a stay-on-top window opens or says comes above it. A window that stays on top (the
// splash, the e-file options dialog, the nudge window, a client list the user pinned) is kept by
// the window manager in a layer above every ordinary window, so a message box, a dialog or a
// window it opens would appear behind it and the program would seem frozen. Once installed,
// every window of the program that is shown while one of its stay-on-top windows is showing
// stays on top too, and so comes above it; so does a window already showing that the program
// raises while the user works in a stay-on-top window.
//
// What it must never do: touch menus, tooltips and other pop-ups, or a window that already
// stays on top; or change a window's own flags (its QWidget keeps them; only the shown window
// is lifted, so the window is not hidden and made again).
#pragma once

class QWidget;

namespace fvui {

// Installs the rule for the application (once; later calls do nothing).
void installStayOnTopOpeners();

// Whether a window of the program other than `except` that stays on top is showing.
bool stayOnTopWindowShowing(const QWidget* except = nullptr);

}  // namespace fvui
