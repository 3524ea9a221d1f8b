// The dataset state machine, events and record buffer (see Dataset.h).
#include "platform/db/Dataset.h"

#include <QMultiHash>
#include <utility>

namespace fvdb {

// Can be replaced to end an operation in another way. withErrorEvent() throws DatasetAborted
// itself if the replacement returns.
std::function<void()> raiseSilentAbort = [] { throw DatasetAborted(); };

namespace {

DbError generalError(const QString& text) { return DbError(ErrorCode::General, text); }

// Every dataset by its database, for closeDatasets. The GUI thread only.
QMultiHash<Database*, Dataset*>& registry() {
  static QMultiHash<Database*, Dataset*> all;
  return all;
}

}  // namespace

// Works on a list separate from the registry. close() does not post, so changes not yet posted are
// dropped.
void closeDatasets(Database& db) {
  const QList<Dataset*> list = registry().values(&db);
  for (Dataset* ds : list) ds->close();
}

// Registered for its whole life, open or not; closeDatasets() passes over the closed ones because
// close() returns at once for them.
Dataset::Dataset(Database& db) : db_(&db) { registry().insert(&db, this); }

// Does not close the data: that is the work of shutdown(), which has to run while the derived part
// of the object still exists.
Dataset::~Dataset() {
  registry().remove(db_, this);
  // A copy, as a listener may remove itself while it is being told.
  const QList<Follower> followers = listeners_;
  for (const Follower& f : followers) f.listener->datasetDestroying(*this);
}

// A quiet close for use during destruction: no events, no notices, and errors are swallowed. The
// dataset ends up inactive even when closing its data fails.
void Dataset::shutdown() {
  if (!active()) return;
  try {
    if (state_ == DatasetState::Edit) unlockRow();
    closeData();
  } catch (...) {
  }
  state_ = DatasetState::Inactive;
  hasRow_ = false;
}

// --- helpers ----------------------------------------------------------------------------

void Dataset::checkActive() const {
  if (!active())
    throw generalError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Dataset::checkInactive(const QString& what) const {
  if (active()) throw generalError(QStringLiteral("Cannot %1 of an open dataset").arg(what));
}

void Dataset::fire(const Event& event) {
  if (!event) return;
  const Event copy = event;  // the handler may detach itself
  copy(*this);
}

// Runs fn until it succeeds or the handler gives up. Only DbError reaches the handler; other
// exceptions pass straight through. Retry has no limit, and fn runs again from its start, so it
// must be repeatable.
template <class Fn>
void Dataset::withErrorEvent(const ErrorEvent& event, Fn&& fn) {
  for (;;) {
    try {
      fn();
      return;
    } catch (DbError& e) {
      const ErrorEvent handler = event;
      if (!handler) throw;
      // A handler that chooses nothing lets the error go on to the caller.
      ErrorAction action = ErrorAction::Fail;
      handler(*this, e, action);
      if (action == ErrorAction::Retry) continue;
      if (action == ErrorAction::Abort) {
        raiseSilentAbort();
        throw DatasetAborted();
      }
      throw;
    }
  }
}

// Calls fn for each listener. Data events are held back while controls are disabled, except for
// listeners that asked for them always; state and activity notices go to everyone.
void Dataset::forEachListener(const std::function<void(DatasetListener*)>& fn, bool dataEvent) {
  if (dataEvent && disableCount_ > 0) pendingDataChange_ = true;
  const QList<Follower> followers = listeners_;
  for (const Follower& f : followers) {
    if (dataEvent && disableCount_ > 0 && !f.always) continue;
    bool still = false;
    // An earlier call in this loop may have removed this listener, or destroyed it, so it is
    // looked up in the live list before it is used.
    for (const Follower& g : listeners_) still = still || g.listener == f.listener;
    if (still) fn(f.listener);
  }
}

void Dataset::notifyDataChanged() {
  forEachListener([this](DatasetListener* l) { l->dataChanged(*this); }, true);
}

// A null field stands for the whole record, as when edit() begins.
void Dataset::notifyRecordChanged(Field* field) {
  forEachListener([this, field](DatasetListener* l) { l->recordChanged(*this, field); }, true);
}

void Dataset::setState(DatasetState state) {
  if (state_ == state) return;
  state_ = state;
  forEachListener([this](DatasetListener* l) { l->stateChanged(*this); }, false);
}

// Adding a listener again changes its flag and does not make it hear everything twice.
void Dataset::addListener(DatasetListener* listener, bool evenWhenDisabled) {
  for (Follower& f : listeners_) {
    if (f.listener == listener) {
      f.always = evenWhenDisabled;
      return;
    }
  }
  listeners_.push_back({listener, evenWhenDisabled});
}

void Dataset::removeListener(DatasetListener* listener) {
  listeners_.removeIf([listener](const Follower& f) { return f.listener == listener; });
}

// Calls nest: after two of these, only the second enableControls() lets data events through again.
void Dataset::disableControls() { ++disableCount_; }

// The last call notifies whether or not anything changed meanwhile, and a call without a matching
// disableControls() is ignored.
void Dataset::enableControls() {
  if (disableCount_ == 0) return;
  if (--disableCount_ == 0) {
    pendingDataChange_ = false;
    notifyDataChanged();
  }
}

// --- fields -----------------------------------------------------------------------------

void Dataset::buildFields(const QVector<FieldDef>& defs) {
  // Field objects are carried over by name from the previous opening, so pointers to them and
  // handlers set on them survive closing and reopening. A stored field whose column is gone is
  // destroyed when ownedFields_ is replaced below.
  std::vector<std::unique_ptr<Field>> owned;
  QVector<Field*> list;
  for (const FieldDef& def : defs) {
    std::unique_ptr<Field> f;
    for (auto& old : ownedFields_) {
      if (old && old->kind_ == FieldKind::Data &&
          old->name_.compare(def.name, Qt::CaseInsensitive) == 0) {
        f = std::move(old);
        break;
      }
    }
    if (!f) f.reset(new Field(this, def.name, def.type, def.size, FieldKind::Data));
    // The table may have been restructured since, so a field carried over takes the new spelling,
    // type and size.
    f->name_ = def.name;
    f->type_ = def.type;
    f->size_ = def.size;
    list.push_back(f.get());
    owned.push_back(std::move(f));
  }
  // Stored fields come first and the others after them. With 5 stored and 2 calculated fields,
  // indexes 0 to 4 point into data_, and indexes 5 and 6 into calc_ at 0 and 1.
  dataCount_ = list.size();
  for (auto& old : ownedFields_) {
    if (old && old->kind_ != FieldKind::Data) {
      list.push_back(old.get());
      owned.push_back(std::move(old));
    }
  }
  ownedFields_ = std::move(owned);
  fieldList_ = list;
  byName_.clear();
  for (int i = 0; i < fieldList_.size(); ++i) fieldList_[i]->index_ = i;
  emptyData_ = QVector<QVariant>(dataCount_);
  data_ = emptyData_;
  calc_ = QVector<QVariant>(fieldList_.size() - dataCount_);
  calcHeld_ = false;
  orig_.clear();
  keyBuf_.clear();
}

// The search ignores case but byName_ keeps the spelling asked for, so "Name" and "NAME" are
// remembered separately.
Field* Dataset::findField(const QString& name) const {
  // Names asked for before, found or not, are answered from byName_ (emptied whenever the
  // fields change): a run asking for a field the table lacks at every record searches once.
  if (const auto known = byName_.constFind(name); known != byName_.constEnd()) return *known;
  for (Field* f : fieldList_) {
    if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0) {
      byName_.insert(name, f);
      return f;
    }
  }
  byName_.insert(name, nullptr);
  return nullptr;
}

Field& Dataset::fieldByName(const QString& name) const {
  Field* f = findField(name);
  if (!f) throw generalError(QStringLiteral("Field '%1' not found").arg(name));
  return *f;
}

// Allowed only while closed, because the value buffers get their sizes in buildFields() at the
// next opening. Appending keeps the calculated fields behind the stored ones.
Field& Dataset::addCalculatedField(const QString& name, FieldType type, int size) {
  checkInactive(QStringLiteral("add fields"));
  if (findField(name)) throw generalError(QStringLiteral("Duplicate field name '%1'").arg(name));
  ownedFields_.emplace_back(new Field(this, name, type, size, FieldKind::Calculated));
  Field* f = ownedFields_.back().get();
  f->index_ = fieldList_.size();
  fieldList_.push_back(f);
  // The name may have been remembered as not found, as by the duplicate check just above.
  byName_.clear();
  return *f;
}

// The lookup dataset is referred to, not owned, and is used each time the value is worked out.
// While it is closed the field stays null.
Field& Dataset::addLookupField(const QString& name, FieldType type, int size,
                               const QString& keyFields, Dataset& lookupDataset,
                               const QString& lookupKeyFields, const QString& lookupResultField) {
  Field& f = addCalculatedField(name, type, size);
  f.kind_ = FieldKind::Lookup;
  f.keyFields = keyFields;
  f.lookupDataset = &lookupDataset;
  f.lookupKeyFields = lookupKeyFields;
  f.lookupResultField = lookupResultField;
  return f;
}

// Turns a list such as "Client; Date" into column numbers in the order given. Calculated fields
// are refused, because the numbers are used to index the stored values of a row.
QVector<int> Dataset::columnsOf(const QString& fieldNames) const {
  QVector<int> cols;
  for (const QString& part : fieldNames.split(u';', Qt::SkipEmptyParts)) {
    Field& f = fieldByName(part.trimmed());
    if (f.fieldKind() != FieldKind::Data)
      throw generalError(QStringLiteral("Field '%1' is not a stored field").arg(f.fieldName()));
    cols.push_back(f.index());
  }
  if (cols.isEmpty()) throw generalError(QStringLiteral("No fields named"));
  return cols;
}

// --- record buffer ----------------------------------------------------------------------

void Dataset::loadRecord(bool positioned) {
  // No position and no row come to the same: an empty record with hasRow_ false and row id 0.
  const DataRow* row = positioned ? currentRow() : nullptr;
  hasRow_ = row != nullptr;
  clearCalc();
  if (row) {
    rid_ = row->rid;
    setData(row->values);
  } else {
    rid_ = 0;
    data_ = emptyData_;
  }
  computeCalcFields();
}

// Keeps data_ at exactly dataCount_ values, as indexing by field relies on. With 5 fields, a row
// of 3 values gets two nulls at the end and a row of 7 loses its last two.
void Dataset::setData(const QVector<QVariant>& values) {
  if (values.size() == dataCount_) {
    data_ = values;
    return;
  }
  QVector<QVariant> copy = emptyData_;
  const int n = std::min<int>(dataCount_, values.size());
  for (int i = 0; i < n; ++i) copy[i] = values[i];
  data_ = std::move(copy);
}

void Dataset::clearCalc() {
  // Every record of a pass and every change of a field clear them, most often with nothing
  // worked out since.
  if (!calcHeld_) return;
  for (QVariant& v : calc_) v = QVariant();
  calcHeld_ = false;
}

// Only marks the values as out of date; computeCalcFieldsNow() does the work. During that work it
// does nothing, so a change made there does not start the calculation over.
void Dataset::computeCalcFields() {
  if (dataCount_ == fieldList_.size() || inCalc_) return;
  clearCalc();
  calcStale_ = hasRow_ || state_ == DatasetState::Insert;
}

// When on, only fields asked for through wantCalcField() are worked out. Changing the setting
// forgets which were wanted.
void Dataset::setCalcFieldsOnDemand(bool on) {
  if (on == calcOnDemand_) return;
  calcOnDemand_ = on;
  calcWanted_ = QVector<char>(fieldList_.size() - dataCount_, 0);
  // Values already marked out of date will be worked out again anyway, so only finished ones need
  // dropping.
  if (!on && !inCalc_ && dataCount_ != fieldList_.size() && calcStale_ == false) {
    // Values worked out under the setting may be partial: all of them again when next read.
    clearCalc();
    calcStale_ = hasRow_ || state_ == DatasetState::Insert;
  }
}

// An unknown name counts as wanted, so a caller that skips unwanted work does not skip on a
// mistaken name.
bool Dataset::calcFieldWanted(const QString& name) const {
  if (!calcOnDemand_) return true;
  const Field* f = findField(name);
  return !f || calcFieldWanted(*f);
}

bool Dataset::calcFieldWanted(const Field& f) const {
  if (!calcOnDemand_ || f.kind_ == FieldKind::Data) return true;
  const int c = f.index_ - dataCount_;
  return c >= 0 && c < calcWanted_.size() && calcWanted_[c];
}

// Stored columns and fields already wanted return early, so repeated calls do not discard finished
// values.
void Dataset::wantCalcField(int column) {
  const int c = column - dataCount_;
  if (c < 0) return;
  // Calculated fields may have been added since the setting was switched on, so the list grows to
  // fit.
  if (calcWanted_.size() <= c) calcWanted_.resize(fieldList_.size() - dataCount_, 0);
  if (c >= calcWanted_.size() || calcWanted_[c]) return;
  calcWanted_[c] = 1;
  // The record's values so far left this one out: worked out again with it.
  clearCalc();
  calcStale_ = hasRow_ || state_ == DatasetState::Insert;
}

// Fills in the lookup fields first and then fires onCalcFields, so the handler finds the lookups
// done. State and flag are restored even when a lookup or the handler throws.
void Dataset::computeCalcFieldsNow() {
  // Cleared before the work, so that reading a field during it does not find the values out of
  // date again.
  calcStale_ = false;
  if (dataCount_ == fieldList_.size() || inCalc_ || !active()) return;
  clearCalc();
  if (!hasRow_ && state_ != DatasetState::Insert) return;
  const DatasetState saved = state_;
  inCalc_ = true;
  // Assigned directly, not through setState(), so that listeners do not hear of a state that lasts
  // only for this calculation.
  state_ = DatasetState::CalcFields;
  try {
    for (int i = dataCount_; i < fieldList_.size(); ++i) {
      Field* f = fieldList_[i];
      if (f->kind_ != FieldKind::Lookup || !f->lookupDataset || !f->lookupDataset->active())
        continue;
      if (calcOnDemand_ && !calcWanted_.value(i - dataCount_)) continue;
      QVariantList keys;
      for (const QString& k : f->keyFields.split(u';', Qt::SkipEmptyParts))
        keys << fieldByName(k.trimmed()).value();
      const QVariant v = f->lookupDataset->lookup(f->lookupKeyFields, keys, f->lookupResultField);
      calcHeld_ = true;
      // A result that does not fit the field's type becomes null and raises no error.
      calc_[i - dataCount_] = storedFromVariant(f->type_, f->size_, v).value_or(QVariant());
    }
    fire(onCalcFields);
  } catch (...) {
    state_ = saved;
    inCalc_ = false;
    throw;
  }
  state_ = saved;
  inCalc_ = false;
}

// Starts a read over the rows that borrows the record buffer. The current record is set aside here
// and endPass() brings it back; until then refuseInPass() rejects moves, changes and closing.
// Passes do not nest.
void Dataset::beginPass() {
  checkActive();
  refuseInPass();
  if (state_ != DatasetState::Browse)
    throw generalError(QStringLiteral("Dataset not in browse mode"));
  passSavedData_ = data_;
  passSavedCalc_ = calc_;
  passSavedRid_ = rid_;
  passSavedHasRow_ = hasRow_;
  passSavedCalcStale_ = calcStale_;
  inPass_ = true;
}

// Makes a row current without reading its columns; each is read when first needed. Between records
// only the flags of columns really read are reset, so with 2 of 40 columns in use the cost is that
// of 2.
void Dataset::loadLazyPassRecord(qint64 rid) {
  if (!lazy_) {
    // data_ shares its storage with passSavedData_ at this point, and a new vector keeps the
    // writes of the pass away from the saved record.
    data_ = QVector<QVariant>(dataCount_);  // this record's own, never shared
    lazyDone_ = QVector<char>(dataCount_, 0);
    lazy_ = true;
  } else {
    // From here data_ still holds the previous record's value, so a column must not be read while
    // its flag is 0.
    for (int i : std::as_const(lazyFilled_)) lazyDone_[i] = 0;  // the value is kept for reuse
  }
  lazyFilled_.clear();
  hasRow_ = true;
  rid_ = rid;
  clearCalc();
  computeCalcFields();
}

// This and the next three are the answers of a dataset without lazy reading: a null value, or
// false for "not read this way".
QVariant Dataset::lazyValue(int) { return QVariant(); }

bool Dataset::lazyInteger(int, qint64*, bool*) { return false; }

bool Dataset::lazyUtf8(int, QByteArrayView*, bool*) { return false; }

bool Dataset::lazyReadInto(int, QVariant&) { return false; }

// Tries to write into the variant already there, which can reuse its storage, and otherwise takes
// a new value.
void Dataset::fillLazy(int column) {
  QVariant& v = data_[column];
  if (!lazyReadInto(column, v)) v = lazyValue(column);
  lazyDone_[column] = 1;
  lazyFilled_.push_back(column);
}

// values is indexed by column number, not by place in columns, so it must reach the highest column
// asked for.
void Dataset::lazyReadFields(const QVector<int>& columns, QVariant* values) {
  for (const int c : columns)
    if (!lazyReadInto(c, values[c])) values[c] = lazyValue(c);
}

// Reads several columns in one call when none of this record has been read yet; otherwise only the
// missing ones, so that lazyFilled_ lists no column twice.
void Dataset::fillLazyFields(const QVector<int>& columns) {
  if (!lazyFilled_.isEmpty()) {  // some were read already: one by one
    for (const int c : columns)
      if (!lazyDone_.at(c)) fillLazy(c);
    return;
  }
  lazyReadFields(columns, data_.data());
  char* done = lazyDone_.data();
  for (const int c : columns) done[c] = 1;
  lazyFilled_ = columns;
}

// Does nothing without a pass, so it can be called on every way out.
void Dataset::endPass() {
  if (!inPass_) return;
  inPass_ = false;
  lazy_ = false;
  lazyDone_.clear();
  lazyFilled_.clear();
  data_ = std::move(passSavedData_);
  calc_ = std::move(passSavedCalc_);
  // The restored values may include calculated ones; with false here the next clearCalc() would
  // leave them in place.
  calcHeld_ = true;
  passSavedData_ = QVector<QVariant>();
  passSavedCalc_ = QVector<QVariant>();
  rid_ = passSavedRid_;
  hasRow_ = passSavedHasRow_;
  calcStale_ = passSavedCalcStale_;
}

void Dataset::refuseInPass() const {
  if (inPass_)
    throw generalError(
        QStringLiteral("Cannot move, change or close a dataset while its rows are being read"));
}

// Both ends are flagged only when there is no record.
void Dataset::resync(bool positioned) {
  loadRecord(positioned);
  bof_ = eof_ = !hasRow_;
  notifyDataChanged();
}

// Setting modified_ is what makes checkBrowseMode() post instead of cancel. Listeners hear of the
// change before the field's own handler runs.
void Dataset::fieldChanged(Field& field) {
  modified_ = true;
  computeCalcFields();
  notifyRecordChanged(&field);
  if (field.onChange) {
    const auto handler = field.onChange;
    handler(field);
  }
}

// Ends an edit under way first. The buffer has a place for each field, calculated ones included,
// and starts with no values.
void Dataset::beginSetKey() {
  checkActive();
  checkBrowseMode();
  keyBuf_ = QVector<QVariant>(fieldList_.size());
  setState(DatasetState::SetKey);
}

QVector<QVariant> Dataset::endSetKey() {
  // Hands back the values entered and leaves key entry. checkBrowseMode() and cancel() ignore the
  // result, which abandons the search.
  QVector<QVariant> key = keyBuf_;
  if (state_ == DatasetState::SetKey) setState(DatasetState::Browse);
  return key;
}

// --- opening ----------------------------------------------------------------------------

void Dataset::open() {
  // Opening an open dataset does nothing. After openData() a failure at any step closes the data
  // again, and an error from that closing is dropped so that the caller sees the first one.
  if (active()) return;
  fire(beforeOpen);
  const QVector<FieldDef> defs = openData();
  bool on = false;
  try {
    buildFields(defs);
    modified_ = false;
    // Set directly because listeners are told by activeChanged below, once a record is loaded and
    // the end flags are right.
    state_ = DatasetState::Browse;
    on = moveFirst();
    loadRecord(on);
  } catch (...) {
    state_ = DatasetState::Inactive;
    hasRow_ = false;
    try {
      closeData();
    } catch (...) {
    }
    throw;
  }
  bof_ = true;
  eof_ = !on;
  forEachListener([this](DatasetListener* l) { l->activeChanged(*this); }, false);
  fire(afterOpen);
  // An empty dataset has no record to arrive at, so only a found one counts as a scroll.
  if (on) fire(afterScroll);
}

// Closes without posting, so an edit or insert under way is lost. Only an edit holds a row lock to
// release.
void Dataset::close() {
  if (!active()) return;
  refuseInPass();
  fire(beforeClose);
  if (state_ == DatasetState::Edit) unlockRow();
  // Inactive before the data is closed, so an error from closeData() still leaves a closed
  // dataset.
  state_ = DatasetState::Inactive;
  hasRow_ = false;
  bof_ = eof_ = true;
  modified_ = false;
  rid_ = 0;
  data_ = emptyData_;
  clearCalc();
  closeData();
  forEachListener([this](DatasetListener* l) { l->activeChanged(*this); }, false);
  fire(afterClose);
}

void Dataset::setReadOnly(bool readOnly) {
  checkInactive(QStringLiteral("change the read-only setting"));
  readOnly_ = readOnly;
}

bool Dataset::canModify() const { return active() && !readOnly_ && dataCanModify(); }

// --- navigation -------------------------------------------------------------------------

void Dataset::checkBrowseMode() {
  // Brings the dataset back to browsing before a move or another operation. Pending changes are
  // posted, and if that fails the exception stops the operation that called.
  checkActive();
  refuseInPass();
  if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) {
    // Lets controls hand over what was typed but not yet stored; this can set modified_ and so
    // decides between post and cancel.
    forEachListener([this](DatasetListener* l) { l->updateData(*this); }, false);
    if (modified_) {
      post();
    } else {
      cancel();
    }
  } else if (state_ == DatasetState::SetKey) {
    endSetKey();
  }
}

