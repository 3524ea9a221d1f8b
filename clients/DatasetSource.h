// A report's record source over a dataset of the database layer: the report walks the
// dataset's rows in its current order and filter, reading field values by name. The source
// only moves the cursor; it never edits a row.
#pragma once

#include "platform/db/Table.h"
#include "platform/report/RecordSource.h"

class TDatasetRecordSource : public fvreport::RecordSource {
 public:
  explicit TDatasetRecordSource(fvdb::Dataset& dataset) : ds_(dataset) {}
  void first() override { ds_.first(); }
  void next() override { ds_.next(); }
  bool eof() const override { return ds_.eof(); }
  QVariant fieldValue(const QString& name) const override {
    fvdb::Field* f = ds_.findField(name);
    return f ? f->value() : QVariant();
  }
  int recordCount() const override { return ds_.recordCount(); }
  QString indexName() const override {
    auto* table = dynamic_cast<fvdb::Table*>(&ds_);
    return table ? table->indexName() : QString();
  }

 private:
  fvdb::Dataset& ds_;
};
