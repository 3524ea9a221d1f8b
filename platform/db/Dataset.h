// The navigational dataset: a cursor over rows with a current record, the edit states,
// the events the system hangs its rules on, calculated and lookup fields, bookmarks and
// the listener interface that data-aware widgets follow. Table (a stored table by its
// logical name) and Query (the result of an SQL statement) derive from it and supply the
// rows; this base never reads a whole table and never builds SQL.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace fvdb {

enum class DatasetState { Inactive, Browse, Edit, Insert, SetKey, CalcFields };

// What a handler of onEditError/onPostError/onDeleteError asks for: Fail raises the
// error, Abort raises the silent abort, Retry repeats the operation.
enum class ErrorAction { Fail, Abort, Retry };

enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };
using LocateOptions = int;

// A remembered row. Empty = none.
using Bookmark = QByteArray;

// Raised by ErrorAction::Abort unless raiseSilentAbort is replaced: the user-interface
// layer installs its own silent-abort exception there.
class DatasetAborted : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};
extern std::function<void()> raiseSilentAbort;

class Dataset;
// Closes every open dataset on the database, as disconnecting the original engine did;
// call it before Database::disconnect.
void closeDatasets(Database& db);

// Followers of a dataset (data sources of data-aware widgets, detail links). Every call
// comes after the change; a follower must not destroy the dataset from inside a call.
class DatasetListener {
 public:
  virtual ~DatasetListener() = default;
  virtual void activeChanged(Dataset&) {}  // opened or closed
  virtual void stateChanged(Dataset&) {}   // Browse / Edit / Insert
  // The current row or the rows changed (scroll, refresh, post, delete, cancel).
  virtual void dataChanged(Dataset&) {}
  // A value of the current record changed in Edit/Insert; nullptr: several at once.
  virtual void recordChanged(Dataset&, Field*) {}
  // A post begins: write pending edits into the fields now.
  virtual void updateData(Dataset&) {}
  virtual void datasetDestroying(Dataset&) {}
};

class Dataset {
 public:
  explicit Dataset(Database& db);
  virtual ~Dataset();
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;

  Database& database() const { return *db_; }

  // --- opening
  void open();
  void close();
  bool active() const { return state_ != DatasetState::Inactive; }
  void setActive(bool active) { active ? open() : close(); }

  // --- navigation (an open edit is posted first when modified, else cancelled)
  void first();
  void last();
  void next();
  void prior();
  int moveBy(int distance);  // the distance actually moved
  bool bof() const { return bof_; }
  bool eof() const { return eof_; }
  bool isEmpty() const { return !hasRow_ && state_ != DatasetState::Insert; }
  int recNo() const;  // 1-based in the current order and filter; 0 when none (or inserting)
  void setRecNo(int recNo);
  int recordCount() const;  // rows under the filter; cheap and cached until data changes
  void refresh();           // re-reads, keeps the current row (or goes to the one after it)
  void disableControls();
  void enableControls();
  bool controlsDisabled() const { return disableCount_ > 0; }

  // --- editing
  DatasetState state() const { return state_; }
  void append();
  void insert();
  void edit();
  void post();
  void cancel();
  void deleteRecord();
  void checkBrowseMode();  // posts a modified edit, cancels an unmodified one
  bool modified() const { return modified_; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);  // only while closed
  bool canModify() const;

  // --- fields
  const QVector<Field*>& fields() const { return fieldList_; }
  int fieldCount() const { return fieldList_.size(); }
  Field* findField(const QString& name) const;    // without regard to case
  Field& fieldByName(const QString& name) const;  // DbError when missing
  // Fields kept across close and open; added while closed.
  Field& addCalculatedField(const QString& name, FieldType type, int size = 0);
  Field& addLookupField(const QString& name, FieldType type, int size, const QString& keyFields,
                        Dataset& lookupDataset, const QString& lookupKeyFields,
                        const QString& lookupResultField);
  // Calculated fields on demand: while set, a record's calculated and lookup fields are worked
  // out only for those read so far under the setting (none at first). Reading another one adds
  // it and works the record out again, so a reader always gets the value it would get without
  // the setting; a pass reading one calculated field of every row then pays only for that one.
  // The onCalcFields handler asks calcFieldWanted before each costly value it sets. Turning it
  // off marks the record's calculated fields to be worked out again in full.
  void setCalcFieldsOnDemand(bool on);
  bool calcFieldsOnDemand() const { return calcOnDemand_; }
  // True when the calculated field `name` is to be worked out for the record (always, unless
  // calculated fields are on demand).
  bool calcFieldWanted(const QString& name) const;
  bool calcFieldWanted(const Field& field) const;  // the same, for a field of this dataset

