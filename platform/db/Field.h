// A field of a dataset: one column of the current record (stored, calculated or looked
// up) with its typed accessors, its conversions and its presentation settings. A field
// reads and writes the record buffer of its dataset; it never talks to the database.
// A value the field cannot hold raises DbError(ValueRefused); text longer than a
// String(n) field is cut to n characters without a word.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "platform/db/Values.h"

namespace fvdb {

class Dataset;

enum class FieldKind {
  Data,        // a column of the table or of the query result
  Calculated,  // set per record by the dataset's onCalcFields
  Lookup       // looked up in another dataset by key fields
};

// The stored form of a value for a field type (what the record buffer and statements
// hold): String/Memo QString, Boolean/Integer/SmallInt/AutoInc/Currency qlonglong
// (Currency in ten-thousandths), Float double, Date/DateTime double day numbers, Blob
// QByteArray; null is an invalid QVariant. nullopt when the value does not fit the type;
// `error` then says why. A String(n) value is cut to n characters.
std::optional<QVariant> storedFromVariant(FieldType type, int size, const QVariant& value,
                                          QString* error = nullptr);

class Field {
 public:
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  // --- identity
  const QString& fieldName() const { return name_; }
  FieldType dataType() const { return type_; }
  int size() const { return size_; }
  FieldKind fieldKind() const { return kind_; }
  bool isCalculated() const { return kind_ != FieldKind::Data; }
  int index() const { return index_; }  // position in the dataset's field list
  Dataset& dataset() const { return *ds_; }

  // --- presentation
  QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
  void setDisplayLabel(const QString& label) { label_ = label; }
  int displayWidth() const;
  void setDisplayWidth(int width) { width_ = width; }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  Qt::Alignment alignment() const;
  void setAlignment(Qt::Alignment alignment) { align_ = alignment; }
  bool readOnly() const { return readOnly_ || kind_ == FieldKind::Lookup; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // --- lookup definition (FieldKind::Lookup): the value is lookupResultField of the row
  // of lookupDataset whose lookupKeyFields equal this dataset's keyFields ("a;b").
  QString keyFields;
  Dataset* lookupDataset = nullptr;  // must outlive this field's use
  QString lookupKeyFields;
  QString lookupResultField;

  // --- value of the current record
  bool isNull() const;
  // True when the value is NULL or its text (asString) is empty or only white space.
  bool isBlank() const;
  void clear();
  QVariant value() const;  // natural form: QString, bool, int, double, QDate, QDateTime, QByteArray
  // With one read of the record: an invalid QVariant for NULL, a Currency for a currency
  // field, else value() (how the runs over many rows take a field by its name).
  QVariant valueOrNull() const;
  void setValue(const QVariant& value);
  QString asString() const;
  void setAsString(const QString& text);  // empty text clears a non-text field
  qint32 asInteger() const;
  void setAsInteger(qint64 value);
  double asFloat() const;
  void setAsFloat(double value);
  bool asBoolean() const;
  void setAsBoolean(bool value);
  Currency asCurrency() const;
  void setAsCurrency(Currency value);
  double asDateTime() const;  // day number since 1899-12-30 (null gives 0)
  void setAsDateTime(double days);
  QDate asDate() const;  // null gives an invalid QDate
  void setAsDate(const QDate& date);
  QByteArray asBytes() const;
  void setAsBytes(const QByteArray& bytes);
  // A stored field of a one-pass record not read yet, taken straight from the row as a whole
  // number or as its UTF-8 bytes (valid until the pass moves on): see Dataset::lazyInteger and
  // Dataset::lazyUtf8. False: read it the ordinary way.
  bool lazyInteger(qint64* out, bool* isNull) const;
  bool lazyUtf8(QByteArrayView* out, bool* isNull) const;
  QVariant oldValue() const;     // the value when editing began (natural form)
  QVariant storedValue() const;  // the stored form (see storedFromVariant)

  // Edit text and display text; the hooks replace them when set.
  QString text() const;
  void setText(const QString& text);
  QString displayText() const;
  std::function<void(Field& field, QString& text, bool displayText)> onGetText;
  std::function<void(Field& field, const QString& text)> onSetText;
  // After a new value was stored in the current record.
  std::function<void(Field& field)> onChange;

 private:
  friend class Dataset;
  Field(Dataset* ds, const QString& name, FieldType type, int size, FieldKind kind);

  const QVariant& raw() const;
  bool unreadInPass() const;  // a stored field of a one-pass record, not read yet
  void assignStored(const QVariant& stored);
  void assign(const QVariant& value);
  [[noreturn]] void refuse(const QString& why) const;
  QString defaultText(bool display) const;
  QVariant natural(const QVariant& stored) const;

  Dataset* ds_;
  QString name_;
  FieldType type_;
  int size_;
  FieldKind kind_;
  int index_ = -1;
  QString label_;
  int width_ = -1;
  bool visible_ = true;
  std::optional<Qt::Alignment> align_;
  bool readOnly_ = false;
};

}  // namespace fvdb
