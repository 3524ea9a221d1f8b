// The User Manual as a reader of PDF files finds it (qpdf's library for the outline and the
// links, poppler's pdftotext for the text of the pages): the outline follows the chapters and
// each entry leads to the page of its title; every link between topics jumps to a page of the
// manual, the one its "(page N)" names, and web links stay web links; the index lists each
// keyword once whatever its letter case; no text is drawn beyond a page's text area (a line of
// the page before or after, hidden by the clip but in the file), and no page holds only a
// word or two.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "tools/helpgen/GuideSource.h"

namespace helptest {
namespace {

// The text of every page (pdftotext, pages from 0); empty when pdftotext is missing.
QStringList PageTexts(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
  if (!p.waitForFinished(60000)) return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The words of the manual drawn outside the text area of their page (above it, or below it
// but the footer's "Formvale User Guide - Page N"): text the layout draws beyond a page's edge,
// hidden by the clip but in the file for a search or a copy ("page 12: word").
QStringList WordsOutsideTheText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-bbox", pdf, "-"});
  if (!p.waitForFinished(60000)) return {"pdftotext did not run"};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  // The page: Letter, 18 mm above the text, the footer's band 0.45 in above the 14 mm below.
  const double top = 18 / 25.4 * 72, bottom = 792 - 14 / 25.4 * 72 - 0.45 * 72;
  static const QRegularExpression word(
      R"re(<word xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>|<page )re");
  QStringList outside, footer;
  int page = 0;
  auto endPage = [&] {
    if (page > 0 && !footer.isEmpty() &&
        footer != QStringList({"Formvale", "User", "Guide", "-", "Page", QString::number(page)}))
      outside << QString("page %1: %2").arg(page).arg(footer.join(' '));
    footer.clear();
  };
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(3).isEmpty() && m.captured(0).startsWith("<page")) {
      endPage();
      ++page;
      continue;
    }
    const double y0 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
    if (y0 < top - 1)
      outside << QString("page %1: %2").arg(page).arg(m.captured(3));
    else if (y1 > bottom + 1)
      footer << m.captured(3);
  }
  endPage();
  return outside;
}

// The lines of a page's text without the footer and blank lines.
QStringList TextLines(const QString& page) {
  QStringList lines;
  for (const QString& l : page.split('\n')) {
    const QString t = l.simplified();
    if (!t.isEmpty() && !t.startsWith("Formvale User Guide - Page")) lines << t;
  }
  return lines;
}

struct TLink {
  int Page = -1;  // the page it is on
  int Dest = -1;  // the page it leads to, -1 for none
  QString Uri;    // a web link's address
};

struct TOutline {
  QString Title;
  int Page = -1;
  QList<TOutline> Kids;
};

class TManualReader {
 public:
  explicit TManualReader(const QString& path) {
    pdf_.processFile(QFile::encodeName(path).constData());
    pages_ = QPDFPageDocumentHelper(pdf_).getAllPages();
  }
  int PageCount() const { return int(pages_.size()); }

  QList<TOutline> Outline() {
    QPDFOutlineDocumentHelper helper(pdf_);
    return Entries(helper.getTopLevelOutlines());
  }
  QList<TLink> Links() {
    QList<TLink> links;
    for (int p = 0; p < PageCount(); ++p) {
      for (QPDFAnnotationObjectHelper& a : pages_[size_t(p)].getAnnotations("/Link")) {
        QPDFObjectHandle o = a.getObjectHandle();
        TLink link;
        link.Page = p;
        QPDFObjectHandle dest = o.getKey("/Dest");
        if (dest.isArray() && dest.getArrayNItems() > 0)
          link.Dest = PageIndex(dest.getArrayItem(0));
        QPDFObjectHandle action = o.getKey("/A");
        if (action.isDictionary() && action.getKey("/URI").isString())
          link.Uri = QString::fromStdString(action.getKey("/URI").getUTF8Value());
        links << link;
      }
    }
    return links;
  }
  bool OpensWithOutline() {
    QPDFObjectHandle mode = pdf_.getRoot().getKey("/PageMode");
    return mode.isName() && mode.getName() == "/UseOutlines";
  }

 private:
  int PageIndex(QPDFObjectHandle page) {
    for (int i = 0; i < PageCount(); ++i)
      if (pages_[size_t(i)].getObjectHandle().getObjGen() == page.getObjGen()) return i;
    return -1;
  }
  QList<TOutline> Entries(std::vector<QPDFOutlineObjectHelper> items) {
    QList<TOutline> out;
    for (QPDFOutlineObjectHelper& i : items) {
      TOutline e;
      e.Title = QString::fromStdString(i.getTitle());
      e.Page = PageIndex(i.getDestPage());
      e.Kids = Entries(i.getKids());
      out << e;
    }
    return out;
  }

