// The user guide's generator: a malformed source is refused with the file and line of each
// fault (and the build step fails), a sound one becomes pages whose links and anchors hold, a
// help map, a Qt Help project, and a User Manual PDF with its contents and page numbers; the
// About window's installation line finds the built guide.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/settings/IniFile.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "tools/helpgen/GuideHtml.h"
#include "tools/helpgen/GuideSource.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

fvhelp::TGuide GuideOf(const QList<std::pair<QString, QString>>& chapters) {
  fvhelp::TGuide guide;
  for (const auto& [name, text] : chapters) fvhelp::AddChapter(guide, name, text);
  fvhelp::CheckGuide(guide);
  return guide;
}

const char* const kSound =
    "# Payers\n\nIntro.\n\n## Client list {#client-list}\n<!-- context: 1130 -->\n"
    "<!-- keywords: client list, payer -->\n\nSee [the client](#client-window).\n\n"
    "## Client window {#client-window}\n<!-- context: 1400 1410 -->\n\nText.\n";

TEST(HelpGuideSourceTest, MalformedSourcesAreRefusedNamingFileAndLine) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* error;  // the expected fault, with its file and line
  };
  const Case cases[] = {
      {"file name", "payers.md", "# Payers\n", "payers.md:1: a chapter file is named NN-slug.md"},
      {"no title", "10-a.md", "Payers\n", "10-a.md:1: the first line is the chapter title"},
      {"second title", "10-a.md", "# A\n\n# B\n", "10-a.md:3: only the first line is a level-1"},
      {"topic without anchor", "10-a.md", "# A\n\n## Topic\n",
       "10-a.md:3: a topic heading needs an anchor"},
      {"anchor out of form", "10-a.md", "# A\n## Topic {#Client_List}\n",
       "10-a.md:2: anchor \"Client_List\": lower-case"},
      {"duplicate anchor", "10-a.md", "# A\n## One {#same}\n## Two {#same}\n",
       "10-a.md:3: anchor \"same\" is already used at 10-a.md:2"},
      {"duplicate context", "10-a.md",
       "# A\n## One {#one}\n<!-- context: 1130 -->\n## Two {#two}\n<!-- context: 1400 1130 -->\n",
       "10-a.md:4: context 1130 is already given at 10-a.md:2"},
      {"context not a number", "10-a.md", "# A\n## One {#one}\n<!-- context: 11x0 -->\n",
       "10-a.md:3: context \"11x0\" is not a positive whole number"},
      {"context away from its heading", "10-a.md",
       "# A\n## One {#one}\n\nText.\n<!-- context: 5 -->\n",
       "10-a.md:5: context and keywords lines stand right after a topic heading"},
      {"broken link", "10-a.md", "# A\n## One {#one}\n\nSee [two](#two).\n",
       "10-a.md:4: link to \"#two\": no topic has that anchor"},
      {"link to a file", "10-a.md", "# A\n## One {#one}\n\nSee [it](other.html).\n",
       "10-a.md:4: link to \"other.html\": a link is \"#anchor\" or an https address"},
      {"plain http link", "10-a.md", "# A\n## One {#one}\n\n[IRS](http://www.irs.gov)\n",
       "10-a.md:4: link to \"http://www.irs.gov\""},
      // Markup a page would show as it was typed.
      {"a star without its pair", "10-a.md", "# A\n## One {#one}\n\nText.\n\nA *star here.\n",
       "10-a.md:6: markup left unconverted: \"*star here.\""},
      {"bold without its end", "10-a.md", "# A\n## One {#one}\n\n- **Save and go\n",
       "10-a.md:4: markup left unconverted: \"**Save and go\""},
      {"a picture line out of place", "10-a.md", "# A\n## One {#one}\n\nSee ![it](x.png) here.\n",
       "10-a.md:4: markup left unconverted"},
      {"markup in a title", "10-a.md", "# A\n## One *two {#one}\n\nText.\n",
       "10-a.md:2: markup left unconverted: \"*two\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fvhelp::TGuide guide = GuideOf({{c.file, c.text}});
    ASSERT_FALSE(guide.Errors.isEmpty());
    EXPECT_TRUE(guide.Errors.join('\n').contains(c.error)) << guide.Errors.join('\n').toStdString();
  }
  // Across files: an anchor and a context number are unique in the whole guide.
  const fvhelp::TGuide two =
      GuideOf({{"10-a.md", "# A\n## One {#one}\n<!-- context: 7 -->\n"},
               {"20-b.md", "# B\n## One again {#one}\n<!-- context: 7 -->\n"}});
  EXPECT_TRUE(
      two.Errors.join('\n').contains("20-b.md:2: anchor \"one\" is already used at 10-a.md:2"));
  EXPECT_TRUE(two.Errors.join('\n').contains("20-b.md:2: context 7 is already given at 10-a.md:2"));
}

