// The file engine's value codec (SQLite): values in the engine's stored forms bound to a
// statement, and a column read back as an engine value.
#pragma once

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace fvdb::file {

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
void bindText(sqlite3_stmt* stmt, int index, const QString& text);  // as UTF-8 text
QVariant columnValue(sqlite3_stmt* stmt, int column);

}  // namespace fvdb::file