void Dataset::first() {
  checkBrowseMode();
  fire(beforeScroll);
  const bool on = moveFirst();
  loadRecord(on);
  // bof_ records that the start was reached. With eof_ also set, the dataset is empty.
  bof_ = true;
  eof_ = !on;
  notifyDataChanged();
  fire(afterScroll);
}

void Dataset::last() {
  checkBrowseMode();
  fire(beforeScroll);
  const bool on = moveLast();
  loadRecord(on);
  eof_ = true;
  bof_ = !on;
  notifyDataChanged();
  fire(afterScroll);
}

void Dataset::next() { moveBy(1); }

void Dataset::prior() { moveBy(-1); }

// Returns the signed number of rows moved. From the third row before the end, counting the last,
// moveBy(5) moves 2, sets eof_ and returns 2; going back the count is negative.
int Dataset::moveBy(int distance) {
  checkBrowseMode();
  // Already at that end: no events fire and the record is not loaded again.
  if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
  fire(beforeScroll);
  bof_ = eof_ = false;
  int moved = 0;
  if (distance > 0) {
    while (moved < distance) {
      if (!moveNext()) {
        eof_ = true;
        break;
      }
      ++moved;
    }
  } else {
    while (moved > distance) {
      if (!movePrior()) {
        bof_ = true;
        break;
      }
      --moved;
    }
  }
  loadRecord(currentRow() != nullptr);
  if (!hasRow_) bof_ = eof_ = true;
  notifyDataChanged();
  fire(afterScroll);
  return moved;
}

