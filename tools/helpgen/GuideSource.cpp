// Reading and checking the user guide's chapter files.
#include "tools/helpgen/GuideSource.h"

#include "tools/helpgen/GuideHtml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace fvhelp {

namespace guide_source_detail {

// Every caller passes a 1-based line, so a fault reads "05-payers.md:12: ..." and names the line
// an editor shows. CheckGuide joins file and line itself where the same place is also quoted in
// the middle of a message, without the closing colon.
QString Where(const QString& file, int line) {
  return file + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ");
}

// The links of one line of Markdown: [text](target), with the target (pictures left out).
QStringList LinkTargets(const QString& line) {
  static const QRegularExpression link(QStringLiteral(R"((?<!!)\[[^\]]*\]\(([^)\s]*)\))"));
  QStringList targets;
  auto it = link.globalMatch(line);
  while (it.hasNext()) targets << it.next().captured(1);
  return targets;
}

// The first caption of a line (outside code spans and addresses) written with an access-key
// "&" ("&Help", "Fo&rms") or with the doubled "&&" that shows one: the word that holds it, or
// empty. A lone "&" between words is the character itself, "&amp;" an entity.
QString AcceleratorCaption(const QString& line) {
  // Code spans and addresses are blanked before the search because "&" is ordinary text there, for
  // example between the parameters of an address.
  static const QRegularExpression code(QStringLiteral(R"(`[^`]*`|https://\S+)"));
  static const QRegularExpression key(
      QStringLiteral(R"((?<!&)&(?!&)(?![a-z]+;|#\d+;)[\p{L}\p{N}]|&&)"));
  QString plain = line;
  plain.replace(code, QStringLiteral(" "));
  const auto m = key.match(plain);
  if (!m.hasMatch()) return QString();
  // The match covers only the "&" and its letter, so it is widened to the blanks or double quotes
  // around it. In **Fo&rms**, the word first comes out with its stars and comma; the pattern below
  // strips both ends and leaves Fo&rms.
  int from = int(m.capturedStart()), to = int(m.capturedEnd());
  while (from > 0 && !plain.at(from - 1).isSpace() && plain.at(from - 1) != QLatin1Char('"'))
    --from;
  while (to < plain.size() && !plain.at(to).isSpace() && plain.at(to) != QLatin1Char('"')) ++to;
  QString word = plain.mid(from, to - from);
  static const QRegularExpression ends(QStringLiteral(R"(^[*_(\[]+|[*_)\].,;:]+$)"));
  return word.remove(ends);
}

// Accepts only a comment that opens and closes on the same line. The value is written only on a
// match, so the caller can try one kind after another with the same variable.
bool IsComment(const QString& trimmed, const char* kind, QString& value) {
  static const QRegularExpression comment(QStringLiteral(R"(^<!--\s*([a-z]+)\s*:(.*)-->$)"));
  const auto m = comment.match(trimmed);
  if (!m.hasMatch() || m.captured(1) != QLatin1String(kind)) return false;
  value = m.captured(2).trimmed();
  return true;
}

}  // namespace guide_source_detail

using namespace guide_source_detail;

// Splits without judging: "Title {#a b}" yields the anchor "a b", and callers run ValidAnchor
// themselves. "{#}" gives an empty anchor, the same result as a heading without one.
void SplitHeading(const QString& text, QString& title, QString& anchor) {
  static const QRegularExpression withAnchor(QStringLiteral(R"(^(.*?)\s*\{#([^}]*)\}\s*$)"));
  const auto m = withAnchor.match(text);
  if (m.hasMatch()) {
    title = m.captured(1).trimmed();
    anchor = m.captured(2).trimmed();
  } else {
    title = text.trimmed();
    anchor.clear();
  }
}

