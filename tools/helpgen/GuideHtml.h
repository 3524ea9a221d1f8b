// The Markdown of the user guide turned into HTML: the subset the guide is written in
// (paragraphs, "-" and numbered lists with nesting, pipe tables, "###" headings, fenced code,
// quotes, **bold**, *italic*, `code`, links and pictures on lines of their own). Links to "#anchor"
// go through a resolver that names the page holding the anchor; an empty answer leaves the link
// text alone (the PDF).
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "tools/helpgen/GuideSource.h"

namespace fvhelp {

// "#anchor" -> the address to link to ("page.html#anchor"), or empty for plain text.
using TAnchorResolver = std::function<QString(const QString& anchor)>;

QString EscapeHtml(const QString& text);
// One line's inline Markdown.
QString InlineHtml(const QString& text, const TAnchorResolver& resolve);
// The HTML of a picture line: the help pages and the manual each place a picture their way;
// without one, the picture's caption stands in italics. The picture comes with its line number
// (the caller knows the file).
using TPictureWriter = std::function<QString(const TGuidePicture& picture)>;

// A run of lines (a topic's body, a chapter's introduction).
QString BlocksHtml(const QList<TGuideLine>& lines, const TAnchorResolver& resolve,
                   const TPictureWriter& picture = {});
// The plain text of inline Markdown (a title for the contents or the index).
QString PlainText(const QString& text);
// Markdown that the conversion left as it was in the text of converted HTML (code and
// preformatted text aside): "**", "__", a backquote, "*" or "_" at the edge of a word, "](",
// "![", "{#", "<!--". Each comes with the words after it ("**\"Enable filtering for").
QStringList UnrenderedMarkup(const QString& html);

}  // namespace fvhelp
