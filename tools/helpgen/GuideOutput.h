// What the help generator writes from a checked guide, all into one output folder (the build's
// USERGUIDE):
//   html/        one page per topic ("<anchor>.html"), one per chapter ("NN-slug.html"), the
//                contents ("index.html") and the stylesheet ("guide.css");
//   HELPMAP.INI  [Topics] context=html/<anchor>.html#<anchor>, [Contents] Document=html/index.html;
//   fvhelp.qhp / fvhelp.qhcp  the Qt Help project and collection project (contents from the
//                chapters and topics, keywords from the keywords lines and the titles), which
//                qhelpgenerator turns into fvhelp.qch and fvhelp.qhc;
//   FVHELP.PDF   the User Manual: title page, contents with page numbers, chapters, page numbers.
#pragma once

#include <QString>

#include "tools/helpgen/GuideSource.h"

namespace fvhelp {

inline constexpr const char* kHelpNamespace = "com.formvale.fv2015.guide";
inline constexpr const char* kHelpVirtualFolder = "guide";
inline constexpr const char* kHtmlFolder = "html";
inline constexpr const char* kManualFile = "FVHELP.PDF";

// Each returns false and says why in `error` when a file cannot be written.
bool WritePages(const TGuide& guide, const QString& outFolder, QString& error);
bool WriteHelpMap(const TGuide& guide, const QString& outFolder, QString& error);
bool WriteHelpProject(const TGuide& guide, const QString& outFolder, QString& error);
// Needs a QGuiApplication (run offscreen at build time).
bool WriteManual(const TGuide& guide, const QString& pdfPath, QString& error);

}  // namespace fvhelp