// False has two meanings: for a line not starting with "![" the error stays untouched, while for a
// malformed picture line it is set. In both cases the picture is left as it was; File and Line are
// the caller's to fill in.
bool ReadPictureLine(const QString& line, TGuidePicture& picture, QString* error) {
  static const QRegularExpression form(
      QStringLiteral(R"re(^!\[([^\]]*)\]\(picture:([^\s)"]*)(?:\s+"([^"]*)")?\)$)re"));
  const QString trimmed = line.trimmed();
  if (!trimmed.startsWith(QLatin1String("!["))) return false;
  const auto m = form.match(trimmed);
  if (!m.hasMatch() || !ValidAnchor(m.captured(2)) || m.captured(1).trimmed().isEmpty()) {
    if (error)
      *error = QStringLiteral(
          "a picture stands on a line of its own: ![caption](picture:name \"control, "
          "control=legend\")");
    return false;
  }
  picture.Caption = m.captured(1).trimmed();
  picture.Name = m.captured(2);
  picture.Marks.clear();
  picture.MarkCaptions.clear();
  // Marks and MarkCaptions grow together, so an index means the same control in both. "edHost,
  // edCaFile=CA file" gives the marks edHost and edCaFile with the captions "" and "CA file". The
  // comma separates controls, so a legend text cannot hold one.
  for (const QString& part : m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString mark = part.trimmed();
    if (mark.isEmpty()) continue;
    const int eq = int(mark.indexOf(QLatin1Char('=')));
    picture.Marks << (eq < 0 ? mark : mark.left(eq).trimmed());
    picture.MarkCaptions << (eq < 0 ? QString() : mark.mid(eq + 1).trimmed());
  }
  return true;
}

