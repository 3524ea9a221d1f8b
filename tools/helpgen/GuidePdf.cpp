// The User Manual's links and outline, written with qpdf.
#include "tools/helpgen/GuidePdf.h"

#ifndef POINTERHOLDER_TRANSITION
// Turns the jumps of a finished PDF into links inside it and gives it an outline, both resolved
// from one map of anchors to places. FinishManual loads the file and wraps it in a TManualFile,
// whose page list serves the link loop and the outline alike. Destination answers both, and a null
// from it stops the work before anything is written. The result goes to a second file, which then
// takes the first one's name. The macro has to be set ahead of the qpdf headers, which read it.
#define POINTERHOLDER_TRANSITION 4
#endif

#include <QDir>
#include <QFile>
#include <exception>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <vector>

namespace fvhelp {

namespace guide_pdf_detail {

class TManualFile {
 public:
  // Keeps references to both arguments, so the QPDF and the map must outlive this object.
  TManualFile(QPDF& pdf, const QMap<QString, TPdfPlace>& places)
      : pdf_(pdf), places_(places), pages_(QPDFPageDocumentHelper(pdf).getAllPages()) {}

  int PageCount() const { return int(pages_.size()); }
  std::vector<QPDFPageObjectHelper>& Pages() { return pages_; }

  // The destination of an anchor: its page, scrolled to its place; null when it has none.
  QPDFObjectHandle Destination(const QString& anchor) const {
    // An unknown anchor and a page number outside the document are treated alike, so callers have
    // one null to test for.
    const auto it = places_.constFind(anchor);
    if (it == places_.constEnd() || it->Page < 0 || it->Page >= int(pages_.size()))
      return QPDFObjectHandle::newNull();
    QPDFPageObjectHelper page =
        pages_.at(size_t(it->Page));  // a copy: the helper's calls are not const
    // PDF heights grow upwards from the bottom while Top counts down from the upper edge. With ury
    // 842, a Top of 50 gives 800; a Top of 3 would give 847 and is held at 842.
    const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
    // A little room above the place, so the heading is not at the very edge.
    const double top = qMin(box.ury, box.ury - it->Top + 8.0);
    // The nulls for the left edge and the zoom tell the viewer to keep its current values, so a
    // jump changes only the page and height.
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
        page.getObjectHandle(), QPDFObjectHandle::newName("/XYZ"), QPDFObjectHandle::newNull(),
        QPDFObjectHandle::newReal(top, 2), QPDFObjectHandle::newNull()});
  }

  // The entries under `parent`, linked to each other; the number of entries shown.
  int AddOutline(QPDFObjectHandle parent, const QList<TOutlineEntry>& entries, QString& error) {
    std::vector<QPDFObjectHandle> items;
    for (const TOutlineEntry& e : entries) {
      // Each entry must be an indirect object, because its parent, neighbours and children all
      // refer to it.
      QPDFObjectHandle item = pdf_.makeIndirectObject(QPDFObjectHandle::newDictionary());
      item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(e.Title.toStdString()));
      item.replaceKey("/Parent", parent);
      QPDFObjectHandle dest = Destination(e.Anchor);
      if (dest.isNull()) {
        // Ends the whole outline: the -1 passes up through every level of the recursion, with the
        // title of the failing entry in `error`.
        error =
            QStringLiteral("the outline's entry \"%1\" has no place in the manual").arg(e.Title);
        return -1;
      }
      item.replaceKey("/Dest", dest);
      if (!e.Children.isEmpty()) {
        // The recursion sets /First and /Last on `item` itself and returns its direct children, so
        // a chapter with five topics gets a /Count of -5.
        const int shown = AddOutline(item, e.Children, error);
        if (shown < 0) return -1;
        // Closed: the viewer lists the chapters, a click opens one's topics.
        item.replaceKey("/Count", QPDFObjectHandle::newInteger(-shown));
      }
      items.push_back(item);
    }
    // Siblings can be linked only once all of them exist; the first gets no /Prev and the last no
    // /Next.
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) items[i].replaceKey("/Prev", items[i - 1]);
      if (i + 1 < items.size()) items[i].replaceKey("/Next", items[i + 1]);
    }
    if (!items.empty()) {
      parent.replaceKey("/First", items.front());
      parent.replaceKey("/Last", items.back());
    }
    return int(items.size());
  }

 private:
  QPDF& pdf_;
  const QMap<QString, TPdfPlace>& places_;
  std::vector<QPDFPageObjectHelper> pages_;
};

}  // namespace guide_pdf_detail

using namespace guide_pdf_detail;

bool FinishManual(const QString& path, const QMap<QString, TPdfPlace>& places,
                  const QList<TOutlineEntry>& outline, QString& error) {
  const QString scheme = QString::fromLatin1(kManualLinkScheme) + QLatin1Char(':');
  // The loaded QPDF still reads from the file at `path` while writing, so the output needs a name
  // of its own.
  const QString finished = path + QStringLiteral(".part");
  try {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    TManualFile manual(pdf, places);
    for (QPDFPageObjectHelper& page : manual.Pages()) {
      for (QPDFAnnotationObjectHelper& annot : page.getAnnotations("/Link")) {
        QPDFObjectHandle link = annot.getObjectHandle();
        QPDFObjectHandle action = link.getKey("/A");
        // Links without a web address are left as they are, and so are those whose address has
        // another scheme.
        if (!action.isDictionary() || !action.getKey("/URI").isString()) continue;
        const QString uri = QString::fromStdString(action.getKey("/URI").getUTF8Value());
        if (!uri.startsWith(scheme)) continue;
        const QString anchor = uri.mid(scheme.size());
        QPDFObjectHandle dest = manual.Destination(anchor);
        if (dest.isNull()) {
          error =
              QStringLiteral("a link of the manual names \"%1\", which has no place").arg(anchor);
          return false;
        }
        // A link annotation may not hold both an action and a destination, so /A goes before /Dest
        // comes.
        link.removeKey("/A");
        link.replaceKey("/Dest", dest);
      }
    }
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    root.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    const int shown = manual.AddOutline(root, outline, error);
    if (shown < 0) return false;
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(shown));
    QPDFObjectHandle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", root);
    catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
    // (The writer keeps the name it is given, not a copy: it must outlive the writing.)
    const QByteArray finishedName = QFile::encodeName(finished);
    QPDFWriter writer(pdf, finishedName.constData());
    writer.write();
  } catch (const std::exception& e) {
    error = QStringLiteral("cannot finish %1: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(e.what()));
    QFile::remove(finished);
    return false;
  }
  // QFile::rename does not replace an existing file, so the old one is removed first. The QPDF
  // went out of scope with the try block and no longer holds it open.
  QFile::remove(path);
  if (!QFile::rename(finished, path)) {
    error = QStringLiteral("cannot write ") + QDir::toNativeSeparators(path);
    return false;
  }
  return true;
}

}  // namespace fvhelp
