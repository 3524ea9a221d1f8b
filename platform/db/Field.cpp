// Field values, conversions and presentation (see Field.h).
#include "platform/db/Field.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/Dataset.h"

namespace fvdb {

namespace {

// Bool is left out on purpose of the list, so a caller that accepts booleans has to test for them
// itself; Currency, Date and Blob fields do not, and refuse one.
bool isIntegral(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

bool isFloating(const QVariant& v) {
  return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

bool isIntegerType(FieldType t) {
  return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::AutoInc;
}

bool isDateType(FieldType t) { return t == FieldType::Date || t == FieldType::DateTime; }

// Fifteen significant digits hide binary rounding noise: the sum 0.1 + 0.2 comes out as "0.3", not
// "0.30000000000000004".
QString floatText(double d) { return QString::number(d, 'g', 15); }

// Whole number from a double, halves to even as the original variant conversion did.
std::optional<qint64> roundToInteger(double d) {
  // Converting a double outside the qint64 range is undefined in C++, so the limit stays just
  // under 2^63 (about 9.223e18); NaN and the infinities are turned away by the same test.
  if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return std::nullopt;
  // nearbyint follows the current rounding mode, which by default sends halves to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<qint64>(std::nearbyint(d));
}

// Matches whole words once blanks and case are out of the way: " yes " is true, while "TR" or "2"
// gives no answer and the caller refuses it. Reading a text field with asBoolean follows a
// different rule.
std::optional<bool> boolFromText(const QString& text) {
  const QString t = text.trimmed().toUpper();
  if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("YES") ||
      t == QLatin1String("Y") || t == QLatin1String("1"))
    return true;
  if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("NO") ||
      t == QLatin1String("N") || t == QLatin1String("0"))
    return false;
  return std::nullopt;
}

// Any accepted value as text (for text fields).
QString variantText(const QVariant& v) {
  // Tested ahead of the switch because Currency is not a built-in Qt type: its type id is given at
  // run time and cannot be a case label.
  if (isCurrency(v)) return v.value<Currency>().toString();
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
      return floatText(v.toDouble());
    case QMetaType::QDate:
      // Dates pass through the day number so that a date put into a text field reads the same as
      // asString of a Date field.
      return dateText(daysFromDate(v.toDate()));
    case QMetaType::QDateTime:
      return dateTimeText(daysFromDateTime(v.toDateTime()));
    default:
      return v.toString();
  }
}

std::optional<double> numberFrom(const QVariant& v) {
  if (isCurrency(v)) return v.value<Currency>().toDouble();
  if (isIntegral(v)) return static_cast<double>(v.toLongLong());
  if (isFloating(v)) return v.toDouble();
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
  if (isText(v)) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok && std::isfinite(d)) return d;
  }
  return std::nullopt;
}

// Gives the day number for a Date or DateTime field, or nothing when the value cannot be one.
// Plain numbers count as day numbers already. An invalid QDate is not tested for here because
// storedFromVariant has turned it into null beforehand.
std::optional<double> daysFrom(const QVariant& v, bool dateOnlyValue) {
  std::optional<double> days;
  if (v.typeId() == QMetaType::QDate) {
    days = daysFromDate(v.toDate());
  } else if (v.typeId() == QMetaType::QDateTime) {
    const QDateTime dt = v.toDateTime();
    if (!dt.isValid()) return std::nullopt;
    days = daysFromDateTime(dt);
  } else if (isText(v)) {
    days = parseDateTimeText(v.toString());
  } else if (isIntegral(v) || isFloating(v)) {
    const double d = v.toDouble();
    if (std::isfinite(d) && std::fabs(d) < 3.0e6) days = d;  // within years 0100..9999
  }
  if (days && dateOnlyValue) days = dateOnly(*days);
  return days;
}

QString rangeError(qint64 v, qint64 lo, qint64 hi) {
  return QStringLiteral("%1 is out of range (%2 to %3)").arg(v).arg(lo).arg(hi);
}

}  // namespace

