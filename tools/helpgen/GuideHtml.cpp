// The guide's Markdown subset to HTML.
#include "tools/helpgen/GuideHtml.h"

#include <QRegularExpression>
#include <QVector>

namespace fvhelp {

QString EscapeHtml(const QString& text) { return text.toHtmlEscaped(); }

QString InlineHtml(const QString& text, const TAnchorResolver& resolve) {
  // Code spans first: nothing inside them is Markdown.
  QStringList codes;
  QString work;
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i) == QLatin1Char('`')) {
      const int end = text.indexOf(QLatin1Char('`'), i + 1);
      // Without a closing backtick indexOf gives -1, so the test fails and the backtick stays as
      // ordinary text.
      if (end > i) {
        codes << text.mid(i + 1, end - i - 1);
        // Span number i becomes U+E000 + i. The characters from U+E100 up have other uses, which
        // leaves room for 256 spans in one text.
        work += QChar(int(0xE000 + codes.size() - 1));
        i = end;
        continue;
      }
    }
    work += text.at(i);
  }
  // Runs after the code spans are taken out, so a backslash before a star inside code is kept as
  // written.
  work.replace(QStringLiteral("\\*"), QString(QChar(0xE100)));
  work.replace(QStringLiteral("\\_"), QString(QChar(0xE101)));
  // Must come before any tag is added, or the tags would be escaped too. Code spans are not in the
  // text at this point and are escaped on their own at the end. From here on "<" reads "&lt;",
  // which is what the autolink pattern looks for.
  work = EscapeHtml(work);
  static const QRegularExpression link(QStringLiteral(R"(\[([^\]]*)\]\(([^)\s]*)\))"));
  QString out;
  int last = 0;
  auto it = link.globalMatch(work);
  while (it.hasNext()) {
    const auto m = it.next();
    out += work.mid(last, m.capturedStart() - last);
    const QString label = m.captured(1);
    const QString target = m.captured(2);
    QString href;
    if (target.startsWith(QLatin1Char('#')))
      href = resolve ? resolve(target.mid(1)) : QString();
    else
      href = target;
    // An anchor that the resolver answers with an empty string, a missing resolver and an empty
    // target all end here: the label is kept in italics instead of a dead link.
    if (href.isEmpty())
      out += QStringLiteral("<i>") + label + QStringLiteral("</i>");
    else
      out += QStringLiteral("<a href=\"") + href + QStringLiteral("\">") + label +
             QStringLiteral("</a>");
    last = m.capturedEnd();
  }
  out += work.mid(last);
  // Plain https addresses (bare or in <...>) become links too; a trailing stop is not part of
  // the address.
  static const QRegularExpression autolink(QStringLiteral(R"(&lt;(https://[^\s&]+)&gt;)"));
  out.replace(autolink, QStringLiteral("<a href=\"\\1\">\\1</a>"));
  static const QRegularExpression bare(
      QStringLiteral(R"((?<![">/])\b(https://[^\s<]*[^\s<.,;:)]))"));
  out.replace(bare, QStringLiteral("<a href=\"\\1\">\\1</a>"));
  static const QRegularExpression bold(QStringLiteral(R"(\*\*(.+?)\*\*)"));
  static const QRegularExpression boldUnderscore(QStringLiteral(R"(\b__(.+?)__\b)"));
  static const QRegularExpression italic(QStringLiteral(R"(\*([^*\s](?:[^*]*[^*\s])?)\*)"));
  static const QRegularExpression italicUnderscore(QStringLiteral(R"(\b_([^_]+)_\b)"));
  // Bold goes before italic: the italic pattern would find "*a*" inside "**a**" and leave a stray
  // star on each side. The underscore forms need a word boundary outside, so "file_name_x" is left
  // alone.
  out.replace(bold, QStringLiteral("<b>\\1</b>"));
  out.replace(boldUnderscore, QStringLiteral("<b>\\1</b>"));
  out.replace(italic, QStringLiteral("<i>\\1</i>"));
  out.replace(italicUnderscore, QStringLiteral("<i>\\1</i>"));
  // An escaped star or underscore is the character itself: written as its entity, so that the
  // check for markup left unconverted knows it from a star the conversion missed.
  out.replace(QChar(0xE100), QStringLiteral("&#42;"));
  out.replace(QChar(0xE101), QStringLiteral("&#95;"));
  for (int i = 0; i < codes.size(); ++i)
    out.replace(QChar(int(0xE000 + i)),
                QStringLiteral("<code>") + EscapeHtml(codes.at(i)) + QStringLiteral("</code>"));
  return out;
}

