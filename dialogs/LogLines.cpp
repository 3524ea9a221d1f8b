// The warning log's lines and the set that keeps each once (see LogLines.h).
#include "dialogs/LogLines.h"

#include <QByteArrayView>
#include <QHash>
#include <charconv>

QString TLogLines::at(qsizetype i) const {
  const Entry& e = entry(i);
  if (e.counter == kPlain) return e.text;
  QString line;
  line.reserve(e.text.size() + 20);
  forEachPiece(i, [&line](QStringView piece) { line += piece; });
  return line;
}

void TLogLines::append(const QString& line) { tail_.push_back(Entry{kPlain, line}); }

void TLogLines::appendNumbered(int counter, const QString& text) {
  tail_.push_back(Entry{counter, text});
}

void TLogLines::append(const TLogLines& lines, qsizetype i) { tail_.push_back(lines.entry(i)); }

void TLogLines::append(const TLogLines& lines) {
  if (isEmpty()) {
    // Shared: neither side writes into the other's lines (what is added goes after them).
    if (lines.tail_.isEmpty()) {
      head_ = lines.head_;
    } else if (lines.head_.isEmpty()) {
      head_ = lines.tail_;
    } else {
      head_ = lines.head_;
      tail_ = lines.tail_;
    }
    return;
  }
  tail_.reserve(tail_.size() + lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) tail_.push_back(lines.entry(i));
}

QStringList TLogLines::toStringList() const {
  QStringList out;
  out.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) out << at(i);
  return out;
}

bool TLogLines::same(const TLogLines& a, qsizetype i, const TLogLines& b, qsizetype j) {
  const Entry& x = a.entry(i);
  const Entry& y = b.entry(j);
  // Two numbered lines: the number ends at the ':' (no digit is one), so the texts are the
  // same only with the same number and the same rest.
  if (x.counter != kPlain && y.counter != kPlain) return x.counter == y.counter && x.text == y.text;
  if (x.counter == kPlain && y.counter == kPlain) return x.text == y.text;
  return a.at(i) == b.at(j);
}

namespace log_lines_detail {

// The number and the rest of a plain line written as a numbered one would be ("ID # " and the
// number as std::to_chars writes an int, then ": "); false for any other line.
bool SplitNumbered(QStringView line, int* counter, QStringView* rest) {
  constexpr QStringView kHead = u"ID # ";
  if (!line.startsWith(kHead)) return false;
  qsizetype k = kHead.size();
  char ascii[16];
  int n = 0;
  if (k < line.size() && line[k] == u'-') ascii[n++] = '-', ++k;
  const qsizetype digitsFrom = k;
  while (k < line.size() && line[k].isDigit() && line[k].unicode() < 128 && n < 12)
    ascii[n++] = char(line[k++].unicode());
  if (k == digitsFrom || line.mid(k, 2) != u": ") return false;
  const auto parsed = std::from_chars(ascii, ascii + n, *counter);
  if (parsed.ec != std::errc() || parsed.ptr != ascii + n) return false;
  char again[16];
  const char* end = std::to_chars(again, again + sizeof again, *counter).ptr;
  if (QByteArrayView(again, end - again) != QByteArrayView(ascii, n)) return false;  // "05", "-0"
  *rest = line.mid(k + 2);
  return true;
}

size_t NumberedHash(qint64 counter, QStringView rest) {
  return qHash(rest, size_t(counter) * 0x9E3779B97F4A7C15ull + 1);
}

}  // namespace log_lines_detail

size_t TLogLines::hash(qsizetype i) const {
  // A plain line that reads as a numbered one hashes as that one does: the same text, the same
  // hash, however the line was given.
  const Entry& e = entry(i);
  if (e.counter != kPlain) return log_lines_detail::NumberedHash(e.counter, e.text);
  int counter = 0;
  QStringView rest;
  if (log_lines_detail::SplitNumbered(e.text, &counter, &rest))
    return log_lines_detail::NumberedHash(counter, rest);
  return qHash(QStringView(e.text), 0);
}

bool TLogLines::readsNumbered(qsizetype i) const {
  const Entry& e = entry(i);
  if (e.counter != kPlain) return true;
  int counter = 0;
  QStringView rest;
  return log_lines_detail::SplitNumbered(e.text, &counter, &rest);
}

bool TLogLineSet::add(const TLogLines& lines, const TLogLines& from, qsizetype i, qsizetype index) {
  const auto hash = static_cast<quint32>(from.hash(i));
  if (!slots_.isEmpty()) {
    const qsizetype mask = slots_.size() - 1;
    for (qsizetype k = qsizetype(hash) & mask; slots_[k].index >= 0; k = (k + 1) & mask)
      if (slots_[k].hash == hash && TLogLines::same(lines, slots_[k].index, from, i)) return false;
  }
  if (2 * (used_ + 1) > slots_.size()) growTo(qMax<qsizetype>(64, 2 * slots_.size()));
  const qsizetype mask = slots_.size() - 1;
  qsizetype k = qsizetype(hash) & mask;
  while (slots_[k].index >= 0) k = (k + 1) & mask;
  slots_[k] = Slot{hash, static_cast<qint32>(index)};
  ++used_;
  return true;
}

void TLogLineSet::clear() {
  slots_.clear();
  used_ = 0;
}

void TLogLineSet::reserve(qsizetype lines) {
  qsizetype size = qMax<qsizetype>(64, slots_.size());
  while (size < 2 * lines) size *= 2;
  if (size > slots_.size()) growTo(size);
}

void TLogLineSet::growTo(qsizetype size) {
  const QVector<Slot> old = std::move(slots_);
  slots_ = QVector<Slot>(size);
  const qsizetype mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.index < 0) continue;
    qsizetype k = qsizetype(s.hash) & mask;
    while (slots_[k].index >= 0) k = (k + 1) & mask;
    slots_[k] = s;
  }
}
