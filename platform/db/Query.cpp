// The work query's result as a dataset (see Query.h).
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <QSet>

#include "platform/db/LayerAccess.h"

namespace fvdb {

namespace {


// The bare name of a physical table as an engine reports a column's origin: no schema, no
// quotes ("mem"."x" -> x).
QString bareName(const QString& physical) {
  QString s = physical;
  s.remove(u'"');
  const qsizetype dot = s.lastIndexOf(u'.');
  return (dot >= 0 ? s.mid(dot + 1) : s).toLower();
}

}  // namespace

Query::Query(Database& db) : Dataset(db) {}

Query::~Query() { shutdown(); }

void Query::setSql(const QString& sql) {
  if (active()) close();
  sql_ = sql;
}

void Query::setFieldType(const QString& column, FieldType type, int size) {
  declared_.insert(column.toLower(), FieldDef{column, type, size});
}

QVariantMap Query::boundParams() const {
  QVariantMap out = params_;
  for (auto it = out.begin(); it != out.end(); ++it)
    if (it->metaType() == QMetaType::fromType<Currency>())
      *it = QVariant(qlonglong(it->value<Currency>().stored()));
  return out;
}

int Query::execSql() {
  if (active()) close();
  return database().execSql(sql_, boundParams());
}

QVector<FieldDef> Query::readResult() {
  Database& db = database();
  // The tables the statement names, to give columns read straight from them their type.
  QHash<QString, TableDef> tables;
  static const QRegularExpression names(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
  for (auto it = names.globalMatch(sql_); it.hasNext();) {
    const QString logical = it.next().captured(1);
    try {
      const layer::Resolved r = layer::resolve(db, logical);
      tables.insert(bareName(r.physical), r.def);
    } catch (const DbError&) {
      // prepare() reports the unknown table
    }
  }
  Statement st = db.prepare(sql_, boundParams());
  const int n = st.columnCount();
  QVector<FieldDef> defs(n);
  QVector<bool> known(n, false);
  QSet<QString> taken;
  for (int i = 0; i < n; ++i) {
    QString name = st.columnName(i);
    const QString base = name;
    for (int k = 1; taken.contains(name.toLower()); ++k) name = base + u'_' + QString::number(k);
    taken.insert(name.toLower());
    defs[i].name = name;
    if (auto it = declared_.constFind(base.toLower()); it != declared_.constEnd()) {
      defs[i].type = it->type;
      defs[i].size = it->size;
      known[i] = true;
      continue;
    }
    QString table, origin;
    if (st.columnOrigin(i, &table, &origin)) {
      const auto t = tables.constFind(table.toLower());
      if (t != tables.constEnd()) {
        const int fi = t->fieldIndex(origin);
        if (fi >= 0) {
          defs[i].type = t->fields[fi].type;
          defs[i].size = t->fields[fi].size;
          known[i] = true;
        }
      }
    }
  }
  rows_.clear();
  while (st.step()) {
    DataRow r;
    r.rid = rows_.size() + 1;
    r.values = st.row();
    rows_.push_back(std::move(r));
  }
  // Expression columns: the type of their values.
  for (int i = 0; i < n; ++i) {
    if (known[i]) continue;
    defs[i].type = FieldType::String;
    int longest = 0;
    bool typed = false;
    for (const DataRow& r : rows_) {
      const QVariant& v = r.values[i];
      if (v.isNull()) continue;
      if (!typed) {
        typed = true;
        switch (v.typeId()) {
          case QMetaType::LongLong: {
            const qint64 x = v.toLongLong();
            defs[i].type =
                (x >= INT32_MIN && x <= INT32_MAX) ? FieldType::Integer : FieldType::Float;
            break;
          }
          case QMetaType::Double:
            defs[i].type = FieldType::Float;
            break;
          case QMetaType::QByteArray:
            defs[i].type = FieldType::Blob;
            break;
          default:
            defs[i].type = FieldType::String;
            break;
        }
      }
      if (defs[i].type == FieldType::Integer && v.typeId() == QMetaType::LongLong) {
        const qint64 x = v.toLongLong();
        if (x < INT32_MIN || x > INT32_MAX) defs[i].type = FieldType::Float;
      }
      if (v.typeId() == QMetaType::QString) longest = std::max<int>(longest, v.toString().size());
    }
    if (defs[i].type == FieldType::String) defs[i].size = std::max(longest, 1);
  }
  // Values in the stored form of their field (a Float column that came back whole).
  for (int i = 0; i < n; ++i) {
    if (defs[i].type != FieldType::Float) continue;
    for (DataRow& r : rows_)
      if (r.values[i].typeId() == QMetaType::LongLong)
        r.values[i] = QVariant(r.values[i].toDouble());
  }
  return defs;
}

QVector<FieldDef> Query::openData() {
  if (sql_.trimmed().isEmpty())
    throw DbError(ErrorCode::General, QStringLiteral("No SQL statement given"));
  defs_ = readResult();
  pos_ = -1;
  return defs_;
}

void Query::closeData() {
  rows_.clear();
  pos_ = -1;
}

bool Query::moveFirst() {
  pos_ = rows_.isEmpty() ? -1 : 0;
  return pos_ >= 0;
}

bool Query::moveLast() {
  pos_ = rows_.size() - 1;
  return pos_ >= 0;
}

bool Query::moveNext() {
  if (pos_ < 0 || pos_ + 1 >= rows_.size()) return false;
  ++pos_;
  return true;
}

bool Query::movePrior() {
  if (pos_ <= 0) return false;
  --pos_;
  return true;
}

bool Query::moveToRecNo(int recNo) {
  if (rows_.isEmpty()) return false;
  pos_ = std::min<int>(recNo, rows_.size()) - 1;
  return true;
}

const Query::DataRow* Query::currentRow() const {
  return pos_ >= 0 && pos_ < rows_.size() ? &rows_[pos_] : nullptr;
}

int Query::currentRecNo() { return pos_ + 1; }

int Query::countRows() { return rows_.size(); }

bool Query::reread() {
  const int keep = pos_;
  readResult();
  if (rows_.isEmpty()) {
    pos_ = -1;
    return false;
  }
  pos_ = std::clamp(keep, 0, static_cast<int>(rows_.size()) - 1);
  return true;
}

Bookmark Query::rowBookmark() const {
  return pos_ >= 0 ? QByteArray::number(rows_[pos_].rid) : Bookmark();
}

bool Query::rowExists(const Bookmark& bookmark) {
  bool ok = false;
  const qint64 n = bookmark.toLongLong(&ok);
  return ok && n >= 1 && n <= rows_.size();
}

bool Query::moveToBookmark(const Bookmark& bookmark) {
  if (!rowExists(bookmark)) return false;
  pos_ = static_cast<int>(bookmark.toLongLong()) - 1;
  return true;
}

int Query::matchRow(const QVector<int>& columns, const QVariantList& values,
                    LocateOptions options) const {
  for (int r = 0; r < rows_.size(); ++r) {
    bool all = true;
    for (int i = 0; i < columns.size() && all; ++i) {
      const QVariant& have = rows_[r].values[columns[i]];
      const QVariant want = values.value(i);
      const FieldType type = defs_[columns[i]].type;
      if (want.isNull() || have.isNull()) {
        all = want.isNull() && have.isNull();
      } else if (isTextType(type)) {
        const Qt::CaseSensitivity cs =
            (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString h = have.toString();
        const QString w = want.toString();
        all = (options & PartialKey) ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
      } else {
        std::optional<QVariant> s = storedFromVariant(type, 0, want);
        all = s && *s == have;
      }
    }
    if (all) return r;
  }
  return -1;
}

bool Query::moveToMatch(const QVector<int>& columns, const QVariantList& values,
                        LocateOptions options) {
  const int r = matchRow(columns, values, options);
  if (r < 0) return false;
  pos_ = r;
  return true;
}

std::optional<Query::DataRow> Query::findMatch(const QVector<int>& columns,
                                               const QVariantList& values) {
  const int r = matchRow(columns, values, 0);
  if (r < 0) return std::nullopt;
  return rows_[r];
}

}  // namespace fvdb
