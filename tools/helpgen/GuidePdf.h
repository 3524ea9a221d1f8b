// What the User Manual's PDF gets after Qt has drawn its pages, written into the file with qpdf:
// the links between its pages (Qt writes every link as a web address; a link to
// "fvguide:<anchor>" becomes a jump to the page and place of the anchor) and the outline (the
// bookmarks: the chapters and, under each, its topics), which the viewer shows open beside the
// pages. It must never leave a link to "fvguide:" in the file: one whose anchor has no place is
// an error.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace fvhelp {

inline constexpr const char* kManualLinkScheme = "fvguide";

// A place in the manual: its page (0 = the first) and the distance from the page's top edge,
// in points.
struct TPdfPlace {
  int Page = 0;
  double Top = 0;
};

struct TOutlineEntry {
  QString Title;
  QString Anchor;
  QList<TOutlineEntry> Children;
};

// Rewrites the PDF at `path` with its links and outline; false with `error` set when the file
// cannot be read or written, or a link names an anchor without a place.
bool FinishManual(const QString& path, const QMap<QString, TPdfPlace>& places,
                  const QList<TOutlineEntry>& outline, QString& error);

}  // namespace fvhelp
