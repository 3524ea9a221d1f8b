// The database server side of the engine through libpq (see Pg.h).
#include "platform/db/Pg.h"

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QScopeGuard>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace fvdb::pg {

namespace pg_detail {

// Type object ids of the server's built-in types the engine reads.
constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
                   kOid = 26, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

QString sqlState(const PGresult* res) {
  const char* s = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
  return s ? QString::fromLatin1(s) : QString();
}

bool retryable(const QString& state) {
  return state == QLatin1String("40P01") || state == QLatin1String("40001");
}

// Server text values of a parameter: null (nullptr) or the text the server parses.
struct Encoded {
  QByteArray bytes;
  bool null = true;
  bool binary = false;
  unsigned type = 0;  // the type the value has when the server cannot infer one
};

Encoded encode(const QVariant& v) {
  Encoded e;
  if (!v.isValid() || v.isNull()) return e;
  e.null = false;
  switch (v.metaType().id()) {
    case QMetaType::Bool:
      e.bytes = v.toBool() ? "1" : "0";
      e.type = kInt8;
      return e;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      e.bytes = QByteArray::number(v.toLongLong());
      e.type = kInt8;
      return e;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
      const double d = v.metaType().id() == QMetaType::QDate       ? dateToStored(v.toDate())
                       : v.metaType().id() == QMetaType::QDateTime ? dateTimeToStored(v.toDateTime())
                                                                   : v.toDouble();
      if (std::isnan(d)) {  // stored as null, as on the file
        e.null = true;
        return e;
      }
      e.bytes = std::isinf(d) ? QByteArray(d > 0 ? "Infinity" : "-Infinity")
                              : QByteArray::number(d, 'g', 17);
      e.type = kFloat8;
      return e;
    }
    case QMetaType::QByteArray:
      e.bytes = v.toByteArray();
      e.binary = true;
      e.type = kBytea;
      return e;
    default:
      e.bytes = v.toString().toUtf8();
      e.type = kText;
      return e;
  }
}

QVariant decode(const PGresult* res, int row, int col) {
  if (PQgetisnull(res, row, col)) return QVariant();
  const char* p = PQgetvalue(res, row, col);
  const int n = PQgetlength(res, row, col);
  switch (PQftype(res, col)) {
    case kBool:
      return QVariant(qlonglong(p[0] == 't' ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      return QVariant(qlonglong(std::strtoll(p, nullptr, 10)));
    case kFloat4:
    case kFloat8:
      if (std::strcmp(p, "NaN") == 0) return QVariant(std::nan(""));
      if (std::strcmp(p, "Infinity") == 0) return QVariant(HUGE_VAL);
      if (std::strcmp(p, "-Infinity") == 0) return QVariant(-HUGE_VAL);
      return QVariant(std::strtod(p, nullptr));
    case kNumeric: {
      // Sums of whole numbers come back as numeric: whole again when they are whole.
      if (!std::strpbrk(p, ".eEN") && n <= 18) return QVariant(qlonglong(std::strtoll(p, nullptr, 10)));
      return QVariant(std::strtod(p, nullptr));
    }
    case kBytea: {
      size_t len = 0;
      unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &len);
      QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(len));
      PQfreemem(raw);
      return QVariant(out);
    }
    default:
      return QVariant(QString::fromUtf8(p, n));
  }
}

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

}  // namespace pg_detail

using namespace pg_detail;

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