int Dataset::recNo() const {
  if (!active() || !hasRow_ || state_ == DatasetState::Insert) return 0;
  return const_cast<Dataset*>(this)->currentRecNo();
}

void Dataset::setRecNo(int recNo) {
  checkBrowseMode();
  fire(beforeScroll);
  // Numbers below 1 mean the first record; a number past the end is left to moveToRecNo().
  const bool on = moveToRecNo(std::max(1, recNo));
  loadRecord(on);
  bof_ = eof_ = !on;
  notifyDataChanged();
  fire(afterScroll);
}

int Dataset::recordCount() const {
  if (!active()) return 0;
  return const_cast<Dataset*>(this)->countRows();
}

// Posts pending changes first, then reads the rows again and shows the one reread() settles on.
void Dataset::refresh() {
  checkBrowseMode();
  resync(reread());
}

// --- editing ----------------------------------------------------------------------------

void Dataset::append() { startInsert(true); }

void Dataset::insert() { startInsert(false); }

// The new record lives only in the buffer until post(). Default values come from prepareNewRow()
// first and then from onNewRecord, which runs in the Insert state so that it can set fields.
void Dataset::startInsert(bool appending) {
  checkBrowseMode();
  if (!canModify()) throw generalError(QStringLiteral("Cannot modify a read-only dataset"));
  fire(beforeInsert);
  fire(beforeScroll);
  DataRow row;
  row.values = QVector<QVariant>(dataCount_);
  prepareNewRow(row);
  clearCalc();
  setData(row.values);
  rid_ = 0;
  // A new record has no earlier values, so post() passes nulls as the original.
  orig_ = QVector<QVariant>(dataCount_);
  setState(DatasetState::Insert);
  if (appending) {
    bof_ = false;
    eof_ = true;
  } else {
    bof_ = eof_ = false;
  }
  try {
    fire(onNewRecord);
  } catch (...) {
    // The handler failed: the insert is given up and the record that was current is shown again.
    setState(DatasetState::Browse);
    modified_ = false;
    resync(currentRow() != nullptr);
    throw;
  }
  // Defaults do not count as changes, so a new record the user never touched is cancelled, not
  // posted, when the dataset moves on.
  modified_ = false;
  computeCalcFields();
  notifyDataChanged();
  fire(afterInsert);
  fire(afterScroll);
}

