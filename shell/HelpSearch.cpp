// The user guide's full-text search, in memory, with Snowball's English stemmer.
#include "shell/HelpSearch.h"

#include <libstemmer.h>

#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace fvshell {

namespace help_search_detail {

// Small words of a question; a query of nothing else keeps them.
const QSet<QString>& SmallWords() {
  // The words are stored in lower case because QueryStems looks up case-folded text; a capital in
  // a new entry would keep it from ever matching.
  static const QSet<QString> words = {
      QStringLiteral("a"),     QStringLiteral("an"),    QStringLiteral("the"),
      QStringLiteral("and"),   QStringLiteral("or"),    QStringLiteral("of"),
      QStringLiteral("to"),    QStringLiteral("in"),    QStringLiteral("on"),
      QStringLiteral("at"),    QStringLiteral("for"),   QStringLiteral("by"),
      QStringLiteral("with"),  QStringLiteral("from"),  QStringLiteral("is"),
      QStringLiteral("are"),   QStringLiteral("be"),    QStringLiteral("do"),
      QStringLiteral("does"),  QStringLiteral("i"),     QStringLiteral("how"),
      QStringLiteral("what"),  QStringLiteral("where"), QStringLiteral("when"),
      QStringLiteral("which"), QStringLiteral("who"),   QStringLiteral("can"),
      QStringLiteral("my"),    QStringLiteral("me"),    QStringLiteral("it"),
      QStringLiteral("its"),   QStringLiteral("this"),  QStringLiteral("that"),
      QStringLiteral("into"),  QStringLiteral("as"),    QStringLiteral("i'm"),
      QStringLiteral("you"),   QStringLiteral("your"),  QStringLiteral("we")};
  return words;
}

// Besides the plain hyphen this takes the Unicode hyphen and the non-breaking one. Expand strips
// the same three characters with its own pattern, so a change here belongs there too.
bool IsHyphen(QChar c) { return c == QLatin1Char('-') || c == QChar(0x2010) || c == QChar(0x2011); }
bool IsApostrophe(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019); }

// The stemmer: made once, used on the GUI thread only; its answers are kept.
class TStemmer {
 public:
  // The library returns null when it has no such stemmer; Stem then works on the folded word
  // itself, so searching still goes on without word endings being removed.
  TStemmer() : stemmer_(sb_stemmer_new("english", "UTF_8")) {}
  ~TStemmer() {
    if (stemmer_) sb_stemmer_delete(stemmer_);
  }
  // The object owns a raw library handle, and a copy would delete it a second time.
  TStemmer(const TStemmer&) = delete;
  TStemmer& operator=(const TStemmer&) = delete;
  // Expects a case-folded word with straight apostrophes, as StemsOf prepares it; the word is also
  // the cache key, so another spelling would be kept as a separate entry.
  QString Stem(const QString& folded) {
    const auto known = cache_.constFind(folded);
    if (known != cache_.constEnd()) return *known;
    QString stem = folded;
    if (stemmer_) {
      const QByteArray utf8 = folded.toUtf8();
      // The result lies in a buffer owned by the stemmer and is overwritten by the next call, so
      // it is copied into a QString at once. Its length has to be asked of the stemmer.
      const sb_symbol* out = sb_stemmer_stem(
          stemmer_, reinterpret_cast<const sb_symbol*>(utf8.constData()), int(utf8.size()));
      if (out)
        stem = QString::fromUtf8(reinterpret_cast<const char*>(out), sb_stemmer_length(stemmer_));
    }
    // Apostrophes go only after stemming, because the English stemmer itself uses them to
    // recognise a possessive ending. Those left inside a word are dropped here: "don't" becomes
    // "dont".
    stem.remove(QLatin1Char('\''));
    // The plural of a form's name: "W-2s", "1099s" (the stemmer keeps an "s" after a digit).
    if (stem.size() > 2 && stem.endsWith(QLatin1Char('s')) && stem.at(stem.size() - 2).isDigit())
      stem.chop(1);
    // Only an empty input can give an empty stem.
    if (stem.isEmpty()) stem = folded;
    cache_.insert(folded, stem);
    return stem;
  }

 private:
  sb_stemmer* stemmer_;
  // Entries are never dropped, so the cache grows with the number of different words met.
  QHash<QString, QString> cache_;
};

TStemmer& Stemmer() {
  static TStemmer stemmer;
  return stemmer;
}

