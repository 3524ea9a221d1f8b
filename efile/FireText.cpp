// The printable-ASCII folding of the texts placed in the IRS FIRE records.
#include "efile/FireText.h"

#include <QList>

namespace fire {

namespace fire_text_detail {

// Letters without a canonical decomposition and the typographic punctuation that word
// processors put in place of the plain characters.
struct Fold {
  char16_t from;
  const char* to;
};
// clang-format off
constexpr Fold kFolds[] = {
    // letters
    {u'\u00DF', "SS"}, {u'\u1E9E', "SS"},                      // sharp s
    {u'\u00C6', "AE"}, {u'\u00E6', "ae"}, {u'\u0152', "OE"}, {u'\u0153', "oe"},
    {u'\u00D8', "O"},  {u'\u00F8', "o"},                        // slashed o
    {u'\u0110', "D"},  {u'\u0111', "d"},  {u'\u00D0', "D"},  {u'\u00F0', "d"},
    {u'\u00DE', "TH"}, {u'\u00FE', "th"},                       // thorn
    {u'\u0141', "L"},  {u'\u0142', "l"},  {u'\u013F', "L"},  {u'\u0140', "l"},
    {u'\u0126', "H"},  {u'\u0127', "h"},  {u'\u0166', "T"},  {u'\u0167', "t"},
    {u'\u0132', "IJ"}, {u'\u0133', "ij"}, {u'\u0131', "i"},    // dotless i
    // spaces: no-break, en, em, thin, narrow no-break; the soft hyphen is an invisible break
    {u'\u00A0', " "},  {u'\u2002', " "},  {u'\u2003', " "},  {u'\u2009', " "},
    {u'\u202F', " "},  {u'\u00AD', ""},
    // hyphens and dashes, single and double quotes, the ellipsis
    {u'\u2010', "-"},  {u'\u2011', "-"},  {u'\u2012', "-"},  {u'\u2013', "-"},
    {u'\u2014', "-"},  {u'\u2015', "-"},
    {u'\u2018', "'"},  {u'\u2019', "'"},  {u'\u201A', "'"},  {u'\u201B', "'"},
    {u'\u201C', "\""}, {u'\u201D', "\""}, {u'\u201E', "\""},
    {u'\u2026', "..."},
};
// clang-format on

const char* TableFold(char16_t c) {
  for (const Fold& f : kFolds)
    if (f.from == c) return f.to;
  return nullptr;
}

bool IsMark(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
      return true;
    default:
      return false;
  }
}

// A letter with accents: its canonical decomposition is one ASCII letter followed by
// combining marks only. Empty when the character is anything else.
QByteArray Decomposed(char32_t c) {
  const QString nfd = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
  QByteArray base;
  for (char32_t d : nfd.toUcs4()) {
    if (d < 0x80 && base.isEmpty() && QChar::isLetter(d)) {
      base += static_cast<char>(d);
    } else if (!IsMark(d) || base.isEmpty()) {
      return {};
    }
  }
  return base;
}

}  // namespace fire_text_detail

bool FoldToAscii(const QString& text, QByteArray& out, QString* refused) {
  out.clear();
  out.reserve(text.size());
  const QList<uint> codes = text.toUcs4();
  for (const uint code : codes) {
    const auto c = static_cast<char32_t>(code);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    // Controls (line breaks, tabs, DEL and the C1 range) would break the record layout.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      out += ' ';
      continue;
    }
    if (c <= 0xFFFF) {
      if (const char* to = fire_text_detail::TableFold(static_cast<char16_t>(c))) {
        out += to;
        continue;
      }
    }
    const QByteArray base = fire_text_detail::Decomposed(c);
    if (base.isEmpty()) {
      if (refused) *refused = QString::fromUcs4(&c, 1);
      return false;
    }
    out += base;
  }
  return true;
}

bool PutPlainUpper(char* to, qsizetype room, const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() >= 0x7F) return false;
  const qsizetype n = qMin(text.size(), room);
  const QChar* from = text.constData();
  for (qsizetype i = 0; i < n; ++i) {
    const char ch = char(from[i].unicode());
    to[i] = ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
  }
  return true;
}

}  // namespace fire
