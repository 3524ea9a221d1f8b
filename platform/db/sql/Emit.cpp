// The two emitters of the portable form: the file's (SQLite 3.15, the engine SQLCipher embeds)
// and the server's (PostgreSQL). Both walk the same tree and refuse the same things, so that a
// statement either runs alike on both engines or on neither.
#include <QHash>
#include <QRegularExpression>

#include "platform/db/server/Schema.h"
#include "platform/db/sql/Syntax.h"

namespace fvdb::portable::syntax {

namespace {

// Functions of the portable form.
enum class Fn : unsigned char {
  Count,
  Sum,
  Total,
  Avg,
  Min,
  Max,
  GroupConcat,  // aggregates
  Lower,
  Upper,
  Length,
  Substr,
  Trim,
  LTrim,
  RTrim,
  Replace,
  Coalesce,
  IfNull,
  NullIf,
  Abs,
  Round,
  Instr,
  Digits,
  // the server's own (its catalogue and numbering statements)
  NextVal,
  SetVal,
  CurrVal,
  SerialSequence,
  GenerateSeries,
  ServerOwn,
};

struct FnInfo {
  const char* name;
  Fn fn;
  signed char minArgs, maxArgs;  // maxArgs -1: any
  bool aggregate;
  bool serverOnly;
};

const FnInfo kFunctions[] = {
    {"count", Fn::Count, 0, 1, true, false},
    {"sum", Fn::Sum, 1, 1, true, false},
    {"total", Fn::Total, 1, 1, true, false},
    {"avg", Fn::Avg, 1, 1, true, false},
    {"min", Fn::Min, 1, 1, true, false},
    {"max", Fn::Max, 1, 1, true, false},
    {"group_concat", Fn::GroupConcat, 1, 2, true, false},
    {"lower", Fn::Lower, 1, 1, false, false},
    {"upper", Fn::Upper, 1, 1, false, false},
    {"length", Fn::Length, 1, 1, false, false},
    {"substr", Fn::Substr, 2, 3, false, false},
    {"trim", Fn::Trim, 1, 2, false, false},
    {"ltrim", Fn::LTrim, 1, 2, false, false},
    {"rtrim", Fn::RTrim, 1, 2, false, false},
    {"replace", Fn::Replace, 3, 3, false, false},
    {"coalesce", Fn::Coalesce, 2, -1, false, false},
    {"ifnull", Fn::IfNull, 2, 2, false, false},
    {"nullif", Fn::NullIf, 2, 2, false, false},
    {"abs", Fn::Abs, 1, 1, false, false},
    {"round", Fn::Round, 1, 2, false, false},
    {"instr", Fn::Instr, 2, 2, false, false},
    {"fv_digits", Fn::Digits, 1, 1, false, false},
    {"nextval", Fn::NextVal, 1, 1, false, true},
    {"setval", Fn::SetVal, 2, 3, false, true},
    {"currval", Fn::CurrVal, 1, 1, false, true},
    {"pg_get_serial_sequence", Fn::SerialSequence, 2, 2, false, true},
    {"generate_series", Fn::GenerateSeries, 2, 3, false, true},
    // sessions, locks and the server's catalogue
    {"to_regclass", Fn::ServerOwn, 1, 1, false, true},
    {"to_regprocedure", Fn::ServerOwn, 1, 1, false, true},
    {"pg_try_advisory_lock", Fn::ServerOwn, 1, 2, false, true},
    {"pg_try_advisory_lock_shared", Fn::ServerOwn, 1, 2, false, true},
    {"pg_advisory_lock", Fn::ServerOwn, 1, 2, false, true},
    {"pg_advisory_lock_shared", Fn::ServerOwn, 1, 2, false, true},
    {"pg_advisory_unlock", Fn::ServerOwn, 1, 2, false, true},
    {"pg_advisory_unlock_shared", Fn::ServerOwn, 1, 2, false, true},
    {"pg_advisory_xact_lock", Fn::ServerOwn, 1, 2, false, true},
    {"pg_try_advisory_xact_lock", Fn::ServerOwn, 1, 2, false, true},
    {"pg_get_userbyid", Fn::ServerOwn, 1, 1, false, true},
    {"pg_has_role", Fn::ServerOwn, 2, 3, false, true},
    {"pg_current_snapshot", Fn::ServerOwn, 0, 0, false, true},
    {"pg_backend_pid", Fn::ServerOwn, 0, 0, false, true},
    {"current_setting", Fn::ServerOwn, 1, 2, false, true},
    {"current_schema", Fn::ServerOwn, 0, 0, false, true},
    {"current_database", Fn::ServerOwn, 0, 0, false, true},
};

const FnInfo* function(QStringView name) {
  for (const FnInfo& f : kFunctions)
    if (name.compare(QLatin1StringView(f.name), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

// Levels for the parentheses written: the loosest first. Comparisons of every kind share one
// level (the engines order them differently among themselves), and so do the operators whose
// place differs between the engines (|| and the bit operators), which are always bracketed
// when they meet another operator.
enum Level {
  LOr = 1,
  LAnd,
  LNot,
  LCompare,
  LBit = 6,
  LAdd,
  LMul,
  LConcat,
  LUnary,
  LCollate,
  LAtom
};

int binaryLevel(unsigned char op) {
  switch (op) {
    case OpOr:
      return LOr;
    case OpAnd:
      return LAnd;
    case OpEq:
    case OpNe:
    case OpLt:
    case OpLe:
    case OpGt:
    case OpGe:
      return LCompare;
    case OpBitAnd:
    case OpBitOr:
    case OpShl:
    case OpShr:
      return LBit;
    case OpAdd:
    case OpSub:
      return LAdd;
    case OpMul:
    case OpDiv:
    case OpMod:
      return LMul;
    case OpConcat:
      return LConcat;
    default:
      return LAtom;
  }
}

const char* binaryText(unsigned char op) {
  switch (op) {
    case OpOr:
      return " OR ";
    case OpAnd:
      return " AND ";
    case OpEq:
      return " = ";
    case OpNe:
      return " <> ";
    case OpLt:
      return " < ";
    case OpLe:
      return " <= ";
    case OpGt:
      return " > ";
    case OpGe:
      return " >= ";
    case OpBitAnd:
      return " & ";
    case OpBitOr:
      return " | ";
    case OpShl:
      return " << ";
    case OpShr:
      return " >> ";
    case OpAdd:
      return " + ";
    case OpSub:
      return " - ";
    case OpMul:
      return " * ";
    case OpDiv:
      return " / ";
    case OpMod:
      return " % ";
    case OpConcat:
      return " || ";
    default:
      return " ? ";
  }
}

enum class Ctx { Value, Cond };

class Emitter {
 public:
  Emitter(const Tree& t, bool server, const QHash<QString, QString>* known)
      : t_(t), server_(server), known_(known) {
    out_.reserve(t.source.size() + t.source.size() / 2 + 16);
  }

  QString run() {
    statement(t_.root);
    return std::move(out_);
  }

 private:
  const Tree& t_;
  const bool server_;
  const QHash<QString, QString>* known_;
  QString out_;
  int aliases_ = 0;

  [[noreturn]] void fail(const QString& why) const { refuse(t_.source, why); }
  const Node& n(int i) const { return t_.at(i); }
  int kid(int i, int k) const { return t_.kid(n(i), k); }
  int count(int i) const { return n(i).count; }
  void put(const char* s) { out_ += QLatin1StringView(s); }
  void put(QStringView s) { out_ += s; }
  void put(QChar c) { out_ += c; }
  // A function of the server's own, named with its schema: a function of the same name that
  // a user made elsewhere is never the one called (the session's path puts pg_catalog first
  // anyway).
  void builtin(const char* name) {
    put("pg_catalog.");
    put(name);
  }

  // --- names

  void quoted(QStringView s) {
    out_ += u'"';
    if (s.contains(u'"')) {
      QString q = s.toString();
      q.replace(u'"', QLatin1StringView("\"\""));
      out_ += q;
    } else {
      out_ += s;
    }
    out_ += u'"';
  }

  void name(int i) {
    const Node& nd = n(i);
    const QStringView s = nd.str();
    if (!server_) {
      if (nd.flag)
        quoted(s);
      else
        put(s);
      return;
    }
    // The server: the spelling of a column, table or alias the statement names (the server
    // folds a name written bare), else the name as the file reads it.
    if (known_ && !known_->isEmpty()) {
      auto it = known_->constFind(s.toString().toLower());
      if (it != known_->constEnd()) {
        quoted(*it);
        return;
      }
    }
    if (nd.flag)
      quoted(s);
    else
      put(s);
  }

  // --- statements

  void statement(int i) {
    switch (n(i).kind) {
      case Kind::Select:
        select(i);
        return;
      case Kind::Insert:
        insert(i);
        return;
      case Kind::Update:
        update(i);
        return;
      case Kind::Delete:
        deleteStmt(i);
        return;
      case Kind::Pragma:
        if (server_) fail(QStringLiteral("PRAGMA is the file's own"));
        put("PRAGMA ");
        put(n(i).text);
        return;
      default:
        fail(QStringLiteral("not a statement"));
    }
  }

  void select(int i) {
    const int c = count(i);
    // The server orders a SELECT DISTINCT or a compound only by the columns it answers.
    bool setLike = false;
    for (int k = 0; k < c; ++k) {
      const Node& part = n(kid(i, k));
      if (part.kind == Kind::Compound || (part.kind == Kind::Core && part.flag)) setLike = true;
      if (part.kind == Kind::OrderBy && setLike) {
        for (int j = 0; j < part.count; ++j) {
          const int e = kid(kid(i, k), j);
          if (n(kid(e, 0)).kind == Kind::Collate && n(kid(e, 0)).flag)
            fail(QStringLiteral("ORDER BY ... COLLATE NOCASE of a SELECT DISTINCT or a compound"));
        }
      }
    }
    for (int k = 0; k < c; ++k) {
      const int x = kid(i, k);
      switch (n(x).kind) {
        case Kind::Core:
          core(x);
          break;
        case Kind::Values:
          values(x);
          break;
        case Kind::Compound:
          switch (n(x).op) {
            case OpUnion:
              put(" UNION ");
              break;
            case OpUnionAll:
              put(" UNION ALL ");
              break;
            case OpExcept:
              put(" EXCEPT ");
              break;
            default:
              put(" INTERSECT ");
              break;
          }
          break;
        case Kind::OrderBy:
          orderBy(x);
          break;
        case Kind::Limit:
          limit(x);
          break;
        default:
          break;
      }
    }
  }

  void values(int i) {
    put("VALUES ");
    for (int k = 0; k < count(i); ++k) {
      if (k) put(", ");
      row(kid(i, k));
    }
  }

  void row(int i) {
    put('(');
    for (int k = 0; k < count(i); ++k) {
      if (k) put(", ");
      value(kid(i, k));
    }
    put(')');
  }

  void core(int i) {
    const Node& c = n(i);
    put("SELECT ");
    if (c.flag) put("DISTINCT ");
    for (int k = 0; k < c.count; ++k) {
      const int x = kid(i, k);
      const Node& part = n(x);
      switch (part.kind) {
        case Kind::Columns:
          for (int j = 0; j < part.count; ++j) {
            if (j) put(", ");
            resultColumn(kid(x, j), c.flag);
          }
          break;
        case Kind::From:
          put(" FROM ");
          from(x);
          break;
        case Kind::Where:
          put(" WHERE ");
          cond(kid(x, 0));
          break;
        case Kind::GroupBy:
          put(" GROUP BY ");
          for (int j = 0; j < part.count; ++j) {
            if (j) put(", ");
            const int e = kid(x, j);
            if (n(e).kind == Kind::Collate && n(e).flag)
              fail(
                  QStringLiteral("GROUP BY a value COLLATE NOCASE (the row each group shows "
                                 "differs between the engines)"));
            value(e);
          }
          break;
        case Kind::Having:
          put(" HAVING ");
          cond(kid(x, 0));
          break;
        default:
          break;
      }
    }
  }

  void resultColumn(int i, bool distinct) {
    int e = kid(i, 0);
    if (n(e).kind == Kind::Star) {
      star(e);
    } else {
      if (n(e).kind == Kind::Collate) {
        if (distinct && n(e).flag)
          fail(
              QStringLiteral("SELECT DISTINCT of a value COLLATE NOCASE (the row each value "
                             "shows differs between the engines)"));
        if (server_) e = kid(e, 0);  // the value is the same; only a compare reads the collation
      }
      value(e);
    }
    if (count(i) > 1) {
      put(" AS ");
      name(kid(i, 1));
    }
  }

  void star(int i) {
    if (count(i)) {
      name(kid(i, 0));
      put('.');
    }
    put('*');
  }

  void from(int i) {
    for (int k = 0; k < count(i); ++k) {
      const int x = kid(i, k);
      if (n(x).kind == Kind::Source) {
        source(x);
        continue;
      }
      const Node& j = n(x);
      switch (j.op) {
        case OpComma:
          put(", ");
          break;
        case OpLeft:
          put(" LEFT JOIN ");
          break;
        case OpCross:
          put(" CROSS JOIN ");
          break;
        default:
          put(" JOIN ");
          break;
      }
      source(kid(i, ++k));
      if (j.flag) {
        put(" USING (");
        for (int c = 0; c < j.count; ++c) {
          if (c) put(", ");
          name(kid(x, c));
        }
        put(')');
      } else if (j.count) {
        put(" ON ");
        cond(kid(x, 0));
      }
    }
  }

  void source(int i) {
    const Node& s = n(i);
    const int first = kid(i, 0);
    if (n(first).kind == Kind::Select) {
      put('(');
      select(first);
      put(')');
      if (s.a2 < 0 && server_) {
        put(" AS ");
        quoted(QStringLiteral("_fvs%1").arg(++aliases_));  // the server names every subquery
      }
    } else if (n(first).kind == Kind::Func) {
      func(first);
    } else {
      name(first);
      if (s.count > 1) {
        put('.');
        name(kid(i, 1));
      }
    }
    if (s.a2 >= 0) {
      put(" AS ");
      name(s.a2);
    }
  }

  void orderBy(int i) {
    put(" ORDER BY ");
    for (int k = 0; k < count(i); ++k) {
      if (k) put(", ");
      const int term = kid(i, k);
      const Node& tm = n(term);
      int e = kid(term, 0);
      const bool desc = tm.flag;
      bool nocase = false;
      if (n(e).kind == Kind::Collate) {
        nocase = n(e).flag;
        if (server_) e = kid(e, 0);
      }
      if (server_) {
        if (nocase)
          fold(e);
        else
          value(e);
        if (desc) put(" DESC");
        // Nulls are lowest on the file: first going up, last going down.
        const int nulls = tm.num ? tm.num : (desc ? 2 : 1);
        put(nulls == 1 ? " NULLS FIRST" : " NULLS LAST");
        continue;
      }
      // The file (before NULLS FIRST/LAST) places nulls lowest: the other place takes a key
      // of its own ahead of the term.
      const bool moveNulls = (tm.num == 1 && desc) || (tm.num == 2 && !desc);
      if (moveNulls) {
        if (n(e).kind == Kind::Number) fail(QStringLiteral("NULLS FIRST/LAST on a column number"));
        expr(e, LCompare, false);
        put(desc ? " IS NULL DESC, " : " IS NULL, ");
      }
      value(e);
      if (desc) put(" DESC");
    }
  }

  void limit(int i) {
    put(" LIMIT ");
    const int c = kid(i, 0);
    if (server_ && n(c).kind == Kind::Unary && n(c).op == OpNeg &&
        n(kid(c, 0)).kind == Kind::Number)
      put("ALL");  // a negative count: no limit
    else
      value(c);
    if (count(i) > 1) {
      put(" OFFSET ");
      value(kid(i, 1));
    }
  }

  void target(int i) {
    name(kid(i, 0));
    if (count(i) > 1) {
      put('.');
      name(kid(i, 1));
    }
  }

  void insert(int i) {
    put("INSERT INTO ");
    target(kid(i, 0));
    for (int k = 1; k < count(i); ++k) {
      const int x = kid(i, k);
      switch (n(x).kind) {
        case Kind::ColumnList:
          put(" (");
          for (int c = 0; c < count(x); ++c) {
            if (c) put(", ");
            name(kid(x, c));
          }
          put(')');
          break;
        case Kind::DefaultValues:
          put(" DEFAULT VALUES");
          break;
        case Kind::Returning:
          // The file (before RETURNING) reads the row's number from the connection.
          if (!server_) fail(QStringLiteral("RETURNING is the server's own"));
          put(" RETURNING ");
          for (int c = 0; c < count(x); ++c) {
            if (c) put(", ");
            value(kid(x, c));
          }
          break;
        default:
          put(' ');
          select(x);
          break;
      }
    }
  }

  void update(int i) {
    put("UPDATE ");
    target(kid(i, 0));
    put(" SET ");
    bool firstSet = true;
    for (int k = 1; k < count(i); ++k) {
      const int x = kid(i, k);
      if (n(x).kind == Kind::Set) {
        if (!firstSet) put(", ");
        firstSet = false;
        name(kid(x, 0));
        put(" = ");
        value(kid(x, 1));
      } else {
        put(" WHERE ");
        cond(kid(x, 0));
      }
    }
  }

  void deleteStmt(int i) {
    put("DELETE FROM ");
    target(kid(i, 0));
    if (count(i) > 1) {
      put(" WHERE ");
      cond(kid(kid(i, 1), 0));
    }
  }

  // --- expressions

  // Whether an expression is a truth value (on the server of type boolean).
  bool truth(int i) const {
    const Node& e = n(i);
    switch (e.kind) {
      case Kind::Binary:
        return binaryLevel(e.op) <= LCompare;
      case Kind::Unary:
        return e.op == OpNot;
      case Kind::IsNull:
      case Kind::IsBool:
      case Kind::Is:
      case Kind::Like:
      case Kind::Between:
      case Kind::InList:
      case Kind::InSelect:
      case Kind::Exists:
      case Kind::Bool:
        return true;
      case Kind::Collate:
        return truth(kid(i, 0));
      case Kind::Column: {
        // The server's own Boolean columns (a sequence's is_called)
        const Node& last = n(kid(i, e.count - 1));
        return server_ && !last.flag && last.text == QLatin1StringView("is_called");
      }
      default:
        return false;
    }
  }

  int level(int i) const {
    const Node& e = n(i);
    switch (e.kind) {
      case Kind::Binary:
        return binaryLevel(e.op);
      case Kind::Unary:
        return e.op == OpNot ? LNot : LUnary;
      case Kind::IsNull:
      case Kind::IsBool:
      case Kind::Is:
      case Kind::Like:
      case Kind::Between:
      case Kind::InList:
      case Kind::InSelect:
        return LCompare;
      case Kind::Collate:
        return LCollate;
      default:
        return LAtom;
    }
  }

  // A value where the engine takes any value: on the server a truth value reads as 1 or 0.
  void value(int i) {
    if (server_ && truth(i)) {
      if (n(i).kind == Kind::Bool) {
        put(n(i).flag ? "1" : "0");
        return;
      }
      put("CAST(");
      expr(i, 0, false);
      put(" AS INTEGER)");
      return;
    }
    expr(i, 0, false);
  }

  // A condition: on the server a value that is not a truth value is true when it is not 0,
  // as the file reads it.
  void cond(int i) {
    if (server_ && !truth(i)) {
      put('(');
      expr(i, LCompare + 1, false);
      put(" <> 0)");
      return;
    }
    expr(i, 0, false);
  }

  // An operand in the place of an operator of `parent` level (its right side when `right`),
  // in parentheses where the engines would read it otherwise; on the server converted to the
  // kind the place takes.
  void operand(int i, int parent, bool right, Ctx ctx, unsigned char parentOp = 0) {
    if (server_) {
      const bool t = truth(i);
      if (ctx == Ctx::Value && t) {
        value(i);
        return;
      }
      if (ctx == Ctx::Cond && !t) {
        cond(i);
        return;
      }
    }
    expr(i, parent, right, parentOp);
  }

  void expr(int i, int parent, bool right, unsigned char parentOp = 0) {
    const int own = level(i);
    bool paren = own < parent || (own == parent && (right || own == LCompare || own == LNot));
    // || and the bit operators take different places on the engines
    if (!paren && parent != 0 && own != LAtom && own != LCollate && own != LUnary &&
        n(i).kind == Kind::Binary && parentOp != 0 && n(i).op != parentOp &&
        (own == LConcat || own == LBit || parent == LConcat || parent == LBit))
      paren = true;
    if (paren) put('(');
    raw(i);
    if (paren) put(')');
  }

  // The collation a comparison of a and b takes: the left side's own, else the right side's.
  bool nocase(int a, int b) const {
    if (n(a).kind == Kind::Collate) return n(a).flag;
    if (n(b).kind == Kind::Collate) return n(b).flag;
    return false;
  }
  bool hasCollate(int i) const { return n(i).kind == Kind::Collate; }
  int uncollated(int i) const { return n(i).kind == Kind::Collate ? kid(i, 0) : i; }

  // Text without regard to ASCII case on the server: lower() under the "C" collation folds
  // ASCII letters only, as the file's NOCASE does, whatever the database's locale; a column's
  // side still matches an index on lower("column") of a "C" column.
  void fold(int i) {
    i = uncollated(i);
    const Node& e = n(i);
    if (e.kind == Kind::Func && e.count == 1 && !e.flag) {
      const FnInfo* f = function(e.text);
      if (f && f->fn == Fn::Lower) {  // folded already
        raw(i);
        return;
      }
    }
    if (e.kind == Kind::Null) {
      put("NULL");
      return;
    }
    builtin("lower((");
    operand(i, 0, false, Ctx::Value);
    put(") COLLATE \"C\")");
  }

  // One side of a comparison.
  void side(int i, bool folded, bool right) {
    if (server_) {
      if (folded) {
        fold(i);
        return;
      }
      i = uncollated(i);  // BINARY: the server's "C" text compares as the file's
    }
    operand(i, LCompare, right, Ctx::Value);
  }

  void compare(int i) {
    const Node& e = n(i);
    const int l = kid(i, 0), r = kid(i, 1);
    if (n(uncollated(l)).kind == Kind::Row && n(uncollated(r)).kind == Kind::Row) {
      rowCompare(i);
      return;
    }
    const bool folded = nocase(l, r);
    side(l, folded, false);
    put(binaryText(e.op));
    side(r, folded, true);
  }

  // (a, b) < (c, d): each pair takes its own collation.
  void rowCompare(int i) {
    const int l = uncollated(kid(i, 0)), r = uncollated(kid(i, 1));
    if (count(l) != count(r)) fail(QStringLiteral("row values of different sizes"));
    for (int pass = 0; pass < 2; ++pass) {
      const int me = pass ? r : l;
      put('(');
      for (int k = 0; k < count(l); ++k) {
        if (k) put(", ");
        const int a = kid(l, k), b = kid(r, k);
        const bool folded = nocase(a, b);
        const int x = kid(me, k);
        if (server_) {
          if (folded)
            fold(x);
          else
            operand(uncollated(x), 0, false, Ctx::Value);
        } else {
          operand(x, 0, false, Ctx::Value);
        }
      }
      put(')');
      if (!pass) put(binaryText(n(i).op));
    }
  }

  void raw(int i) {
    const Node& e = n(i);
    switch (e.kind) {
      case Kind::Number:
      case Kind::String:
        put(e.text);
        return;
      case Kind::Blob:
        if (server_) {
          builtin("decode('");
          put(e.text);
          put("', 'hex')");
        } else {
          put("X'");
          put(e.text);
          put('\'');
        }
        return;
      case Kind::Null:
        put("NULL");
        return;
      case Kind::Bool:
        if (server_)
          put(e.flag ? "TRUE" : "FALSE");
        else
          put(e.flag ? "1" : "0");
        return;
      case Kind::Param:
        if (server_) {
          put('$');
          out_ += QString::number(e.num);
        } else if (e.text.startsWith(u'?')) {
          put('?');
          out_ += QString::number(e.num);
        } else {
          put(e.text);
        }
        return;
      case Kind::Column:
        for (int k = 0; k < e.count; ++k) {
          if (k) put('.');
          name(kid(i, k));
        }
        return;
      case Kind::Star:
        fail(QStringLiteral("* where a value belongs"));
      case Kind::Unary: {
        const int x = kid(i, 0);
        switch (e.op) {
          case OpNot:
            put("NOT ");
            operand(x, LNot, false, Ctx::Cond);
            return;
          case OpNeg:
          case OpPlus:
          case OpBitNot: {
            if (n(uncollated(x)).kind == Kind::String)
              fail(
                  QStringLiteral("arithmetic on a text (the file reads its leading digits, or "
                                 "0; the server refuses it or reads it whole)"));
            put(e.op == OpNeg ? '-' : e.op == OpPlus ? '+' : '~');
            const bool atom = n(x).kind == Kind::Number || n(x).kind == Kind::Column ||
                              n(x).kind == Kind::Param || n(x).kind == Kind::Func;
            if (atom) {
              operand(x, LUnary, false, Ctx::Value);
            } else {
              put('(');
              operand(x, 0, false, Ctx::Value);
              put(')');
            }
            return;
          }
          default:
            fail(QStringLiteral("an unknown operator"));
        }
      }
      case Kind::Binary: {
        const int l = kid(i, 0), r = kid(i, 1);
        const int lv = binaryLevel(e.op);
        if (lv == LCompare) {
          compare(i);
          return;
        }
        if (lv == LAdd || lv == LMul || lv == LBit) {
          if (n(uncollated(l)).kind == Kind::String || n(uncollated(r)).kind == Kind::String)
            fail(
                QStringLiteral("arithmetic on a text (the file reads its leading digits, or 0; "
                               "the server refuses it or reads it whole)"));
        }
        if (e.op == OpDiv || e.op == OpMod) {
          if (isSum(l) || isSum(r))
            fail(
                QStringLiteral("a sum divided (the file divides a sum of whole numbers as "
                               "whole numbers, the server does not): CAST the sum AS "
                               "INTEGER or REAL"));
        }
        const Ctx ctx = lv <= LAnd ? Ctx::Cond : Ctx::Value;
        const bool assoc =
            e.op == OpAnd || e.op == OpOr || e.op == OpAdd || e.op == OpMul || e.op == OpConcat;
        operand(l, lv, false, ctx, e.op);
        put(binaryText(e.op));
        if (server_ && (e.op == OpDiv || e.op == OpMod)) {
          // The file answers NULL for a division by zero where the server would fail.
          put("NULLIF(");
          operand(r, 0, false, ctx);
          put(", 0)");
          return;
        }
        operand(r, assoc && n(r).kind == Kind::Binary && n(r).op == e.op ? lv + 1 : lv, true, ctx,
                e.op);
        return;
      }
      case Kind::IsNull:
        side(kid(i, 0), false, false);
        put(e.flag ? " IS NOT NULL" : " IS NULL");
        return;
      case Kind::IsBool: {
        const int x = kid(i, 0);
        if (server_) {
          const bool paren = truth(x) && level(x) != LAtom;
          if (paren) put('(');
          cond(x);
          if (paren) put(')');
          put(e.flag ? " IS NOT " : " IS ");
          put(e.flag2 ? "TRUE" : "FALSE");
          return;
        }
        // The file (before IS TRUE) reads the value as a condition.
        put(e.flag2 ? "CASE WHEN " : "CASE WHEN NOT ");
        operand(x, e.flag2 ? 0 : LNot, false, Ctx::Cond);
        put(e.flag ? " THEN 0 ELSE 1 END" : " THEN 1 ELSE 0 END");
        return;
      }
      case Kind::Is: {
        const int l = kid(i, 0), r = kid(i, 1);
        const bool folded = nocase(l, r);
        side(l, folded, false);
        if (server_)
          put(e.flag ? " IS DISTINCT FROM " : " IS NOT DISTINCT FROM ");
        else
          put(e.flag ? " IS NOT " : " IS ");
        side(r, folded, true);
        return;
      }
      case Kind::Like:
        like(i);
        return;
      case Kind::Between: {
        const int x = kid(i, 0), lo = kid(i, 1), hi = kid(i, 2);
        if (!hasCollate(x) && (hasCollate(lo) || hasCollate(hi)))
          fail(QStringLiteral("COLLATE on a bound of BETWEEN (write it on the value tested)"));
        const bool folded = hasCollate(x) && n(x).flag;
        side(x, folded, false);
        put(e.flag ? " NOT BETWEEN " : " BETWEEN ");
        side(lo, folded, true);
        put(" AND ");
        side(hi, folded, true);
        return;
      }
      case Kind::InList: {
        const int x = kid(i, 0);
        for (int k = 1; k < e.count; ++k)
          if (hasCollate(kid(i, k)))
            fail(QStringLiteral("COLLATE on a value of an IN list (write it on the value tested)"));
        const bool folded = hasCollate(x) && n(x).flag;
        side(x, folded, false);
        put(e.flag ? " NOT IN (" : " IN (");
        for (int k = 1; k < e.count; ++k) {
          if (k > 1) put(", ");
          if (server_ && folded)
            fold(kid(i, k));
          else
            operand(kid(i, k), 0, false, Ctx::Value);
        }
        put(')');
        return;
      }
      case Kind::InSelect: {
        const int x = kid(i, 0);
        if (hasCollate(x) && n(x).flag)
          fail(QStringLiteral("COLLATE NOCASE on the value tested IN a SELECT"));
        side(x, false, false);
        put(e.flag ? " NOT IN (" : " IN (");
        select(kid(i, 1));
        put(')');
        return;
      }
      case Kind::Exists:
        put("EXISTS (");
        select(kid(i, 0));
        put(')');
        return;
      case Kind::Subquery:
        put('(');
        select(kid(i, 0));
        put(')');
        return;
      case Kind::Row:
        put('(');
        for (int k = 0; k < e.count; ++k) {
          if (k) put(", ");
          operand(kid(i, k), 0, false, Ctx::Value);
        }
        put(')');
        return;
      case Kind::Func:
        func(i);
        return;
      case Kind::Case:
        caseExpr(i);
        return;
      case Kind::Cast:
        cast(i);
        return;
      case Kind::Collate: {
        const int x = kid(i, 0);
        if (server_) {  // a collation no compare reads: the value itself
          operand(x, LCollate, false, Ctx::Value);
          return;
        }
        operand(x, LCollate, false, Ctx::Value);
        put(e.flag ? " COLLATE NOCASE" : " COLLATE BINARY");
        return;
      }
      default:
        fail(QStringLiteral("an expression the engines do not share"));
    }
  }

  bool isSum(int i) const {
    i = uncollated(i);
    while (n(i).kind == Kind::Unary && n(i).op != OpNot) i = kid(i, 0);
    if (n(i).kind != Kind::Func) return false;
    const FnInfo* f = function(n(i).text);
    return f && f->fn == Fn::Sum;
  }

  // LIKE without regard to ASCII case, as the file matches (and with no escape character
  // unless one is given: the server's default is the backslash).
  void like(int i) {
    const Node& e = n(i);
    const int x = uncollated(kid(i, 0)), p = uncollated(kid(i, 1));
    if (!server_) {
      operand(kid(i, 0), LCompare, false, Ctx::Value);
      put(e.flag ? " NOT LIKE " : " LIKE ");
      operand(kid(i, 1), LCompare, true, Ctx::Value);
      if (e.count > 2) {
        put(" ESCAPE ");
        operand(kid(i, 2), LCompare, true, Ctx::Value);
      }
      return;
    }
    auto text = [&](int k) {
      builtin("lower(CAST(");
      operand(k, 0, false, Ctx::Value);
      put(" AS TEXT) COLLATE \"C\")");
    };
    text(x);
    put(e.flag ? " NOT LIKE " : " LIKE ");
    text(p);
    put(" ESCAPE ");
    if (e.count > 2)
      text(uncollated(kid(i, 2)));
    else
      put("''");
  }

  void caseExpr(int i) {
    const Node& e = n(i);
    put("CASE");
    int k = 0;
    if (e.flag) {
      put(' ');
      operand(kid(i, k++), 0, false, Ctx::Value);
    }
    const int end = e.count - (e.flag2 ? 1 : 0);
    for (; k + 1 < end; k += 2) {
      put(" WHEN ");
      operand(kid(i, k), 0, false, e.flag ? Ctx::Value : Ctx::Cond);
      put(" THEN ");
      operand(kid(i, k + 1), 0, false, Ctx::Value);
    }
    if (e.flag2) {
      put(" ELSE ");
      operand(kid(i, e.count - 1), 0, false, Ctx::Value);
    }
    put(" END");
  }

  // Whether a value's text is the same on both engines: a text or a whole number (the engines
  // write a fraction apart: the file 7.0, the server 7), a truth value, or the server's own.
  bool plainText(int i) const {
    i = uncollated(i);
    const Node& e = n(i);
    if (truth(i)) return true;
    switch (e.kind) {
      case Kind::String:
      case Kind::Null:
        return true;
      case Kind::Number:
        return wholeLiteral(i);
      case Kind::Cast:
        return CastType(e.num) == CastType::Text || CastType(e.num) == CastType::Integer;
      case Kind::Binary:
        return e.op == OpConcat;
      case Kind::Func: {
        const FnInfo* f = function(e.text);
        if (!f) return false;
        if (f->serverOnly) return true;
        switch (f->fn) {
          case Fn::Count:
          case Fn::GroupConcat:
          case Fn::Lower:
          case Fn::Upper:
          case Fn::Length:
          case Fn::Substr:
          case Fn::Trim:
          case Fn::LTrim:
          case Fn::RTrim:
          case Fn::Replace:
          case Fn::Instr:
          case Fn::Digits:
            return true;
          default:
            return false;
        }
      }
      default:
        return false;
    }
  }

  // A whole number as written (not below 0: a sign is an operator of its own).
  bool wholeLiteral(int i) const {
    const Node& e = n(uncollated(i));
    return e.kind == Kind::Number && !e.text.contains(u'.') && !e.text.contains(u'e') &&
           !e.text.contains(u'E');
  }

  // A text literal that is not a number as a whole, as both engines read one for the type
  // (the file reads its leading digits, or 0, the server refuses it; for a whole number the
  // file stops at an exponent, where the server reads it).
  bool textNotNumber(int i, bool whole) const {
    const Node& e = n(uncollated(i));
    if (e.kind != Kind::String) return false;
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"));
    const QString body = e.text.mid(1, e.text.size() - 2)
                             .toString()
                             .replace(QStringLiteral("''"), QStringLiteral("'"));
    return !number.match(body).hasMatch() ||
           (whole && (body.contains(u'e') || body.contains(u'E')));
  }

  void cast(int i) {
    const Node& e = n(i);
    const int x = kid(i, 0);
    const auto type = CastType(e.num);
    if (type == CastType::Text && !plainText(x))
      fail(QStringLiteral(
          "CAST AS TEXT of a value that may hold a fraction (the file writes 7.0, the server 7): "
          "CAST it AS INTEGER first, or keep it a number"));
    if ((type == CastType::Integer || type == CastType::Real) &&
        textNotNumber(x, type == CastType::Integer))
      fail(
          QStringLiteral("CAST AS %1 of a text that is not a number (the file reads its leading "
                         "digits, the server refuses it)")
              .arg(type == CastType::Integer ? QStringLiteral("INTEGER") : QStringLiteral("REAL")));
    if (!server_) {
      if (type == CastType::RegClass || type == CastType::Oid)
        fail(QStringLiteral("CAST AS %1 is the server's own").arg(e.text));
      put("CAST(");
      operand(x, 0, false, Ctx::Value);
      static const char* names[] = {" AS INTEGER)", " AS REAL)", " AS TEXT)", " AS BLOB)"};
      put(names[int(type)]);
      return;
    }
    switch (type) {
      case CastType::Integer: {
        // The file drops the fraction (3.7 -> 3); the server would round it.
        const Node& v = n(uncollated(x));
        const bool whole = truth(x) || (v.kind == Kind::Number && !v.text.contains(u'.') &&
                                        !v.text.contains(u'e') && !v.text.contains(u'E'));
        if (whole) {
          put("CAST(");
          operand(x, 0, false, Ctx::Value);
          put(" AS BIGINT)");
        } else {
          put("CAST(");
          builtin("trunc(CAST(");
          operand(x, 0, false, Ctx::Value);
          put(" AS NUMERIC)) AS BIGINT)");
        }
        return;
      }
      case CastType::Real:
        return castAs(x, " AS DOUBLE PRECISION)");
      case CastType::Text:
        return castAs(x, " AS TEXT)");
      case CastType::Blob:
        return castAs(x, " AS BYTEA)");
      case CastType::RegClass:
        return castAs(x, " AS regclass)");
      case CastType::Oid:
        return castAs(x, " AS oid)");
    }
  }

  // CAST(x AS <the server's type>): `tail` closes it with the type.
  void castAs(int x, const char* tail) {
    put("CAST(");
    operand(x, 0, false, Ctx::Value);
    put(tail);
  }

  void args(int i, int from = 0) {
    for (int k = from; k < count(i); ++k) {
      if (k > from) put(", ");
      operand(kid(i, k), 0, false, Ctx::Value);
    }
  }

  void func(int i) {
    const Node& e = n(i);
    const FnInfo* f = function(e.text);
    if (!f) fail(QStringLiteral("the function %1 is not part of the portable form").arg(e.text));
    if (e.count < f->minArgs || (f->maxArgs >= 0 && e.count > f->maxArgs)) {
      if ((f->fn == Fn::Min || f->fn == Fn::Max) && e.count > 1)
        fail(QStringLiteral("%1 of several values (the engines differ on NULL)").arg(e.text));
      fail(QStringLiteral("%1 with %2 arguments").arg(e.text).arg(e.count));
    }
    if (e.flag2 && f->fn != Fn::Count) fail(QStringLiteral("%1(*)").arg(e.text));
    if (e.flag && !f->aggregate) fail(QStringLiteral("DISTINCT in %1").arg(e.text));
    if (f->fn == Fn::Count && e.count == 0 && !e.flag2) fail(QStringLiteral("count() without *"));
    if (f->serverOnly && !server_)
      fail(QStringLiteral("%1 is the server's own function").arg(e.text));
    for (int k = 0; k < e.count; ++k) {
      const int a = kid(i, k);
      if (n(a).kind == Kind::Collate && n(a).flag && f->fn != Fn::Count)
        fail(QStringLiteral("COLLATE NOCASE in an argument of %1").arg(e.text));
      if (n(a).kind == Kind::Star) fail(QStringLiteral("* as an argument of %1").arg(e.text));
    }
    const char* distinct = e.flag ? "DISTINCT " : "";
    if (!server_) {
      put(e.text);
      put('(');
      if (e.flag2) put('*');
      put(distinct);
      args(i);
      put(')');
      return;
    }
    switch (f->fn) {
      case Fn::Count:
        builtin("count(");
        if (e.flag2) {
          put("*)");
          return;
        }
        put(distinct);
        if (n(kid(i, 0)).kind == Kind::Collate && n(kid(i, 0)).flag)
          fold(kid(i, 0));
        else
          operand(uncollated(kid(i, 0)), 0, false, Ctx::Value);
        put(')');
        return;
      case Fn::Total:
        put("COALESCE(CAST(");
        builtin("sum(");
        put(distinct);
        args(i);
        put(") AS DOUBLE PRECISION), 0.0)");
        return;
      case Fn::Avg:
        put("CAST(");
        builtin("avg(");
        put(distinct);
        args(i);
        put(") AS DOUBLE PRECISION)");
        return;
      case Fn::GroupConcat:
        builtin("string_agg(");
        put(distinct);
        put("CAST(");
        operand(kid(i, 0), 0, false, Ctx::Value);
        put(" AS TEXT), ");
        if (e.count > 1) {
          put("CAST(");
          operand(kid(i, 1), 0, false, Ctx::Value);
          put(" AS TEXT))");
        } else {
          put("',')");
        }
        return;
      case Fn::Lower:
      case Fn::Upper:
        // ASCII letters only, as on the file
        builtin(f->fn == Fn::Lower ? "lower((" : "upper((");
        operand(kid(i, 0), 0, false, Ctx::Value);
        put(") COLLATE \"C\")");
        return;
      case Fn::Trim:
        builtin("btrim(");
        args(i);
        put(')');
        return;
      case Fn::IfNull:
        put("COALESCE(");
        args(i);
        put(')');
        return;
      case Fn::Instr:
        builtin("strpos(");
        args(i);
        put(')');
        return;
      case Fn::Round:
        // Halves away from zero, as on the file (the server's double rounds them to even).
        put("CAST(");
        builtin("round(CAST(");
        operand(kid(i, 0), 0, false, Ctx::Value);
        put(" AS NUMERIC)");
        if (e.count > 1) {
          put(", CAST(");
          operand(kid(i, 1), 0, false, Ctx::Value);
          put(" AS INTEGER)");
        }
        put(") AS DOUBLE PRECISION)");
        return;
      case Fn::Substr: {
        // The server's substr takes whole numbers of its narrower type; a position or length
        // read from a column (BIGINT) is narrowed as the file takes it. The file counts a
        // start below 0 from the end and takes a length below 0 as the characters before the
        // start, which the server does not: unless both are written as whole numbers, the
        // start is moved as the file moves it and a length below 0 taken before it.
        const int x = kid(i, 0), from = kid(i, 1), length = e.count > 2 ? kid(i, 2) : -1;
        const auto narrowed = [this](int k) {
          put("CAST(");
          operand(k, 0, false, Ctx::Value);
          put(" AS INTEGER)");
        };
        const auto start = [&] {
          if (wholeLiteral(from)) return narrowed(from);
          put("CASE WHEN ");
          narrowed(from);
          put(" < 0 THEN ");
          narrowed(from);
          put(" + ");
          builtin("length(");
          operand(x, 0, false, Ctx::Value);
          put(") + 1 ELSE ");
          narrowed(from);
          put(" END");
        };
        builtin("substr(");
        operand(x, 0, false, Ctx::Value);
        put(", ");
        start();
        if (length >= 0 && wholeLiteral(length)) {
          put(", ");
          narrowed(length);
        } else if (length >= 0) {
          put(" + LEAST(");
          narrowed(length);
          put(", 0), ");
          builtin("abs(");
          narrowed(length);
          put(')');
        }
        put(')');
        return;
      }
      case Fn::Digits:
        put(server::kSchema);
        put(".fv_digits(");
        args(i);
        put(')');
        return;
      case Fn::Coalesce:
      case Fn::NullIf:  // the server's syntax, no functions of a schema
        put(f->name);
        put('(');
        args(i);
        put(')');
        return;
      default:
        builtin(f->name);
        put('(');
        put(distinct);
        if (f->serverOnly) {  // the server's own functions take their own types (TRUE)
          for (int k = 0; k < e.count; ++k) {
            if (k) put(", ");
            expr(kid(i, k), 0, false);
          }
        } else {
          args(i);
        }
        put(')');
        return;
    }
  }
};

}  // namespace

QString write(const Tree& tree, bool server, const QHash<QString, QString>* known) {
  return Emitter(tree, server, known).run();
}

}  // namespace fvdb::portable::syntax