QByteArray toServer(const QString& sql, QStringList* names, const QHash<QString, QString>& known,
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

// --- errors

DbError makeError(PGconn* conn, PGresult* res, const QString& context) {
  const QString state = sqlState(res);
  QString msg = res ? QString::fromUtf8(PQresultErrorMessage(res)).trimmed() : QString();
  if (msg.isEmpty() && conn) msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
  // The first line only, and no physical names: the user sees the logical column.
  msg = msg.section(u'\n', 0, 0);
  if (msg.startsWith(QLatin1String("ERROR:"))) msg = msg.mid(6).trimmed();
  static const QRegularExpression physTable(QStringLiteral("_fvp_([A-Za-z0-9]{4})"));
  msg.replace(physTable, QStringLiteral("\\1"));
  const QString where = context.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(context);
  if (state == QLatin1String("23505")) {
    // Named as the file names it: the logical table and the key's columns.
    QString table = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_TABLE_NAME));
    table.replace(physTable, QStringLiteral("\\1"));
    const QString detail = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL));
    static const QRegularExpression keyCols(QStringLiteral("^Key \\((.*?)\\)="));
    const QRegularExpressionMatch m = keyCols.match(detail);
    if (m.hasMatch() && !table.isEmpty()) {
      QStringList cols;
      for (QString c : m.captured(1).split(QStringLiteral(", "))) {
        c.remove(u'"');
        if (c != QLatin1String("_part") && c != QLatin1String("_rid")) cols << table + u'.' + c;
      }
      msg = QStringLiteral("UNIQUE constraint failed: ") + cols.join(QStringLiteral(", "));
    }
    return DbError(ErrorCode::ValueRefused, QStringLiteral("Key violation: %1").arg(msg) + where);
  }
  if (state.startsWith(QLatin1String("23")) || state.startsWith(QLatin1String("22")))
    return DbError(ErrorCode::ValueRefused, QStringLiteral("Value refused: %1").arg(msg) + where);
  if (state == QLatin1String("55P03") || state == QLatin1String("57014") || retryable(state))
    return DbError(ErrorCode::TableLocked, QStringLiteral("Table is locked") + where);
  if (state == QLatin1String("25P02"))
    return DbError(ErrorCode::General,
                   QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
  if (state == QLatin1String("42501"))
    return DbError(ErrorCode::General,
                   QStringLiteral("The database server refused access: %1").arg(msg) + where);
  if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")) ||
      (conn && PQstatus(conn) == CONNECTION_BAD))
    return DbError(ErrorCode::General,
                   QStringLiteral("The connection to the database server was lost") + where);
  return DbError(ErrorCode::General, (context.isEmpty() ? QString() : context + QStringLiteral(": ")) + msg);
}

// --- connection

Conn::~Conn() { close(); }

void Conn::dropPrepared() {
  qDeleteAll(prepared_);
  prepared_.clear();
  ++generation_;
}

void Conn::close() {
  if (c_) PQfinish(c_);
  c_ = nullptr;
  sent_.clear();
  batches_.clear();
  unsynced_ = 0;
  answers_.clear();
  refused_.reset();
  dropPrepared();
  tableNames_.clear();
}

