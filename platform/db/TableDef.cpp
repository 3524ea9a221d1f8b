#include "platform/db/TableDef.h"

namespace fvdb {

QStringList IndexDef::columnList() const {
  QStringList out;
  for (const QString& c : columns.split(';', Qt::SkipEmptyParts)) out << c.trimmed();
  return out;
}

TableDef& TableDef::add(const QString& name, FieldType type, int size) {
  fields.push_back({name, type, size});
  return *this;
}

TableDef& TableDef::index(const QString& name, const QString& columns, IndexOption option) {
  indexes.push_back({name, columns, option});
  return *this;
}

int TableDef::fieldIndex(const QString& name) const {
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

const IndexDef* TableDef::findIndex(const QString& name) const {
  for (const IndexDef& ix : indexes)
    if (ix.name.compare(name, Qt::CaseInsensitive) == 0) return &ix;
  return nullptr;
}

const IndexDef* TableDef::primaryIndex() const {
  for (const IndexDef& ix : indexes)
    if (ix.option == IndexOption::Primary) return &ix;
  return nullptr;
}

QString fieldTypeName(FieldType t) {
  switch (t) {
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::SmallInt: return QStringLiteral("SmallInt");
    case FieldType::AutoInc: return QStringLiteral("AutoInc");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Blob: return QStringLiteral("Blob");
  }
  return {};
}

}  // namespace fvdb