// Drops the markup and keeps the words, without escaping: "**A** `b` [c](d)" gives "A b c". Double
// stars are removed before the italic pattern runs, so that only single stars are left to pair.
QString PlainText(const QString& text) {
  QString t = text;
  static const QRegularExpression link(QStringLiteral(R"(\[([^\]]*)\]\([^)]*\))"));
  t.replace(link, QStringLiteral("\\1"));
  t.remove(QStringLiteral("**"));
  t.remove(QLatin1Char('`'));
  static const QRegularExpression italic(QStringLiteral(R"(\*([^*]+)\*)"));
  t.replace(italic, QStringLiteral("\\1"));
  return t.trimmed();
}

// Reduces finished HTML to the text a reader sees and looks there for Markdown marks that were not
// converted. An empty list means none were found.
QStringList UnrenderedMarkup(const QString& html) {
  QString text = html;
  static const QRegularExpression verbatim(
      QStringLiteral(R"(<pre>.*?</pre>|<code>.*?</code>)"),
      QRegularExpression::DotMatchesEverythingOption);
  // Code may rightly hold such marks, so it is left out of the search; the space keeps the words
  // on either side apart.
  text.replace(verbatim, QStringLiteral(" "));
  // A picture inside a line of text became a link behind its "!".
  text.replace(QStringLiteral("!<a href="), QStringLiteral("![<a href="));
  // The attributes of the tags (addresses, picture names) are not text.
  static const QRegularExpression tag(QStringLiteral(R"(<[^>]*>)"));
  text.replace(tag, QString());
  text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
  text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  // Decoded last, so that "&amp;lt;" ends as "&lt;" and not as "<". The numeric entities for an
  // escaped star and underscore are not decoded at all, which keeps them out of the result.
  text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  // A "*" that opens or closes a word, not one inside a pattern ("IRSTAX*.*") and not one
  // standing alone. (A star meant as itself is written "\*".)
  static const QRegularExpression markup(QStringLiteral(
      R"(\*\*|__|`|\]\(|!\[|\{#|<!--|(?<![\w*.])\*(?=[\w"])|(?<=[\w".,;:!?)])\*(?![\w*.]))"));
  QStringList found;
  auto it = markup.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    // Each find is an excerpt of up to 30 characters starting at the mark, so one "**a**" is
    // reported twice, at its opening and its closing.
    found << text.mid(m.capturedStart(), 30).simplified();
  }
  return found;
}

namespace guide_html_detail {

// Cuts a row into trimmed cells: "| a | b\|c |" gives "a" and "b|c". The escaped bar is hidden
// before the outer bars are removed, so one at the end of the line is not taken for the border.
QStringList TableCells(QString line) {
  line = line.trimmed();
  line.replace(QStringLiteral("\\|"), QString(QChar(0xE102)));
  if (line.startsWith(QLatin1Char('|'))) line.remove(0, 1);
  if (line.endsWith(QLatin1Char('|'))) line.chop(1);
  QStringList cells = line.split(QLatin1Char('|'));
  for (QString& c : cells) {
    c = c.trimmed();
    c.replace(QChar(0xE102), QLatin1Char('|'));
  }
  return cells;
}

// True for the line under a table header, such as "|---|:--:|". Each cell needs at least two
// dashes; the alignment colons are accepted, but BlocksHtml does not use them.
bool IsTableRule(const QString& line) {
  static const QRegularExpression rule(
      QStringLiteral(R"(^\s*\|?\s*:?-{2,}:?\s*(\|\s*:?-{2,}:?\s*)*\|?\s*$)"));
  return rule.match(line).hasMatch();
}

// One open list. In the stack Indent grows strictly from outer to inner, and each entry has an
// open <li>, which is why closing a level writes both end tags.
struct TListLevel {
  int Indent;
  bool Ordered;
};

}  // namespace guide_html_detail