bool Conn::inTransaction() const {
  if (!c_) return false;
  const PGTransactionStatusType s = PQtransactionStatus(c_);
  return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

int Conn::serverVersion() const { return c_ ? PQserverVersion(c_) : 0; }

ConnectFailure Conn::open(const QString& conninfo, QString& password,
                          const std::function<bool(QString&)>& passwordRequest) {
  close();
  ConnectFailure f;
  char* err = nullptr;
  const QByteArray info = conninfo.toUtf8();
  PQconninfoOption* opts = PQconninfoParse(info.constData(), &err);
  if (!opts) {
    f.kind = ConnectFailure::Other;
    f.message = QStringLiteral("The database server's connection settings are not valid: %1")
                    .arg(err ? QString::fromUtf8(err).trimmed() : QString());
    if (err) PQfreemem(err);
    return f;
  }
  QList<QByteArray> keys, values;
  bool hasPassword = false;
  for (PQconninfoOption* o = opts; o->keyword; ++o) {
    if (!o->val) continue;
    if (std::strcmp(o->keyword, "password") == 0) {
      hasPassword = hasPassword || *o->val;
      continue;
    }
    keys << o->keyword;
    values << o->val;
  }
  PQconninfoFree(opts);
  if (hasPassword) {
    f.kind = ConnectFailure::Refused;
    f.message = QStringLiteral(
        "The database server's connection settings hold a password. Passwords are never kept "
        "in the settings: remove it; the program asks for it when the server wants one.");
    return f;
  }
  keys << "fallback_application_name" << "client_encoding";
  values << "FV2015" << "UTF8";
  bool asked = false;
  for (;;) {
    QList<QByteArray> k = keys, v = values;
    if (!password.isEmpty()) {
      k << "password";
      v << password.toUtf8();
    }
    QVector<const char*> kp, vp;
    for (int i = 0; i < k.size(); ++i) {
      kp << k[i].constData();
      vp << v[i].constData();
    }
    kp << nullptr;
    vp << nullptr;
    c_ = PQconnectdbParams(kp.constData(), vp.constData(), 0);
    if (c_ && PQstatus(c_) == CONNECTION_OK) break;
    const QString msg = c_ ? QString::fromUtf8(PQerrorMessage(c_)).trimmed() : QString();
    const bool needsPassword = c_ && PQconnectionNeedsPassword(c_) && password.isEmpty();
    const bool passwordRefused = msg.contains(QLatin1String("password authentication failed"));
    close();
    if (needsPassword && !asked && passwordRequest) {
      asked = true;
      QString given;
      if (!passwordRequest(given) || given.isEmpty()) {
        f.kind = ConnectFailure::Authentication;
        f.message = QStringLiteral(
            "The database server asks for a password and none was given (authentication "
            "refused).");
        return f;
      }
      password = given;
      continue;
    }
    const QString first = msg.section(u'\n', 0, 0);
    if (needsPassword || passwordRefused || msg.contains(QLatin1String("authentication")) ||
        msg.contains(QLatin1String("pg_hba.conf")) ||
        (msg.contains(QLatin1String("role \"")) && msg.contains(QLatin1String("does not exist")))) {
      f.kind = ConnectFailure::Authentication;
      f.message = QStringLiteral(
                      "The database server refused the sign-in (authentication refused): check "
                      "the user name and the password. The server said: %1")
                      .arg(first);
      if (passwordRefused) password.clear();  // a refused password is not kept
    } else if (msg.contains(QLatin1String("database \"")) &&
               msg.contains(QLatin1String("does not exist"))) {
      f.kind = ConnectFailure::NoDatabase;
      f.message = QStringLiteral(
                      "The database server has no such database: create it first, or check the "
                      "database name. The server said: %1")
                      .arg(first);
    } else if (msg.contains(QLatin1String("could not connect")) ||
               msg.contains(QLatin1String("Connection refused")) ||
               msg.contains(QLatin1String("could not translate host name")) ||
               msg.contains(QLatin1String("No such file or directory")) ||
               msg.contains(QLatin1String("timeout")) || msg.contains(QLatin1String("No route"))) {
      f.kind = ConnectFailure::Unreachable;
      f.message = QStringLiteral(
                      "The database server cannot be reached (host unreachable or the server is "
                      "not running): check the host name and the port. %1")
                      .arg(first);
    } else {
      f.kind = ConnectFailure::Other;
      f.message = QStringLiteral("The database server could not be used: %1").arg(first);
    }
    return f;
  }
  if (PQserverVersion(c_) < kMinServerVersion) {
    f.kind = ConnectFailure::TooOld;
    f.message = QStringLiteral(
                    "The database server is too old (server too old): version %1 runs here, "
                    "this program needs PostgreSQL %2 or later.")
                    .arg(QString::fromUtf8(PQparameterStatus(c_, "server_version")))
                    .arg(kMinServerVersion / 10000);
    close();
    return f;
  }
  // The engine prepares each statement once and runs it for the whole session, often first
  // while its table is still empty; a generic plan made then would keep scanning the table as
  // it grows (a look-up per imported row turning quadratic). Planning these one-row statements
  // afresh at each run costs little and keeps them on the indexes.
  PQclear(PQexec(c_, "SET plan_cache_mode = force_custom_plan"));
  return f;
}

void Conn::exec(const QString& sql, const QString& context) {
  if (!c_) throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
  const QByteArray text = sql.toUtf8();
  if (text.startsWith("ROLLBACK"))
    settleQuietly(true);
  else
    settle();
  ++writes_;
  for (int attempt = 0;; ++attempt) {
    const bool autocommit = !inTransaction();
    PGresult* res = PQexec(c_, text.constData());
    const ExecStatusType st = PQresultStatus(res);
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
      PQclear(res);
      return;
    }
    if (autocommit && attempt < 4 && retryable(sqlState(res))) {
      PQclear(res);
      continue;
    }
    const DbError e = makeError(c_, res, context);
    PQclear(res);
    throw e;
  }
}