  QPDF pdf_;
  std::vector<QPDFPageObjectHelper> pages_;
};

// The fixture guide's manual (tests/help/fixture-guide): small enough to check to the link.
TEST(HelpManualTest, OutlineLinksPageReferencesAndIndexOfTheFixtureManual) {
  const QString path = QString(FV_FIXTURE_USERGUIDE) + "/FVHELP.PDF";
  const QStringList text = PageTexts(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  TManualReader manual(path);
  ASSERT_EQ(manual.PageCount(), text.size());
  EXPECT_TRUE(manual.OpensWithOutline());

  // The outline: the contents, each chapter with its topics, the index; each on its page.
  const QList<TOutline> outline = manual.Outline();
  QStringList top;
  for (const TOutline& o : outline) top << o.Title;
  EXPECT_EQ(top, QStringList({"Contents", "Starting out", "Form windows", "Index"}));
  ASSERT_EQ(outline.size(), 4);
  QStringList topics;
  for (const TOutline& k : outline[2].Kids) topics << k.Title;
  EXPECT_EQ(topics, QStringList({"The form windows", "TIN type"}));
  for (const TOutline& o : outline) {
    ASSERT_GE(o.Page, 0) << o.Title.toStdString();
    EXPECT_TRUE(text[o.Page].contains(o.Title)) << o.Title.toStdString();
    for (const TOutline& k : o.Kids) {
      ASSERT_GE(k.Page, 0);
      EXPECT_TRUE(text[k.Page].contains(k.Title)) << k.Title.toStdString();
    }
  }

  // The links: the contents' lines, the topics' links and the index's pages all jump within
  // the manual; each "(page N)" of a page has its link to page N; the web address stays one.
  const QList<TLink> links = manual.Links();
  int internal = 0, web = 0;
  QMap<int, QSet<int>> destsOfPage;
  for (const TLink& l : links) {
    EXPECT_FALSE(l.Uri.startsWith("fvguide")) << l.Uri.toStdString();
    if (!l.Uri.isEmpty()) {
      EXPECT_EQ(l.Uri, "https://www.irs.gov/tin");
      ++web;
      continue;
    }
    ASSERT_GE(l.Dest, 0) << "a link on page " << l.Page + 1 << " leads nowhere";
    destsOfPage[l.Page].insert(l.Dest + 1);
    ++internal;
  }
  EXPECT_EQ(web, 1);
  EXPECT_GT(internal, 10);
  static const QRegularExpression reference(R"(\(page (\d+)\))");
  int references = 0;
  for (int p = 0; p < text.size(); ++p)
    for (auto it = reference.globalMatch(text[p]); it.hasNext(); ++references) {
      const int n = it.next().captured(1).toInt();
      EXPECT_TRUE(destsOfPage[p].contains(n)) << "page " << p + 1 << ": (page " << n << ")";
    }
  EXPECT_GE(references, 4);
  // "see the indicator row (page N)": N is the page of that heading.
  const auto m = QRegularExpression(R"(the indicator row\s*\(page (\d+)\))").match(text.join('\n'));
  ASSERT_TRUE(m.hasMatch());
  EXPECT_TRUE(text[m.captured(1).toInt() - 1].contains("The indicator row"));

  // The index: "form window" and "Form Window" are one entry, with both topics' pages.
  const QString index = text.last();
  ASSERT_TRUE(index.contains("Index"));
  EXPECT_EQ(
      index.count(QRegularExpression("^form window, ", QRegularExpression::CaseInsensitiveOption |
                                                           QRegularExpression::MultilineOption)),
      1)
      << index.toStdString();
  EXPECT_TRUE(index.contains("SSN, "));
  EXPECT_EQ(WordsOutsideTheText(path), QStringList());
}

// The real manual: the outline is the guide's chapters, nothing is lost between pages.
TEST(HelpManualTest, TheBuiltManualFollowsTheChaptersAndCutsItsPagesBetweenParagraphs) {
  const QString path = QString(FV_BUILT_USERGUIDE) + "/FVHELP.PDF";
  const QStringList text = PageTexts(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  TManualReader manual(path);
  const fvhelp::TGuide guide = fvhelp::ReadGuide(QString(FV_SOURCE_DIR) + "/docs/guide");
  QStringList chapters = {"Contents"};
  for (const fvhelp::TGuideChapter& c : guide.Chapters) chapters << c.Title;
  chapters << "Index";
  QStringList top;
  for (const TOutline& o : manual.Outline()) top << o.Title;
  EXPECT_EQ(top, chapters);
  for (const TLink& l : manual.Links())
    EXPECT_TRUE(l.Dest >= 0 || l.Uri.startsWith("https://"))
        << "page " << l.Page + 1 << ": " << l.Uri.toStdString();

  // No page holds only a word or two (a paragraph's last word pushed over), and no text is
  // drawn beyond the text area of a page (a line of the page before or after, hidden).
  for (int p = 1; p < text.size(); ++p)
    EXPECT_GE(TextLines(text[p]).join(' ').split(' ', Qt::SkipEmptyParts).size(), 4)
        << "page " << p + 1;
  EXPECT_EQ(WordsOutsideTheText(path), QStringList());
  // The index: one entry per keyword, whatever the letter case.
  int at = text.size() - 1;
  while (at > 0 && !text[at].startsWith("Index")) --at;
  ASSERT_GT(at, 2);
  QMap<QString, QString> seen;
  static const QRegularExpression entry(R"(^(.+?), \d+(, \d+)*$)");
  for (int p = at; p < text.size(); ++p)
    for (const QString& line : TextLines(text[p])) {
      const auto m = entry.match(line);
      if (!m.hasMatch()) continue;
      const QString folded = m.captured(1).toCaseFolded();
      EXPECT_FALSE(seen.contains(folded))
          << m.captured(1).toStdString() << " and " << seen.value(folded).toStdString();
      seen.insert(folded, m.captured(1));
    }
  EXPECT_GT(seen.size(), 500);
}

}  // namespace
}  // namespace helptest