// Every typed setter ends up here through Field::assign, so this one function decides what each
// field type accepts. Tests for null come first; after them each case either returns the exact
// stored type that raw() readers expect or fails with a reason. An empty QVariant inside the
// optional means "store null", whereas nullopt means "refused".
std::optional<QVariant> storedFromVariant(FieldType type, int size, const QVariant& value,
                                          QString* error) {
  auto fail = [&](const QString& why) -> std::optional<QVariant> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!value.isValid() || value.isNull()) return QVariant();
  if (value.typeId() == QMetaType::QDate && !value.toDate().isValid()) return QVariant();
  const bool emptyText = isText(value) && value.toString().trimmed().isEmpty();
  // Blank text clears a number, date or boolean field. Text fields keep their blanks as typed, and
  // a Blob stores the text's bytes.
  if (emptyText && !isTextType(type) && type != FieldType::Blob) return QVariant();

  switch (type) {
    case FieldType::String: {
      QString s = variantText(value);
      // A size of 0 or less means no limit. With size 4, "ABCDEF" is stored as "ABCD" and no error
      // is raised.
      if (size > 0 && s.size() > size) s.truncate(size);
      return QVariant(s);
    }
    case FieldType::Memo:
      return QVariant(variantText(value));
    case FieldType::Boolean: {
      if (value.typeId() == QMetaType::Bool) return QVariant(qlonglong(value.toBool() ? 1 : 0));
      if (isIntegral(value) || isFloating(value))
        return QVariant(qlonglong(value.toDouble() != 0 ? 1 : 0));
      if (isText(value)) {
        if (auto b = boolFromText(value.toString())) return QVariant(qlonglong(*b ? 1 : 0));
      }
      return fail(QStringLiteral("'%1' is not a valid boolean value").arg(variantText(value)));
    }
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
      std::optional<qint64> n;
      if (isIntegral(value)) {
        n = value.toLongLong();
      } else if (value.typeId() == QMetaType::Bool) {
        n = value.toBool() ? 1 : 0;
      } else if (isFloating(value)) {
        n = roundToInteger(value.toDouble());
      } else if (isCurrency(value)) {
        n = roundToInteger(value.value<Currency>().toDouble());
      } else if (isText(value)) {
        bool ok = false;
        // Text has to be a whole number: "12.5" is refused here, although the double 12.5 is
        // accepted above and rounded to 12.
        const qint64 v = value.toString().trimmed().toLongLong(&ok);
        if (ok) n = v;
      }
      if (!n)
        return fail(QStringLiteral("'%1' is not a valid integer value").arg(variantText(value)));
      // Values are held as qlonglong, but the declared type sets the range: 40000 fits Integer and
      // is refused for SmallInt. Keeping to 32 bits is also what lets natural() and asInteger()
      // narrow the stored number without loss.
      const qint64 lo = type == FieldType::SmallInt ? -32768 : std::numeric_limits<qint32>::min();
      const qint64 hi = type == FieldType::SmallInt ? 32767 : std::numeric_limits<qint32>::max();
      if (*n < lo || *n > hi) return fail(rangeError(*n, lo, hi));
      return QVariant(qlonglong(*n));
    }
    case FieldType::Float: {
      if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        // A date given to a Float field is kept as its day number. This needs its own step because
        // numberFrom does not know dates; date text is not tried and is refused.
        if (auto d = daysFrom(value, false)) return QVariant(*d);
      }
      if (auto d = numberFrom(value)) return QVariant(*d);
      return fail(
          QStringLiteral("'%1' is not a valid floating point value").arg(variantText(value)));
    }
    case FieldType::Currency: {
      std::optional<Currency> c;
      if (isCurrency(value)) {
        c = value.value<Currency>();
      } else if (isIntegral(value)) {
        const qint64 n = value.toLongLong();
        // Amounts are held in ten-thousandths, so whole units are multiplied by 10,000. The limit
        // 922337203685477 times 10,000 is 9223372036854770000, just under the largest qint64, so
        // the product cannot overflow.
        if (std::llabs(n) < 922337203685477LL) c = Currency::fromUnits(n);
      } else if (isFloating(value)) {
        c = Currency::fromDouble(value.toDouble());
      } else if (isText(value)) {
        c = Currency::parse(value.toString());
      }
      if (!c)
        return fail(QStringLiteral("'%1' is not a valid currency value").arg(variantText(value)));
      return QVariant(qlonglong(c->stored()));
    }
    case FieldType::Date:
    case FieldType::DateTime: {
      // The flag drops the time of day for a Date field, whichever form the value came in; a
      // DateTime field keeps it.
      if (auto d = daysFrom(value, type == FieldType::Date)) return QVariant(*d);
      return fail(QStringLiteral("'%1' is not a valid date").arg(variantText(value)));
    }
    case FieldType::Blob:
      if (value.typeId() == QMetaType::QByteArray) return value;
      if (isText(value)) return QVariant(value.toString().toUtf8());
      return fail(QStringLiteral("'%1' is not a valid binary value").arg(variantText(value)));
  }
  return fail(QStringLiteral("unknown field type"));
}

