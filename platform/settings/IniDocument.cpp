// INI document: parsing, escaping and the line-preserving writer (see IniDocument.h).
#include "platform/settings/IniDocument.h"

#include <QStringDecoder>

#include "platform/settings/SettingsError.h"

namespace fvsettings {

namespace {

const QString kDefaultName = QStringLiteral("@");
const QString kDwordPrefix = QStringLiteral("dword:");
const QString kBase64Prefix = QStringLiteral("b64:");

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Trims only blanks and tabs: other white space (a no-break space) is part of the text.
QString trimBlanks(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.mid(b, e - b);
}

bool isControl(QChar c) {
  const char16_t u = c.unicode();
  return (u < 0x20 && u != u'\t') || u == 0x7F || u == 0x2028 || u == 0x2029;
}

bool hasControl(const QString& s) {
  for (QChar c : s)
    if (isControl(c)) return true;
  return false;
}

bool sameName(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString quoteDoubling(const QString& s) {
  QString out = s;
  out.replace(u'"', QStringLiteral("\"\""));
  return u'"' + out + u'"';
}

// Reads a quoted name at the start of s ("" doubles a quote); returns the length used.
qsizetype readQuoted(const QString& s, QString& out) {
  if (s.isEmpty() || s[0] != u'"') return -1;
  out.clear();
  for (qsizetype i = 1; i < s.size(); ++i) {
    if (s[i] == u'"') {
      if (i + 1 < s.size() && s[i + 1] == u'"') {
        out += u'"';
        ++i;
      } else {
        return i + 1;
      }
    } else {
      out += s[i];
    }
  }
  return -1;
}

void checkName(const QString& name, const char* what) {
  if (hasControl(name))
    throw SettingsError(QStringLiteral("A %1 name cannot hold a line break or a control character")
                            .arg(QLatin1String(what)));
}

}  // namespace

IniDocument::IniDocument() { sections_.push_back(Section{}); }

QString IniDocument::encodeName(const QString& name) {
  checkName(name, "value");
  if (name.isEmpty()) return kDefaultName;
  const bool plain = name != kDefaultName && !name.contains(u'=') && !isBlank(name.front()) &&
                     !isBlank(name.back()) && !name.front().isSpace() && !name.back().isSpace() &&
                     name[0] != u'"' && name[0] != u';' && name[0] != u'#' && name[0] != u'[';
  return plain ? name : quoteDoubling(name);
}

QString IniDocument::encodeValue(const IniValue& v) {
  if (v.isDword) return kDwordPrefix + QStringLiteral("%1").arg(v.dword, 8, 16, QLatin1Char('0'));
  const QString& t = v.text;
  if (t.isEmpty()) return t;
  if (hasControl(t)) return kBase64Prefix + QString::fromLatin1(t.toUtf8().toBase64());
  const bool quote = t.front().isSpace() || t.back().isSpace() || t[0] == u'"' ||
                     t.startsWith(kDwordPrefix, Qt::CaseInsensitive) ||
                     t.startsWith(kBase64Prefix, Qt::CaseInsensitive);
  return quote ? u'"' + t + u'"' : t;
}

IniValue IniDocument::decodeValue(const QString& raw) {
  if (raw.size() >= 2 && raw.front() == u'"' && raw.back() == u'"')
    return IniValue::ofText(raw.mid(1, raw.size() - 2));
  if (raw.startsWith(kDwordPrefix, Qt::CaseInsensitive)) {
    const QString hex = raw.mid(kDwordPrefix.size());
    bool ok = false;
    const qulonglong n = hex.toULongLong(&ok, 16);
    if (ok && !hex.isEmpty() && hex.size() <= 8 && hex[0] != u'+' && hex[0] != u'-')
      return IniValue::ofDword(static_cast<quint32>(n));
  } else if (raw.startsWith(kBase64Prefix, Qt::CaseInsensitive)) {
    const auto decoded = QByteArray::fromBase64Encoding(raw.mid(kBase64Prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded) {
      QStringDecoder utf8(QStringDecoder::Utf8);
      QString text = utf8.decode(*decoded);
      if (!utf8.hasError()) return IniValue::ofText(text);
    }
  }
  return IniValue::ofText(raw);
}

QString IniDocument::encodeSectionHeader(const QString& name) {
  checkName(name, "section");
  const bool quote = name.startsWith(u'"') ||
                     (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace()));
  return u'[' + (quote ? quoteDoubling(name) : name) + u']';
}

IniDocument IniDocument::parse(const QByteArray& bytesIn) {
  IniDocument doc;
  QByteArray bytes = bytesIn;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    doc.bom_ = true;
    bytes.remove(0, 3);
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  const qsizetype firstBreak = text.indexOf(u'\n');
  if (firstBreak > 0 && text[firstBreak - 1] == u'\r') doc.eol_ = QStringLiteral("\r\n");

  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  for (QString line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    const QString t = trimBlanks(line);
    Line entry;
    entry.raw = line;
    if (t.startsWith(u'[') && t.endsWith(u']') && t.size() >= 2) {
      QString name = trimBlanks(t.mid(1, t.size() - 2));
      QString quoted;
      if (readQuoted(name, quoted) == name.size()) name = quoted;
      Section s;
      s.name = name;
      s.hasHeader = true;
      s.headerRaw = line;
      doc.sections_.push_back(s);
      continue;
    }
    if (!t.isEmpty() && t[0] != u';' && t[0] != u'#') {
      QString name;
      qsizetype rest = -1;
      if (t[0] == u'"') {
        const qsizetype used = readQuoted(t, name);
        if (used > 0) {
          qsizetype i = used;
          while (i < t.size() && isBlank(t[i])) ++i;
          if (i < t.size() && t[i] == u'=') rest = i + 1;
        }
      } else {
        const qsizetype eq = t.indexOf(u'=');
        if (eq >= 0) {
          name = trimBlanks(t.left(eq));
          if (name == kDefaultName) name.clear();
          rest = eq + 1;
        }
      }
      if (rest >= 0) {
        entry.isValue = true;
        entry.name = name;
        entry.value = decodeValue(trimBlanks(t.mid(rest)));
      }
    }
    doc.sections_.back().lines.push_back(entry);
  }
  return doc;
}

QByteArray IniDocument::serialize() const {
  QString out;
  for (const Section& s : sections_) {
    if (s.hasHeader) out += s.headerRaw + eol_;
    for (const Line& l : s.lines) out += l.raw + eol_;
  }
  QByteArray bytes = out.toUtf8();
  if (bom_) bytes.prepend("\xEF\xBB\xBF");
  return bytes;
}

IniDocument::Section* IniDocument::findSection(const QString& name) {
  for (Section& s : sections_)
    if ((s.hasHeader || name.isEmpty()) && sameName(s.name, name)) return &s;
  return nullptr;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const {
  return const_cast<IniDocument*>(this)->findSection(name);
}

IniDocument::Line* IniDocument::findLine(const QString& section, const QString& name) {
  // A section may appear more than once in a hand-edited file: the first value wins.
  for (Section& s : sections_) {
    if (!(s.hasHeader || section.isEmpty()) || !sameName(s.name, section)) continue;
    for (Line& l : s.lines)
      if (l.isValue && sameName(l.name, name)) return &l;
  }
  return nullptr;
}

bool IniDocument::hasSection(const QString& section) const {
  if (section.isEmpty()) return !valueNames(section).isEmpty();
  return findSection(section) != nullptr;
}

QStringList IniDocument::sectionNames() const {
  QStringList names;
  for (const Section& s : sections_) {
    if (!s.hasHeader && valueNames(QString()).isEmpty()) continue;
    bool seen = false;
    for (const QString& n : names) seen = seen || sameName(n, s.name);
    if (!seen) names << s.name;
  }
  return names;
}

QStringList IniDocument::valueNames(const QString& section) const {
  QStringList names;
  for (const Section& s : sections_) {
    if (!(s.hasHeader || section.isEmpty()) || !sameName(s.name, section)) continue;
    for (const Line& l : s.lines) {
      if (!l.isValue) continue;
      bool seen = false;
      for (const QString& n : names) seen = seen || sameName(n, l.name);
      if (!seen) names << l.name;
    }
  }
  return names;
}

std::optional<IniValue> IniDocument::value(const QString& section, const QString& name) const {
  if (const Line* l = const_cast<IniDocument*>(this)->findLine(section, name)) return l->value;
  return std::nullopt;
}

IniDocument::Section& IniDocument::ensureSection(const QString& name) {
  if (Section* s = findSection(name)) return *s;
  Section s;
  s.name = name;
  s.hasHeader = true;
  s.headerRaw = encodeSectionHeader(name);
  // A blank line between sections, unless the file is empty or already ends with one.
  Section& last = sections_.back();
  const bool fileEmpty = sections_.size() == 1 && last.lines.isEmpty();
  const bool endsBlank = !last.lines.isEmpty() && trimBlanks(last.lines.back().raw).isEmpty();
  if (!fileEmpty && !endsBlank) last.lines.push_back(Line{});
  sections_.push_back(s);
  return sections_.back();
}

bool IniDocument::addSection(const QString& section) {
  checkName(section, "section");
  if (section.isEmpty() || findSection(section)) return false;
  ensureSection(section);
  return true;
}

bool IniDocument::setValue(const QString& section, const QString& name, const IniValue& value) {
  checkName(section, "section");
  const QString raw = encodeName(name) + u'=' + encodeValue(value);
  if (Line* l = findLine(section, name)) {
    if (l->value == value) return false;
    l->value = value;
    l->raw = encodeName(l->name) + u'=' + encodeValue(value);  // keeps the first spelling
    return true;
  }
  Section& s = ensureSection(section);
  // After the last line that is not blank, so that a blank separator stays at the end.
  qsizetype at = s.lines.size();
  while (at > 0 && trimBlanks(s.lines[at - 1].raw).isEmpty()) --at;
  Line l;
  l.isValue = true;
  l.raw = raw;
  l.name = name;
  l.value = value;
  s.lines.insert(at, l);
  return true;
}

bool IniDocument::removeValue(const QString& section, const QString& name) {
  bool removed = false;
  for (Section& s : sections_) {
    if (!(s.hasHeader || section.isEmpty()) || !sameName(s.name, section)) continue;
    for (qsizetype i = s.lines.size() - 1; i >= 0; --i) {
      if (s.lines[i].isValue && sameName(s.lines[i].name, name)) {
        s.lines.removeAt(i);
        removed = true;
      }
    }
  }
  return removed;
}

}  // namespace fvsettings
