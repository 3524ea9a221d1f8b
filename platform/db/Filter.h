// The filter language of datasets, compiled to a parameterised SQL condition.
//
//   condition  := or ;  or := and { OR and } ;  and := not { AND not } ;  not := NOT not | primary
//   primary    := "(" condition ")" | operand op operand | Boolean-field | TRUE | FALSE
//   op         := "=" | "<>" | "<" | "<=" | ">" | ">="
//   operand    := field | 'text' | "text" | number | TRUE | FALSE | NULL
// Keywords and field names compare without regard to case; a quote inside a text is doubled
// ('O''Brien'); a field name that is not a plain word is written in brackets ([Two Words]).
// Values are converted to the column's stored form (Boolean 0/1, Currency ten-thousandths,
// dates as day numbers from "MM/DD/YYYY", "MM/DD/YY" or "YYYY-MM-DD" text) and always bound,
// never written into the SQL; column names come from the resolver and are quoted.
// An empty text (or a NULL column) compares as the blank text, a NULL Boolean as False, so
// "Void = False" and "NOT (TIN = 'x')" include rows where the column was never written.
// A text ending in "*" compared with = or <> matches by prefix unless noPartialCompare is set.
// Every error is a DbError(ErrorCode::General) naming the position (1-based) in the text.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/db/TableDef.h"

namespace fvdb {

struct FilterColumn {
  QString name;  // as the column is spelled in the table (the SQL uses this spelling)
  FieldType type = FieldType::String;
};

// Gives the column a field name of the filter names (without regard to case), or nullopt.
using FilterFieldResolver = std::function<std::optional<FilterColumn>(const QString& name)>;

struct FilterOptions {
  bool caseInsensitive = false;   // text compared with COLLATE NOCASE (else BINARY)
  bool noPartialCompare = false;  // a trailing "*" is an ordinary character
  // Empty: "?" placeholders. Otherwise named placeholders ":<prefix>1", ":<prefix>2" ...
  // (a plain word: letters, digits, "_").
  QString paramPrefix;
  // Optional table alias written before every column ("t"."Name1"); a plain word.
  QString columnQualifier;
};

struct CompiledFilter {
  QString sql;          // a condition for WHERE; empty when the filter text is blank
  QVariantList values;  // bound values in placeholder order
  QVariantMap params;   // the same values under their names when a prefix was given
  bool isEmpty() const { return sql.isEmpty(); }
};

CompiledFilter compileFilter(const QString& text, const FilterFieldResolver& resolve,
                             const FilterOptions& options = {});
// Resolves field names against the table's columns.
CompiledFilter compileFilter(const QString& text, const TableDef& table,
                             const FilterOptions& options = {});

}  // namespace fvdb