QVector<Row> Conn::query(const QString& sql, const QVariantList& values, const QString& context) {
  QStringList names;
  QByteArray text = toServer(sql, &names);
  Stmt st(this, std::move(text), names);
  for (int i = 0; i < values.size(); ++i) st.bind(i + 1, values[i]);
  QVector<Row> rows;
  try {
    while (st.step()) {
      Row r;
      const int n = st.columnCount();
      for (int i = 0; i < n; ++i) r << st.value(i);
      rows << r;
    }
  } catch (const DbError& e) {
    if (context.isEmpty()) throw;
    throw DbError(e.code(), context + QStringLiteral(": ") + e.message());
  }
  return rows;
}

Conn::Prepared* Conn::prepare(const QByteArray& text, const QVector<unsigned>& types,
                              bool* retryTyped) {
  if (!c_) throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
  *retryTyped = false;
  QByteArray key = text;
  key += '\0';
  for (unsigned t : types) key += QByteArray::number(t) + ',';
  auto it = prepared_.constFind(key);
  if (it != prepared_.constEnd()) return *it;
  settle();
  if (prepared_.size() >= 4000) {
    PQclear(PQexec(c_, "DEALLOCATE ALL"));
    dropPrepared();
  }
  Prepared p;
  p.name = "fv" + QByteArray::number(++nextName_);
  p.params = types.size();
  // Inside a transaction a statement the server refuses must not end the transaction.
  const bool guard = inTransaction();
  if (guard) PQclear(PQexec(c_, "SAVEPOINT fv_prepare"));
  PGresult* res = PQprepare(c_, p.name.constData(), text.constData(), types.size(),
                            reinterpret_cast<const Oid*>(types.constData()));
  const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
  if (!ok) {
    const QString state = sqlState(res);
    if (guard) PQclear(PQexec(c_, "ROLLBACK TO SAVEPOINT fv_prepare; RELEASE SAVEPOINT fv_prepare"));
    // Parameters the server cannot type by their place (":a IS NULL"): typed by their values.
    if (state == QLatin1String("42P18") || state == QLatin1String("42725") ||
        state == QLatin1String("42883") || state == QLatin1String("42804")) {
      bool anyUntyped = false;
      for (unsigned t : types) anyUntyped = anyUntyped || t == 0;
      if (anyUntyped) {
        *retryTyped = true;
        PQclear(res);
        return nullptr;
      }
    }
    const DbError e = makeError(c_, res, QString());
    PQclear(res);
    throw e;
  }
  PQclear(res);
  if (guard) PQclear(PQexec(c_, "RELEASE SAVEPOINT fv_prepare"));
  return *prepared_.insert(key, new Prepared(std::move(p)));
}

void Conn::describe(Prepared* p) {
  if (p->fields >= 0) return;
  settle();
  PGresult* res = PQdescribePrepared(c_, p->name.constData());
  if (PQresultStatus(res) != PGRES_COMMAND_OK) {
    const DbError e = makeError(c_, res, QString());
    PQclear(res);
    throw e;
  }
  p->fields = PQnfields(res);
  for (int i = 0; i < p->fields; ++i) {
    p->fieldNames << QString::fromUtf8(PQfname(res, i));
    p->fieldTypes << PQftype(res, i);
    p->fieldTables << PQftable(res, i);
    p->fieldColumns << PQftablecol(res, i);
  }
  PQclear(res);
}

QString Conn::tableName(unsigned oid) {
  if (oid == 0) return QString();
  auto it = tableNames_.constFind(oid);
  if (it != tableNames_.constEnd()) return *it;
  const QVector<Row> rows =
      query(QStringLiteral("SELECT relname FROM pg_class WHERE oid = CAST(? AS OID)"), {qlonglong(oid)});
  const QString name = rows.isEmpty() ? QString() : rows[0].value(0).toString();
  tableNames_.insert(oid, name);
  return name;
}

QString Conn::columnName(unsigned table, int column) {
  const QVector<Row> rows = query(
      QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = CAST(? AS OID) AND attnum = ?"),
      {qlonglong(table), column});
  return rows.isEmpty() ? QString() : rows[0].value(0).toString();
}

