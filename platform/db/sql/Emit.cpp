// The walk that writes a statement of the portable form out for one engine. Every engine is
// written by this one walk, which makes every refusal; the engine's dialect (Dialect.h) writes
// the parts the engines spell apart. Nothing here knows an engine: a statement either runs
// alike on every engine or is refused on all of them with the same reason.
#include <QHash>
#include <QRegularExpression>

#include "platform/db/sql/Dialect.h"
#include "platform/db/sql/Syntax.h"

namespace fvdb::portable {

using namespace syntax;

namespace {

// One row of what the walk takes as a portable function. func() checks a call's argument count
// against the range and allows DISTINCT where `aggregate` is set; `fn` is what the dialect is then
// handed, so no dialect has to compare names of portable functions.
struct FnInfo {
  const char* name;
  Fn fn;
  signed char minArgs, maxArgs;  // maxArgs -1: any
  bool aggregate;
};

// Rows are found by name, so their order is free. count starts at 0 arguments because count(*)
// arrives as a call without arguments and with flag2 set. A function added here also needs its
// place in Emitter::plainText, which takes an unlisted one as possibly answering a fraction.
const FnInfo kFunctions[] = {
    {"count", Fn::Count, 0, 1, true},
    {"sum", Fn::Sum, 1, 1, true},
    {"total", Fn::Total, 1, 1, true},
    {"avg", Fn::Avg, 1, 1, true},
    {"min", Fn::Min, 1, 1, true},
    {"max", Fn::Max, 1, 1, true},
    {"group_concat", Fn::GroupConcat, 1, 2, true},
    {"lower", Fn::Lower, 1, 1, false},
    {"upper", Fn::Upper, 1, 1, false},
    {"length", Fn::Length, 1, 1, false},
    {"substr", Fn::Substr, 2, 3, false},
    {"trim", Fn::Trim, 1, 2, false},
    {"ltrim", Fn::LTrim, 1, 2, false},
    {"rtrim", Fn::RTrim, 1, 2, false},
    {"replace", Fn::Replace, 3, 3, false},
    {"coalesce", Fn::Coalesce, 2, -1, false},
    {"ifnull", Fn::IfNull, 2, 2, false},
    {"nullif", Fn::NullIf, 2, 2, false},
    {"abs", Fn::Abs, 1, 1, false},
    {"round", Fn::Round, 1, 2, false},
    {"instr", Fn::Instr, 2, 2, false},
    {"fv_digits", Fn::Digits, 1, 1, false},
};

// Finds the row by a plain scan without regard to case, so COUNT and count give the same one. Null
// means the name is not portable: func() then looks for an engine's own function, plainText() lets
// it pass and isSum() answers false.
const FnInfo* function(QStringView name) {
  for (const FnInfo& f : kFunctions)
    if (name.compare(QLatin1StringView(f.name), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

using L = Writer::Level;
// The levels as bare names for the functions that stand outside Writer. A greater number binds
// tighter, and the order carries meaning: the levels up to LAnd take conditions as operands, and
// those up to LCompare yield truth values.
constexpr int LOr = L::LOr, LAnd = L::LAnd, LNot = L::LNot, LCompare = L::LCompare, LBit = L::LBit,
              LAdd = L::LAdd, LMul = L::LMul, LConcat = L::LConcat, LUnary = L::LUnary,
              LCollate = L::LCollate, LAtom = L::LAtom;

// Serves both the brackets (through level()) and the kinds of the operands: raw() and truth()
// compare its result with LAnd and LCompare, so an operator put on a wrong level is also converted
// wrongly on an engine with typed truth values.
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

// The spaces are part of the text, so an operator cannot run into a sign that follows it: a minus
// -1 comes out as "a - -1", not as "a--1", where SQL would start a comment.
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

// An engine's own form as a message names it.
QString ownFormName(OwnForm f, QStringView castText) {
  switch (f) {
    case OwnForm::Pragma:
      return QStringLiteral("PRAGMA");
    case OwnForm::Returning:
      return QStringLiteral("RETURNING");
    // Both cast forms end here, told apart by castText, the type as the statement spelled it.
    default:
      return QStringLiteral("CAST AS ") + castText.toString();
  }
}

// Visits the tree once and appends to out_ as it goes, so nothing written is taken back: a part
// that may be refused or converted has to be judged before its text is put. The overrides below
// are also what a dialect calls back, so control passes from the walk to the dialect and into the
// walk again for the operands.
class Emitter final : public Writer {
 public:
  Emitter(const Tree& t, const Dialect& d, const QHash<QString, QString>* known)
      : Writer(t, d, known) {
    // Room for the brackets, names and rewritten parts that make the result longer than its
    // source: 100 characters reserve 166. It saves regrowing the string and sets no limit.
    out_.reserve(t.source.size() + t.source.size() / 2 + 16);
  }

  // Moves the buffer out, so one Emitter serves for one run; write() makes a new one for each
  // statement.
  QString run() {
    statement(t_.root);
    return std::move(out_);
  }

  // With typed truth values, SELECT a = 1 goes to the dialect's truthAsNumber. That must not call
  // value() or a Ctx::Value operand() on the same node again, since both would lead straight back
  // to it; cond(), expr() and raw() do not.
  void value(int i) override {
    if (typedTruth_ && truth(i)) {
      d_.truthAsNumber(*this, i);
      return;
    }
    expr(i, 0, false);
  }

  // The reverse of value(): WHERE a, with a number in a, goes to numberAsTruth. That one may write
  // the node through value(), but calling cond() on it again would recurse without end.
  void cond(int i) override {
    if (typedTruth_ && !truth(i)) {
      d_.numberAsTruth(*this, i);
      return;
    }
    expr(i, 0, false);
  }

  // Once a node is converted, `parent` and `right` are dropped, so no brackets are added here. In
  // (a = b) + 1 the left side is written wholly by truthAsNumber, which has to bring text that
  // holds together beside any operator; the same goes for numberAsTruth under NOT or AND.
  void operand(int i, int parent, bool right, Ctx ctx, unsigned char parentOp = 0) override {
    if (typedTruth_) {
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

  void expr(int i, int parent, bool right, unsigned char parentOp = 0) override {
    const int own = level(i);
    // A looser operand is bracketed, and so is an equal one on the right: (a - b) - c loses its
    // brackets, a - (b - c) keeps them. Comparisons and NOT are bracketed on either side, as in (a
    // = b) = c. With parent 0 nothing is bracketed, as every level is above 0.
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

  // `from` lets a dialect write the leading arguments in its own way and leave the rest to the
  // walk. The comma is counted from there, so with three arguments and from = 1 the result is "b,
  // c" without a comma in front.
  void args(int i, int from = 0) override {
    for (int k = from; k < count(i); ++k) {
      if (k > from) put(", ");
      operand(kid(i, k), 0, false, Ctx::Value);
    }
  }

 private:
  // Counts the names given to unnamed subqueries over the whole statement, so that nested and
  // neighbouring ones differ.
  int aliases_ = 0;

  // Does not return, and callers lean on that: the Star case in raw() has no break behind it, and
  // func() uses the engine's function right after the test for null.
  [[noreturn]] void fail(const QString& why) const { refuse(t_.source, why); }

  // An engine's own form: a driver's statement only, and only where the engine has it.
  void own(OwnForm form, QStringView castText = {}) const {
    // The origin is tested ahead of the engine, so an application's statement gets the same reason
    // on every engine, whether or not that engine has the form.
    if (t_.origin != Origin::Driver)
      fail(QStringLiteral("%1 is the drivers' own, not the application's")
               .arg(ownFormName(form, castText)));
    if (!d_.has(form))
      fail(QStringLiteral("%1 is not this engine's").arg(ownFormName(form, castText)));
  }

  // --- names

  void name(int i) {
    const Node& nd = n(i);
    d_.name(*this, nd.str(), nd.flag);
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
        own(OwnForm::Pragma);
        put("PRAGMA ");
        put(n(i).text);
        return;
      default:
        fail(QStringLiteral("not a statement"));
    }
  }

  void select(int i) {
    const int c = count(i);
    // An engine may order a SELECT DISTINCT or a compound only by the columns it answers.
    bool setLike = false;
    // A pass of its own ahead of the writing. It goes through the kids once and remembers what
    // came earlier, so it counts on the cores and compound operators standing before the ORDER BY
    // they affect.
    for (int k = 0; k < c; ++k) {
      const Node& part = n(kid(i, k));
      if (part.kind == Kind::Compound || (part.kind == Kind::Core && part.flag)) setLike = true;
      if (part.kind == Kind::OrderBy && setLike) {
        for (int j = 0; j < part.count; ++j) {
          const int e = kid(kid(i, k), j);
          // The flag of a Collate node stands for NOCASE, so COLLATE BINARY passes. A term turned
          // into a fold would be an expression and no longer one of the columns answered.
          if (n(kid(e, 0)).kind == Kind::Collate && n(kid(e, 0)).flag)
            fail(QStringLiteral("ORDER BY ... COLLATE NOCASE of a SELECT DISTINCT or a compound"));
        }
      }
    }
    // The kids lie flat in the order written: a compound kid holds just its operator, and the core
    // or VALUES it joins is the next kid. ORDER BY and LIMIT are kids of the whole select, not of
    // one core.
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

  // Writes the parts in the order the tree holds them. WHERE and HAVING go through cond() and the
  // group terms through value(), which is where typed truth values and numbers are converted.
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
            // With NOCASE 'Ab' and 'AB' fall into one group, and which of the two spellings is
            // shown would be left to the engine.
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
        // The same reasoning as in GROUP BY: of 'Ab' and 'AB' one row remains. Without DISTINCT
        // every row is shown as it is, so the collation does no harm there.
        if (distinct && n(e).flag)
          fail(
              QStringLiteral("SELECT DISTINCT of a value COLLATE NOCASE (the row each value "
                             "shows differs between the engines)"));
        // The value is the same; only a compare reads the collation.
        if (foldsCase_) e = kid(e, 0);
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

  // The kids are a source, then a join and its source in turn. For "a JOIN b ON c" they are Source
  // a, Join, Source b, and the condition hangs on the Join although it is written after b.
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
      // Takes the source behind the join and moves k past it, so the loop does not write it a
      // second time; x still names the join, whose USING or ON comes next.
      source(kid(i, ++k));
      // With the flag set the join's kids are the column names of USING; otherwise its first kid,
      // if there is one, is the ON condition.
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

  // A source is a subquery, a function call or a name with an optional second part. The alias is
  // no kid but the node index a2, below 0 when none was written.
  void source(int i) {
    const Node& s = n(i);
    const int first = kid(i, 0);
    if (n(first).kind == Kind::Select) {
      put('(');
      select(first);
      put(')');
      // The inner select is written before the counter moves, so in nested subqueries the
      // innermost unnamed one becomes _fvs1 and the one around it _fvs2.
      if (s.a2 < 0 && d_.namesSubqueries()) {
        put(" AS ");
        quoted(QStringLiteral("_fvs%1").arg(++aliases_));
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
      // Nulls in the other place than the lowest need a key of their own on an engine
      // without NULLS FIRST/LAST, which a column number cannot take.
      const bool moveNulls = (tm.num == 1 && tm.flag) || (tm.num == 2 && !tm.flag);
      // `num` is 1 for NULLS FIRST and 2 for NULLS LAST, the flag means DESC. Nulls being lowest,
      // "2 NULLS FIRST" asks for nothing new and passes, while "2 DESC NULLS FIRST" is refused: an
      // extra key built from the 2 would test the number itself, not the second column.
      if (moveNulls && n(uncollated(kid(term, 0))).kind == Kind::Number)
        fail(QStringLiteral("NULLS FIRST/LAST on a column number"));
      d_.orderTerm(*this, term);
    }
  }

  void limit(int i) {
    put(" LIMIT ");
    // The count goes through the dialect because a value below 0 means no limit; the offset is an
    // ordinary value.
    d_.limitCount(*this, kid(i, 0));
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

  // The first kid is the target; the others are written in the order the tree holds them.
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
          own(OwnForm::Returning);
          put(" RETURNING ");
          for (int c = 0; c < count(x); ++c) {
            if (c) put(", ");
            value(kid(x, c));
          }
          break;
        default:
          // Whatever is left has to be a Select node, VALUES included: select() writes the rows
          // from its Values kid.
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
    // The assignments are separate kids, and one that is not a Set is taken as the WHERE. The
    // comma therefore follows the assignments already written, not k.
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

  // The collation a comparison of a and b takes: the left side's own, else the right side's.
  bool nocase(int a, int b) const {
    // The answer holds for both sides, so a compare is folded on both or on neither. In a COLLATE
    // BINARY = b COLLATE NOCASE the left side decides and nothing is folded.
    if (n(a).kind == Kind::Collate) return n(a).flag;
    if (n(b).kind == Kind::Collate) return n(b).flag;
    return false;
  }
  bool hasCollate(int i) const { return n(i).kind == Kind::Collate; }

  // One side of a comparison.
  void side(int i, bool folded, bool right) {
    // On a folding engine x COLLATE NOCASE = y becomes fold(x) = fold(y), and fold() receives the
    // side with its Collate node still on it. On the others `folded` plays no part: the collation
    // stays on its operand and raw() writes it out.
    if (foldsCase_) {
      if (folded) {
        d_.fold(*this, i);
        return;
      }
      i = uncollated(i);  // BINARY: the engine's own compare of text
    }
    operand(i, LCompare, right, Ctx::Value);
  }

  void compare(int i) {
    const Node& e = n(i);
    const int l = kid(i, 0), r = kid(i, 1);
    // Two rows are taken apart, since a fold applies to a single value and each pair may have a
    // collation of its own.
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
    // Also guards the loops below, which use the left row's count to reach into the right one.
    if (count(l) != count(r)) fail(QStringLiteral("row values of different sizes"));
    // One pass per side, yet each looks at both values of a pair, so the left side already knows
    // of a collation on the right. On a folding engine (a, b) < (c COLLATE NOCASE, d) becomes
    // (fold(a), b) < (fold(c), d).
    for (int pass = 0; pass < 2; ++pass) {
      const int me = pass ? r : l;
      put('(');
      for (int k = 0; k < count(l); ++k) {
        if (k) put(", ");
        const int a = kid(l, k), b = kid(r, k);
        const bool folded = nocase(a, b);
        const int x = kid(me, k);
        if (foldsCase_) {
          if (folded)
            d_.fold(*this, x);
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

  // Writes the node without brackets around it; the caller has settled those in expr(). Each case
  // says for its operands whether they stand as values or as conditions, and nodes the engines
  // spell apart are handed to the dialect whole.
  void raw(int i) override {
    const Node& e = n(i);
    switch (e.kind) {
      case Kind::Number:
      case Kind::String:
        // A text literal is passed on with its quotes, as the source spelled it.
        put(e.text);
        return;
      case Kind::Blob:
        d_.blob(*this, e.text);
        return;
      case Kind::Null:
        put("NULL");
        return;
      case Kind::Bool:
        d_.truthLiteral(*this, e.flag);
        return;
      case Kind::Param:
        d_.parameter(*this, e);
        return;
      case Kind::Column:
        for (int k = 0; k < e.count; ++k) {
          if (k) put('.');
          name(kid(i, k));
        }
        return;
      case Kind::Star:
        // The stars that are allowed do not come this way: resultColumn() writes its own, and
        // count(*) has no Star among its arguments.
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
            // Anything but a plain number, column, parameter or call is put in brackets. A sign on
            // a sign becomes -(-1); without the brackets it would read "--1", the start of a
            // comment.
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
        // || is left out because texts belong there. Looking under a collation makes '5' COLLATE
        // BINARY + 1 refused just like '5' + 1.
        if (lv == LAdd || lv == LMul || lv == LBit) {
          if (n(uncollated(l)).kind == Kind::String || n(uncollated(r)).kind == Kind::String)
            fail(
                QStringLiteral("arithmetic on a text (the file reads its leading digits, or 0; "
                               "the server refuses it or reads it whole)"));
        }
        if (e.op == OpDiv || e.op == OpMod) {
          // For a sum of 7 divided by 2 the file answers 3 and the server 3.5. A CAST around the
          // sum settles the kind, and isSum() does not look inside one.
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
        // The operator is already out. True means the dialect has written the right side as well,
        // so writing it again here would double it.
        if ((e.op == OpDiv || e.op == OpMod) && d_.divisor(*this, r)) return;
        // A right side with the same operator keeps its brackets, so the grouping of the tree
        // survives: a - (b - c) does not turn into a - b - c.
        operand(r, assoc && n(r).kind == Kind::Binary && n(r).op == e.op ? lv + 1 : lv, true, ctx,
                e.op);
        return;
      }
      case Kind::IsNull:
        // Letter case has no bearing on a test for NULL, so the side is not folded, and a folding
        // engine drops its collation.
        side(kid(i, 0), false, false);
        put(e.flag ? " IS NOT NULL" : " IS NULL");
        return;
      case Kind::IsBool:
        d_.isTruth(*this, i);
        return;
      case Kind::Is: {
        const int l = kid(i, 0), r = kid(i, 1);
        const bool folded = nocase(l, r);
        side(l, folded, false);
        d_.isOperator(*this, e.flag);
        side(r, folded, true);
        return;
      }
      case Kind::Like:
        d_.like(*this, i);
        return;
      case Kind::Between: {
        const int x = kid(i, 0), lo = kid(i, 1), hi = kid(i, 2);
        // The collation of the value tested governs both bounds, so one flag folds all three parts
        // or none.
        if (!hasCollate(x) && (hasCollate(lo) || hasCollate(hi)))
          fail(QStringLiteral("COLLATE on a bound of BETWEEN (write it on the value tested)"));
        const bool folded = hasCollate(x) && n(x).flag;
        side(x, folded, false);
        put(e.flag ? " NOT BETWEEN " : " BETWEEN ");
        // Passing the bound at comparison level brackets an AND or OR inside it, which keeps that
        // AND apart from the one belonging to BETWEEN.
        side(lo, folded, true);
        put(" AND ");
        side(hi, folded, true);
        return;
      }
      case Kind::InList: {
        const int x = kid(i, 0);
        // The first kid is the value tested and the list starts at 1. The whole list is checked
        // before anything is written, as one collation has to serve for all its values.
        for (int k = 1; k < e.count; ++k)
          if (hasCollate(kid(i, k)))
            fail(QStringLiteral("COLLATE on a value of an IN list (write it on the value tested)"));
        const bool folded = hasCollate(x) && n(x).flag;
        side(x, folded, false);
        put(e.flag ? " NOT IN (" : " IN (");
        for (int k = 1; k < e.count; ++k) {
          if (k > 1) put(", ");
          if (foldsCase_ && folded)
            d_.fold(*this, kid(i, k));
          else
            operand(kid(i, k), 0, false, Ctx::Value);
        }
        put(')');
        return;
      }
      case Kind::InSelect: {
        const int x = kid(i, 0);
        // A fold would have to reach the column the inner select answers as well, not just the
        // value tested. BINARY passes, and side() handles it.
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
        // COLLATE binds tighter than the operators, so (a || b) COLLATE NOCASE keeps its brackets;
        // without them the collation would fall on b alone.
        operand(kid(i, 0), LCollate, false, Ctx::Value);
        // An engine that folds both sides of a compare reads no collation elsewhere.
        if (!foldsCase_) put(e.flag ? " COLLATE NOCASE" : " COLLATE BINARY");
        return;
      }
      default:
        fail(QStringLiteral("an expression the engines do not share"));
    }
  }

  // Looks under a collation and through signs, so -sum(n) / 2 is refused like sum(n) / 2.
  bool isSum(int i) const {
    i = uncollated(i);
    while (n(i).kind == Kind::Unary && n(i).op != OpNot) i = kid(i, 0);
    if (n(i).kind != Kind::Func) return false;
    const FnInfo* f = function(n(i).text);
    return f && f->fn == Fn::Sum;
  }

  void caseExpr(int i) {
    const Node& e = n(i);
    put("CASE");
    int k = 0;
    if (e.flag) {
      put(' ');
      operand(kid(i, k++), 0, false, Ctx::Value);
    }
    // The flag says there is a value after CASE, flag2 that the last kid is the ELSE. CASE x WHEN
    // 1 THEN 'a' ELSE 'b' END has 4 kids: k starts at 1, end is 3, so the pair 1 and 2 is written
    // in the loop and kid 3 as the ELSE.
    const int end = e.count - (e.flag2 ? 1 : 0);
    for (; k + 1 < end; k += 2) {
      put(" WHEN ");
      // With a value after CASE each WHEN is compared with it and is a value itself; without one
      // it is a condition.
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

  // Whether a value's text is the same on every engine: a text or a whole number (the engines
  // write a fraction apart: the file 7.0, the server 7), a truth value, or an engine's own.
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
        // This lets the advice in the refusal work: CAST(CAST(x AS INTEGER) AS TEXT) passes
        // whatever x is.
        return CastType(e.num) == CastType::Text || CastType(e.num) == CastType::Integer;
      case Kind::Binary:
        return e.op == OpConcat;
      case Kind::Func: {
        const FnInfo* f = function(e.text);
        if (!f) return true;  // an engine's own, or refused where it is called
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
          // The remaining functions can answer a fraction or hand on an argument that holds one.
          // Their arguments are not looked into, so abs(1) counts as not plain too.
          default:
            return false;
        }
      }
      // A column, a parameter or a sum of two numbers ends here: the tree does not tell whether
      // its value is whole.
      default:
        return false;
    }
  }

  // A text literal that is not a number as a whole, as both engines read one for the type
  // (the file reads its leading digits, or 0, the server refuses it; for a whole number the
  // file stops at an exponent, where the server reads it).
  bool textNotNumber(int i, bool whole) const {
    const Node& e = n(uncollated(i));
    if (e.kind != Kind::String) return false;
    // Compiled once and shared by all calls. '12' and ' -3.5 ' match, '12abc' does not; '1e3'
    // matches but is still turned down when a whole number is wanted.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"));
    // Takes off the outer quotes and undoes the doubled ones, so the text is judged by the value
    // it stands for.
    const QString body = e.text.mid(1, e.text.size() - 2)
                             .toString()
                             .replace(QStringLiteral("''"), QStringLiteral("'"));
    return !number.match(body).hasMatch() ||
           (whole && (body.contains(u'e') || body.contains(u'E')));
  }

  // Makes all the refusals before the dialect writes anything. The text check needs a literal,
  // whose value is known here; the two catalogue casts pass through own(), so they need a driver's
  // statement and an engine that has them.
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
    if (type == CastType::RegClass) own(OwnForm::CastRegClass, e.text);
    if (type == CastType::Oid) own(OwnForm::CastOid, e.text);
    d_.cast(*this, i, type);
  }

  void func(int i) {
    const Node& e = n(i);
    const FnInfo* f = function(e.text);
    // The portable table is asked first, so an engine's own function under a portable name is not
    // reached.
    if (!f) {
      // An engine's own function: a driver's statement only, and only where the engine has
      // it. An application's statement is refused alike wherever it runs.
      const OwnFunction* o = t_.origin == Origin::Driver ? d_.ownFunction(e.text) : nullptr;
      // For an application's statement the dialect was not even asked, so the reason given is the
      // same on every engine.
      if (!o) fail(QStringLiteral("the function %1 is not part of the portable form").arg(e.text));
      if (e.count < o->minArgs || (o->maxArgs >= 0 && e.count > o->maxArgs))
        fail(QStringLiteral("%1 with %2 arguments").arg(e.text).arg(e.count));
      if (e.flag2) fail(QStringLiteral("%1(*)").arg(e.text));
      if (e.flag) fail(QStringLiteral("DISTINCT in %1").arg(e.text));
      for (int k = 0; k < e.count; ++k) {
        const int a = kid(i, k);
        if (n(a).kind == Kind::Collate && n(a).flag)
          fail(QStringLiteral("COLLATE NOCASE in an argument of %1").arg(e.text));
        if (n(a).kind == Kind::Star) fail(QStringLiteral("* as an argument of %1").arg(e.text));
      }
      d_.ownCall(*this, i);
      return;
    }
    if (e.count < f->minArgs || (f->maxArgs >= 0 && e.count > f->maxArgs)) {
      // min and max take one argument here, so min(a, b) fails the count; it gets its own message
      // because the reason is not the number alone.
      if ((f->fn == Fn::Min || f->fn == Fn::Max) && e.count > 1)
        fail(QStringLiteral("%1 of several values (the engines differ on NULL)").arg(e.text));
      fail(QStringLiteral("%1 with %2 arguments").arg(e.text).arg(e.count));
    }
    if (e.flag2 && f->fn != Fn::Count) fail(QStringLiteral("%1(*)").arg(e.text));
    if (e.flag && !f->aggregate) fail(QStringLiteral("DISTINCT in %1").arg(e.text));
    // The table lets count have no arguments for the sake of count(*), so a bare count() has to be
    // caught here.
    if (f->fn == Fn::Count && e.count == 0 && !e.flag2) fail(QStringLiteral("count() without *"));
    for (int k = 0; k < e.count; ++k) {
      const int a = kid(i, k);
      // count may have it: count(DISTINCT x COLLATE NOCASE) answers how many values there are, not
      // which spelling was kept.
      if (n(a).kind == Kind::Collate && n(a).flag && f->fn != Fn::Count)
        fail(QStringLiteral("COLLATE NOCASE in an argument of %1").arg(e.text));
      if (n(a).kind == Kind::Star) fail(QStringLiteral("* as an argument of %1").arg(e.text));
    }
    // From here the dialect can rely on an argument count within the table's range and on no Star
    // among the arguments.
    d_.function(*this, i, f->fn);
  }
};

}  // namespace

// --- what the dialects read of the walk

Writer::Writer(const Tree& t, const Dialect& d, const QHash<QString, QString>* known)
    : t_(t), d_(d), known_(known), typedTruth_(d.typedTruth()), foldsCase_(d.foldsCase()) {}

// The name a"b comes out as "a""b". The copy is made just for names that hold a quote.
void Writer::quoted(QStringView s) {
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

// Tells by the shape of the node whether it yields a truth value; value(), cond() and operand()
// convert on its word. A kind that raw() writes as a condition has to be listed here, or an engine
// with typed truth values gets it converted wrongly.
bool Writer::truth(int i) const {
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
      // A truth value the engine's own tables keep
      const Node& last = n(kid(i, e.count - 1));
      // The last part decides, so t.col is judged by col. A name written in quotes is not taken
      // for one of the engine's own, and without typed truth values the dialect is not asked.
      return typedTruth_ && !last.flag && d_.truthColumn(last.text);
    }
    // CASE and subqueries belong here even when they hold comparisons: their results are written
    // as values, so a truth value inside has already become a number.
    default:
      return false;
  }
}

// Has to agree with what raw() writes. The tests such as IS NULL, LIKE and IN share the level of
// comparisons, so (a = b) IS NULL keeps its brackets. A new kind written with an operator of its
// own needs a case here, or it is taken for an atom and left unbracketed.
int Writer::level(int i) const {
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

// Goes by the spelling, not the value: 7 is whole, 7.0 and 7e0 are not.
bool Writer::wholeLiteral(int i) const {
  const Node& e = n(uncollated(i));
  return e.kind == Kind::Number && !e.text.contains(u'.') && !e.text.contains(u'e') &&
         !e.text.contains(u'E');
}

// Lets a dialect recognise a call by its meaning, whatever the case of its name. count(*) has no
// arguments and so does not match Fn::Count.
bool Writer::callsOne(int i, Fn fn) const {
  const Node& e = n(i);
  if (e.kind != Kind::Func || e.count != 1 || e.flag) return false;
  const FnInfo* f = function(e.text);
  return f && f->fn == fn;
}

namespace syntax {

// The Emitter keeps references to the tree and the dialect and lives for this one call. When the
// walk refuses, the half-written text goes with it and the caller gets no part of it.
QString write(const Tree& tree, const Dialect& dialect, const QHash<QString, QString>* known) {
  return Emitter(tree, dialect, known).run();
}

}  // namespace syntax

}  // namespace fvdb::portable