// Adds to the counts already in the table rather than starting afresh.
void Count(QHash<QString, int>& into, const QList<THelpWord>& words) {
  for (const THelpWord& w : words) {
    // A stem counts once per word (a hyphenated word's part may equal its joined form).
    QSet<QString> seen;
    for (const QString& s : w.Stems)
      if (!seen.contains(s)) {
        seen.insert(s);
        ++into[s];
      }
  }
}

// The stems of one word of text: its joined form, and each part of a hyphenated word.
QStringList StemsOf(const QString& word, bool withParts) {
  // Folding comes first so that page text and queries meet in one spelling, whatever their
  // capitals or apostrophes.
  QString folded = word.toCaseFolded();
  folded.replace(QChar(0x2019), QLatin1Char('\''));
  QStringList parts;
  QString part;
  for (QChar c : folded) {
    if (IsHyphen(c)) {
      if (!part.isEmpty()) parts << part;
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.isEmpty()) parts << part;
  QStringList stems;
  // The joined form stands first, and Stem and QueryStems rely on that. It is added even for an
  // empty word, so the list always has a first element.
  stems << Stemmer().Stem(parts.join(QString()));
  // Page text is indexed with its parts, queries are not. "W-2" on a page yields "w2", "w" and
  // "2", so a search for "W2" or "2" finds it, while a search for "W-2" asks only for "w2" and
  // does not match each stray "2".
  if (withParts && parts.size() > 1)
    for (const QString& p : parts) {
      QString plain = p;
      plain.remove(QLatin1Char('\''));
      if (!plain.isEmpty()) stems << Stemmer().Stem(p);
    }
  return stems;
}

// Splits text into words with their offsets in the string as given, so callers can cut out or mark
// the original spelling. A hyphen or apostrophe belongs to a word only between letters or digits:
// "e-file," gives one word of length 6, and "a--b" gives two words.
QList<THelpWord> Scan(const QString& text, bool withParts) {
  QList<THelpWord> words;
  const int n = int(text.size());
  int i = 0;
  while (i < n) {
    if (!text.at(i).isLetterOrNumber()) {
      ++i;
      continue;
    }
    const int start = i;
    while (i < n) {
      if (text.at(i).isLetterOrNumber()) {
        ++i;
      } else if ((IsHyphen(text.at(i)) || IsApostrophe(text.at(i))) && i + 1 < n &&
                 text.at(i + 1).isLetterOrNumber()) {
        ++i;
      } else {
        break;
      }
    }
    THelpWord w;
    w.Start = start;
    w.Length = i - start;
    w.Stems = StemsOf(text.mid(start, w.Length), withParts);
    words << w;
  }
  return words;
}

// A line of the text around the place where most of the query's stems stand close together.
QString SnippetOf(const QString& text, const QStringList& stems) {
  const QList<THelpWord> words = Scan(text, true);
  QList<int> hits;  // indexes into words
  for (int i = 0; i < words.size(); ++i)
    for (const QString& s : words.at(i).Stems)
      if (stems.contains(s)) {
        // A word is listed once, even if several of its stems match.
        hits << i;
        break;
      }
  // With no hit in the text, as when the word stands only in the title, the snippet starts at the
  // beginning.
  int at = 0;
  if (!hits.isEmpty()) {
    int best = -1;
    for (int h : hits) {
      QSet<QString> near;
      // Each hit opens a window of 110 characters, and the different stems inside it are counted,
      // so repeats of one word gain nothing. The strict comparison below keeps the earliest of
      // equal windows.
      for (int j = h; j < words.size() && words.at(j).Start < words.at(h).Start + 110; ++j)
        for (const QString& s : words.at(j).Stems)
          if (stems.contains(s)) near.insert(s);
      if (int(near.size()) > best) {
        best = int(near.size());
        at = words.at(h).Start;
      }
    }
  }
  constexpr int kBefore = 40, kLength = 150;
  // For a hit at 100 the line starts at 60 and moves forward to the start of a word, but not past
  // the hit. Its end is at most 210 and moves back to a space, but not before the hit. Dots mark
  // only the ends where text was cut.
  int from = qMax(0, at - kBefore);
  while (from > 0 && from < at && !text.at(from - 1).isSpace()) ++from;
  int to = qMin(int(text.size()), from + kLength);
  while (to < int(text.size()) && to > at && !text.at(to).isSpace()) --to;
  QString line = text.mid(from, to - from).trimmed();
  if (from > 0) line.prepend(QStringLiteral("... "));
  if (to < int(text.size())) line += QStringLiteral(" ...");
  return line;
}

}  // namespace help_search_detail

