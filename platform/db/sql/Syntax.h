// The syntax tree of a statement in the portable form, as the parser builds it and the walk
// (Emit.cpp) writes it out for an engine through the engine's dialect (Dialect.h). Nodes live
// in one array per statement and refer to each other by index; names and literals point into
// the statement's text (or into texts the tree keeps of its own). An application's statement
// names its tables {Name}; the resolution pass (Resolve.h) turns those into the physical
// sources before the tree reaches a driver.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace fvdb::portable::syntax {

enum class Kind : unsigned char {
  // expressions
  Number,  // text: as written
  String,  // text: with its quotes, as written
  Blob,    // text: the hex digits
  Null,
  Bool,      // TRUE / FALSE (flag)
  Param,     // num: the number the file gives it; text: as written
  Column,    // kids: 1-3 Name nodes (schema.table.column)
  Star,      // * (count(*)) or table.* (kids: the table's Name)
  Unary,     // op; kids: operand
  Binary,    // op; kids: left, right
  IsNull,    // flag: negated; kids: operand
  IsBool,    // flag: negated, flag2: TRUE; kids: operand
  Is,        // flag: negated; kids: left, right
  Like,      // flag: negated; kids: left, pattern[, escape]
  Between,   // flag: negated; kids: operand, low, high
  InList,    // flag: negated; kids: operand, values...
  InSelect,  // flag: negated; kids: operand, Select
  Exists,    // kids: Select
  Subquery,  // kids: Select (one value)
  Row,       // kids: values (a row value)
  Func,      // text: name; flag: DISTINCT, flag2: (*); kids: arguments
  Case,      // flag: has an operand; flag2: has ELSE; kids: [operand], when, then, ..., [else]
  Cast,      // text: type as written; num: the type (CastType); kids: operand
  Collate,   // flag: NOCASE (else BINARY); kids: operand
  Name,      // text: the name; flag: quoted; flag2: an alias written after AS
  Table,     // text: a logical table's name written {Name} (resolved before it is written)
  // statements and their parts
  Select,        // kids: Core, (Compound, Core)..., [OrderBy], [Limit]
  Compound,      // op: UNION, UNION ALL, EXCEPT, INTERSECT
  Core,          // flag: DISTINCT; kids: Columns, [From], [Where], [GroupBy], [Having] (by kind)
  Values,        // kids: Row... (VALUES rows)
  Columns,       // kids: ResultColumn...
  ResultColumn,  // kids: expression, [alias Name]
  From,          // kids: Source, (Join, Source)...
  Source,        // kids: (Name [Name]) table (schema.)name or Select; a2: alias Name or -1
  Join,          // op: the join; kids: [On expr | Using names...] (flag: USING)
  Where,         // kids: expression
  GroupBy,       // kids: expressions
  Having,        // kids: expression
  OrderBy,       // kids: Term...
  Term,          // flag: DESC; num: nulls (0 unsaid, 1 first, 2 last); kids: expression
  Limit,         // kids: count, [offset]
  Insert,        // kids: Source, [ColumnList], Select | DefaultValues, [Returning]
  ColumnList,    // kids: Names
  DefaultValues,
  Update,     // kids: Source, Set..., [Where]
  Set,        // kids: column Name, expression
  Delete,     // kids: Source, [Where]
  Returning,  // kids: expressions (an engine's own: OwnForm::Returning)
  Pragma,     // text: the name (an engine's own: OwnForm::Pragma)
};

enum class CastType : unsigned char { Integer, Real, Text, Blob, RegClass, Oid };

struct Node {
  explicit Node(Kind k) : kind(k) {}
  Kind kind;
  bool flag = false;
  bool flag2 = false;
  unsigned char op = 0;  // Op for Unary/Binary/Compound/Join
  int num = 0;
  int first = 0;  // kids: indexes [first, first + count) of Tree::kids
  int count = 0;
  int a2 = -1;  // a second reference (Source alias)
  int at = -1;  // where it begins in the text (Param, Table, Where, Row): the parameters' order
  QStringView text;
  QString own;  // a text the node owns (a quoted name with its quotes taken out)

  QStringView str() const { return own.isNull() ? text : QStringView(own); }
};

enum Op : unsigned char {
  OpNone,
  // binary, SQLite's order from the loosest
  OpOr,
  OpAnd,
  OpEq,
  OpNe,
  OpLt,
  OpLe,
  OpGt,
  OpGe,
  OpBitAnd,
  OpBitOr,
  OpShl,
  OpShr,
  OpAdd,
  OpSub,
  OpMul,
  OpDiv,
  OpMod,
  OpConcat,
  // unary
  OpNot,
  OpNeg,
  OpPlus,
  OpBitNot,
  // compounds
  OpUnion,
  OpUnionAll,
  OpExcept,
  OpIntersect,
  // joins
  OpComma,
  OpInner,
  OpLeft,
  OpCross,
};

// Who wrote a statement: the application (through Database) or a driver or the engine layer
// itself (the catalogue, the tables' own statements). Only the second may use the forms one
// engine has of its own (its functions, casts, RETURNING, PRAGMA).
enum class Origin : unsigned char { Application, Driver };

struct Tree {
  std::vector<Node> nodes;
  std::vector<int> kids;
  int root = -1;
  int paramCount = 0;      // the highest parameter number
  QStringList paramNames;  // by number - 1: the name of a named parameter, else empty
  QString source;          // the statement's text (nodes point into it)
  QStringList made;        // texts of the tree's own that nodes point into (":__q1")
  Origin origin = Origin::Application;
  // The tables' columns and logical names and the aliases the statement gives (lower-case ->
  // spelling): the server quotes them as spelled.
  QHash<QString, QString> known;

  const Node& at(int i) const { return nodes[size_t(i)]; }
  int kid(const Node& n, int k) const { return kids[size_t(n.first + k)]; }
};

// Parses one statement of the portable form; throws DbError(General) naming the statement
// and the reason when it is not one.
// An application's statement (Origin::Application) is read by the rules of the engine's
// public face (one SELECT, INSERT, UPDATE or DELETE; {Table} names; no names of the engine's
// own; ? and ?N are the parameters "__qN"), with its refusals' own words.
void parse(const QString& sql, Tree* tree, Origin origin = Origin::Application);

// How many statements were parsed in this process so far (a check that each is read once).
quint64 parseCount();

// Writing a tree out for one engine: write() in Dialect.h.

// The refusal of a statement: DbError(General) with the statement and the reason.
[[noreturn]] void refuse(const QString& sql, const QString& why);

}  // namespace fvdb::portable::syntax
