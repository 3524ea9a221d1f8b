// The engine's statement language. Every statement above the drivers (the application's, the
// engine's own for tables and the catalogue) is written once in the portable form; each driver
// compiles it for its engine here before preparing it. A statement outside the portable form
// is refused when prepared (DbError), on both engines alike.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace fvdb::portable {

struct Compiled {
  QByteArray text;    // the statement for the engine
  QStringList names;  // server form: the name of each $N parameter (empty for positional)
};

// The file's form of a statement.
Compiled compileForFile(const QString& sql);

// The server form: parameters (?, ?N, :name) become $N numbered as the file numbers them;
// "x COLLATE NOCASE op y" compares lower(x) with lower(y); LIKE matches without regard to case
// as it does on the file; CAST AS INTEGER/REAL/BLOB take the server's wide types; "IS ?"
// compares null-safely. Words in `known` (lower-case -> spelling) are quoted as spelled, so
// that the columns and aliases keep their case on the server; a column in `flags` (Boolean)
// standing alone as a condition reads as "<> 0".
Compiled compileForServer(const QString& sql, const QHash<QString, QString>& known = {},
                          const QSet<QString>& flags = {});

}  // namespace fvdb::portable
