// What the help generator writes from a checked guide, all into one output folder (the build's
// USERGUIDE):
//   html/        one page per topic ("<anchor>.html"), one per chapter ("NN-slug.html"), the
//                contents ("index.html") and the stylesheet ("guide.css");
//   HELPMAP.INI  [Topics] context=html/<anchor>.html#<anchor>, [Contents] Document=html/index.html;
//   fvhelp.qhp / fvhelp.qhcp  the Qt Help project and collection project (contents from the
//                chapters and topics, keywords from the keywords lines and the titles), which
//                qhelpgenerator turns into fvhelp.qch and fvhelp.qhc;
//   html/pictures/  the pictures of the program's windows the topics show, their controls
//                marked (see GuidePictures.h);
//   FVHELP.PDF   the User Manual: title page, contents with page numbers, chapters (with the
//                pictures, and the page number after every link to a topic), an index of the
//                keywords in two columns, page numbers; its links live and its outline (the
//                bookmarks) following the chapters (see GuidePdf.h).
#pragma once

#include <QList>
#include <QString>

#include "tools/helpgen/GuidePictures.h"
#include "tools/helpgen/GuideSource.h"

namespace fvhelp {

inline constexpr const char* kHelpNamespace = "com.formvale.fv2015.guide";
inline constexpr const char* kHelpVirtualFolder = "guide";
inline constexpr const char* kHtmlFolder = "html";
inline constexpr const char* kManualFile = "FVHELP.PDF";

// One keyword of the index: as it is written (the spelling most topics give it; keywords that
// differ only in letter case are one) and its topics in the guide's order.
struct TIndexEntry {
  QString Keyword;
  QList<const TGuideTopic*> Topics;
};
// The keywords of every topic, one entry per keyword, in alphabetical order.
QList<TIndexEntry> KeywordIndex(const TGuide& guide);
// The place a picture of a figure takes in the help pages ("pictures/fig3-main-window.png").
QString PicturePage(const TGuidePicture& picture, int figure);

// Each returns false and says why in `error` when a file cannot be written. Without pictures
// (an empty shelf), each picture line of the guide shows as its caption.
bool WritePages(const TGuide& guide, const QString& outFolder, QString& error,
                const TPictureShelf& pictures = TPictureShelf());
bool WriteHelpMap(const TGuide& guide, const QString& outFolder, QString& error);
bool WriteHelpProject(const TGuide& guide, const QString& outFolder, QString& error,
                      const TPictureShelf& pictures = TPictureShelf());
// Needs a QGuiApplication (run offscreen at build time).
bool WriteManual(const TGuide& guide, const QString& pdfPath, QString& error,
                 const TPictureShelf& pictures = TPictureShelf());

}  // namespace fvhelp
