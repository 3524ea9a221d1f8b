// The help window's search: words found in all their forms (stems, hyphenated words joined),
// every word required, topics ranked by where the words stand (title, then keywords, then
// text), the nearest topics with the words they lack when none holds them all, a line of
// context, the places of the words on a page; on pages typed here and on the built guide.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>

#include "shell/HelpSearch.h"

namespace helptest {
namespace {

using fvshell::THelpSearchIndex;

// A page as the generator writes it: title, keywords, navigation lines, a chapter's topic list.
QString Page(const QString& title, const QString& keywords, const QString& text,
             const QString& chapterTopics = QString()) {
  QString html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title>\n";
  if (!keywords.isEmpty()) html += "<meta name=\"keywords\" content=\"" + keywords + "\">\n";
  html +=
      "<link rel=\"stylesheet\" href=\"guide.css\"></head>\n<body>\n"
      "<p class=\"nav\"><a href=\"index.html\">Contents</a> &#8250; Navigation zeppelin</p>\n"
      "<h1>" +
      title + "</h1>\n<p>" + text + "</p>\n";
  if (!chapterTopics.isEmpty())
    html += "<!-- topics -->\n<h3>In this chapter</h3>\n<ul><li>" + chapterTopics +
            "</li></ul>\n<!-- /topics -->\n";
  return html + "<p class=\"foot\">Previous | Contents | Next zeppelin</p></body></html>\n";
}

class HelpSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const struct {
      const char* name;
      const char* title;
      const char* keywords;
      const char* text;
      const char* topics;
    } pages[] = {
        {"title", "Transmittal files", "", "How the files are kept.", ""},
        {"keywords", "Sending", "transmittal, mail", "What goes out and when.", ""},
        {"text", "Other things", "", "A transmittal is mentioned here once.", ""},
        {"efile", "Electronic returns", "", "The program e-files the returns it filed.", ""},
        {"w2", "The W-2 window", "", "Wages of employees on Form W-2s.", ""},
        {"w2c", "The W-2c window", "", "Corrections of wages.", ""},
        {"import", "Imports", "CSV, spreadsheet", "Import a comma-separated file saved by Excel.",
         ""},
        {"import-only", "Importing returns", "", "Import a file from another program.", ""},
        {"void", "Voiding a return", "VOID", "Check VOID to leave the return out.", ""},
        {"chapter", "A chapter", "", "The chapter's introduction.",
         "Voiding a return, Transmittal files, The W-2 window"},
    };
    for (const auto& p : pages)
      index.AddPage(QUrl(QString("qthelp://guide/") + p.name + ".html"),
                    Page(p.title, p.keywords, p.text, p.topics));
  }

  QStringList Names(const QList<fvshell::THelpHit>& hits) {
    QStringList names;
    for (const auto& h : hits) names << h.Url.fileName().chopped(5);
    return names;
  }

  THelpSearchIndex index;
};

