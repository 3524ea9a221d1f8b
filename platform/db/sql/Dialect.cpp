// The portable form as written: what a dialect writes where it has nothing of its own to say.
#include "platform/db/sql/Dialect.h"

namespace fvdb::portable {

using namespace syntax;

bool Dialect::has(OwnForm) const { return false; }

const OwnFunction* Dialect::ownFunction(QStringView) const { return nullptr; }

void Dialect::name(Writer& w, QStringView s, bool quoted) const {
  if (quoted)
    w.quoted(s);
  else
    w.put(s);
}

// The digits go out as they came, unchecked: hex 0AFF is written X'0AFF'.
void Dialect::blob(Writer& w, QStringView hex) const {
  w.put("X'");
  w.put(hex);
  w.put('\'');
}

void Dialect::truthLiteral(Writer& w, bool value) const { w.put(value ? "TRUE" : "FALSE"); }

// A parameter whose text starts with ? is written from its number, not its text, so a bare ? with
// number 3 comes out as ?3. Any other spelling, such as :id, is kept.
void Dialect::parameter(Writer& w, const Node& p) const {
  if (p.text.startsWith(u'?')) {
    w.put('?');
    w.number(p.num);
  } else {
    w.put(p.text);
  }
}

bool Dialect::typedTruth() const { return false; }

bool Dialect::truthColumn(QStringView) const { return false; }

// A literal becomes 1 or 0 directly; anything else is cast.
void Dialect::truthAsNumber(Writer& w, int i) const {
  if (w.n(i).kind == Kind::Bool) {
    w.put(w.n(i).flag ? "1" : "0");
    return;
  }
  w.put("CAST(");
  w.expr(i, 0, false);
  w.put(" AS INTEGER)");
}

// A null number stays null here, since NULL <> 0 is neither true nor false. The outer parentheses
// let the test stand inside a larger expression.
void Dialect::numberAsTruth(Writer& w, int i) const {
  w.put('(');
  w.expr(i, Writer::LCompare + 1, false);
  w.put(" <> 0)");
}

void Dialect::isTruth(Writer& w, int i) const {
  const Node& e = w.n(i);
  const int x = w.kid(i, 0);
  // Without the parentheses, a AND b IS TRUE would test b alone.
  const bool paren = w.truth(x) && w.level(x) != Writer::LAtom;
  if (paren) w.put('(');
  w.cond(x);
  if (paren) w.put(')');
  w.put(e.flag ? " IS NOT " : " IS ");
  w.put(e.flag2 ? "TRUE" : "FALSE");
}

bool Dialect::foldsCase() const { return false; }

void Dialect::fold(Writer& w, int i) const {
  w.put("lower(");
  w.operand(w.uncollated(i), 0, false, Writer::Ctx::Value);
  w.put(')');
}

void Dialect::isOperator(Writer& w, bool negated) const { w.put(negated ? " IS NOT " : " IS "); }

void Dialect::like(Writer& w, int i) const {
  const Node& e = w.n(i);
  w.operand(w.kid(i, 0), Writer::LCompare, false, Writer::Ctx::Value);
  w.put(e.flag ? " NOT LIKE " : " LIKE ");
  w.operand(w.kid(i, 1), Writer::LCompare, true, Writer::Ctx::Value);
  if (e.count > 2) {
    w.put(" ESCAPE ");
    w.operand(w.kid(i, 2), Writer::LCompare, true, Writer::Ctx::Value);
  }
}

bool Dialect::divisor(Writer&, int) const { return false; }

// With num 0 no NULLS clause is written and the database's own placement applies. A term x with
// flag set and num 2 gives x DESC NULLS LAST.
void Dialect::orderTerm(Writer& w, int i) const {
  const Node& tm = w.n(i);
  w.value(w.kid(i, 0));
  if (tm.flag) w.put(" DESC");
  if (tm.num) w.put(tm.num == 1 ? " NULLS FIRST" : " NULLS LAST");
}

void Dialect::limitCount(Writer& w, int i) const { w.value(i); }

bool Dialect::namesSubqueries() const { return false; }

void Dialect::cast(Writer& w, int i, CastType type) const {
  // Indexed by the value of CastType, so the order here must follow the enum's.
  static const char* const names[] = {" AS INTEGER)", " AS REAL)", " AS TEXT)", " AS BLOB)"};
  w.put("CAST(");
  w.operand(w.kid(i, 0), 0, false, Writer::Ctx::Value);
  // These two have no entry in names, so they must return before the lookup; the type is written
  // as the node spells it.
  if (type == CastType::RegClass || type == CastType::Oid) {
    w.put(" AS ");
    w.put(w.n(i).text);
    w.put(')');
    return;
  }
  w.put(names[int(type)]);
}

void Dialect::function(Writer& w, int i, Fn) const {
  const Node& e = w.n(i);
  w.put(e.text);
  w.put('(');
  if (e.flag2) w.put('*');
  if (e.flag) w.put("DISTINCT ");
  w.args(i);
  w.put(')');
}

void Dialect::ownCall(Writer& w, int i) const {
  w.put(w.n(i).text);
  w.put('(');
  w.args(i);
  w.put(')');
}

// Table t with columns a and b gives INSERT INTO t (a, b) VALUES (?, ?). Names are inserted as
// given, so any quoting must already be done. The three-argument arg() substitutes in one pass, so
// a %1 inside a name is left alone.
QString Dialect::insertStatement(const QString& physical, const QStringList& columns) const {
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(physical, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString Dialect::rowIdSpanTerm() const { return QString(); }

}  // namespace fvdb::portable
