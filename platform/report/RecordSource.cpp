// In-memory record source for reports built from computed rows and for tests.
#include "platform/report/RecordSource.h"

namespace fvreport {

MemoryRecordSource::MemoryRecordSource(QStringList fields) : fields_(std::move(fields)) {}

void MemoryRecordSource::addRow(const QVariantList& values) { rows_.append(values); }

void MemoryRecordSource::clear() {
  rows_.clear();
  pos_ = 0;
}

QVariant MemoryRecordSource::fieldValue(const QString& name) const {
  if (pos_ >= rows_.size()) return {};
  const int col = int(fields_.indexOf(name, 0));
  int found = col;
  if (found < 0) {
    for (int i = 0; i < fields_.size(); ++i) {
      if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) {
        found = i;
        break;
      }
    }
  }
  const QVariantList& row = rows_[pos_];
  if (found < 0 || found >= row.size()) return {};
  return row[found];
}

}  // namespace fvreport
