// Data source and field link: the dataset's notifications turned into Qt signals, and
// the edit-on-typing rule of the data-aware widgets.
#include "platform/ui/DataSource.h"

namespace fvui {

using fvdb::Dataset;
using fvdb::DatasetState;
using fvdb::Field;

class DataSource::Follower : public fvdb::DatasetListener {
 public:
  explicit Follower(DataSource* owner) : owner_(owner) {}
  void activeChanged(Dataset&) override { owner_->followActive(); }
  void stateChanged(Dataset&) override { owner_->followState(); }
  void dataChanged(Dataset&) override { owner_->followData(nullptr); }
  void recordChanged(Dataset&, Field* field) override { owner_->followData(field); }
  void updateData(Dataset&) override { owner_->followUpdate(); }
  void datasetDestroying(Dataset&) override {
    owner_->dataset_ = nullptr;
    owner_->followActive();
  }

 private:
  DataSource* owner_;
};

DataSource::DataSource(QObject* parent)
    : QObject(parent), follower_(std::make_unique<Follower>(this)) {}

DataSource::DataSource(Dataset* dataset, QObject* parent) : DataSource(parent) {
  setDataSet(dataset);
}

DataSource::~DataSource() {
  if (dataset_) dataset_->removeListener(follower_.get());
}

void DataSource::setDataSet(Dataset* dataset) {
  if (dataset == dataset_) return;
  if (dataset_) dataset_->removeListener(follower_.get());
  dataset_ = dataset;
  if (dataset_) dataset_->addListener(follower_.get());
  followActive();
}

void DataSource::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  followActive();
}

DatasetState DataSource::state() const {
  if (!dataset_ || !enabled_) return DatasetState::Inactive;
  return dataset_->state();
}

bool DataSource::editing() const {
  const DatasetState s = state();
  return s == DatasetState::Edit || s == DatasetState::Insert;
}

bool DataSource::edit() {
  if (autoEdit_ && state() == DatasetState::Browse) dataset_->edit();
  return editing();
}

void DataSource::followActive() {
  emit activeChanged();
  emit stateChanged();
  emit dataChanged(nullptr);
  if (onStateChange) onStateChange(*this);
  if (onDataChange) onDataChange(*this, nullptr);
}

void DataSource::followState() {
  if (!enabled_) return;
  emit stateChanged();
  if (onStateChange) onStateChange(*this);
}

void DataSource::followData(Field* field) {
  if (!enabled_ || QuietReads::active()) return;
  emit dataChanged(field);
  if (onDataChange) onDataChange(*this, field);
}

void DataSource::followUpdate() {
  if (!enabled_) return;
  emit updateData();
  if (onUpdateData) onUpdateData(*this);
}

// ---------------------------------------------------------------- FieldLink

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

void FieldLink::setDataSource(DataSource* source) {
  if (source == source_) return;
  for (auto* c : {&c1_, &c2_, &c3_, &c4_, &c5_}) QObject::disconnect(*c);
  source_ = source;
  if (source_) {
    c1_ = connect(source_, &DataSource::activeChanged, this, [this] { reload(); });
    c2_ = connect(source_, &DataSource::stateChanged, this, [this] {
      if (!editing()) modified_ = false;
      emit editingChanged();
    });
    c3_ = connect(source_, &DataSource::dataChanged, this, [this](Field* f) {
      if (f == nullptr || f == field()) reload();
    });
    c4_ = connect(source_, &DataSource::updateData, this, [this] { commit(); });
    c5_ = connect(source_, &QObject::destroyed, this, [this] { reload(); });
  }
  reload();
}

void FieldLink::setFieldName(const QString& name) {
  fieldName_ = name;
  reload();
}

Field* FieldLink::field() const {
  if (!source_ || fieldName_.isEmpty() || !source_->active()) return nullptr;
  return source_->dataSet()->findField(fieldName_);
}

bool FieldLink::editing() const { return source_ && source_->editing(); }

bool FieldLink::canModify() const {
  Field* f = field();
  return f && !f->readOnly() && f->fieldKind() == fvdb::FieldKind::Data &&
         source_->dataSet()->canModify();
}

bool FieldLink::edit() {
  if (!canModify()) return false;
  return source_->edit();
}

void FieldLink::commit() {
  if (!modified_ || !store || !field()) return;
  // Storing makes the field report its new value, which shows it again in its own
  // form (a cut text, a formatted amount) and ends the pending change.
  store();
  modified_ = false;
}

void FieldLink::reset() {
  modified_ = false;
  reload();
}

void FieldLink::reload() {
  modified_ = false;
  if (load) load();
}

}  // namespace fvui
