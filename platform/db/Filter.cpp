// Filter compiler: tokenizer, parser and SQL writer (see Filter.h). The SQL it writes holds
// only keywords, operators, quoted column names and placeholders; every value is bound.
#include "platform/db/Filter.h"

#include <QRegularExpression>
#include <memory>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Values.h"

namespace fvdb {

namespace {

enum class Tok { End, Word, Bracketed, Text, Number, Op, LParen, RParen, Sign };
enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

struct Token {
  Tok kind = Tok::End;
  QString text;  // word, text value, number as written, operator, sign
  int pos = 0;   // 1-based
};

struct Operand {
  enum Kind { Field, Text, Number, Bool, Null } kind = Text;
  QString text;  // Text: the value; Number: as written
  bool boolValue = false;
  FilterColumn column;
  int pos = 0;
};

struct Node {
  enum Kind { And, Or, Not, Compare, Truth, Const } kind = Const;
  std::vector<std::unique_ptr<Node>> kids;
  Operand lhs, rhs;  // Compare; Truth uses lhs (a Boolean field)
  Op op = Op::Eq;
  bool constValue = false;
};

[[noreturn]] void fail(const QString& source, int pos, const QString& what) {
  throw DbError(
      ErrorCode::General,
      QStringLiteral("%1 at position %2 of the filter \"%3\"").arg(what).arg(pos).arg(source));
}

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

std::vector<Token> tokenize(const QString& s) {
  std::vector<Token> out;
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n) {
    const QChar c = s[i];
    const int pos = static_cast<int>(i) + 1;
    if (c.isSpace()) {
      ++i;
    } else if (c == u'\'' || c == u'"') {
      QString value;
      qsizetype j = i + 1;
      for (;;) {
        if (j >= n) fail(s, pos, QStringLiteral("Unterminated text"));
        if (s[j] == c) {
          if (j + 1 < n && s[j + 1] == c) {
            value += c;
            j += 2;
            continue;
          }
          break;
        }
        value += s[j++];
      }
      out.push_back({Tok::Text, value, pos});
      i = j + 1;
    } else if (c == u'[') {
      const qsizetype close = s.indexOf(u']', i + 1);
      if (close < 0) fail(s, pos, QStringLiteral("Unterminated field name"));
      out.push_back({Tok::Bracketed, s.mid(i + 1, close - i - 1).trimmed(), pos});
      i = close + 1;
    } else if (isAsciiDigit(c) || (c == u'.' && i + 1 < n && isAsciiDigit(s[i + 1]))) {
      qsizetype j = i;
      while (j < n && isAsciiDigit(s[j])) ++j;
      if (j < n && s[j] == u'.') {
        ++j;
        while (j < n && isAsciiDigit(s[j])) ++j;
      }
      if (j < n && (isWordChar(s[j]) || s[j] == u'.'))
        fail(s, pos, QStringLiteral("Invalid number"));
      out.push_back({Tok::Number, s.mid(i, j - i), pos});
      i = j;
    } else if (isWordStart(c)) {
      qsizetype j = i;
      while (j < n && isWordChar(s[j])) ++j;
      out.push_back({Tok::Word, s.mid(i, j - i), pos});
      i = j;
    } else if (c == u'<' || c == u'>' || c == u'=') {
      QString op(c);
      if (c == u'<' && i + 1 < n && (s[i + 1] == u'>' || s[i + 1] == u'=')) op += s[i + 1];
      if (c == u'>' && i + 1 < n && s[i + 1] == u'=') op += s[i + 1];
      out.push_back({Tok::Op, op, pos});
      i += op.size();
    } else if (c == u'(') {
      out.push_back({Tok::LParen, QStringLiteral("("), pos});
      ++i;
    } else if (c == u')') {
      out.push_back({Tok::RParen, QStringLiteral(")"), pos});
      ++i;
    } else if (c == u'-' || c == u'+') {
      out.push_back({Tok::Sign, QString(c), pos});
      ++i;
    } else {
      fail(s, pos, QStringLiteral("Unexpected character '%1'").arg(c));
    }
  }
  out.push_back({Tok::End, QString(), static_cast<int>(n) + 1});
  return out;
}

bool isKeyword(const Token& t, const char* word) {
  return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

Op opOf(const QString& s) {
  if (s == u"=") return Op::Eq;
  if (s == u"<>") return Op::Ne;
  if (s == u"<") return Op::Lt;
  if (s == u"<=") return Op::Le;
  if (s == u">") return Op::Gt;
  return Op::Ge;
}

class Parser {
 public:
  Parser(const QString& source, const FilterFieldResolver& resolve)
      : src_(source), resolve_(resolve), toks_(tokenize(source)) {}

  std::unique_ptr<Node> parseAll() {
    auto node = parseOr();
    if (peek().kind != Tok::End)
      fail(src_, peek().pos, QStringLiteral("Unexpected '%1'").arg(peek().text));
    return node;
  }

 private:
  const Token& peek() const { return toks_[at_]; }
  const Token& next() { return toks_[at_++]; }

  std::unique_ptr<Node> parseOr() { return parseChain(Node::Or, "OR", &Parser::parseAnd); }
  std::unique_ptr<Node> parseAnd() { return parseChain(Node::And, "AND", &Parser::parseNot); }

  std::unique_ptr<Node> parseChain(Node::Kind kind, const char* word,
                                   std::unique_ptr<Node> (Parser::*part)()) {
    auto first = (this->*part)();
    if (!isKeyword(peek(), word)) return first;
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->kids.push_back(std::move(first));
    while (isKeyword(peek(), word)) {
      next();
      node->kids.push_back((this->*part)());
    }
    return node;
  }

  std::unique_ptr<Node> parseNot() {
    if (isKeyword(peek(), "NOT")) {
      next();
      auto node = std::make_unique<Node>();
      node->kind = Node::Not;
      node->kids.push_back(parseNot());
      return node;
    }
    return parsePrimary();
  }

  std::unique_ptr<Node> parsePrimary() {
    if (peek().kind == Tok::LParen) {
      next();
      auto inner = parseOr();
      if (peek().kind != Tok::RParen) fail(src_, peek().pos, QStringLiteral("')' expected"));
      next();
      return inner;
    }
    Operand lhs = parseOperand();
    if (peek().kind != Tok::Op) {
      // A condition on its own: a Boolean field, TRUE or FALSE.
      auto node = std::make_unique<Node>();
      if (lhs.kind == Operand::Field && lhs.column.type == FieldType::Boolean) {
        node->kind = Node::Truth;
        node->lhs = lhs;
        return node;
      }
      if (lhs.kind == Operand::Bool) {
        node->kind = Node::Const;
        node->constValue = lhs.boolValue;
        return node;
      }
      fail(src_, peek().pos, QStringLiteral("Comparison operator expected"));
    }
    const Op op = opOf(next().text);
    auto node = std::make_unique<Node>();
    node->kind = Node::Compare;
    node->lhs = lhs;
    node->op = op;
    node->rhs = parseOperand();
    return node;
  }

  Operand parseOperand() {
    const Token t = next();
    Operand o;
    o.pos = t.pos;
    switch (t.kind) {
      case Tok::Text:
        o.kind = Operand::Text;
        o.text = t.text;
        return o;
      case Tok::Number:
        o.kind = Operand::Number;
        o.text = t.text;
        return o;
      case Tok::Sign:
        if (peek().kind != Tok::Number)
          fail(src_, t.pos, QStringLiteral("Number expected after '%1'").arg(t.text));
        o.kind = Operand::Number;
        o.text = (t.text == u"-" ? QStringLiteral("-") : QString()) + next().text;
        return o;
      case Tok::Word:
        if (isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
          o.kind = Operand::Bool;
          o.boolValue = isKeyword(t, "TRUE");
          return o;
        }
        if (isKeyword(t, "NULL")) {
          o.kind = Operand::Null;
          return o;
        }
        if (isKeyword(t, "AND") || isKeyword(t, "OR") || isKeyword(t, "NOT"))
          fail(src_, t.pos, QStringLiteral("Field or value expected"));
        [[fallthrough]];
      case Tok::Bracketed: {
        const auto column = resolve_ ? resolve_(t.text) : std::nullopt;
        if (!column) fail(src_, t.pos, QStringLiteral("Field '%1' not found").arg(t.text));
        o.kind = Operand::Field;
        o.column = *column;
        return o;
      }
      case Tok::End:
        fail(src_, t.pos, QStringLiteral("Field or value expected at the end"));
      default:
        fail(src_, t.pos, QStringLiteral("Field or value expected"));
    }
  }

  const QString& src_;
  const FilterFieldResolver& resolve_;
  std::vector<Token> toks_;
  size_t at_ = 0;
};

Op negated(Op op) {
  switch (op) {
    case Op::Eq:
      return Op::Ne;
    case Op::Ne:
      return Op::Eq;
    case Op::Lt:
      return Op::Ge;
    case Op::Le:
      return Op::Gt;
    case Op::Gt:
      return Op::Le;
    case Op::Ge:
      return Op::Lt;
  }
  return op;
}

Op mirrored(Op op) {
  switch (op) {
    case Op::Lt:
      return Op::Gt;
    case Op::Le:
      return Op::Ge;
    case Op::Gt:
      return Op::Lt;
    case Op::Ge:
      return Op::Le;
    default:
      return op;
  }
}

QLatin1String opText(Op op) {
  switch (op) {
    case Op::Eq:
      return QLatin1String("=");
    case Op::Ne:
      return QLatin1String("<>");
    case Op::Lt:
      return QLatin1String("<");
    case Op::Le:
      return QLatin1String("<=");
    case Op::Gt:
      return QLatin1String(">");
    case Op::Ge:
      return QLatin1String(">=");
  }
  return QLatin1String("=");
}

// Whether "a op b" holds, given a's comparison with b (<0, 0, >0).
bool holds(Op op, int cmp) {
  switch (op) {
    case Op::Eq:
      return cmp == 0;
    case Op::Ne:
      return cmp != 0;
    case Op::Lt:
      return cmp < 0;
    case Op::Le:
      return cmp <= 0;
    case Op::Gt:
      return cmp > 0;
    case Op::Ge:
      return cmp >= 0;
  }
  return false;
}

// Storage families whose values compare directly with each other.
int family(FieldType t) {
  switch (t) {
    case FieldType::String:
    case FieldType::Memo:
      return 1;
    case FieldType::Boolean:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Float:
      return 2;
    case FieldType::Currency:
      return 3;
    case FieldType::Date:
    case FieldType::DateTime:
      return 4;
    case FieldType::Blob:
      return 0;
  }
  return 0;
}

const QRegularExpression& plainWord() {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re;
}

class Writer {
 public:
  Writer(const QString& source, const FilterOptions& options) : src_(source), opt_(options) {}

  QString write(const Node& n, bool negate) {
    switch (n.kind) {
      case Node::And:
      case Node::Or: {
        const bool isAnd = (n.kind == Node::And) != negate;  // De Morgan under NOT
        QStringList parts;
        for (const auto& k : n.kids) parts << write(*k, negate);
        return u'(' + parts.join(isAnd ? QLatin1String(" AND ") : QLatin1String(" OR ")) + u')';
      }
      case Node::Not:
        return write(*n.kids[0], !negate);
      case Node::Const:
        return (n.constValue != negate) ? QStringLiteral("1") : QStringLiteral("0");
      case Node::Truth: {
        Operand f;
        f.kind = Operand::Bool;
        f.boolValue = false;
        f.pos = n.lhs.pos;
        return compare(n.lhs, negate ? Op::Eq : Op::Ne, f);
      }
      case Node::Compare:
        return compare(n.lhs, negate ? negated(n.op) : n.op, n.rhs);
    }
    return QString();
  }

  CompiledFilter result(const QString& sql) const {
    CompiledFilter f;
    f.sql = sql;
    f.values = values_;
    if (!opt_.paramPrefix.isEmpty())
      for (int i = 0; i < values_.size(); ++i)
        f.params.insert(opt_.paramPrefix + QString::number(i + 1), values_[i]);
    return f;
  }

 private:
  QString bind(const QVariant& v) {
    values_ << v;
    return opt_.paramPrefix.isEmpty() ? QStringLiteral("?")
                                      : u':' + opt_.paramPrefix + QString::number(values_.size());
  }

  QString column(const FilterColumn& c) const {
    QString name = c.name;
    name.replace(u'"', QStringLiteral("\"\""));
    const QString quoted = u'"' + name + u'"';
    return opt_.columnQualifier.isEmpty()
               ? quoted
               : u'"' + opt_.columnQualifier + QStringLiteral("\".") + quoted;
  }

  QLatin1String collation() const {
    return opt_.caseInsensitive ? QLatin1String(" COLLATE NOCASE")
                                : QLatin1String(" COLLATE BINARY");
  }

  QVariant literalValue(const Operand& o) const {
    switch (o.kind) {
      case Operand::Text:
        return o.text;
      case Operand::Bool:
        return qlonglong(o.boolValue ? 1 : 0);
      case Operand::Number: {
        bool ok = false;
        const qlonglong i = o.text.toLongLong(&ok);
        if (ok) return i;
        return o.text.toDouble();
      }
      default:
        return QVariant();
    }
  }

  [[noreturn]] void badValue(const Operand& value, const FilterColumn& c) const {
    const QString shown = value.kind == Operand::Bool
                              ? (value.boolValue ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                              : value.text;
    fail(src_, value.pos,
         QStringLiteral("'%1' is not a valid value for field '%2'").arg(shown, c.name));
  }

  // The value of a literal in the stored form of the column.
  QVariant storedValue(const Operand& v, const FilterColumn& c) const {
    switch (c.type) {
      case FieldType::String:
      case FieldType::Memo:
        if (v.kind == Operand::Bool) badValue(v, c);
        return v.text;
      case FieldType::Boolean:
        if (v.kind == Operand::Bool) return qlonglong(v.boolValue ? 1 : 0);
        if (v.kind == Operand::Number) return qlonglong(v.text.toDouble() != 0 ? 1 : 0);
        if (v.text.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
          return qlonglong(1);
        if (v.text.trimmed().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
          return qlonglong(0);
        badValue(v, c);
      case FieldType::Integer:
      case FieldType::SmallInt:
      case FieldType::AutoInc:
      case FieldType::Float: {
        if (v.kind == Operand::Bool) badValue(v, c);
        bool ok = false;
        const QString t = v.text.trimmed();
        const qlonglong i = t.toLongLong(&ok);
        if (ok) return c.type == FieldType::Float ? QVariant(double(i)) : QVariant(i);
        const double d = t.toDouble(&ok);
        if (!ok) badValue(v, c);
        return d;
      }
      case FieldType::Currency: {
        if (v.kind == Operand::Bool) badValue(v, c);
        const auto money = Currency::parse(v.text);
        if (!money) badValue(v, c);
        return qlonglong(money->stored());
      }
      case FieldType::Date:
      case FieldType::DateTime: {
        if (v.kind == Operand::Number) {
          bool ok = false;
          const double d = v.text.toDouble(&ok);
          if (ok) return d;
        } else if (v.kind == Operand::Text) {
          if (const auto d = parseDateTimeText(v.text)) return *d;
        }
        badValue(v, c);
      }
      case FieldType::Blob:
        break;
    }
    fail(src_, v.pos, QStringLiteral("Field '%1' cannot be compared").arg(c.name));
  }

  QString compare(Operand l, Op op, Operand r) {
    if (l.kind != Operand::Field && r.kind == Operand::Field) {
      std::swap(l, r);
      op = mirrored(op);
    }
    if (l.kind != Operand::Field) {
      // Two values: compared by the database, both bound.
      if (l.kind == Operand::Null || r.kind == Operand::Null)
        fail(src_, (l.kind == Operand::Null ? l : r).pos,
             QStringLiteral("NULL can only be compared with a field"));
      const QString a = bind(literalValue(l));
      return a + u' ' + opText(op) + u' ' + bind(literalValue(r));
    }
    const FilterColumn& c = l.column;
    if (c.type == FieldType::Blob)
      fail(src_, l.pos, QStringLiteral("Field '%1' cannot be compared").arg(c.name));
    const QString col = column(c);
    const bool text = isTextType(c.type);

    if (r.kind == Operand::Field) {
      if (family(r.column.type) != family(c.type))
        fail(src_, r.pos,
             QStringLiteral("Fields '%1' and '%2' cannot be compared").arg(c.name, r.column.name));
      return col + u' ' + opText(op) + u' ' + column(r.column) +
             (text ? collation() : QLatin1String());
    }

    if (r.kind == Operand::Null) {
      if (op != Op::Eq && op != Op::Ne)
        fail(src_, r.pos, QStringLiteral("NULL can only be compared with = or <>"));
      // A blank text is the same as no text.
      if (text)
        return op == Op::Eq
                   ? u'(' + col + QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" = '')")
                   : col + QStringLiteral(" <> ''");
      return col + (op == Op::Eq ? QLatin1String(" IS NULL") : QLatin1String(" IS NOT NULL"));
    }

    QString sql;
    bool blankHolds = false;  // whether the condition holds for a NULL column
    if (text) {
      QString value = storedValue(r, c).toString();
      const bool partial = !opt_.noPartialCompare && r.kind == Operand::Text &&
                           value.endsWith(u'*') && (op == Op::Eq || op == Op::Ne);
      if (partial) {
        value.chop(1);
        const QString len = bind(qlonglong(value.size()));
        sql = QStringLiteral("substr(") + col + QStringLiteral(", 1, ") + len +
              QStringLiteral(") ") + opText(op) + u' ' + bind(value) + collation();
        blankHolds = holds(op, value.isEmpty() ? 0 : -1);
      } else {
        sql = col + u' ' + opText(op) + u' ' + bind(value) + collation();
        blankHolds = holds(op, value.isEmpty() ? 0 : -1);
      }
    } else {
      const QVariant value = storedValue(r, c);
      sql = col + u' ' + opText(op) + u' ' + bind(value);
      if (c.type == FieldType::Boolean) blankHolds = holds(op, value.toLongLong() == 0 ? 0 : -1);
    }
    if (blankHolds) return u'(' + sql + QStringLiteral(" OR ") + col + QStringLiteral(" IS NULL)");
    return sql;
  }

  const QString& src_;
  const FilterOptions& opt_;
  QVariantList values_;
};

void checkWord(const QString& word, const char* what) {
  if (!word.isEmpty() && !plainWord().match(word).hasMatch())
    throw DbError(ErrorCode::General,
                  QStringLiteral("Invalid filter %1 \"%2\"").arg(QLatin1String(what), word));
}

}  // namespace

CompiledFilter compileFilter(const QString& text, const FilterFieldResolver& resolve,
                             const FilterOptions& options) {
  checkWord(options.paramPrefix, "parameter prefix");
  checkWord(options.columnQualifier, "column qualifier");
  Writer writer(text, options);
  if (text.trimmed().isEmpty()) return writer.result(QString());
  Parser parser(text, resolve);
  const auto tree = parser.parseAll();
  QString sql = writer.write(*tree, false);
  return writer.result(sql);
}

CompiledFilter compileFilter(const QString& text, const TableDef& table,
                             const FilterOptions& options) {
  return compileFilter(
      text,
      [&table](const QString& name) -> std::optional<FilterColumn> {
        const int i = table.fieldIndex(name);
        if (i < 0) return std::nullopt;
        return FilterColumn{table.fields[i].name, table.fields[i].type};
      },
      options);
}

}  // namespace fvdb