// Also serves for picture names. An empty string, a hyphen at either end and a doubled hyphen all
// fail, since each hyphen must stand between two runs of letters or digits.
bool ValidAnchor(const QString& anchor) {
  static const QRegularExpression form(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
  return form.match(anchor).hasMatch();
}

// The map points into this guide's own topic lists, so it is usable only while the guide lives and
// its chapters stay unchanged. When a number is given twice the first topic keeps it; CheckGuide
// reports the second.
QMap<int, const TGuideTopic*> TGuide::ContextTopics() const {
  QMap<int, const TGuideTopic*> map;
  for (const TGuideChapter& c : Chapters)
    for (const TGuideTopic& t : c.Topics)
      for (int n : t.Contexts)
        if (!map.contains(n)) map.insert(n, &t);
  return map;
}

const TGuideTopic* TGuide::Topic(const QString& anchor) const {
  for (const TGuideChapter& c : Chapters)
    for (const TGuideTopic& t : c.Topics)
      if (t.Anchor == anchor) return &t;
  return nullptr;
}

int TGuide::TopicCount() const {
  int n = 0;
  for (const TGuideChapter& c : Chapters) n += c.Topics.size();
  return n;
}

// Reads one chapter line by line and carries on after a fault, so one run reports as many as it
// can. The order of the tests in the loop matters: an open comment swallows everything, then a
// code fence shields its lines, and only then are headings, comment lines and pictures recognised.
void AddChapter(TGuide& guide, const QString& fileName, const QString& text) {
  static const QRegularExpression name(QStringLiteral(R"(^(\d\d-[a-z0-9]+(-[a-z0-9]+)*)\.md$)"));
  TGuideChapter chapter;
  chapter.File = fileName;
  const auto nm = name.match(fileName);
  if (!nm.hasMatch()) {
    guide.Errors << Where(fileName, 1) +
                        QStringLiteral(
                            "a chapter file is named NN-slug.md (two digits, a hyphen, "
                            "lower-case letters, digits and hyphens)");
    // A badly named file still gets a slug, so the rest of its text can be read and checked.
    chapter.Slug = QFileInfo(fileName).completeBaseName().toLower();
  } else {
    chapter.Slug = nm.captured(1);
  }
  // Files with Windows line ends lose the "\r" here; otherwise it would remain at the end of each
  // stored line. Empty text still splits into one empty line, which then fails the title test.
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  if (lines.isEmpty() || !lines.first().startsWith(QLatin1String("# "))) {
    guide.Errors << Where(fileName, 1) +
                        QStringLiteral("the first line is the chapter title: \"# Title\"");
  } else {
    chapter.Title = lines.first().mid(2).trimmed();
  }

  // Null until the first topic heading, which sends lines to the chapter's intro. topicHead stays
  // true from a heading to its first line of text, the stretch in which context and keywords lines
  // are accepted.
  TGuideTopic* topic = nullptr;
  bool inFence = false, inComment = false, topicHead = false;
  for (int i = 1; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    const QString trimmed = line.trimmed();
    const int number = i + 1;
    auto keep = [&] {
      if (topic)
        topic->Body << TGuideLine{number, line};
      else
        chapter.Intro << TGuideLine{number, line};
    };
    // The line that closes a comment is dropped whole, including text after "-->".
    if (inComment) {
      if (trimmed.contains(QLatin1String("-->"))) inComment = false;
      continue;
    }
    // The fence markers are kept because the later conversion works from the body lines. Between
    // them a line such as "## x" or "<!--" is plain code text.
    if (trimmed.startsWith(QLatin1String("```"))) {
      inFence = !inFence;
      keep();
      continue;
    }
    if (inFence) {
      keep();
      continue;
    }
    if (line.startsWith(QLatin1String("# "))) {
      guide.Errors << Where(fileName, number) +
                          QStringLiteral("only the first line is a level-1 heading");
      continue;
    }
    if (line.startsWith(QLatin1String("## "))) {
      QString title, anchor;
      SplitHeading(line.mid(3), title, anchor);
      if (anchor.isEmpty()) {
        guide.Errors << Where(fileName, number) +
                            QStringLiteral(
                                "a topic heading needs an anchor: \"## Title {#anchor}\"");
      } else if (!ValidAnchor(anchor)) {
        guide.Errors << Where(fileName, number) + QStringLiteral("anchor \"") + anchor +
                            QStringLiteral(
                                "\": lower-case letters, digits and single hyphens only");
      }
      // The topic is added even when its anchor is missing or malformed, so that the lines below
      // go to it and not to the topic before. The pointer is taken anew after each append, as
      // growing the list can move its items.
      chapter.Topics.append(TGuideTopic{});
      topic = &chapter.Topics.last();
      topic->Anchor = anchor;
      topic->Title = title;
      topic->File = fileName;
      topic->Line = number;
      topicHead = true;
      continue;
    }
    QString value;
    // Numbers may be separated by blanks, commas or both: "2010, 2011" gives 2010 and 2011. A
    // number too large for an int fails the conversion and is reported like a word would be.
    if (topic && topicHead && IsComment(trimmed, "context", value)) {
      for (const QString& part :
           value.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n <= 0)
          guide.Errors << Where(fileName, number) + QStringLiteral("context \"") + part +
                              QStringLiteral("\" is not a positive whole number");
        else
          topic->Contexts << n;
      }
      continue;
    }
    if (topic && topicHead && IsComment(trimmed, "keywords", value)) {
      for (const QString& k : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString keyword = k.trimmed();
        if (keyword.isEmpty()) continue;
        // A comma inside a keyword cuts it in two: "Client (Filer" and "Entity) Management".
        if (keyword.count(QLatin1Char('(')) != keyword.count(QLatin1Char(')')) ||
            keyword.count(QLatin1Char('"')) % 2 != 0)
          guide.Errors << Where(fileName, number) + QStringLiteral("keyword \"") + keyword +
                              QStringLiteral(
                                  "\" is cut by a comma: keywords are separated by commas");
        topic->Keywords << keyword;
      }
      continue;
    }
    // Reached by notes, and by context or keywords lines outside a topic's head. A comment without
    // "-->" on this line switches to skipping until it closes.
    if (trimmed.startsWith(QLatin1String("<!--"))) {
      if (IsComment(trimmed, "context", value) || IsComment(trimmed, "keywords", value))
        guide.Errors << Where(fileName, number) +
                            QStringLiteral(
                                "context and keywords lines stand right after a topic "
                                "heading");
      // Any other comment is the writer's note: left out of the guide.
      if (!trimmed.contains(QLatin1String("-->"))) inComment = true;
      continue;
    }
    // Blank lines and notes do not end the head, so a keywords line may follow them; the first
    // other line does.
    if (!trimmed.isEmpty()) topicHead = false;
    if (trimmed.startsWith(QLatin1String("!["))) {
      TGuidePicture picture;
      QString error;
      // The picture is listed for the checks against the pictures folder, and its line is still
      // kept below as part of the text.
      if (ReadPictureLine(trimmed, picture, &error)) {
        picture.File = fileName;
        picture.Line = number;
        guide.Pictures << picture;
      } else {
        guide.Errors << Where(fileName, number) + error;
      }
    }
    const QString accelerated = AcceleratorCaption(line);
    if (!accelerated.isEmpty()) {
      QString read = accelerated;
      // The doubled "&&" is parked as a control character while single ones are removed, then
      // becomes one "&". So "&Help" is suggested as "Help" and "Q&&A" as "Q&A"; removing first
      // would lose both signs.
      read.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
      read.remove(QLatin1Char('&'));
      read.replace(QStringLiteral("\x01"), QStringLiteral("&"));
      guide.Errors << Where(fileName, number) + QStringLiteral("caption \"") + accelerated +
                          QStringLiteral("\" is written with its access key: write \"") + read +
                          QStringLiteral("\" as the user reads it");
    }
    keep();
  }
  guide.Chapters << chapter;
}