// This and the next two serve datasets that cannot be changed; one that can supplies its own.
void Dataset::lockRow(const DataRow&) {
  throw generalError(QStringLiteral("Cannot modify a read-only dataset"));
}

void Dataset::writeRow(bool, DataRow&, const DataRow&) {
  throw generalError(QStringLiteral("Cannot modify a read-only dataset"));
}

bool Dataset::removeRow(const DataRow&) {
  throw generalError(QStringLiteral("Cannot modify a read-only dataset"));
}

// With no current record, editing turns into inserting. Calling it during an edit or insert
// changes nothing.
void Dataset::edit() {
  checkActive();
  if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) return;
  if (!hasRow_) {
    insert();
    return;
  }
  checkBrowseMode();
  if (!canModify()) throw generalError(QStringLiteral("Cannot modify a read-only dataset"));
  fire(beforeEdit);
  // The lock comes before the change of state, so a refused lock leaves the dataset browsing.
  withErrorEvent(onEditError, [this] {
    DataRow row{rid_, data_};
    lockRow(row);
  });
  // Kept for post() and deleteRecord(), which describe the stored row by the values it had before
  // the edit.
  orig_ = data_;
  modified_ = false;
  setState(DatasetState::Edit);
  notifyRecordChanged(nullptr);
  fire(afterEdit);
}