void Conn::sendAhead(Prepared* p, int n, const char* const* values, const int* lengths,
                     const int* formats, qint64 tag, int request) {
  if (!c_) throw DbError(ErrorCode::General, QStringLiteral("The database is not connected"));
  if (refused_) settle();  // a refusal read already: nothing more is sent
  if (PQpipelineStatus(c_) == PQ_PIPELINE_OFF && PQenterPipelineMode(c_) != 1)
    throw makeError(c_, nullptr, QString());
  if (PQsendQueryPrepared(c_, p->name.constData(), n, values, lengths, formats, 0) != 1) {
    const DbError e = makeError(c_, nullptr, QString());
    settleQuietly(false);
    throw e;
  }
  sent_.push_back({tag, request});
  ++writes_;
  if (++unsynced_ >= kSendAheadBatch) closeBatch();
  while (int(batches_.size()) > kSendAheadBatches) readBatch();
}

void Conn::closeBatch() noexcept {
  if (unsynced_ == 0) return;
  if (PQpipelineSync(c_) != 1) {
    if (!refused_) refused_ = makeError(c_, nullptr, QString());
  }
  batches_.push_back(unsynced_);
  unsynced_ = 0;
}

// The answers of the oldest batch: each statement's results and end (a null result) in the
// order sent, then the sync's own. After a refusal the server skips the rest of the batch
// (each answered as aborted).
void Conn::readBatch() noexcept {
  if (batches_.empty()) return;
  const int n = batches_.front();
  batches_.pop_front();
  for (int i = 0; i < n && !sent_.empty(); ++i) {
    const Sent entry = sent_.front();
    sent_.pop_front();
    for (int guard = 0; guard < 64; ++guard) {
      if (PQstatus(c_) != CONNECTION_OK) break;
      PGresult* res = PQgetResult(c_);
      if (!res) break;
      const ExecStatusType st = PQresultStatus(res);
      if (st == PGRES_FATAL_ERROR && !refused_) {
        DbError e = makeError(c_, res, QString());
        refused_ = e.withSentAheadRow(entry.request ? -1 : entry.tag);
      } else if (st == PGRES_TUPLES_OK && entry.request) {
        QVector<Row>& rows = answers_[entry.request];
        const int fields = PQnfields(res);
        for (int r = 0; r < PQntuples(res); ++r) {
          Row row;
          for (int f = 0; f < fields; ++f) row << decode(res, r, f);
          rows << row;
        }
      }
      PQclear(res);
    }
  }
  for (int guard = 0; guard < 8; ++guard) {
    if (PQstatus(c_) != CONNECTION_OK) {
      if (!refused_) refused_ = makeError(c_, nullptr, QString());
      break;
    }
    PGresult* res = PQgetResult(c_);
    if (!res) continue;
    const bool sync = PQresultStatus(res) == PGRES_PIPELINE_SYNC;
    PQclear(res);
    if (sync) break;
  }
}

void Conn::readAnswers() noexcept {
  if (!c_ || PQpipelineStatus(c_) == PQ_PIPELINE_OFF) {
    sent_.clear();
    batches_.clear();
    unsynced_ = 0;
    return;
  }
  closeBatch();
  while (!batches_.empty()) readBatch();
  sent_.clear();
  if (PQexitPipelineMode(c_) != 1 && !refused_) refused_ = makeError(c_, nullptr, QString());
}

QVector<Row> Conn::answerOf(int request) {
  for (;;) {
    const auto it = answers_.find(request);
    if (it != answers_.end()) {
      QVector<Row> rows = std::move(*it);
      answers_.erase(it);
      return rows;
    }
    bool waiting = false;
    for (const Sent& e : sent_) waiting = waiting || e.request == request;
    if (!waiting) break;
    if (batches_.empty()) closeBatch();
    if (batches_.empty()) break;
    readBatch();
  }
  settle();  // not answered: the refusal that ended the transaction says why
  throw DbError(ErrorCode::General, QStringLiteral("The server did not answer a request sent ahead"));
}

void Conn::settle() {
  if (!sent_.empty() || (c_ && PQpipelineStatus(c_) != PQ_PIPELINE_OFF)) readAnswers();
  if (refused_) {
    const DbError e = *refused_;
    refused_.reset();
    throw e;
  }
}

void Conn::settleQuietly(bool discard) noexcept {
  if (!sent_.empty() || (c_ && PQpipelineStatus(c_) != PQ_PIPELINE_OFF)) readAnswers();
  if (discard) refused_.reset();
}

// --- statements