  // --- searching
  // The first row in the current order whose fields ("a;b") equal the values; moves
  // there and returns true, or stays and returns false.
  bool locate(const QString& fieldNames, const QVariantList& values, LocateOptions options = 0);
  // The resultFields ("a;b": a QVariantList for several) of the first row whose key fields
  // equal the values, without moving; null when there is none.
  QVariant lookup(const QString& keyFields, const QVariantList& values,
                  const QString& resultFields);

  // --- bookmarks
  Bookmark bookmark() const;
  bool bookmarkValid(const Bookmark& bookmark);
  void gotoBookmark(const Bookmark& bookmark);  // DbError when the row is gone
  // Back to the remembered row; when it is gone the dataset is refreshed instead.
  bool returnTo(const Bookmark& bookmark);

  // --- followers. A follower added with evenWhenDisabled (a detail link) hears data
  // changes also between disableControls and enableControls.
  void addListener(DatasetListener* listener, bool evenWhenDisabled = false);
  void removeListener(DatasetListener* listener);

  // --- events (attach and detach at any time)
  using Event = std::function<void(Dataset&)>;
  using ErrorEvent = std::function<void(Dataset&, DbError&, ErrorAction&)>;
  Event beforeOpen, afterOpen, beforeClose, afterClose;
  Event beforeInsert, afterInsert, onNewRecord;
  Event beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel;
  Event beforeDelete, afterDelete, beforeScroll, afterScroll;
  Event onCalcFields;  // set the calculated fields of the current record
  ErrorEvent onEditError, onPostError, onDeleteError;

 protected:
  // One stored row: its row id and the values of the data fields in their stored form.
  struct DataRow {
    qint64 rid = 0;
    QVector<QVariant> values;
  };

  // --- what a concrete dataset supplies. Moves return true when positioned on a row;
  // a failed move leaves the position as it was.
  virtual QVector<FieldDef> openData() = 0;  // opens the source; the data fields
  virtual void closeData() = 0;
  virtual bool moveFirst() = 0;
  virtual bool moveLast() = 0;
  virtual bool moveNext() = 0;
  virtual bool movePrior() = 0;
  virtual bool moveToRecNo(int recNo) = 0;
  virtual const DataRow* currentRow() const = 0;  // nullptr when not on a row
  virtual int currentRecNo() = 0;                 // 0 when not on a row
  virtual int countRows() = 0;
  // Re-reads the rows; stays on the row with the current row id when it is still there,
  // else on the row that follows its old place (or the last one).
  virtual bool reread() = 0;
  virtual Bookmark rowBookmark() const = 0;
  virtual bool rowExists(const Bookmark& bookmark) = 0;
  virtual bool moveToBookmark(const Bookmark& bookmark) = 0;
  // Locate and Lookup: `columns` are data-field positions, values in stored form.
  virtual bool moveToMatch(const QVector<int>& columns, const QVariantList& values,
                           LocateOptions options) = 0;
  virtual std::optional<DataRow> findMatch(const QVector<int>& columns,
                                           const QVariantList& values) = 0;
  // Editing; the defaults refuse (read-only data).
  virtual bool dataCanModify() const { return false; }
  virtual void prepareNewRow(DataRow&) {}  // before onNewRecord (master values of a detail)
  // Edit: lock the row and check it against `row` (the values shown); may raise.
  virtual void lockRow(const DataRow& row);
  virtual void unlockRow() {}
  // Post: writes the row (a new one gets its row id); positions on it afterwards.
  virtual void writeRow(bool inserting, DataRow& row, const DataRow& original);
  // Delete the current row; positions on the next row, or the prior one when it was
  // the last; returns whether positioned on a row.
  virtual bool removeRow(const DataRow& row);

