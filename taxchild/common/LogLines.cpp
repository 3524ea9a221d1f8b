// The warning log's lines and the set that keeps each once (see LogLines.h).
#include "taxchild/common/LogLines.h"

// Stores log lines as plain text or as a counter with text, and spells out the full line only when
// asked. TLogLineSet finds repeats by open addressing and keeps just a hash and a line index, so
// add must be given the store those indexes refer to. A line hashes the same in either form
// because the hash runs over its spelled-out pieces.
QString TLogLines::at(qsizetype i) const {
  const Entry& e = entries_[i];
  if (e.counter == kPlain) return e.text;
  QString line;
  line.reserve(e.text.size() + 20);
  forEachPiece(i, [&line](QStringView piece) { line += piece; });
  return line;
}

void TLogLines::append(const QString& line) { entries_.push_back(Entry{kPlain, line}); }

void TLogLines::appendNumbered(int counter, const QString& text) {
  entries_.push_back(Entry{counter, text});
}

void TLogLines::append(const TLogLines& lines, qsizetype i) {
  entries_.push_back(lines.entries_[i]);
}

void TLogLines::append(const TLogLines& lines) { entries_ += lines.entries_; }

QStringList TLogLines::toStringList() const {
  QStringList out;
  out.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) out << at(i);
  return out;
}

bool TLogLines::same(const TLogLines& a, qsizetype i, const TLogLines& b, qsizetype j) {
  const Entry& x = a.entries_[i];
  const Entry& y = b.entries_[j];
  // Two numbered lines: the number ends at the ':' (no digit is one), so the texts are the
  // same only with the same number and the same rest.
  if (x.counter != kPlain && y.counter != kPlain) return x.counter == y.counter && x.text == y.text;
  if (x.counter == kPlain && y.counter == kPlain) return x.text == y.text;
  // A plain line may spell out exactly what a numbered one stands for, so a mixed pair is compared
  // as full text.
  return a.at(i) == b.at(j);
}

size_t TLogLines::hash(qsizetype i) const {
  // FNV-1a over the UTF-16 units, piece by piece.
  quint64 h = 14695981039346656037ull;
  forEachPiece(i, [&h](QStringView piece) {
    for (const QChar c : piece) {
      h ^= c.unicode();
      h *= 1099511628211ull;
    }
  });
  // The high half is folded in because the set picks slots by the low bits.
  return size_t(h ^ (h >> 32));
}

bool TLogLineSet::add(const TLogLines& lines, const TLogLines& from, qsizetype i, qsizetype index) {
  const size_t hash = from.hash(i);
  if (!slots_.isEmpty()) {
    // The size is a power of two, so the mask acts as a remainder: with 64 slots, hash 130 starts
    // at slot 2.
    const qsizetype mask = slots_.size() - 1;
    for (qsizetype k = qsizetype(hash) & mask; slots_[k].index >= 0; k = (k + 1) & mask)
      if (slots_[k].hash == hash && TLogLines::same(lines, slots_[k].index, from, i)) return false;
  }
  // At most half the slots are filled, so a probe always meets an empty one: 64 slots take 32
  // lines, and the 33rd grows them to 128.
  if (2 * (used_ + 1) > slots_.size()) growTo(qMax<qsizetype>(64, 2 * slots_.size()));
  const qsizetype mask = slots_.size() - 1;
  qsizetype k = qsizetype(hash) & mask;
  while (slots_[k].index >= 0) k = (k + 1) & mask;
  slots_[k] = Slot{hash, index};
  ++used_;
  return true;
}

void TLogLineSet::clear() {
  slots_.clear();
  used_ = 0;
}

void TLogLineSet::reserve(qsizetype lines) {
  // Doubling keeps the power of two: from an empty set, 100 lines give 256 slots.
  qsizetype size = qMax<qsizetype>(64, slots_.size());
  while (size < 2 * lines) size *= 2;
  if (size > slots_.size()) growTo(size);
}

void TLogLineSet::growTo(qsizetype size) {
  const QVector<Slot> old = std::move(slots_);
  slots_ = QVector<Slot>(size);
  const qsizetype mask = slots_.size() - 1;
  // The entries are known to differ, so the stored hash is enough to place them again and no text
  // is compared.
  for (const Slot& s : old) {
    if (s.index < 0) continue;
    qsizetype k = qsizetype(s.hash) & mask;
    while (slots_[k].index >= 0) k = (k + 1) & mask;
    slots_[k] = s;
  }
}
