// The server's dialect (see ServerDialect.h) and the server's entry point of the statement
// language.
#include "platform/db/server/ServerDialect.h"

#include "platform/db/server/Schema.h"
#include "platform/db/sql/Portable.h"

namespace fvdb::server {

using portable::Fn;
using portable::OwnForm;
using portable::OwnFunction;
using portable::Writer;
using portable::syntax::CastType;
using portable::syntax::Kind;
using portable::syntax::Node;
using Ctx = Writer::Ctx;

namespace {

// The server's own functions its catalogue, sessions, locks and numbering statements call.
const OwnFunction kOwnFunctions[] = {
    {"nextval", 1, 1},
    {"setval", 2, 3},
    {"currval", 1, 1},
    {"pg_get_serial_sequence", 2, 2},
    {"generate_series", 2, 3},
    {"to_regclass", 1, 1},
    {"to_regprocedure", 1, 1},
    {"pg_try_advisory_lock", 1, 2},
    {"pg_try_advisory_lock_shared", 1, 2},
    {"pg_advisory_lock", 1, 2},
    {"pg_advisory_lock_shared", 1, 2},
    {"pg_advisory_unlock", 1, 2},
    {"pg_advisory_unlock_shared", 1, 2},
    {"pg_advisory_xact_lock", 1, 2},
    {"pg_try_advisory_xact_lock", 1, 2},
    {"pg_get_userbyid", 1, 1},
    {"pg_has_role", 2, 3},
    {"pg_current_snapshot", 0, 0},
    {"pg_backend_pid", 0, 0},
    {"current_setting", 1, 2},
    {"current_schema", 0, 0},
    {"current_database", 0, 0},
};

// A function of the server's own, named with its schema: a function of the same name that a
// user made elsewhere is never the one called (the session's path puts pg_catalog first
// anyway).
void builtin(Writer& w, const char* name) {
  w.put("pg_catalog.");
  w.put(name);
}

void builtin(Writer& w, QStringView name) {
  w.put("pg_catalog.");
  w.put(name.toString().toLower());
}

}  // namespace

bool ServerDialect::has(OwnForm form) const { return form != OwnForm::Pragma; }

const OwnFunction* ServerDialect::ownFunction(QStringView name) const {
  for (const OwnFunction& f : kOwnFunctions)
    if (name.compare(QLatin1StringView(f.name), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

// The spelling of a column, table or alias the statement names (the server folds a name
// written bare), else the name as the file reads it.
void ServerDialect::name(Writer& w, QStringView s, bool quoted) const {
  const QHash<QString, QString>* known = w.known();
  if (known && !known->isEmpty()) {
    auto it = known->constFind(s.toString().toLower());
    if (it != known->constEnd()) {
      w.quoted(*it);
      return;
    }
  }
  Dialect::name(w, s, quoted);
}

void ServerDialect::blob(Writer& w, QStringView hex) const {
  builtin(w, "decode('");
  w.put(hex);
  w.put("', 'hex')");
}

void ServerDialect::parameter(Writer& w, const Node& p) const {
  w.put('$');
  w.number(p.num);
}

// The server's own Boolean column: a sequence's is_called.
bool ServerDialect::truthColumn(QStringView name) const {
  return name == QLatin1StringView("is_called");
}

// Text without regard to ASCII case: lower() under the "C" collation folds ASCII letters only,
// as the file's NOCASE does, whatever the database's locale; a column's side still matches an
// index on lower("column") of a "C" column.
void ServerDialect::fold(Writer& w, int i) const {
  i = w.uncollated(i);
  if (w.callsOne(i, Fn::Lower)) {  // folded already
    w.raw(i);
    return;
  }
  if (w.n(i).kind == Kind::Null) {
    w.put("NULL");
    return;
  }
  builtin(w, "lower((");
  w.operand(i, 0, false, Ctx::Value);
  w.put(") COLLATE \"C\")");
}

void ServerDialect::isOperator(Writer& w, bool negated) const {
  w.put(negated ? " IS DISTINCT FROM " : " IS NOT DISTINCT FROM ");
}

// LIKE without regard to ASCII case, as the file matches (and with no escape character unless
// one is given: the server's default is the backslash).
void ServerDialect::like(Writer& w, int i) const {
  const Node& e = w.n(i);
  const int x = w.uncollated(w.kid(i, 0)), p = w.uncollated(w.kid(i, 1));
  auto text = [&](int k) {
    builtin(w, "lower(CAST(");
    w.operand(k, 0, false, Ctx::Value);
    w.put(" AS TEXT) COLLATE \"C\")");
  };
  text(x);
  w.put(e.flag ? " NOT LIKE " : " LIKE ");
  text(p);
  w.put(" ESCAPE ");
  if (e.count > 2)
    text(w.uncollated(w.kid(i, 2)));
  else
    w.put("''");
}

// The file answers NULL for a division by zero where the server would fail.
bool ServerDialect::divisor(Writer& w, int i) const {
  w.put("NULLIF(");
  w.operand(i, 0, false, Ctx::Value);
  w.put(", 0)");
  return true;
}

// Nulls are lowest on the file (first going up, last going down), as the server's indexes of
// the tables are built.
void ServerDialect::orderTerm(Writer& w, int i) const {
  const Node& tm = w.n(i);
  int e = w.kid(i, 0);
  const bool desc = tm.flag;
  bool nocase = false;
  if (w.n(e).kind == Kind::Collate) {
    nocase = w.n(e).flag;
    e = w.kid(e, 0);
  }
  if (nocase)
    fold(w, e);
  else
    w.value(e);
  if (desc) w.put(" DESC");
  const int nulls = tm.num ? tm.num : (desc ? 2 : 1);
  w.put(nulls == 1 ? " NULLS FIRST" : " NULLS LAST");
}

void ServerDialect::limitCount(Writer& w, int i) const {
  const Node& c = w.n(i);
  if (c.kind == Kind::Unary && c.op == portable::syntax::OpNeg &&
      w.n(w.kid(i, 0)).kind == Kind::Number)
    w.put("ALL");  // a negative count: no limit
  else
    w.value(i);
}

void ServerDialect::cast(Writer& w, int i, CastType type) const {
  const int x = w.kid(i, 0);
  const auto castAs = [&](const char* tail) {
    w.put("CAST(");
    w.operand(x, 0, false, Ctx::Value);
    w.put(tail);
  };
  switch (type) {
    case CastType::Integer:
      // The file drops the fraction (3.7 -> 3); the server would round it.
      if (w.truth(x) || w.wholeLiteral(x)) {
        castAs(" AS BIGINT)");
      } else {
        w.put("CAST(");
        builtin(w, "trunc(CAST(");
        w.operand(x, 0, false, Ctx::Value);
        w.put(" AS NUMERIC)) AS BIGINT)");
      }
      return;
    case CastType::Real:
      return castAs(" AS DOUBLE PRECISION)");
    case CastType::Text:
      return castAs(" AS TEXT)");
    case CastType::Blob:
      return castAs(" AS BYTEA)");
    case CastType::RegClass:
      return castAs(" AS regclass)");
    case CastType::Oid:
      return castAs(" AS oid)");
  }
}

void ServerDialect::function(Writer& w, int i, Fn fn) const {
  const Node& e = w.n(i);
  const char* distinct = e.flag ? "DISTINCT " : "";
  switch (fn) {
    case Fn::Count:
      builtin(w, "count(");
      if (e.flag2) {
        w.put("*)");
        return;
      }
      w.put(distinct);
      if (w.n(w.kid(i, 0)).kind == Kind::Collate && w.n(w.kid(i, 0)).flag)
        fold(w, w.kid(i, 0));
      else
        w.operand(w.uncollated(w.kid(i, 0)), 0, false, Ctx::Value);
      w.put(')');
      return;
    case Fn::Total:
      w.put("COALESCE(CAST(");
      builtin(w, "sum(");
      w.put(distinct);
      w.args(i);
      w.put(") AS DOUBLE PRECISION), 0.0)");
      return;
    case Fn::Avg:
      w.put("CAST(");
      builtin(w, "avg(");
      w.put(distinct);
      w.args(i);
      w.put(") AS DOUBLE PRECISION)");
      return;
    case Fn::GroupConcat:
      builtin(w, "string_agg(");
      w.put(distinct);
      w.put("CAST(");
      w.operand(w.kid(i, 0), 0, false, Ctx::Value);
      w.put(" AS TEXT), ");
      if (e.count > 1) {
        w.put("CAST(");
        w.operand(w.kid(i, 1), 0, false, Ctx::Value);
        w.put(" AS TEXT))");
      } else {
        w.put("',')");
      }
      return;
    case Fn::Lower:
    case Fn::Upper:
      // ASCII letters only, as on the file
      builtin(w, fn == Fn::Lower ? "lower((" : "upper((");
      w.operand(w.kid(i, 0), 0, false, Ctx::Value);
      w.put(") COLLATE \"C\")");
      return;
    case Fn::Trim:
      builtin(w, "btrim(");
      w.args(i);
      w.put(')');
      return;
    case Fn::IfNull:
      w.put("COALESCE(");
      w.args(i);
      w.put(')');
      return;
    case Fn::Instr:
      builtin(w, "strpos(");
      w.args(i);
      w.put(')');
      return;
    case Fn::Round:
      // Halves away from zero, as on the file (the server's double rounds them to even).
      w.put("CAST(");
      builtin(w, "round(CAST(");
      w.operand(w.kid(i, 0), 0, false, Ctx::Value);
      w.put(" AS NUMERIC)");
      if (e.count > 1) {
        w.put(", CAST(");
        w.operand(w.kid(i, 1), 0, false, Ctx::Value);
        w.put(" AS INTEGER)");
      }
      w.put(") AS DOUBLE PRECISION)");
      return;
    case Fn::Substr: {
      // The server's substr takes whole numbers of its narrower type; a position or length
      // read from a column (BIGINT) is narrowed as the file takes it. The file counts a start
      // below 0 from the end and takes a length below 0 as the characters before the start,
      // which the server does not: unless both are written as whole numbers, the start is
      // moved as the file moves it and a length below 0 taken before it.
      const int x = w.kid(i, 0), from = w.kid(i, 1), length = e.count > 2 ? w.kid(i, 2) : -1;
      const auto narrowed = [&w](int k) {
        w.put("CAST(");
        w.operand(k, 0, false, Ctx::Value);
        w.put(" AS INTEGER)");
      };
      const auto start = [&] {
        if (w.wholeLiteral(from)) return narrowed(from);
        w.put("CASE WHEN ");
        narrowed(from);
        w.put(" < 0 THEN ");
        narrowed(from);
        w.put(" + ");
        builtin(w, "length(");
        w.operand(x, 0, false, Ctx::Value);
        w.put(") + 1 ELSE ");
        narrowed(from);
        w.put(" END");
      };
      builtin(w, "substr(");
      w.operand(x, 0, false, Ctx::Value);
      w.put(", ");
      start();
      if (length >= 0 && w.wholeLiteral(length)) {
        w.put(", ");
        narrowed(length);
      } else if (length >= 0) {
        w.put(" + LEAST(");
        narrowed(length);
        w.put(", 0), ");
        builtin(w, "abs(");
        narrowed(length);
        w.put(')');
      }
      w.put(')');
      return;
    }
    case Fn::Digits:
      w.put(kSchema);
      w.put(".fv_digits(");
      w.args(i);
      w.put(')');
      return;
    case Fn::Coalesce:
    case Fn::NullIf:  // the server's syntax, no functions of a schema
      w.put(e.text.toString().toLower());
      w.put('(');
      w.args(i);
      w.put(')');
      return;
    default:
      builtin(w, e.text);
      w.put('(');
      w.put(distinct);
      w.args(i);
      w.put(')');
      return;
  }
}

// The server's own functions take their own types (TRUE as a truth value).
void ServerDialect::ownCall(Writer& w, int i) const {
  const Node& e = w.n(i);
  const OwnFunction* f = ownFunction(e.text);
  builtin(w, f ? f->name : "");
  w.put('(');
  for (int k = 0; k < e.count; ++k) {
    if (k) w.put(", ");
    w.expr(w.kid(i, k), 0, false);
  }
  w.put(')');
}

QString ServerDialect::insertStatement(const QString& physical, const QStringList& columns) const {
  return Dialect::insertStatement(physical, columns) + QStringLiteral(" RETURNING \"_rid\"");
}

const ServerDialect& serverDialect() {
  static const ServerDialect dialect;
  return dialect;
}

}  // namespace fvdb::server

namespace fvdb::portable {

Compiled compileForServer(const QString& sql, const QHash<QString, QString>& known) {
  return compile(sql, server::serverDialect(), &known);
}

}  // namespace fvdb::portable
