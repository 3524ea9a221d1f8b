// What a report walks: an abstract cursor over records (first / next / eof / a field's value
// by name). The datasets of the database layer are adapted to it by the code that runs a
// report; the in-memory source here serves tests and reports built from computed rows.
// A source never changes the data it walks.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace fvreport {

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual void first() = 0;
  virtual void next() = 0;
  virtual bool eof() const = 0;
  // The current record's value of a field; an invalid QVariant for an unknown field.
  virtual QVariant fieldValue(const QString& name) const = 0;
  // Number of records the walk will visit, or -1 when unknown (progress is then not shown).
  virtual int recordCount() const { return -1; }
  // Name of the order the records come in (the current index), for sort subtitles.
  virtual QString indexName() const { return {}; }
};

// Rows held in memory, walked in insertion order.
class MemoryRecordSource : public RecordSource {
 public:
  explicit MemoryRecordSource(QStringList fields = {});

  void setFields(const QStringList& fields) { fields_ = fields; }
  const QStringList& fields() const { return fields_; }
  // A row's values in the order of fields(); missing trailing values read as invalid.
  void addRow(const QVariantList& values);
  void clear();
  void setIndexName(const QString& name) { indexName_ = name; }
  int rowCount() const { return int(rows_.size()); }

  void first() override { pos_ = 0; }
  void next() override {
    if (pos_ < rows_.size()) ++pos_;
  }
  bool eof() const override { return pos_ >= rows_.size(); }
  QVariant fieldValue(const QString& name) const override;
  int recordCount() const override { return int(rows_.size()); }
  QString indexName() const override { return indexName_; }

 private:
  QStringList fields_;
  QVector<QVariantList> rows_;
  qsizetype pos_ = 0;
  QString indexName_;
};

}  // namespace fvreport