// ---------------------------------------------------------------------------------------

Field::Field(Dataset* ds, const QString& name, FieldType type, int size, FieldKind kind)
    : ds_(ds), name_(name), type_(type), size_(size), kind_(kind) {}

int Field::displayWidth() const {
  // Any negative width means "not set", so setDisplayWidth(-1) brings back the default for the
  // type, while 0 counts as a chosen width.
  if (width_ >= 0) return width_;
  switch (type_) {
    case FieldType::String:
      return size_ > 0 ? size_ : 20;
    case FieldType::Boolean:
      return 5;
    case FieldType::SmallInt:
      return 6;
    case FieldType::Integer:
    case FieldType::AutoInc:
      return 11;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::Date:
      return 10;
    case FieldType::DateTime:
      return 18;
  }
  return 10;
}

Qt::Alignment Field::alignment() const {
  if (align_) return *align_;
  switch (type_) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Float:
    case FieldType::Currency:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// The single way to the field's stored value, which the typed readers share. It picks the buffer
// by the dataset's state and the field's kind, and first does any work that was put off. The
// result is a reference into that buffer, so copy it before doing anything that may change or move
// the record; the static null gives the reference something to point at when there is no value.
const QVariant& Field::raw() const {
  static const QVariant kNull;
  if (ds_->state_ == DatasetState::SetKey)
    return index_ < ds_->keyBuf_.size() ? ds_->keyBuf_[index_] : kNull;
  // Both steps for calculated fields are skipped while inCalc_ is set; otherwise a calculation
  // that reads another calculated field would start the calculation again from inside itself. The
  // field is asked for first, then the stale values are worked out.
  if (kind_ != FieldKind::Data && ds_->calcOnDemand_ && !ds_->inCalc_)
    ds_->wantCalcField(index_);
  if (kind_ != FieldKind::Data && ds_->calcStale_ && !ds_->inCalc_)
    ds_->computeCalcFieldsNow();  // worked out when first read (see Dataset::computeCalcFields)
  // Read through const references: a read must never unshare the record's values.
  const Dataset& ds = *ds_;
  // Stored fields come first in the index order and the others follow. With dataCount_ at 5, index
  // 4 reads data_[4] and index 7 reads calc_[2]. assignStored relies on the same layout.
  if (index_ < ds.dataCount_) {
    if (ds.lazy_ && !ds.lazyDone_.at(index_)) ds_->fillLazy(index_);  // see forEachRow
    return index_ < ds.data_.size() ? ds.data_.at(index_) : kNull;
  }
  const int c = index_ - ds.dataCount_;
  return c < ds.calc_.size() ? ds.calc_.at(c) : kNull;
}

// True only until the field is first read through raw(), which fills it into the record; from then
// on the direct readers below return false and the record's copy is used. In SetKey state the
// value comes from the key buffer, so the row must not be consulted.
bool Field::unreadInPass() const {
  const Dataset& ds = *ds_;
  return ds.lazy_ && index_ < ds.dataCount_ && ds.state_ != DatasetState::SetKey &&
         !ds.lazyDone_.at(index_);
}

// A false result is not an error: it sends the caller on to raw(). No check of the field's type is
// made here, so callers test it first, as asInteger, asBoolean and asCurrency do.
bool Field::lazyInteger(qint64* out, bool* isNull) const {
  return unreadInPass() && ds_->lazyInteger(index_, out, isNull);
}

bool Field::lazyUtf8(QByteArrayView* out, bool* isNull) const {
  return unreadInPass() && ds_->lazyUtf8(index_, out, isNull);
}

bool Field::isNull() const { return raw().isNull(); }

bool Field::isBlank() const {
  if (isTextType(type_)) {
    // Straight from the row where its bytes decide: white space as QChar::isSpace has it in
    // ASCII, or any other ASCII character; a byte beyond ASCII leaves it to the decoded text.
    QByteArrayView utf8;
    bool null = false;
    if (lazyUtf8(&utf8, &null)) {
      if (null) return true;
      bool decided = true;
      for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0x20 || (u >= 0x09 && u <= 0x0d)) continue;
        if (u < 0x80) return false;  // an ASCII character that is not white space
        decided = false;             // beyond ASCII: maybe a space
        // One byte beyond ASCII is enough to give up the quick scan, as it may begin a Unicode
        // space. For example, two spaces and "A" are settled as not blank at the "A", but a space
        // followed by byte 0xC2 needs the decoded text.
        break;
      }
      if (decided) return true;
    }
  }
  const QString text = asString();
  // all_of holds for an empty range, so null and empty text, which asString both gives as an empty
  // string, count as blank.
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

