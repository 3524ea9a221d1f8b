// The server driver's value codec: the engine's values (see Database::execSql) in the
// server's text forms with the type each has, and the server's result values read back.
#pragma once

#include <QByteArray>
#include <QStringView>
#include <QVariant>

struct pg_result;

namespace fvdb::pg::pg_detail {

// Type object ids of the server's built-in types the engine reads.
constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
                   kOid = 26, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

// Server text values of a parameter: null (nullptr) or the text the server parses.
struct Encoded {
  QByteArray bytes;
  bool null = true;
  bool binary = false;
  unsigned type = 0;  // the type the value has when the server cannot infer one
};
Encoded encode(const QVariant& v);
QVariant decode(const pg_result* res, int row, int col);

// Appends a text's UTF-8 bytes; false when the text holds a NUL character.
bool appendUtf8(QByteArray& out, QStringView s);
// A value in the server's text form appended to `out` (nothing for null), with its type for
// when the server cannot infer one; returns false for null, binary set for bytes. A text
// holding a NUL character is refused (DbError ValueRefused): the server would cut it there.
bool appendValue(QByteArray& out, const QVariant& v, unsigned* type, bool* binary);

}  // namespace fvdb::pg::pg_detail
