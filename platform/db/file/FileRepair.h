// A damaged database file: found when the file is opened (its pages and indexes do not read back
// whole), and rebuilt into a new file of the same key with every row that can still be read.
#pragma once

#include <QString>

struct sqlite3;

namespace fvdb::file {

// Whether the open database reads back whole: SQLite's quick check of every page and index.
bool isIntact(sqlite3* db);

// Rebuilds the damaged file `path` (opened with `key`, empty for none): its tables, their rows
// that can still be read (a table's rows past an unreadable page are looked for further on), the
// counters, indexes, views and triggers, into a new file of the same key that takes the file's
// place; the damaged file stays beside it as `path` + ".damaged". No other session may have the
// file open. False, with the reason, when nothing could be rebuilt (the file's list of tables
// cannot be read, the new file cannot be written): the file is then left as it was.
bool repairFile(const QString& path, const QString& key, QString* why);

}  // namespace fvdb::file
