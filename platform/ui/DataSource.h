// The data source between a dataset and the data-aware widgets: it follows the
// dataset (state, data and record changes, the request to write pending edits before a
// post) and passes that on as Qt signals and as replaceable handlers, and it starts an
// edit for a widget when the user begins to type (AutoEdit). FieldLink ties one widget
// to one field through a data source. Neither ever reads rows on its own or owns the
// dataset.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/Dataset.h"

namespace fvui {

class DataSource : public QObject {
  Q_OBJECT
 public:
  explicit DataSource(QObject* parent = nullptr);
  explicit DataSource(fvdb::Dataset* dataset, QObject* parent = nullptr);
  ~DataSource() override;

  fvdb::Dataset* dataSet() const { return dataset_; }
  void setDataSet(fvdb::Dataset* dataset);

  // Typing into a bound widget puts a browsing dataset into Edit (default on).
  bool autoEdit() const { return autoEdit_; }
  void setAutoEdit(bool on) { autoEdit_ = on; }
  // A disabled source tells its widgets nothing and they show no data.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  fvdb::DatasetState state() const;  // Inactive without an open dataset or when disabled
  bool active() const { return state() != fvdb::DatasetState::Inactive; }
  bool editing() const;  // Edit or Insert
  // Starts an edit when the dataset browses and AutoEdit allows; true when the dataset
  // is (now) in Edit or Insert.
  bool edit();

  // Handlers in the manner of the system's windows; a window may replace one and put
  // the old one back later. They run after the Qt signals.
  std::function<void(DataSource&)> onStateChange;
  std::function<void(DataSource&, fvdb::Field*)> onDataChange;  // nullptr: the row moved
  std::function<void(DataSource&)> onUpdateData;

 signals:
  void activeChanged();
  void stateChanged();
  // The row moved or the rows changed (field nullptr), or a value of the current record
  // changed (that field).
  void dataChanged(fvdb::Field* field);
  // A post begins (or the dataset leaves Edit): widgets write their pending edits now.
  void updateData();

 private:
  class Follower;
  void followActive();
  void followState();
  void followData(fvdb::Field* field);
  void followUpdate();
  std::unique_ptr<Follower> follower_;
  fvdb::Dataset* dataset_ = nullptr;
  bool autoEdit_ = true;
  bool enabled_ = true;
};

// While a QuietReads scope lives, data sources pass on no data changes: a grid moving the
// dataset to read rows for painting must not make every bound widget reload.
class QuietReads {
 public:
  QuietReads() { ++depth_; }
  ~QuietReads() { --depth_; }
  QuietReads(const QuietReads&) = delete;
  QuietReads& operator=(const QuietReads&) = delete;
  static bool active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// One widget's tie to one field. The widget shows `field()` when told (`load`), marks
// itself modified when the user changes it, and writes back in its `store` callback,
// which runs when the dataset asks for pending edits (before a post, before leaving the
// row) and when the widget calls `commit` (on leaving the widget).
class FieldLink : public QObject {
  Q_OBJECT
 public:
  explicit FieldLink(QObject* parent = nullptr);

  DataSource* dataSource() const { return source_; }
  void setDataSource(DataSource* source);
  QString fieldName() const { return fieldName_; }
  void setFieldName(const QString& name);

  fvdb::Field* field() const;  // nullptr when unbound, closed or unknown
  bool active() const { return field() != nullptr; }
  bool editing() const;  // the source's dataset is in Edit or Insert
  // The widget may change the value: a field, a modifiable dataset, a writable field.
  bool canModify() const;
  // The user begins to change the value: starts an edit (AutoEdit) and says whether the
  // change may go on.
  bool edit();

  bool modified() const { return modified_; }
  void setModified() { modified_ = true; }
  // Writes a pending change now (through `store`); errors of the field reach the caller
  // and leave the change pending.
  void commit();
  // Drops a pending change and shows the field again.
  void reset();

  std::function<void()> load;   // show the field's value (or nothing when inactive)
  std::function<void()> store;  // write the widget's value into the field

 signals:
  void editingChanged();

 private:
  void reload();
  QPointer<DataSource> source_;
  QString fieldName_;
  bool modified_ = false;
  QMetaObject::Connection c1_, c2_, c3_, c4_, c5_;
};

}  // namespace fvui
