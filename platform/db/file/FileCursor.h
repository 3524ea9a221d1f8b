// The file driver's cursor: one prepared SQLite statement (see driver::Cursor).
#pragma once

#include "platform/db/driver/Driver.h"

// Declares the SQLite side of driver::Cursor, built around a single statement pointer that each
// override works on. The statement type is only forward-declared, so code that includes the header
// does not need sqlite3.h.
struct sqlite3_stmt;

namespace fvdb::file {

class FileCursor final : public driver::Cursor {
 public:
  // Takes ownership of an already prepared statement; the caller must not finalize it.
  explicit FileCursor(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~FileCursor() override;
  // A copy would hold the same pointer, and the statement would be finalized twice.
  FileCursor(const FileCursor&) = delete;
  FileCursor& operator=(const FileCursor&) = delete;

  bool step() override;
  void reset() override;
  void run() override;
  qint64 changes() const override;
  qint64 runInsert() override;
  int paramCount() const override;
  QString paramName(int index) const override;
  int paramIndex(const QString& ownName) const override;
  void bind(int index, const QVariant& value) override;
  void bindInt64(int index, qint64 value) override;
  void bindDouble(int index, double value) override;
  void bindText(int index, QByteArrayView utf8) override;
  void bindNull(int index) override;
  void clearBindings() override;
  int columnCount() override;
  QString columnName(int i) override;
  bool columnOrigin(int i, QString* table, QString* column) override;
  bool isNull(int i) const override;
  QVariant value(int i) const override;
  qint64 int64(int i) const override;
  double real(int i) const override;
  // The view borrows memory of the current row, so copy the bytes before stepping or resetting if
  // they are needed longer.
  QByteArrayView text(int i) const override;
  bool readInteger(int i, qint64* out, bool* isNull) const override;
  bool readUtf8(int i, QByteArrayView* out, bool* isNull) const override;
  bool readInPlace(int i, QVariant& v) const override;

 private:
  sqlite3_stmt* stmt_;
};

}  // namespace fvdb::file
