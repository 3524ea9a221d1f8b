// Laser overlays: the PCL page pictures the laser path sends at the top of every page of a copy
// on plain paper, generated from the same layout sources as the form templates (the overlay
// pages named in printing/templates/*.json). Rules and boxes become PCL rectangles, shades
// patterned fills and captions text in our soft fonts; "~" tokens are left out (the laser
// driver prints the values). Files are stored scrambled by our overlay key as "<code>.OVR".
// Generation is deterministic: the same sources give the same bytes.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include "printing/LayoutSource.h"

namespace fvprint {

// The PCL bytes (not scrambled) of one overlay page. Throws ETemplateError for an unknown
// template.
QByteArray OverlayPcl(const OverlayLayout& overlay, const QMap<QString, FormTemplate>& templates);

// Code -> stored (scrambled) file contents, for every overlay of the shipped sources.
QMap<QString, QByteArray> ShippedOverlayFiles();

// Writes every shipped overlay as "<code>.OVR" into the folder (the program's "FORMS\2015"),
// creating it; a file that already holds the same bytes is left alone. Returns the number of
// files written; throws ETemplateError naming the file that could not be written.
int InstallOverlayFiles(const QString& folder);

}  // namespace fvprint
