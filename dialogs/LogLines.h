// Lines of a warning log (TLogLines) and the set of them that keeps each line once
// (TLogLineSet). A line is its text, or a return's "ID # n: " and a text that many lines share
// (a check's fixed wording), so a run that writes a line for each of a hundred thousand returns
// makes no copy of the wording per line. Hashing, comparing and measuring go over a line's
// pieces without building its text. Lines taken whole into empty lines are shared with the
// lines they came from, not copied (a warning log takes a run's hundred thousand lines so).
//
// What it must never do: change, drop or reorder a line it was given.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <charconv>
#include <limits>

class TLogLines {
 public:
  qsizetype size() const { return head_.size() + tail_.size(); }
  bool isEmpty() const { return head_.isEmpty() && tail_.isEmpty(); }
  // The line's text.
  QString at(qsizetype i) const;
  // A line given as "ID #", its number and a text (the text is then its last piece).
  bool isNumbered(qsizetype i) const { return entry(i).counter != kPlain; }
  // Whether line i's text reads "ID # <number>: ...", however it was given.
  bool readsNumbered(qsizetype i) const;
  // The number of a line given numbered (isNumbered).
  qint64 counter(qsizetype i) const { return entry(i).counter; }
  bool isEmptyLine(qsizetype i) const {
    const Entry& e = entry(i);
    return e.counter == kPlain && e.text.isEmpty();
  }
  void append(const QString& line);
  // "ID # <counter>: <text>".
  void appendNumbered(int counter, const QString& text);
  void append(const TLogLines& lines, qsizetype i);  // line i of other lines
  // Empty lines take the other's lines shared; else they are added one by one.
  void append(const TLogLines& lines);
  void clear() {
    head_.clear();
    tail_.clear();
  }
  void reserve(qsizetype lines) { tail_.reserve(lines - head_.size()); }
  QStringList toStringList() const;

  // Calls piece(QStringView) for each piece of line i, in order: together they are its text.
  template <class F>
  void forEachPiece(qsizetype i, F&& piece) const {
    const Entry& e = entry(i);
    if (e.counter != kPlain) {
      char ascii[16];
      char16_t digits[16];
      const char* end = std::to_chars(ascii, ascii + sizeof ascii, e.counter).ptr;
      qsizetype n = 0;
      for (const char* p = ascii; p != end; ++p) digits[n++] = char16_t(*p);
      piece(QStringView(u"ID # "));
      piece(QStringView(digits, n));
      piece(QStringView(u": "));
    }
    piece(QStringView(e.text));
  }
  // Whether line i of a and line j of b have the same text.
  static bool same(const TLogLines& a, qsizetype i, const TLogLines& b, qsizetype j);
  // A hash of line i's text (the same for the same text however the line was given).
  size_t hash(qsizetype i) const;

  static constexpr qint64 kPlain = std::numeric_limits<qint64>::min();  // no "ID #"
  struct Entry {  // (of the lines' own; public for its type information below)
    qint64 counter = kPlain;
    QString text;
  };

 private:
  const Entry& entry(qsizetype i) const {
    return i < head_.size() ? head_.at(i) : tail_.at(i - head_.size());
  }
  QVector<Entry> head_;  // lines taken whole from other lines, shared with them, never written
  QVector<Entry> tail_;  // lines added after them
};
Q_DECLARE_TYPEINFO(TLogLines::Entry, Q_RELOCATABLE_TYPE);

// Lines of a TLogLines known by their place in it (the lines are passed to each call: the set
// keeps only places and hashes).
class TLogLineSet {
 public:
  // False when line i of `from` is already a line of `lines`; else true, and the line is
  // taken in as line `index` of the lines (the caller adds it there before the next call).
  bool add(const TLogLines& lines, const TLogLines& from, qsizetype i, qsizetype index);
  void clear();
  // Room for this many lines in all without growing.
  void reserve(qsizetype lines);

 private:
  struct Slot {  // (small: a set of a run's hundred thousand lines is touched all over)
    quint32 hash = 0;  // the low half of the line's hash
    qint32 index = -1;  // -1: free
  };
  void growTo(qsizetype slots);

  QVector<Slot> slots_;  // open addressing, a power of two in size, at most half full
  qsizetype used_ = 0;
};