QVariant Field::storedValue() const { return raw(); }

void Field::refuse(const QString& why) const {
  throw DbError(ErrorCode::ValueRefused,
                QStringLiteral("Field '%1' refused the value: %2").arg(name_, why));
}

// Conversion comes before any look at the dataset's state, so a value that does not fit raises
// ValueRefused even when the dataset is closed or not being edited.
void Field::assign(const QVariant& value) {
  QString why;
  std::optional<QVariant> stored = storedFromVariant(type_, size_, value, &why);
  if (!stored) refuse(why);
  assignStored(*stored);
}

// Writes to one of three buffers depending on the dataset's state: the search key, the calculated
// values, or the record being edited. The value must already be in stored form, since nothing is
// converted or checked against the type here; assign and clear are the ways in.
void Field::assignStored(const QVariant& stored) {
  const DatasetState st = ds_->state_;
  if (!ds_->active())
    throw DbError(ErrorCode::General,
                  QStringLiteral("Cannot perform this operation on a closed dataset"));
  if (st == DatasetState::SetKey) {
    if (kind_ != FieldKind::Data)
      throw DbError(ErrorCode::General, QStringLiteral("Field '%1' is not a key field").arg(name_));
    // Returns before the read-only test and without a change notice, so a read-only field can
    // still be given a key value to search for.
    ds_->keyBuf_[index_] = stored;
    return;
  }
  if (st == DatasetState::CalcFields) {
    // During calculation the rule is turned round: calculated and lookup fields may be written,
    // and the record's own columns may not.
    if (kind_ == FieldKind::Data)
      throw DbError(ErrorCode::General, QStringLiteral("Field '%1' cannot be modified").arg(name_));
    ds_->calc_[index_ - ds_->dataCount_] = stored;
    ds_->calcHeld_ = true;
    return;
  }
  if (st != DatasetState::Edit && st != DatasetState::Insert)
    throw DbError(ErrorCode::General,
                  QStringLiteral("Dataset not in edit or insert mode (field '%1')").arg(name_));
  // The read-only setting binds code as well as the user: clear() and every setter are refused in
  // Edit and Insert states.
  if (kind_ != FieldKind::Data || readOnly_)
    throw DbError(ErrorCode::General, QStringLiteral("Field '%1' cannot be modified").arg(name_));
  ds_->data_[index_] = stored;  // unshares the record from the row it was loaded from
  // Comes after the store, so whatever reacts to the change reads the new value.
  ds_->fieldChanged(*this);
}

