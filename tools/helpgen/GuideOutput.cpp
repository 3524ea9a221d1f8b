// Writing the help pages, the help map, the Qt Help projects and the User Manual PDF.
#include "tools/helpgen/GuideOutput.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "tools/helpgen/GuideHtml.h"

namespace fvhelp {

namespace guide_output_detail {

const char* const kGuideTitle = "Formvale User Guide";

const char* const kStyleSheet =
    R"(body { font-family: "DejaVu Sans", "Liberation Sans", sans-serif; font-size: 10pt; color: #202020; }
h1 { font-size: 17pt; color: #1b4f8a; margin-top: 4px; margin-bottom: 10px; }
h2 { font-size: 14pt; color: #1b4f8a; margin-top: 14px; margin-bottom: 6px; }
h3 { font-size: 11.5pt; color: #1b4f8a; margin-top: 12px; margin-bottom: 4px; }
h4 { font-size: 10pt; font-weight: bold; margin-top: 8px; }
p { margin-top: 4px; margin-bottom: 6px; }
li { margin-bottom: 3px; }
code { font-family: "DejaVu Sans Mono", monospace; background-color: #f0f0f0; }
pre { font-family: "DejaVu Sans Mono", monospace; background-color: #f4f4f4; }
a { color: #1559a8; }
p.nav { font-size: 9pt; color: #606060; background-color: #eef3f9; margin-top: 0px; }
p.foot { font-size: 9pt; color: #606060; margin-top: 16px; }
table.grid { border-color: #a0a0a0; margin-top: 4px; margin-bottom: 8px; }
th { background-color: #e4ebf4; text-align: left; }
table.note { background-color: #fff8e0; margin-top: 4px; margin-bottom: 8px; }
ul.contents { margin-left: 0px; }
)";

bool WriteText(const QString& path, const QString& text, QString& error) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
    error = QStringLiteral("cannot write ") + QDir::toNativeSeparators(path) +
            QStringLiteral(": ") + f.errorString();
    return false;
  }
  return true;
}

QString PageHead(const QString& title) {
  return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
         EscapeHtml(title) +
         QStringLiteral(
             "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"guide.css\">"
             "</head>\n<body>\n");
}

QString Link(const QString& href, const QString& text) {
  return QStringLiteral("<a href=\"") + href + QStringLiteral("\">") + EscapeHtml(text) +
         QStringLiteral("</a>");
}

struct TPageRef {
  QString Page, Title;
};

// Reading order of every page after the contents: a chapter, then its topics.
QList<TPageRef> ReadingOrder(const TGuide& guide) {
  QList<TPageRef> order;
  for (const TGuideChapter& c : guide.Chapters) {
    order << TPageRef{c.PageName(), c.Title};
    for (const TGuideTopic& t : c.Topics) order << TPageRef{t.PageName(), t.Title};
  }
  return order;
}

QString PriorNext(const QList<TPageRef>& order, const QString& page) {
  int at = -1;
  for (int i = 0; i < order.size(); ++i)
    if (order.at(i).Page == page) at = i;
  QStringList parts;
  if (at > 0)
    parts << QStringLiteral("&#8249; ") + Link(order.at(at - 1).Page, order.at(at - 1).Title);
  parts << Link(QStringLiteral("index.html"), QStringLiteral("Contents"));
  if (at >= 0 && at + 1 < order.size())
    parts << Link(order.at(at + 1).Page, order.at(at + 1).Title) + QStringLiteral(" &#8250;");
  return QStringLiteral("<p class=\"foot\">") + parts.join(QStringLiteral(" &nbsp;|&nbsp; ")) +
         QStringLiteral("</p>\n");
}

QString ContentsList(const TGuide& guide) {
  QString html = QStringLiteral("<ul class=\"contents\">\n");
  for (const TGuideChapter& c : guide.Chapters) {
    html +=
        QStringLiteral("<li><b>") + Link(c.PageName(), c.Title) + QStringLiteral("</b>\n<ul>\n");
    for (const TGuideTopic& t : c.Topics)
      html += QStringLiteral("<li>") + Link(t.PageName(), t.Title) + QStringLiteral("</li>\n");
    html += QStringLiteral("</ul></li>\n");
  }
  return html + QStringLiteral("</ul>\n");
}

}  // namespace guide_output_detail

using namespace guide_output_detail;

bool WritePages(const TGuide& guide, const QString& outFolder, QString& error) {
  QDir html(QDir(outFolder).filePath(QString::fromLatin1(kHtmlFolder)));
  // Pages of topics that are gone must not linger in the help.
  if (html.exists() && !html.removeRecursively()) {
    error = QStringLiteral("cannot empty ") + html.path();
    return false;
  }
  if (!QDir().mkpath(html.path())) {
    error = QStringLiteral("cannot create ") + html.path();
    return false;
  }
  const TAnchorResolver resolve = [&guide](const QString& anchor) {
    const QString page = guide.AnchorPages.value(anchor);
    return page.isEmpty() ? QString() : page + QLatin1Char('#') + anchor;
  };
  const QList<TPageRef> order = ReadingOrder(guide);
  if (!WriteText(html.filePath(QStringLiteral("guide.css")), QString::fromLatin1(kStyleSheet),
                 error))
    return false;

  QString index = PageHead(QString::fromLatin1(kGuideTitle));
  index += QStringLiteral("<h1><a name=\"contents\"></a>") + QString::fromLatin1(kGuideTitle) +
           QStringLiteral(
               "</h1>\n<p>The guide to the Formvale tax form program for tax year "
               "2015. Choose a chapter or a topic; the \"Index\" and \"Search\" tabs "
               "of the help window find topics by a word.</p>\n");
  index += ContentsList(guide) + QStringLiteral("</body></html>\n");
  if (!WriteText(html.filePath(QStringLiteral("index.html")), index, error)) return false;

  for (const TGuideChapter& c : guide.Chapters) {
    QString page = PageHead(c.Title);
    page += QStringLiteral("<p class=\"nav\">") +
            Link(QStringLiteral("index.html"), QStringLiteral("Contents")) +
            QStringLiteral("</p>\n<h1><a name=\"") + c.Slug + QStringLiteral("\"></a>") +
            EscapeHtml(c.Title) + QStringLiteral("</h1>\n");
    page += BlocksHtml(c.Intro, resolve);
    page += QStringLiteral("<h3>In this chapter</h3>\n<ul>\n");
    for (const TGuideTopic& t : c.Topics)
      page += QStringLiteral("<li>") + Link(t.PageName(), t.Title) + QStringLiteral("</li>\n");
    page += QStringLiteral("</ul>\n") + PriorNext(order, c.PageName()) +
            QStringLiteral("</body></html>\n");
    if (!WriteText(html.filePath(c.PageName()), page, error)) return false;

    for (const TGuideTopic& t : c.Topics) {
      QString topic = PageHead(t.Title);
      topic += QStringLiteral("<p class=\"nav\">") +
               Link(QStringLiteral("index.html"), QStringLiteral("Contents")) +
               QStringLiteral(" &#8250; ") + Link(c.PageName(), c.Title) + QStringLiteral("</p>\n");
      topic += QStringLiteral("<h1 id=\"") + t.Anchor + QStringLiteral("\"><a name=\"") + t.Anchor +
               QStringLiteral("\"></a>") + InlineHtml(t.Title, resolve) + QStringLiteral("</h1>\n");
      topic += BlocksHtml(t.Body, resolve);
      topic += PriorNext(order, t.PageName()) + QStringLiteral("</body></html>\n");
      if (!WriteText(html.filePath(t.PageName()), topic, error)) return false;
    }
  }
  return true;
}

bool WriteHelpMap(const TGuide& guide, const QString& outFolder, QString& error) {
  QString map = QStringLiteral(
      "; The help map of the Formvale user guide: help context number = page#anchor.\r\n"
      "; Made from the guide's source at build time; do not edit.\r\n[Contents]\r\nDocument=");
  map += QString::fromLatin1(kHtmlFolder) + QStringLiteral("/index.html\r\n\r\n[Topics]\r\n");
  const auto topics = guide.ContextTopics();
  for (auto it = topics.constBegin(); it != topics.constEnd(); ++it)
    map += QString::number(it.key()) + QLatin1Char('=') + QString::fromLatin1(kHtmlFolder) +
           QLatin1Char('/') + it.value()->PageName() + QLatin1Char('#') + it.value()->Anchor +
           QStringLiteral("\r\n");
  return WriteText(QDir(outFolder).filePath(QStringLiteral("HELPMAP.INI")), map, error);
}

namespace guide_output_detail {

QString Xml(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace guide_output_detail

bool WriteHelpProject(const TGuide& guide, const QString& outFolder, QString& error) {
  const QString folder = QString::fromLatin1(kHtmlFolder) + QLatin1Char('/');
  QString qhp = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n");
  qhp += QStringLiteral("  <namespace>") + QString::fromLatin1(kHelpNamespace) +
         QStringLiteral("</namespace>\n  <virtualFolder>") +
         QString::fromLatin1(kHelpVirtualFolder) +
         QStringLiteral("</virtualFolder>\n  <filterSection>\n    <toc>\n");
  qhp += QStringLiteral("      <section title=\"") + Xml(QString::fromLatin1(kGuideTitle)) +
         QStringLiteral("\" ref=\"") + folder + QStringLiteral("index.html\">\n");
  QStringList files = {folder + QStringLiteral("index.html"), folder + QStringLiteral("guide.css")};
  QString keywords;
  auto keyword = [&](const QString& name, const QString& ref) {
    keywords += QStringLiteral("      <keyword name=\"") + Xml(name) + QStringLiteral("\" ref=\"") +
                ref + QStringLiteral("\"/>\n");
  };
  for (const TGuideChapter& c : guide.Chapters) {
    qhp += QStringLiteral("        <section title=\"") + Xml(c.Title) +
           QStringLiteral("\" ref=\"") + folder + c.PageName() + QStringLiteral("\">\n");
    files << folder + c.PageName();
    keyword(c.Title, folder + c.PageName());
    for (const TGuideTopic& t : c.Topics) {
      const QString ref = folder + t.PageName() + QLatin1Char('#') + t.Anchor;
      qhp += QStringLiteral("          <section title=\"") + Xml(PlainText(t.Title)) +
             QStringLiteral("\" ref=\"") + ref + QStringLiteral("\"/>\n");
      files << folder + t.PageName();
      keyword(PlainText(t.Title), ref);
      for (const QString& k : t.Keywords) keyword(k, ref);
    }
    qhp += QStringLiteral("        </section>\n");
  }
  qhp += QStringLiteral("      </section>\n    </toc>\n    <keywords>\n") + keywords +
         QStringLiteral("    </keywords>\n    <files>\n");
  for (const QString& f : files)
    qhp += QStringLiteral("      <file>") + f + QStringLiteral("</file>\n");
  qhp += QStringLiteral("    </files>\n  </filterSection>\n</QtHelpProject>\n");
  if (!WriteText(QDir(outFolder).filePath(QStringLiteral("fvhelp.qhp")), qhp, error)) return false;

  const QString qhcp = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QHelpCollectionProject version=\"1.0\">\n"
      "  <docFiles>\n    <generate>\n      <file>\n        <input>fvhelp.qhp</input>\n"
      "        <output>fvhelp.qch</output>\n      </file>\n    </generate>\n"
      "    <register>\n      <file>fvhelp.qch</file>\n    </register>\n  </docFiles>\n"
      "</QHelpCollectionProject>\n");
  return WriteText(QDir(outFolder).filePath(QStringLiteral("fvhelp.qhcp")), qhcp, error);
}

// --- the User Manual -----------------------------------------------------------------------

namespace guide_output_detail {

// Draws page `index` of a laid-out document (page height `height`) at the painter's origin.
void DrawDocumentPage(QPainter& painter, QTextDocument& doc, int index, qreal width, qreal height) {
  painter.save();
  painter.translate(0, -index * height);
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = QRectF(0, index * height, width, height);
  painter.setClipRect(ctx.clip);
  ctx.palette.setColor(QPalette::Text, Qt::black);
  doc.documentLayout()->draw(&painter, ctx);
  painter.restore();
}

void PrepareDocument(QTextDocument& doc, QPdfWriter& writer, qreal width, qreal height) {
  doc.documentLayout()->setPaintDevice(&writer);
  doc.setDefaultStyleSheet(QString::fromLatin1(kStyleSheet));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  doc.setDefaultFont(font);
  doc.setDocumentMargin(0);
  doc.setPageSize(QSizeF(width, height));
}

QString ContentsHtml(const TGuide& guide, const QList<int>& chapterPages,
                     const QList<int>& topicPages) {
  QString html = QStringLiteral("<h1>Contents</h1>\n<table width=\"100%\" cellpadding=\"2\">\n");
  int ci = 0, ti = 0;
  for (const TGuideChapter& c : guide.Chapters) {
    html += QStringLiteral("<tr><td><b>") + EscapeHtml(c.Title) +
            QStringLiteral("</b></td><td align=\"right\"><b>") +
            QString::number(chapterPages.value(ci++)) + QStringLiteral("</b></td></tr>\n");
    for (const TGuideTopic& t : c.Topics)
      html += QStringLiteral("<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;") + EscapeHtml(PlainText(t.Title)) +
              QStringLiteral("</td><td align=\"right\">") +
              QString::number(topicPages.value(ti++)) + QStringLiteral("</td></tr>\n");
  }
  return html + QStringLiteral("</table>\n");
}

}  // namespace guide_output_detail

bool WriteManual(const TGuide& guide, const QString& pdfPath, QString& error) {
  QPdfWriter writer(pdfPath);
  writer.setResolution(300);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                   QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter));
  writer.setTitle(QString::fromLatin1(kGuideTitle));
  writer.setCreator(QStringLiteral("Formvale"));
  const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
  const qreal width = area.width();
  const qreal footer = writer.resolution() * 0.45;
  const qreal height = area.height() - footer;

  // The chapters, each from a new page; links become plain italics.
  QString body;
  bool first = true;
  for (const TGuideChapter& c : guide.Chapters) {
    body +=
        first ? QStringLiteral("<h1>") : QStringLiteral("<h1 style=\"page-break-before: always\">");
    first = false;
    body += EscapeHtml(c.Title) + QStringLiteral("</h1>\n") + BlocksHtml(c.Intro, {});
    for (const TGuideTopic& t : c.Topics)
      body += QStringLiteral("<h2>") + InlineHtml(t.Title, {}) + QStringLiteral("</h2>\n") +
              BlocksHtml(t.Body, {});
  }
  QTextDocument bodyDoc;
  PrepareDocument(bodyDoc, writer, width, height);
  bodyDoc.setHtml(body);
  // The page of each heading, in the order written.
  QList<int> chapterPages, topicPages;
  for (QTextBlock b = bodyDoc.begin(); b.isValid(); b = b.next()) {
    const int level = b.blockFormat().headingLevel();
    if (level != 1 && level != 2) continue;
    // The page of the heading's first line (a heading pushed to the next page keeps its
    // margin on the previous one).
    qreal top = bodyDoc.documentLayout()->blockBoundingRect(b).top();
    if (b.layout() && b.layout()->lineCount() > 0) top += b.layout()->lineAt(0).y();
    const int page = int(top / height);
    (level == 1 ? chapterPages : topicPages) << page;
  }
  // The contents: laid out once with stand-in numbers to learn how many pages it takes.
  QTextDocument contents;
  PrepareDocument(contents, writer, width, height);
  contents.setHtml(ContentsHtml(guide, chapterPages, topicPages));
  const int contentsPages = contents.pageCount();
  const int firstBodyPage = 2 + contentsPages;  // after the title page and the contents
  for (int& p : chapterPages) p += firstBodyPage;
  for (int& p : topicPages) p += firstBodyPage;
  contents.setHtml(ContentsHtml(guide, chapterPages, topicPages));

  QPainter painter;
  if (!painter.begin(&writer)) {
    error = QStringLiteral("cannot write ") + QDir::toNativeSeparators(pdfPath);
    return false;
  }
  int pageNumber = 1;
  // Title page.
  {
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPointSizeF(28);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(QColor(0x1b, 0x4f, 0x8a));
    painter.drawText(QRectF(0, area.height() * 0.3, width, area.height() * 0.1), Qt::AlignCenter,
                     QStringLiteral("Formvale"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPointSizeF(16);
    painter.setFont(sub);
    painter.drawText(QRectF(0, area.height() * 0.4, width, area.height() * 0.08), Qt::AlignCenter,
                     QStringLiteral("User Guide"));
    sub.setPointSizeF(11);
    painter.setFont(sub);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, area.height() * 0.48, width, area.height() * 0.1), Qt::AlignCenter,
                     QStringLiteral("Tax form preparation and filing for tax year 2015\n"
                                    "Information returns, wage statements and their filing"));
  }
  auto footerLine = [&](int number) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.5);
    painter.setFont(f);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawText(QRectF(0, height + footer * 0.35, width, footer * 0.65), Qt::AlignCenter,
                     QStringLiteral("Formvale User Guide  -  Page ") + QString::number(number));
  };
  for (int i = 0; i < contents.pageCount(); ++i) {
    writer.newPage();
    ++pageNumber;
    DrawDocumentPage(painter, contents, i, width, height);
    footerLine(pageNumber);
  }
  for (int i = 0; i < bodyDoc.pageCount(); ++i) {
    writer.newPage();
    ++pageNumber;
    DrawDocumentPage(painter, bodyDoc, i, width, height);
    footerLine(pageNumber);
  }
  painter.end();
  return true;
}

}  // namespace fvhelp
