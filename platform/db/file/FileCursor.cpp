// The file driver's cursor over one SQLite statement.
#include "platform/db/file/FileCursor.h"

#include <sqlite3.h>

#include "platform/db/file/FileCodec.h"
#include "platform/db/file/FileErrors.h"

namespace fvdb::file {

// Binds, steps and reads one prepared SQLite statement, which it owns and finalizes at the end. A
// caller binds, steps or runs, reads the current row, and resets before binding again, because
// SQLite refuses new bindings on a statement that has been stepped and not reset. Parameters count
// from 1, columns from 0. step() and run() turn SQLite failures into exceptions through makeError,
// while the result codes of the direct sqlite3_bind calls are dropped.
FileCursor::~FileCursor() { sqlite3_finalize(stmt_); }

bool FileCursor::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The text is copied before the reset, because the connection keeps only its latest message and
  // a later call may replace it.
  const QString msg = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
  sqlite3_reset(stmt_);
  throw makeError(rc, msg, context_);
}

// Bindings survive a reset; clearBindings() is what sets them back to NULL.
void FileCursor::reset() { sqlite3_reset(stmt_); }

void FileCursor::run() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_DONE) return;
  // A statement run for its effect may still return rows. They are stepped through to the end so
  // that it completes, and a failure on the way is thrown by step().
  if (rc == SQLITE_ROW) {
    while (step()) {
    }
    return;
  }
  const QString msg = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
  // The reset repeats the failure of the last step and may name it more exactly than the step did,
  // so its code is preferred.
  const int rc2 = sqlite3_reset(stmt_);
  throw makeError(rc2 != SQLITE_OK ? rc2 : rc, msg, context_);
}

// SQLite counts per connection, not per statement, so this must be read before another statement
// changes rows there.
qint64 FileCursor::changes() const { return sqlite3_changes(sqlite3_db_handle(stmt_)); }

qint64 FileCursor::runInsert() {
  run();
  return sqlite3_last_insert_rowid(sqlite3_db_handle(stmt_));
}

int FileCursor::paramCount() const { return sqlite3_bind_parameter_count(stmt_); }

// SQLite's name includes the prefix character, so ":NAME" comes back as "NAME". A nameless
// parameter gives a null string.
QString FileCursor::paramName(int index) const {
  const char* raw = sqlite3_bind_parameter_name(stmt_, index);
  return raw ? QString::fromUtf8(raw + 1) : QString();
}

// Gives 0 when the statement has no such parameter.
int FileCursor::paramIndex(const QString& ownName) const {
  return sqlite3_bind_parameter_index(stmt_, (u':' + ownName).toUtf8().constData());
}

void FileCursor::bind(int index, const QVariant& value) { bindValue(stmt_, index, value); }
void FileCursor::bindInt64(int index, qint64 value) { sqlite3_bind_int64(stmt_, index, value); }
void FileCursor::bindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

// A null pointer would bind NULL, so an empty view without data is bound as empty text instead.
// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
void FileCursor::bindText(int index, QByteArrayView utf8) {
  sqlite3_bind_text64(stmt_, index, utf8.data() ? utf8.data() : "",
                      static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void FileCursor::bindNull(int index) { sqlite3_bind_null(stmt_, index); }
void FileCursor::clearBindings() { sqlite3_clear_bindings(stmt_); }
int FileCursor::columnCount() { return sqlite3_column_count(stmt_); }

QString FileCursor::columnName(int i) { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

bool FileCursor::columnOrigin(int i, QString* table, QString* column) {
  const char* t = sqlite3_column_table_name(stmt_, i);
  const char* c = sqlite3_column_origin_name(stmt_, i);
  // A column computed by an expression has no origin; the outputs then stay untouched.
  if (!t || !c) return false;
  *table = QString::fromUtf8(t);
  *column = QString::fromUtf8(c);
  return true;
}

bool FileCursor::isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
QVariant FileCursor::value(int i) const { return columnValue(stmt_, i); }
qint64 FileCursor::int64(int i) const { return sqlite3_column_int64(stmt_, i); }
double FileCursor::real(int i) const { return sqlite3_column_double(stmt_, i); }

// The view points into SQLite's memory and is good only until the next step or reset. NULL gives a
// view without data, empty text a view of length 0.
QByteArrayView FileCursor::text(int i) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  return p ? QByteArrayView(p, sqlite3_column_bytes(stmt_, i)) : QByteArrayView();
}

// The column is taken once and read through its value (see columnValue).
bool FileCursor::readInteger(int i, qint64* out, bool* isNull) const {
  sqlite3_value* v = sqlite3_column_value(stmt_, i);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      *isNull = false;
      *out = sqlite3_value_int64(v);
      return true;
    case SQLITE_NULL:
      *isNull = true;
      return true;
    // Nothing is converted: a stored 3.0 or "3" gives false and leaves both outputs as they were.
    default:
      return false;
  }
}

bool FileCursor::readUtf8(int i, QByteArrayView* out, bool* isNull) const {
  sqlite3_value* v = sqlite3_column_value(stmt_, i);
  switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      *isNull = false;
      *out = QByteArrayView(p, sqlite3_value_bytes(v));
      return true;
    }
    case SQLITE_NULL:
      *isNull = true;
      return true;
    default:
      return false;
  }
}

bool FileCursor::readInPlace(int i, QVariant& v) const {
  const QVariant::DataPtr& d = std::as_const(v).data_ptr();
  // A shared payload may belong to other variants too, so overwriting it could change them.
  if (d.is_shared || d.is_null) return false;
  sqlite3_value* value = sqlite3_column_value(stmt_, i);
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      // Overwriting is right only when the variant already holds exactly this type; otherwise it
      // is left unchanged.
      if (d.type() != QMetaType::fromType<qlonglong>()) return false;
      *static_cast<qlonglong*>(v.data()) = sqlite3_value_int64(value);
      return true;
    case SQLITE_FLOAT:
      if (d.type() != QMetaType::fromType<double>()) return false;
      *static_cast<double*>(v.data()) = sqlite3_value_double(value);
      return true;
    case SQLITE_TEXT:
      return driver::textInPlace(sqlite3_value_text(value), sqlite3_value_bytes(value), v);
    default:
      return false;
  }
}

}  // namespace fvdb::file
