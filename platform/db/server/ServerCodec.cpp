// The server driver's value codec: the engine's values in the server's text forms and the
// server's values read back as engine values.
#include "platform/db/server/ServerCodec.h"

#include <libpq-fe.h>

#include "platform/db/Database.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace fvdb::pg::pg_detail {

// Turns engine values into parameters for the server and result cells back into engine values.
// appendValue writes a parameter straight into the caller's buffer: it handles strings, booleans
// and the common integers itself and passes the rest to encode, whose result it checks for NUL
// characters. decode goes by the column's type id, not by what was once sent, so a boolean returns
// as 1 or 0 and a date sent as a float8 returns as a plain double. The functions keep no state
// between calls.
Encoded encode(const QVariant& v) {
  Encoded e;
  if (!v.isValid() || v.isNull()) return e;
  e.null = false;
  switch (v.metaType().id()) {
    case QMetaType::Bool:
      e.bytes = v.toBool() ? "1" : "0";
      e.type = kInt8;
      return e;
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
    case QMetaType::ULongLong:
      e.bytes = QByteArray::number(v.toLongLong());
      e.type = kInt8;
      return e;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
      // Dates become doubles first, so the NaN check below covers them as well.
      const double d = v.metaType().id() == QMetaType::QDate       ? dateToStored(v.toDate())
                       : v.metaType().id() == QMetaType::QDateTime ? dateTimeToStored(v.toDateTime())
                                                                   : v.toDouble();
      if (std::isnan(d)) {  // stored as null, as on the file
        e.null = true;
        return e;
      }
      // Infinities need the server's spelling, which decode matches too. Seventeen significant
      // digits bring a double back bit for bit: 0.1 goes out as 0.10000000000000001.
      e.bytes = std::isinf(d) ? QByteArray(d > 0 ? "Infinity" : "-Infinity")
                              : QByteArray::number(d, 'g', 17);
      e.type = kFloat8;
      return e;
    }
    case QMetaType::QByteArray:
      e.bytes = v.toByteArray();
      e.binary = true;
      e.type = kBytea;
      return e;
    default:
      e.bytes = v.toString().toUtf8();
      e.type = kText;
      return e;
  }
}

QVariant decode(const pg_result* res, int row, int col) {
  if (PQgetisnull(res, row, col)) return QVariant();
  const char* p = PQgetvalue(res, row, col);
  const int n = PQgetlength(res, row, col);
  switch (PQftype(res, col)) {
    case kBool:
      return QVariant(qlonglong(p[0] == 't' ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      return QVariant(qlonglong(std::strtoll(p, nullptr, 10)));
    case kFloat4:
    case kFloat8:
      if (std::strcmp(p, "NaN") == 0) return QVariant(std::nan(""));
      if (std::strcmp(p, "Infinity") == 0) return QVariant(HUGE_VAL);
      if (std::strcmp(p, "-Infinity") == 0) return QVariant(-HUGE_VAL);
      return QVariant(std::strtod(p, nullptr));
    // Eighteen characters always fit a 64-bit integer, so "1234" becomes a whole number, while
    // "12.50" or a longer run of digits becomes a double.
    case kNumeric: {
      // Sums of whole numbers come back as numeric: whole again when they are whole.
      if (!std::strpbrk(p, ".eEN") && n <= 18) return QVariant(qlonglong(std::strtoll(p, nullptr, 10)));
      return QVariant(std::strtod(p, nullptr));
    }
    case kBytea: {
      size_t len = 0;
      // libpq allocates this buffer, so the bytes are copied into `out` before PQfreemem releases
      // it.
      unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &len);
      QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(len));
      PQfreemem(raw);
      return QVariant(out);
    }
    default:
      return QVariant(QString::fromUtf8(p, n));
  }
}


// The bytes are appended even when the result is false, so a caller that gets false must not send
// the buffer.
bool appendUtf8(QByteArray& out, QStringView s) {
  const qsizetype n = s.size();
  const QChar* c = s.data();
  qsizetype i = 0;
  while (i < n && c[i].unicode() < 0x80) ++i;
  if (i == n) {  // plain ASCII, the usual case
    const qsizetype start = out.size();
    out.resize(start + n);
    char* d = out.data() + start;
    for (qsizetype k = 0; k < n; ++k) d[k] = char(c[k].unicode());
    // NUL is below 0x80 and passes the ASCII scan, so it is looked for here; an empty text has
    // nothing to search.
    return n == 0 || std::memchr(d, 0, size_t(n)) == nullptr;
  }
  const QByteArray utf8 = s.toUtf8();
  out += utf8;
  return !utf8.contains('\0');
}

namespace {
// A text value goes to the server as a C string: a NUL in it would end it there.
[[noreturn]] void refuseNul() {
  throw DbError(ErrorCode::ValueRefused,
                QStringLiteral("Value refused: a text holds a NUL character, which the database "
                               "server does not store"));
}
}  // namespace

// For null nothing is appended and the type stays 0, so the caller has to act on the false result.
bool appendValue(QByteArray& out, const QVariant& v, unsigned* type, bool* binary) {
  *binary = false;
  *type = 0;
  if (!v.isValid() || v.isNull()) return false;
  switch (v.metaType().id()) {
    case QMetaType::QString:
      // The type id has just been matched, so the string is read in place inside the variant,
      // without a copy.
      if (!appendUtf8(out, *static_cast<const QString*>(v.constData()))) refuseNul();
      *type = kText;
      return true;
    case QMetaType::Bool:
      out += v.toBool() ? '1' : '0';
      *type = kInt8;
      return true;
    case QMetaType::Int:
    case QMetaType::LongLong: {
      // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
      // cannot run out of room.
      char buf[24];
      const auto r = std::to_chars(buf, buf + sizeof buf, v.toLongLong());
      out.append(buf, r.ptr - buf);
      *type = kInt8;
      return true;
    }
    default: {
      const Encoded e = encode(v);
      if (e.null) return false;
      // Byte arrays may hold zero bytes; only text forms are refused, here before anything reaches
      // `out`.
      if (!e.binary && e.bytes.contains('\0')) refuseNul();
      out += e.bytes;
      *type = e.type;
      *binary = e.binary;
      return true;
    }
  }
}


}  // namespace fvdb::pg::pg_detail