TEST_F(HelpSearchTest, QueriesFindTheTopicsHoldingEveryWordBestFirst) {
  const struct {
    const char* query;
    QStringList expected;  // every page holding all the words, in order
  } cases[] = {
      // Title, then keywords, then text.
      {"transmittal", {"title", "keywords", "text"}},
      // Stems: "filing", "files" and "filed" meet.
      {"file", {"title", "efile", "import", "import-only"}},
      {"filed", {"title", "efile", "import", "import-only"}},
      // A hyphenated word is one word and its parts; with or without the hyphen.
      {"efile", {"efile"}},
      {"e-file", {"efile"}},
      {"W2", {"w2"}},
      {"W-2", {"w2"}},
      {"w-2s", {"w2"}},
      {"W-2c", {"w2c"}},
      {"comma", {"import"}},
      // Every word required; the keywords rank the spreadsheet page first.
      {"import excel", {"import"}},
      {"IMPORT file", {"import", "import-only"}},
      // The small words of a question are left out.
      {"how do I void a return", {"void"}},
      // Navigation lines and a chapter's list of topics are not text.
      {"zeppelin", {}},
      // A word the guide does not hold is the start of words.
      {"transmit", {"title", "keywords", "text"}},
      {"voiding chapter", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const fvshell::THelpSearchResult found = index.Find(c.query);
    const QStringList all = found.AllWords ? Names(found.Hits) : QStringList();
    EXPECT_EQ(all, c.expected) << Names(found.Hits).join(' ').toStdString();
  }
}

TEST_F(HelpSearchTest, WithoutATopicOfEveryWordTheNearestComeWithTheWordsTheyLack) {
  const fvshell::THelpSearchResult found = index.Find("import zeppelin spreadsheet");
  EXPECT_FALSE(found.AllWords);
  ASSERT_FALSE(found.Hits.isEmpty());
  // Two of the three words first, then one.
  EXPECT_EQ(Names(found.Hits), QStringList({"import", "import-only"}));
  EXPECT_EQ(found.Hits[0].Missing, QStringList({"zeppelin"}));
  EXPECT_EQ(found.Hits[1].Missing, QStringList({"zeppelin", "spreadsheet"}));
  EXPECT_EQ(found.Words, QStringList({"import", "zeppelin", "spreadsheet"}));
  // Nothing at all: no hits.
  EXPECT_TRUE(index.Find("quixotic zeppelin").Hits.isEmpty());
  EXPECT_TRUE(index.Find("  ").Hits.isEmpty());
}

TEST_F(HelpSearchTest, EachHitHasALineOfItsTextWithTheWords) {
  THelpSearchIndex longer;
  const QString filler = QString("Nothing to see in this sentence. ").repeated(12);
  longer.AddPage(QUrl("qthelp://guide/a.html"),
                 Page("A", "", filler + "The backup archive is written to the folder. " + filler));
  const auto hits = longer.Search("archive folder");
  ASSERT_EQ(hits.size(), 1);
  const QString line = hits[0].Snippet;
  EXPECT_TRUE(line.contains("backup archive is written to the folder")) << line.toStdString();
  EXPECT_LE(line.size(), 170);
  EXPECT_TRUE(line.startsWith("... ") && line.endsWith(" ..."));
  EXPECT_FALSE(line.contains('\n'));
}

TEST(HelpSearchMarksTest, TheWordsAreFoundWhereTheyStandInAllTheirForms) {
  const QString text = "E-file the returns; filed returns\nare kept. The W-2s and the W-2c.";
  QStringList marked;
  for (const auto& [start, length] : THelpSearchIndex().Marks(text, "efile return w2"))
    marked << text.mid(start, length);
  EXPECT_EQ(marked, QStringList({"E-file", "returns", "returns", "W-2s"}));
  // A part of a hyphenated word marks the whole word.
  marked.clear();
  for (const auto& [start, length] : THelpSearchIndex().Marks(text, "files"))
    marked << text.mid(start, length);
  EXPECT_EQ(marked, QStringList({"E-file", "filed"}));
}

// The built guide: what users typed and found nothing, or the wrong topic first.
TEST(HelpSearchGuideTest, QueriesOnTheBuiltGuideFindTheirTopicFirst) {
  THelpSearchIndex guide;
  const QDir html(QString(FV_BUILT_USERGUIDE) + "/html");
  for (const QString& name : html.entryList({"*.html"})) {
    if (name == "index.html") continue;
    QFile f(html.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    guide.AddPage(QUrl("qthelp://guide/" + name), QString::fromUtf8(f.readAll()));
  }
  ASSERT_GT(guide.PageCount(), 150);
  const struct {
    const char* query;
    QStringList first;  // the first hits, in any order
  } cases[] = {
      {"import excel", {"form-imports.html", "client-import.html"}},
      {"W-2 efile", {"ssa-overview.html"}},
      {"void a return", {"howto-void-return.html"}},
      {"How do I enter my first return", {"howto-first-return.html"}},
      {"1099-MISC", {"form-1099misc-window.html"}},
      {"verify-ca certificate", {"start-database-server-window.html"}},
      {"bulk tin matching", {"tin-matching-overview.html"}},
      {"pdf printing", {"print-pdf.html"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const fvshell::THelpSearchResult found = guide.Find(c.query);
    ASSERT_TRUE(found.AllWords);
    ASSERT_GE(found.Hits.size(), c.first.size());
    QStringList first;
    for (int i = 0; i < c.first.size(); ++i) first << found.Hits[i].Url.fileName();
    QStringList expected = c.first;
    first.sort();
    expected.sort();
    EXPECT_EQ(first, expected);
  }
}

}  // namespace
}  // namespace helptest
