// The check and the rebuilding of a damaged database file; see FileRepair.h.
#include "platform/db/file/FileRepair.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <limits>
#include <memory>

namespace fvdb::file {

namespace {

// Checks a database with SQLite's quick check and rebuilds a damaged one into a new file. The
// rebuild reads the schema list, creates the tables, copies the rows that can be read, and then
// adds counters, indexes, views, triggers and the user version, all in one transaction on the new
// file. Only after the commit are both handles closed and the files swapped by renaming. The
// handle and statement wrappers release their SQLite objects on every return path.
struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

struct Finalizer {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Holds the text of the connection's latest failure, so it must be read before the handle is
// closed or used again.
QString Message(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// An empty result means the SQL could not be prepared, and callers test for that. CopyRows uses it
// to recognise a table without rowids.
Statement Prepare(sqlite3* db, const QString& sql) {
  sqlite3_stmt* st = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return Statement();
  }
  return Statement(st);
}

bool Exec(sqlite3* db, const QString& sql) {
  return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Doubles inner quotes, so a"b becomes "a""b" and any table or column name can stand in the SQL.
QString Quoted(const QString& name) {
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
         QLatin1Char('"');
}

// A handle on the file with its key, as the connection opens it.
Handle Open(const QString& path, const QString& key, bool create, QString* why) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &raw,
                                 flags, nullptr);
  // SQLite can hand back a handle even when opening fails. Owning it before the check gets it
  // closed, after its message has been read.
  Handle db(raw);
  if (rc != SQLITE_OK) {
    if (why) *why = raw ? Message(raw) : QStringLiteral("the file cannot be opened");
    return Handle();
  }
  if (!key.isEmpty()) {
    const QByteArray k = key.toUtf8();
    // The key has to be set before anything reads the file. A wrong key does not show here but at
    // the first query, which in repairFile is the one on sqlite_master.
    sqlite3_key(raw, k.constData(), int(k.size()));
    Exec(raw, QStringLiteral("PRAGMA cipher_page_size = 4096"));
  } else if (create) {
    // The page size can be chosen freely only while the file is still empty; an existing plain
    // file keeps its own.
    Exec(raw, QStringLiteral("PRAGMA page_size = 4096"));
  }
  return db;
}

struct SchemaEntry {
  QString type, name, sql;
};

// Copies the rows of one table; a row that cannot be read ends a run of rows, and the rows after
// it are looked for further on (rowids ever further past the last one read).
void CopyRows(sqlite3* from, sqlite3* to, const QString& table) {
  QStringList columns;
  if (Statement info = Prepare(from, QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table)))) {
    while (sqlite3_step(info.get()) == SQLITE_ROW)
      columns << QString::fromUtf8(
          reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
  }
  if (columns.isEmpty()) return;
  QStringList quoted, marks;
  for (const QString& c : columns) {
    quoted << Quoted(c);
    marks << QStringLiteral("?");
  }
  const QString list = quoted.join(QStringLiteral(", "));
  // OR IGNORE drops a row that breaks a uniqueness or NOT NULL rule of the new table, and the copy
  // goes on. The rowid is written explicitly so that rows keep their numbers.
  Statement insert = Prepare(to, QStringLiteral("INSERT OR IGNORE INTO %1 (rowid, %2) VALUES (?, %3)")
                                     .arg(Quoted(table), list, marks.join(QStringLiteral(", "))));
  Statement read = Prepare(from, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? "
                                                "ORDER BY rowid")
                                     .arg(list, Quoted(table)));
  if (!insert || !read) {
    // A table without rowids: what a plain walk reads.
    Statement all = Prepare(from, QStringLiteral("SELECT %1 FROM %2").arg(list, Quoted(table)));
    Statement put = Prepare(to, QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                                    .arg(Quoted(table), list, marks.join(QStringLiteral(", "))));
    if (!all || !put) return;
    // Without a rowid there is no position to resume from, so this walk ends at the first row that
    // cannot be read.
    while (sqlite3_step(all.get()) == SQLITE_ROW) {
      for (int i = 0; i < columns.size(); ++i)
        sqlite3_bind_value(put.get(), i + 1, sqlite3_column_value(all.get(), i));
      sqlite3_step(put.get());
      sqlite3_reset(put.get());
    }
    return;
  }
  sqlite3_int64 last = std::numeric_limits<sqlite3_int64>::min();
  sqlite3_int64 skip = 0;  // how far past the last row the next search starts
  // Each pass reads until the end or an error. If rows up to 100 were read, the next passes ask
  // for rowids above 101, 102, 104, 108 and so on, until one finds a row; the step then starts
  // again at 1. The limit of 64 passes keeps a badly damaged table from being searched without
  // end.
  for (int searches = 0; searches < 64; ++searches) {
    sqlite3_reset(read.get());
    sqlite3_bind_int64(read.get(), 1, last == std::numeric_limits<sqlite3_int64>::min()
                                          ? last
                                          : last + skip);
    int rc = SQLITE_ROW;
    bool any = false;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
      any = true;
      last = sqlite3_column_int64(read.get(), 0);
      sqlite3_bind_int64(insert.get(), 1, last);
      for (int i = 0; i < columns.size(); ++i)
        sqlite3_bind_value(insert.get(), i + 2, sqlite3_column_value(read.get(), i + 1));
      sqlite3_step(insert.get());
      sqlite3_reset(insert.get());
    }
    if (rc == SQLITE_DONE) return;  // the end of the table
    // An unreadable page: search further on, ever further.
    skip = any ? 1 : std::max<sqlite3_int64>(1, skip * 2);
    // When nothing has been read yet, the search moves on from 0, because small steps up from the
    // lowest 64-bit number would never get near ordinary rowids.
    if (last == std::numeric_limits<sqlite3_int64>::min()) last = 0;
  }
}

}  // namespace

