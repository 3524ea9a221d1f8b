// Translation of application statements into physical SQL: {Table} names resolved, the client
// partition added, parameters named.
#include "platform/db/Sql.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace fvdb::sql {

namespace {

enum class SqlTok { Space, Word, Quoted, Table, Param, Number, Punct };

struct SqlToken {
  SqlTok type;
  QString text;
  int depth = 0;  // parenthesis depth at the token
};

[[noreturn]] void refuse(const QString& why) { throw DbError(ErrorCode::General, why); }

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

bool isReservedName(const QString& name) {
  return name.startsWith(QLatin1String("_fv"), Qt::CaseInsensitive) ||
         name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

QVector<SqlToken> tokenizeSql(const QString& sql) {
  QVector<SqlToken> out;
  int depth = 0;
  const int n = sql.size();
  int i = 0;
  while (i < n) {
    const QChar c = sql[i];
    const int start = i;
    if (c.isSpace()) {
      while (i < n && sql[i].isSpace()) ++i;
      out.push_back({SqlTok::Space, QStringLiteral(" "), depth});
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      while (i < n && sql[i] != u'\n') ++i;  // comments become a blank
      out.push_back({SqlTok::Space, QStringLiteral(" "), depth});
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const int end = sql.indexOf(QLatin1String("*/"), i + 2);
      if (end < 0) refuse(QStringLiteral("Unterminated comment in SQL statement"));
      i = end + 2;
      out.push_back({SqlTok::Space, QStringLiteral(" "), depth});
    } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
      const QChar close = c == u'[' ? QChar(u']') : c;
      ++i;
      for (;;) {
        if (i >= n) refuse(QStringLiteral("Unterminated quote in SQL statement"));
        if (sql[i] == close) {
          if (close != u']' && i + 1 < n && sql[i + 1] == close) {
            i += 2;  // doubled quote inside
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      const QString text = sql.mid(start, i - start);
      if (c != u'\'' && isReservedName(text.mid(1, text.size() - 2)))
        refuse(QStringLiteral("SQL statements may not name the engine's own tables"));
      out.push_back({SqlTok::Quoted, text, depth});
    } else if (c == u'{') {
      const int end = sql.indexOf(u'}', i + 1);
      if (end < 0) refuse(QStringLiteral("Unterminated {table} name in SQL statement"));
      const QString name = sql.mid(i + 1, end - i - 1).trimmed();
      static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
      if (!ok.match(name).hasMatch())
        refuse(QStringLiteral("Invalid table name in SQL statement: {%1}").arg(name.left(70)));
      i = end + 1;
      out.push_back({SqlTok::Table, name, depth});
    } else if (c == u'?' || c == u':' || c == u'@' || c == u'$') {
      ++i;
      if (c == u'?') {
        while (i < n && sql[i].isDigit()) ++i;
      } else {
        while (i < n && isIdentPart(sql[i])) ++i;
        if (i == start + 1) refuse(QStringLiteral("Parameter without a name in SQL statement"));
        if (sql.mid(start + 1, 2) == QLatin1String("__"))
          refuse(QStringLiteral("Parameter names beginning with __ are reserved"));
      }
      out.push_back({SqlTok::Param, sql.mid(start, i - start), depth});
    } else if (isIdentStart(c)) {
      while (i < n && isIdentPart(sql[i])) ++i;
      const QString word = sql.mid(start, i - start);
      if (isReservedName(word))
        refuse(QStringLiteral("SQL statements may not name the engine's own tables"));
      out.push_back({SqlTok::Word, word, depth});
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
      while (i < n &&
             (sql[i].isLetterOrNumber() || sql[i] == u'.' ||
              ((sql[i] == u'+' || sql[i] == u'-') && (sql[i - 1] == u'e' || sql[i - 1] == u'E'))))
        ++i;
      out.push_back({SqlTok::Number, sql.mid(start, i - start), depth});
    } else {
      ++i;
      if (c == u'(') {
        out.push_back({SqlTok::Punct, QString(c), depth});
        ++depth;
        continue;
      }
      if (c == u')') {
        if (--depth < 0) refuse(QStringLiteral("Unbalanced parenthesis in SQL statement"));
      }
      out.push_back({SqlTok::Punct, QString(c), depth});
    }
  }
  if (depth != 0) refuse(QStringLiteral("Unbalanced parenthesis in SQL statement"));
  return out;
}

bool isWord(const SqlToken& t, const char* w) {
  return t.type == SqlTok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// Words after a table reference that are not an alias of it.
bool endsTableReference(const SqlToken& t) {
  static const QSet<QString> words = {
      QStringLiteral("WHERE"),   QStringLiteral("ORDER"),     QStringLiteral("GROUP"),
      QStringLiteral("HAVING"),  QStringLiteral("LIMIT"),     QStringLiteral("JOIN"),
      QStringLiteral("INNER"),   QStringLiteral("LEFT"),      QStringLiteral("RIGHT"),
      QStringLiteral("CROSS"),   QStringLiteral("NATURAL"),   QStringLiteral("OUTER"),
      QStringLiteral("ON"),      QStringLiteral("USING"),     QStringLiteral("UNION"),
      QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"), QStringLiteral("SET"),
      QStringLiteral("VALUES"),  QStringLiteral("INDEXED"),   QStringLiteral("NOT"),
      QStringLiteral("DEFAULT"), QStringLiteral("SELECT")};
  if (t.type == SqlTok::Word) return words.contains(t.text.toUpper());
  return t.type != SqlTok::Quoted;
}

// INSERT INTO <client table> (a, b) VALUES (..), (..): the partition column goes first in
// the column list and in every row of values. Other forms are refused.
void insertPartition(QVector<SqlToken>& toks, int target, const QString& param) {
  auto next = [&](int from) {
    for (int k = from; k < toks.size(); ++k)
      if (toks[k].type != SqlTok::Space) return k;
    return -1;
  };
  const int open = next(target + 1);
  if (open < 0 || toks[open].text != QLatin1String("("))
    refuse(QStringLiteral("INSERT into a client table needs its column list"));
  toks[open].text += QStringLiteral("\"_part\", ");
  int k = open + 1;
  while (k < toks.size() && !(toks[k].depth == 0 && toks[k].text == QLatin1String(")"))) ++k;
  const int values = next(k + 1);
  if (values < 0 || !isWord(toks[values], "VALUES"))
    refuse(QStringLiteral("INSERT into a client table takes VALUES rows only"));
  int rows = 0;
  for (k = values + 1; k < toks.size(); ++k) {
    if (toks[k].depth == 0 && toks[k].type == SqlTok::Punct && toks[k].text == QLatin1String("(")) {
      toks[k].text += QStringLiteral(":%1, ").arg(param);
      ++rows;
    } else if (toks[k].depth == 0 && toks[k].type == SqlTok::Word) {
      refuse(QStringLiteral("INSERT into a client table takes VALUES rows only"));
    }
  }
  if (rows == 0) refuse(QStringLiteral("INSERT into a client table takes VALUES rows only"));
}

}  // namespace

QString quoteIdent(const QString& name) {
  QString q = name;
  q.replace(u'"', QLatin1String("\"\""));
  return u'"' + q + u'"';
}

Translated translate(const QString& sql, const Resolver& resolve) {
  QVector<SqlToken> toks = tokenizeSql(sql);
  auto nextSignificant = [&](int from) {
    for (int k = from; k < toks.size(); ++k)
      if (toks[k].type != SqlTok::Space) return k;
    return -1;
  };
  auto prevSignificant = [&](int from) {
    for (int k = from; k >= 0; --k)
      if (toks[k].type != SqlTok::Space) return k;
    return -1;
  };

  // One statement: a ';' may only end it.
  int end = toks.size();
  for (int k = 0; k < toks.size(); ++k) {
    if (toks[k].type == SqlTok::Punct && toks[k].text == QLatin1String(";")) {
      if (nextSignificant(k + 1) >= 0)
        refuse(QStringLiteral("Only one SQL statement can be run at a time"));
      end = k;
      break;
    }
  }
  toks.resize(end);

  const int first = nextSignificant(0);
  if (first < 0) refuse(QStringLiteral("Empty SQL statement"));
  enum class Kind { Select, Update, Delete, Insert } kind;
  if (isWord(toks[first], "SELECT"))
    kind = Kind::Select;
  else if (isWord(toks[first], "UPDATE"))
    kind = Kind::Update;
  else if (isWord(toks[first], "DELETE"))
    kind = Kind::Delete;
  else if (isWord(toks[first], "INSERT"))
    kind = Kind::Insert;
  else
    refuse(
        QStringLiteral("Only SELECT, INSERT, UPDATE and DELETE statements are run here; "
                       "tables are created and dropped through the engine"));

  Translated out;
  int partCount = 0;
  int qCount = 0;
  bool targetDone = false;
  int whereAt = -1;  // top-level WHERE of a partitioned UPDATE/DELETE target
  bool injectPart = false;
  QString targetParam;

  for (int k = 0; k < toks.size(); ++k) {
    SqlToken& t = toks[k];
    if (t.type == SqlTok::Word) {
      const QString up = t.text.toUpper();
      if (up == QLatin1String("WHERE") && injectPart && whereAt < 0 && t.depth == 0) {
        whereAt = k;
      } else {
        const int pv = prevSignificant(k - 1);
        const int nx = nextSignificant(k + 1);
        if (pv >= 0 && isWord(toks[pv], "AS") && !(nx >= 0 && toks[nx].text == QLatin1String("(")))
          out.names.insert(t.text.toLower(), t.text);  // an alias
      }
      continue;
    }
    if (t.type == SqlTok::Param && t.text.startsWith(u'?')) {
      int num = t.text.size() > 1 ? t.text.mid(1).toInt() : ++qCount;
      if (num <= 0) refuse(QStringLiteral("Invalid parameter number in SQL statement"));
      qCount = qMax(qCount, num);
      t.text = QStringLiteral(":__q%1").arg(num);
      continue;
    }
    if (t.type != SqlTok::Table) continue;

    const layer::Resolved r = resolve(t.text);
    (r.memory ? out.memory : out.stored) = true;
    if (!out.names.contains(r.logical.toLower())) out.names.insert(r.logical.toLower(), r.logical);
    for (const FieldDef& f : r.def.fields) {
      if (!out.names.contains(f.name.toLower())) out.names.insert(f.name.toLower(), f.name);
    }
    // The first table of an UPDATE, DELETE or INSERT is the one it writes to.
    const bool target = !targetDone && kind != Kind::Select && t.depth == 0;
    targetDone = true;
    if (!r.partitioned) {
      t.text = r.physical;
      t.type = SqlTok::Quoted;
      continue;
    }
    const QString param = QStringLiteral("__p%1").arg(partCount++);
    out.internal.insert(param, r.partition);
    if (target) {
      t.text = r.physical;
      t.type = SqlTok::Quoted;
      targetParam = param;
      if (kind == Kind::Insert)
        insertPartition(toks, k, param);
      else
        injectPart = true;
      continue;
    }
    QStringList cols{quoteIdent(QStringLiteral("_rid"))};
    for (const FieldDef& f : r.def.fields) cols << quoteIdent(f.name);
    QString text = QStringLiteral("(SELECT %1 FROM %2 WHERE \"_part\" = :%3)")
                       .arg(cols.join(u','), r.physical, param);
    const int nx = nextSignificant(k + 1);
    if (nx < 0 || endsTableReference(toks[nx]))
      text += QStringLiteral(" AS ") + quoteIdent(r.logical);
    t.text = text;
    t.type = SqlTok::Quoted;
  }

  QString body;
  for (int k = 0; k < toks.size(); ++k) {
    if (k == whereAt) {
      body += QStringLiteral("WHERE \"_part\" = :%1 AND (").arg(targetParam);
      continue;
    }
    body += toks[k].text;
  }
  if (injectPart) {
    if (whereAt >= 0)
      body += u')';
    else
      body += QStringLiteral(" WHERE \"_part\" = :%1").arg(targetParam);
  }
  out.text = body;
  return out;
}

}  // namespace fvdb::sql
