// Full-text search over the user guide's pages. The program's own SQLite (with encryption) has
// no full-text tables, so Qt Help's search index cannot be built inside the program; the guide
// is small, and this index is kept in memory instead: each page's words, found by prefix, all
// words of a query required, pages whose title holds them first.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace fvshell {

struct THelpHit {
  QUrl Url;
  QString Title;
  QString Snippet;  // the text around the first word found
};

class THelpSearchIndex {
 public:
  void Clear() { pages_.clear(); }
  // Adds a page of the guide (its HTML); the navigation lines of the page are left out.
  void AddPage(const QUrl& url, const QString& html);
  int PageCount() const { return int(pages_.size()); }
  // The pages holding every word of the query (each word as the start of a word of the page),
  // best first; an empty query finds nothing.
  QList<THelpHit> Search(const QString& query) const;

 private:
  struct TPage {
    QUrl Url;
    QString Title, Text, Folded, FoldedTitle;
  };
  QList<TPage> pages_;
};

}  // namespace fvshell