// Works in passes: anchors of the whole guide are collected first, because a link may point
// forward to a later chapter, and the links and conversion use the finished table. Errors are
// added to those already there, so a second run would repeat them.
void CheckGuide(TGuide& guide) {
  guide.AnchorPages.clear();
  QMap<QString, QString> anchorPlace;
  QMap<int, QString> contextPlace;
  for (const TGuideChapter& c : guide.Chapters) {
    for (const TGuideTopic& t : c.Topics) {
      const QString here = t.File + QLatin1Char(':') + QString::number(t.Line);
      if (!t.Anchor.isEmpty()) {
        if (anchorPlace.contains(t.Anchor)) {
          guide.Errors << here + QStringLiteral(": anchor \"") + t.Anchor +
                              QStringLiteral("\" is already used at ") + anchorPlace[t.Anchor];
        } else {
          // Topics and level-3 headings share one set of anchors. The first use wins and its place
          // is remembered, to be quoted when the anchor turns up again.
          anchorPlace.insert(t.Anchor, here);
          guide.AnchorPages.insert(t.Anchor, t.PageName());
        }
      }
      for (int n : t.Contexts) {
        if (contextPlace.contains(n))
          guide.Errors << here + QStringLiteral(": context ") + QString::number(n) +
                              QStringLiteral(" is already given at ") + contextPlace[n];
        else
          contextPlace.insert(n, here);
      }
      // Anchors of the level-3 headings inside the topic: places on the topic's page.
      for (const TGuideLine& l : t.Body) {
        if (!l.Text.startsWith(QLatin1String("### "))) continue;
        QString title, anchor;
        SplitHeading(l.Text.mid(4), title, anchor);
        if (anchor.isEmpty()) continue;
        const QString at = t.File + QLatin1Char(':') + QString::number(l.Number);
        if (!ValidAnchor(anchor))
          guide.Errors << at + QStringLiteral(": anchor \"") + anchor +
                              QStringLiteral(
                                  "\": lower-case letters, digits and single hyphens only");
        else if (anchorPlace.contains(anchor))
          guide.Errors << at + QStringLiteral(": anchor \"") + anchor +
                              QStringLiteral("\" is already used at ") + anchorPlace[anchor];
        else {
          anchorPlace.insert(anchor, at);
          // A level-3 anchor leads to the page of the topic around it, as such headings have no
          // page of their own.
          guide.AnchorPages.insert(anchor, t.PageName());
        }
      }
    }
  }
  // Links: to a known anchor or a plain https address.
  for (const TGuideChapter& c : guide.Chapters) {
    auto check = [&](const TGuideLine& l) {
      for (const QString& target : LinkTargets(l.Text)) {
        if (target.startsWith(QLatin1Char('#'))) {
          if (!guide.AnchorPages.contains(target.mid(1)))
            guide.Errors << Where(c.File, l.Number) + QStringLiteral("link to \"") + target +
                                QStringLiteral("\": no topic has that anchor");
        } else if (!target.startsWith(QLatin1String("https://")) || target.size() <= 8) {
          guide.Errors << Where(c.File, l.Number) + QStringLiteral("link to \"") + target +
                              QStringLiteral("\": a link is \"#anchor\" or an https address");
        }
      }
    };
    for (const TGuideLine& l : c.Intro) check(l);
    for (const TGuideTopic& t : c.Topics)
      for (const TGuideLine& l : t.Body) check(l);
  }
  // Markup the conversion would leave on a page as it stands (a bold running over the lines
  // of a list item, a star without its pair): reported at the first line holding it.
  const TAnchorResolver resolve = [&guide](const QString& anchor) {
    // An unknown anchor resolves to an empty string; the link check above has already reported it.
    return guide.AnchorPages.value(anchor);
  };
  for (const TGuideChapter& c : guide.Chapters) {
    // Converts the title and text just to see what markup is left over.
    auto check = [&](const QList<TGuideLine>& lines, int headingLine, const QString& title) {
      QStringList left = UnrenderedMarkup(InlineHtml(title, resolve));
      left += UnrenderedMarkup(BlocksHtml(lines, resolve));
      for (const QString& snippet : left) {
        // A leftover snippet comes from converted text and carries no line number. Its first 8
        // characters are searched for in the source lines, then its first 4, which can still match
        // when the snippet runs over a line end. Without a hit the heading's line is reported.
        int line = -1;
        for (int length : {8, 4})
          for (const TGuideLine& l : lines)
            if (line < 0 && l.Text.simplified().contains(snippet.left(length))) line = l.Number;
        if (line < 0) line = headingLine;
        guide.Errors << Where(c.File, line) + QStringLiteral("markup left unconverted: \"") +
                            snippet + QStringLiteral("\"");
      }
    };
    check(c.Intro, 1, QString());
    for (const TGuideTopic& t : c.Topics) check(t.Body, t.Line, t.Title);
  }
}