void Field::clear() { assignStored(QVariant()); }

// Turns the stored form into the type a caller expects, for instance Currency 123400 into the
// double 12.34. The first switch and the second must give equal results for the same value, so a
// change to one type's conversion belongs in both. A Blob, or a value whose held type is not the
// expected one, leaves the first switch by break and is converted by the second.
QVariant Field::natural(const QVariant& v) const {
  // The stored forms (text, whole numbers, real numbers) are read in place; each gives what
  // the conversions below give for it. Anything else takes the conversions.
  const QVariant::DataPtr& d = v.data_ptr();
  if (!d.is_null) {
    const QMetaType stored = d.type();
    switch (type_) {
      case FieldType::String:
      case FieldType::Memo:
        if (stored == QMetaType::fromType<QString>()) return QVariant(d.get<QString>());
        break;
      case FieldType::Boolean:
        if (stored == QMetaType::fromType<qlonglong>()) return QVariant(d.get<qlonglong>() != 0);
        break;
      case FieldType::Integer:
      case FieldType::SmallInt:
      case FieldType::AutoInc:
        if (stored == QMetaType::fromType<qlonglong>())
          return QVariant(static_cast<int>(d.get<qlonglong>()));
        break;
      case FieldType::Float:
        if (stored == QMetaType::fromType<double>()) return QVariant(d.get<double>());
        break;
      case FieldType::Currency:
        if (stored == QMetaType::fromType<qlonglong>())
          return QVariant(Currency::fromStored(d.get<qlonglong>()).toDouble());
        break;
      case FieldType::Date:
        if (stored == QMetaType::fromType<double>()) return QVariant(dateFromDays(d.get<double>()));
        break;
      case FieldType::DateTime:
        if (stored == QMetaType::fromType<double>())
          return QVariant(dateTimeFromDays(d.get<double>()));
        break;
      case FieldType::Blob:
        break;
    }
  }
  if (v.isNull()) return QVariant();
  switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
      if (v.typeId() == QMetaType::QString) return v;  // already the natural form
      return QVariant(v.toString());
    case FieldType::Boolean:
      return QVariant(v.toLongLong() != 0);
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
      return QVariant(static_cast<int>(v.toLongLong()));
    case FieldType::Float:
      if (v.typeId() == QMetaType::Double) return v;
      return QVariant(v.toDouble());
    case FieldType::Currency:
      return QVariant(Currency::fromStored(v.toLongLong()).toDouble());
    case FieldType::Date:
      return QVariant(dateFromDays(v.toDouble()));
    case FieldType::DateTime:
      return QVariant(dateTimeFromDays(v.toDouble()));
    case FieldType::Blob:
      return QVariant(v.toByteArray());
  }
  return v;
}

QVariant Field::value() const { return natural(raw()); }

QVariant Field::valueOrNull() const {
  const QVariant& v = raw();
  const QVariant::DataPtr& d = v.data_ptr();
  if (d.is_null) return {};  // (a stored value is null only as an empty QVariant)
  // Currency is handed over as itself rather than through natural(), which would turn it into a
  // double and lose the exact decimal amount.
  if (type_ == FieldType::Currency)
    return QVariant::fromValue(d.type() == QMetaType::fromType<qlonglong>()
                                   ? Currency::fromStored(d.get<qlonglong>())
                                   : asCurrency());
  return natural(v);
}

// While editing, the value comes from the copy of the record in orig_; while inserting there is no
// earlier value, so it is null. Calculated and lookup fields have no such copy and give their
// present value, as does a stored field in any other state.
QVariant Field::oldValue() const {
  if (kind_ != FieldKind::Data) return value();
  if (ds_->state_ == DatasetState::Edit && index_ < ds_->orig_.size())
    return natural(ds_->orig_[index_]);
  if (ds_->state_ == DatasetState::Insert) return QVariant();
  return value();
}

