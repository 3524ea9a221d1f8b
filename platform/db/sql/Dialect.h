// What one engine makes of the portable form. The walk over a statement's syntax tree
// (Emit.cpp) is shared by every engine and makes every refusal, so a statement is refused alike
// wherever it runs; at each place where engines spell a thing apart it asks the engine's
// dialect, which writes that part through the walk's Writer. Each driver brings its dialect in
// its own folder; nothing here knows an engine, and a new engine adds a subclass there and
// touches nothing in this folder. The base class writes the portable form as written (its
// statements normalised: parameters numbered, names and operators as the walk writes them).
// A dialect writes; it never refuses (a refusal belongs to the walk).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "platform/db/sql/Syntax.h"

namespace fvdb::portable {

// The functions of the portable form (every engine has them).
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
};

// The forms an engine may have of its own, taken only in a driver's statements.
enum class OwnForm : unsigned char { Pragma, Returning, CastRegClass, CastOid };

// A function an engine has of its own (its catalogue, sessions, numbering), taken only in a
// driver's statements.
struct OwnFunction {
  const char* name;
  signed char minArgs, maxArgs;  // maxArgs -1: any
};

class Dialect;

// The walk's output as a dialect writes into it, and the walk's own ways of writing a part.
class Writer {
 public:
  enum class Ctx { Value, Cond };
  // Levels for the parentheses written: the loosest first. Comparisons of every kind share
  // one level (the engines order them differently among themselves), and so do the operators
  // whose place differs between the engines (|| and the bit operators), which are always
  // bracketed when they meet another operator.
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

  const syntax::Tree& tree() const { return t_; }
  const syntax::Node& n(int i) const { return t_.at(i); }
  int kid(int i, int k) const { return t_.kid(n(i), k); }
  int count(int i) const { return n(i).count; }
  // The names the statement's tables and aliases spell (lower-case -> spelling), or null.
  const QHash<QString, QString>* known() const { return known_; }

  void put(const char* s) { out_ += QLatin1StringView(s); }
  void put(QStringView s) { out_ += s; }
  void put(QChar c) { out_ += c; }
  void number(int v) { out_ += QString::number(v); }
  void quoted(QStringView s);  // "s", its quotes doubled

  // A value where the engine takes any value.
  virtual void value(int i) = 0;
  // A condition.
  virtual void cond(int i) = 0;
  // An operand in the place of an operator of `parent` level (its right side when `right`),
  // in parentheses where the engines would read it otherwise, converted to the kind the place
  // takes.
  virtual void operand(int i, int parent, bool right, Ctx ctx, unsigned char parentOp = 0) = 0;
  virtual void expr(int i, int parent, bool right, unsigned char parentOp = 0) = 0;
  virtual void raw(int i) = 0;                 // the node itself, no parentheses
  virtual void args(int i, int from = 0) = 0;  // a call's arguments, as values

  // Whether an expression is a truth value (see Dialect::typedTruth).
  bool truth(int i) const;
  int level(int i) const;
  int uncollated(int i) const { return n(i).kind == syntax::Kind::Collate ? kid(i, 0) : i; }
  // A whole number as written (not below 0: a sign is an operator of its own).
  bool wholeLiteral(int i) const;
  // Whether node i calls the portable function fn (with one argument, no DISTINCT).
  bool callsOne(int i, Fn fn) const;

 protected:
  Writer(const syntax::Tree& t, const Dialect& d, const QHash<QString, QString>* known);
  virtual ~Writer() = default;

  const syntax::Tree& t_;
  const Dialect& d_;
  const QHash<QString, QString>* known_;
  const bool typedTruth_;  // the dialect's typedTruth() and foldsCase(), asked once
  const bool foldsCase_;
  QString out_;
};

class Dialect {
 public:
  virtual ~Dialect() = default;

  // The letter FV_SQL_TRACE writes ahead of each statement compiled for the engine.
  virtual char traceMark() const = 0;

  // --- the engine's own forms (the walk takes them only in a driver's statements)
  virtual bool has(OwnForm form) const;
  virtual const OwnFunction* ownFunction(QStringView name) const;

  // --- names, literals, parameters
  // A name of a table, column, alias or schema, `quoted` when it was written in quotes.
  virtual void name(Writer& w, QStringView s, bool quoted) const;
  virtual void blob(Writer& w, QStringView hex) const;     // X'..'
  virtual void truthLiteral(Writer& w, bool value) const;  // TRUE / FALSE
  // A parameter: `?` written numbered as ?N, the others as written.
  virtual void parameter(Writer& w, const syntax::Node& p) const;

  // --- truth values
  // Whether the engine keeps truth values apart from numbers: then the walk writes a truth
  // value read as a value through truthAsNumber and a number standing as a condition through
  // numberAsTruth (by default the engine reads 0 as false and any other number as true).
  virtual bool typedTruth() const;
  // A column the engine's own tables keep as a truth value (a bare name; asked where truth
  // values are typed).
  virtual bool truthColumn(QStringView name) const;
  virtual void truthAsNumber(Writer& w, int i) const;  // 1 or 0
  virtual void numberAsTruth(Writer& w, int i) const;  // not 0
  // x IS [NOT] TRUE|FALSE (node i), any value but 0 taken as true.
  virtual void isTruth(Writer& w, int i) const;

  // --- text without regard to case
  // Whether "x COLLATE NOCASE" is written as a fold of each side of a compare (through fold)
  // and every other collation left out; else the collations are written as given.
  virtual bool foldsCase() const;
  virtual void fold(Writer& w, int i) const;
  // The operator of a null-safe compare, between its sides.
  virtual void isOperator(Writer& w, bool negated) const;
  // x [NOT] LIKE p [ESCAPE e] (node i): letters A-Z without regard to case, no escape
  // character unless one is given.
  virtual void like(Writer& w, int i) const;

  // --- arithmetic
  // The right side of a division or a remainder when the engine needs it written apart (a
  // division by zero answers NULL); false when written as any operand.
  virtual bool divisor(Writer& w, int i) const;

  // --- order, limits, subqueries
  // One term of an ORDER BY (node i, a Term): nulls are lowest unless the term places them.
  virtual void orderTerm(Writer& w, int i) const;
  virtual void limitCount(Writer& w, int i) const;  // below 0: no limit
  // Whether a subquery in FROM must have a name (the walk then gives it one).
  virtual bool namesSubqueries() const;

  // --- casts and functions
  // CAST(x AS type), x being node i's operand.
  virtual void cast(Writer& w, int i, syntax::CastType type) const;
  // A call of the portable function fn (node i), its arguments checked.
  virtual void function(Writer& w, int i, Fn fn) const;
  // A call of one of ownFunction's (node i).
  virtual void ownCall(Writer& w, int i) const;

  // --- the statements of a table
  // INSERT INTO physical (columns) VALUES (?...) whose Cursor::runInsert gives the row id.
  virtual QString insertStatement(const QString& physical, const QStringList& columns) const;
  // The term that keeps the partition off the indexes for a read of a row-id span
  // ("_rid BETWEEN ? AND ? AND ... _part = ?"); empty when the engine plans it itself.
  virtual QString rowIdSpanTerm() const;
};

namespace syntax {

// The statement for the engine of `dialect`; `known` (lower-case -> spelling) names the
// engine quotes as spelled. Throws DbError(General) for what the engines do not share, and
// for an engine's own form in a statement of the application's.
QString write(const Tree& tree, const Dialect& dialect,
              const QHash<QString, QString>* known = nullptr);

}  // namespace syntax

}  // namespace fvdb::portable