QString ExpandIncludes(const QString& file, const QString& text, const QString& includeFolder,
                       QStringList& errors) {
  if (includeFolder.isEmpty()) return text;  // the include lines stay notes: left out
  static const QRegularExpression include(QStringLiteral(R"(^<!--\s*include:\s*(\S+)\s*-->$)"));
  QStringList lines = text.split(QLatin1Char('\n'));
  // Included text replaces a single list entry, so the index still counts lines of the chapter
  // file and include lines within the part are not expanded in turn. When a part cannot be opened,
  // the line stays and AddChapter drops it as a note.
  for (int i = 0; i < lines.size(); ++i) {
    const auto m = include.match(lines.at(i).trimmed());
    if (!m.hasMatch()) continue;
    QFile part(QDir(includeFolder).filePath(m.captured(1)));
    if (!part.open(QIODevice::ReadOnly)) {
      errors << Where(file, i + 1) + QStringLiteral("the included part ") + m.captured(1) +
                    QStringLiteral(" is not in ") + QDir::toNativeSeparators(includeFolder);
      continue;
    }
    lines[i] = QString::fromUtf8(part.readAll());
  }
  return lines.join(QLatin1Char('\n'));
}

TGuide ReadGuide(const QString& folder, const QString& includeFolder) {
  TGuide guide;
  const QDir dir(folder);
  // Sorting by name sets the chapter order, through the two digits each name starts with.
  const QStringList files = dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
  if (!dir.exists() || files.isEmpty()) {
    guide.Errors << folder + QStringLiteral(": no chapter files (NN-slug.md) in the guide folder");
    return guide;
  }
  for (const QString& f : files) {
    QFile file(dir.filePath(f));
    if (!file.open(QIODevice::ReadOnly)) {
      guide.Errors << Where(f, 1) + QStringLiteral("cannot be read");
      continue;
    }
    AddChapter(guide, f,
               ExpandIncludes(f, QString::fromUtf8(file.readAll()), includeFolder, guide.Errors));
  }
  // Has to follow the last chapter, since links, anchors and context numbers are checked across
  // all of them.
  CheckGuide(guide);
  return guide;
}

}  // namespace fvhelp