// On failure the dataset stays in Edit or Insert with the typed values, and an edited row stays
// locked, so the user can correct the record and post again.
void Dataset::post() {
  checkActive();
  if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
  forEachListener([this](DatasetListener* l) { l->updateData(*this); }, false);
  fire(beforePost);
  const bool inserting = state_ == DatasetState::Insert;
  // Each attempt builds the row from data_ again. As a failed attempt puts its assigned numbers
  // there, a retry uses them and does not take new ones.
  withErrorEvent(onPostError, [this, inserting] {
    DataRow row{rid_, data_};
    const DataRow original{rid_, orig_};
    try {
      writeRow(inserting, row, original);
    } catch (...) {
      setData(row.values);  // keep assigned numbers
      throw;
    }
    rid_ = row.rid;
  });
  // Only after the write, so that no other session can take the row in between.
  if (!inserting) unlockRow();
  modified_ = false;
  setState(DatasetState::Browse);
  loadRecord(currentRow() != nullptr);
  bof_ = eof_ = !hasRow_;
  notifyDataChanged();
  fire(afterPost);
}

void Dataset::cancel() {
  checkActive();
  if (state_ == DatasetState::SetKey) {
    endSetKey();
    return;
  }
  if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
  fire(beforeCancel);
  const bool wasInsert = state_ == DatasetState::Insert;
  // Giving up an insert returns to another record and so counts as a scroll; giving up an edit
  // stays on the same one.
  if (wasInsert) fire(beforeScroll);
  if (!wasInsert) unlockRow();
  modified_ = false;
  setState(DatasetState::Browse);
  // Reloading the row is what discards the typed values.
  loadRecord(currentRow() != nullptr);
  if (!hasRow_) {
    bof_ = eof_ = true;
  } else if (wasInsert) {
    // Starting the insert changed these flags; an edit left them alone, so they keep their values
    // then.
    bof_ = eof_ = false;
  }
  notifyDataChanged();
  fire(afterCancel);
  if (wasInsert) fire(afterScroll);
}

