// The program's icon: the picture of every window's title bar, the window list and the task
// bar (a form window inside the main window shows it too, where it had the toolkit's own logo).
// Drawn here at the sizes asked for: a small picture for title bars, a larger one where the
// system's small icons are large.
//
// What it must never do: read a picture from outside the program (it is drawn, not loaded).
#pragma once

#include <QIcon>

namespace fvshell {

// The program's picture at one size in pixels: a blue tile with a white form sheet on it,
// the sheet's title band red as the forms' own rules.
QPixmap ProgramPicture(int size);

// The icon of the program, with its pictures from 16 to 64 pixels.
QIcon ProgramIcon();

}  // namespace fvshell