// The bound values in the server's forms, in one buffer reused from run to run.
struct Stmt::Bound {
  QByteArray arena;
  QVector<int> at;  // where each value starts in the arena; -1: null
  QVector<unsigned> types, valueTypes;
  QVector<const char*> vals;
  QVector<int> lens, formats;
};

Stmt::Stmt(Conn* conn, QByteArray text, QStringList names)
    : conn_(conn), text_(std::move(text)), names_(std::move(names)), values_(names_.size()) {}

Stmt::~Stmt() { reset(); }

void Stmt::bind(int index, const QVariant& value) {
  if (index < 1 || index > values_.size())
    throw DbError(ErrorCode::General, QStringLiteral("Parameter index %1 out of range").arg(index));
  values_[index - 1] = value;
}

void Stmt::clearBindings() {
  for (QVariant& v : values_) v = QVariant();
}

void Stmt::reset() {
  closeCursor();
  if (res_) PQclear(res_);
  res_ = nullptr;
  row_ = -1;
  rows_ = 0;
  executed_ = false;
}

namespace {

// Appends a text's UTF-8 bytes.
void appendUtf8(QByteArray& out, QStringView s) {
  const qsizetype n = s.size();
  const QChar* c = s.data();
  qsizetype i = 0;
  while (i < n && c[i].unicode() < 0x80) ++i;
  if (i == n) {  // plain ASCII, the usual case
    const qsizetype start = out.size();
    out.resize(start + n);
    char* d = out.data() + start;
    for (qsizetype k = 0; k < n; ++k) d[k] = char(c[k].unicode());
    return;
  }
  out += s.toUtf8();
}

// A value in the server's text form appended to `out` (nothing for null), with its type for
// when the server cannot infer one; returns false for null, binary set for bytes.
bool appendValue(QByteArray& out, const QVariant& v, unsigned* type, bool* binary) {
  *binary = false;
  *type = 0;
  if (!v.isValid() || v.isNull()) return false;
  switch (v.metaType().id()) {
    case QMetaType::QString:
      appendUtf8(out, *static_cast<const QString*>(v.constData()));
      *type = kText;
      return true;
    case QMetaType::Bool:
      out += v.toBool() ? '1' : '0';
      *type = kInt8;
      return true;
    case QMetaType::Int:
    case QMetaType::LongLong: {
      char buf[24];
      const auto r = std::to_chars(buf, buf + sizeof buf, v.toLongLong());
      out.append(buf, r.ptr - buf);
      *type = kInt8;
      return true;
    }
    default: {
      const Encoded e = encode(v);
      if (e.null) return false;
      out += e.bytes;
      *type = e.type;
      *binary = e.binary;
      return true;
    }
  }
}

}  // namespace

Conn::Prepared* Stmt::bound(Bound& b) {
  const int n = values_.size();
  b.arena.resize(0);
  b.at.resize(n);
  b.types.fill(0, n);
  b.valueTypes.resize(n);
  b.lens.resize(n);
  b.formats.resize(n);
  b.vals.resize(n);
  for (int i = 0; i < n; ++i) {
    const qsizetype start = b.arena.size();
    bool binary = false;
    const bool present = appendValue(b.arena, values_[i], &b.valueTypes[i], &binary);
    b.at[i] = present ? int(start) : -1;
    b.lens[i] = present ? int(b.arena.size() - start) : 0;
    if (present) b.arena += '\0';  // a value in text form is read up to its end mark
    b.formats[i] = binary ? 1 : 0;
    if (binary) b.types[i] = kBytea;  // bytes are sent as they are
  }
  for (int i = 0; i < n; ++i) b.vals[i] = b.at[i] < 0 ? nullptr : b.arena.constData() + b.at[i];
  // The statement as prepared for these types: the one of the last run while nothing was
  // dropped since and the types are the same.
  if (prepared_ && preparedIn_ == conn_->generation() && preparedTypes_ == b.types) return prepared_;
  bool retry = false;
  QVector<unsigned> types = b.types;
  Conn::Prepared* p = conn_->prepare(text_, types, &retry);
  if (retry) {
    for (int i = 0; i < n; ++i) types[i] = b.at[i] < 0 ? 0 : b.valueTypes[i];
    p = conn_->prepare(text_, types, &retry);
    if (!p) throw DbError(ErrorCode::General, QStringLiteral("The statement's parameters have no type"));
  }
  // (Remembered only when prepared for the types as bound: a retyped one is looked up again.)
  prepared_ = p;
  preparedIn_ = conn_->generation();
  preparedTypes_ = types == b.types ? b.types : QVector<unsigned>{~0u};
  b.types = types;
  return p;
}

