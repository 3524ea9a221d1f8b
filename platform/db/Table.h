// A dataset over one stored table, by its logical name: ordered by a logical index that
// can change at run time, filtered by the system's filter language, searched by key,
// linked to a master dataset, edited under the engine's row locks with the checks for
// rows changed or deleted by other sessions. It keeps only a small window of rows around
// the cursor and fetches the pages next to it by keyset over the index order, so a table
// of a million rows is as quick to walk as a small one; it never reads the whole table.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/Dataset.h"

namespace fvdb {
namespace driver {
class Cursor;
}
namespace layer {
struct Resolved;
}
// The statement a table's rows are read from (the driver's). Inside the engine only.
using RowSource = driver::Cursor*;
}  // namespace fvdb

namespace fvdb {

class Table : public Dataset {
 public:
  explicit Table(Database& db);
  ~Table() override;

  // --- what to open
  QString tableName() const { return tableName_; }
  void setTableName(const QString& name);  // only while closed
  // The current order: a logical index of the table (empty: the primary index, or the
  // row order when there is none). May change while open; the current row stays.
  QString indexName() const { return indexName_; }
  void setIndexName(const QString& name);
  QStringList indexFieldNames() const;  // columns of the current order, no row id
  bool exclusive() const { return exclusive_; }
  void setExclusive(bool exclusive);  // only while closed; opening fails while others use it

  // Deletes every row of the table (open or closed); an open table is then empty.
  void emptyTable();

  // --- filter (the system's filter language)
  enum FilterOption { FilterCaseInsensitive = 1, FilterNoPartialCompare = 2 };
  QString filter() const { return filterText_; }
  void setFilter(const QString& text);
  bool filtered() const { return filtered_; }
  void setFiltered(bool filtered);
  int filterOptions() const { return filterOptions_; }
  void setFilterOptions(int options);

  // --- keys on the current index
  // The first row whose leading index fields equal the values (exact; a case-insensitive
  // index compares without regard to case). Stays put and returns false when none.
  bool findKey(const QVariantList& values);
  // The first row at or after the key in the index order (the last row when the key lies
  // beyond every row). Returns whether positioned on a row.
  bool findNearest(const QVariantList& values);
  // Key-buffer style: setKey(), assign the index fields, then gotoKey() / gotoNearest().
  void setKey();
  bool gotoKey();
  bool gotoNearest();

  // --- master-detail: the rows whose detailFields equal the masterFields of the master's
  // current row ("RGuid", "a;b"). detailFields empty: the leading fields of the index.
  // Refetched whenever the master moves; new rows get the master's values.
  void setMaster(Dataset* master, const QString& masterFields, const QString& detailFields = {});
  Dataset* master() const { return master_; }
  // A released link shows every row; restoring it follows the master again.
  void setMasterLinkEnabled(bool enabled);
  bool masterLinkEnabled() const { return linkEnabled_; }

  // --- inserts in bulk
  // While set, a posted new row becomes the current record as it was written, without being
  // read back and the cursor placed again (an import that appends row after row in one
  // transaction); every other move reads rows as usual. Off by default.
  // Inside the caller's transaction on a database server, such a row is also sent ahead: the
  // post does not wait for the server's answer (Database::waitForSentAhead). For runs that roll the
  // whole transaction back on any failure: a refused row is reported at a later call, as a
  // DbError whose sentAheadRow() is the row's number among the inserts posted since this was
  // turned on (from 1), and the transaction can then no longer commit.
  void setInsertsPlacedAsWritten(bool on) {
    insertsAsWritten_ = on;
    if (on) insertsPosted_ = 0;
  }

  // --- one pass over the rows
  // Visits every row under the whole condition (partition, master link, filter) once, in
  // the current index order, with one statement: each row becomes the current record
  // before `visit` runs (fields read as usual; calculated and lookup fields are worked out
  // when first read, bookmark and RecNo name that row); `visit` returning false stops the
  // pass. No scroll events and no notices to followers: data-aware controls keep showing,
  // and a detail table linked to this one keeps following, the cursor's record (read a
  // detail's rows for a visited row by its key instead). Afterwards the cursor is on the
  // record it was on before, in the same state. For commands that read every row once
  // without changing it: refused (DbError) unless the table is open in Browse state, and
  // while the pass runs the table cannot be moved, edited or closed.
  void forEachRow(const std::function<bool()>& visit);