// Deleting a record that was never posted just cancels it. During an edit the changes are dropped,
// not posted first.
void Dataset::deleteRecord() {
  checkActive();
  if (state_ == DatasetState::Insert) {
    cancel();
    return;
  }
  if (!hasRow_)
    throw generalError(QStringLiteral("Cannot perform this operation on an empty dataset"));
  refuseInPass();
  if (!canModify()) throw generalError(QStringLiteral("Cannot modify a read-only dataset"));
  fire(beforeDelete);
  fire(beforeScroll);
  bool on = false;
  withErrorEvent(onDeleteError, [this, &on] {
    // During an edit data_ may hold changes that were never stored, so the row is described by its
    // original values.
    const DataRow row{rid_, state_ == DatasetState::Edit ? orig_ : data_};
    on = removeRow(row);
  });
  if (state_ == DatasetState::Edit) unlockRow();
  modified_ = false;
  setState(DatasetState::Browse);
  loadRecord(on);
  bof_ = eof_ = !hasRow_;
  notifyDataChanged();
  fire(afterDelete);
  fire(afterScroll);
}

// --- searching and bookmarks ------------------------------------------------------------

namespace {

// Converts search values to the form in which the fields store them. Missing values count as null:
// three columns and two values search for null in the third. One value that cannot be converted
// gives an empty list and ok false.
QVariantList storedKeys(const Dataset& ds, const QVector<int>& cols, const QVariantList& values,
                        bool* ok) {
  QVariantList out;
  *ok = true;
  for (int i = 0; i < cols.size(); ++i) {
    const Field* f = ds.fields()[cols[i]];
    const QVariant v = i < values.size() ? values[i] : QVariant();
    std::optional<QVariant> s = storedFromVariant(f->dataType(), 0, v);
    if (!s) {
      *ok = false;
      return {};
    }
    out << *s;
  }
  return out;
}

}  // namespace