  // --- services for derived classes
  void checkActive() const;
  void checkInactive(const QString& what) const;
  // The current row changed under the cursor (a detail refetch, an index switch):
  // reload the record buffer and tell the followers.
  void resync(bool positioned);
  void notifyDataChanged();
  void notifyRecordChanged(Field* field);
  // Called by the destructor of the most derived class: closes without events.
  void shutdown();
  int dataFieldCount() const { return dataCount_; }
  QVector<int> columnsOf(const QString& fieldNames) const;         // data fields only
  const QVector<QVariant>& recordBuffer() const { return data_; }  // the stored fields
  qint64 currentRid() const { return rid_; }
  // The key buffer of SetKey state (Table::setKey / gotoKey).
  void beginSetKey();
  QVector<QVariant> endSetKey();
  void fire(const Event& event);  // the handler may detach itself while it runs
  // A one-pass read (Table::forEachRow). beginPass refuses unless the dataset is open in
  // Browse state and not already in a pass; while the pass runs, loadLazyPassRecord makes the
  // row with this id the record (without events): each stored field is read through
  // lazyValue when it is first asked for. Moving, editing or closing the dataset is refused.
  // endPass puts back the record of the cursor.
  void beginPass();
  // lazyFieldsRead tells how many were read for the record before.
  void loadLazyPassRecord(qint64 rid);
  int lazyFieldsRead() const { return lazy_ ? lazyFilled_.size() : -1; }
  // The stored fields `columns` of the lazy record read at once (a pass that knows which
  // fields its rows are asked for): each into the value the field held for the row before
  // where no one else holds it (see lazyReadInto), so that a long pass makes no new value.
  void fillLazyFields(const QVector<int>& columns);
  virtual QVariant lazyValue(int column);
  // A stored field of the lazy record read into `v` in place (a value of the same type that
  // no one else holds); false leaves `v` alone and the field is read through lazyValue.
  virtual bool lazyReadInto(int column, QVariant& v);
  // The fields `columns` of the lazy record read into values[column] each (in place where
  // lazyReadInto would); by default each through lazyReadInto or lazyValue.
  virtual void lazyReadFields(const QVector<int>& columns, QVariant* values);
  // A stored field of the lazy record read as a whole number without keeping it: true with
  // `*isNull` or `*out` set where the row holds an integer or NULL there; false where it holds
  // anything else (the field is then read through lazyValue as usual).
  virtual bool lazyInteger(int column, qint64* out, bool* isNull);
  // The same for text: `*out` views the row's UTF-8 bytes (valid until the pass moves on).
  virtual bool lazyUtf8(int column, QByteArrayView* out, bool* isNull);
  void endPass();
  bool inPass() const { return inPass_; }

 private:
  friend class Field;
  void loadRecord(bool positioned);
  void setData(const QVector<QVariant>& values);  // shares them when they fit
  void clearCalc();
  // Marks the calculated and lookup fields of the record as not worked out yet: they are
  // worked out (onCalcFields fired) when one of them is first read, so a pass that reads only
  // stored fields never pays for them.
  void computeCalcFields();
  void computeCalcFieldsNow();
  void wantCalcField(int column);  // see setCalcFieldsOnDemand
  void setState(DatasetState state);
  template <class Fn>
  void withErrorEvent(const ErrorEvent& event, Fn&& fn);
  void fieldChanged(Field& field);
  void startInsert(bool appending);
  void buildFields(const QVector<FieldDef>& defs);
  // Calls fn for every follower; `dataEvent` calls skip the ordinary followers while
  // controls are disabled.
  void forEachListener(const std::function<void(DatasetListener*)>& fn, bool dataEvent);

  Database* db_;
  DatasetState state_ = DatasetState::Inactive;
  std::vector<std::unique_ptr<Field>> ownedFields_;
  QVector<Field*> fieldList_;
  // Field by name as callers spell it, filled as names are asked (a pass over many rows asks
  // the same few names every row), null for a name the dataset lacks; emptied whenever the
  // field list changes.
  mutable QHash<QString, Field*> byName_;
  int dataCount_ = 0;
  // The current record. The stored fields share the values of the row they were loaded
  // from (copied only when one of them is set); the calculated and lookup fields, which
  // follow them in the field list, have their own buffer.
  QVector<QVariant> data_;
  QVector<QVariant> calc_;
  bool calcHeld_ = false;  // calc_ may hold a value (clearing an empty buffer is skipped)
  QVector<QVariant> emptyData_;  // stored fields all null, for no row
  QVector<QVariant> orig_;       // data values when editing began
  QVector<QVariant> keyBuf_;     // SetKey state
  qint64 rid_ = 0;
  bool hasRow_ = false;
  bool bof_ = true;
  bool eof_ = true;
  bool modified_ = false;
  bool readOnly_ = false;
  int disableCount_ = 0;
  bool pendingDataChange_ = false;
  bool inCalc_ = false;
  bool calcStale_ = false;  // see computeCalcFields
  bool calcOnDemand_ = false;   // see setCalcFieldsOnDemand
  QVector<char> calcWanted_;    // per calculated field, while on demand
  // The record of the cursor while a one-pass read borrows the record buffer.
  bool inPass_ = false;
  QVector<QVariant> passSavedData_;
  QVector<QVariant> passSavedCalc_;
  qint64 passSavedRid_ = 0;
  bool passSavedHasRow_ = false;
  bool passSavedCalcStale_ = false;
  void refuseInPass() const;
  bool lazy_ = false;        // the stored fields are read when first asked for
  QVector<char> lazyDone_;   // by stored field: read already
  QVector<int> lazyFilled_;  // the fields read for this record
  // (The values of the fields read for the row before stay in data_ until read again: they
  // are overwritten in place, and lazyDone_ keeps them from being seen.)
  void fillLazy(int column);
  struct Follower {
    DatasetListener* listener;
    bool always;
  };
  QList<Follower> listeners_;
};

}  // namespace fvdb
