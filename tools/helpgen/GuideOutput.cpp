// Writing the help pages, the help map, the Qt Help projects and the User Manual PDF.
#include "tools/helpgen/GuideOutput.h"

#include <QAbstractTextDocumentLayout>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>

#include "tools/helpgen/GuideHtml.h"
#include "tools/helpgen/GuidePdf.h"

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
table.picture { margin-top: 6px; margin-bottom: 10px; }
td.caption { font-size: 9pt; color: #303030; }
td.legend { font-size: 9pt; color: #303030; }
span.mark { color: #ffffff; background-color: #d02121; font-weight: bold; }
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

QString PageHead(const QString& title, const QStringList& keywords = {}) {
  QString head = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                 EscapeHtml(title) + QStringLiteral("</title>\n");
  // The keywords: what the help window's search ranks after the title.
  if (!keywords.isEmpty())
    head += QStringLiteral("<meta name=\"keywords\" content=\"") +
            EscapeHtml(keywords.join(QStringLiteral(", "))) + QStringLiteral("\">\n");
  return head + QStringLiteral(
                    "<link rel=\"stylesheet\" type=\"text/css\" href=\"guide.css\">"
                    "</head>\n<body>\n");
}

// A picture as a table: the picture, its caption with the figure's number, the legend of the
// controls it points out. `source` is where the page finds the picture; width and height are
// those it is shown at.
QString PictureHtml(const QString& source, QSize shown, int figure, const QString& caption,
                    const QStringList& legend, const TAnchorResolver& resolve) {
  QString html = QStringLiteral(
                     "<table class=\"picture\" cellspacing=\"0\" cellpadding=\"3\">"
                     "<tr><td><img src=\"") +
                 source + QStringLiteral("\" width=\"") + QString::number(shown.width()) +
                 QStringLiteral("\" height=\"") + QString::number(shown.height()) +
                 QStringLiteral("\" alt=\"") + EscapeHtml(PlainText(caption)) +
                 QStringLiteral("\"></td></tr>\n<tr><td class=\"caption\"><b>Figure ") +
                 QString::number(figure) + QStringLiteral(".</b> ") + InlineHtml(caption, resolve) +
                 QStringLiteral("</td></tr>\n");
  if (!legend.isEmpty()) {
    QStringList items;
    for (int i = 0; i < legend.size(); ++i)
      items << QStringLiteral("<span class=\"mark\">&nbsp;") + QString::number(i + 1) +
                   QStringLiteral("&nbsp;</span>&nbsp;") + EscapeHtml(legend.at(i));
    html += QStringLiteral("<tr><td class=\"legend\">") +
            items.join(QStringLiteral(" &nbsp;&nbsp; ")) + QStringLiteral("</td></tr>\n");
  }
  return html + QStringLiteral("</table>\n");
}

// The widest a picture is shown in a help page: what the help window's page shows whole at the
// window's opening size (shell/HelpWindow.cpp). A wider picture is scaled down when the guide
// is built (smoothly; the help window itself scales roughly), its marks drawn after.
constexpr int kPageImageWidth = 640;

QSize ShownSize(QSize natural, int widest) {
  if (natural.width() <= widest || natural.width() <= 0) return natural;
  return QSize(widest, qMax(1, natural.height() * widest / natural.width()));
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

QString PicturePage(const TGuidePicture& picture, int figure) {
  return QStringLiteral("pictures/fig") + QString::number(figure) + QLatin1Char('-') +
         picture.Name + QStringLiteral(".png");
}

bool WritePages(const TGuide& guide, const QString& outFolder, QString& error,
                const TPictureShelf& pictures) {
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

  // The pictures, their controls marked, beside the pages that show them.
  const QHash<QString, int> figures = FigureNumbers(guide);
  QHash<QString, QSize> pictureSizes;
  if (!guide.Pictures.isEmpty() && !QDir().mkpath(html.filePath(QStringLiteral("pictures")))) {
    error = QStringLiteral("cannot create ") + html.filePath(QStringLiteral("pictures"));
    return false;
  }
  // Without pictures (a guide made before its pictures are), each picture line is its caption.
  const bool withPictures = !pictures.IsEmpty();
  for (const TGuidePicture& p : withPictures ? guide.Pictures : QList<TGuidePicture>()) {
    const QImage image = pictures.Marked(p, kPageImageWidth);
    const QString file = html.filePath(PicturePage(p, figures.value(FigureKey(p))));
    if (image.isNull() || !image.save(file, "PNG")) {
      error = QStringLiteral("cannot write the picture ") + QDir::toNativeSeparators(file);
      return false;
    }
    pictureSizes.insert(FigureKey(p), image.size());
  }
  auto pictureIn = [&](const QString& chapterFile) -> TPictureWriter {
    if (!withPictures) return {};
    return [&, chapterFile](const TGuidePicture& shown) {
      TGuidePicture p = shown;
      p.File = chapterFile;
      const int figure = figures.value(FigureKey(p));
      return PictureHtml(PicturePage(p, figure),
                         ShownSize(pictureSizes.value(FigureKey(p)), kPageImageWidth), figure,
                         p.Caption, pictures.Legend(p), resolve);
    };
  };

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
    page += BlocksHtml(c.Intro, resolve, pictureIn(c.File));
    // The list of topics is marked so that the search does not take it for the chapter's text.
    page += QStringLiteral("<!-- topics -->\n<h3>In this chapter</h3>\n<ul>\n");
    for (const TGuideTopic& t : c.Topics)
      page += QStringLiteral("<li>") + Link(t.PageName(), t.Title) + QStringLiteral("</li>\n");
    page += QStringLiteral("</ul>\n<!-- /topics -->\n") + PriorNext(order, c.PageName()) +
            QStringLiteral("</body></html>\n");
    if (!WriteText(html.filePath(c.PageName()), page, error)) return false;

    for (const TGuideTopic& t : c.Topics) {
      QString topic = PageHead(t.Title, t.Keywords);
      topic += QStringLiteral("<p class=\"nav\">") +
               Link(QStringLiteral("index.html"), QStringLiteral("Contents")) +
               QStringLiteral(" &#8250; ") + Link(c.PageName(), c.Title) + QStringLiteral("</p>\n");
      topic += QStringLiteral("<h1 id=\"") + t.Anchor + QStringLiteral("\"><a name=\"") + t.Anchor +
               QStringLiteral("\"></a>") + InlineHtml(t.Title, resolve) + QStringLiteral("</h1>\n");
      topic += BlocksHtml(t.Body, resolve, pictureIn(t.File));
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

namespace guide_output_detail {

// What an index entry is sorted by: its letters, without quotes and the like in front.
QString SortKey(const QString& keyword) {
  QString key = keyword;
  while (!key.isEmpty() && !key.at(0).isLetterOrNumber()) key.remove(0, 1);
  return key.isEmpty() ? keyword : key;
}

}  // namespace guide_output_detail

QList<TIndexEntry> KeywordIndex(const TGuide& guide) {
  struct TGroup {
    QStringList Spellings;  // in the order first met
    QHash<QString, int> Uses;
    QList<const TGuideTopic*> Topics;
  };
  QHash<QString, TGroup> groups;
  QStringList order;
  for (const TGuideChapter& c : guide.Chapters)
    for (const TGuideTopic& t : c.Topics)
      for (const QString& k : t.Keywords) {
        const QString folded = k.toCaseFolded();
        if (!groups.contains(folded)) order << folded;
        TGroup& g = groups[folded];
        if (!g.Uses.contains(k)) g.Spellings << k;
        ++g.Uses[k];
        if (!g.Topics.contains(&t)) g.Topics << &t;
      }
  QList<TIndexEntry> index;
  for (const QString& folded : order) {
    const TGroup& g = groups.value(folded);
    QString best = g.Spellings.first();
    for (const QString& s : g.Spellings)
      if (g.Uses.value(s) > g.Uses.value(best)) best = s;
    index << TIndexEntry{best, g.Topics};
  }
  QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(true);
  std::stable_sort(index.begin(), index.end(), [&](const TIndexEntry& a, const TIndexEntry& b) {
    return collator.compare(SortKey(a.Keyword), SortKey(b.Keyword)) < 0;
  });
  return index;
}

bool WriteHelpProject(const TGuide& guide, const QString& outFolder, QString& error,
                      const TPictureShelf& pictures) {
  const QString folder = QString::fromLatin1(kHtmlFolder) + QLatin1Char('/');
  // One spelling per keyword: "Payer" and "payer" are one entry of the index.
  QHash<QString, QString> spelling;
  for (const TIndexEntry& e : KeywordIndex(guide))
    spelling.insert(e.Keyword.toCaseFolded(), e.Keyword);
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
      QStringList written;
      for (const QString& k : t.Keywords) {
        const QString name = spelling.value(k.toCaseFolded(), k);
        if (written.contains(name)) continue;
        written << name;
        keyword(name, ref);
      }
    }
    qhp += QStringLiteral("        </section>\n");
  }
  const QHash<QString, int> figures = FigureNumbers(guide);
  for (const TGuidePicture& p : pictures.IsEmpty() ? QList<TGuidePicture>() : guide.Pictures)
    files << folder + PicturePage(p, figures.value(FigureKey(p)));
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

const char* const kContentsAnchor = "manual-contents";
const char* const kIndexAnchor = "manual-index";

QString ChapterAnchor(const TGuideChapter& c) { return QStringLiteral("chapter-") + c.Slug; }
QString ManualHref(const QString& anchor) {
  return QString::fromLatin1(kManualLinkScheme) + QLatin1Char(':') + anchor;
}

// The manual's text is laid out by QTextDocument in one long column of the page's width; the
// pages are cut from it here, between paragraphs (and table rows), never inside one: a line
// that only touches a page, or the line above a page of a paragraph split by it, is drawn by
// the layout too - hidden by the clip, its text would still be in the file. So no page ends on a
// line its next page repeats, nor holds a single word of a paragraph; a heading goes to the
// next page with its text, a chapter starts a page.
struct TManualPage {
  qreal Resolution = 300;
  qreal TopMargin = 0;  // points from the paper's top edge to the text's area
  qreal ToPoints(qreal units) const { return units * 72.0 / Resolution; }
};

struct TPages {
  QList<qreal> Starts;  // where each page starts in the column
  qreal End = 0;        // the column's end
  int Count() const { return int(Starts.size()); }
  int PageOf(qreal y) const {
    const auto it = std::upper_bound(Starts.cbegin(), Starts.cend(), y + 0.01);
    return qMax(0, int(it - Starts.cbegin()) - 1);
  }
  qreal StartOf(int page) const { return Starts.value(page); }
  qreal EndOf(int page) const { return page + 1 < Starts.size() ? Starts.at(page + 1) : End; }
};

void PrepareDocument(QTextDocument& doc, QPdfWriter& writer, qreal width) {
  doc.documentLayout()->setPaintDevice(&writer);
  doc.setDefaultStyleSheet(QString::fromLatin1(kStyleSheet));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  doc.setDefaultFont(font);
  doc.setDocumentMargin(0);
  doc.setTextWidth(width);  // one column, not paginated
}

// A piece of the column that stays on one page: a block, or a table's row.
struct TFlowPiece {
  qreal Top = 0, Bottom = 0;
  bool Heading = false;     // goes with the next piece
  bool StartsPage = false;  // a chapter's title
  QList<qreal> LineTops;    // a block's lines, where a piece taller than a page is cut
  int Table = -1;           // a table's row: the table (in the column's order) and the row
  int Row = -1;
};

// A table is cut between pages by making it two tables (TableCut): a page the layout starts
// inside one would also get the row above it, hidden but in the file.
struct TTableCut {
  int Table = 0, Row = 0;
  bool operator<(const TTableCut& o) const {
    return Table != o.Table ? Table < o.Table : Row < o.Row;
  }
  bool operator==(const TTableCut& o) const { return Table == o.Table && Row == o.Row; }
};

QList<TFlowPiece> FlowPieces(QTextDocument& doc) {
  QList<TFlowPiece> pieces;
  QList<QTextTable*> tables;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    QTextCursor at(b);
    if (QTextTable* table = at.currentTable()) {
      if (!tables.contains(table)) tables << table;
      const int ordinal = int(tables.indexOf(table));
      // A picture's table (the picture, its caption, its legend) stays whole.
      const bool picture = table->cellAt(0, 0).firstCursorPosition().block().text().contains(
          QChar::ObjectReplacementCharacter);
      const int row = picture ? 0 : table->cellAt(at).row();
      const QTextTableFormat tf = table->format();
      const qreal around = tf.cellPadding() + tf.border() + tf.cellSpacing();
      // The table's own frame (its margin and border) belongs to its first and last rows.
      const QRectF frame = doc.documentLayout()->frameBoundingRect(table);
      const bool last = row == table->rows() - 1 || picture;
      if (!pieces.isEmpty() && pieces.last().Table == ordinal && pieces.last().Row == row) {
        pieces.last().Top = qMin(pieces.last().Top, r.top() - around);
        pieces.last().Bottom =
            qMax(pieces.last().Bottom, last ? frame.bottom() : r.bottom() + around);
        continue;
      }
      TFlowPiece p;
      p.Top = row == 0 ? qMin(frame.top(), r.top() - around) : r.top() - around;
      p.Bottom = last ? qMax(frame.bottom(), r.bottom() + around) : r.bottom() + around;
      p.Table = ordinal;
      p.Row = row;
      // A table's heading row goes with its first row.
      p.Heading = row == 0 && !picture && table->rows() > 1;
      pieces << p;
      continue;
    }
    TFlowPiece p;
    p.Top = r.top();
    p.Bottom = r.bottom();
    p.Heading = b.blockFormat().headingLevel() > 0;
    p.StartsPage = b.blockFormat().headingLevel() == 1;
    if (b.layout())
      for (int i = 0; i < b.layout()->lineCount(); ++i)
        p.LineTops << r.top() + b.layout()->lineAt(i).y();
    pieces << p;
  }
  return pieces;
}

// The pages of a column; `cuts` gets each table a page starts inside (not at its first row).
TPages Paginate(QTextDocument& doc, qreal height, QList<TTableCut>* cuts = nullptr) {
  const QList<TFlowPiece> pieces = FlowPieces(doc);
  TPages pages;
  pages.Starts << 0;
  pages.End = doc.documentLayout()->documentSize().height();
  int firstOnPage = 0;  // the first piece of the page being filled
  auto newPage = [&](qreal at, int piece) {
    // Never inside the piece before (a table's frame reaches below its last row's text).
    if (piece > 0) at = qMax(at, pieces.at(piece - 1).Bottom);
    if (at > pages.Starts.last() + 0.5) {
      pages.Starts << at;
      const TFlowPiece& p = pieces.at(piece);
      if (cuts && p.Table >= 0 && p.Row > 0 && at <= p.Top + 0.5)
        *cuts << TTableCut{p.Table, p.Row};
    }
    firstOnPage = piece;
  };
  for (int i = 0; i < pieces.size(); ++i) {
    const TFlowPiece& p = pieces.at(i);
    if (p.StartsPage && i > 0) {
      newPage(p.Top, i);
      continue;
    }
    if (p.Bottom - pages.Starts.last() <= height) continue;
    // It does not fit: it starts the next page, with the headings right above it.
    int first = i;
    while (first > firstOnPage && pieces.at(first - 1).Heading) --first;
    if (first > firstOnPage) {
      newPage(pieces.at(first).Top, first);
      i = first;  // what moved is looked at again on its new page
      if (pieces.at(i).Bottom - pages.Starts.last() <= height) continue;
    }
    // Taller than a page (with its headings): cut between its lines.
    const TFlowPiece& tall = pieces.at(i);
    for (qreal line : tall.LineTops)
      if (line > pages.Starts.last() + 0.5 && tall.Bottom - pages.Starts.last() > height &&
          line - pages.Starts.last() > height * 0.95)
        newPage(line, i);
    while (tall.Bottom - pages.Starts.last() > height) newPage(pages.Starts.last() + height, i);
    firstOnPage = i + 1;
  }
  return pages;
}

// Two tables in a row share an edge, and the page before the second would draw its first row
// (hidden, but in the file): a line of almost no height goes between them.
QString ApartTables(const QString& html) {
  static const QRegularExpression adjacent(QStringLiteral("</table>\\s*<table"));
  QString out = html;
  out.replace(adjacent, QStringLiteral("</table>\n<p style=\"margin-top: 0px; margin-bottom: 0px; "
                                       "font-size: 1pt\">&nbsp;</p>\n<table"));
  return out;
}

// A row of a table of the cut HTML, as the row of the uncut table: the parts of a cut table
// follow each other, and each part after a cut begins with the repeated heading row.
TTableCut UncutTable(const QList<TTableCut>& cuts, const TTableCut& current) {
  QMap<int, QList<int>> rowsOf;
  for (const TTableCut& c : cuts) rowsOf[c.Table] << c.Row;
  for (QList<int>& rows : rowsOf) std::sort(rows.begin(), rows.end());
  int part = current.Table;
  for (int table = 0;; ++table) {
    const QList<int> rows = rowsOf.value(table);
    if (part <= rows.size())
      return part == 0 ? TTableCut{table, current.Row}
                       : TTableCut{table, rows.at(part - 1) + current.Row - 1};
    part -= int(rows.size()) + 1;
  }
}

// The column's HTML with its tables cut before the given rows (of the tables as the HTML
// has them, in order); each part after a cut repeats the table's heading row.
QString CutTables(const QString& html, QList<TTableCut> cuts) {
  if (cuts.isEmpty()) return html;
  std::sort(cuts.begin(), cuts.end());
  static const QRegularExpression table(QStringLiteral("<table[^>]*>"));
  QString out;
  int last = 0, ordinal = -1;
  for (auto it = table.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    ++ordinal;
    QList<int> rows;
    for (const TTableCut& c : cuts)
      if (c.Table == ordinal) rows << c.Row;
    if (rows.isEmpty()) continue;
    const int end = int(html.indexOf(QStringLiteral("</table>"), m.capturedEnd()));
    if (end < 0) break;
    const QString open = m.captured(0);
    const QString body = html.mid(m.capturedEnd(), end - m.capturedEnd());
    QStringList trs;
    for (int at = int(body.indexOf(QStringLiteral("<tr>"))); at >= 0;) {
      const int next = int(body.indexOf(QStringLiteral("<tr>"), at + 4));
      trs << body.mid(at, next < 0 ? -1 : next - at);
      at = next;
    }
    const QString heading =
        !trs.isEmpty() && trs.first().contains(QStringLiteral("<th")) ? trs.first() : QString();
    out += html.mid(last, m.capturedStart() - last) + open;
    for (int r = 0; r < trs.size(); ++r) {
      if (rows.contains(r) && r > 0)
        out += QStringLiteral("</table>\n") + open + QLatin1Char('\n') + heading;
      out += trs.at(r);
    }
    last = end;
  }
  return out + html.mid(last);
}

// Draws page `index` of a paginated column at `at`.
void DrawDocumentPage(QPainter& painter, QTextDocument& doc, const TPages& pages, int index,
                      qreal width, QPointF at = QPointF()) {
  const qreal top = pages.StartOf(index), bottom = pages.EndOf(index);
  painter.save();
  painter.translate(at.x(), at.y() - top);
  QAbstractTextDocumentLayout::PaintContext ctx;
  // Inside the page: what only touches it is not drawn.
  ctx.clip = QRectF(0, top + 0.5, width, bottom - top - 1);
  painter.setClipRect(QRectF(0, top, width, bottom - top));
  ctx.palette.setColor(QPalette::Text, Qt::black);
  doc.documentLayout()->draw(&painter, ctx);
  painter.restore();
}

// The page (from 0) and the height on it of every named anchor of a paginated column.
QMap<QString, QPair<int, qreal>> AnchorPlaces(QTextDocument& doc, const TPages& pages) {
  QMap<QString, QPair<int, qreal>> places;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid()) continue;
      const QStringList names = f.charFormat().anchorNames();
      if (names.isEmpty()) continue;
      qreal y = doc.documentLayout()->blockBoundingRect(b).top();
      if (b.layout()) {
        const QTextLine line = b.layout()->lineForTextPosition(f.position() - b.position());
        if (line.isValid()) y += line.y();
      }
      const int page = pages.PageOf(y);
      for (const QString& n : names)
        if (!places.contains(n)) places.insert(n, qMakePair(page, y - pages.StartOf(page)));
    }
  }
  return places;
}

// "see [Imports](#form-imports)" in the manual: the link, and the page it leads to.
QString WithPageNumbers(const QString& html, const QMap<QString, int>& pageOf) {
  static const QRegularExpression link(QStringLiteral("(<a href=\"") +
                                       QString::fromLatin1(kManualLinkScheme) +
                                       QStringLiteral(":([^\"]+)\">.*?</a>)"));
  QString out;
  int last = 0;
  for (auto it = link.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    out += html.mid(last, m.capturedEnd() - last);
    // Before a page is known, a number of the same width holds its place.
    out += QStringLiteral("&nbsp;(page&nbsp;") + QString::number(pageOf.value(m.captured(2), 888)) +
           QLatin1Char(')');
    last = int(m.capturedEnd());
  }
  return out + html.mid(last);
}

QString ContentsHtml(const TGuide& guide, const QMap<QString, int>& pageOf) {
  auto row = [&](const QString& title, const QString& anchor, bool chapter) {
    const QString number = QString::number(pageOf.value(anchor, 888));
    const QString link = QStringLiteral("<a href=\"") + ManualHref(anchor) +
                         QStringLiteral("\" style=\"text-decoration: none; color: #202020\">");
    return QStringLiteral("<tr><td>") +
           (chapter ? QStringLiteral("<b>") : QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;")) + link +
           EscapeHtml(title) + QStringLiteral("</a>") +
           (chapter ? QStringLiteral("</b>") : QString()) +
           QStringLiteral("</td><td align=\"right\">") +
           (chapter ? QStringLiteral("<b>") : QString()) + link + number + QStringLiteral("</a>") +
           (chapter ? QStringLiteral("</b>") : QString()) + QStringLiteral("</td></tr>\n");
  };
  QString html = QStringLiteral("<h1><a name=\"") + QString::fromLatin1(kContentsAnchor) +
                 QStringLiteral("\">Contents</a></h1>\n<table width=\"100%\" cellpadding=\"2\">\n");
  for (const TGuideChapter& c : guide.Chapters) {
    html += row(c.Title, ChapterAnchor(c), true);
    for (const TGuideTopic& t : c.Topics) html += row(PlainText(t.Title), t.Anchor, false);
  }
  html += row(QStringLiteral("Index"), QString::fromLatin1(kIndexAnchor), true);
  return html + QStringLiteral("</table>\n");
}

// The index: each keyword with the pages of its topics, under the letter it starts with.
QString IndexHtml(const TGuide& guide, const QMap<QString, int>& pageOf) {
  QString html = QStringLiteral("<h1><a name=\"") + QString::fromLatin1(kIndexAnchor) +
                 QStringLiteral("\">Index</a></h1>\n");
  QString letter;
  for (const TIndexEntry& e : KeywordIndex(guide)) {
    const QString key = SortKey(e.Keyword);
    const QString first = key.isEmpty()         ? QStringLiteral("#")
                          : key.at(0).isDigit() ? QStringLiteral("0-9")
                                                : QString(key.at(0).toUpper());
    if (first != letter) {
      letter = first;
      html += QStringLiteral("<h3>") + letter + QStringLiteral("</h3>\n");
    }
    QStringList pages;
    QList<int> seen;
    for (const TGuideTopic* t : e.Topics) {
      const int page = pageOf.value(t->Anchor, 0);
      if (seen.contains(page)) continue;
      seen << page;
      pages << QStringLiteral("<a href=\"") + ManualHref(t->Anchor) + QStringLiteral("\">") +
                   QString::number(page) + QStringLiteral("</a>");
    }
    html += QStringLiteral(
                "<p style=\"margin-top: 0px; margin-bottom: 1px; margin-left: 12px; "
                "text-indent: -12px\">") +
            EscapeHtml(e.Keyword) + QStringLiteral(", ") + pages.join(QStringLiteral(", ")) +
            QStringLiteral("</p>\n");
  }
  return html;
}

}  // namespace guide_output_detail

bool WriteManual(const TGuide& guide, const QString& pdfPath, QString& error,
                 const TPictureShelf& pictures) {
  TManualPage pageArea;
  QPdfWriter writer(pdfPath);
  writer.setResolution(300);
  const QMarginsF margins(20, 18, 20, 14);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margins,
                                   QPageLayout::Millimeter));
  writer.setTitle(QString::fromLatin1(kGuideTitle));
  writer.setCreator(QStringLiteral("Formvale"));
  const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
  const qreal width = area.width();
  const qreal footer = writer.resolution() * 0.45;
  const qreal height = area.height() - footer;
  pageArea.Resolution = writer.resolution();
  pageArea.TopMargin = margins.top() * 72.0 / 25.4;

  // The pictures: the marked picture of each figure, shown at the size a screen shows it,
  // narrower when the page is.
  const QHash<QString, int> figures = FigureNumbers(guide);
  QHash<QString, QImage> images;
  for (const TGuidePicture& p : guide.Pictures) images.insert(FigureKey(p), pictures.Marked(p));
  const TAnchorResolver resolve = [](const QString& anchor) { return ManualHref(anchor); };
  auto pictureIn = [&](const QString& chapterFile) -> TPictureWriter {
    if (pictures.IsEmpty()) return {};
    return [&, chapterFile](const TGuidePicture& shown) {
      TGuidePicture p = shown;
      p.File = chapterFile;
      const QImage& image = images[FigureKey(p)];
      // An image's size is given in screen pixels (the layout scales them to the writer's
      // resolution): four fifths of the window's own size, within the page.
      const qreal toScreen = 96.0 / pageArea.Resolution;
      QSizeF size(image.width() * 0.8, image.height() * 0.8);
      const qreal fit = qMin(1.0, qMin(width * toScreen / qMax(1.0, size.width()),
                                       height * toScreen * 0.6 / qMax(1.0, size.height())));
      size *= fit;
      return PictureHtml(QStringLiteral("picture:") + FigureKey(p), size.toSize(),
                         figures.value(FigureKey(p)), p.Caption, pictures.Legend(p), resolve);
    };
  };
  auto bodyHtml = [&](const QMap<QString, int>& pageOf) {
    QString body;
    bool first = true;
    for (const TGuideChapter& c : guide.Chapters) {
      body += first ? QStringLiteral("<h1>")
                    : QStringLiteral("<h1 style=\"page-break-before: always\">");
      first = false;
      body += QStringLiteral("<a name=\"") + ChapterAnchor(c) + QStringLiteral("\">") +
              EscapeHtml(c.Title) + QStringLiteral("</a></h1>\n") +
              WithPageNumbers(BlocksHtml(c.Intro, resolve, pictureIn(c.File)), pageOf);
      for (const TGuideTopic& t : c.Topics)
        body += QStringLiteral("<h2><a name=\"") + t.Anchor + QStringLiteral("\">") +
                InlineHtml(t.Title, {}) + QStringLiteral("</a></h2>\n") +
                WithPageNumbers(BlocksHtml(t.Body, resolve, pictureIn(t.File)), pageOf);
    }
    return body;
  };
  auto addImages = [&](QTextDocument& doc) {
    for (auto it = images.constBegin(); it != images.constEnd(); ++it)
      doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture:") + it.key()),
                      it.value());
  };

  // The contents take the same number of pages whatever the numbers: learnt first.
  QTextDocument contents;
  PrepareDocument(contents, writer, width);
  contents.setHtml(ContentsHtml(guide, {}));
  const int contentsPages = Paginate(contents, height).Count();
  const int firstBodyPage = 2 + contentsPages;  // after the title page and the contents

  // The body, laid out until the page numbers it quotes are those its anchors have.
  QTextDocument bodyDoc;
  PrepareDocument(bodyDoc, writer, width);
  addImages(bodyDoc);
  QMap<QString, int> pageOf;
  QMap<QString, QPair<int, qreal>> bodyPlaces;
  TPages bodyPages;
  // Tables a page would start inside are cut there (in terms of the uncut tables).
  QList<TTableCut> cuts;
  for (int pass = 0; pass < 12; ++pass) {
    bodyDoc.setHtml(ApartTables(CutTables(bodyHtml(pageOf), cuts)));
    QList<TTableCut> inside;
    bodyPages = Paginate(bodyDoc, height, &inside);
    bodyPlaces = AnchorPlaces(bodyDoc, bodyPages);
    QMap<QString, int> found;
    for (auto it = bodyPlaces.constBegin(); it != bodyPlaces.constEnd(); ++it)
      found.insert(it.key(), firstBodyPage + it.value().first);
    bool more = false;
    const QList<TTableCut> before = cuts;  // what the tables of this pass were cut by
    for (const TTableCut& c : inside) {
      const TTableCut original = UncutTable(before, c);
      if (!cuts.contains(original)) {
        cuts << original;
        more = true;
      }
    }
    if (!more && found == pageOf) break;
    pageOf = found;
  }

  // The index, in two columns, after the body.
  const qreal gap = pageArea.Resolution * 0.3;
  const qreal column = (width - gap) / 2;
  QTextDocument indexDoc;
  PrepareDocument(indexDoc, writer, column);
  indexDoc.setHtml(IndexHtml(guide, pageOf));
  const TPages indexColumns = Paginate(indexDoc, height);
  const int firstIndexPage = firstBodyPage + bodyPages.Count();
  const int indexPages = (indexColumns.Count() + 1) / 2;
  pageOf.insert(QString::fromLatin1(kIndexAnchor), firstIndexPage);
  pageOf.insert(QString::fromLatin1(kContentsAnchor), 2);
  contents.setHtml(ContentsHtml(guide, pageOf));
  const TPages contentsPaged = Paginate(contents, height);

  // Every place a link or the outline leads to.
  QMap<QString, TPdfPlace> places;
  for (auto it = bodyPlaces.constBegin(); it != bodyPlaces.constEnd(); ++it)
    places.insert(it.key(), TPdfPlace{firstBodyPage - 1 + it.value().first,
                                      pageArea.TopMargin + pageArea.ToPoints(it.value().second)});
  places.insert(QString::fromLatin1(kContentsAnchor), TPdfPlace{1, pageArea.TopMargin});
  places.insert(QString::fromLatin1(kIndexAnchor),
                TPdfPlace{firstIndexPage - 1, pageArea.TopMargin});

  QPainter painter;
  if (!painter.begin(&writer)) {
    error = QStringLiteral("cannot write ") + QDir::toNativeSeparators(pdfPath);
    return false;
  }
  // The pictures of windows as they are (the writer would make them JPEG, blurring the text).
  painter.setRenderHint(QPainter::LosslessImageRendering);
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
  for (int i = 0; i < contentsPaged.Count(); ++i) {
    writer.newPage();
    ++pageNumber;
    DrawDocumentPage(painter, contents, contentsPaged, i, width);
    footerLine(pageNumber);
  }
  for (int i = 0; i < bodyPages.Count(); ++i) {
    writer.newPage();
    ++pageNumber;
    DrawDocumentPage(painter, bodyDoc, bodyPages, i, width);
    footerLine(pageNumber);
  }
  for (int i = 0; i < indexPages; ++i) {
    writer.newPage();
    ++pageNumber;
    DrawDocumentPage(painter, indexDoc, indexColumns, 2 * i, column);
    if (2 * i + 1 < indexColumns.Count())
      DrawDocumentPage(painter, indexDoc, indexColumns, 2 * i + 1, column,
                       QPointF(column + gap, 0));
    footerLine(pageNumber);
  }
  painter.end();

  QList<TOutlineEntry> outline;
  outline << TOutlineEntry{QStringLiteral("Contents"), QString::fromLatin1(kContentsAnchor), {}};
  for (const TGuideChapter& c : guide.Chapters) {
    TOutlineEntry chapter{c.Title, ChapterAnchor(c), {}};
    for (const TGuideTopic& t : c.Topics)
      chapter.Children << TOutlineEntry{PlainText(t.Title), t.Anchor, {}};
    outline << chapter;
  }
  outline << TOutlineEntry{QStringLiteral("Index"), QString::fromLatin1(kIndexAnchor), {}};
  return FinishManual(pdfPath, places, outline, error);
}

}  // namespace fvhelp
