// The font faces the program draws with. Forms, reports and windows name the faces of their
// paper forms ("Arial", "Helvetica", "Courier New", "Times New Roman" ...); which face such a
// name gets would otherwise depend on the fonts a machine happens to have (a font package that
// claims "Helvetica" changes every printed page). Here each named face resolves, in one table,
// to a metric-compatible face the set-up installs (the Liberation family), loaded by path from
// the system's font folder and asked for by its own name, on screen, on paper and in PDF.
//
// What it must never do: fail when the faces are missing (the name is then used as it is).
#pragma once

#include <QFont>
#include <QString>

namespace fvui {

// The face a named font is drawn with: the installed face of the table for a named face it
// lists, else the name itself.
QString FontFace(const QString& named);

// A font of the named face (FontFace), the point size when above 0.
QFont NamedFont(const QString& named, qreal pointSize = 0, bool bold = false);

// Loads the table's faces from the system's font folder (once a process; later calls do
// nothing). Returns how many face files are loaded.
int LoadFontFaces();

// Loads the table's faces shipped in `folder` (the program's RESOURCES), so that they print
// where the system has none of its own; the faces found there come before the system's.
// Returns how many face files were loaded from it.
int LoadPrivateFontFaces(const QString& folder);

}  // namespace fvui