bool isIntact(sqlite3* db) {
  Statement check = Prepare(db, QStringLiteral("PRAGMA quick_check"));
  if (!check) return false;
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return false;
  const char* answer = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  // A sound file answers with the single row "ok". Any other text, a further row or a failed step
  // counts as damage.
  return answer && qstrcmp(answer, "ok") == 0 && sqlite3_step(check.get()) == SQLITE_DONE;
}

bool repairFile(const QString& path, const QString& key, QString* why) {
  QString reason;
  Handle from = Open(path, key, false, &reason);
  if (!from) {
    if (why) *why = reason;
    return false;
  }
  // The list of tables, indexes, views and triggers; without it there is nothing to rebuild.
  QVector<SchemaEntry> schema;
  {
    // Indexes that SQLite makes for UNIQUE and PRIMARY KEY constraints have no SQL of their own;
    // they come back with their CREATE TABLE.
    Statement list = Prepare(from.get(), QStringLiteral(
                                             "SELECT type, name, sql FROM sqlite_master WHERE sql "
                                             "IS NOT NULL ORDER BY CASE type WHEN 'table' THEN 0 "
                                             "WHEN 'index' THEN 1 ELSE 2 END"));
    if (!list) {
      if (why) *why = Message(from.get());
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
      auto text = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), i)));
      };
      schema.append({text(0), text(1), text(2)});
    }
    // A list that breaks off would silently lose the tables after the break, so the repair gives
    // up before touching any file.
    if (rc != SQLITE_DONE) {
      if (why) *why = Message(from.get());
      return false;
    }
  }
  const QString rebuilt = path + QStringLiteral(".repair");
  // A file left by an interrupted repair would already contain tables, and creating them again
  // would fail.
  QFile::remove(rebuilt);
  Handle to = Open(rebuilt, key, true, &reason);
  if (!to) {
    if (why) *why = reason;
    return false;
  }
  // With a rollback journal that is deleted at commit, the closed database is a single file that
  // one rename can move.
  Exec(to.get(), QStringLiteral("PRAGMA journal_mode = DELETE"));
  bool ok = Exec(to.get(), QStringLiteral("BEGIN"));
  for (const SchemaEntry& e : schema)
    if (e.type == QLatin1String("table") && !e.name.startsWith(QLatin1String("sqlite_")))
      ok = ok && Exec(to.get(), e.sql);
  if (!ok) {
    if (why) *why = Message(to.get());
    to.reset();
    QFile::remove(rebuilt);
    return false;
  }
  for (const SchemaEntry& e : schema)
    if (e.type == QLatin1String("table") && !e.name.startsWith(QLatin1String("sqlite_")))
      CopyRows(from.get(), to.get(), e.name);
  // The counters of the AUTOINCREMENT tables, so no number is handed out twice.
  if (Statement seq = Prepare(from.get(), QStringLiteral("SELECT name, seq FROM sqlite_sequence"))) {
    Statement put = Prepare(to.get(), QStringLiteral(
                                          "INSERT OR REPLACE INTO sqlite_sequence (name, seq) "
                                          "VALUES (?, ?)"));
    while (put && sqlite3_step(seq.get()) == SQLITE_ROW) {
      sqlite3_bind_value(put.get(), 1, sqlite3_column_value(seq.get(), 0));
      sqlite3_bind_value(put.get(), 2, sqlite3_column_value(seq.get(), 1));
      sqlite3_step(put.get());
      sqlite3_reset(put.get());
    }
  }
  // These follow the rows on purpose. A unique index in place earlier would make OR IGNORE drop
  // clashing rows, and triggers would fire for the copied ones.
  for (const SchemaEntry& e : schema)
    if (e.type != QLatin1String("table")) Exec(to.get(), e.sql);  // an index rows refuse: none
  if (Statement version = Prepare(from.get(), QStringLiteral("PRAGMA user_version"));
      version && sqlite3_step(version.get()) == SQLITE_ROW)
    Exec(to.get(), QStringLiteral("PRAGMA user_version = %1")
                       .arg(sqlite3_column_int64(version.get(), 0)));
  // If SQLite has rolled the transaction back by itself, as it can on a full disk, there is
  // nothing to commit; this then fails and the new file is discarded.
  if (!Exec(to.get(), QStringLiteral("COMMIT"))) {
    if (why) *why = Message(to.get());
    to.reset();
    QFile::remove(rebuilt);
    return false;
  }
  // Both databases are closed before their files are renamed, since some platforms refuse to
  // rename an open file.
  to.reset();
  from.reset();
  // No journal of the damaged file may be played onto the rebuilt one.
  QFile::remove(path + QStringLiteral("-journal"));
  // The rebuilt file takes the damaged one's place; the damaged one is kept beside it.
  const QString kept = path + QStringLiteral(".damaged");
  // QFile::rename does not overwrite, so an earlier kept copy has to go first; only the latest
  // damaged file is kept.
  QFile::remove(kept);
  if (!QFile::rename(path, kept) || !QFile::rename(rebuilt, path)) {
    // The path is missing when the first rename worked and the second did not; the damaged file is
    // then moved back.
    if (!QFileInfo::exists(path)) QFile::rename(kept, path);
    QFile::remove(rebuilt);
    if (why) *why = QStringLiteral("the rebuilt file cannot take the place of %1").arg(path);
    return false;
  }
  return true;
}

}  // namespace fvdb::file