TEST(HelpGuideSourceTest, SoundSourceReadsIntoChaptersTopicsContextsAndKeywords) {
  const fvhelp::TGuide guide = GuideOf({{"05-payers.md", kSound}});
  ASSERT_TRUE(guide.Errors.isEmpty()) << guide.Errors.join('\n').toStdString();
  ASSERT_EQ(guide.Chapters.size(), 1);
  const fvhelp::TGuideChapter& c = guide.Chapters.first();
  EXPECT_EQ(c.Title, "Payers");
  EXPECT_EQ(c.Slug, "05-payers");
  ASSERT_EQ(c.Topics.size(), 2);
  EXPECT_EQ(c.Topics[0].Anchor, "client-list");
  EXPECT_EQ(c.Topics[0].Keywords, QStringList({"client list", "payer"}));
  EXPECT_EQ(c.Topics[1].Contexts, QList<int>({1400, 1410}));
  const auto map = guide.ContextTopics();
  EXPECT_EQ(map.value(1410)->Anchor, "client-window");
  EXPECT_EQ(map.value(1130)->Anchor, "client-list");
  // Writers' own comments stay out of the text.
  const fvhelp::TGuide noted =
      GuideOf({{"10-a.md", "# A\n## One {#one}\n\nText.\n<!-- to do:\n  more -->\nEnd.\n"}});
  ASSERT_TRUE(noted.Errors.isEmpty());
  const QString html = fvhelp::BlocksHtml(noted.Chapters[0].Topics[0].Body, {});
  EXPECT_FALSE(html.contains("to do"));
  EXPECT_TRUE(html.contains("<p>Text. End.</p>")) << html.toStdString();
}

TEST(HelpGuideHtmlTest, TheMarkdownSubsetBecomesHtml) {
  const fvhelp::TAnchorResolver resolve = [](const QString& a) { return a + ".html#" + a; };
  struct Case {
    const char* markdown;
    const char* html;
  };
  const Case inlines[] = {
      {"**Save** and *close*", "<b>Save</b> and <i>close</i>"},
      {"Type `<TIN>` & go", "Type <code>&lt;TIN&gt;</code> &amp; go"},
      {"See [the list](#client-list).",
       "See <a href=\"client-list.html#client-list\">the list</a>."},
      {"[IRS](https://www.irs.gov/)", "<a href=\"https://www.irs.gov/\">IRS</a>"},
      {"a file_name_here stays", "a file_name_here stays"},
      {"5 \\* 3", "5 &#42; 3"},
      {"See https://www.irs.gov/w9.",
       "See <a href=\"https://www.irs.gov/w9\">https://www.irs.gov/w9</a>."},
      {"<https://www.ssa.gov/bso>",
       "<a href=\"https://www.ssa.gov/bso\">https://www.ssa.gov/bso</a>"},
      {"[https://x.gov](https://x.gov)", "<a href=\"https://x.gov\">https://x.gov</a>"},
  };
  for (const Case& c : inlines)
    EXPECT_EQ(fvhelp::InlineHtml(c.markdown, resolve), c.html) << c.markdown;
  // The PDF has no pages to link: the link text stays, in italics.
  EXPECT_EQ(fvhelp::InlineHtml("See [the list](#client-list).", {}), "See <i>the list</i>.");

  auto blocks = [&](const QString& text) {
    QList<fvhelp::TGuideLine> lines;
    int n = 0;
    for (const QString& l : text.split('\n')) lines << fvhelp::TGuideLine{++n, l};
    QString html = fvhelp::BlocksHtml(lines, resolve);
    html.remove('\n');
    return html;
  };
  EXPECT_EQ(blocks("One\nline.\n\nTwo."), "<p>One line.</p><p>Two.</p>");
  EXPECT_EQ(blocks("- a\n  - b\n- c"), "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>");
  EXPECT_EQ(blocks("1. first\n2. second"), "<ol><li>first</li><li>second</li></ol>");
  EXPECT_EQ(blocks("- a\ncontinued\n\nAfter."), "<ul><li>a continued</li></ul><p>After.</p>");
  // Bold running over the lines of a list item is bold, as in a paragraph; an escaped star is
  // the character.
  EXPECT_EQ(blocks("- Check **\"Enable filtering for selected\n  client \"ID\"\"** to import"),
            "<ul><li>Check <b>&quot;Enable filtering for selected client "
            "&quot;ID&quot;&quot;</b> to import</li></ul>");
  EXPECT_EQ(blocks("- **\"Your Name \\*\"**, **\"Email \\*\"**"),
            "<ul><li><b>&quot;Your Name &#42;&quot;</b>, <b>&quot;Email &#42;&quot;</b></li></ul>");
  EXPECT_TRUE(fvhelp::UnrenderedMarkup(blocks("- **\"Your Name \\*\"** and IRSTAX*.* files")).isEmpty());
  EXPECT_EQ(blocks("### Part {#part-one}"),
            "<h3 id=\"part-one\"><a name=\"part-one\"></a>Part</h3>");
  const QString table = blocks("| Key | Does |\n|---|---|\n| F1 | Help \\| more |");
  EXPECT_TRUE(table.contains("<th>Key</th><th>Does</th>"));
  EXPECT_TRUE(table.contains("<td>F1</td><td>Help | more</td>"));
}

