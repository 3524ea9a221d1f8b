// Full-text search over the user guide's pages. The program's own SQLite (with encryption) has
// no full-text tables, so Qt Help's search index cannot be built inside the program; the guide
// is small, and this index is kept in memory instead.
//
// A word is found in all its forms: words are reduced to their stem (the Snowball English
// stemmer, so "filing", "files" and "filed" meet "file"), and a hyphenated word is also one word
// ("e-file" meets "efile", "W-2" meets "W2"; the parts "e" and "file" are words of their own too).
// A word of the query that the guide does not hold is taken as the start of words ("zeppelin"
// finds "zeppelinbox", "transm" finds "transmitter").
// Every word of a query must be in a topic; small words of a question ("how do I") are left out.
// Topics rank by where the words stand: in the title first, then in the topic's keywords, then
// in its text (the rarer the word in the guide, the more it counts). When no topic holds every
// word, the topics nearest to the query (holding the most of its words) are given instead, each
// with the words it lacks. Each hit carries a line of its text around the words.
// The index must never read the pages' navigation lines or a chapter's list of its topics: they
// repeat other topics' titles.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace fvshell {

struct THelpHit {
  QUrl Url;
  QString Title;
  QString Snippet;      // a line of the topic's text around the words found
  QStringList Missing;  // the query's words the topic lacks (nearest topics only)
};

struct THelpSearchResult {
  QList<THelpHit> Hits;  // best first
  bool AllWords = true;  // false: no topic holds every word; the hits are the nearest topics
  QStringList Words;     // the query's words searched for (small words left out)
};

// One word of a text: where it stands and the stems it is found by (a hyphenated word has
// the stem of its joined form and of each part).
struct THelpWord {
  int Start = 0;
  int Length = 0;
  QStringList Stems;
};

class THelpSearchIndex {
 public:
  void Clear() {
    pages_.clear();
    documentFrequency_.clear();
  }
  // Adds a page of the guide (its HTML): its title, its keywords (the page's "keywords" meta
  // line) and its text without the navigation lines and a chapter's list of topics.
  void AddPage(const QUrl& url, const QString& html);
  int PageCount() const { return int(pages_.size()); }

  // The topics holding every word of the query, best first; when there are none, the nearest.
  THelpSearchResult Find(const QString& query) const;
  // The hits of Find (the nearest topics too).
  QList<THelpHit> Search(const QString& query) const { return Find(query).Hits; }

  // The words of a text with the stems they are found by.
  static QList<THelpWord> Words(const QString& text);
  // The stems a query asks for, one per word, small words left out (all of them kept when the
  // query holds nothing else).
  static QStringList QueryStems(const QString& query, QStringList* words = nullptr);
  // Where the query's words stand in a text (start, length): what the page marks.
  QList<QPair<int, int>> Marks(const QString& text, const QString& query) const;
  static QString Stem(const QString& word);

 private:
  struct TPage {
    QUrl Url;
    QString Title, Text;
    QHash<QString, int> TitleStems, KeywordStems, TextStems;  // stem -> times found
  };
  // For each stem of a query, the stems of the guide that count as it: itself, or, when the
  // guide does not hold it, those the query's word starts.
  QList<QStringList> Expand(const QStringList& stems, const QStringList& words) const;

  QList<TPage> pages_;
  QHash<QString, int> documentFrequency_;  // stem -> pages holding it
};

}  // namespace fvshell