void Field::setValue(const QVariant& value) { assign(value); }

QString Field::asString() const {
  const QVariant& v = raw();
  if (v.isNull()) return QString();
  switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
      return v.toString();
    case FieldType::Boolean:
      return v.toLongLong() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
      return QString::number(v.toLongLong());
    case FieldType::Float:
      return floatText(v.toDouble());
    case FieldType::Currency:
      return Currency::fromStored(v.toLongLong()).toString();
    case FieldType::Date:
      return dateText(v.toDouble());
    case FieldType::DateTime:
      return dateTimeText(v.toDouble());
    case FieldType::Blob:
      return QString::fromLatin1(v.toByteArray());
  }
  return v.toString();
}

void Field::setAsString(const QString& text) { assign(QVariant(text)); }

// Null reads as 0, so use isNull where the difference matters. Text must be a whole number or
// DbError(General) is raised.
qint32 Field::asInteger() const {
  qint64 n = 0;
  bool null = false;
  if (isIntegerType(type_) && lazyInteger(&n, &null)) return null ? 0 : static_cast<qint32>(n);
  const QVariant& v = raw();
  if (v.isNull()) return 0;
  if (isTextType(type_)) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
      throw DbError(ErrorCode::General,
                    QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return n;
  }
  // Fractions are rounded with halves to even: 25000 in ten-thousandths is 2.5 and reads as 2, and
  // 3.5 reads as 4.
  if (type_ == FieldType::Currency)
    return static_cast<qint32>(
        roundToInteger(Currency::fromStored(v.toLongLong()).toDouble()).value_or(0));
  if (type_ == FieldType::Float)
    return static_cast<qint32>(roundToInteger(v.toDouble()).value_or(0));
  // Dates are cut, not rounded, so that an afternoon stays on its own day: day 2.75 reads as 2,
  // where a Float field holding 2.75 reads as 3.
  if (isDateType(type_)) return static_cast<qint32>(std::trunc(v.toDouble()));
  return static_cast<qint32>(v.toLongLong());
}

void Field::setAsInteger(qint64 value) { assign(QVariant(qlonglong(value))); }

// Text that is not a number raises DbError(General) rather than reading as 0; a date field gives
// its day number.
double Field::asFloat() const {
  const QVariant& v = raw();
  if (v.isNull()) return 0;
  if (type_ == FieldType::Currency) return Currency::fromStored(v.toLongLong()).toDouble();
  if (isTextType(type_)) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
      throw DbError(ErrorCode::General,
                    QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return d;
  }
  return v.toDouble();
}

void Field::setAsFloat(double value) { assign(QVariant(value)); }

bool Field::asBoolean() const {
  qint64 n = 0;
  bool null = false;
  if (type_ == FieldType::Boolean && lazyInteger(&n, &null)) return !null && n != 0;
  const QVariant& v = raw();
  if (v.isNull()) return false;
  if (isTextType(type_)) {
    const QString s = v.toString();
    // Only the first character counts, so "Yes" and "true" are true, while "1" or text with a
    // leading space is false.
    return !s.isEmpty() && QStringLiteral("TtYy").contains(s[0]);
  }
  if (type_ == FieldType::Float || isDateType(type_)) return v.toDouble() != 0;
  return v.toLongLong() != 0;
}

void Field::setAsBoolean(bool value) { assign(QVariant(value)); }

// Integer and Boolean fields count as whole units, so a stored 5 becomes 5.0000. Unreadable text
// raises an error, but a real number that cannot be held as Currency gives zero.
Currency Field::asCurrency() const {
  qint64 n = 0;
  bool null = false;
  if (type_ == FieldType::Currency && lazyInteger(&n, &null))
    return null ? Currency() : Currency::fromStored(n);
  const QVariant& v = raw();
  if (v.isNull()) return Currency();
  if (type_ == FieldType::Currency) return Currency::fromStored(v.toLongLong());
  if (isTextType(type_)) {
    if (auto c = Currency::parse(v.toString())) return *c;
    throw DbError(ErrorCode::General,
                  QStringLiteral("'%1' is not a valid currency value").arg(v.toString()));
  }
  if (isIntegerType(type_) || type_ == FieldType::Boolean)
    return Currency::fromUnits(v.toLongLong());
  return Currency::fromDouble(v.toDouble()).value_or(Currency());
}

