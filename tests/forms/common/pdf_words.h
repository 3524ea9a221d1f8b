// The words of a PDF the form-image tests print, read back with their boxes in points through
// `pdftotext -bbox` (poppler), with the page sizes. It only reads: an empty list means the tool
// is missing or failed, and the tests skip their position checks then.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

namespace formtest {

// A word of a PDF page with its box in points (from the page's top left) and its page (from 0).
struct PdfWord {
  QString Text;
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  int Page = 0;
  double Height() const { return YMax - YMin; }
};

// The words of the PDF at `path` in reading order; the page sizes go to `pages` when given.
inline std::vector<PdfWord> PdfWords(const QString& path, QList<QSizeF>* pages = nullptr) {
  QProcess p;
  p.start("pdftotext", {"-bbox", path, "-"});
  if (!p.waitForFinished(20000)) return {};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<PdfWord> words;
  static const QRegularExpression tag(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  int page = -1;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (!m.captured(1).isEmpty()) {
      ++page;
      if (pages) *pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
      continue;
    }
    words.push_back({m.captured(7), m.captured(3).toDouble(), m.captured(4).toDouble(),
                     m.captured(5).toDouble(), m.captured(6).toDouble(), page});
  }
  return words;
}

// The `nth` word (from 0) that reads `text`, or none.
inline const PdfWord* NthWord(const std::vector<PdfWord>& words, const QString& text, int nth = 0) {
  for (const PdfWord& w : words)
    if (w.Text == text && nth-- == 0) return &w;
  return nullptr;
}

// The middle (in points) of a heading whose words stand on one line from its first word on; each
// word missing from that line is a failure. -1 when the first word is not there at all.
inline double HeadingMiddle(const std::vector<PdfWord>& words,
                            const std::vector<const char*>& heading) {
  const PdfWord* first = heading.empty() ? nullptr : NthWord(words, heading.front());
  EXPECT_TRUE(first);
  if (!first) return -1;
  double right = first->XMax;
  for (const char* h : heading) {
    bool found = false;
    for (const PdfWord& word : words)
      if (word.Text == h && std::abs(word.YMin - first->YMin) < 1 && word.XMin >= first->XMin) {
        found = true;
        right = std::max(right, word.XMax);
      }
    EXPECT_TRUE(found) << h;
  }
  return (first->XMin + right) / 2;
}

// Points from the page's left edge of a place given in inches from a report's left margin (half
// an inch from the edge).
inline double ReportX(double inches) { return (0.5 + inches) * 72; }

// A word and where its box stands: its left edge, its right edge (right-aligned items) or its
// middle (centred items), in inches from the report's left margin. `nth` picks among equal
// words, from the top of the page.
enum class Edge { Left, Right, Middle };
struct WordPlace {
  const char* word;
  double inches;
  Edge edge;
  int nth = 0;
};

// Each word of `places` stands at its place, found by `find` (words, text, nth), within 2.5
// points; and no word of the page passes the report's margins (half an inch each side).
template <class Find>
void ExpectWordPlaces(const std::vector<PdfWord>& words, const std::vector<WordPlace>& places,
                      Find find) {
  for (const WordPlace& p : places) {
    SCOPED_TRACE(p.word);
    const PdfWord* word = find(words, p.word, p.nth);
    EXPECT_TRUE(word);
    if (!word) continue;
    const double at = p.edge == Edge::Left    ? word->XMin
                      : p.edge == Edge::Right ? word->XMax
                                              : (word->XMin + word->XMax) / 2;
    EXPECT_NEAR(at, ReportX(p.inches), 2.5);
  }
  for (const PdfWord& word : words) {
    SCOPED_TRACE(word.Text.toStdString());
    EXPECT_GE(word.XMin, ReportX(0) - 1);
    EXPECT_LE(word.XMax, ReportX(7.5) + 1);
  }
}

}  // namespace formtest
