// Keyset cursor over one stored table (see Table.h).
//
// Order and keyset. The order of the current index is its columns (each with its
// collation and direction) and the row id last, so it is total. The cursor keeps a window
// of rows; the page after (or before) a row is read with conditions on that row's key,
// split in "phases": the rows that share the first i-1 key values and lie beyond the
// i-th, for i from the last key column to the first. Each phase is an equality prefix and
// one range (or IS NULL) term, which the physical index (led by _part, ending in _rid)
// serves as one seek; NULL sorts below every value, on every engine (each dialect writes the
// portable order terms so). No page is ever read with OFFSET except when RecNo is set
// directly. The pages of a walk are read with fewer statements where the key allows it
// (pageAfter): one row-value comparison stands for all the phases.
#include "platform/db/Table.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/db/Filter.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/Sql.h"
#include "platform/db/driver/Driver.h"
#include "platform/db/sql/Dialect.h"

namespace fvdb {

namespace {

// Pages stay small on purpose: a page's values are read again when the cursor reaches its
// rows and overwritten when their rows leave the window and are reused, and both are cheaper
// while the rows are still in the processor's cache (larger pages and a larger window
// measured slower on long walks). The window holds half a page behind a full one: rows
// further back are read again if the cursor returns.
constexpr int kPage = 100;       // rows read per fetch
constexpr int kMaxWindow = 150;  // rows kept around the cursor (at least a page)

QString quoted(const QString& name) { return sql::quoteIdent(name); }

DbError tableError(const QString& text) { return DbError(ErrorCode::General, text); }

}  // namespace

// --- prepared statements of one table, kept while it is open ------------------------------

class Table::Statements {
 public:
  // The statements of a table on the connection its rows live on (memory: the scratch one).
  Statements(Database& db, bool memory) : db_(db), memory_(memory) {
    driver::Connection* c = layer::connection(db, memory);
    conn_ = c;
    identity_ = c ? c->identity() : 0;
  }
  ~Statements() { clear(); }

  // The driver's connection, checked to be the one the statements were prepared on.
  driver::Connection& conn() {
    driver::Connection* c = layer::connection(db_, memory_);
    if (!c) throw tableError(QStringLiteral("The database is not connected"));
    if (c != conn_ || c->identity() != identity_) {  // reconnected: the old statements are dead
      clear();
      conn_ = c;
      identity_ = c->identity();
    }
    return *c;
  }

  Source get(const QString& text) {
    driver::Connection& c = conn();
    if (driver::Cursor* st = cache_.value(text)) return st;
    if (cache_.size() >= 96 && pinned_ == 0) clear();
    driver::Cursor* st = c.prepareOwn(text).release();
    st->setContext(QStringLiteral("reading a table"));
    cache_.insert(text, st);
    return st;
  }

  void clear() {
    qDeleteAll(cache_);
    cache_.clear();
  }

  Database& db() const { return db_; }
  // While a statement is pinned (a pass reads its rows) the cache is never emptied.
  int pinned_ = 0;

 private:
  Database& db_;
  bool memory_;
  driver::Connection* conn_ = nullptr;
  quint64 identity_ = 0;
  QHash<QString, driver::Cursor*> cache_;
};

namespace {

// One use of a cached statement: bound on entry, reset (releasing its read lock) on exit.
class Use {
 public:
  using Source = RowSource;
  Use(Database&, Source st, const QVariantList& params) : st_(st) {
    for (int i = 0; i < params.size(); ++i) st_->bind(i + 1, params[i]);
  }
  ~Use() {
    st_->reset();
    st_->clearBindings();
  }
  void bind(int index, const QVariant& v) { st_->bind(index, v); }
  bool step() { return st_->step(); }
  void run() {
    st_->setContext(QStringLiteral("writing a table"));
    st_->run();
  }
  qint64 runInsert() {
    st_->setContext(QStringLiteral("writing a table"));
    return st_->runInsert();
  }
  qint64 int64(int column) const { return st_->int64(column); }
  qint64 changes() const { return st_->changes(); }
  Source get() const { return st_; }

 private:
  Source st_;
};

}  // namespace

// --- the master link ----------------------------------------------------------------------

class Table::MasterLink : public DatasetListener {
 public:
  explicit MasterLink(Table& t) : t_(t) {}
  void activeChanged(Dataset&) override { t_.masterChanged(true); }
  void dataChanged(Dataset&) override { t_.masterChanged(false); }
  void recordChanged(Dataset&, Field* field) override {
    if (!field) return t_.masterChanged(false);
    for (const QString& name : t_.masterFields_)
      if (name.compare(field->fieldName(), Qt::CaseInsensitive) == 0)
        return t_.masterChanged(false);
  }
  void datasetDestroying(Dataset&) override {
    t_.master_ = nullptr;
    t_.masterChanged(true);
  }

