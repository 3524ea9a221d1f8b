// Table definitions: the ordered columns and the logical indexes of one table, as the
// schema routines declare them. Pure data; the engine turns a definition into SQL.
// Never holds anything that came from outside the program.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace fvdb {

enum class FieldType {
  String,    // text of at most Size characters, truncated on assignment
  Boolean,   // stored 0/1
  Integer,   // 32-bit
  SmallInt,  // 16-bit
  AutoInc,   // 32-bit, assigned per logical table on insert
  Float,     // double
  Currency,  // int64 ten-thousandths (exact sums)
  Date,      // day number since 1899-12-30 (0 is a real date, distinct from null)
  DateTime,  // day number with the time of day as fraction
  Memo,      // text of any length
  Blob       // bytes (pictures, metafiles)
};

// Text columns: String and Memo.
inline bool isTextType(FieldType t) { return t == FieldType::String || t == FieldType::Memo; }

enum class IndexOption {
  Primary,          // primary and unique
  CaseInsensitive,  // not unique; text compared without regard to case
  Descending        // not unique; descending on all its columns; case-insensitive
};

// What a column of an information-return table is on the form, so that the form windows can
// derive their lists (new-return defaults, totals, roll forward, export, print and mail) from
// the table itself. A role is knowledge of the program, not of the database: it is not part of
// the stored definition and never compared (a definition read back from the catalogue has
// none). Columns of the common return layout keep None; the common rules name them.
enum class ColumnRole {
  None,
  Amount,       // a box amount counted in the 1096 total amount reported
  InfoAmount,   // a box amount outside the 1096 total amount
  TaxWithheld,  // federal income tax withheld (the 1096 tax withheld)
  StateBox,     // the state code of a state line (State1, State2)
  StateAmount,  // an amount of a state line
  LocalBox,     // the locality of a local line
  LocalAmount,  // an amount of a local line
  Flag,         // a box that is checked or not
  NoticeFlag,   // the second TIN notice: kept from year to year, not exported
  Fatca,        // the FATCA filing requirement: never carried into a new year
  Text,         // a box of text, a code or a number kept as text
  DateBox,      // a box date
  Count,        // a whole number the totals add up (number of transactions)
  Number,       // a number that is not added up (a percentage, a number of shares)
  SecondTin     // another person's TIN on the form: exported only as its formatted field
};

// Whether the roll forward carries a column into the new year: by its role (amounts, boxes and
// flags only without "Initialize for a new calendar year.", the second TIN notice always, FATCA
// never), or as the form says.
enum class RollRule { ByRole, Always, NewYear, Never };

struct FieldDef {
  QString name;
  FieldType type = FieldType::String;
  int size = 0;                        // String: maximum length; Memo: the nominal size; others 0
  ColumnRole role = ColumnRole::None;  // not stored
  RollRule roll = RollRule::ByRole;    // not stored
};

struct IndexDef {
  QString name;     // logical name, unique only within its table
  QString columns;  // "a;b;c" (matched without regard to case)
  IndexOption option = IndexOption::CaseInsensitive;

  QStringList columnList() const;
};

struct TableDef {
  QVector<FieldDef> fields;
  QVector<IndexDef> indexes;

  TableDef& add(const QString& name, FieldType type, int size = 0);
  TableDef& index(const QString& name, const QString& columns, IndexOption option);
  // Gives the column added last its role (and, where the form departs, its roll-forward rule).
  TableDef& role(ColumnRole r, RollRule roll = RollRule::ByRole);

  int fieldIndex(const QString& name) const;  // case-insensitive, -1 when absent
  const IndexDef* findIndex(const QString& name) const;
  const IndexDef* primaryIndex() const;
};

// The roll-forward rule of a column with its role applied: Always, NewYear or Never.
RollRule effectiveRoll(const FieldDef& f);

QString fieldTypeName(FieldType t);
// The inverse of fieldTypeName; false for an unknown name.
bool fieldTypeFromName(const QString& name, FieldType* t);

// The stored form of a definition (the engine keeps it in its catalogue): compact JSON.
// parseTableDef returns false for text that is not such a definition.
QString serializeTableDef(const TableDef& def);
bool parseTableDef(const QString& text, TableDef* def);

bool operator==(const FieldDef& a, const FieldDef& b);
bool operator==(const IndexDef& a, const IndexDef& b);
bool operator==(const TableDef& a, const TableDef& b);

}  // namespace fvdb
