// The catalogue's one definition and its reads and writes (see Catalogue.h).
#include "platform/db/driver/Catalogue.h"

#include <algorithm>

#include "platform/db/Sql.h"

namespace fvdb::driver {

// Describes the engine's own tables as data and runs each read and write of them through cursors
// that are prepared once per statement text and shared. A look-up joins a logical name to its
// physical table, parses the stored definition and, where the connection gives a stamp, keeps the
// result by lower-case name. Writes drop those kept results before they touch the database. Parsed
// definitions sit in a second cache keyed by their own text, which no write has to clear.
const QVector<CatalogueTable>& catalogueTables() {
  using C = CatalogueColumn;
  // The three flags of a column are notNull, key and caseless, in that order: true, true, true on
  // the name column of _fv_catalog makes it a required key that ignores case.
  static const QVector<CatalogueTable> tables{
      {QStringLiteral("_fv_meta"),
       {{C::Text, QStringLiteral("key"), false, true, false},
        {C::Text, QStringLiteral("value"), true, false, false}},
       true},
      // One row per physical table: its kind ('plain' or 'client'), the prefix of a client
      // table, and the definition in its stored text (TableDef).
      {QStringLiteral("_fv_physical"),
       {{C::Text, QStringLiteral("physical"), false, true, false},
        {C::Text, QStringLiteral("kind"), true, false, false},
        {C::Text, QStringLiteral("prefix"), false, false, false},
        {C::Text, QStringLiteral("def"), true, false, false}},
       false},
      // One row per logical table: a client table names its prefix and client id.
      {QStringLiteral("_fv_catalog"),
       {{C::Text, QStringLiteral("name"), true, true, true},
        {C::Text, QStringLiteral("kind"), true, false, false},
        {C::Text, QStringLiteral("prefix"), false, false, false},
        {C::Text, QStringLiteral("client"), false, false, false},
        {C::Text, QStringLiteral("physical"), true, false, false},
        {C::Counter, QString(), true, false, false}},
       false},
  };
  return tables;
}

Catalogue::Catalogue(Connection& conn, QString counterColumn)
    : conn_(conn), counter_(std::move(counterColumn)) {}

Catalogue::~Catalogue() = default;

// The same text gives back the same cursor, so two uses of one statement must not overlap. The
// shared pointer keeps the cursor at its address when the hash grows, which keeps a returned
// reference valid.
Cursor& Catalogue::cached(const QString& text) const {
  auto it = cursors_.constFind(text);
  if (it == cursors_.constEnd())
    it = cursors_.insert(text, std::shared_ptr<Cursor>(conn_.prepareOwn(text)));
  return **it;
}

namespace {

// One use of a cached statement: bound on entry, reset and cleared on exit.
class Use {
 public:
  // Parameters count from 1, so values[0] goes to parameter 1; the list must follow the order of
  // the question marks.
  Use(Cursor& c, const QVariantList& values) : c_(c) {
    for (int i = 0; i < values.size(); ++i) c_.bind(i + 1, values[i]);
  }
  // Runs on an exception too, so the next use of the shared cursor starts before the first row. A
  // reset alone would keep the old values bound.
  ~Use() {
    c_.reset();
    c_.clearBindings();
  }
  Cursor* operator->() const { return &c_; }