using namespace help_search_detail;

QString THelpSearchIndex::Stem(const QString& word) { return StemsOf(word, false).first(); }

QList<THelpWord> THelpSearchIndex::Words(const QString& text) { return Scan(text, true); }

// Returns the query's different stems and, in step with them, the words as typed. "How to file a
// W-2" leaves "file" and "W-2"; in "form forms" the second word is dropped because its stem is
// already there.
QStringList THelpSearchIndex::QueryStems(const QString& query, QStringList* words) {
  const QList<THelpWord> all = Scan(query, false);
  QStringList stems, surface, smallStems, smallSurface;
  for (const THelpWord& w : all) {
    const QString text = query.mid(w.Start, w.Length);
    const bool small = SmallWords().contains(text.toCaseFolded());
    QStringList& into = small ? smallStems : stems;
    // Skipping before both appends keeps the two lists aligned; Expand and Find pair them by
    // index.
    if (into.contains(w.Stems.first())) continue;
    into << w.Stems.first();
    (small ? smallSurface : surface) << text;
  }
  if (stems.isEmpty()) {
    stems = smallStems;
    surface = smallSurface;
  }
  if (words) *words = surface;
  return stems;
}

// Gives one list per query stem, in the same order. A stem the guide knows stands alone; an
// unknown one is treated as the beginning of a word, so "correc" can find "correct". Words under
// three characters are not widened, since they would match too many stems.
QList<QStringList> THelpSearchIndex::Expand(const QStringList& stems,
                                            const QStringList& words) const {
  QList<QStringList> expanded;
  for (int i = 0; i < stems.size(); ++i) {
    const QString& stem = stems.at(i);
    if (documentFrequency_.contains(stem) || words.value(i).size() < 3) {
      expanded << QStringList{stem};
      continue;
    }
    // Stored stems hold no hyphens, so "1099-MI" must become "1099mi" to reach "1099misc". The
    // typed form is tried as well as the stem because stemming may have altered its ending.
    QString start = words.value(i).toCaseFolded();
    start.remove(QRegularExpression(QStringLiteral("[-\\x{2010}\\x{2011}']")));
    QStringList found{stem};
    for (auto it = documentFrequency_.constBegin(); it != documentFrequency_.constEnd(); ++it)
      if (it.key().startsWith(start) || it.key().startsWith(stem)) found << it.key();
    expanded << found;
  }
  return expanded;
}

// Uses the same stems and expansion as Find, so the marked words are those that made the page a
// hit. The result depends on the pages added so far, and a hyphenated word is marked whole even if
// only one part matches.
QList<QPair<int, int>> THelpSearchIndex::Marks(const QString& text, const QString& query) const {
  QStringList words;
  const QStringList stems = QueryStems(query, &words);
  QList<QPair<int, int>> marks;
  if (stems.isEmpty()) return marks;
  QSet<QString> wanted;
  for (const QStringList& e : Expand(stems, words))
    for (const QString& s : e) wanted.insert(s);
  for (const THelpWord& w : Scan(text, true))
    for (const QString& s : w.Stems)
      if (wanted.contains(s)) {
        marks << qMakePair(w.Start, w.Length);
        break;
      }
  return marks;
}

