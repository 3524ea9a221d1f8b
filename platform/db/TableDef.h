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

struct FieldDef {
  QString name;
  FieldType type = FieldType::String;
  int size = 0;  // String: maximum length; Memo: the nominal size; others 0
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

  int fieldIndex(const QString& name) const;  // case-insensitive, -1 when absent
  const IndexDef* findIndex(const QString& name) const;
  const IndexDef* primaryIndex() const;
};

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