 private:
  Cursor& c_;
};

// Lets an absent prefix be stored as NULL instead of an empty text.
QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// A catalogue column that ignores case compared with a parameter (each engine serves it from
// its index of the column).
QString caselessEquals(const QString& column) {
  return column + QStringLiteral(" COLLATE NOCASE = ?");
}

}  // namespace

void Catalogue::forget() const { found_.clear(); }

// With a null out this only tests whether the name exists. A miss is not remembered, so an unknown
// name queries the database each time, and out stays untouched.
bool Catalogue::find(const QString& name, Resolved* out) const {
  CatalogueStamp now;
  // The stamp is read before the query. If another session commits in between, the row is filed
  // under the older stamp and the next call drops it.
  const bool keep = conn_.catalogueStamp(&now);
  const QString key = name.toLower();
  if (keep) {
    // One moved stamp empties the whole cache, since it does not tell which table changed.
    if (!(now == foundAt_)) {
      found_.clear();
      foundAt_ = now;
    }
    auto it = found_.constFind(key);
    if (it != found_.constEnd()) {
      if (out) *out = *it;
      return true;
    }
  }
  // The inner join makes a logical row without its physical row count as unknown.
  Use st(cached(QStringLiteral("SELECT c.name, c.kind, c.client, c.physical, p.def FROM _fv_catalog c "
                               "JOIN _fv_physical p ON p.physical = c.physical WHERE ") +
                caselessEquals(QStringLiteral("c.name"))),
         {name});
  if (!st->step()) return false;
  Resolved r;
  r.logical = st->value(0).toString();
  r.partitioned = st->value(1).toString() == QLatin1String("client");
  r.memory = false;
  r.partition = r.partitioned ? st->value(2).toString() : QString();
  // Quoted for use inside statement text, whereas physicalDef and the writes bind the physical
  // name as it is stored.
  r.physical = sql::quoteIdent(st->value(3).toString());
  r.def = parsedDef(st->value(4).toString());
  // The copy must be kept before the next line moves r away.
  if (keep) found_.insert(key, r);
  if (out) *out = std::move(r);
  return true;
}

QStringList Catalogue::names() const {
  QStringList out;
  Use st(cached(QStringLiteral("SELECT name FROM _fv_catalog")), {});
  while (st->step()) out << st->value(0).toString();
  // Sorting here makes the order independent of the engine's collation.
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return out;
}

QVariant Catalogue::physicalDef(const QString& physical) const {
  Use st(cached(QStringLiteral("SELECT def FROM _fv_physical WHERE physical = ?")), {physical});
  return st->step() ? st->value(0) : QVariant();
}

void Catalogue::addPhysical(const QString& physical, const QString& kind, const QString& prefix,
                            const QString& def) {
  // Dropped before the statement runs, so that even a write that throws leaves no kept table
  // behind.
  forget();
  Use st(cached(QStringLiteral(
             "INSERT INTO _fv_physical(physical, kind, prefix, def) VALUES (?, ?, ?, ?)")),
         {physical, kind, nullIfEmpty(prefix), def});
  st->run();
}

void Catalogue::setPhysicalDef(const QString& physical, const QString& def) {
  forget();
  Use st(cached(QStringLiteral("UPDATE _fv_physical SET def = ? WHERE physical = ?")),
         {def, physical});
  st->run();
}

void Catalogue::dropPhysical(const QString& physical) {
  forget();
  Use st(cached(QStringLiteral("DELETE FROM _fv_physical WHERE physical = ?")), {physical});
  st->run();
}

void Catalogue::addLogical(const QString& logical, const QString& kind, const QString& prefix,
                           const QString& clientId, const QString& physical,
                           const QVariant& counter) {
  forget();
  // For a kind other than client the id passed in is ignored and NULL is stored.
  const bool client = kind == QLatin1String("client");
  // A column name cannot be a bound parameter, so the counter's name is set into the text; its
  // value is still bound.
  Use st(cached(QStringLiteral("INSERT INTO _fv_catalog(name, kind, prefix, client, physical, %1) "
                               "VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(counter_)),
         {logical, kind, nullIfEmpty(prefix), client ? QVariant(clientId) : QVariant(), physical,
          counter});
  st->run();
}

QVariant Catalogue::counterOf(const QString& logical) const {
  Use st(cached(QStringLiteral("SELECT %1 FROM _fv_catalog WHERE ").arg(counter_) +
                caselessEquals(QStringLiteral("name"))),
         {logical});
  return st->step() ? st->value(0) : QVariant();
}

void Catalogue::dropLogical(const QString& logical) {
  forget();
  Use st(cached(QStringLiteral("DELETE FROM _fv_catalog WHERE ") +
                caselessEquals(QStringLiteral("name"))),
         {logical});
  st->run();
}

// A definition that does not parse throws and is not kept, so find throws as well instead of
// reporting the table as unknown.
TableDef Catalogue::parsedDef(const QString& text) const {
  auto it = defs_.constFind(text);
  if (it != defs_.constEnd()) return it.value();
  TableDef def;
  if (!parseTableDef(text, &def))
    throw DbError(ErrorCode::General,
                  QStringLiteral("The catalogue holds a damaged table definition"));
  defs_.insert(text, def);
  return def;
}

}  // namespace fvdb::driver
