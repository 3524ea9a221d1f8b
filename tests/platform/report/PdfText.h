// Test helper: the text of a PDF file as laid out by Debian's pdftotext (poppler-utils),
// an independent reader of what our PDF output shows.
#pragma once

#include <QString>

namespace fvtest {

// True when the pdftotext tool is installed.
bool havePdfToText();
// The text of every page, pages separated by form feeds; empty on failure.
QString pdfToText(const QString& pdfPath);

}  // namespace fvtest