void Stmt::sendAhead(qint64 tag, int request) {
  reset();
  if (!bound_) bound_ = std::make_unique<Bound>();
  Bound& b = *bound_;
  Conn::Prepared* p = bound(b);
  conn_->sendAhead(p, int(values_.size()), b.vals.constData(), b.lens.constData(),
                   b.formats.constData(), tag, request);
  changes_ = 1;
}

void Stmt::execute() {
  conn_->settle();
  if (!text_.startsWith("SELECT ")) conn_->noteWrite();
  const int n = values_.size();
  if (!bound_) bound_ = std::make_unique<Bound>();
  Bound& b = *bound_;
  Conn::Prepared* p = bound(b);
  const QVector<unsigned>& types = b.types;
  const QVector<const char*>& vals = b.vals;
  const QVector<int>& lens = b.lens;
  const QVector<int>& formats = b.formats;
  if (paged_) {
    // A cursor held past the end of the transaction: a pass may commit while it reads, and
    // it reads one state of the table (the rows as they were when it started) as before.
    closeCursor();
    const QByteArray name = conn_->nextCursorName();
    const QByteArray declare = "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + text_;
    for (int attempt = 0;; ++attempt) {
      const bool autocommit = !conn_->inTransaction();
      PGresult* res = PQexecParams(conn_->handle(), declare.constData(), n, types.constData(),
                                   vals.constData(), lens.constData(), formats.constData(), 0);
      if (PQresultStatus(res) == PGRES_COMMAND_OK) {
        PQclear(res);
        break;
      }
      if (autocommit && attempt < 4 && retryable(sqlState(res))) {
        PQclear(res);
        continue;
      }
      const DbError e = makeError(conn_->handle(), res, QString());
      PQclear(res);
      throw e;
    }
    cursor_ = name;
    lastPage_ = false;
    changes_ = 0;
    executed_ = true;
    fetchPage();
    return;
  }
  for (int attempt = 0;; ++attempt) {
    const bool autocommit = !conn_->inTransaction();
    PGresult* res = PQexecPrepared(conn_->handle(), p->name.constData(), n, vals.constData(),
                                   lens.constData(), formats.constData(), 0);
    const ExecStatusType st = PQresultStatus(res);
    if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) {
      res_ = res;
      rows_ = st == PGRES_TUPLES_OK ? PQntuples(res) : 0;
      const char* changed = PQcmdTuples(res);
      changes_ = (changed && *changed) ? std::strtoll(changed, nullptr, 10) : 0;
      row_ = -1;
      executed_ = true;
      return;
    }
    if (autocommit && attempt < 4 && retryable(sqlState(res))) {
      PQclear(res);
      continue;
    }
    const DbError e = makeError(conn_->handle(), res, QString());
    PQclear(res);
    throw e;
  }
}

namespace {
constexpr int kPageRows = 2000;
}

bool Stmt::fetchPage() {
  if (res_) PQclear(res_);
  res_ = nullptr;
  rows_ = 0;
  row_ = -1;
  if (cursor_.isEmpty() || lastPage_) return false;
  conn_->settle();
  const QByteArray fetch = "FETCH " + QByteArray::number(kPageRows) + " FROM " + cursor_;
  PGresult* res = PQexecParams(conn_->handle(), fetch.constData(), 0, nullptr, nullptr, nullptr,
                               nullptr, 0);
  if (PQresultStatus(res) != PGRES_TUPLES_OK) {
    const DbError e = makeError(conn_->handle(), res, QString());
    PQclear(res);
    cursor_.clear();  // gone with the transaction that failed
    throw e;
  }
  res_ = res;
  rows_ = PQntuples(res);
  if (rows_ < kPageRows) {
    lastPage_ = true;
    closeCursor();
  }
  return rows_ > 0;
}

