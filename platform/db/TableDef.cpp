// Table definitions: lookups by name and the stored (JSON) form kept in the catalogue.
#include "platform/db/TableDef.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fvdb {

// Builds table definitions, looks up their columns and indexes, and converts them to compact JSON
// and back. The building calls append and return the same object so that declarations can be
// chained; a role call works on the column appended just before it. Writing and reading use the
// same name functions for types and options, so both directions agree on the spellings. Roles and
// roll rules stay out of both the JSON and the comparisons, so a definition read back equals the
// one written.
QStringList IndexDef::columnList() const {
  QStringList out;
  // Empty parts are dropped and blanks around a name trimmed: "a; b;;c" gives a, b, c.
  for (const QString& c : columns.split(';', Qt::SkipEmptyParts)) out << c.trimmed();
  return out;
}

TableDef& TableDef::add(const QString& name, FieldType type, int size) {
  FieldDef f;
  f.name = name;
  f.type = type;
  f.size = size;
  fields.push_back(f);
  return *this;
}

TableDef& TableDef::role(ColumnRole r, RollRule roll) {
  // With no column added yet there is nothing to mark, and the call is ignored.
  if (!fields.isEmpty()) {
    fields.last().role = r;
    fields.last().roll = roll;
  }
  return *this;
}

// A rule set on the column itself wins over its role: an Amount column marked Always gives Always,
// while the same column left at ByRole falls through to NewYear.
RollRule effectiveRoll(const FieldDef& f) {
  if (f.roll != RollRule::ByRole) return f.roll;
  switch (f.role) {
    case ColumnRole::None:
      return RollRule::Never;  // the common columns have their own rules
    case ColumnRole::NoticeFlag:
      return RollRule::Always;
    case ColumnRole::Fatca:
      return RollRule::Never;
    default:
      return RollRule::NewYear;
  }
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

// The pointer refers into the indexes vector, so a later index() call may leave it dangling; null
// when no name matches.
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

// These spellings are written into stored definitions: changing one makes parseTableDef reject
// definitions stored earlier with it.
QString fieldTypeName(FieldType t) {
  switch (t) {
    case FieldType::String:
      return QStringLiteral("String");
    case FieldType::Boolean:
      return QStringLiteral("Boolean");
    case FieldType::Integer:
      return QStringLiteral("Integer");
    case FieldType::SmallInt:
      return QStringLiteral("SmallInt");
    case FieldType::AutoInc:
      return QStringLiteral("AutoInc");
    case FieldType::Float:
      return QStringLiteral("Float");
    case FieldType::Currency:
      return QStringLiteral("Currency");
    case FieldType::Date:
      return QStringLiteral("Date");
    case FieldType::DateTime:
      return QStringLiteral("DateTime");
    case FieldType::Memo:
      return QStringLiteral("Memo");
    case FieldType::Blob:
      return QStringLiteral("Blob");
  }
  return {};
}

// Tries the enumerators by number, which relies on Blob staying the last one and the values having
// no gaps. The match is case-sensitive, and *t is left alone on failure.
bool fieldTypeFromName(const QString& name, FieldType* t) {
  for (int i = 0; i <= static_cast<int>(FieldType::Blob); ++i) {
    if (fieldTypeName(static_cast<FieldType>(i)) == name) {
      *t = static_cast<FieldType>(i);
      return true;
    }
  }
  return false;
}

namespace {
QString optionName(IndexOption o) {
  switch (o) {
    case IndexOption::Primary:
      return QStringLiteral("primary");
    case IndexOption::CaseInsensitive:
      return QStringLiteral("nocase");
    case IndexOption::Descending:
      return QStringLiteral("desc");
  }
  return {};
}
}  // namespace

QString serializeTableDef(const TableDef& def) {
  QJsonArray fields;
  for (const FieldDef& f : def.fields)
    fields.append(QJsonArray{f.name, fieldTypeName(f.type), f.size});
  QJsonArray indexes;
  for (const IndexDef& ix : def.indexes)
    indexes.append(QJsonArray{ix.name, ix.columns, optionName(ix.option)});
  QJsonObject o{{QStringLiteral("f"), fields}, {QStringLiteral("i"), indexes}};
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Fills a local definition and moves it out only at the end, so *def keeps its old content
// whenever false is returned.
bool parseTableDef(const QString& text, TableDef* def) {
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
  TableDef out;
  for (const QJsonValue& v : doc.object().value(QStringLiteral("f")).toArray()) {
    const QJsonArray a = v.toArray();
    FieldType t;
    if (a.size() != 3 || !fieldTypeFromName(a[1].toString(), &t)) return false;
    FieldDef f;
    f.name = a[0].toString();
    f.type = t;
    f.size = a[2].toInt();
    out.fields.push_back(f);
  }
  for (const QJsonValue& v : doc.object().value(QStringLiteral("i")).toArray()) {
    const QJsonArray a = v.toArray();
    if (a.size() != 3) return false;
    IndexOption o;
    const QString on = a[2].toString();
    if (on == optionName(IndexOption::Primary))
      o = IndexOption::Primary;
    else if (on == optionName(IndexOption::CaseInsensitive))
      o = IndexOption::CaseInsensitive;
    else if (on == optionName(IndexOption::Descending))
      o = IndexOption::Descending;
    else
      return false;
    out.indexes.push_back({a[0].toString(), a[1].toString(), o});
  }
  *def = std::move(out);
  return true;
}

bool operator==(const FieldDef& a, const FieldDef& b) {
  return a.name == b.name && a.type == b.type && a.size == b.size;
}
bool operator==(const IndexDef& a, const IndexDef& b) {
  return a.name == b.name && a.columns == b.columns && a.option == b.option;
}
// Order counts: the same columns or indexes in another order make the definitions unequal.
bool operator==(const TableDef& a, const TableDef& b) {
  return a.fields == b.fields && a.indexes == b.indexes;
}

}  // namespace fvdb