TEST(HelpGuideSourceTest, APartTheBuildMakesIsTakenInWhereTheGuideIncludesIt) {
  QTemporaryDir guide, parts;
  auto write = [](const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write(guide.filePath("10-a.md"),
        "# A\n## One {#one}\n\nText.\n<!-- include: layouts.md -->\n");
  write(parts.filePath("layouts.md"), "\n### Form X {#layout-x}\n\n| Field | Box |\n|---|---|\n| 1 | name |\n");
  const fvhelp::TGuide with = fvhelp::ReadGuide(guide.path(), parts.path());
  ASSERT_TRUE(with.Errors.isEmpty()) << with.Errors.join('\n').toStdString();
  const QString html = fvhelp::BlocksHtml(with.Chapters[0].Topics[0].Body, {});
  EXPECT_TRUE(html.contains("<h3 id=\"layout-x\">")) << html.toStdString();
  EXPECT_TRUE(html.contains("<td>name</td>"));
  EXPECT_EQ(with.AnchorPages.value("layout-x"), "one.html");
  // Without the parts (a guide built before them) the line is a note; a part that is not
  // there is a fault naming the line.
  const fvhelp::TGuide without = fvhelp::ReadGuide(guide.path());
  ASSERT_TRUE(without.Errors.isEmpty());
  EXPECT_FALSE(fvhelp::BlocksHtml(without.Chapters[0].Topics[0].Body, {}).contains("layout"));
  QTemporaryDir empty;
  const fvhelp::TGuide missing = fvhelp::ReadGuide(guide.path(), empty.path());
  EXPECT_TRUE(missing.Errors.join('\n').contains("10-a.md:5: the included part layouts.md"))
      << missing.Errors.join('\n').toStdString();
}

class HelpGeneratorRunTest : public ::testing::Test {
 protected:
  int Run(const QString& source, QString* errors = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(FV_HELPGEN, {source, out.path()});
    EXPECT_TRUE(p.waitForFinished(120000));
    if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  }
  QTemporaryDir src, out;
};

TEST_F(HelpGeneratorRunTest, AMalformedGuideFailsTheBuildStepAndWritesNothing) {
  QFile f(src.filePath("10-a.md"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("# A\n## One {#one}\n\nSee [two](#two).\n");
  f.close();
  QString errors;
  EXPECT_EQ(Run(src.path(), &errors), 1);
  EXPECT_TRUE(errors.contains("10-a.md:4: link to \"#two\": no topic has that anchor"))
      << errors.toStdString();
  EXPECT_FALSE(QFile::exists(out.filePath("HELPMAP.INI")));
  // An empty folder is a fault too, not an empty guide.
  QTemporaryDir empty;
  EXPECT_EQ(Run(empty.path(), &errors), 1);
  EXPECT_TRUE(errors.contains("no chapter files"));
}

// The fixture guide as the build made it (tests/help/fixture-guide).
TEST(HelpGeneratorOutputTest, PagesHelpMapAndProjectHoldEveryTopic) {
  const QString guide = FV_FIXTURE_USERGUIDE;
  // The map: each context to its topic's page and anchor; the contents page.
  fvsettings::IniFile map(guide + "/HELPMAP.INI");
  EXPECT_EQ(map.readString("Contents", "Document"), "html/index.html");
  EXPECT_EQ(map.readString("Topics", "199"), "html/fixture-tin-type.html#fixture-tin-type");
  EXPECT_EQ(map.readString("Topics", "1010"), "html/fixture-preferences.html#fixture-preferences");
  EXPECT_EQ(map.readString("Topics", "2010"), "html/fixture-forms.html#fixture-forms");
  // Each page: its anchor, the navigation, the stylesheet; links resolved to pages that exist.
  const QString page = Read(guide + "/html/fixture-tin-type.html");
  EXPECT_TRUE(page.contains("<a name=\"fixture-tin-type\"></a>TIN type</h1>"));
  EXPECT_TRUE(page.contains("href=\"20-forms.html\">Form windows</a>"));
  EXPECT_TRUE(page.contains("href=\"guide.css\""));
  EXPECT_TRUE(page.contains("href=\"fixture-forms.html#fixture-indicators\""));
  static const QRegularExpression href("href=\"([^\"#]+)(#([^\"]*))?\"");
  for (const QString& file : QDir(guide + "/html").entryList({"*.html"})) {
    const QString text = Read(guide + "/html/" + file);
    for (auto it = href.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      if (m.captured(1).startsWith("https:")) continue;
      const QString target = Read(guide + "/html/" + m.captured(1));
      EXPECT_FALSE(target.isEmpty()) << file.toStdString() << " -> " << m.captured(1).toStdString();
      if (!m.captured(3).isEmpty()) {
        EXPECT_TRUE(target.contains("name=\"" + m.captured(3) + "\""))
            << m.captured(0).toStdString();
      }
    }
  }
  // The help project: contents from chapters and topics, keywords, every page listed.
  const QString qhp = Read(guide + "/fvhelp.qhp");
  EXPECT_TRUE(qhp.contains("<section title=\"Form windows\" ref=\"html/20-forms.html\">"));
  EXPECT_TRUE(qhp.contains(
      "<section title=\"TIN type\" ref=\"html/fixture-tin-type.html#fixture-tin-type\"/>"));
  EXPECT_TRUE(
      qhp.contains("<keyword name=\"SSN\" ref=\"html/fixture-tin-type.html#fixture-tin-type\"/>"));
  EXPECT_TRUE(qhp.contains("<file>html/fixture-preferences.html</file>"));
  EXPECT_TRUE(QFile::exists(guide + "/fvhelp.qch"));
  EXPECT_TRUE(QFile::exists(guide + "/fvhelp.qhc"));
}

// The text of one page of a PDF (pages from 1); empty when pdftotext is missing.
QString PdfPageText(const QString& path, int page) {
  QProcess p;
  p.start("pdftotext",
          {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(HelpGeneratorOutputTest, TheUserManualHasATitleContentsWithPageNumbersAndNumberedPages) {
  const QString pdf = QString(FV_FIXTURE_USERGUIDE) + "/FVHELP.PDF";
  ASSERT_TRUE(QFile::exists(pdf));
  const QString title = PdfPageText(pdf, 1);
  if (title.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(title.contains("User Guide"));
  const QString contents = PdfPageText(pdf, 2);
  EXPECT_TRUE(contents.contains("Contents"));
  EXPECT_TRUE(contents.contains("Page 2"));
  // Each topic's line in the contents names the page its heading is on.
  for (const char* topic : {"The main window", "Preferences, the desktop page", "TIN type"}) {
    SCOPED_TRACE(topic);
    const QRegularExpression line(QRegularExpression::escape(topic) + R"(\s+(\d+)\s*$)",
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(contents);
    ASSERT_TRUE(m.hasMatch()) << contents.toStdString();
    const int page = m.captured(1).toInt();
    EXPECT_GT(page, 2);
    const QString text = PdfPageText(pdf, page);
    EXPECT_TRUE(text.contains(topic)) << text.toStdString();
    EXPECT_TRUE(text.contains("Page " + QString::number(page)));
  }
  // Links between topics keep their text; the search word is in the manual too.
  const QString preferences = PdfPageText(pdf, 3);
  EXPECT_TRUE(preferences.contains("zeppelinbox"));
}

}  // namespace

namespace {

// The About window's installation line names the user-guide folder where the guide's
// compressed help is, and says the installation is broken where it is not.
TEST(HelpInstallationLineTest, TheAboutLineFindsTheGuide) {
  const QString saved = ::UserGuideFolder;
  QTemporaryDir empty;
  ::UserGuideFolder = empty.path();
  EXPECT_TRUE(TfvAbout::InstallationFoldersText().endsWith("C-USER: NOT INSTALLED PROPERLY?"));
  ::UserGuideFolder = FV_FIXTURE_USERGUIDE;
  EXPECT_TRUE(TfvAbout::InstallationFoldersText().endsWith(
      "C-USER: " + QDir::toNativeSeparators(QString(FV_FIXTURE_USERGUIDE) + "/")));
  ::UserGuideFolder = saved;
}

}  // namespace
