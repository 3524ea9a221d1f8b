// The file engine's value codec: the engine's values bound to a SQLite statement and read back
// from it (see Database::execSql for the forms).
#include "platform/db/file/FileCodec.h"

#include <sqlite3.h>

#include "platform/db/Database.h"

namespace fvdb::file {

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
  if (!v.isValid() || v.isNull()) {
    sqlite3_bind_null(stmt, index);
    return;
  }
  switch (v.metaType().id()) {
    case QMetaType::Bool:
      sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
      return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
      sqlite3_bind_int64(stmt, index, v.toLongLong());
      return;
    case QMetaType::ULongLong:
      sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(v.toULongLong()));
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_bind_double(stmt, index, v.toDouble());
      return;
    case QMetaType::QDate:
      sqlite3_bind_double(stmt, index, dateToStored(v.toDate()));
      return;
    case QMetaType::QDateTime:
      sqlite3_bind_double(stmt, index, dateTimeToStored(v.toDateTime()));
      return;
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      sqlite3_bind_blob64(stmt, index, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                          SQLITE_TRANSIENT);
      return;
    }
    case QMetaType::QString:
      bindText(stmt, index, *static_cast<const QString*>(v.constData()));
      return;
    default: {
      const QByteArray s = v.toString().toUtf8();
      sqlite3_bind_text64(stmt, index, s.constData(), static_cast<sqlite3_uint64>(s.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
      return;
    }
  }
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
  // Plain ASCII (nearly every value) goes through one buffer kept for the thread (the engine
  // copies a value bound this way); anything else is encoded as UTF-8 the ordinary way.
  thread_local QByteArray ascii;
  const qsizetype n = text.size();
  if (n == 0) {  // an empty text, never NULL
    sqlite3_bind_text64(stmt, index, "", 0, SQLITE_STATIC, SQLITE_UTF8);
    return;
  }
  const QChar* from = text.constData();
  ascii.resize(n);
  char* to = ascii.data();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = from[i].unicode();
    if (c >= 0x80) {
      const QByteArray utf8 = text.toUtf8();
      sqlite3_bind_text64(stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
      return;
    }
    to[i] = char(c);
  }
  sqlite3_bind_text64(stmt, index, to, static_cast<sqlite3_uint64>(n), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
}

QVariant columnValue(sqlite3_stmt* stmt, int column) {
  // The column is taken once and read through its value (the connections are opened without
  // the engine's mutex and used by one thread, so the value needs no protecting): one call into
  // the statement where each sqlite3_column_* call would be one.
  sqlite3_value* v = sqlite3_column_value(stmt, column);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return QVariant(QString::fromUtf8(p, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
      return QVariant(QByteArray(p, sqlite3_value_bytes(v)));
    }
    default:
      return QVariant();
  }
}

}  // namespace fvdb::file