void Stmt::closeCursor() {
  if (cursor_.isEmpty()) return;
  const QByteArray name = std::exchange(cursor_, QByteArray());
  pg_conn* c = conn_->handle();
  if (!c || PQstatus(c) != CONNECTION_OK) return;
  conn_->settleQuietly(false);
  const PGTransactionStatusType ts = PQtransactionStatus(c);
  if (ts == PQTRANS_INERROR) return;  // ends with the transaction
  // The cursor may be gone already (rolled back with a savepoint): closing it then must not
  // fail the transaction the caller is in.
  if (ts == PQTRANS_INTRANS) {
    const QByteArray check = "SELECT 1 FROM pg_cursors WHERE name = '" + name + "'";
    PGresult* res = PQexec(c, check.constData());
    const bool exists = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) > 0;
    PQclear(res);
    if (!exists) return;
  }
  PQclear(PQexec(c, ("CLOSE " + name).constData()));
}

bool Stmt::step() {
  if (!executed_) execute();
  if (row_ + 1 < rows_) {
    ++row_;
    return true;
  }
  if (!cursor_.isEmpty() && fetchPage()) {
    row_ = 0;
    return true;
  }
  row_ = rows_;
  return false;
}

void Stmt::run() {
  reset();
  execute();
}

int Stmt::columnCount() {
  if (res_) return PQnfields(res_);
  if (!prepared_ || preparedIn_ != conn_->generation()) {
    bool retry = false;
    QVector<unsigned> types(values_.size(), 0);
    prepared_ = conn_->prepare(text_, types, &retry);
    preparedIn_ = conn_->generation();
    preparedTypes_ = types;
    if (!prepared_) return 0;
  }
  conn_->describe(prepared_);
  return prepared_->fields;
}

QString Stmt::columnName(int i) {
  if (res_) return QString::fromUtf8(PQfname(res_, i));
  return i < columnCount() ? prepared_->fieldNames.value(i) : QString();
}

bool Stmt::columnOrigin(int i, QString* table, QString* column) {
  unsigned oid = 0;
  int col = 0;
  if (prepared_ && preparedIn_ != conn_->generation()) prepared_ = nullptr;  // dropped since
  if (paged_ && prepared_ && prepared_->fields < 0) conn_->describe(prepared_);
  if (paged_ && prepared_ && prepared_->fields >= 0) {  // (a page's rows name no origin)
    oid = prepared_->fieldTables.value(i);
    col = prepared_->fieldColumns.value(i);
  } else if (res_) {
    oid = PQftable(res_, i);
    col = PQftablecol(res_, i);
  } else if (i < columnCount()) {
    oid = prepared_->fieldTables.value(i);
    col = prepared_->fieldColumns.value(i);
  }
  if (oid == 0 || col <= 0) return false;
  *table = conn_->tableName(oid);
  *column = conn_->columnName(oid, col);
  return !table->isEmpty() && !column->isEmpty();
}

bool Stmt::isNull(int i) const {
  return !res_ || row_ < 0 || row_ >= rows_ || PQgetisnull(res_, row_, i);
}

QVariant Stmt::value(int i) const {
  if (!res_ || row_ < 0 || row_ >= rows_ || i < 0 || i >= PQnfields(res_)) return QVariant();
  return decode(res_, row_, i);
}

qint64 Stmt::int64(int i) const {
  if (isNull(i)) return 0;
  const unsigned t = PQftype(res_, i);
  const char* p = PQgetvalue(res_, row_, i);
  if (t == kFloat4 || t == kFloat8 || (t == kNumeric && std::strpbrk(p, ".eEN")))
    return qint64(std::strtod(p, nullptr));
  if (t == kBool) return p[0] == 't';
  return std::strtoll(p, nullptr, 10);
}

bool Stmt::isIntegerColumn(int i) const {
  if (!res_) return false;
  const unsigned t = PQftype(res_, i);
  return t == kInt8 || t == kInt4 || t == kInt2;
}

bool Stmt::isTextColumn(int i) const {
  if (!res_) return false;
  const unsigned t = PQftype(res_, i);
  return t == kText || t == 1043 || t == 1042;
}

double Stmt::real(int i) const {
  if (isNull(i)) return 0;
  return value(i).toDouble();
}

QByteArrayView Stmt::text(int i) const {
  if (isNull(i)) return {};
  return QByteArrayView(PQgetvalue(res_, row_, i), PQgetlength(res_, row_, i));
}

}  // namespace fvdb::pg