  // --- sums in one statement
  // What sumRows adds up over the rows under the whole condition (partition, master link,
  // filter), in the stored forms: numeric columns (Currency in ten-thousandths, whole numbers,
  // Booleans as 0/1), rows where a Boolean of `skipIfSet` is set left out and rows where one
  // of `needSet` is not set left out, and `digitsColumn`, a text column added up as a whole
  // number where it holds only digits after trimming (an optional sign in front), else as 0.
  // Columns are named by their field names; an unknown name, a text column among `columns`
  // or a non-Boolean flag is a DbError. Reads the stored rows only (not an unposted edit).
  struct SumQuery {
    QStringList columns;
    QStringList skipIfSet;
    QStringList needSet;
    QString digitsColumn;
  };
  struct Sums {
    qint64 rows = 0;
    QVector<qint64> columns;  // in the order asked
    qint64 digits = 0;
  };
  Sums sumRows(const SumQuery& query);

 protected:
  QVector<FieldDef> openData() override;
  void closeData() override;
  bool moveFirst() override;
  bool moveLast() override;
  bool moveNext() override;
  bool movePrior() override;
  bool moveToRecNo(int recNo) override;
  const DataRow* currentRow() const override;
  int currentRecNo() override;
  int countRows() override;
  bool reread() override;
  Bookmark rowBookmark() const override;
  bool rowExists(const Bookmark& bookmark) override;
  bool moveToBookmark(const Bookmark& bookmark) override;
  bool moveToMatch(const QVector<int>& columns, const QVariantList& values,
                   LocateOptions options) override;
  std::optional<DataRow> findMatch(const QVector<int>& columns,
                                   const QVariantList& values) override;
  bool dataCanModify() const override;
  QVariant lazyValue(int column) override;
  bool lazyReadInto(int column, QVariant& v) override;
  void lazyReadFields(const QVector<int>& columns, QVariant* values) override;
  int passColumn(int field);   // notes the field as read; its column in passStmt_ or -1
  DataRow passKeyRow() const;  // the current row's id and key values, from passStmt_
  QString passSelectSql(const QVector<int>& fields, const QString& extraWhere) const;
  bool lazyInteger(int column, qint64* out, bool* isNull) override;
  bool lazyUtf8(int column, QByteArrayView* out, bool* isNull) override;
  void prepareNewRow(DataRow& row) override;
  void lockRow(const DataRow& row) override;
  void unlockRow() override;
  void writeRow(bool inserting, DataRow& row, const DataRow& original) override;
  // A record as a user finds it again: its table and its key (the primary index's fields, or
  // the current index's), for a message.
  QString recordNamed(const DataRow& row) const;
  bool removeRow(const DataRow& row) override;

 private:
  struct SortKey {
    QString column;  // quoted
    bool noCase = false;
    bool descending = false;
    int value = -1;  // data value position; -1 = the row id
  };
  struct Phase {
    QString where;
    QVariantList params;
  };
  class MasterLink;
  class Statements;

