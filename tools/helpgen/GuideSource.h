// The user guide's source: the chapter files of docs/guide/ ("NN-slug.md", Markdown), read into
// chapters and topics and checked. A topic is a level-2 heading with an anchor
// ("## Title {#anchor}"), optionally followed by "<!-- context: 2010 2011 -->" and
// "<!-- keywords: a, b -->" lines. The checks name the file and line of every fault: a file name
// or first line out of form, a topic without an anchor, an anchor out of form or used twice, a
// context number given twice, a link to an anchor no topic has, a link that is neither an
// anchor nor an https address, a quoted caption written with its access-key "&".
//
// A picture of one of the program's windows stands on a line of its own:
//   ![The "Database Server" window](picture:database-server "edHost, edCaFile=CA file")
// "picture:" names one of the pictures the program makes of itself at build time (see
// tools/guideshots); the optional title names the controls to point out, in order (by name,
// or by caption in brackets: "[Select]"), each with the legend's text after "=" (else the
// control's own caption).
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace fvhelp {

struct TGuideLine {
  int Number = 0;  // 1-based line in its file
  QString Text;
};

// A picture the guide shows, as its line gives it.
struct TGuidePicture {
  QString Name;
  QString Caption;
  QStringList Marks;         // the controls pointed out, in order ("edHost")
  QStringList MarkCaptions;  // the legend's text given for each (empty: the control's caption)
  QString File;
  int Line = 0;
};

// The picture a line of Markdown holds, if it is a picture line.
bool ReadPictureLine(const QString& line, TGuidePicture& picture, QString* error = nullptr);

struct TGuideTopic {
  QString Anchor;
  QString Title;
  QList<int> Contexts;
  QStringList Keywords;
  QList<TGuideLine> Body;  // the Markdown after the heading and its comment lines
  QString File;            // the chapter file's name
  int Line = 0;            // the heading's line
  QString PageName() const { return Anchor + QStringLiteral(".html"); }
};

struct TGuideChapter {
  QString File;  // "05-payers.md"
  QString Slug;  // "05-payers"
  QString Title;
  QList<TGuideLine> Intro;  // the text before the first topic
  QList<TGuideTopic> Topics;
  QString PageName() const { return Slug + QStringLiteral(".html"); }
};

struct TGuide {
  QList<TGuideChapter> Chapters;  // in the order of their file names
  QStringList Errors;             // "file:line: message", empty when the source is sound

  // Every anchor a link may name (topics, and "### Heading {#anchor}" inside them) and the page
  // that holds it.
  QMap<QString, QString> AnchorPages;
  QList<TGuidePicture> Pictures;  // every picture line, in the order of the guide
  QMap<int, const TGuideTopic*> ContextTopics() const;
  const TGuideTopic* Topic(const QString& anchor) const;
  int TopicCount() const;
};

// Reads every "*.md" file of the folder. A folder without chapter files is an error too. With
// an include folder, a line "<!-- include: name.md -->" is replaced by that file of the folder
// (a part of the guide the build makes from the program; a missing one is a fault); without
// one, the line is a note like any other comment.
TGuide ReadGuide(const QString& folder, const QString& includeFolder = QString());
// Reads one chapter's text (the tests' fixtures); adds its faults to the guide's errors.
void AddChapter(TGuide& guide, const QString& fileName, const QString& text);
// The checks that span the whole guide (anchors and context numbers used twice, links); run
// once after the last AddChapter.
void CheckGuide(TGuide& guide);

// Splits "Title {#anchor}" into its title and anchor (empty anchor when there is none).
void SplitHeading(const QString& text, QString& title, QString& anchor);
bool ValidAnchor(const QString& anchor);

}  // namespace fvhelp
