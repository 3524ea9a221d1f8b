// The user guide's full-text search, in memory.
#include "shell/HelpSearch.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>

namespace fvshell {

namespace help_search_detail {

QStringList Words(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
  return text.toCaseFolded().split(separators, Qt::SkipEmptyParts);
}

// Where a word starts in folded text (at a word boundary), or -1.
qsizetype WordStart(const QString& folded, const QString& word) {
  for (qsizetype at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + 1))
    if (at == 0 || !folded.at(at - 1).isLetterOrNumber()) return at;
  return -1;
}

int Count(const QString& folded, const QString& word) {
  int n = 0;
  for (qsizetype at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + 1))
    if (at == 0 || !folded.at(at - 1).isLetterOrNumber()) ++n;
  return n;
}

}  // namespace help_search_detail

void THelpSearchIndex::AddPage(const QUrl& url, const QString& html) {
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression navigation(QStringLiteral("<p class=\"(nav|foot)\">.*?</p>"),
                                             QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression head(QStringLiteral("<head>.*?</head>"),
                                       QRegularExpression::DotMatchesEverythingOption);
  TPage page;
  page.Url = url;
  const auto t = title.match(html);
  page.Title =
      t.hasMatch() ? QTextDocumentFragment::fromHtml(t.captured(1)).toPlainText() : url.fileName();
  QString body = html;
  body.remove(head);
  body.remove(navigation);
  page.Text = QTextDocumentFragment::fromHtml(body).toPlainText().simplified();
  page.Folded = page.Text.toCaseFolded();
  page.FoldedTitle = page.Title.toCaseFolded();
  pages_ << page;
}

QList<THelpHit> THelpSearchIndex::Search(const QString& query) const {
  using namespace help_search_detail;
  const QStringList words = Words(query);
  if (words.isEmpty()) return {};
  struct TScored {
    int Score;
    THelpHit Hit;
  };
  QList<TScored> found;
  for (const TPage& p : pages_) {
    int score = 0;
    qsizetype first = -1;
    bool all = true;
    for (const QString& w : words) {
      const qsizetype at = WordStart(p.Folded, w);
      if (at < 0) {
        all = false;
        break;
      }
      if (first < 0 || at < first) first = at;
      score += Count(p.Folded, w) + (WordStart(p.FoldedTitle, w) >= 0 ? 20 : 0);
    }
    if (!all) continue;
    const qsizetype from = qMax<qsizetype>(0, first - 60);
    QString snippet = p.Text.mid(from, 160).trimmed();
    if (from > 0) snippet.prepend(QStringLiteral("... "));
    if (from + 160 < p.Text.size()) snippet += QStringLiteral(" ...");
    found << TScored{score, THelpHit{p.Url, p.Title, snippet}};
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const TScored& a, const TScored& b) { return a.Score > b.Score; });
  QList<THelpHit> hits;
  for (const TScored& s : found) hits << s.Hit;
  return hits;
}

}  // namespace fvshell