  void buildOrder();
  void buildLinkColumns();
  void buildWhere();
  QString selectSql(const QString& extraWhere, bool reverse, bool limited) const;
  QVector<DataRow> fetch(const QString& extraWhere, const QVariantList& extraParams, bool reverse,
                         int limit);
  using Source = RowSource;
  DataRow readRow(Source st) const;  // row id, then the data columns
  void readRowInto(Source st, DataRow& row) const;
  void recycle(DataRow& row);  // keeps the values of a row leaving the window for reuse
  QVector<DataRow> fetchPhases(const QVector<Phase>& phases, bool reverse, int limit);
  QVector<Phase> phasesAfter(const QVector<QVariant>& key, bool forward) const;
  // The same rows as phasesAfter, in as few statements as the key allows (see Table.cpp).
  QVector<Phase> pageAfter(const QVector<QVariant>& key, bool forward) const;
  QVector<Phase> phasesAtOrAfter(const QVector<QVariant>& key) const;
  QVector<QVariant> keyOf(const DataRow& row) const;
  QString equalTerm(const SortKey& k, const QVariant& v, QVariantList& params) const;
  std::optional<DataRow> rowById(qint64 rid, bool underWhere);
  bool seek(qint64 rid, const QVector<QVariant>* fallbackKey);
  bool placeFrom(const DataRow& row);  // a window of just that row
  QVector<int> indexColumns() const;   // data positions of the order's columns
  bool placeAt(const QVector<DataRow>& rowsFrom, qint64 headRecNo);
  bool placeAtEnd(QVector<DataRow> reversed);
  qint64 countBefore(const QVector<QVariant>& key);
  std::optional<qint64> countFilteredInRidSpan();
  void masterChanged(bool force);
  QVariantList masterValues(bool* ok) const;
  void requery();
  QVector<QVariant> storedValues(const QVector<int>& cols, const QVariantList& values,
                                 bool* ok) const;

  QString tableName_;
  QString indexName_;
  bool exclusive_ = false;
  QString filterText_;
  bool filtered_ = false;
  int filterOptions_ = 0;

  // The table as the layer resolved it (LayerAccess.h): held behind a pointer so that the
  // layer's type stays out of this header, and read through res_.
  std::unique_ptr<layer::Resolved> resolved_;
  layer::Resolved& res_;
  QVector<SortKey> order_;   // the full order, row id last
  QVector<SortKey> keyset_;  // the order without columns fixed by the master link
  QString selectList_;
  QString selectHead_;  // SELECT (the list) FROM (the table)
  QString orderBy_[2];  // " ORDER BY ..." of the order, and reversed
  QString where_;       // partition, master link and filter; empty = every row
  QVariantList whereParams_;
  QString filterWhere_;  // the filter's own part of where_ (empty: not filtered)
  QVariantList filterParams_;
  QString rowSql_;         // one row by id (and partition)
  QString rowInWhereSql_;  // one row by id under the whole condition
  QString insertSql_;
  void storeRow(bool inserting, DataRow& row, const DataRow& original);
  void sendRowAhead(DataRow& row);
  void keepRowLock();
  bool noRows_ = false;  // an inactive master: no rows at all

  QVector<DataRow> win_;  // rows around the cursor, in order
  int pos_ = -1;
  bool headIsFirst_ = false;
  bool tailIsLast_ = false;
  qint64 headRecNo_ = 0;              // RecNo of win_[0]; 0 = not known yet
  QVector<QVector<QVariant>> spare_;  // values of rows that left the window, to reuse
  const DataRow* passRow_ = nullptr;  // the current row of a one-pass read
  Source passStmt_;  // the statement of the pass, on that row
  // By field, the column of passStmt_ holding it (-1: not there); empty: every field, at
  // field + 1 (see forEachRow).
  QVector<int> passColumns_;
  QVector<char> passUsed_;           // by field: read during the pass
  int passUsedCount_ = 0;            // the fields passUsed_ marks
  bool passMissed_ = false;          // a field the statement does not hold was read
  std::optional<DataRow> passById_;  // the current row read whole by its id, after a miss

  qint64 countCache_ = -1;
  bool insertsAsWritten_ = false;  // see setInsertsPlacedAsWritten
  qint64 insertsPosted_ = 0;       // rows posted since it was turned on
  QString sendAheadSql_;           // the insert of a row sent ahead (ids given)
  QString countStamp_;  // the engine's change stamp the count was taken at

  qint64 lockedRid_ = 0;
  bool holdsShared_ = false;
  bool holdsExclusive_ = false;

  Dataset* master_ = nullptr;
  QStringList masterFields_;
  QStringList detailFields_;
  QVector<int> detailCols_;
  bool linkEnabled_ = true;
  QVariantList linkValues_;
  std::unique_ptr<MasterLink> link_;
  std::unique_ptr<Statements> stmts_;
};

}  // namespace fvdb