void Field::setAsCurrency(Currency value) { assign(QVariant::fromValue(value)); }

double Field::asDateTime() const {
  const QVariant& v = raw();
  if (v.isNull()) return 0;
  if (isTextType(type_)) {
    if (auto d = parseDateTimeText(v.toString())) return *d;
    throw DbError(ErrorCode::General, QStringLiteral("'%1' is not a valid date").arg(v.toString()));
  }
  if (type_ == FieldType::Currency) return Currency::fromStored(v.toLongLong()).toDouble();
  return v.toDouble();
}

// Date, DateTime and Float fields hold day numbers, so the number goes in as it is. Others get a
// QDateTime, which makes a text field store readable date text instead of a bare number; Integer,
// Boolean and Currency fields refuse it.
void Field::setAsDateTime(double days) {
  if (isDateType(type_) || type_ == FieldType::Float) {
    assign(QVariant(days));
  } else {
    assign(QVariant(dateTimeFromDays(days)));
  }
}

QDate Field::asDate() const {
  // Needed because asDateTime gives 0 for null, and day 0 is a real date, 1899-12-30.
  if (raw().isNull()) return QDate();
  return dateFromDays(asDateTime());
}

void Field::setAsDate(const QDate& date) { assign(QVariant(date)); }

QByteArray Field::asBytes() const {
  const QVariant& v = raw();
  if (v.isNull()) return QByteArray();
  if (type_ == FieldType::Blob) return v.toByteArray();
  return asString().toUtf8();
}

void Field::setAsBytes(const QByteArray& bytes) {
  if (type_ == FieldType::Blob) {
    assign(QVariant(bytes));
  } else {
    // The bytes are read as UTF-8 text and then converted like typed text, so the bytes of "42"
    // set an Integer field to 42.
    assign(QVariant(QString::fromUtf8(bytes)));
  }
}

QString Field::defaultText(bool display) const {
  const QVariant& v = raw();
  if (v.isNull()) return QString();
  if (type_ == FieldType::Currency) {
    const Currency c = Currency::fromStored(v.toLongLong());
    // The edit text has no currency sign, thousands separators or parentheses, only two decimals.
    if (!display) return c.toFixed(2);
    // Money as the US locale shows it: "$1,234.50", negatives in parentheses.
    QString digits = (c < Currency() ? -c : c).toFixed(2);
    const qsizetype dot = digits.indexOf(u'.');
    // Works leftwards from the decimal point, so earlier positions stay right as commas go in:
    // "1234567.50" has its point at 7, gets commas at 4 and then 1, and becomes "1,234,567.50".
    // Stopping at 0 avoids a leading comma for "123.00". The minus sign has to be off by now, or
    // "-123.00" would turn into "-,123.00".
    for (qsizetype i = dot - 3; i > 0; i -= 3) digits.insert(i, u',');
    return c < Currency() ? QStringLiteral("($%1)").arg(digits) : u'$' + digits;
  }
  return asString();
}

QString Field::text() const {
  QString t = defaultText(false);
  // The hook receives the default text and may change it in place; it runs for null values too,
  // with an empty text. The cast is there because the hook takes a non-const field.
  if (onGetText) onGetText(const_cast<Field&>(*this), t, false);
  return t;
}

QString Field::displayText() const {
  QString t = defaultText(true);
  if (onGetText) onGetText(const_cast<Field&>(*this), t, true);
  return t;
}

void Field::setText(const QString& text) {
  if (onSetText) {
    // With a hook set, nothing is stored unless the hook does it. It should use setAsString or
    // another typed setter, since calling setText from inside it would call the hook again without
    // end.
    onSetText(*this, text);
  } else {
    setAsString(text);
  }
}

}  // namespace fvdb