 private:
  Table& t_;
};

// --- construction, settings ---------------------------------------------------------------

Table::Table(Database& db)
    : Dataset(db),
      resolved_(std::make_unique<layer::Resolved>()),
      res_(*resolved_),
      link_(std::make_unique<MasterLink>(*this)) {}

Table::~Table() {
  if (master_) master_->removeListener(link_.get());
  shutdown();
}

void Table::setTableName(const QString& name) {
  checkInactive(QStringLiteral("change the table name"));
  tableName_ = name;
}

void Table::setExclusive(bool exclusive) {
  checkInactive(QStringLiteral("change the exclusive setting"));
  exclusive_ = exclusive;
}

QStringList Table::indexFieldNames() const {
  QStringList out;
  if (active()) {
    for (const SortKey& k : order_)
      if (k.value >= 0) out << res_.def.fields[k.value].name;
    return out;
  }
  return out;
}

void Table::setIndexName(const QString& name) {
  if (!active()) {
    indexName_ = name;
    return;
  }
  checkBrowseMode();
  if (!name.isEmpty() && !res_.def.findIndex(name))
    throw tableError(QStringLiteral("Index '%1' not found in table '%2'").arg(name, res_.logical));
  const std::optional<DataRow> keep = pos_ >= 0 ? std::optional<DataRow>(win_[pos_]) : std::nullopt;
  indexName_ = name;
  buildOrder();
  buildWhere();
  bool on = false;
  if (keep) {
    const QVector<QVariant> key = keyOf(*keep);
    on = seek(keep->rid, &key);
  } else {
    on = moveFirst();
  }
  resync(on);
}

void Table::emptyTable() {
  if (active()) checkBrowseMode();
  database().emptyTable(tableName_);
  if (active()) {
    countCache_ = -1;
    first();
  }
}

void Table::setFilter(const QString& text) {
  if (text == filterText_) return;
  filterText_ = text;
  if (active() && filtered_) requery();
}

void Table::setFiltered(bool filtered) {
  if (filtered == filtered_) return;
  filtered_ = filtered;
  if (active()) requery();
}

void Table::setFilterOptions(int options) {
  if (options == filterOptions_) return;
  filterOptions_ = options;
  if (active() && filtered_) requery();
}

void Table::requery() {
  checkBrowseMode();
  buildWhere();
  countCache_ = -1;
  first();
}

// --- master-detail ------------------------------------------------------------------------

void Table::setMaster(Dataset* master, const QString& masterFields, const QString& detailFields) {
  if (master == this) throw tableError(QStringLiteral("A table cannot be its own master"));
  if (master_) master_->removeListener(link_.get());
  master_ = master;
  masterFields_.clear();
  detailFields_.clear();
  for (const QString& f : masterFields.split(u';', Qt::SkipEmptyParts))
    masterFields_ << f.trimmed();
  for (const QString& f : detailFields.split(u';', Qt::SkipEmptyParts))
    detailFields_ << f.trimmed();
  if (master_) master_->addListener(link_.get(), true);
  if (active()) {
    // The link's columns are those of this definition: a link set on an open table needs
    // them now, not at the next open.
    buildLinkColumns();
    masterChanged(true);
  }
}

void Table::setMasterLinkEnabled(bool enabled) {
  if (enabled == linkEnabled_) return;
  linkEnabled_ = enabled;
  if (active()) masterChanged(true);
}

QVariantList Table::masterValues(bool* ok) const {
  *ok = false;
  if (!master_ || !master_->active() || master_->isEmpty()) return {};
  QVariantList out;
  for (int i = 0; i < masterFields_.size() && i < detailCols_.size(); ++i) {
    const FieldType type = res_.def.fields[detailCols_[i]].type;
    const QVariant v = master_->fieldByName(masterFields_[i]).value();
    out << storedFromVariant(type, 0, v).value_or(QVariant());
  }
  *ok = true;
  return out;
}

void Table::masterChanged(bool force) {
  if (!active()) return;
  const bool linked = master_ && linkEnabled_;
  if (!force && linked) {
    bool ok = false;
    const QVariantList values = masterValues(&ok);
    if (ok == !noRows_ && values == linkValues_) return;
  }
  if (!force && !linked) return;
  requery();
}

// --- opening ------------------------------------------------------------------------------

QVector<FieldDef> Table::openData() {
  if (tableName_.isEmpty()) throw tableError(QStringLiteral("No table name given"));
  Database& db = database();
  res_ = layer::resolve(db, tableName_);
  if (!indexName_.isEmpty() && !res_.def.findIndex(indexName_))
    throw tableError(
        QStringLiteral("Index '%1' not found in table '%2'").arg(indexName_, res_.logical));
  if (!res_.memory && !db.isReadOnly()) {
    if (exclusive_) {
      if (!db.tryLockExclusive(res_.logical))
        throw DbError(ErrorCode::TableLocked,
                      QStringLiteral("Table '%1' is in use by another user").arg(res_.logical));
      holdsExclusive_ = true;
    } else {
      if (!db.tryLockShared(res_.logical))
        throw DbError(
            ErrorCode::TableLocked,
            QStringLiteral("Table '%1' is opened exclusively by another user").arg(res_.logical));
      holdsShared_ = true;
    }
  }
  try {
    QStringList cols{QStringLiteral("\"_rid\"")};
    for (const FieldDef& f : res_.def.fields) cols << quoted(f.name);
    selectList_ = cols.join(QStringLiteral(", "));
    selectHead_ =
        QStringLiteral("SELECT ") + selectList_ + QStringLiteral(" FROM ") + res_.physical;
    stmts_ = std::make_unique<Statements>(db, res_.memory);
    buildOrder();
    buildLinkColumns();
    buildWhere();
    win_.clear();
    pos_ = -1;
  } catch (...) {
    closeData();
    throw;
  }
  return res_.def.fields;
}

void Table::closeData() {
  unlockRow();
  Database& db = database();
  try {
    if (holdsExclusive_) db.unlockExclusive(res_.logical);
    if (holdsShared_) db.unlockShared(res_.logical);
  } catch (...) {
  }
  holdsExclusive_ = holdsShared_ = false;
  stmts_.reset();
  insertSql_.clear();
  win_.clear();
  spare_.clear();
  pos_ = -1;
  countCache_ = -1;
}

// Data fields are built by the base after openData returns; the link needs their positions,
// which are the column positions of the definition.
void Table::buildLinkColumns() {
  detailCols_.clear();
  QStringList detail = detailFields_;
  if (detail.isEmpty()) {
    for (int i = 0; i < masterFields_.size() && i < order_.size(); ++i)
      if (order_[i].value >= 0) detail << res_.def.fields[order_[i].value].name;
  }
  for (const QString& d : detail) {
    const int fi = res_.def.fieldIndex(d);
    if (fi < 0) throw tableError(QStringLiteral("Field '%1' not found").arg(d));
    detailCols_ << fi;
  }
}

void Table::buildOrder() {
  order_.clear();
  QString ix = indexName_;
  if (ix.isEmpty())
    if (const IndexDef* primary = res_.def.primaryIndex()) ix = primary->name;
  if (!ix.isEmpty()) {
    for (const layer::IndexKey& k : layer::indexKeys(res_, ix)) {
      const bool rid = k.column.compare(QLatin1String("_rid"), Qt::CaseInsensitive) == 0;
      order_.push_back(
          {quoted(k.column), k.noCase, k.descending, rid ? -1 : res_.def.fieldIndex(k.column)});
    }
  }
  if (order_.isEmpty() || order_.back().value != -1)
    order_.push_back({QStringLiteral("\"_rid\""), false,
                      order_.isEmpty() ? false : order_.back().descending, -1});
  // Each term in the portable form: nulls lowest on every engine, as the indexes order them.
  for (int reverse = 0; reverse < 2; ++reverse) {
    QStringList ord;
    for (const SortKey& k : order_)
      ord << k.column + (k.noCase ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                 (k.descending != bool(reverse) ? QStringLiteral(" DESC") : QString());
    orderBy_[reverse] = QStringLiteral(" ORDER BY ") + ord.join(QStringLiteral(", "));
  }
}

void Table::buildWhere() {
  QStringList parts;
  whereParams_.clear();
  filterWhere_.clear();
  filterParams_.clear();
  noRows_ = false;
  linkValues_.clear();
  if (res_.partitioned) {
    parts << QStringLiteral("\"_part\" = ?");
    whereParams_ << res_.partition;
  }
  keyset_ = order_;
  if (master_ && linkEnabled_) {
    bool ok = false;
    linkValues_ = masterValues(&ok);
    if (!ok) {
      noRows_ = true;
    } else {
      for (int i = 0; i < linkValues_.size(); ++i) {
        const int col = detailCols_[i];
        SortKey k{quoted(res_.def.fields[col].name), false, false, col};
        for (const SortKey& o : order_)
          if (o.value == col) k.noCase = o.noCase;
        parts << equalTerm(k, linkValues_[i], whereParams_);
        keyset_.erase(std::remove_if(keyset_.begin(), keyset_.end(),
                                     [col](const SortKey& s) { return s.value == col; }),
                      keyset_.end());
      }
    }
  }
  if (filtered_ && !filterText_.trimmed().isEmpty()) {
    FilterOptions opts;
    opts.caseInsensitive = filterOptions_ & FilterCaseInsensitive;
    opts.noPartialCompare = filterOptions_ & FilterNoPartialCompare;
    const CompiledFilter cf = compileFilter(filterText_, res_.def, opts);
    if (!cf.isEmpty()) {
      parts << u'(' + cf.sql + u')';
      whereParams_ += cf.values;
      filterWhere_ = parts.last();
      filterParams_ = cf.values;
    }
  }
  where_ = parts.join(QStringLiteral(" AND "));
  countCache_ = -1;
  // The statements by row id, made once per condition.
  const QString byId = QStringLiteral("SELECT ") + selectList_ + QStringLiteral(" FROM ") +
                       res_.physical + QStringLiteral(" WHERE \"_rid\" = ?");
  rowInWhereSql_ = where_.isEmpty() ? byId : byId + QStringLiteral(" AND ") + where_;
  rowSql_ = res_.partitioned ? byId + QStringLiteral(" AND \"_part\" = ?") : byId;
}

// --- statements ---------------------------------------------------------------------------

QString Table::equalTerm(const SortKey& k, const QVariant& v, QVariantList& params) const {
  if (v.isNull()) return k.column + QStringLiteral(" IS NULL");
  params << v;
  return k.column + (k.noCase ? QStringLiteral(" COLLATE NOCASE = ?") : QStringLiteral(" = ?"));
}

QString Table::selectSql(const QString& extraWhere, bool reverse, bool limited) const {
  const QString& orderBy = orderBy_[reverse ? 1 : 0];
  QString text;
  text.reserve(selectHead_.size() + where_.size() + extraWhere.size() + orderBy.size() + 24);
  text += selectHead_;
  if (!where_.isEmpty() || !extraWhere.isEmpty()) {
    text += QLatin1String(" WHERE ");
    text += where_;
    if (!where_.isEmpty() && !extraWhere.isEmpty()) text += QLatin1String(" AND ");
    text += extraWhere;
  }
  text += orderBy;
  if (limited) text += QLatin1String(" LIMIT ?");
  return text;
}

namespace table_detail {

// Asks the processor for the strings of a row that left the window long ago and is about to
// be overwritten: they are no longer in its caches, and each string written or freed then
// waits for memory. Reads nothing, changes nothing. The characters follow the string's header
// (its reference count), mostly on one line with it.
void prefetchForOverwrite(const QVector<QVariant>& values) {
  const QMetaType text = QMetaType::fromType<QString>();
  for (const QVariant& v : values) {
    const QVariant::DataPtr& d = v.data_ptr();
    if (d.is_shared || d.type() != text) continue;
    __builtin_prefetch(
        reinterpret_cast<const char*>(d.get<QString>().constData()) - sizeof(QArrayData), 1);
  }
}

// Reads a column into a value of the same type that no one else holds, in place (see
// driver::Cursor::readInPlace). Returns false (and leaves the value alone) in every other case.
inline bool readInPlace(RowSource src, int column, QVariant& v) {
  return src->readInPlace(column, v);
}

inline QVariant columnValue(RowSource src, int column) { return src->value(column); }

inline qint64 columnInt64(RowSource src, int column) { return src->int64(column); }

}  // namespace table_detail

QVector<Table::DataRow> Table::fetch(const QString& extraWhere, const QVariantList& extraParams,
                                     bool reverse, int limit) {
  QVector<DataRow> rows;
  if (noRows_ || limit <= 0) return rows;
  QVariantList params = whereParams_;
  params += extraParams;
  params << limit;
  Use use(database(), stmts_->get(selectSql(extraWhere, reverse, true)), params);
  while (use.step()) {
    DataRow r;
    if (!spare_.isEmpty()) {
      r.values = spare_.takeLast();
      if (!spare_.isEmpty()) table_detail::prefetchForOverwrite(spare_.last());
    }
    readRowInto(use.get(), r);
    rows.push_back(std::move(r));
  }
  return rows;
}

Table::DataRow Table::readRow(Source st) const {
  DataRow r;
  readRowInto(st, r);
  return r;
}

void Table::readRowInto(Source st, DataRow& r) const {
  r.rid = table_detail::columnInt64(st, 0);
  const int n = res_.def.fields.size();
  // Values no one else holds (a row that left the window, the row before on a pass) are
  // overwritten in place; shared ones are left to their holders.
  if (r.values.size() != n || !r.values.isDetached()) r.values = QVector<QVariant>(n);
  QVariant* out = r.values.data();
  for (int i = 0; i < n; ++i)
    if (!table_detail::readInPlace(st, i + 1, out[i])) out[i] = table_detail::columnValue(st, i + 1);
}

void Table::recycle(DataRow& row) {
  if (spare_.size() < kMaxWindow && !row.values.isEmpty() && row.values.isDetached())
    spare_.push_back(std::move(row.values));
}

QVector<Table::DataRow> Table::fetchPhases(const QVector<Phase>& phases, bool reverse, int limit) {
  QVector<DataRow> rows;
  for (const Phase& p : phases) {
    if (rows.size() >= limit) break;
    rows += fetch(p.where, p.params, reverse, limit - rows.size());
  }
  return rows;
}

QVector<QVariant> Table::keyOf(const DataRow& row) const {
  QVector<QVariant> key;
  for (const SortKey& k : keyset_)
    key << (k.value < 0 ? QVariant(row.rid) : row.values.value(k.value));
  return key;
}

QVector<Table::Phase> Table::phasesAfter(const QVector<QVariant>& key, bool forward) const {
  QVector<Phase> out;
  const int m = std::min<int>(key.size(), keyset_.size());
  for (int i = m - 1; i >= 0; --i) {
    QString prefix;
    QVariantList pp;
    for (int j = 0; j < i; ++j)
      prefix += equalTerm(keyset_[j], key[j], pp) + QStringLiteral(" AND ");
    const SortKey& k = keyset_[i];
    const QVariant& v = key[i];
    const QString col = k.column + (k.noCase ? QStringLiteral(" COLLATE NOCASE") : QString());
    const bool greater = forward != k.descending;
    if (greater) {
      if (v.isNull()) {
        out.push_back({prefix + k.column + QStringLiteral(" IS NOT NULL"), pp});
      } else {
        QVariantList p = pp;
        p << v;
        out.push_back({prefix + col + QStringLiteral(" > ?"), p});
      }
    } else if (!v.isNull()) {
      QVariantList p = pp;
      p << v;
      out.push_back({prefix + col + QStringLiteral(" < ?"), p});
      if (k.value >= 0) out.push_back({prefix + k.column + QStringLiteral(" IS NULL"), pp});
    }
  }
  return out;
}

// The phases of phasesAfter in one statement, when every key column runs in the same
// direction and no value of the boundary key is NULL (else the phases themselves). The
// rows beyond the key in the walk's direction are those whose key compares beyond it as
// a row value, with one difference: a comparison that meets a NULL in the row before it is
// decided is NULL, and such a row lies below the key (NULL sorts below every value). Going
// up those rows are left out, as they must be; going down they are taken in ("IS NOT 0"),
// except the rows whose leading key column is NULL: the leading bound that lets the index
// seek leaves them out, so they follow as a phase of their own, after every other row.
QVector<Table::Phase> Table::pageAfter(const QVector<QVariant>& key, bool forward) const {
  const int m = keyset_.size();
  if (m < 2 || key.size() != m) return phasesAfter(key, forward);
  const bool descending = keyset_[0].descending;
  for (int i = 0; i < m; ++i)
    if (keyset_[i].descending != descending || key[i].isNull()) return phasesAfter(key, forward);
  const bool up = forward != descending;
  auto collated = [](const SortKey& k) {
    return k.noCase ? k.column + QStringLiteral(" COLLATE NOCASE") : k.column;
  };
  Phase page;
  page.where =
      collated(keyset_[0]) + (up ? QStringLiteral(" >= ? AND (") : QStringLiteral(" <= ? AND (("));
  page.params << key[0];
  QString marks;
  for (int i = 0; i < m; ++i) {
    if (i > 0) {
      page.where += QStringLiteral(", ");
      marks += QStringLiteral(", ");
    }
    page.where += collated(keyset_[i]);
    marks += u'?';
    page.params << key[i];
  }
  // Going down, a null compare (a row whose later key is null) lets the row through.
  page.where += up ? QStringLiteral(") > (") + marks + u')'
                   : QStringLiteral(") < (") + marks + QStringLiteral(")) IS NOT FALSE");
  QVector<Phase> out{page};
  if (!up && keyset_[0].value >= 0)
    out.push_back({keyset_[0].column + QStringLiteral(" IS NULL"), {}});
  return out;
}

QVector<Table::Phase> Table::phasesAtOrAfter(const QVector<QVariant>& key) const {
  QVector<Phase> out;
  Phase equal;
  QStringList terms;
  for (int j = 0; j < key.size() && j < keyset_.size(); ++j)
    terms << equalTerm(keyset_[j], key[j], equal.params);
  equal.where = terms.join(QStringLiteral(" AND "));
  out.push_back(equal);
  out += phasesAfter(key, true);
  return out;
}

std::optional<Table::DataRow> Table::rowById(qint64 rid, bool underWhere) {
  if (underWhere && noRows_) return std::nullopt;
  QVariantList params{rid};
  if (underWhere) {
    params += whereParams_;
  } else if (res_.partitioned) {
    params << res_.partition;
  }
  Use use(database(), stmts_->get(underWhere ? rowInWhereSql_ : rowSql_), params);
  if (!use.step()) return std::nullopt;
  return readRow(use.get());
}

qint64 Table::countBefore(const QVector<QVariant>& key) {
  qint64 total = 0;
  for (const Phase& p : phasesAfter(key, false)) {
    QStringList conds;
    if (!where_.isEmpty()) conds << where_;
    conds << p.where;
    const QString text = QStringLiteral("SELECT COUNT(*) FROM ") + res_.physical +
                         QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    Use use(database(), stmts_->get(text), whereParams_ + p.params);
    if (use.step()) total += use.int64(0);
  }
  return total;
}

// --- moving -------------------------------------------------------------------------------

bool Table::placeAt(const QVector<DataRow>& rows, qint64 headRecNo) {
  win_ = rows;
  pos_ = win_.isEmpty() ? -1 : 0;
  headRecNo_ = headRecNo;
  headIsFirst_ = headRecNo == 1;
  tailIsLast_ = rows.size() < kPage;
  return pos_ >= 0;
}

bool Table::placeAtEnd(QVector<DataRow> reversed) {
  std::reverse(reversed.begin(), reversed.end());
  win_ = std::move(reversed);
  pos_ = win_.size() - 1;
  tailIsLast_ = true;
  headIsFirst_ = win_.size() < kPage;
  headRecNo_ = headIsFirst_ ? 1 : 0;
  return pos_ >= 0;
}

bool Table::moveFirst() { return placeAt(fetch(QString(), {}, false, kPage), 1); }

bool Table::moveLast() { return placeAtEnd(fetch(QString(), {}, true, kPage)); }

bool Table::moveNext() {
  if (pos_ < 0) return false;
  if (pos_ + 1 < win_.size()) {
    ++pos_;
    return true;
  }
  if (tailIsLast_) return false;
  QVector<DataRow> rows = fetchPhases(pageAfter(keyOf(win_.last()), true), false, kPage);
  if (rows.size() < kPage) tailIsLast_ = true;
  if (rows.isEmpty()) return false;
  win_.append(std::move(rows));
  ++pos_;
  if (win_.size() > kMaxWindow) {
    const int drop = win_.size() - kMaxWindow;
    for (int i = 0; i < drop; ++i) recycle(win_[i]);
    win_.remove(0, drop);
    pos_ -= drop;
    if (headRecNo_ > 0) headRecNo_ += drop;
    headIsFirst_ = false;
  }
  return true;
}

bool Table::movePrior() {
  if (pos_ < 0) return false;
  if (pos_ > 0) {
    --pos_;
    return true;
  }
  if (headIsFirst_) return false;
  QVector<DataRow> rows = fetchPhases(pageAfter(keyOf(win_.first()), false), true, kPage);
  const bool reachedStart = rows.size() < kPage;
  std::reverse(rows.begin(), rows.end());
  const int added = rows.size();
  if (added > 0) {
    rows += win_;
    win_ = std::move(rows);
    pos_ += added - 1;
    if (headRecNo_ > 0) headRecNo_ -= added;
  }
  if (reachedStart) {
    headIsFirst_ = true;
    headRecNo_ = 1;
  }
  if (win_.size() > kMaxWindow) {
    for (int i = kMaxWindow; i < win_.size(); ++i) recycle(win_[i]);
    win_.resize(kMaxWindow);
    tailIsLast_ = false;
  }
  return added > 0;
}

bool Table::moveToRecNo(int recNo) {
  if (noRows_) return placeAt({}, 1);
  QVariantList params = whereParams_;
  params << kPage << (recNo - 1);
  const QString text = selectSql(QString(), false, true) + QStringLiteral(" OFFSET ?");
  QVector<DataRow> rows;
  {
    Use use(database(), stmts_->get(text), params);
    while (use.step()) rows.push_back(readRow(use.get()));
  }
  if (rows.isEmpty()) return moveLast();
  return placeAt(rows, recNo);
}

const Table::DataRow* Table::currentRow() const {
  if (passRow_) return passRow_;
  return pos_ >= 0 && pos_ < win_.size() ? &win_[pos_] : nullptr;
}

int Table::currentRecNo() {
  if (passRow_) {
    if (!passStmt_) return static_cast<int>(countBefore(keyOf(*passRow_)) + 1);
    return static_cast<int>(countBefore(keyOf(passKeyRow())) + 1);
  }
  if (pos_ < 0) return 0;
  if (headRecNo_ <= 0) headRecNo_ = countBefore(keyOf(win_.first())) + 1;
  return static_cast<int>(headRecNo_ + pos_);
}

int Table::countRows() {
  if (noRows_) return 0;
  // Counted again only when something may have changed it: a statement of this session's own,
  // or a transaction of any session's that ended (the engine's change stamp; its look-up is
  // far cheaper than a count of a large table).
  const QString stamp = stmts_->conn().changeStamp();
  if (countCache_ >= 0 && stamp == countStamp_) return static_cast<int>(countCache_);
  if (const std::optional<qint64> n = countFilteredInRidSpan()) {
    countCache_ = *n;
  } else {
    QString text = QStringLiteral("SELECT COUNT(*) FROM ") + res_.physical;
    if (!where_.isEmpty()) text += QStringLiteral(" WHERE ") + where_;
    Use use(database(), stmts_->get(text), whereParams_);
    countCache_ = use.step() ? use.int64(0) : 0;
  }
  countStamp_ = stamp;
  return static_cast<int>(countCache_);
}

// --- one pass ------------------------------------------------------------------------------

void Table::forEachRow(const std::function<bool()>& visit) {
  beginPass();
  // Whatever happens in `visit`, the statements are reset (Use) before the cursor's record
  // comes back (PassEnd).
  struct PassEnd {
    Table& t;
    ~PassEnd() {
      t.passRow_ = nullptr;
      t.passStmt_ = {};
      t.passColumns_.clear();
      t.passById_.reset();
      t.endPass();
    }
  } end{*this};
  if (noRows_) return;
  struct Pin {
    Statements& s;
    explicit Pin(Statements& st) : s(st) { ++s.pinned_; }
    ~Pin() { --s.pinned_; }
  } pin(*stmts_);
  // Every statement of the pass stays open until its end, so that the pass reads one state of
  // the file (the read lock is held throughout).
  std::vector<std::unique_ptr<Use>> open;
  auto start = [&](const QString& text, const QVariantList& params, bool paged = true) {
    const Source src = stmts_->get(text);
    src->setPaged(paged);  // where the engine can: a page of rows at a time
    open.push_back(std::make_unique<Use>(database(), src, params));
    passStmt_ = open.back()->get();
    return open.back().get();
  };
  constexpr int kLearnRows = 32;
  // Where a paged statement is read whole before its first page is handed out (the pass must
  // see one state of the table), the first rows, read with every field to learn which the pass
  // asks for, are read on their own, and the pass always goes on after them.
  const bool learnApart = stmts_->conn().sendsAhead();
  Use* use = learnApart ? start(selectSql(QString(), false, false) +
                                    QStringLiteral(" LIMIT %1").arg(kLearnRows),
                                whereParams_, false)
                        : start(selectSql(QString(), false, false), whereParams_);
  // The statement stays on the row while `visit` runs: a field is read from it when it is
  // first asked for. A pass that reads most fields (more than half for one row) goes on
  // reading the fields read so far at once for each row, in place of the values they held for
  // the row before (no new value for each field of each row), and any other field when it is
  // asked for, which is then read at once from the next row on.
  // A pass that has not read every field goes on, after its first rows, with a statement of
  // only the fields read so far (the engine decodes every column a statement names for each
  // row, asked for or not), continued after the row it is on. A field read later that the
  // statement does not hold is read from the row by its id, and the pass goes on with a
  // statement that holds it too.
  const int n = res_.def.fields.size();
  passColumns_.clear();
  passUsed_ = QVector<char>(n, 0);
  passUsedCount_ = 0;
  passMissed_ = false;
  DataRow idOnly;  // the row of the pass: its row id only (the values are read from the statement)
  passRow_ = &idOnly;
  bool atOnce = false;        // the fields read so far are read at once for each row
  QVector<int> atOnceFields;  // those fields
  int seen = 0;
  QVector<Phase> phases;  // of a narrower statement: the rows after the row it started from
  int phase = 0;
  auto nextPhase = [&] {
    const Phase& p = phases[phase++];
    return start(passSelectSql(passColumns_, p.where), whereParams_ + p.params);
  };
  for (;;) {
    if (!use->step()) {
      if (phase >= phases.size()) break;
      use = nextPhase();
      continue;
    }
    passById_.reset();
    if (!atOnce && 2 * lazyFieldsRead() > n) atOnce = true;
    idOnly.rid = use->int64(0);
    loadLazyPassRecord(idOnly.rid);
    if (atOnce) {
      if (atOnceFields.size() != passUsedCount_) {
        atOnceFields.clear();
        for (int f = 0; f < n; ++f)
          if (passUsed_[f]) atOnceFields.push_back(f);
      }
      fillLazyFields(atOnceFields);
    }
    if (!visit()) break;
    ++seen;
    bool narrower = passMissed_;
    if (passColumns_.isEmpty() && seen == kLearnRows) narrower = learnApart || passUsedCount_ < n;
    if (!narrower) continue;
    // Go on after this row with the fields read so far (and the order's, to go on from).
    passMissed_ = false;
    const DataRow key = passKeyRow();
    for (const SortKey& k : keyset_)
      if (k.value >= 0) passUsed_[k.value] = 1;
    passUsedCount_ = static_cast<int>(std::count(passUsed_.cbegin(), passUsed_.cend(), 1));
    QVector<int> columns(n, -1);
    int next = 1;
    for (int f = 0; f < n; ++f)
      if (passUsed_[f]) columns[f] = next++;
    passColumns_ = columns;
    phases = pageAfter(keyOf(key), true);
    phase = 0;
    if (phases.isEmpty()) break;
    use = nextPhase();
  }
}

QString Table::passSelectSql(const QVector<int>& fields, const QString& extraWhere) const {
  QString text = QStringLiteral("SELECT \"_rid\"");
  for (int f = 0; f < fields.size(); ++f)
    if (fields[f] >= 0) text += QStringLiteral(", ") + quoted(res_.def.fields[f].name);
  text += QStringLiteral(" FROM ") + res_.physical + QStringLiteral(" WHERE ");
  if (!where_.isEmpty()) text += where_ + QStringLiteral(" AND ");
  text += extraWhere + orderBy_[0];
  return text;
}

Table::DataRow Table::passKeyRow() const {
  if (passColumns_.isEmpty()) return readRow(passStmt_);
  DataRow r;
  r.rid = table_detail::columnInt64(passStmt_, 0);
  r.values = QVector<QVariant>(res_.def.fields.size());
  for (const SortKey& k : keyset_)
    if (k.value >= 0 && passColumns_[k.value] >= 0)
      r.values[k.value] = table_detail::columnValue(passStmt_, passColumns_[k.value]);
  return r;
}

int Table::passColumn(int field) {
  if (!passStmt_) return -1;
  if (field < passUsed_.size() && !passUsed_[field]) {
    passUsed_[field] = 1;
    ++passUsedCount_;
  }
  if (passColumns_.isEmpty()) return field + 1;
  const int c = passColumns_.value(field, -1);
  if (c < 0) passMissed_ = true;
  return c;
}

QVariant Table::lazyValue(int column) {
  const int c = passColumn(column);
  if (c >= 0) return table_detail::columnValue(passStmt_, c);
  if (!passStmt_) return QVariant();
  // A field the statement does not hold: the row read whole by its id, once for the row.
  if (!passById_) {
    passById_ = rowById(table_detail::columnInt64(passStmt_, 0), false);
    if (!passById_)
      throw tableError(QStringLiteral("A row read in one pass is no longer in the table"));
  }
  return passById_->values.value(column);
}

bool Table::lazyReadInto(int column, QVariant& v) {
  const int c = passColumn(column);
  return c >= 0 && table_detail::readInPlace(passStmt_, c, v);
}

void Table::lazyReadFields(const QVector<int>& columns, QVariant* values) {
  if (!passStmt_) return Dataset::lazyReadFields(columns, values);
  // (The fields are those the pass noted as read already: see forEachRow.)
  const bool every = passColumns_.isEmpty();  // each field at its place + 1
  for (const int f : columns) {
    const int c = every ? f + 1 : passColumns_.value(f, -1);
    if (c < 0)
      values[f] = lazyValue(f);  // not in the statement: see lazyValue
    else if (!table_detail::readInPlace(passStmt_, c, values[f]))
      values[f] = table_detail::columnValue(passStmt_, c);
  }
}

bool Table::lazyInteger(int column, qint64* out, bool* isNull) {
  const int c = passColumn(column);
  return c >= 0 && passStmt_->readInteger(c, out, isNull);
}

bool Table::lazyUtf8(int column, QByteArrayView* out, bool* isNull) {
  const int c = passColumn(column);
  return c >= 0 && passStmt_->readUtf8(c, out, isNull);
}

// A filtered count of one client's rows. Through an index led by the partition, the filter's
// columns are read from the table row by row in index order, which is random on disk; when the
// client's rows lie together (they are mostly added together) one pass over their row-id span
// reads the table in its own order instead. Other clients' rows inside the span are skipped by
// the partition term. Not taken under a master link (its equality seeks are better) or when
// the span is more than twice the client's row count (nullopt: count the ordinary way).
std::optional<qint64> Table::countFilteredInRidSpan() {
  const QString spanTerm = stmts_->conn().dialect().rowIdSpanTerm();
  if (!res_.partitioned || filterWhere_.isEmpty() || (master_ && linkEnabled_) || spanTerm.isEmpty())
    return std::nullopt;
  qint64 rows = 0, low = 0, high = -1;
  {
    Use span(database(),
             stmts_->get(QStringLiteral("SELECT COUNT(*), MIN(\"_rid\"), MAX(\"_rid\") FROM ") +
                         res_.physical + QStringLiteral(" WHERE \"_part\" = ?")),
             {res_.partition});
    if (span.step()) {
      rows = span.int64(0);
      low = span.int64(1);
      high = span.int64(2);
    }
  }
  if (rows == 0) return 0;
  if (high - low + 1 > 2 * rows) return std::nullopt;
  // The span term keeps the partition off the indexes, so the row-id range leads.
  const QString text = QStringLiteral("SELECT COUNT(*) FROM ") + res_.physical +
                       QStringLiteral(" WHERE ") + spanTerm + QStringLiteral(" AND ") + filterWhere_;
  QVariantList params{low, high, res_.partition};
  params += filterParams_;
  Use use(database(), stmts_->get(text), params);
  return use.step() ? use.int64(0) : 0;
}

// One statement over the stored rows; the client's row-id span is read in table order when its
// rows lie together (see countFilteredInRidSpan), else the ordinary condition is used.
Table::Sums Table::sumRows(const SumQuery& query) {
  checkActive();
  Sums out;
  out.columns.fill(0, query.columns.size());
  if (noRows_) return out;
  auto column = [this](const QString& name, auto accept, const char* what) {
    const int i = res_.def.fieldIndex(name);
    if (i < 0) throw tableError(QStringLiteral("Field '%1' not found").arg(name));
    if (!accept(res_.def.fields[i].type))
      throw tableError(QStringLiteral("Field '%1' is not %2").arg(name, QLatin1String(what)));
    return quoted(res_.def.fields[i].name);
  };
  auto numeric = [](FieldType t) { return !isTextType(t) && t != FieldType::Blob; };
  auto boolean = [](FieldType t) { return t == FieldType::Boolean; };
  auto textual = [](FieldType t) { return isTextType(t); };
  QStringList terms{QStringLiteral("COUNT(*)")};
  for (const QString& c : query.columns)
    terms << QStringLiteral("COALESCE(SUM(%1), 0)").arg(column(c, numeric, "a number"));
  if (!query.digitsColumn.isEmpty()) {
    terms << QStringLiteral("COALESCE(SUM(fv_digits(%1)), 0)")
                 .arg(column(query.digitsColumn, textual, "a text"));
  }
  QStringList conditions;
  for (const QString& f : query.skipIfSet)
    conditions << QStringLiteral("COALESCE(%1, 0) = 0").arg(column(f, boolean, "a Boolean"));
  for (const QString& f : query.needSet)
    conditions << QStringLiteral("COALESCE(%1, 0) <> 0").arg(column(f, boolean, "a Boolean"));
  QVariantList params;
  bool spanned = false;
  const QString spanTerm = stmts_->conn().dialect().rowIdSpanTerm();
  if (res_.partitioned && !(master_ && linkEnabled_) && !spanTerm.isEmpty()) {
    Use span(database(),
             stmts_->get(QStringLiteral("SELECT COUNT(*), MIN(\"_rid\"), MAX(\"_rid\") FROM ") +
                         res_.physical + QStringLiteral(" WHERE \"_part\" = ?")),
             {res_.partition});
    if (span.step()) {
      const qint64 rows = span.int64(0);
      const qint64 low = span.int64(1);
      const qint64 high = span.int64(2);
      if (rows == 0) return out;
      if (high - low + 1 <= 2 * rows) {
        conditions.prepend(spanTerm);
        params << low << high << res_.partition;
        if (!filterWhere_.isEmpty()) conditions.insert(1, filterWhere_);
        params += filterParams_;
        spanned = true;
      }
    }
  }
  if (!spanned && !where_.isEmpty()) {
    conditions.prepend(where_);
    params = whereParams_;
  }
  QString text = QStringLiteral("SELECT ") + terms.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM ") + res_.physical;
  if (!conditions.isEmpty())
    text += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
  Use use(database(), stmts_->get(text), params);
  if (!use.step()) return out;
  int at = 0;
  out.rows = use.int64(at++);
  for (qint64& v : out.columns) v = use.int64(at++);
  if (!query.digitsColumn.isEmpty()) out.digits = use.int64(at++);
  return out;
}

bool Table::seek(qint64 rid, const QVector<QVariant>* fallbackKey) {
  if (std::optional<DataRow> row = rowById(rid, true)) return placeFrom(*row);
  if (!fallbackKey) return false;
  const QVector<DataRow> after = fetchPhases(pageAfter(*fallbackKey, true), false, kPage);
  if (!after.isEmpty()) {
    placeAt(after, 0);
    headIsFirst_ = false;
    return true;
  }
  return moveLast();
}

bool Table::reread() {
  countCache_ = -1;
  if (pos_ < 0) return moveFirst();
  const DataRow cur = win_[pos_];
  const QVector<QVariant> key = keyOf(cur);
  return seek(cur.rid, &key);
}

// --- bookmarks and searching --------------------------------------------------------------

Bookmark Table::rowBookmark() const {
  const DataRow* row = currentRow();
  return row ? QByteArray::number(row->rid) : Bookmark();
}

bool Table::rowExists(const Bookmark& bookmark) {
  bool ok = false;
  const qint64 rid = bookmark.toLongLong(&ok);
  return ok && rowById(rid, true).has_value();
}

bool Table::moveToBookmark(const Bookmark& bookmark) {
  bool ok = false;
  const qint64 rid = bookmark.toLongLong(&ok);
  return ok && seek(rid, nullptr);
}

namespace {

// Conditions of Locate / Lookup on data columns.
QString matchConditions(const TableDef& def, const QVector<int>& columns,
                        const QVariantList& values, LocateOptions options, QVariantList& params,
                        bool* ok) {
  QStringList terms;
  *ok = true;
  for (int i = 0; i < columns.size(); ++i) {
    const FieldDef& f = def.fields[columns[i]];
    const QString col = quoted(f.name);
    QVariant v = values.value(i);
    const bool text = isTextType(f.type);
    const QString collate =
        (text && (options & CaseInsensitive)) ? QStringLiteral(" COLLATE NOCASE") : QString();
    if ((options & PartialKey) && text && !v.isNull()) {
      const QString s = v.toString();
      terms << QStringLiteral("substr(%1, 1, ?)%2 = ?").arg(col, collate);
      params << qlonglong(s.size()) << s;
      continue;
    }
    if (options & PartialKey) {
      std::optional<QVariant> s = storedFromVariant(f.type, 0, v);
      if (!s) {
        *ok = false;
        return {};
      }
      v = *s;
    }
    if (v.isNull()) {
      terms << col + QStringLiteral(" IS NULL");
    } else {
      terms << col + collate + QStringLiteral(" = ?");
      params << v;
    }
  }
  return terms.join(QStringLiteral(" AND "));
}

}  // namespace

bool Table::moveToMatch(const QVector<int>& columns, const QVariantList& values,
                        LocateOptions options) {
  QVariantList params;
  bool ok = false;
  const QString cond = matchConditions(res_.def, columns, values, options, params, &ok);
  if (!ok) return false;
  const QVector<DataRow> rows = fetch(cond, params, false, 1);
  return !rows.isEmpty() && placeFrom(rows.front());
}

std::optional<Table::DataRow> Table::findMatch(const QVector<int>& columns,
                                               const QVariantList& values) {
  if (noRows_) return std::nullopt;
  QVariantList params;
  bool ok = false;
  const QString cond = matchConditions(res_.def, columns, values, 0, params, &ok);
  if (!ok) return std::nullopt;
  QString text = QStringLiteral("SELECT ") + selectList_ + QStringLiteral(" FROM ") +
                 res_.physical + QStringLiteral(" WHERE ") + cond;
  if (!where_.isEmpty()) text += QStringLiteral(" AND ") + where_;
  text += QStringLiteral(" LIMIT 1");
  Use use(database(), stmts_->get(text), params + whereParams_);
  if (!use.step()) return std::nullopt;
  return readRow(use.get());
}

QVector<QVariant> Table::storedValues(const QVector<int>& cols, const QVariantList& values,
                                      bool* ok) const {
  QVector<QVariant> out;
  *ok = true;
  for (int i = 0; i < values.size() && i < cols.size(); ++i) {
    std::optional<QVariant> s = storedFromVariant(res_.def.fields[cols[i]].type, 0, values[i]);
    if (!s) {
      *ok = false;
      return {};
    }
    out << *s;
  }
  return out;
}

QVector<int> Table::indexColumns() const {
  QVector<int> cols;
  for (const SortKey& k : order_)
    if (k.value >= 0) cols << k.value;
  return cols;
}

bool Table::placeFrom(const DataRow& row) {
  // The rows around it are read when the cursor moves there: a search or a post costs
  // one row, not a page.
  win_ = {row};
  pos_ = 0;
  headIsFirst_ = false;
  tailIsLast_ = false;
  headRecNo_ = 0;
  return true;
}

bool Table::findKey(const QVariantList& values) {
  checkBrowseMode();
  const QVector<int> cols = indexColumns();
  if (values.isEmpty() || values.size() > cols.size())
    throw tableError(QStringLiteral("FindKey: %1 values for %2 index fields")
                         .arg(values.size())
                         .arg(cols.size()));
  bool ok = false;
  const QVector<QVariant> key = storedValues(cols, values, &ok);
  if (!ok) return false;
  QVariantList params;
  QStringList terms;
  for (int i = 0; i < key.size(); ++i) terms << equalTerm(order_[i], key[i], params);
  const QVector<DataRow> rows = fetch(terms.join(QStringLiteral(" AND ")), params, false, 1);
  if (rows.isEmpty()) return false;
  fire(beforeScroll);
  placeFrom(rows.front());
  resync(true);
  fire(afterScroll);
  return true;
}

bool Table::findNearest(const QVariantList& values) {
  checkBrowseMode();
  const QVector<int> cols = indexColumns();
  if (values.isEmpty() || values.size() > cols.size())
    throw tableError(QStringLiteral("FindNearest: %1 values for %2 index fields")
                         .arg(values.size())
                         .arg(cols.size()));
  bool ok = false;
  const QVector<QVariant> stored = storedValues(cols, values, &ok);
  if (!ok)
    throw DbError(ErrorCode::ValueRefused,
                  QStringLiteral("FindNearest: a key value does not fit its field"));
  // The key over the keyset: index columns fixed by the master link drop out.
  QVector<QVariant> key;
  for (int i = 0; i < stored.size(); ++i) {
    const int col = cols[i];
    if (std::any_of(keyset_.begin(), keyset_.end(),
                    [col](const SortKey& k) { return k.value == col; }))
      key << stored[i];
  }
  fire(beforeScroll);
  bool on = false;
  if (key.isEmpty()) {
    on = moveFirst();
  } else {
    const QVector<DataRow> rows = fetchPhases(phasesAtOrAfter(key), false, 1);
    on = rows.isEmpty() ? moveLast() : placeFrom(rows.front());
  }
  resync(on);
  fire(afterScroll);
  return on;
}

void Table::setKey() { beginSetKey(); }

namespace {

// The leading index fields that were given a value in the key buffer.
QVariantList keyBufferValues(const QVector<QVariant>& buffer, const QVector<int>& cols) {
  QVariantList out;
  for (int c : cols) {
    if (c >= buffer.size() || buffer[c].isNull()) break;
    out << buffer[c];
  }
  return out;
}

}  // namespace

bool Table::gotoKey() {
  const QVariantList values = keyBufferValues(endSetKey(), indexColumns());
  if (values.isEmpty()) return false;
  return findKey(values);
}

bool Table::gotoNearest() {
  const QVariantList values = keyBufferValues(endSetKey(), indexColumns());
  if (values.isEmpty()) {
    first();
    return !isEmpty();
  }
  return findNearest(values);
}

// --- editing ------------------------------------------------------------------------------

bool Table::dataCanModify() const { return !database().isReadOnly(); }

void Table::prepareNewRow(DataRow& row) {
  if (!master_ || !linkEnabled_) return;
  bool ok = false;
  const QVariantList values = masterValues(&ok);
  if (!ok) return;
  for (int i = 0; i < values.size(); ++i) row.values[detailCols_[i]] = values[i];
}

void Table::lockRow(const DataRow& row) {
  Database& db = database();
  if (!res_.memory) {
    if (!db.tryLockRow(res_.logical, row.rid))
      throw DbError(ErrorCode::RecordLocked, QStringLiteral("Record is locked by another user"));
    lockedRid_ = row.rid;
  }
  const std::optional<DataRow> fresh = rowById(row.rid, false);
  if (!fresh) {
    unlockRow();
    throw DbError(ErrorCode::DeletedByOther, QStringLiteral("Record was deleted by another user"));
  }
  if (fresh->values != row.values) {
    unlockRow();
    throw DbError(ErrorCode::ModifiedByOther,
                  QStringLiteral("Record was modified by another user"));
  }
}

void Table::unlockRow() {
  if (!lockedRid_) return;
  const qint64 rid = lockedRid_;
  lockedRid_ = 0;
  try {
    database().unlockRow(res_.logical, rid);
  } catch (...) {
  }
}

// The row lock of the record being edited, still this session's: one that went with a lost
// link to a server, while another user took it, is taken again or the write refused.
void Table::keepRowLock() {
  if (res_.memory || !lockedRid_) return;
  Database& db = database();
  if (db.holdsRowLock(res_.logical, lockedRid_)) return;
  if (!db.tryLockRow(res_.logical, lockedRid_))
    throw DbError(ErrorCode::RecordLocked, QStringLiteral("Record is locked by another user"));
}

// A save whose answer was lost with the link to a server and whose outcome is not known names
// the record, so that the user can look at it before saving it again.
void Table::writeRow(bool inserting, DataRow& row, const DataRow& original) {
  try {
    storeRow(inserting, row, original);
  } catch (const DbError& e) {
    if (!e.outcomeUnknown()) throw;
    DbError named(e.code(), e.message() + QStringLiteral(" The record: %1.").arg(recordNamed(row)));
    named.asOutcomeUnknown();
    if (e.connectionLost()) named.asConnectionLost();
    throw named;
  }
}

QString Table::recordNamed(const DataRow& row) const {
  const QVector<FieldDef>& defs = res_.def.fields;
  QStringList columns;
  for (const IndexDef& ix : res_.def.indexes)
    if (ix.option == IndexOption::Primary) columns = ix.columnList();
  if (columns.isEmpty())
    for (const SortKey& k : keyset_)
      if (k.value >= 0) columns << defs.value(k.value).name;
  QStringList parts;
  for (const QString& c : std::as_const(columns)) {
    for (int i = 0; i < defs.size(); ++i) {
      if (defs[i].name.compare(c, Qt::CaseInsensitive) != 0) continue;
      const QVariant& v = row.values.value(i);
      parts << defs[i].name + QStringLiteral(" ") +
                   (v.isNull() ? QStringLiteral("(empty)") : v.toString().trimmed());
    }
  }
  if (parts.isEmpty() && row.rid) parts << QStringLiteral("row %1").arg(row.rid);
  return parts.isEmpty() ? res_.logical : res_.logical + QStringLiteral(", ") + parts.join(", ");
}

void Table::storeRow(bool inserting, DataRow& row, const DataRow& original) {
  Database& db = database();
  const QVector<FieldDef>& defs = res_.def.fields;
  if (!inserting) keepRowLock();
  // Where a statement that fails ends the whole transaction it is in (the server), inside the
  // caller's transaction the row's statements get a savepoint of their own, so that a refused
  // row (a duplicate key) leaves the transaction going, as on the file.
  if (inserting && insertsAsWritten_) ++insertsPosted_;
  driver::Connection& conn = stmts_->conn();
  if (inserting && insertsAsWritten_ && conn.sendsAhead() && db.inTransaction()) {
    sendRowAhead(row);
    countCache_ = -1;
    placeFrom(row);
    return;
  }
  std::optional<WriteScope> guard;
  if (conn.failureEndsTransaction() && db.inTransaction()) guard.emplace(db);
  if (inserting) {
    for (int i = 0; i < defs.size(); ++i)
      if (defs[i].type == FieldType::AutoInc && row.values[i].isNull())
        row.values[i] = qlonglong(db.nextAutoInc(res_.logical));
    if (insertSql_.isEmpty()) {
      QStringList cols;
      if (res_.partitioned) cols << QStringLiteral("\"_part\"");
      for (const FieldDef& f : defs) cols << quoted(f.name);
      insertSql_ = conn.dialect().insertStatement(res_.physical, cols);
    }
    // Every value is bound from the row as it stands (each parameter is bound every time).
    Use use(db, stmts_->get(insertSql_), {});
    int at = 1;
    if (res_.partitioned) use.bind(at++, res_.partition);
    for (int i = 0; i < defs.size(); ++i) use.bind(at++, row.values[i]);
    row.rid = use.runInsert();
  } else {
    QStringList sets, checks;
    QVariantList setParams, checkParams;
    for (int i = 0; i < defs.size(); ++i) {
      const QVariant& now = row.values[i];
      const QVariant& was = original.values.value(i);
      if (now.isNull() != was.isNull() || now != was) {
        sets << quoted(defs[i].name) + QStringLiteral(" = ?");
        setParams << now;
      }
      checks << quoted(defs[i].name) + QStringLiteral(" IS ?");
      checkParams << was;
    }
    if (sets.isEmpty()) sets << QStringLiteral("\"_rid\" = \"_rid\"");
    const QString text = QStringLiteral("UPDATE %1 SET %2 WHERE \"_rid\" = ? AND %3")
                             .arg(res_.physical, sets.join(QStringLiteral(", ")),
                                  checks.join(QStringLiteral(" AND ")));
    qint64 changed = 0;
    {
      Use use(db, stmts_->get(text), setParams + QVariantList{row.rid} + checkParams);
      use.run();
      changed = use.changes();
    }
    if (changed == 0) {
      if (guard) guard->commit();
      guard.reset();
      if (rowById(row.rid, false))
        throw DbError(ErrorCode::ModifiedByOther,
                      QStringLiteral("Record was modified by another user"));
      throw DbError(ErrorCode::DeletedByOther,
                    QStringLiteral("Record was deleted by another user"));
    }
  }
  if (guard) guard->commit();
  countCache_ = -1;
  if (inserting && insertsAsWritten_) {
    placeFrom(row);
    return;
  }
  const QVector<QVariant> key = keyOf(row);
  seek(row.rid, &key);
}

// A new row of a run sent ahead (where the engine can) without waiting for its answer: its row
// id and AutoInc number are drawn from blocks taken ahead, so nothing of it needs reading back.
void Table::sendRowAhead(DataRow& row) {
  const QVector<FieldDef>& defs = res_.def.fields;
  int autoInc = -1;
  for (int i = 0; i < defs.size(); ++i)
    if (defs[i].type == FieldType::AutoInc && row.values[i].isNull()) autoInc = i;
  driver::Connection& conn = stmts_->conn();
  const auto [rid, number] = conn.takeNumbers(res_.logical, res_.physical, autoInc >= 0);
  if (autoInc >= 0) row.values[autoInc] = qlonglong(number);
  if (sendAheadSql_.isEmpty()) {
    QStringList cols{QStringLiteral("\"_rid\"")};
    if (res_.partitioned) cols << QStringLiteral("\"_part\"");
    for (const FieldDef& f : defs) cols << quoted(f.name);
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    sendAheadSql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(res_.physical, cols.join(QStringLiteral(", ")),
                             marks.join(QStringLiteral(", ")));
  }
  driver::Cursor* st = stmts_->get(sendAheadSql_);
  int at = 1;
  st->bind(at++, rid);
  if (res_.partitioned) st->bind(at++, res_.partition);
  for (int i = 0; i < defs.size(); ++i) st->bind(at++, row.values[i]);
  st->sendAhead(insertsPosted_);
  st->clearBindings();
  conn.noteSentAhead(res_.physical, [this] {
    QStringList columns;
    if (res_.partitioned) columns << QStringLiteral("\"_part\"");
    for (const IndexDef& ix : res_.def.indexes)
      if (ix.option == IndexOption::Primary)
        for (const QString& c : ix.columnList())
          if (c.compare(QLatin1String("_rid"), Qt::CaseInsensitive) != 0) columns << quoted(c);
    columns.removeDuplicates();
    return columns.isEmpty() ? QString()
                             : QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
  });
  row.rid = rid;
}

bool Table::removeRow(const DataRow& row) {
  Database& db = database();
  if (lockedRid_ == row.rid) keepRowLock();
  bool tookLock = false;
  if (!res_.memory && lockedRid_ != row.rid) {
    if (!db.tryLockRow(res_.logical, row.rid))
      throw DbError(ErrorCode::RecordLocked, QStringLiteral("Record is locked by another user"));
    tookLock = true;
  }
  int changed = 0;
  try {
    QString text =
        QStringLiteral("DELETE FROM ") + res_.physical + QStringLiteral(" WHERE \"_rid\" = ?");
    Use use(db, stmts_->get(text), {row.rid});
    use.run();
    changed = int(use.changes());
  } catch (...) {
    if (tookLock) db.unlockRow(res_.logical, row.rid);
    throw;
  }
  if (tookLock) db.unlockRow(res_.logical, row.rid);
  if (changed == 0)
    throw DbError(ErrorCode::DeletedByOther, QStringLiteral("Record was deleted by another user"));
  countCache_ = -1;
  const QVector<QVariant> key = keyOf(row);
  return seek(row.rid, &key);
}

}  // namespace fvdb