using namespace guide_html_detail;

// One pass over the lines. Each kind of block takes all its lines and leaves i on the last of
// them, for the loop to step past. Paragraph and item text is held back until it is complete, so
// it must be flushed before anything else is added to out.
QString BlocksHtml(const QList<TGuideLine>& lines, const TAnchorResolver& resolve,
                   const TPictureWriter& picture) {
  // The marker needs white space after it, so a line starting with "**bold**" is not an item.
  static const QRegularExpression item(QStringLiteral(R"(^(\s*)([-*+]|\d+[.)])\s+(.*)$)"));
  QString out;
  QStringList paragraph;
  QVector<TListLevel> lists;
  bool blankSeen = false;

  // The text of the list item being read: its lines are joined before they are converted, so
  // that bold, italic or a link running over a line end is rendered like one in a paragraph.
  // A line after a blank line starts a new line of the item (kItemBreak).
  const QChar kItemBreak(0xE103);
  QString itemText;
  auto flushItem = [&] {
    if (itemText.isEmpty()) return;
    QStringList parts;
    for (const QString& part : itemText.split(kItemBreak)) parts << InlineHtml(part, resolve);
    out += parts.join(QStringLiteral("<br>"));
    itemText.clear();
  };
  auto flushParagraph = [&] {
    flushItem();
    if (paragraph.isEmpty()) return;
    out += QStringLiteral("<p>") + InlineHtml(paragraph.join(QLatin1Char(' ')), resolve) +
           QStringLiteral("</p>\n");
    paragraph.clear();
  };
  // Closes from the innermost list outwards, after writing the item text that belongs inside it.
  auto closeLists = [&] {
    flushItem();
    while (!lists.isEmpty()) {
      out += lists.last().Ordered ? QStringLiteral("</li></ol>\n") : QStringLiteral("</li></ul>\n");
      lists.removeLast();
    }
  };

  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines.at(i).Text;
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) {
      // Writes the item text but leaves its list open, so that a later item or an indented line
      // can carry it on.
      flushParagraph();
      blankSeen = true;
      continue;
    }
    if (trimmed.startsWith(QLatin1String("```"))) {
      flushParagraph();
      closeLists();
      QString code;
      // The untrimmed lines are used, which keeps the indentation of the code. Without a closing
      // fence the block runs to the end of the input.
      for (++i; i < lines.size() && !lines.at(i).Text.trimmed().startsWith(QLatin1String("```"));
           ++i)
        code += lines.at(i).Text + QLatin1Char('\n');
      out += QStringLiteral("<pre>") + EscapeHtml(code) + QStringLiteral("</pre>\n");
      blankSeen = false;
      continue;
    }
    TGuidePicture shown;
    if (ReadPictureLine(trimmed, shown)) {
      shown.Line = lines.at(i).Number;  // the caller knows the file
      flushParagraph();
      closeLists();
      out += picture ? picture(shown)
                     : QStringLiteral("<p><i>") + InlineHtml(shown.Caption, resolve) +
                           QStringLiteral("</i></p>\n");
      blankSeen = false;
      continue;
    }
    // Matched against the untrimmed line, because the indent decides the nesting.
    const auto m = item.match(line);
    if (m.hasMatch()) {
      flushParagraph();  // and the item before
      const int indent = m.captured(1).size();
      const bool ordered = m.captured(2).at(0).isDigit();
      // For "- a", "  - b", "- c": b is deeper than a and opens a list inside a's item; c closes
      // that list and then continues the first one. An indent between two levels closes the deeper
      // list and opens a new one inside the outer item.
      while (!lists.isEmpty() && indent < lists.last().Indent) {
        out +=
            lists.last().Ordered ? QStringLiteral("</li></ol>\n") : QStringLiteral("</li></ul>\n");
        lists.removeLast();
      }
      // A change between bullets and numbers at the same indent ends the list and starts another.
      if (!lists.isEmpty() && indent == lists.last().Indent && ordered != lists.last().Ordered) {
        out +=
            lists.last().Ordered ? QStringLiteral("</li></ol>\n") : QStringLiteral("</li></ul>\n");
        lists.removeLast();
      }
      if (!lists.isEmpty() && indent == lists.last().Indent) {
        out += QStringLiteral("</li>\n<li>");
      } else {
        out += ordered ? QStringLiteral("<ol>\n<li>") : QStringLiteral("<ul>\n<li>");
        lists.append({indent, ordered});
      }
      itemText = m.captured(3);
      blankSeen = false;
      continue;
    }
    if (!lists.isEmpty()) {
      // A line under an item: more of its text; after a blank line only when indented.
      if (!blankSeen || line.startsWith(QLatin1String("  "))) {
        // After a blank line the earlier text is already written and itemText is empty, so the
        // break comes first and flushItem turns it into a leading <br>.
        itemText += (blankSeen ? kItemBreak : QChar(u' ')) + trimmed;
        blankSeen = false;
        continue;
      }
      // Reached by an unindented line after a blank one. A heading, table or quote directly under
      // an item never gets here and is joined to the item as text.
      closeLists();
    }
    blankSeen = false;
    if (trimmed.startsWith(QLatin1String("###"))) {
      flushParagraph();
      int level = 0;
      while (level < trimmed.size() && trimmed.at(level) == QLatin1Char('#')) ++level;
      level = qBound(3, level, 6);
      QString title, anchor;
      SplitHeading(trimmed.mid(level), title, anchor);
      const QString tag = QStringLiteral("h") + QString::number(level);
      out += QLatin1Char('<') + tag;
      if (!anchor.isEmpty()) out += QStringLiteral(" id=\"") + anchor + QLatin1Char('"');
      out += QLatin1Char('>');
      if (!anchor.isEmpty())
        out += QStringLiteral("<a name=\"") + anchor + QStringLiteral("\"></a>");
      out += InlineHtml(title, resolve) + QStringLiteral("</") + tag + QStringLiteral(">\n");
      continue;
    }
    // A line with a bar is a table header only when a rule line follows; otherwise it ends up as
    // paragraph text.
    if (trimmed.startsWith(QLatin1Char('|')) && i + 1 < lines.size() &&
        IsTableRule(lines.at(i + 1).Text)) {
      flushParagraph();
      out += QStringLiteral(
          "<table class=\"grid\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
          "style=\"border-collapse: collapse\">\n<tr>");
      for (const QString& c : TableCells(trimmed))
        out += QStringLiteral("<th>") + InlineHtml(c, resolve) + QStringLiteral("</th>");
      out += QStringLiteral("</tr>\n");
      // Starts past the header and the rule, and takes rows until a line does not begin with a
      // bar.
      for (i += 2; i < lines.size() && lines.at(i).Text.trimmed().startsWith(QLatin1Char('|'));
           ++i) {
        out += QStringLiteral("<tr>");
        for (const QString& c : TableCells(lines.at(i).Text))
          out += QStringLiteral("<td>") + InlineHtml(c, resolve) + QStringLiteral("</td>");
        out += QStringLiteral("</tr>\n");
      }
      // The row loop stopped on the first line after the table; stepping back lets the outer loop
      // read that line.
      --i;
      out += QStringLiteral("</table>\n");
      continue;
    }
    if (trimmed.startsWith(QLatin1Char('>'))) {
      flushParagraph();
      QStringList quote;
      for (; i < lines.size() && lines.at(i).Text.trimmed().startsWith(QLatin1Char('>')); ++i)
        quote << lines.at(i).Text.trimmed().mid(1).trimmed();
      --i;
      out += QStringLiteral("<table class=\"note\" cellpadding=\"6\"><tr><td>") +
             InlineHtml(quote.join(QLatin1Char(' ')), resolve) +
             QStringLiteral("</td></tr></table>\n");
      continue;
    }
    paragraph << trimmed;
  }
  // The input may end inside a paragraph or a list; without these two calls its text or end tags
  // would be missing.
  flushParagraph();
  closeLists();
  return out;
}

}  // namespace fvhelp
