// Translation of application statements into physical SQL, binding and error mapping.
#include "platform/db/Sql.h"

#include <sqlite3.h>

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
      if (up == QLatin1String("TRUE") || up == QLatin1String("FALSE")) {
        const int nx = nextSignificant(k + 1);
        const int pv = prevSignificant(k - 1);
        const bool call = nx >= 0 && toks[nx].text == QLatin1String("(");
        const bool qualified = pv >= 0 && toks[pv].text == QLatin1String(".");
        if (!call && !qualified)
          t.text = up == QLatin1String("TRUE") ? QStringLiteral("1") : QStringLiteral("0");
      } else if (up == QLatin1String("WHERE") && injectPart && whereAt < 0 && t.depth == 0) {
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

    const Database::Resolved r = resolve(t.text);
    (r.memory ? out.memory : out.stored) = true;
    if (!out.names.contains(r.logical.toLower())) out.names.insert(r.logical.toLower(), r.logical);
    for (const FieldDef& f : r.def.fields) {
      if (!out.names.contains(f.name.toLower())) out.names.insert(f.name.toLower(), f.name);
      if (f.type == FieldType::Boolean) out.flags.insert(f.name.toLower());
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

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
  if (!v.isValid() || v.isNull()) {
    sqlite3_bind_null(stmt, index);
    return;
  }
  switch (v.metaType().id()) {
    case QMetaType::Bool:
      sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
      return;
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
      sqlite3_bind_int64(stmt, index, v.toLongLong());
      return;
    case QMetaType::ULongLong:
      sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(v.toULongLong()));
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_bind_double(stmt, index, v.toDouble());
      return;
    case QMetaType::QDate:
      sqlite3_bind_double(stmt, index, dateToStored(v.toDate()));
      return;
    case QMetaType::QDateTime:
      sqlite3_bind_double(stmt, index, dateTimeToStored(v.toDateTime()));
      return;
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      sqlite3_bind_blob64(stmt, index, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                          SQLITE_TRANSIENT);
      return;
    }
    case QMetaType::QString:
      bindText(stmt, index, *static_cast<const QString*>(v.constData()));
      return;
    default: {
      const QByteArray s = v.toString().toUtf8();
      sqlite3_bind_text64(stmt, index, s.constData(), static_cast<sqlite3_uint64>(s.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
      return;
    }
  }
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
  // Plain ASCII (nearly every value) goes through one buffer kept for the thread (the engine
  // copies a value bound this way); anything else is encoded as UTF-8 the ordinary way.
  thread_local QByteArray ascii;
  const qsizetype n = text.size();
  if (n == 0) {  // an empty text, never NULL
    sqlite3_bind_text64(stmt, index, "", 0, SQLITE_STATIC, SQLITE_UTF8);
    return;
  }
  const QChar* from = text.constData();
  ascii.resize(n);
  char* to = ascii.data();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = from[i].unicode();
    if (c >= 0x80) {
      const QByteArray utf8 = text.toUtf8();
      sqlite3_bind_text64(stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
      return;
    }
    to[i] = char(c);
  }
  sqlite3_bind_text64(stmt, index, to, static_cast<sqlite3_uint64>(n), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
}

void bindAll(sqlite3_stmt* stmt, const QVariantMap& params, const QVariantMap& internal,
             bool requireAll) {
  const int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* raw = sqlite3_bind_parameter_name(stmt, i);
    if (!raw) throw DbError(ErrorCode::General, QStringLiteral("Unnamed parameter in statement"));
    const QString name = QString::fromUtf8(raw + 1);
    if (name.startsWith(QLatin1String("__p"))) {
      bindValue(stmt, i, internal.value(name));
      continue;
    }
    QString key = name.startsWith(QLatin1String("__q")) ? name.mid(3) : name;
    auto it = params.constFind(key);
    if (it == params.constEnd()) {
      for (auto j = params.constBegin(); j != params.constEnd(); ++j) {
        if (j.key().compare(key, Qt::CaseInsensitive) == 0) {
          it = j;
          break;
        }
      }
    }
    if (it == params.constEnd()) {
      if (!requireAll) continue;
      const QString shown = name.startsWith(QLatin1String("__q")) ? u'?' + key : u':' + key;
      throw DbError(ErrorCode::General,
                    QStringLiteral("No value given for parameter %1").arg(shown));
    }
    bindValue(stmt, i, it.value());
  }
}

QVariant columnValue(sqlite3_stmt* stmt, int column) {
  // The column is taken once and read through its value (the connections are opened without
  // the engine's mutex and used by one thread, so the value needs no protecting): one call into
  // the statement where each sqlite3_column_* call would be one.
  sqlite3_value* v = sqlite3_column_value(stmt, column);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return QVariant(QString::fromUtf8(p, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
      return QVariant(QByteArray(p, sqlite3_value_bytes(v)));
    }
    default:
      return QVariant();
  }
}

DbError makeError(int rc, const QString& sqliteMessage, const QString& context) {
  // Physical names mean nothing to the user: show the logical column only.
  QString msg = sqliteMessage;
  static const QRegularExpression partCol(QStringLiteral("\\b_fvp_[A-Z0-9]{4}\\._part, "));
  static const QRegularExpression physTable(QStringLiteral("\\b_fvp_([A-Z0-9]{4})\\."));
  msg.replace(partCol, QString());
  msg.replace(physTable, QStringLiteral("\\1."));
  const QString where = context.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(context);
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DbError(ErrorCode::TableLocked, QStringLiteral("Table is locked") + where);
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        return DbError(ErrorCode::ValueRefused,
                       QStringLiteral("Key violation: %1").arg(msg) + where);
      return DbError(ErrorCode::ValueRefused, QStringLiteral("Value refused: %1").arg(msg) + where);
    case SQLITE_NOTADB:
      return DbError(ErrorCode::General,
                     QStringLiteral("The database file is protected by another password or is "
                                    "not a database") +
                         where);
    case SQLITE_READONLY:
      return DbError(ErrorCode::General, QStringLiteral("The database is read-only") + where);
    case SQLITE_CANTOPEN:
      return DbError(ErrorCode::General,
                     QStringLiteral("Unable to open the database file") + where);
    case SQLITE_FULL:
      return DbError(ErrorCode::General, QStringLiteral("The disk is full") + where);
    default:
      return DbError(ErrorCode::General,
                     (context.isEmpty() ? QString() : context + QStringLiteral(": ")) + msg);
  }
}

}  // namespace fvdb::sql