void THelpSearchIndex::AddPage(const QUrl& url, const QString& html) {
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression keywords(
      QStringLiteral("<meta name=\"keywords\" content=\"([^\"]*)\""));
  static const QRegularExpression navigation(QStringLiteral("<p class=\"(nav|foot)\">.*?</p>"),
                                             QRegularExpression::DotMatchesEverythingOption);
  // The head is cut from the body so that title and keywords are counted in their own tables and
  // not again as text.
  static const QRegularExpression head(QStringLiteral("<head>.*?</head>"),
                                       QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression topicList(QStringLiteral("<!-- topics -->.*?<!-- /topics -->"),
                                            QRegularExpression::DotMatchesEverythingOption);
  TPage page;
  page.Url = url;
  const auto t = title.match(html);
  page.Title =
      t.hasMatch() ? QTextDocumentFragment::fromHtml(t.captured(1)).toPlainText() : url.fileName();
  const auto k = keywords.match(html);
  const QString keywordText =
      k.hasMatch() ? QTextDocumentFragment::fromHtml(k.captured(1)).toPlainText() : QString();
  QString body = html;
  body.remove(head);
  body.remove(navigation);
  // The topic list is bounded by HTML comments, which are lost in the conversion to plain text, so
  // it has to be removed before that.
  body.remove(topicList);
  page.Text = QTextDocumentFragment::fromHtml(body).toPlainText().simplified();
  Count(page.TitleStems, Scan(page.Title, true));
  Count(page.KeywordStems, Scan(keywordText, true));
  Count(page.TextStems, Scan(page.Text, true));
  // Gathering the stems in a set first makes the frequency a number of pages: a stem in the title
  // and five times in the text still adds one.
  QSet<QString> held;
  for (const QHash<QString, int>* m : {&page.TitleStems, &page.KeywordStems, &page.TextStems})
    for (auto it = m->constBegin(); it != m->constEnd(); ++it) held.insert(it.key());
  for (const QString& s : held) ++documentFrequency_[s];
  pages_ << page;
}

THelpSearchResult THelpSearchIndex::Find(const QString& query) const {
  THelpSearchResult result;
  const QStringList stems = QueryStems(query, &result.Words);
  if (stems.isEmpty()) return result;
  struct TScored {
    // The number of query words found on the page, not of occurrences.
    int Held;
    double Score;
    int Page;
    QStringList Missing;
  };
  QList<TScored> scored;
  // Held as a double so that the division in the weighting below is not cut to whole numbers.
  const double pages = qMax(1, int(pages_.size()));
  const QList<QStringList> expanded = Expand(stems, result.Words);
  for (int p = 0; p < pages_.size(); ++p) {
    const TPage& page = pages_.at(p);
    TScored s{0, 0.0, p, {}};
    for (int i = 0; i < stems.size(); ++i) {
      // The best of the guide's stems that count as this word.
      double best = -1;
      for (const QString& stem : expanded.at(i)) {
        const int inTitle = page.TitleStems.value(stem);
        const int inKeywords = page.KeywordStems.value(stem);
        const int inText = page.TextStems.value(stem);
        if (inTitle + inKeywords + inText == 0) continue;
        // Title, then keywords, then text: each place outweighs everything below it.
        const double idf = std::log(1.0 + pages / qMax(1, documentFrequency_.value(stem)));
        double score = 0;
        if (inTitle) score += 1000.0;
        if (inKeywords) score += 100.0;
        // A rarer stem weighs more, and repeats add ever less. With 100 pages, 10 of them holding
        // the stem, three occurrences give 8 * 2.40 * 2, about 38; a title match makes it 1038.
        // The cap of 99 keeps the text below a single keyword match.
        score += qMin(99.0, 8.0 * idf * std::log2(1.0 + inText));
        best = qMax(best, score);
      }
      if (best < 0) {
        // The word is reported as the user typed it, not as its stem.
        s.Missing << result.Words.value(i);
        continue;
      }
      ++s.Held;
      s.Score += best;
    }
    if (s.Held > 0) scored << s;
  }
  QStringList allStems;
  for (const QStringList& e : expanded) allStems << e;
  // If some page holds every query word, only such pages stay. Otherwise pages with fewer words
  // stay too, each with its missing words. With no page scored this is 0, which cannot equal the
  // stem count, as an empty query has already returned.
  const int most = std::accumulate(scored.cbegin(), scored.cend(), 0,
                                   [](int m, const TScored& s) { return qMax(m, s.Held); });
  result.AllWords = most == int(stems.size());
  if (result.AllWords)
    scored.erase(std::remove_if(scored.begin(), scored.end(),
                                [most](const TScored& s) { return s.Held < most; }),
                 scored.end());
  // The number of words held comes before the score, so a page with two words in its text outranks
  // one with a single word in its title. Equal pages keep the order in which they were added.
  std::stable_sort(scored.begin(), scored.end(), [](const TScored& a, const TScored& b) {
    if (a.Held != b.Held) return a.Held > b.Held;
    return a.Score > b.Score;
  });
  // The nearest topics: the best few of those holding the most words, then of fewer.
  constexpr int kNearest = 20;
  if (!result.AllWords && scored.size() > kNearest) scored.resize(kNearest);
  // Snippets are made only for the pages that remain, since each one scans the whole page text
  // again.
  for (const TScored& s : scored) {
    const TPage& page = pages_.at(s.Page);
    result.Hits << THelpHit{page.Url, page.Title, SnippetOf(page.Text, allStems),
                            result.AllWords ? QStringList() : s.Missing};
  }
  return result;
}

}  // namespace fvshell