bool Dataset::locate(const QString& fieldNames, const QVariantList& values, LocateOptions options) {
  checkBrowseMode();
  const QVector<int> cols = columnsOf(fieldNames);
  QVariantList keys;
  // Part of a value may not convert to the field's type, so the values go to the search as given.
  if (options & PartialKey) {
    for (int i = 0; i < cols.size(); ++i) keys << (i < values.size() ? values[i] : QVariant());
  } else {
    bool ok = false;
    keys = storedKeys(*this, cols, values, &ok);
    // A value the field cannot hold matches no row, so the answer is false, not an error.
    if (!ok) return false;
  }
  fire(beforeScroll);
  // Without a match the buffer and end flags stay as they are, though beforeScroll has fired and
  // pending changes have been posted.
  if (!moveToMatch(cols, keys, options)) return false;
  loadRecord(true);
  bof_ = eof_ = false;
  notifyDataChanged();
  fire(afterScroll);
  return true;
}

// Finds a row without moving: the current record and state stay, no events fire, and it can be
// used during an edit. One result field gives its plain value, several give a list, and no match
// gives null.
QVariant Dataset::lookup(const QString& keyFields, const QVariantList& values,
                         const QString& resultFields) {
  checkActive();
  const QVector<int> cols = columnsOf(keyFields);
  bool ok = false;
  const QVariantList keys = storedKeys(*this, cols, values, &ok);
  if (!ok) return QVariant();
  const std::optional<DataRow> row = findMatch(cols, keys);
  if (!row) return QVariant();
  const QVector<int> results = columnsOf(resultFields);
  QVariantList out;
  for (int c : results) out << fieldList_[c]->natural(row->values.value(c));
  return out.size() == 1 ? out.front() : QVariant(out);
}

Bookmark Dataset::bookmark() const {
  if (!active() || !hasRow_) return Bookmark();
  return rowBookmark();
}

bool Dataset::bookmarkValid(const Bookmark& bookmark) {
  return active() && !bookmark.isEmpty() && rowExists(bookmark);
}

void Dataset::gotoBookmark(const Bookmark& bookmark) {
  checkBrowseMode();
  fire(beforeScroll);
  // An empty bookmark and one whose row is gone raise the same error, after beforeScroll has
  // fired.
  if (bookmark.isEmpty() || !moveToBookmark(bookmark))
    throw generalError(QStringLiteral("Record not found"));
  loadRecord(true);
  bof_ = eof_ = false;
  notifyDataChanged();
  fire(afterScroll);
}

// The forgiving form of gotoBookmark(): if the row is gone it reads the rows again and returns
// false, leaving the dataset where refresh() puts it.
bool Dataset::returnTo(const Bookmark& bookmark) {
  checkActive();
  if (bookmarkValid(bookmark)) {
    gotoBookmark(bookmark);
    return true;
  }
  refresh();
  return false;
}

}  // namespace fvdb
