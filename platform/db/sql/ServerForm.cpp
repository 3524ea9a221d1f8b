// The server form of a statement written in the engine's portable form (the form the file
// runs as it is). Moved out of the connection code so that the statement language lives in
// one place; see Portable.h for the entry points the engine calls.
#include "platform/db/sql/Portable.h"

#include <QRegularExpression>
#include <QSet>

#include "platform/db/Database.h"

namespace fvdb::portable {

namespace {
// --- the server form of a statement

enum class Tok { Space, Word, Quoted, Str, Param, Number, Punct };
struct Token {
  Token(Tok t, QString s) : type(t), text(std::move(s)) {}
  Tok type;
  QString text;
  QString pre, post;  // written around the token (lower( ... ))
};

QVector<Token> tokenize(const QString& sql) {
  QVector<Token> out;
  const int n = sql.size();
  int i = 0;
  while (i < n) {
    const QChar c = sql[i];
    const int start = i;
    if (c.isSpace()) {
      while (i < n && sql[i].isSpace()) ++i;
      out.push_back({Tok::Space, QStringLiteral(" ")});
    } else if (c == u'\'' || c == u'"') {
      ++i;
      for (;;) {
        if (i >= n) throw DbError(ErrorCode::General, QStringLiteral("Unterminated quote in SQL statement"));
        if (sql[i] == c) {
          if (i + 1 < n && sql[i + 1] == c) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      out.push_back({c == u'\'' ? Tok::Str : Tok::Quoted, sql.mid(start, i - start)});
    } else if (c == u'?' || c == u':' || c == u'@') {
      ++i;
      if (c == u'?') {
        while (i < n && sql[i].isDigit()) ++i;
      } else {
        while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$')) ++i;
      }
      if (c == u':' && i == start + 1) {
        out.push_back({Tok::Punct, QStringLiteral(":")});
        continue;
      }
      out.push_back({Tok::Param, sql.mid(start, i - start)});
    } else if (c.isLetter() || c == u'_') {
      while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$')) ++i;
      out.push_back({Tok::Word, sql.mid(start, i - start)});
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
      while (i < n &&
             (sql[i].isLetterOrNumber() || sql[i] == u'.' ||
              ((sql[i] == u'+' || sql[i] == u'-') && (sql[i - 1] == u'e' || sql[i - 1] == u'E'))))
        ++i;
      out.push_back({Tok::Number, sql.mid(start, i - start)});
    } else {
      ++i;
      out.push_back({Tok::Punct, QString(c)});
    }
  }
  return out;
}

bool isWord(const Token& t, const char* w) {
  return t.type == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool isCompare(const Token& t) {
  return t.type == Tok::Punct &&
         (t.text == u"=" || t.text == u"<" || t.text == u">" || t.text == u"!");
}

// Words of the statement language that are never taken for a column.
bool isKeyword(const QString& upper) {
  static const QSet<QString> words = {
      "SELECT", "FROM",  "WHERE",  "AND",     "OR",       "NOT",    "NULL",   "IS",
      "IN",     "LIKE",  "AS",     "ON",      "JOIN",     "INNER",  "OUTER",  "CROSS",
      "ORDER",  "GROUP", "BY",     "HAVING",  "LIMIT",    "OFFSET", "ASC",    "DESC",
      "CASE",   "WHEN",  "THEN",   "ELSE",    "END",      "CAST",   "EXISTS", "BETWEEN",
      "DISTINCT", "UNION", "ALL",  "INSERT",  "INTO",     "VALUES", "UPDATE", "SET",
      "DELETE", "TRUE",  "FALSE",  "COLLATE", "ESCAPE",   "NOCASE", "BINARY", "USING",
      "EXCEPT", "INTERSECT", "DEFAULT", "LEFT", "RIGHT"};
  return words.contains(upper);
}

// The token range [from, to) of the operand that ends at `end` (inclusive), walking back.
int operandStart(const QVector<Token>& t, int end) {
  int k = end;
  if (k < 0) return -1;
  if (t[k].type == Tok::Punct && t[k].text == u")") {
    int depth = 0;
    for (; k >= 0; --k) {
      if (t[k].type == Tok::Punct && t[k].text == u")") ++depth;
      if (t[k].type == Tok::Punct && t[k].text == u"(" && --depth == 0) break;
    }
    if (k < 0) return -1;
    if (k > 0 && t[k - 1].type == Tok::Word) --k;  // a function call
    return k;
  }
  // a name, possibly qualified, a value or a parameter
  while (k >= 2 && t[k - 1].type == Tok::Punct && t[k - 1].text == u"." &&
         (t[k - 2].type == Tok::Word || t[k - 2].type == Tok::Quoted))
    k -= 2;
  return k;
}

int operandEnd(const QVector<Token>& t, int start) {
  int k = start;
  if (k >= t.size()) return -1;
  if (t[k].type == Tok::Word && k + 1 < t.size() && t[k + 1].text == u"(") ++k;
  if (t[k].type == Tok::Punct && t[k].text == u"(") {
    int depth = 0;
    for (; k < t.size(); ++k) {
      if (t[k].type == Tok::Punct && t[k].text == u"(") ++depth;
      if (t[k].type == Tok::Punct && t[k].text == u")" && --depth == 0) return k;
    }
    return -1;
  }
  while (k + 2 < t.size() && t[k + 1].type == Tok::Punct && t[k + 1].text == u"." &&
         (t[k + 2].type == Tok::Word || t[k + 2].type == Tok::Quoted))
    k += 2;
  return k;
}

int prevSig(const QVector<Token>& t, int k) {
  for (; k >= 0; --k)
    if (t[k].type != Tok::Space) return k;
  return -1;
}
int nextSig(const QVector<Token>& t, int k) {
  for (; k < t.size(); ++k)
    if (t[k].type != Tok::Space) return k;
  return -1;
}

}  // namespace


// A word standing alone as a condition (WHERE Printed, NOT Void, ... AND Flag): the place of a
// truth value.
bool conditionPlace(const QVector<Token>& t, int k) {
  static const QSet<QString> before = {"WHERE", "AND", "OR", "NOT", "ON", "WHEN", "HAVING"};
  static const QSet<QString> after = {"AND", "OR", "THEN", "ORDER", "GROUP", "LIMIT", "HAVING"};
  int pv = prevSig(t, k - 1);
  while (pv >= 0 && t[pv].text == u"(") {
    const int p2 = prevSig(t, pv - 1);
    if (p2 < 0 || (t[p2].type != Tok::Word && t[p2].text != u"(")) return false;
    if (t[p2].type == Tok::Word && !before.contains(t[p2].text.toUpper())) return false;
    pv = p2;
  }
  if (pv < 0 || t[pv].type != Tok::Word || !before.contains(t[pv].text.toUpper())) return false;
  const int nx = nextSig(t, k + 1);
  return nx < 0 || t[nx].text == u")" || t[nx].text == u";" ||
         (t[nx].type == Tok::Word && after.contains(t[nx].text.toUpper()));
}

QByteArray serverForm(const QString& sql, QStringList* names, const QHash<QString, QString>& known,
                    const QSet<QString>& flags) {
  QVector<Token> t = tokenize(sql);
  // COLLATE NOCASE: lower() around the operand it follows and the operand compared with it.
  for (int k = 0; k < t.size(); ++k) {
    if (!isWord(t[k], "COLLATE")) continue;
    const int what = nextSig(t, k + 1);
    if (what < 0) break;
    const bool nocase = isWord(t[what], "NOCASE");
    const int opEnd = prevSig(t, k - 1);
    for (int j = k; j <= what; ++j) t[j] = {Tok::Space, QStringLiteral(" ")};
    if (!nocase) continue;  // BINARY: the server's own order of "C" text
    const int opStart = operandStart(t, opEnd);
    if (opStart < 0) continue;
    auto wrap = [&](int from, int to) {
      t[from].pre.prepend(QStringLiteral("lower("));
      t[to].post.append(u')');
    };
    wrap(opStart, opEnd);
    // An operator before it: the other side is the operand before the operator.
    int before = prevSig(t, opStart - 1);
    if (before >= 0 && isCompare(t[before])) {
      int opFirst = before;
      while (opFirst > 0 && isCompare(t[opFirst - 1])) --opFirst;
      const int otherEnd = prevSig(t, opFirst - 1);
      const int otherStart = operandStart(t, otherEnd);
      if (otherStart >= 0) wrap(otherStart, otherEnd);
      continue;
    }
    int after = nextSig(t, opEnd + 1);
    if (after >= 0 && isCompare(t[after])) {
      while (after + 1 < t.size() && isCompare(t[after + 1])) ++after;
      const int otherStart = nextSig(t, after + 1);
      const int otherEnd = otherStart >= 0 ? operandEnd(t, otherStart) : -1;
      if (otherEnd >= 0) wrap(otherStart, otherEnd);
    }
  }

  // ORDER BY terms without their own NULLS place nulls lowest, as the file orders them.
  {
    int depth = 0;
    QVector<int> orderDepth;  // depths of the ORDER BY clauses open
    int lastSig = -1;
    bool hasNulls = false;
    auto endTerm = [&](int at) {
      if (at < 0 || hasNulls) return;
      const bool desc = isWord(t[at], "DESC");
      t[at].post += desc ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    };
    for (int k = 0; k < t.size(); ++k) {
      const Token& tok = t[k];
      if (tok.type == Tok::Space) continue;
      const bool in = !orderDepth.isEmpty() && orderDepth.last() == depth;
      if (tok.type == Tok::Punct && tok.text == u"(") {
        ++depth;
      } else if (tok.type == Tok::Punct && tok.text == u")") {
        if (in) {
          endTerm(lastSig);
          orderDepth.removeLast();
        }
        --depth;
      } else if (in && tok.type == Tok::Punct && tok.text == u",") {
        endTerm(lastSig);
        hasNulls = false;
        lastSig = -1;
        continue;
      } else if (in && (isWord(tok, "LIMIT") || isWord(tok, "OFFSET") || isWord(tok, "UNION") ||
                        isWord(tok, "EXCEPT") || isWord(tok, "INTERSECT"))) {
        endTerm(lastSig);
        orderDepth.removeLast();
      } else if (in && isWord(tok, "NULLS")) {
        hasNulls = true;
      } else if (isWord(tok, "BY") && lastSig >= 0 && isWord(t[lastSig], "ORDER")) {
        orderDepth << depth;
        hasNulls = false;
        lastSig = -1;
        continue;
      }
      lastSig = k;
    }
    if (!orderDepth.isEmpty() && orderDepth.last() == 0) endTerm(lastSig);
  }

  QString out;
  out.reserve(sql.size() + 16);
  names->clear();
  int positional = 0;
  QHash<QString, int> byName;
  for (int k = 0; k < t.size(); ++k) {
    Token& tok = t[k];
    out += tok.pre;
    const auto close = qScopeGuard([&] { out += tok.post; });
    if (tok.type == Tok::Param) {
      int index = 0;
      if (tok.text == u"?") {
        index = names->size() + 1;
        names->append(QString());
        ++positional;
      } else if (tok.text.startsWith(u'?')) {
        index = tok.text.mid(1).toInt();
        while (names->size() < index) names->append(QString());
      } else {
        const QString name = tok.text.mid(1);
        auto it = byName.constFind(name);
        if (it != byName.constEnd()) {
          index = *it;
        } else {
          names->append(name);
          index = names->size();
          byName.insert(name, index);
        }
      }
      out += u'$' + QString::number(index);
      continue;
    }
    if (tok.type == Tok::Word) {
      const QString up = tok.text.toUpper();
      if (up == QLatin1String("X") && k + 1 < t.size() && t[k + 1].type == Tok::Str) {
        out += QStringLiteral("decode(");  // X'0102': bytes written in hex
        t[k + 1].post += QStringLiteral(", 'hex')");
        continue;
      }
      if (up == QLatin1String("LIKE")) {
        out += QStringLiteral("ILIKE");
        continue;
      }
      if (up == QLatin1String("IFNULL")) {
        out += QStringLiteral("COALESCE");
        continue;
      }
      if (up == QLatin1String("IS")) {
        // "IS ?" / "IS NOT ?": null-safe equality with a value.
        int nx = nextSig(t, k + 1);
        bool negated = false;
        if (nx >= 0 && isWord(t[nx], "NOT")) {
          negated = true;
          nx = nextSig(t, nx + 1);
        }
        if (nx >= 0 && t[nx].type == Tok::Param) {
          out += negated ? QStringLiteral("IS DISTINCT FROM ") : QStringLiteral("IS NOT DISTINCT FROM ");
          for (int j = k + 1; j < nx; ++j) t[j] = {Tok::Space, QString()};
          continue;
        }
      }
      const int pv = prevSig(t, k - 1);
      if (pv >= 0 && isWord(t[pv], "AS")) {
        if (up == QLatin1String("INTEGER")) {
          out += QStringLiteral("BIGINT");
          continue;
        }
        if (up == QLatin1String("REAL")) {
          out += QStringLiteral("DOUBLE PRECISION");
          continue;
        }
        if (up == QLatin1String("BLOB")) {
          out += QStringLiteral("BYTEA");
          continue;
        }
        if (up == QLatin1String("TEXT")) {
          out += tok.text;
          continue;
        }
      }
      const int nx = nextSig(t, k + 1);
      const bool call = nx >= 0 && t[nx].text == u"(";
      if (!call && !known.isEmpty() && !isKeyword(up)) {
        auto it = known.constFind(tok.text.toLower());
        if (it != known.constEnd()) {
          QString q = *it;
          q.replace(u'"', QLatin1String("\"\""));
          // A Boolean column alone as a condition is true when it is not 0, as on the file.
          const bool flag = flags.contains(tok.text.toLower()) && conditionPlace(t, k);
          out += flag ? QStringLiteral("(\"%1\" <> 0)").arg(q) : u'"' + q + u'"';
          continue;
        }
      }
    }
    out += tok.text;
  }
  (void)positional;
  return out.toUtf8();
}

}  // namespace fvdb::portable
